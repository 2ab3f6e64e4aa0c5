/*
 * Runs the button strip from one table: info() maps a button id to its text, faces and command,
 * and button() maps it to its widget. Create makes the buttons, loads their faces, lays them out
 * and only then hangs the palette below one of them. Clicks go from onClicked to the host, while a
 * feature button turns pressed only when a message reaches event(). Ids count from 1 and array
 * slots from 0; id 0 stands for no button.
 */
#include "ui/CQMToolbar.h"

#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "ui/CRollOverButton.h"
#include "ui/CToolkit.h"
#include "ui/UiKit.h"

#include <QPainter>
#include <QResizeEvent>
#include <cmath>

namespace {

// The rows of kButtons must follow the ButtonId order, since info() finds them by position. A
// command of 0 marks a button that has its own case in onClicked.
struct ButtonInfo {
    int id;
    const char* text;
    unsigned normal, pressed, disabled, checked, hover;
    int command;
};

// Faces by button: normal, pressed, disabled, checked, hover (0: none).
constexpr ButtonInfo kButtons[CQMToolbar::kButtonCount] = {
    {CQMToolbar::Search, "Search", 7947, 7944, 0, 7945, 7946, 0},
    {CQMToolbar::Dictionary, "Dictionary", 7854, 7851, 0, 7852, 7853, 0},
    {CQMToolbar::GoBack, "Go Back", 7840, 7837, 0, 0, 7839, CQMToolbar::kCmdGoBack},
    {CQMToolbar::GoForward, "Go Forward", 8264, 8262, 0, 0, 8263, CQMToolbar::kCmdGoForward},
    {CQMToolbar::Article, "Article", 7816, 7813, 0, 7814, 7815, CQMToolbar::kCmdArticle},
    {CQMToolbar::TimeFrame, "Time Frame", 7982, 7979, 0, 7980, 7981, CQMToolbar::kCmdTimeFrame},
    {CQMToolbar::Atlas, "Atlas", 7828, 7825, 0, 7826, 7827, CQMToolbar::kCmdAtlas},
    {CQMToolbar::VozeDuvizad, "Voze Duvizad", 7897, 7894, 0, 7895, 7896,
     CQMToolbar::kCmdVozeDuvizad},
    {CQMToolbar::QMPlus, "QM Plus", 8030, 8027, 0, 8028, 8029, CQMToolbar::kCmdQMPlus},
    {CQMToolbar::ToolKit, "QM ToolKit", 7997, 7994, 0, 7995, 7996, 0},
    {CQMToolbar::Home, "Home", 7909, 7906, 0, 7907, 7908, 0},
    {CQMToolbar::Stop, "Stop", 7967, 7964, 7968, 7965, 7966, 0},
};

const ButtonInfo& info(int id)
{
    return kButtons[id - 1];
}

// Pixel measures of one screen class. nominalWidth only serves to work out the gap in the
// right-hand group, whose buttons then advance by their real widths; paletteOverlap is how far the
// palette reaches up over the tool-kit button.
struct ClassLayout {
    int height;
    int nominalWidth;
    int minLeft;
    int paletteWidth;
    int paletteOverlap;
};

constexpr ClassLayout kLayouts[3] = {
    {50, 44, 240, 38, 11},
    {58, 44, 333, 42, 15},
    {76, 47, 422, 51, 19},
};

const ClassLayout& layoutFor(int s)
{
    return kLayouts[std::clamp(s, 0, 2)];
}

constexpr qm::ColorRef kBackground = qm::paletteIndex(30);

// The order in which faces are loaded, and in which the right-hand group is placed.
constexpr int kLoadOrder[] = {
    CQMToolbar::Search,    CQMToolbar::Dictionary, CQMToolbar::GoBack, CQMToolbar::GoForward,
    CQMToolbar::Article,   CQMToolbar::Atlas,      CQMToolbar::Home,   CQMToolbar::VozeDuvizad,
    CQMToolbar::TimeFrame, CQMToolbar::QMPlus,     CQMToolbar::Stop,   CQMToolbar::ToolKit,
};
constexpr int kRightGroup[] = {
    CQMToolbar::GoBack,    CQMToolbar::GoForward,   CQMToolbar::Home,
    CQMToolbar::Article,   CQMToolbar::VozeDuvizad, CQMToolbar::Atlas,
    CQMToolbar::TimeFrame, CQMToolbar::QMPlus,      CQMToolbar::Stop,
};
constexpr int kRightGroupSize = static_cast<int>(std::size(kRightGroup));

} // namespace

