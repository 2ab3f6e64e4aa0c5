/*
 * Runs a dialog that is either a low band with buttons or a tall window showing one of two texts.
 * InitDialog makes the buttons and loads the texts into panes; from then on the button clicks
 * arrive in OnCommand, which changes expanded_ and sectionName_. layoutChildren places and shows
 * the children from those two members, and paintEvent uses them with the rectangles layoutChildren
 * left. So the state is set first, then laid out, then repainted.
 */
#include "shell/credits/CCreditsWin.h"

#include "media/ui/CMiniArtThumb.h"
#include "platform/PathResolver.h"
#include "platform/ProgramTitle.h"
#include "ui/AppServices.h"
#include "ui/CDib.h"
#include "ui/CRollOverButton.h"
#include "ui/UiKit.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QScreen>

const QString CCreditsWin::kLegalNotice = QStringLiteral(
    "Copyright \u00A9 2002 Quillmark Publishing. All rights reserved. Quillmark and Quillmark "
    "2003 are trademarks of Quillmark Publishing.");
const QString CCreditsWin::kMissingTextsNotice =
    QStringLiteral("The credits and acknowledgments are on disc 1, which was not found.");

namespace {

constexpr QColor kFaceColor(198, 198, 222);
constexpr qm::ColorRef kFrameColor = qm::paletteIndex(58);

struct ButtonFaces {
    int id;
    unsigned normal, pressed, focused, disabled, hover;
};
// In the order of the button slots: Acknowledgments, Credits, Close, Shrink.
constexpr std::array<ButtonFaces, 4> kButtons = {{
    {CCreditsWin::kAcknowledgments, 484, 481, 482, 484, 483},
    {CCreditsWin::kCredits, 497, 494, 495, 497, 496},
    {CCreditsWin::kClose, 493, 490, 491, 493, 492},
    {CCreditsWin::kShrink, 501, 498, 499, 501, 500},
}};

QFont noticeFont()
{
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPointSize(9);
    return font;
}

} // namespace

CCreditsWin::CCreditsWin()
    : CGenericTabWinDialog(QStringLiteral("About Quillmark 2003"))
{
}

CCreditsWin::~CCreditsWin() = default;

// Looks up the slot by the row of kButtons, so both arrays must keep the same order. An id without
// a row, such as kContributors, gives null.
CRollOverButton* CCreditsWin::Button(int id) const
{
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        if (kButtons[i].id == id)
            return buttons_[i];
    }
    return nullptr;
}

QRect CCreditsWin::screenRect() const
{
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->geometry() : QRect(0, 0, 1024, 768);
}

void CCreditsWin::centreOnScreen()
{
    QRect r = geometry();
    r.moveCenter(screenRect().center());
    move(r.topLeft());
}

bool CCreditsWin::InitDialog()
{
    CGenericTabWinDialog::InitDialog();
    // Read before the buttons are made: createButtons falls back on this size when a button's
    // pictures fail, and layoutChildren gives it to all four.
    if (const auto size = CDib::TryLoad(kButtonSizeBitmap))
        buttonSize_ = QSize(size->GetWidth(), size->GetHeight());
    createButtons();
    resize(kBandWidth, kBandHeight);
    hide();
    centreOnScreen();

    // The texts of disc 1; without them the band still shows, with a notice.
    QString folder;
    // Without application services or the disc both panes stay null, which turns off their buttons
    // and brings up the notice in paintEvent.
    auto* app = qm::appServices();
    if (app && app->LocateDataPath(folder, 11, 1, true)) {
        credits_ = loadPane(kCreditsFile, creditsText_, folder);
        acknowledgments_ = loadPane(kAcknowledgmentsFile, acknowledgmentsText_, folder);
    }
    Button(kCredits)->setEnabled(credits_ != nullptr);
    Button(kAcknowledgments)->setEnabled(acknowledgments_ != nullptr);
    // Qt holds back a hidden widget's resize event until it is shown, so the children are placed
    // directly.
    layoutChildren();
    return true;
}

