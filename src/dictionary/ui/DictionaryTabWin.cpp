/*
 * Runs the dictionary tab: a word box and buttons above a definition pane and a word list that
 * take turns in the same place. Go settles the current word, the search engine turns it into an
 * offset, PlaceOnEntry moves the document there, and Toggle shows and rebuilds a pane from it. The
 * panes depend on the shared document, on paneState_ (1 while the definitions show) and on skip_,
 * which tells Toggle that the document is already in place. Messages from the panes enter by
 * event() and take the same path through OnPaneMoved. Hiding the tab closes the document and the
 * index; showing it reopens them.
 */
#include "dictionary/ui/DictionaryTabWin.h"

#include "dictionary/DictionaryDoc.h"
#include "dictionary/DictionarySearchEngine.h"
#include "dictionary/ui/DictionaryDefnWin.h"
#include "dictionary/ui/DictionaryWordListWin.h"
#include "dictionary/ui/FontMeasurer.h"
#include "platform/Cp1252.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "ui/AppServices.h"
#include "ui/CDibButton.h"
#include "ui/CQMListWindow.h"
#include "ui/ClipboardText.h"
#include "ui/CustomCombo.h"
#include "ui/MessageBoxes.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>

namespace {

constexpr qm::ColorRef kBackground = qm::paletteIndex(56);
constexpr int kDictionaryDataType = 13;
constexpr std::int64_t kWindowLead = 20480;
const QString kTitle = QStringLiteral("dictionary");
const QString kLabel = QStringLiteral("ENTER WORD ");
const QString kFirstWord = QStringLiteral("a");
const QString kCreateFailed = QStringLiteral("The Dictionary Tab window could not be created.");

CDibButton* makeButton(QWidget* parent, int id, const QString& text, unsigned face,
                       unsigned pressed, QPoint at)
{
    auto* button = CDibButton::CreateBitmapButton(parent, id, text, face, pressed);
    button->move(at);
    return button;
}

} // namespace

QString& CDictionaryTabWin::CurrentWord()
{
    // A function-local static, so there is one current word however many tabs are made.
    static QString word;
    return word;
}

QString& CDictionaryTabWin::PendingWord()
{
    // Holds a word for the next Go(), which moves it to CurrentWord and empties it, so it is used
    // once.
    static QString word;
    return word;
}

CDictionaryTabWin::CDictionaryTabWin()
    : editFont_(qm::dict::dictionaryFont(8, 700))
    , labelFont_(qm::dict::dictionaryFont(8, 700))
{
    setObjectName(QStringLiteral("dictionary tab"));
    setProperty("tabId", int(qm::kFeatureDictionaryTab)); // how the feature windows know the tab
}

CDictionaryTabWin::~CDictionaryTabWin()
{
    if (doc_ && doc_->IsOpen())
        doc_->Close();
}

bool CDictionaryTabWin::Create(const QPoint& topLeft, QWidget* parent)
{
    // The controls are made only once the window itself exists; either failure ends in the same
    // warning.
    if (!CGenericTabWin::Create(kTitle, QRect(topLeft, QPoint(220, 461)), parent,
                                qm::kFeatureDictionaryTab) ||
        !createControls()) {
        qm::showWarningBox(parent, kCreateFailed);
        return false;
    }
    Layout();
    // Shows an entry at once: the pending word if one is waiting, else "a", as the new word box is
    // still empty.
    Go();
    FocusEdit();
    return true;
}

