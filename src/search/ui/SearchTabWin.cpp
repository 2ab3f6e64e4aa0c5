/*
 * Runs the encyclopedia's searches from one tab with two modes, by topic and by word, which share
 * the search button and the results pane. A command leads to Search, which builds the query from
 * the controls of the current mode, runs the engines or reuses that mode's stored results, and
 * hands the pane a copy to show. Each mode keeps its own results, last query and refused flag, so
 * switching does not mix them. Layout places the controls from top to bottom, each measured from
 * the one above, and paintEvent draws its frame and labels around the positions that result.
 */
#include "search/ui/SearchTabWin.h"

#include "data/reference/ReferenceList.h"
#include "data/reference/ReferenceServices.h"
#include "data/rin/Rin.h"
#include "media/CMediaDisplayRef.h"
#include "platform/FreeMemory.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "search/SearchEngineSet.h"
#include "search/ui/RefListWindow.h"
#include "search/ui/SpellCheckDlg.h"
#include "ui/AppServices.h"
#include "ui/CDibButton.h"
#include "ui/CGenericTabWinDialog.h"
#include "ui/CRadioButton.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStringList>
#include <algorithm>

namespace {

constexpr qm::ColorRef kBoxFill = qm::paletteIndex(30);
constexpr int kScreenWidthSmall = 640;
/// Pixels between the "FIND WITHIN:" label and the scope choice.
constexpr int kFindWithinGap = 4;

const QString kTopicTitle = QStringLiteral("Search by Topic");
const QString kWordTitle = QStringLiteral("Search by Word");
// A query with one of these characters is searched anew each time, and is not searched
// automatically when the mode is switched.
const QString kWildcards = QStringLiteral("*?#");

// The operator words, in the order they are tried.
const char* const kOperatorWords[] = {
    "andw",     "nearw", "&w",       "ands",    "nears",    "&s",       "andp", "nearp",
    "&p",       "andh",  "nearh",    "&h",      "anda",     "neara",    "&a",   "and",
    "near",     "&",     "or",       "|",       "withoutw", "notw",     "!w",   "withouts",
    "nots",     "!s",    "withoutp", "notp",    "!p",       "withouth", "noth", "!h",
    "withouta", "nota",  "!a",       "without", "not",      "!",        "/",
};

bool hasWildcard(const QString& text)
{
    for (QChar c : kWildcards) {
        if (text.contains(c))
            return true;
    }
    return false;
}

QFont tabFont(bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    font.setBold(bold);
    return font;
}

// Places a control at (x, y) of the client area, never smaller than a pixel.
void placeIn(QPoint origin, QWidget* w, int x, int y, int width, int height)
{
    w->setGeometry(QRect(origin + QPoint(x, y), QSize(std::max(1, width), std::max(1, height))));
}

// The client-area y just below a control.
int bottomIn(QPoint origin, const QWidget* w)
{
    return w->geometry().bottom() + 1 - origin.y();
}

} // namespace

CSearchTabWin::CSearchTabWin()
    : labelFont_(tabFont(true))
    , normalFont_(tabFont(false))
    , picker_([this] {
        // The picker gets a function and not a point, because the tab has neither its parent nor
        // its place yet during construction.
        QWidget* parent = parentWidget();
        return parent ? parent->mapToGlobal(MessagePosition()) : mapToGlobal(QPoint(0, 0));
    })
{
    setObjectName(QStringLiteral("search tab"));
    setProperty("tabId", int(qm::kFeatureSearchTab)); // how the feature windows know the tab
}

CSearchTabWin::~CSearchTabWin()
{
    // The pane is null when the controls were not created.
    if (results_)
        results_->SetList(nullptr);
    // The engine set can outlive the tab, and picker_ is a member of it. Without this call the set
    // would keep a pointer to a destroyed picker.
    if (CSearchEngineSet* set = engines())
        set->SetWordPicker(nullptr);
}