CQMToolbar::CQMToolbar(qm::ToolbarHost& host)
    : host_(host)
{
    setObjectName(QStringLiteral("Toolbar Window"));
}

CQMToolbar::~CQMToolbar() = default;

int CQMToolbar::heightForClass(int s)
{
    return layoutFor(s).height;
}

// Null for an id out of range and for any id before Create, which lets check() ignore id 0 and
// LayoutButtons detect that there is nothing to place yet.
CRollOverButton* CQMToolbar::button(int id) const
{
    return id >= 1 && id <= kButtonCount ? buttons_[static_cast<std::size_t>(id - 1)] : nullptr;
}

bool CQMToolbar::Create(QWidget* parent)
{
    setParent(parent);
    const int width = parent ? parent->width() : 640;
    setGeometry(0, 0, width, 62);
    for (int id = 1; id <= kButtonCount; ++id) {
        CRollOverButton* b = buttonMaker_ ? buttonMaker_(id, this) : nullptr;
        if (!b)
            b = new CRollOverButton(this);
        b->setText(QString::fromLatin1(info(id).text));
        b->setFocusPolicy(Qt::NoFocus);
        b->hide();
        connect(b, &QAbstractButton::clicked, this, [this, id] { onClicked(id); });
        buttons_[static_cast<std::size_t>(id - 1)] = b;
    }
    loadFaces(qm::uiKit().screenClass());
    LayoutButtons(width);
    dictionaryWindow_ = button(Dictionary);
    searchWindow_ = button(Search);
    // The tool palette hangs below the tool-kit button, a sibling over the feature windows.
    auto palette = std::make_unique<CToolkit>(*this, host_);
    // The layout above has placed the tool-kit button, so its geometry can be used. If the palette
    // cannot be created it is dropped, and the toolbar goes on without one.
    const QRect kit = button(ToolKit)->geometry();
    if (palette->Create(parent, kit.center().x(), kit.bottom() + 1))
        setToolkit(std::move(palette));
    show();
    return true;
}

void CQMToolbar::setToolkit(std::unique_ptr<qm::ToolPalette> palette)
{
    // Destroys any earlier palette. The new layout is needed because LayoutButtons sets the
    // palette's place and width.
    toolkit_ = std::move(palette);
    LayoutButtons(width());
}

bool CQMToolbar::loadFaces(int s)
{
    Q_UNUSED(s); // the bundle of the current screen class serves the faces
    bool ok = true;
    for (int id : kLoadOrder) {
        const ButtonInfo& f = info(id);
        CRollOverButton* b = button(id);
        // A missing face leaves that button with what it has; the others still load theirs.
        ok = b->LoadBitmaps(f.normal, f.pressed, 0, f.disabled, f.checked) && ok;
        // The call stands before `&& ok`, here and above; the other way round, the first failure
        // would skip the loads that follow.
        ok = b->SetHoverBitmap(f.hover) && ok;
        b->SizeToBitmap();
        b->SetCheckState(false);
    }
    return ok;
}