bool CDictionaryTabWin::createControls()
{
    const qm::AppServices* app = qm::appServices();
    const int screenClass = app ? app->GetScreenClass() : qm::uiKit().screenClass();
    margin_ = screenClass == 0 ? 4 : 12;
    const QPoint origin = clientRect().topLeft();
    const int m = margin_;

    goButton_ = makeButton(this, kGoButton, QStringLiteral("Go"), 449, 448, origin + QPoint(0, 45));
    connect(goButton_, &QAbstractButton::clicked, this, [this] { Go(); });

    combo_ = new CCustomEditCombo(this);
    if (!combo_->Create(0, QRect(origin + QPoint(m, 22), QSize(103 - m, 20)), this, kWordCombo))
        return false;
    combo_->setObjectName(QStringLiteral("word combo"));
    combo_->setProperty("controlId", int(kWordCombo));
    combo_->SetFont(editFont_);
    // The box reports only a key code. Wrapping it in an event lets keyPressEvent treat keys typed
    // in the box like those the definition pane forwards, though without modifiers.
    connect(combo_, &CCustomEditCombo::keyDown, this, [this](int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        keyPressEvent(&press);
    });

    wordListButton_ = makeButton(this, kToggleButton, QStringLiteral("Word List"), 451, 450,
                                 origin + QPoint(m - 4, 45));
    definitionsButton_ = makeButton(this, kToggleButton, QStringLiteral("Definitions"), 447, 446,
                                    origin + QPoint(m, 49));
    definitionsButton_->hide();
    // Both buttons run the same Toggle, which keeps visible the one naming the pane out of view.
    connect(wordListButton_, &QAbstractButton::clicked, this, [this] { Toggle(); });
    connect(definitionsButton_, &QAbstractButton::clicked, this, [this] { Toggle(); });

    const QRect paneRect(origin + QPoint(m, 80), QSize(200, 300));
    defnPane_ = new CDictionaryDefnWin(*this);
    if (!defnPane_->Create(this, paneRect))
        return false;
    defnPane_->show();
    wordList_ = new CDictionaryWordListWin(*this);
    if (!wordList_->Create(this, paneRect))
        return false;
    wordList_->hide();
    // Has to agree with the pane shown above, as Toggle decides from it which pane to leave.
    paneState_ = 1;
    return true;
}

QLineEdit* CDictionaryTabWin::edit() const
{
    return combo_ ? combo_->edit() : nullptr;
}

QObject* CDictionaryTabWin::frame() const
{
    const qm::AppServices* app = qm::appServices();
    return app ? app->GetBaseWindow() : nullptr;
}

// ---- Looking up ------------------------------------------------------------------------------

CDictionaryDoc* CDictionaryTabWin::EnsureDocument()
{
    // Created at first need. If that fails doc_ stays null, callers have to check, and the next
    // call tries again.
    if (!doc_)
        doc_ = CDictionaryDoc::Create(services_);
    return doc_.get();
}

void CDictionaryTabWin::LookUpWord(const QString& word)
{
    PendingWord() = word;
    LookUpPendingWord();
}

void CDictionaryTabWin::LookUpPendingWord()
{
    if (qm::AppServices* app = qm::appServices()) {
        QString folder;
        // If the data can't be located nothing is looked up, and the pending word stays set.
        if (!app->LocateDataPath(folder, kDictionaryDataType, 1, true))
            return;
    }
    if (hooks_.runCommand)
        hooks_.runCommand(40015); // the frame shows this tab in the current window
    Go();
    if (QObject* toolbar = hooks_.toolbar ? hooks_.toolbar() : nullptr) {
        qm::postMessage(toolbar, qm::QMM_TOOLBARRELEASE, 0, 1);
        qm::postMessage(toolbar, qm::QMM_TOOLBARPRESS, 0, 2);
    }
    if (isHidden())
        show();
}

void CDictionaryTabWin::Go()
{
    QString& pending = PendingWord();
    // A pending word wins over the text in the box, and "a" stands in when both are empty.
    if (!pending.isEmpty()) {
        CurrentWord() = pending;
        pending.clear();
    } else {
        CurrentWord() = combo_->GetEditText();
        if (CurrentWord().isEmpty())
            CurrentWord() = kFirstWord;
    }
    FocusEdit();
    combo_->AddString(CurrentWord());
    combo_->SetEditText(CurrentWord());
    combo_->SetEditSel(0xFFFF0000u);
    // Toggle leaves the pane that paneState_ names, so 0 makes it show the definitions, whichever
    // pane was in view.
    paneState_ = 0;
    LookUpCurrentWord();
    // The document has just been placed. Without this Toggle would take the entry in view in the
    // old pane and move the document back there.
    skip_ = true;
    Toggle();
}