bool CSearchTabWin::Create(const QPoint& position, QWidget* parent)
{
    if (!CGenericTabWin::Create(kTopicTitle, QRect(position, QSize(kWidth, kHeight)), parent,
                                qm::kFeatureSearchTab))
        return false;
    if (!createControls())
        return false;
    // Both calls use the controls, so they must come after createControls. Visibility and layout
    // also have to agree on the current mode.
    ShowModeControls();
    Layout();
    return true;
}

// The left edge of the input controls: 12 pixels on a screen wider than 640, otherwise 3. Without
// application services a width of 800 is assumed, which gives 12. Layout and searchBox read a
// value below 6 as the narrow case and take a margin of 1 instead of 5.
int CSearchTabWin::xOrigin() const
{
    const qm::AppServices* app = qm::appServices();
    const int width = app ? app->GetScreenWidth() : 800;
    return width > kScreenWidthSmall ? 12 : 3;
}

// Null for an id that is no category, which OnCommand uses to ignore unknown commands. The layout
// code uses the result unchecked, so each category in its grid must have a button.
CRadioButton* CSearchTabWin::categoryButton(int id) const
{
    for (const Category& category : categories_) {
        if (category.id == id)
            return category.button;
    }
    return nullptr;
}

// A set given to the tab itself takes precedence over the application's. Null when there is
// neither.
CSearchEngineSet* CSearchTabWin::engines() const
{
    if (engines_)
        return engines_;
    const qm::AppServices* app = qm::appServices();
    return app ? app->GetSearchEngine() : nullptr;
}

// The window that receives the tab's messages: the application's base window, or else the
// top-level window around the tab. Null when the tab is itself top-level, so callers that send
// directly test for it.
QWidget* CSearchTabWin::frame() const
{
    if (const qm::AppServices* app = qm::appServices()) {
        if (QWidget* base = app->GetBaseWindow())
            return base;
    }
    QWidget* top = window();
    return top != this ? top : nullptr;
}

QWidget* CSearchTabWin::firstBox() const
{
    return wordMode_ ? static_cast<QWidget*>(wordBoxes_[0]) : topicBox_;
}

QPoint CSearchTabWin::MessagePosition() const
{
    const QRect place = geometry();
    const int y = place.top() + kCaptionHeight + 2 * kEdge;
    QWidget* parent = parentWidget();
    const int middle = parent ? parent->width() / 2 : place.right();
    // In the parent's coordinates: 7 pixels to the right of the tab, or the parent's middle if the
    // tab reaches beyond it. In a parent 1000 wide, a tab ending at 300 gives 307 and one ending
    // at 700 gives 500.
    const int x = place.right() > middle ? middle : place.right() + 7;
    return {x, y};
}

// ---- Commands ------------------------------------------------------------------------------

void CSearchTabWin::OnCommand(int id)
{
    switch (id) {
    case kSearchButton:
        Search();
        break;
    case kTopicModeButton:
    case kWordModeButton:
        SwitchMode(true);
        break;
    case kScopeSentence:
    case kScopeParagraph:
    case kScopeArticle:
    case kScopeSubHeading:
    case kWordsChoice: {
        static constexpr int kScopes[] = {2, 3, 5, 4, 1};
        // The subtraction requires the five command ids to be consecutive, starting with
        // kScopeSentence, in the order of this table.
        scope_ = kScopes[id - kScopeSentence];
        scopeList_->hidePopup();
        if (id == kWordsChoice) {
            scopeChoice_->SetCheck(false);
            scopeChoice_->update();
        }
        break;
    }
    default:
        if (categoryButton(id))
            OnCategory(id);
        break;
    }
}

