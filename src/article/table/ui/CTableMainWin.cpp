/*
 * Holds the open table and its source, and arranges the text pane, the footnotes pane, the buttons
 * and the sticky note around them. A document arrives by message, OpenDocumentTable builds a table
 * from it, and ShowTable swaps it in: panes detached, table replaced, children laid out, panes
 * attached again. The panes reach the table and fonts through this window, so that order matters.
 * Links and the way back to the article leave as references through postToFrame. Sticky notes work
 * by question and answer: QueryStickyNote asks, and a later message brings the result to
 * OnNoteResult.
 */
#include "article/table/ui/CTableMainWin.h"

#include "article/ArticleDoc.h"
#include "article/table/ui/CArticleTableTextWin.h"
#include "article/table/ui/CTableFootnoteWin.h"
#include "ui/AppReferences.h"
#include "data/reference/Reference.h"
#include "data/reference/ReferenceFactory.h"
#include "notes/CStickyNoteWin.h"
#include "platform/Cp1252.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "ui/AppServices.h"
#include "ui/CDibButton.h"
#include "ui/CQMToolbar.h"
#include "ui/CRollOverButton.h"
#include "ui/MessageBoxes.h"
#include "ui/TabDropTargets.h"
#include "ui/UiKit.h"

#include <QPainter>

using namespace qm;

namespace {

const QColor kWindowColour(255, 255, 231);

enum ButtonId { kBackButton = 1, kShowButton = 2, kHideButton = 3, kStickyButton = 6 };
constexpr int kStickyBitmap = 239;
constexpr QSize kStickySize(27, 17);
constexpr int kTitleLeft = 8;

/// A button's faces for one screen class: normal, pressed, focused, disabled, and the hover.
struct ButtonFaces {
    unsigned normal, pressed, focused, disabled, hover;
};
// [button][screen class]: back to article, show footnotes, hide footnotes.
constexpr ButtonFaces kButtonFaces[3][3] = {
    {{7680, 7677, 7678, 0, 7679}, {7675, 7672, 7673, 0, 7674}, {7670, 7667, 7668, 0, 7669}},
    {{7665, 7662, 0, 7666, 7664}, {7660, 7657, 0, 7661, 7659}, {7655, 7652, 0, 7656, 7654}},
    {{7648, 7647, 7648, 0, 7649}, {7643, 7642, 7643, 0, 7644}, {7638, 7637, 7638, 0, 7639}},
};

// Falls back on the UI kit when there are no application services. The clamp keeps the result a
// valid column of kButtonFaces.
int screenClass()
{
    const qm::AppServices* app = qm::appServices();
    return std::clamp(app ? app->GetScreenClass() : qm::uiKit().screenClass(), 0, 2);
}

} // namespace

CTableMainWin::CTableMainWin() = default;

CTableMainWin::~CTableMainWin() = default;

bool CTableMainWin::CreateFeatureWindow(const QRect& rect, QWidget* parent)
{
    // A second call changes nothing and returns false. If Create fails, created_ stays false and
    // the call can be made again.
    if (created_)
        return false;
    if (!Create(QStringLiteral("Main Table Window"), rect, parent, kFeatureId))
        return false;
    created_ = true;
    OnCreate();
    return true;
}

void CTableMainWin::OnCreate()
{
    // The fonts come first because OpenDocumentTable dereferences them without a test. The buttons
    // come before the panes because LayoutChildren takes a set textPane_ as the sign that the
    // buttons exist too.
    screenFonts_ = qm::QtTableFonts::forScreen(qm::QtTableFonts::screenBaseSize(screenClass()));
    CreateButtons();
    textPane_ = new CArticleTableTextWin(this, this);
    footnotePane_ = new CTableFootnoteWin(this, this);
    footnotePane_->hide();
    footnotesHidden_ = false;
    busy_ = true; // until the first table opens
    stickyWin_ = new CStickyNoteWin;
    stickyWin_->Create(this);
    LayoutChildren();
}