void CDictionaryTabWin::LookUpCurrentWord()
{
    // With no engine the offset stays 0, and the document is placed at its beginning.
    std::int64_t offset = 0;
    if (CDictionarySearchEngine* engine =
            qm::appServices() ? qm::appServices()->GetDictionaryEngine() : nullptr) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto found = engine->LookUp(qm::toCp1252(CurrentWord()));
        // Override cursors stack up, so this one is removed before the early return below;
        // otherwise the wait cursor would stay.
        QApplication::restoreOverrideCursor();
        // An abandoned look-up (no disc, a damaged index: reported by the engine) leaves the
        // document where it was.
        if (!found)
            return;
        offset = *found;
    }
    PlaceOnEntry(offset);
}

void CDictionaryTabWin::PlaceOnEntry(std::int64_t offset)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (CDictionaryDoc* doc = EnsureDocument()) {
        doc->SetAtEnd(false);
        // Starts the window ahead of the entry, so that text before it is at hand too: offset
        // 30000 reads from 9520. An entry nearer the start than the lead, such as 5000, reads from
        // 0.
        doc->ReadWindow(std::max<std::int64_t>(0, offset - kWindowLead));
        doc->SeekTo(offset);
        doc->SetCurrentEntry(offset);
    }
    QApplication::restoreOverrideCursor();
}

void CDictionaryTabWin::GoToHeadword()
{
    CDictionaryDoc* doc = doc_.get();
    // An empty headword leaves the current word alone, and the look-up below then uses that.
    if (doc && !doc->CurrentHeadword().empty())
        CurrentWord() = qm::fromCp1252(doc->CurrentHeadword());
    // The entry itself, as a homograph's headword looks up the first entry of its spelling.
    if (const auto entry = doc ? doc->HeadwordEntry() : std::nullopt)
        PlaceOnEntry(*entry);
    else
        LookUpCurrentWord();
}

void CDictionaryTabWin::Toggle()
{
    // Showing or resizing the definition pane can send QMM_DICTTOGGLEPANE, which leads back here
    // through OnPaneMoved while the switch is still going on; the guard ends the nested call at
    // once.
    if (toggleGuard_)
        return;
    toggleGuard_ = true;
    combo_->HideDropList();
    // The path of the two buttons: the entry in view in the pane being left is carried over, so
    // the other pane opens at the same place.
    if (!skip_) {
        // The entry in view, read from the file: the panes' lines have lost the 0xBF that
        // ends a headword.
        if (CDictionaryDoc* doc = doc_.get()) {
            doc->SetCurrentHeadword({});
            const bool definitions = paneState_ == 1;
            const auto entry =
                definitions ? defnPane_->model().EntryInView() : wordList_->model().EntryInView();
            if (entry)
                doc->TakeHeadwordAt(*entry, definitions ? CDictionaryDoc::kDefinitionStops
                                                        : CDictionaryDoc::kWordListStops);
        }
        GoToHeadword();
    } else {
        // Good for one call only; the next press of a button carries its entry over again.
        skip_ = false;
    }
    // Until the branch ends paneState_ still names the pane being left: 1 leads to the word list,
    // 0 to the definitions.
    if (paneState_ == 1) {
        defnPane_->hide();
        wordList_->show();
        wordList_->Rebuild();
        wordListButton_->hide();
        definitionsButton_->show();
        paneState_ = 0;
    } else {
        wordList_->hide();
        defnPane_->show();
        defnPane_->Rebuild();
        definitionsButton_->hide();
        wordListButton_->show();
        paneState_ = 1;
    }
    toggleGuard_ = false;
}

void CDictionaryTabWin::OnPaneMoved(bool showDefinition)
{
    // Set to the opposite of the pane wanted, because Toggle flips it. With definitions in view, 1
    // becomes 0 here and Toggle brings it back to 1, so the same pane stays and is rebuilt.
    paneState_ = showDefinition ? 0 : 1 - paneState_;
    EnsureDocument();
    GoToHeadword();
    // GoToHeadword has already placed the document, so Toggle must not take the old entry in view
    // again.
    skip_ = true;
    Toggle();
    if (showDefinition)
        FocusEdit();
}

void CDictionaryTabWin::FocusEdit()
{
    if (combo_)
        combo_->SetEditFocus();
}

void CDictionaryTabWin::SetEditFromPane(const std::string& word)
{
    FocusEdit();
    combo_->SetEditText(QString());
    combo_->SetEditText(qm::fromCp1252(word));
}