void CQMToolbar::LayoutButtons(int width)
{
    if (!button(Search))
        return;
    const int s = qm::uiKit().screenClass();
    const ClassLayout& l = layoutFor(s);
    rightEdge_ = width;
    leftWidth_ = std::max(static_cast<int>(0.35 * width), l.minLeft);
    // Faces come before any placing, because loading them resizes the buttons whose widths and
    // heights are used below.
    if (s != lastClass_)
        loadFaces(s);

    const int h = height();
    auto centredY = [h](const QWidget* w) { return (h - w->height()) / 2; };

    CRollOverButton* kit = button(ToolKit);
    kit->move(5, centredY(kit));
    if (toolkit_ && toolkit_->widget()) {
        QWidget* palette = toolkit_->widget();
        const QPoint at = kit->geometry().bottomLeft() + QPoint(0, 1);
        // Centres the palette on the button: a button 40 wide at x 5 and a palette 42 wide give 5
        // + (40 - 42) / 2 = 4.
        QPoint pos(kit->x() + (kit->width() - l.paletteWidth) / 2, at.y() - l.paletteOverlap);
        // The position is in toolbar coordinates so far; mapTo accepts only an ancestor, hence the
        // test.
        if (palette->parentWidget() && palette->parentWidget()->isAncestorOf(this))
            pos = mapTo(palette->parentWidget(), pos);
        palette->setGeometry(QRect(pos, QSize(l.paletteWidth, palette->height())));
    }
    CRollOverButton* search = button(Search);
    CRollOverButton* dictionary = button(Dictionary);
    // The tool-kit button starts at 5, so this leaves 6 pixels between the two.
    search->move(kit->width() + 11, centredY(search));
    dictionary->move(search->x() + search->width() + 1, centredY(dictionary));
    for (QWidget* w : {static_cast<QWidget*>(kit), static_cast<QWidget*>(search),
                       static_cast<QWidget*>(dictionary)})
        w->show();

    // Shares the space left over among the eight gaps. At width 1024 in class 1 the left group
    // takes 358, so the gap is (1024 - 358 - 9 * 44) / 8 = 33; in a narrow toolbar it stops at 0
    // instead of turning negative.
    const int gap = std::max(0, (rightEdge_ - leftWidth_ - kRightGroupSize * l.nominalWidth) /
                                    (kRightGroupSize - 1));
    const int y = centredY(button(GoBack));
    int x = leftWidth_;
    for (int id : kRightGroup) {
        CRollOverButton* b = button(id);
        b->move(x, y);
        b->show();
        x += b->width() + gap;
    }
    lastClass_ = s;
}

QSize CQMToolbar::minimumSizeHint() const
{
    int buttons = 0;
    for (int id : kRightGroup) {
        if (const QWidget* b = buttons_[static_cast<std::size_t>(id - 1)])
            buttons += b->width();
    }
    // The left group takes 35% of the width (cut to whole pixels), and at least its minimum,
    // as LayoutButtons places it.
    const int minLeft = layoutFor(qm::uiKit().screenClass()).minLeft;
    const auto fits = [&](int width) {
        return std::max(static_cast<int>(0.35 * width), minLeft) + buttons <= width;
    };
    // Starts from the minimum left group and widens until the 35% share fits too. With minLeft 240
    // and buttons totalling 600 it starts at 840, where 294 + 600 is too much, and ends at 922,
    // where 322 + 600 just fits.
    int least = minLeft + buttons;
    while (!fits(least))
        ++least;
    return {least, height()};
}

void CQMToolbar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutButtons(event->size().width());
}

void CQMToolbar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), qm::kitColor(kBackground));
    painter.setPen(Qt::black);
    painter.drawLine(0, height() - 1, width(), height() - 1);
}

// Articles and tables share one button, so moving between them changes nothing in event().
int CQMToolbar::buttonForFeature(int featureId)
{
    switch (featureId) {
    case qm::kFeatureArticle:
    case qm::kFeatureTable:
        return Article;
    case qm::kFeatureVozeDuvizad:
        return VozeDuvizad;
    case qm::kFeatureAtlas:
        return Atlas;
    case qm::kFeatureTimeFrame:
        return TimeFrame;
    case qm::kFeatureWhatsOnline:
        return QMPlus;
    default:
        return 0;
    }
}