// Works out the filter after a category button has changed. "All" and the single kinds exclude
// each other: pressing one side releases the other, and releasing the last button brings "All"
// back. Only the filter is stored here. The next Search applies it to the stored word results, so
// a changed filter alone does not run the engines again.
void CSearchTabWin::OnCategory(int id)
{
    std::uint32_t state = 0;
    std::uint32_t mask = 0;
    for (const Category& category : categories_) {
        if (category.button->GetCheck()) {
            state |= category.state;
            mask |= category.kinds;
        }
    }
    const auto release = [](CRadioButton* button) {
        button->SetCheck(false);
        button->update();
    };
    CRadioButton* all = categoryButton(kAll);
    if (mask != 0) {
        if (id == kAll && all->GetCheck()) {
            for (const Category& category : categories_) {
                if (category.id != kAll)
                    release(category.button);
            }
            state = kAllState;
            mask = kAllKinds;
        } else if (id != kAll && all->GetCheck()) {
            // The reader picked a kind while "All" was on, so "All" gives way. The mask is then
            // gathered again from the buttons still checked, since it already contains the kinds
            // of "All" and removing those could take away bits the chosen kind shares.
            release(all);
            state &= ~kAllState;
            mask = 0;
            for (const Category& category : categories_) {
                if (category.id != kAll && category.button->GetCheck())
                    mask |= category.kinds;
            }
        }
    } else {
        // The last kind was released: every kind again.
        all->SetCheck(true);
        all->update();
        all->setFocus();
        state = kAllState;
        mask = kAllKinds;
    }
    filterState_ = state;
    filterMask_ = mask;
    // With the full mask Search copies the results as they are and skips the filter.
    filtering_ = mask != kAllKinds;
}

// ---- Building the query and searching ------------------------------------------------------

QString CSearchTabWin::BuildQuery()
{
    if (!wordMode_) {
        const QString query = topicBox_->currentText();
        if (!query.isEmpty()) {
            topicBox_->addItem(query);
            // Adding an item to an empty combo box can change its current entry, so the typed text
            // is put back afterwards.
            topicBox_->setEditText(query);
        }
        return query;
    }

    // Scope 2 applies when neither choice is checked, and the number-of-words choice wins over the
    // scope list. The list index is clamped, so no selection (-1) counts as the first entry; index
    // 2 gives scope 4.
    int scope = 2;
    if (wordsChoice_->GetCheck())
        scope = 1;
    else if (scopeChoice_->GetCheck())
        scope = std::array{2, 3, 4, 5}[std::size_t(std::clamp(scopeList_->currentIndex(), 0, 3))];
    scope_ = scope; // handed to the parser when the search runs

    // The first box is required: if it is empty the whole query is empty, whatever the other two
    // contain. The second and third are independent, so the third can follow the first directly,
    // joined by its own operator.
    QString query = wordBoxes_[0]->text();
    if (query.isEmpty())
        return query;
    // The distance is attached to the operator without a space, and only for scope 1. The words
    // solar and energy with the operator near and the number 5 give "solar near5 energy".
    const QString distance = scope == 1 ? numberField_->text() : QString();
    if (!wordBoxes_[1]->text().isEmpty())
        query += u' ' + operators_[0]->currentText() + distance + u' ' + wordBoxes_[1]->text();
    if (!wordBoxes_[2]->text().isEmpty())
        query += u' ' + operators_[1]->currentText() + distance + u' ' + wordBoxes_[2]->text();
    return query;
}

// Returns the part of a query before its first operator, or the whole query when it has none. For
// "solar near5 energy" the token at position 6 is "near5": it starts with "near", the rest is
// digits, and the first 5 characters, "solar", are returned. Matching is done on a lower-case
// copy, while the result keeps the reader's spelling.
QString CSearchTabWin::CutBeforeOperator(const QString& query)
{
    const QString lowered = query.toLower();
    qsizetype pos = 0;
    while (pos < lowered.size()) {
        while (pos < lowered.size() && (lowered[pos] == u' ' || lowered[pos] == u'\n'))
            ++pos;
        qsizetype end = pos;
        while (end < lowered.size() && lowered[end] != u' ' && lowered[end] != u'\n')
            ++end;
        const QStringView token = QStringView(lowered).mid(pos, end - pos);
        for (const char* word : kOperatorWords) {
            const QString op = QString::fromLatin1(word);
            if (!token.startsWith(op))
                continue;
            // The operator word alone, or followed by a distance; "notebook" is a word.
            const QStringView rest = token.mid(op.size());
            const bool distance =
                std::all_of(rest.begin(), rest.end(), [](QChar c) { return c.isDigit(); });
            // An operator at the very start has nothing before it to return, so the scan goes on.
            // The one character removed is the separator in front of the operator.
            if (distance && pos > 0)
                return query.left(pos - 1);
        }
        pos = end;
    }
    return query;
}