void CDictionaryTabWin::GoToWord(const QString& word)
{
    FocusEdit();
    combo_->SetEditText(QString());
    CurrentWord() = word;
    // Go() takes its word from the box when none is pending, so setting CurrentWord alone would
    // have no effect.
    combo_->SetEditText(word);
    Go();
}

bool CDictionaryTabWin::PaneJump(int code, int position, int visibleRows)
{
    // True tells the pane that the jump is dealt with and it has nothing to scroll; false leaves
    // the code to the pane.
    switch (code) {
    case kThumbPosition:
        if (CDictionaryDoc* doc = EnsureDocument()) {
            doc->JumpToFraction(position, visibleRows);
            // The document now stands elsewhere; the message has the pane in view rebuilt there.
            qm::sendMessage(this, qm::QMM_DICTTOGGLEPANE);
        }
        return true;
    case kTop:
        // The ends of the dictionary are reached by looking up a word, "a" here and "z-zero" for
        // the bottom, so the word box changes too.
        GoToWord(QStringLiteral("a"));
        return true;
    case kBottom:
        GoToWord(QStringLiteral("z-zero"));
        return true;
    default:
        return false;
    }
}

void CDictionaryTabWin::ForwardKey(const QKeyEvent& event)
{
    // Posts a copy, since the pane's event ends with its handler. The tab handles it later, from
    // the event loop, and the queue deletes it.
    QCoreApplication::postEvent(
        this, new QKeyEvent(event.type(), event.key(), event.modifiers(), event.text()));
}

// ---- Other windows' entry points ---------------------------------------------------------------

int CDictionaryTabWin::PrintVisiblePane(int, int)
{
    if (paneState_ == 1)
        defnPane_->Print();
    else
        wordList_->Print();
    return 0;
}

bool CDictionaryTabWin::IsOwnWindow(const QWidget* window) const
{
    return window && (window == this || isAncestorOf(window));
}

void CDictionaryTabWin::Copy()
{
    // Copies from the definition pane alone; with the word list in view the clipboard stays as it
    // is.
    if (paneState_ != 1)
        return;
    if (const auto text = defnPane_->GetSelectedText(-1))
        qm::copyToClipboard(*text);
}

bool CDictionaryTabWin::OnUpdateCopy()
{
    if (paneState_ != 1)
        return true;
    // One character is enough to tell whether anything is selected.
    return defnPane_->GetSelectedText(1).has_value();
}

// ---- Events ------------------------------------------------------------------------------------

bool CDictionaryTabWin::event(QEvent* event)
{
    // The cast below is valid only for this event type, so other events go to the base class
    // first.
    if (event->type() != qm::MessageEvent::eventType())
        return CGenericTabWin::event(event);
    auto& message = static_cast<qm::MessageEvent&>(*event);
    switch (message.id()) {
    case qm::QMM_DICTTOGGLEPANE:
        OnPaneMoved(false);
        // Gives the sender of the message its result.
        message.setResult(1);
        return true;
    case qm::QMM_DICTSHOWDEFINITION:
        OnPaneMoved(true);
        message.setResult(1);
        return true;
    default:
        return CGenericTabWin::event(event);
    }
}

void CDictionaryTabWin::ScrollVisiblePane(int code)
{
    if (paneState_ == 1)
        defnPane_->VScroll(code);
    else
        wordList_->VScroll(code);
}

void CDictionaryTabWin::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Handled ahead of the switch, where C has no case; plain C falls through to the base class.
    if (key == Qt::Key_C && (event->modifiers() & Qt::ControlModifier)) {
        Copy();
        return;
    }
    if (!isVisible())
        return;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Go();
        break;
    case Qt::Key_Escape:
        close();
        break;
    case Qt::Key_PageUp:
        combo_->SetEditText(QString());
        ScrollVisiblePane(kPageUp);
        break;
    case Qt::Key_PageDown:
        combo_->SetEditText(QString());
        ScrollVisiblePane(kPageDown);
        break;
    case Qt::Key_Up:
        combo_->SetEditText(QString());
        ScrollVisiblePane(kLineUp);
        break;
    case Qt::Key_Down:
        combo_->SetEditText(QString());
        ScrollVisiblePane(kLineDown);
        break;
    case Qt::Key_Home:
        // The box isn't emptied as for the other scroll keys: from the definition pane this ends
        // in GoToWord, which puts its own word there.
        ScrollVisiblePane(kTop);
        break;
    case Qt::Key_End:
        ScrollVisiblePane(kBottom);
        break;
    default:
        CGenericTabWin::keyPressEvent(event);
    }
}