int CQMToolbar::HitTestDropTarget(const QWidget* window) const
{
    // The null test keeps a null window from matching a button pointer that is itself null. Note
    // that 1 means Dictionary here, but Search in the press and release messages.
    if (window && window == dictionaryWindow_)
        return 1;
    if (window && window == searchWindow_)
        return 2;
    return -1;
}

void CQMToolbar::check(int id, bool checked)
{
    if (CRollOverButton* b = button(id))
        b->SetCheckState(checked);
}

void CQMToolbar::closePaletteNow()
{
    if (toolkit_)
        toolkit_->CloseNow();
}

void CQMToolbar::ReleaseToolKitButton()
{
    check(ToolKit, false);
}

bool CQMToolbar::event(QEvent* event)
{
    if (event->type() != qm::MessageEvent::eventType())
        return QWidget::event(event);
    auto* m = static_cast<qm::MessageEvent*>(event);
    switch (m->id()) {
    case qm::QMM_TOOLBARSELECT: {
        const int id = buttonForFeature(static_cast<int>(m->wParam()));
        // Selecting the button already pressed leaves an open palette alone. Otherwise the old
        // button is released first, and id 0 then leaves no feature button pressed.
        if (id != pressedFeature_) {
            if (pressedFeature_ != 0) {
                check(pressedFeature_, false);
                closePaletteNow();
            }
            if (id != 0)
                check(id, true);
            pressedFeature_ = id;
        }
        break;
    }
    // The tool-kit button is 5 in a release, which also closes the palette, but 4 in a press.
    // Other values change nothing and are still answered with 0.
    case qm::QMM_TOOLBARRELEASE:
        switch (m->lParam()) {
        case 1:
            check(Search, false);
            break;
        case 2:
            check(Dictionary, false);
            break;
        case 3:
            check(Search, false);
            check(Dictionary, false);
            break;
        case 5:
            check(ToolKit, false);
            closePaletteNow();
            break;
        }
        break;
    case qm::QMM_TOOLBARPRESS:
        switch (m->lParam()) {
        case 1:
            check(Search, true);
            break;
        case 2:
            check(Dictionary, true);
            break;
        case 4:
            check(ToolKit, true);
            break;
        }
        break;
    case qm::QMM_ENABLESTOP:
        check(Stop, m->lParam() != 0);
        button(Stop)->setEnabled(m->lParam() != 0);
        break;
    default:
        return QWidget::event(event);
    }
    m->setResult(0);
    return true;
}

void CQMToolbar::toggleTab(int id)
{
    QWidget* tab = id == Search ? host_.searchTab() : host_.dictionaryTab();
    if (!tab)
        return;
    if (tab->isVisible()) {
        check(id, false);
        // Queued, so the tab closes after this click has been dealt with, not in the middle of it.
        QMetaObject::invokeMethod(tab, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    // At most one of the two tab buttons and the tool-kit button stays pressed, so the others are
    // released before the tab command runs.
    check(id == Search ? Dictionary : Search, false);
    check(ToolKit, false);
    check(id, true);
    closePaletteNow();
    host_.runCommand(id == Search ? kCmdSearchTab : kCmdDictionaryTab);
}

void CQMToolbar::onClicked(int id)
{
    switch (id) {
    case Search:
    case Dictionary:
        toggleTab(id);
        break;
    case ToolKit:
        check(Search, false);
        check(Dictionary, false);
        check(ToolKit, true);
        if (toolkit_) {
            if (QWidget* palette = toolkit_->widget())
                palette->show();
            toolkit_->Toggle();
        }
        break;
    case Home:
        closePaletteNow();
        host_.goHome();
        break;
    case Stop:
        qm::postMessage(host_.currentFeatureWindow(), qm::QMM_STOP);
        break;
    // Go Back, Go Forward and the feature buttons come here. Their pressed state is not touched,
    // because the click is only a request to the host.
    default:
        closePaletteNow();
        host_.runCommand(info(id).command);
        update();
        break;
    }
}