void CSearchTabWin::Search()
{
    // Called even when the text is replaced just below, because in word mode it also sets scope_,
    // which the search needs.
    QString text = BuildQuery();
    if (modeJustSwitched_) {
        // After a switch the query is the one SwitchMode carried over from the mode just left,
        // already cut before its first operator. It differs from the text in the box, which still
        // shows the whole query.
        text = wordMode_ ? lastTopic_ : lastWord_;
        if (hasWildcard(text)) {
            results_->SetList(nullptr);
            return;
        }
    }
    // An empty query leaves the shown results and the stored ones untouched.
    if (text.isEmpty())
        return;

    CReferenceList& raw = wordMode_ ? wordResults_ : topicResults_;
    QString& last = wordMode_ ? lastWord_ : lastTopic_;
    // A refused query has no results to reuse: it runs, and is refused with its message, again.
    bool& refused = wordMode_ ? wordRefused_ : topicRefused_;
    // The stored results are reused when the same query, ignoring case, is asked again with the
    // same scope, contains no wildcard and was not refused last time. Then only the copy for the
    // pane is made again, with the current filter.
    const bool run = refused || scope_ != previousScope_ ||
                     text.compare(last, Qt::CaseInsensitive) != 0 || hasWildcard(text);
    if (run) {
        CSearchEngineSet* set = engines();
        if (!set)
            return;
        // The engines are initialized on the first search that needs them, not when the tab is
        // created.
        if (!set->IsInitialized() && !set->Initialize())
            return; // the engines have said why
        // Disc 1's index files are put aside while disc 2 is in use: disc 1 is located first
        // (asked for when it is not there), which takes them up again.
        if (qm::DataFolderLocator* folders = qm::referenceServices().folders;
            folders && !folders->LocateDataPath(DATADIR_DATA, 1, true))
            return;
        // From here on the mode's previous results are gone. The early returns above come before
        // this line so that a search that cannot start leaves them in place.
        raw.DeleteAll();
        if (CKeywordSearch* keyword = set->GetKeywordSearch()) {
            keyword->Engine().setScope(scope_);
            CSpellCheckDlg check(MessagePosition(), parentWidget(), keyword->Engine());
            check.Check(text);
        }
        set->SetWordPicker(&picker_);
        picker_.setBusy(true);
        // refused is a reference to the current mode's flag, so the outcome is remembered for the
        // next search in this mode. The third argument is true for a topic search.
        refused = !set->Search(text, raw, !wordMode_);
        picker_.setBusy(false);
        last = text;
        // The scope this search ran with: a later change of scope alone runs the search again,
        // also when a scope command set it before the query was built.
        previousScope_ = scope_;
    }
    if (refused) {
        // The engines have told the reader why: no second box, nothing to open.
        results_->SetList(nullptr);
        return;
    }

    // The pane owns and deletes what it is given, so it gets a copy. The mode's own list stays
    // complete, for reuse and for another filter later on.
    auto shown = std::make_unique<CReferenceList>();
    if (wordMode_ && filtering_)
        raw.CopyByTypeWithHeadings(shown.get(), filterMask_);
    else
        raw.CopyAll(shown.get());
    // Read before the move, after which shown is null.
    const bool empty = shown->IsEmpty();
    results_->SetList(std::move(shown));
    // The previous result is gone now: what it took beyond this one goes back to the system,
    // so a huge result does not stay in the reader's memory for the rest of the session.
    if (run)
        qm::releaseFreeMemory();
    if (empty) {
        QWidget* parent = parentWidget();
        const QPoint at = parent ? parent->mapToGlobal(MessagePosition()) : MessagePosition();
        CSmallMessageBox box(
            wordMode_ ? QStringLiteral("No Matches Found.") : QStringLiteral("No Topics Found."),
            wordMode_ ? QStringLiteral("WORD SEARCH") : QStringLiteral("TOPIC SEARCH"), at);
        box.DoModal();
    }
    if (parentWidget()) {
        // FindFirstArticle also selects the row. The message is posted and handled later, when the
        // pane's list may already have been replaced, so it carries a clone.
        if (const CReference* first = results_->FindFirstArticle())
            qm::postMessage(frame(), qm::QMM_OPENWITHHITS, qm::kFeatureArticle, first->Clone());
    }
}