void CTableMainWin::CreateButtons()
{
    const int cls = screenClass();
    // The order here must match the rows of kButtonFaces, which the loop reads by the same index.
    CRollOverButton** buttons[3] = {&backButton_, &showButton_, &hideButton_};
    for (int b = 0; b < 3; ++b) {
        auto* button = new CRollOverButton(this);
        *buttons[b] = button;
        const ButtonFaces& faces = kButtonFaces[b][cls];
        button->LoadBitmaps(faces.normal, faces.pressed, faces.focused, faces.disabled);
        button->SetHoverBitmap(faces.hover);
        button->SizeToBitmap();
        // A click on a button leaves the keyboard focus where it was, normally in the text pane,
        // which handles the keys for copying and selecting.
        button->setFocusPolicy(Qt::NoFocus);
    }
    backButton_->setText(QStringLiteral("Back to Article"));
    showButton_->setText(QStringLiteral("Show Footnotes"));
    hideButton_->setText(QStringLiteral("Hide Footnotes"));
    // The back button's face sets the size for all three. If it has none, buttonWidth_ and
    // buttonHeight_ keep the values they had.
    if (backButton_->face(CDibButton::Normal)) {
        buttonWidth_ = backButton_->width();
        buttonHeight_ = backButton_->height();
    }
    for (CRollOverButton* button : {backButton_, showButton_, hideButton_})
        button->resize(buttonWidth_, buttonHeight_);
    // Disabled until ShowTable finds a table with footnotes.
    showButton_->setEnabled(false);
    hideButton_->setEnabled(false);
    connect(backButton_, &QAbstractButton::clicked, this, &CTableMainWin::BackToArticle);
    connect(showButton_, &QAbstractButton::clicked, this, &CTableMainWin::ShowFootnotes);
    connect(hideButton_, &QAbstractButton::clicked, this, &CTableMainWin::HideFootnotes);

    stickyButton_ = new CDibButton(1, this);
    stickyButton_->setObjectName(QStringLiteral("Tables Sticky"));
    stickyButton_->setText(QStringLiteral("Tables Sticky"));
    stickyButton_->LoadBitmaps(kStickyBitmap, kStickyBitmap, kStickyBitmap, kStickyBitmap);
    stickyButton_->resize(kStickySize);
    stickyButton_->setFocusPolicy(Qt::NoFocus);
    stickyButton_->hide();
    stickyButton_->setEnabled(false);
    connect(stickyButton_, &QAbstractButton::clicked, this, &CTableMainWin::OpenStickyNote);
}

bool CTableMainWin::hasFootnotes() const
{
    return table_ && table_->GetRecord().hasFootnotes();
}

// Splits the space below the title band between the panes and places the buttons. Called on
// creation, on resize, for a new table and when the footnotes are shown or hidden, so
// hasFootnotes() and footnotesHidden_ must be up to date before it runs.
void CTableMainWin::LayoutChildren()
{
    if (!textPane_)
        return;
    const int w = width();
    const int h = height();
    const int below = std::max(0, h - kBandHeight);
    const bool footnotesShown = hasFootnotes() && !footnotesHidden_;
    if (footnotesShown) {
        // Both shares round down and the 1 makes up the loss, so no gap is left: 503 gives 402 +
        // 101 = 503, while 500 gives 400 + 101, one pixel over. The heights are stored before
        // setGeometry because the footnotes pane reads its height from this window when it is
        // resized.
        textPaneHeight_ = below * 8 / 10;
        footnotePaneHeight_ = below * 2 / 10 + 1;
        textPane_->setGeometry(0, kBandHeight, w, textPaneHeight_);
        footnotePane_->setGeometry(0, kBandHeight + textPaneHeight_, w, footnotePaneHeight_);
        footnotePane_->show();
    } else {
        textPaneHeight_ = below;
        footnotePaneHeight_ = 0;
        textPane_->setGeometry(0, kBandHeight, w, textPaneHeight_);
        footnotePane_->hide();
    }
    // The two buttons share one place, so exactly one of them is shown.
    showButton_->setVisible(!footnotesShown);
    hideButton_->setVisible(footnotesShown);
    const int bw = buttonWidth_;
    const int bh = buttonHeight_;
    // The buttons stand a margin inside the window's right edge, their faces whole.
    const int right = w - kButtonMargin;
    // The sticky button is 17 high, so this lines its bottom edge up with that of the other
    // buttons.
    stickyButton_->move(stickyButtonLeft(), bh - 17);
    backButton_->setGeometry(right - 2 * bw, 0, bw, bh);
    showButton_->setGeometry(right - bw, 0, bw, bh);
    hideButton_->setGeometry(right - bw, 0, bw, bh);
}

void CTableMainWin::resizeEvent(QResizeEvent* event)
{
    CQMMainWin::resizeEvent(event);
    LayoutChildren();
}

void CTableMainWin::paintEvent(QPaintEvent*)
{
    // Skips painting while one table gives way to another. With no table the ground is still
    // painted, even when busy_ is set.
    if (busy_ && table_)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), kWindowColour);
    paintTitle(painter);
}

int CTableMainWin::stickyButtonLeft() const
{
    // The back button starts at width() - kButtonMargin - 2 * buttonWidth_. Starting 37 before
    // that with a width of 27 leaves a gap of 10 between the two.
    return width() - kButtonMargin - 2 * buttonWidth_ - 37;
}