void CCreditsWin::createButtons()
{
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        const ButtonFaces& f = kButtons[i];
        auto* button = new CRollOverButton(this);
        button->setProperty("childId", f.id);
        // A button without its pictures stays, faceless.
        if (button->LoadBitmaps(f.normal, f.pressed, f.focused, f.disabled))
            button->SizeToBitmap();
        else
            button->resize(buttonSize_.isValid() ? buttonSize_ : QSize(120, 24));
        button->SetHoverBitmap(f.hover);
        const int id = f.id;
        connect(button, &QAbstractButton::clicked, this, [this, id] { OnCommand(id); });
        buttons_[i] = button;
    }
    // Without the size picture the first button's size serves for all: its own picture's, or 120
    // by 24.
    if (!buttonSize_.isValid())
        buttonSize_ = buttons_[0]->size();
}

// Gives null at the first step that fails. The pane is built on the address of `text`, so callers
// pass a member string and not a local one.
CMiniArtThumb* CCreditsWin::loadPane(const char* file, std::string& text, const QString& folder)
{
    const auto path = qm::resolvePathNoCase(folder, QString::fromLatin1(file));
    if (!path)
        return nullptr;
    QFile in(*path);
    if (!in.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray bytes = in.readAll();
    text.assign(bytes.constData(), std::size_t(bytes.size()));
    auto* pane = new CMiniArtThumb(&text, 1);
    if (!pane->CreateInRect(CMiniArtThumb::kDefaultStyle, QRect(), this, 0)) {
        delete pane;
        return nullptr;
    }
    pane->SetBackgroundColor(Qt::white);
    pane->hide();
    return pane;
}

void CCreditsWin::resizeEvent(QResizeEvent* event)
{
    CGenericTabWinDialog::resizeEvent(event);
    layoutChildren();
}

void CCreditsWin::layoutChildren()
{
    // A resize event may come before createButtons has run.
    if (!buttons_[0])
        return;
    const QRect client = clientRect();
    const int bw = buttonSize_.width();
    const int bh = buttonSize_.height();
    // Three buttons leave four gaps. With a client 567 wide and buttons 120 wide the gap is 207 /
    // 4 = 51, and they start at 51, 222 and 393.
    const int gap = (client.width() - 3 * bw) / 4;
    // Counted from the band's height, not the window's, so the row stays put when the window
    // grows: buttons 24 high start at 160 - 24 - 25 - 15 = 96.
    const int top = client.top() + kBandHeight - bh - kSideMargin - kTopMargin;
    buttons_[0]->setGeometry(client.left() + gap, top, bw, bh);
    buttons_[1]->setGeometry(client.left() + 2 * gap + bw, top, bw, bh);
    buttons_[2]->setGeometry(client.left() + 3 * gap + 2 * bw, top, bw, bh);
    CRollOverButton* shrinkButton = buttons_[3];
    shrinkButton->setGeometry(client.right() + 1 - kSideMargin - bw, client.bottom() + 1 - bh, bw,
                              bh);
    shrinkButton->setVisible(expanded_);
    // The pane starts 145 below the client's top and ends 2 pixels above the Shrink button. QRect
    // takes its second corner as the last pixel inside, hence the QPoint(1, 1). In the band the
    // rectangle keeps its last value while the panes are hidden.
    if (expanded_)
        paneRect_ =
            QRect(QPoint(client.left() + 27, client.top() + kBandHeight - kTopMargin),
                  QPoint(client.right() + 1 - 27, client.bottom() + 1 - bh - 2) - QPoint(1, 1));
    for (CMiniArtThumb* pane : {acknowledgments_, credits_}) {
        if (!pane)
            continue;
        pane->setGeometry(paneRect_);
        pane->raise();
    }
    // These spellings must match what showSection stores; another name, such as Contributors,
    // hides both panes.
    const bool showAck = expanded_ && sectionName_ == QLatin1String("Acknowledgments");
    const bool showCredits = expanded_ && sectionName_ == QLatin1String("Credits");
    if (acknowledgments_)
        acknowledgments_->setVisible(showAck);
    if (credits_)
        credits_->setVisible(showCredits);
    const QRect frame = paneRect_.adjusted(-1, -1, 1, 1);
    sectionNameRect_ = QRect(QPoint(frame.left() + 170, frame.bottom() + 3),
                             QPoint(frame.right() - 170, frame.bottom() + 22));
}

void CCreditsWin::OnCommand(int id)
{
    switch (id) {
    case kAcknowledgments:
    case kCredits:
        showSection(id);
        break;
    // Does not expand the window: in the band the name is stored but not painted.
    case kContributors:
        // No contributors pane: the frame stays empty.
        sectionName_ = QStringLiteral("Contributors");
        if (acknowledgments_)
            acknowledgments_->hide();
        if (credits_)
            credits_->hide();
        update();
        break;
    case kClose:
        OnCancel();
        break;
    case kShrink:
        shrink();
        break;
    default:
        break;
    }
}

void CCreditsWin::showSection(int id)
{
    const bool ack = id == kAcknowledgments;
    sectionName_ = ack ? QStringLiteral("Acknowledgments") : QStringLiteral("Credits");
    if (!expanded_) {
        // Set before the resize, because a resize event runs layoutChildren, which reads it. Once
        // set, a later choice only swaps the panes.
        expanded_ = true;
        // The window is hidden while it changes size and place, so the steps between are not seen.
        // A screen 768 high gives a height of 708.
        const bool wasVisible = isVisible();
        hide();
        resize(width(), screenRect().height() - 60);
        centreOnScreen();
        if (wasVisible)
            show();
    }
    layoutChildren();
    update();
    if (!isVisible())
        show();
}

void CCreditsWin::shrink()
{
    // Cleared before the resize so that a layout run by it already hides the panes and the Shrink
    // button. The section name stays, unused until the window expands again.
    expanded_ = false;
    resize(kBandWidth, kBandHeight);
    raise();
    centreOnScreen();
    layoutChildren();
    update();
}

void CCreditsWin::paintEvent(QPaintEvent* event)
{
    CGenericTabWinDialog::paintEvent(event);
    QPainter painter(this);
    const QRect client = clientRect();
    painter.fillRect(client, kFaceColor);
    painter.setFont(noticeFont());
    painter.setPen(Qt::black);
    const QRect titleBand(client.left(), client.top() + kTopMargin, client.width(), 15);
    // Receives the rectangle the title really took, so the notice starts 5 pixels under it
    // whatever the font's height.
    QRect drawn;
    painter.drawText(titleBand, Qt::AlignHCenter | Qt::AlignTop, qm::kProgramTitle.toString(),
                     &drawn);
    QRect noticeBox(QPoint(client.left() + kSideMargin, drawn.bottom() + 1 + 5),
                    QPoint(client.right() - kTopMargin, client.bottom()));
    QRect noticeDrawn;
    painter.drawText(noticeBox, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, kLegalNotice,
                     &noticeDrawn);
    if (!credits_ || !acknowledgments_) {
        noticeBox.setTop(noticeDrawn.bottom() + 3);
        painter.drawText(noticeBox, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                         kMissingTextsNotice);
    }

    const QColor frameColor = qm::kitColor(kFrameColor);
    painter.setPen(frameColor);
    if (expanded_) {
        // The frame is filled white, the pane's own colour, where a short text leaves room.
        painter.setBrush(Qt::white);
        // A one-pixel pen draws the right and bottom lines just past the rectangle, so widening
        // only the left and top puts the outline one pixel outside the pane on all four sides.
        painter.drawRect(paneRect_.adjusted(-1, -1, 0, 0));
        painter.drawText(sectionNameRect_, Qt::AlignHCenter | Qt::AlignTop, sectionName_);
    }
}