void CSearchTabWin::SwitchMode(bool search)
{
    // Set before Search is called below and cleared after it, so that it covers just that one
    // search. With search false it stays off.
    modeJustSwitched_ = search;
    wordMode_ = !wordMode_;
    if (wordMode_) {
        setWindowTitle(kWordTitle);
    } else {
        // On leaving word mode the second and third boxes are emptied, so a query brought back
        // later into the first box is not combined with old words.
        wordBoxes_[1]->clear();
        wordBoxes_[2]->clear();
        setWindowTitle(kTopicTitle);
    }
    // The other mode's last query comes along, whole, into this mode's first box.
    QString& other = wordMode_ ? lastTopic_ : lastWord_;
    if (wordMode_)
        wordBoxes_[0]->setText(other);
    else
        topicBox_->setEditText(other);
    ShowModeControls();
    Layout();
    firstBox()->setFocus();
    RedrawCaption();
    update();
    if (!search)
        return;
    // The cut comes after the box was filled, so the box shows "solar and wind" while the search
    // in the new mode runs for "solar".
    other = CutBeforeOperator(other);
    Search();
    modeJustSwitched_ = false;
}

void CSearchTabWin::SearchForText(const QString& text)
{
    const bool hidden = isHidden();
    if (QWidget* target = frame()) {
        if (hidden)
            qm::sendMessage(target, qm::QMM_SHOWSEARCHTAB); // shows the tab, Search button down
        // Posted, so it is handled after the current work returns, whereas the message before it
        // is sent directly.
        qm::postMessage(target, qm::QMM_TOOLBARRELEASE, 0, 2);
    }
    if (wordMode_) {
        QLineEdit* box = wordBoxes_[0];
        box->setFocus();
        box->setText(text);
        box->selectAll();
    } else {
        topicBox_->setFocus();
        topicBox_->setEditText(text);
        topicBox_->lineEdit()->selectAll();
    }
    // Goes through the same command as the search button, so the text is read back from the box
    // that was just filled.
    OnCommand(kSearchButton);
    // Covers the case in which there was no frame to ask, or the tab is still hidden after the
    // message.
    if (isHidden())
        show();
}

void CSearchTabWin::DoSearch(const QString& text, bool wordMode)
{
    // Switches without searching, because the text to search for comes next and a search for the
    // other mode's last query would be wasted.
    if (wordMode != wordMode_)
        SwitchMode(false);
    SearchForText(text);
}

void CSearchTabWin::OpenResult(const CReference& reference)
{
    // A reference without a RIN has nothing to open, so activating its row does nothing.
    if (reference.GetRin() == 0)
        return;
    // The posted message owns this clone, since the row's reference dies with the pane's list when
    // a new search replaces it.
    std::unique_ptr<CReference> clone = reference.Clone();
    QWidget* target = frame();
    switch (reference.GetMediaType()) {
    case MEDIA_MAP:
        qm::postMessage(target, qm::QMM_OPENREFERENCE, qm::kFeatureAtlas, std::move(clone));
        break;
    case MEDIA_ARTICLE:
        qm::postMessage(target, qm::QMM_OPENWITHHITS, qm::kFeatureArticle, std::move(clone));
        break;
    default: {
        // The Browse Media window shows the item, with this mode's results to step through.
        CReferenceList results;
        RawResults(wordMode_).CopyAll(&results);
        auto display = std::make_unique<CMediaDisplayRef>(clone.get(), &results, 0);
        qm::postMessage(target, qm::QMM_SHOWMEDIALIST, qm::kFeatureMedia, std::move(display));
        break;
    }
    }
}

// ---- Messages, keys and mouse --------------------------------------------------------------