void CDictionaryTabWin::closeEvent(QCloseEvent* event)
{
    CGenericTabWin::closeEvent(event);
    if (QObject* target = frame())
        qm::sendMessage(target, qm::QMM_TOOLBARRELEASE, 0, 2);
}

void CDictionaryTabWin::mousePressEvent(QMouseEvent* event)
{
    CGenericTabWin::mousePressEvent(event);
    if (clientRect().contains(event->position().toPoint()))
        setFocus(Qt::MouseFocusReason);
}

void CDictionaryTabWin::Layout()
{
    // A resize can arrive before createControls has made the box.
    if (!combo_)
        return;
    const QRect client = clientRect();
    const int m = margin_;
    // Below the minimum width the controls keep their size and run past the client area instead of
    // shrinking further.
    const int w = std::max(client.width(), kMinLayoutWidth);
    const int h = client.height();
    combo_->resize(w - 2 * m, 20);
    // The button's right edge lies margin_ - 4 inside the layout width: flush with it at a margin
    // of 4, 8 pixels in at 12.
    goButton_->move(client.left() + w - goButton_->width() - m + 4, goButton_->y());
    for (QWidget* pane : {static_cast<QWidget*>(defnPane_), static_cast<QWidget*>(wordList_)}) {
        const int top = pane->y() - client.top();
        // A pane keeps its top and ends 9 pixels above the client area's bottom: a height of 400
        // and a top of 80 leave 311. The max stops a very low window from giving a negative
        // height.
        pane->resize(w - 2 * m, std::max(0, h - 9 - top));
    }
}

void CDictionaryTabWin::resizeEvent(QResizeEvent* event)
{
    CGenericTabWin::resizeEvent(event);
    Layout();
    update();
}

void CDictionaryTabWin::paintEvent(QPaintEvent* event)
{
    {
        // The block ends this painter before the base class paints, because a widget can have only
        // one active painter at a time.
        QPainter painter(this);
        painter.fillRect(clientRect(), qm::kitColor(kBackground));
    }
    CGenericTabWin::paintEvent(event);
    if (!combo_)
        return;
    QPainter painter(this);
    painter.setFont(labelFont_);
    painter.setPen(Qt::black);
    const QFontMetrics metrics(labelFont_);
    painter.drawText(QPoint(combo_->x() + 1, clientRect().top() + 4 + metrics.ascent()), kLabel);
}

void CDictionaryTabWin::showEvent(QShowEvent* event)
{
    CGenericTabWin::showEvent(event);
    // doc_ is null until the first look-up, and EnsureDocument creates it then; only a document
    // that hideEvent closed is reopened.
    if (doc_ && !doc_->IsOpen())
        doc_->Reopen();
    if (CDictionarySearchEngine* engine =
            qm::appServices() ? qm::appServices()->GetDictionaryEngine() : nullptr) {
        if (!engine->IsIndexOpen())
            engine->ReopenIndex();
    }
    combo_->SetEditText(QString());
    FocusEdit();
    // Puts the current word back, as scrolling by keys may have emptied the box.
    combo_->SetEditText(CurrentWord());
    combo_->SetEditSel(0xFFFF0000u);
}

void CDictionaryTabWin::hideEvent(QHideEvent* event)
{
    CGenericTabWin::hideEvent(event);
    // Both are closed only if open, so a repeated hide does no harm, and showEvent makes the
    // matching checks before it reopens them.
    if (doc_ && doc_->IsOpen())
        doc_->Close();
    if (CDictionarySearchEngine* engine =
            qm::appServices() ? qm::appServices()->GetDictionaryEngine() : nullptr) {
        if (engine->IsIndexOpen())
            engine->CloseIndex();
    }
}