void CTableMainWin::paintTitle(QPainter& painter)
{
    // The table's title in the top band, left of the buttons, cut short with an ellipsis.
    if (!table_ || source_.tableTitle.empty() || !screenFonts_)
        return;
    const int left = kTitleLeft;
    const int right = stickyButtonLeft() - kTitleLeft;
    // A narrow window may leave no room beside the buttons; the title is then left out.
    if (right <= left)
        return;
    const QFont& font = screenFonts_->font(qm::TableFont::BoldPlus1);
    const QFontMetrics metrics(font);
    const QString title =
        metrics.elidedText(qm::fromCp1252(source_.tableTitle), Qt::ElideRight, right - left);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(left, 0, right - left, kBandHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     title);
}

bool CTableMainWin::OnPrivateMessage(qm::MessageEvent& message)
{
    switch (message.id()) {
    case QMM_OPENREFERENCE: {
        // The pointer is only borrowed from the sender. A null one opens nothing, but the message
        // still counts as handled.
        const auto* doc = reinterpret_cast<const CArticleDoc*>(message.lParam());
        if (doc)
            OpenDocumentTable(*doc);
        message.setResult(0);
        return true;
    }
    case QMM_PLACESTICKYNOTE:
        OpenStickyNote();
        return true;
    case QMM_NOTERESULT:
        // Not every result answers the table's own question: the Sticky List's note window
        // posts (0, 0) when it opens over the table. The table's note window is asked again.
        OnNoteResult(table_ && source_.reference && stickyWin_ && stickyWin_->HasNoteAtQuery());
        message.setResult(0);
        return true;
    case QMM_NOTECHANGED:
        // A note changed in another article does not concern this table; only a matching number
        // asks again.
        if (source_.reference &&
            static_cast<std::uint32_t>(message.lParam()) == source_.reference->GetRin())
            QueryStickyNote();
        message.setResult(0);
        return true;
    default:
        return CQMMainWin::OnPrivateMessage(message);
    }
}

bool CTableMainWin::OpenDocumentTable(const CArticleDoc& doc)
{
    // Set before the window is brought forward, so that a repaint on the way does not draw the old
    // table's title.
    busy_ = true;
    if (auto* app = qm::appServices())
        app->ShowMainWin(kFeatureId);
    if (qm::ToolPalette* palette = qm::frameToolPalette()) {
        palette->CloseNow();
        palette->EnableTools(true, true, false, true, true);
    }
    const int index = doc.GetCurrentTable();
    TableSource source;
    // The source keeps its own clone, so it does not depend on the document's reference living on.
    if (doc.GetReference())
        source.reference = doc.GetReference()->Clone();
    if (auto title = doc.GetTableTitle(index))
        source.tableTitle = std::string(*title);
    // The printout is headed by the article's title (its first section may be "Introduction").
    source.printTitle = std::string(doc.GetTitle());
    std::unique_ptr<CArticleTable> table;
    try {
        table =
            std::make_unique<CArticleTable>(doc, static_cast<std::int16_t>(index), *screenFonts_);
    } catch (const std::exception&) {
        // A table whose records do not fit together shows as an empty window.
        table.reset();
    }
    // Also called with a null table, so that the previous one is removed when the new one cannot
    // be built.
    ShowTable(std::move(table), std::move(source));
    return table_ != nullptr;
}

// Takes ownership of the table, which may be null. In that case the panes stay detached and the
// footnote buttons are disabled.
void CTableMainWin::ShowTable(std::unique_ptr<CArticleTable> table, TableSource source)
{
    busy_ = true;
    source_ = std::move(source);
    // The panes must let go before the assignment to table_ destroys the table they draw from.
    textPane_->Detach();
    footnotePane_->Detach();
    table_ = std::move(table);
    // Needs both the new source and the new table, since the question is made from the title, the
    // article's number and the table's index.
    QueryStickyNote();
    footnotesHidden_ = false;
    const int clientWidth = width();
    // A centred table narrower than the window gets half the spare width: 600 in 1000 gives 200.
    // Other tables, and no table, get 30.
    leftMargin_ = table_ && table_->GetScreenWidth() < clientWidth && table_->GetRecord().centred()
                      ? (clientWidth - table_->GetScreenWidth()) / 2
                      : 30;
    showButton_->setEnabled(hasFootnotes());
    hideButton_->setEnabled(hasFootnotes());
    // Must precede AttachTable, which works out its scroll range from the footnote pane height set
    // here.
    LayoutChildren();
    textBackground_ = kWindowColour;
    busy_ = false;
    if (table_) {
        // Attached even without footnotes, so that nothing of the last table stays.
        footnotePane_->AttachTable();
        textPane_->SetTable();
    }
    update();
    textPane_->update();
    textPane_->setFocus();
}