bool CSearchTabWin::event(QEvent* event)
{
    if (event->type() != qm::MessageEvent::eventType())
        return CGenericTabWin::event(event);
    auto& message = static_cast<qm::MessageEvent&>(*event);
    switch (message.id()) {
    case qm::QMM_RESULTOPEN:
        // A message without a reference is still treated as handled.
        if (const auto* reference = reinterpret_cast<const CReference*>(message.lParam()))
            OpenResult(*reference);
        return true;
    case qm::QMM_HASSEARCHRESULTS:
        message.setResult(RawResults(wordMode_).IsEmpty() ? 0 : 1);
        return true;
    case qm::QMM_PRINTSEARCHRESULTS:
        results_->Print(LastQuery(wordMode_), !wordMode_);
        return true;
    case qm::QMM_RADIOCHECKED:
        return true; // the scope controls are read when the query is built
    default:
        return CGenericTabWin::event(event);
    }
}

void CSearchTabWin::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        OnCommand(kSearchButton);
        return;
    case Qt::Key_Escape:
        if (QWidget* target = frame())
            qm::sendMessage(target, qm::QMM_TOOLBARRELEASE, 0, 1);
        close();
        return;
    default:
        CGenericTabWin::keyPressEvent(event);
    }
}

void CSearchTabWin::CloseDropDowns()
{
    for (QComboBox* list : {operators_[0], operators_[1], scopeList_})
        list->hidePopup();
}

void CSearchTabWin::mousePressEvent(QMouseEvent* event)
{
    CGenericTabWin::mousePressEvent(event);
    CloseDropDowns();
    // A click on the tab's own surface returns the focus to the first input box, so that typing
    // goes there again.
    if (QWidget* box = firstBox())
        box->setFocus();
}

void CSearchTabWin::showEvent(QShowEvent* event)
{
    CGenericTabWin::showEvent(event);
    firstBox()->setFocus();
    // The old query is selected, so that typing replaces it.
    if (wordMode_)
        wordBoxes_[0]->selectAll();
    else
        topicBox_->lineEdit()->selectAll();
}

// ---- Layout and painting -------------------------------------------------------------------

void CSearchTabWin::ShowModeControls()
{
    // The mode button shown is the one of the current mode; Layout moves that same button and
    // leaves the hidden one where it was.
    const bool word = wordMode_;
    for (QWidget* w : std::initializer_list<QWidget*>{
             wordBoxes_[0], wordBoxes_[1], wordBoxes_[2], operators_[0], operators_[1], scopeList_,
             scopeChoice_, wordsChoice_, numberField_, wordModeButton_})
        w->setVisible(word);
    for (const Category& category : categories_)
        category.button->setVisible(word);
    topicBox_->setVisible(!word);
    topicModeButton_->setVisible(!word);
    searchButton_->setVisible(true);
    results_->setVisible(true);
}

void CSearchTabWin::resizeEvent(QResizeEvent* event)
{
    CGenericTabWin::resizeEvent(event);
    Layout();
}

void CSearchTabWin::Layout()
{
    // A resize can arrive before Create has made the controls.
    if (!results_)
        return;
    const QRect client = clientRect();
    const QPoint o = client.topLeft();
    const int xo = xOrigin();
    const int margin = xo < 6 ? 1 : 5;
    const qm::AppServices* app = qm::appServices();
    const int screenClass = app ? app->GetScreenClass() : qm::uiKit().screenClass();
    const int right = std::max(client.width() - (margin + 1), screenClass == 0 ? 202 : 214);
    // Leaves the same gap inside the frame on both sides. With a client width of 220, xo 12 and
    // margin 5, right is 214 and the boxes are 195 wide: they run from 12 to 207, 7 pixels from
    // either edge.
    const int boxWidth = right - margin - 2 * (xo - margin);
    const auto place = [&](QWidget* w, int x, int y, int width, int height) {
        placeIn(o, w, x, y, width, height);
    };
    const auto bottomOf = [&](const QWidget* w) { return bottomIn(o, w); };
    const int editHeight = topicBox_->sizeHint().height();

    int buttonsTop = 0;
    int firstLeft = xo;
    int firstRight = xo + boxWidth;
    if (!wordMode_) {
        place(topicBox_, xo, 22, boxWidth, editHeight);
        buttonsTop = bottomOf(topicBox_) + 4;
    } else {
        buttonsTop = layOutWordMode(client, xo, boxWidth);
    }
    searchButton_->move(o + QPoint(firstRight - searchButton_->width(), buttonsTop));
    CDibButton* mode = wordMode_ ? wordModeButton_ : topicModeButton_;
    mode->move(o + QPoint(firstLeft, buttonsTop));
    // The pane starts 10 pixels below the lower of the two buttons and ends 5 above the bottom of
    // the client area. If no room is left, placeIn still gives it one pixel.
    const int listTop = std::max(bottomOf(searchButton_), bottomOf(mode)) + 10;
    place(results_, margin, listTop, right - margin, client.height() - 5 - listTop);
    results_->lower();
}

// Word mode: the category grid, then the word lines, the scope and the number of words under
// it. Returns the top of the buttons below them.
int CSearchTabWin::layOutWordMode(const QRect& client, int xo, int boxWidth)
{
    const QPoint o = client.topLeft();
    const auto place = [&](QWidget* w, int x, int y, int width, int height) {
        placeIn(o, w, x, y, width, height);
    };
    const auto bottomOf = [&](const QWidget* w) { return bottomIn(o, w); };
    const int firstRight = xo + boxWidth;
    // The categories go first, because their lowest edge depends on the font chosen for them and
    // everything below is measured from it.
    const int last = layOutCategories(client);
    const int lineHeight = 19;
    place(wordBoxes_[0], xo, last + 22, boxWidth, lineHeight);
    int lineTop = bottomOf(wordBoxes_[0]) + 2;
    for (std::size_t k = 0; k < 2; ++k) {
        QComboBox* list = operators_[k];
        const QSize size(50, list->sizeHint().height());
        place(list, xo, lineTop, size.width(), size.height());
        const int boxLeft = xo + size.width() + 2;
        place(wordBoxes_[k + 1], boxLeft, lineTop, firstRight - boxLeft, lineHeight);
        // The combo box and the edit field may differ in height, so the next line starts below the
        // taller one.
        lineTop = std::max(bottomOf(list), bottomOf(wordBoxes_[k + 1])) + 2;
    }
    // Takes back the gap added after the last word line, which leaves that line's bottom edge.
    const int b = lineTop - 2;
    place(scopeChoice_, xo + 69, b + 8, 16, 14);
    place(scopeList_, xo + 87, b + 4, firstRight - (xo + 87), scopeList_->sizeHint().height());
    const int c = bottomOf(scopeList_);
    place(wordsChoice_, xo + 69, c + 4, scopeList_->width() + 14, 14);
    place(numberField_, xo + 87, c + 2, 32, 20);
    return bottomOf(numberField_) + 2;
}

// The category buttons in three columns of three; on a narrow tab their labels take a smaller
// font until the widest row fits. Returns the bottom of the lowest button.
int CSearchTabWin::layOutCategories(const QRect& client)
{
    const QPoint o = client.topLeft();
    const auto bottomOf = [&](const QWidget* w) { return bottomIn(o, w); };
    const auto widthOf = [&](int id) { return categoryButton(id)->width(); };
    const auto rowWidth = [&] {
        return widthOf(kVideos) + widthOf(kBubbleViews) + widthOf(kPictures) + 6;
    };
    // Tries the normal size of 8 points first and goes down by half a point until the widest
    // labels of the three columns fit side by side. It stops at 6 points even if they still do not
    // fit, so the loop ends on any width.
    for (double points = normalFont_.pointSizeF();; points -= 0.5) {
        QFont font = normalFont_;
        font.setPointSizeF(points);
        for (const Category& category : categories_) {
            category.button->setFont(font);
            category.button->resize(category.button->CalcSize());
        }
        if (rowWidth() <= client.width() || points <= 6)
            break;
    }
    // The spare width is split into six, one share on each side of each column. With a client
    // width of 220 and labels of 60, 80 and 56, s is 4: the columns start at 4, 72 and 160, and
    // the last ends at 216. When the labels are too wide, a negative share becomes 1.
    int s = (client.width() - widthOf(kVideos) - widthOf(kBubbleViews) - widthOf(kPictures)) / 6;
    if (s < 0)
        s = 1;
    const int columns[3] = {s, 3 * s + widthOf(kVideos),
                            5 * s + widthOf(kVideos) + widthOf(kBubbleViews)};
    // Each inner row is one column on screen, listed from top to bottom.
    const int grid[3][3] = {{kAll, kVideos, kAtlas},
                            {kAnimations, kSimulations, kBubbleViews},
                            {kSounds, kArticles, kPictures}};
    int last = 0;
    for (int c = 0; c < 3; ++c) {
        int y = 4;
        for (int r = 0; r < 3; ++r) {
            CRadioButton* button = categoryButton(grid[c][r]);
            button->move(o + QPoint(columns[c], y));
            y += button->height() + 2;
            last = std::max(last, bottomOf(button));
        }
    }
    return last;
}