void CTableMainWin::Activate(bool becomingCurrent)
{
    CQMMainWin::Activate(becomingCurrent);
    // A link followed from a pane leaves it deaf to the mouse only until the window is back.
    if (becomingCurrent && textPane_) {
        textPane_->EndBusy();
        footnotePane_->EndBusy();
    }
}

void CTableMainWin::QueryStickyNote()
{
    // Counts as no note until the answer comes. When a question is asked, the button keeps its
    // look until OnNoteResult sets it; without a note window, reference or table it is hidden at
    // once.
    stickyShown_ = false;
    if (!stickyWin_ || !source_.reference || !table_) {
        stickyButton_->hide();
        return;
    }
    const CStickyPosition at(static_cast<std::uint16_t>(table_->GetIndex() + kStickyOffset));
    stickyWin_->QueryNoteAt(source_.tableTitle, source_.reference->GetRin(), at);
}

void CTableMainWin::OnNoteResult(bool found)
{
    stickyShown_ = found;
    stickyButton_->setVisible(found);
    stickyButton_->setEnabled(found);
    if (textPane_)
        textPane_->update();
}

void CTableMainWin::OpenStickyNote()
{
    // Posted, not called directly, so the note opens after the current click or message has been
    // dealt with. It opens the note last asked about.
    if (stickyWin_ && table_)
        qm::postMessage(stickyWin_, QMM_NOTEOPENQUERIED, 0, 0);
}

void CTableMainWin::BackToArticle()
{
    if (!source_.reference)
        return;
    // The hit list is dropped from a clone, so source_ keeps its hits. Only the first hit is
    // looked at: if its paragraph number is at or above kTableHitField, the whole list goes.
    auto clone = source_.reference->Clone();
    const CHitList* hits = clone->GetHitList();
    // Hits inside a table have no place in the article's text.
    if (hits && hits->GetCount() > 0 &&
        hits->GetAt(0)->GetParagraph() >= static_cast<unsigned>(CArticleTable::kTableHitField))
        clone->SetHitList(nullptr);
    postToFrame(std::move(clone));
}

void CTableMainWin::ShowFootnotes()
{
    if (!hasFootnotes())
        return;
    footnotesHidden_ = false;
    LayoutChildren();
    update();
}

void CTableMainWin::HideFootnotes()
{
    if (!hasFootnotes())
        return;
    footnotesHidden_ = true;
    // LayoutChildren sets the height to 0, so it is saved, put back for the length of
    // OnFootnotesHidden and then cleared again. Without this the text pane would see a change of
    // 0.
    const int footnoteHeight = footnotePaneHeight_;
    LayoutChildren();
    footnotePaneHeight_ = footnoteHeight; // the text pane moves by what the footnotes took
    textPane_->OnFootnotesHidden();
    footnotePaneHeight_ = 0;
    update();
}

// Returns true once a reference has been made and passed on, and the footnotes pane then ignores
// the mouse until Activate. A link that throws or yields no reference returns false and posts
// nothing.
bool CTableMainWin::OpenLink(const std::string& link)
{
    std::unique_ptr<CReference> reference;
    try {
        reference = qm::referenceFactory().CreateReferenceFromLink(link);
    } catch (const std::exception&) {
        return false;
    }
    if (!reference)
        return false;
    postToFrame(std::move(reference));
    return true;
}

void CTableMainWin::postToFrame(std::unique_ptr<CReference> reference)
{
    // A poster that has been set takes the reference in place of the frame. With neither poster
    // nor frame, the reference is destroyed when this method returns.
    if (poster_) {
        poster_(std::move(reference));
        return;
    }
    auto* app = qm::appServices();
    if (QWidget* frame = app ? app->GetBaseWindow() : nullptr)
        qm::postMessage<CReference>(frame, QMM_OPENREFERENCE, qm::kFeatureArticle,
                                    std::move(reference));
}

void CTableMainWin::LookUpWord(const QString& word)
{
    // A look-up function that has been set replaces the dictionary tab.
    if (lookUp_)
        lookUp_(word);
    else
        qm::lookUpInDictionaryTab(word, true);
}

void CTableMainWin::Copy()
{
    // OnUpdateCopy also tests that the pane exists, so a copy before creation does nothing.
    if (OnUpdateCopy())
        textPane_->Copy();
}

bool CTableMainWin::OnUpdateCopy() const
{
    return textPane_ && textPane_->HasSelection();
}

void CTableMainWin::SelectAll()
{
    if (textPane_)
        textPane_->SelectAll();
}

bool CTableMainWin::OnUpdateSelectAll() const
{
    // Depends on the pane alone, so it is true even when no table is open.
    return textPane_ != nullptr;
}

void CTableMainWin::tell(const QString& text)
{
    qm::showWarningBox(this, text);
}

bool CTableMainWin::ask(const QString& text)
{
    return qm::askMessageBox(this, text);
}