// The frame around the input controls and the search button, taken from their geometry, so it is
// right only after Layout has placed them. In word mode the top is 19 pixels above the first word
// box, which leaves the categories outside the frame.
QRect CSearchTabWin::searchBox() const
{
    const QRect client = clientRect();
    const int xo = xOrigin();
    const int margin = xo < 6 ? 1 : 5;
    const QRect button = searchButton_->geometry();
    const int right = std::max(client.width() - (margin + 1), 202);
    const int top = wordMode_ ? wordBoxes_[0]->geometry().top() - 19 : client.top() + 5;
    return QRect(QPoint(client.left() + margin, top),
                 QPoint(std::min(client.left() + right, client.right()), button.bottom() + 5));
}

void CSearchTabWin::paintEvent(QPaintEvent* event)
{
    {
        // The inner block ends this painter before the base class paints, since a widget can have
        // only one active painter at a time.
        QPainter painter(this);
        painter.fillRect(clientRect(), qm::kitColor(kBackground));
    }
    CGenericTabWin::paintEvent(event);
    if (!searchButton_)
        return;
    QPainter painter(this);
    const QRect box = searchBox();
    painter.fillRect(box, qm::kitColor(kBoxFill));
    painter.setPen(Qt::black);
    // drawRect draws its right and bottom lines one pixel beyond the given size, so the rectangle
    // is reduced to keep the outline on the filled area.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.setFont(labelFont_);
    const QFontMetrics metrics(labelFont_);
    const QWidget* first = firstBox();
    const int labelTop = first->geometry().top() - metrics.height() - 2;
    painter.drawText(QRect(box.left() + 4, labelTop, box.width() - 8, metrics.height()),
                     Qt::AlignLeft | Qt::AlignTop, QStringLiteral("ENTER SEARCH WORDS"));
    if (wordMode_) {
        // The label ends a few pixels short of the scope choice beside it; a font too wide for
        // that room is drawn smaller.
        const QString label = QStringLiteral("FIND WITHIN:");
        const int left = wordBoxes_[0]->geometry().left();
        const int room = std::max(1, scopeChoice_->geometry().left() - kFindWithinGap - left);
        QFont font = labelFont_;
        for (int tries = 0; tries < 8; ++tries) {
            const int advance = QFontMetrics(font).horizontalAdvance(label);
            if (advance <= room)
                break;
            // Scales by the ratio needed, but by at least 5 percent, so that each try makes
            // progress despite rounding. With room for 60 pixels and a label of 80, the factor is
            // 0.75 and 8 points become 6. After eight tries the last size is used as it is.
            const double scale = std::min(0.95, double(room) / advance);
            // A font set in points reports a pixel size of -1, so the size is changed in the unit
            // the font was set in.
            if (font.pixelSize() > 0)
                font.setPixelSize(std::max(1, int(font.pixelSize() * scale)));
            else
                font.setPointSizeF(std::max(1.0, font.pointSizeF() * scale));
        }
        painter.setFont(font);
        const int lastLine = wordBoxes_[2]->geometry().bottom() + 1;
        painter.drawText(QRect(left, lastLine + 2, room, QFontMetrics(font).height()),
                         Qt::AlignLeft | Qt::AlignTop, label);
    }
}
