/*
 * Searches the stored web sites by up to three joined words and opens a chosen one in the browser.
 * WebSitesWnd is the page and owns one search panel, which holds the word boxes, the GO button and
 * the result list. Search() fills the list; a selection there comes back as a message that event()
 * passes to OpenSite(). When new data arrives, the page collapses the panel and empties the list,
 * and the next successful search opens it again.
 */
#include "online/ui/WebSitesWnd.h"

#include "data/db/DatabaseError.h"
#include "data/rin/Rin.h"
#include "online/OnlinePages.h"
#include "online/ui/CWebSitesListWnd.h"
#include "platform/Message.h"
#include "platform/RegisteredMessages.h"
#include "ui/CDibButton.h"
#include "ui/WaitCursor.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <new>

using namespace qm;

namespace {

// Made from two corner points, both inside the rectangle, so it is 631 - 159 + 1 = 473 wide and
// 249 high.
const QRect kPanelRect(QPoint(159, 205), QPoint(631, 453));

QFont headingFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    font.setBold(true);
    return font;
}

} // namespace

// ---- Word box ----

CWebSitesWordEdit::CWebSitesWordEdit(QWidget* parent)
    : QLineEdit(parent)
{
}

// Only printable text is checked. Backspace, the arrows and Enter bring empty text or a control
// character and go on to QLineEdit, so editing and returnPressed still work.
void CWebSitesWordEdit::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    if (!text.isEmpty() && text[0].isPrint() &&
        !std::all_of(text.begin(), text.end(), IsSearchWordChar))
        return; // dropped as typed
    QLineEdit::keyPressEvent(event);
}

// A commit with one unfit character is dropped whole. An empty commit, as sent while text is still
// being composed, passes the test and reaches QLineEdit.
void CWebSitesWordEdit::inputMethodEvent(QInputMethodEvent* event)
{
    const QString text = event->commitString();
    if (!std::all_of(text.begin(), text.end(), IsSearchWordChar))
        return;
    QLineEdit::inputMethodEvent(event);
}

// ---- Search panel ----

CWebSitesSearchWnd::CWebSitesSearchWnd(OnlinePageServices services, QWidget* parent)
    : CQMPlusCaptionWnd(parent)
    , services_(std::move(services))
{
}

bool CWebSitesSearchWnd::CreatePanel(const QString& caption, const QRect& rect, QWidget* parent,
                                     int id)
{
    // Create() has to succeed first, because the controls below are children of the client area.
    if (!Create(caption, rect, parent, id))
        return false;
    QWidget* area = client();
    auto* heading = new QLabel(QStringLiteral("ENTER SEARCH WORDS"), area);
    heading->setFont(headingFont());
    heading->move(11, 1);
    heading->adjustSize();

    const auto makeJoin = [area](int controlId, int x) {
        auto* join = new QComboBox(area);
        join->setObjectName(QString::number(controlId));
        for (const char* word : kJoinWords)
            join->addItem(QString::fromLatin1(word));
        join->setCurrentIndex(0);
        join->setGeometry(x, 17, 50, join->sizeHint().height());
        return join;
    };
    // The join boxes come first because the word boxes take their height from them.
    joins_[0] = makeJoin(100, 125);
    joins_[1] = makeJoin(101, 279);
    const int rowHeight = joins_[0]->height();
    const std::array<std::pair<int, int>, 3> edits = {{{9, 110}, {179, 94}, {333, 95}}};
    for (std::size_t i = 0; i < edits.size(); ++i) {
        auto* edit = new CWebSitesWordEdit(area);
        edit->setObjectName(QString::number(102 + int(i)));
        edit->setGeometry(edits[i].first, 17, edits[i].second, rowHeight);
        // go_ is still unset here, but the lambda reads it only when Enter is pressed, after the
        // panel is complete.
        connect(edit, &QLineEdit::returnPressed, this, [this] { go_->click(); });
        edits_[i] = edit;
    }
    // Tab order follows creation by default, which would visit both join boxes before the words;
    // this sets the order seen on screen.
    setTabOrder(edits_[0], joins_[0]);
    setTabOrder(joins_[0], edits_[1]);
    setTabOrder(edits_[1], joins_[1]);
    setTabOrder(joins_[1], edits_[2]);

    go_ = new CDibButton(1, area);
    go_->setObjectName(QString::number(kGoId));
    go_->setText(QStringLiteral("GO"));
    go_->setGeometry(433, 17, 26, 20);
    // If the bitmaps do not load, the button keeps the 26 by 20 size set above.
    if (go_->LoadBitmaps(574, 572, 573))
        go_->SizeToBitmap();
    connect(go_, &QAbstractButton::clicked, this, [this] { Search(); });

    list_ = new CWebSitesListWnd(this, area);
    list_->setGeometry(8, 50, 452, 162);
    list_->show();
    Place(rect);
    edits_[0]->setFocus();
    return true;
}

// While collapsed, the requested size is remembered for Search() to restore and only the height
// shown is reduced. A rectangle already shorter than the collapsed height is left as it is.
void CWebSitesSearchWnd::Place(const QRect& rect)
{
    QRect placed = rect;
    if (collapsed_) {
        savedSize_ = rect.size();
        if (placed.height() > kCollapsedHeight - 1)
            placed.setHeight(kCollapsedHeight);
    }
    setGeometry(placed);
}

void CWebSitesSearchWnd::Collapse()
{
    // The flag is set first so that Place() saves the full size and shrinks the panel. A second
    // call must skip this, or the collapsed size would be saved as the full one.
    if (!collapsed_) {
        collapsed_ = true;
        Place(geometry());
    }
    list_->Clear();
}

void CWebSitesSearchWnd::resizeEvent(QResizeEvent* event)
{
    CQMPlusCaptionWnd::resizeEvent(event);
    LayOutList();
}

void CWebSitesSearchWnd::LayOutList()
{
    // Resize events can arrive before CreatePanel() has made the list. Once list_ is set,
    // edits_[0] exists as well.
    if (!list_)
        return;
    const QRect area = client()->rect();
    // bottom() is the last row inside the box, so + 1 gives the first row below it and 15 is the
    // gap. A box at 17 with height 22 has bottom 38, which puts the list at 54.
    const int top = edits_[0]->geometry().bottom() + 1 + 15;
    list_->setGeometry(QRect(QPoint(8, top), QPoint(area.right() - 8, area.bottom() - 8)));
}

void CWebSitesSearchWnd::Say(const QString& text) const
{
    if (services_.showMessage)
        services_.showMessage(text);
}

void CWebSitesSearchWnd::Search()
{
    WaitCursor wait;
    std::array<QString, 3> words;
    for (std::size_t i = 0; i < words.size(); ++i)
        words[i] = StripSearchWord(edits_[i]->text());
    // With nothing left to search for, the old results and the panel's size stay untouched.
    if (std::all_of(words.begin(), words.end(), [](const QString& w) { return w.isEmpty(); })) {
        QApplication::beep();
        return;
    }
    const QString expression =
        WebSitesExpression(words, joins_[0]->currentIndex(), joins_[1]->currentIndex());
    // Cleared before the query, so a failed search does not leave the previous results on show.
    list_->Clear();
    try {
        CXDatabase* database = services_.database ? services_.database() : nullptr;
        for (const WebSiteRow& row : FindWebSites(database, expression))
            list_->AddEntry(row.rin, row.title, row.description);
    } catch (const DatabaseError&) {
        return; // the database has reported it
    } catch (const std::bad_alloc&) {
        Say(QStringLiteral("Insufficient memory available to load Topic list box"));
        return;
    } catch (...) {
        Say(QStringLiteral("An unexpected error occured.  Unable to complete operation."));
        return;
    }
    // Reached only when no exception was thrown, even if no site matched. The resize event then
    // lays out the list.
    if (collapsed_) {
        collapsed_ = false;
        resize(savedSize_);
    }
}

// The row is looked up before the reader is asked about leaving, so a site that has gone brings
// only the message.
void CWebSitesSearchWnd::OpenSite(std::uint32_t rin)
{
    WaitCursor wait;
    try {
        CXDatabase* database = services_.database ? services_.database() : nullptr;
        const auto row = FindFlagRow(database, QString::fromStdString(CRin(rin).GetFileCode()));
        if (!row) {
            Say(QStringLiteral("The selected web site is no longer available."));
            return;
        }
        // Without a confirmLeave service the answer is 2, which counts as a refusal, and nothing
        // is launched.
        const int answer = services_.confirmLeave ? services_.confirmLeave() : 2;
        // The browser launch itself refuses anything but an http or https address.
        if (answer == 1 && services_.launchBrowser)
            services_.launchBrowser(row->url);
    } catch (const DatabaseError&) {
    } catch (const std::bad_alloc&) {
        Say(QStringLiteral("Insufficient memory available to display selected website"));
    } catch (...) {
        Say(QStringLiteral("An unexpected error occured.  Unable to display selected website."));
    }
}

bool CWebSitesSearchWnd::event(QEvent* event)
{
    if (event->type() == MessageEvent::eventType()) {
        auto* message = static_cast<MessageEvent*>(event);
        if (message->id() == CWebSitesListWnd::SiteSelectedMessage()) {
            // The list sends the site's number in lParam.
            OpenSite(static_cast<std::uint32_t>(message->lParam()));
            message->setResult(0);
            return true;
        }
    }
    return CQMPlusCaptionWnd::event(event);
}

// ---- Page ----

WebSitesWnd::WebSitesWnd(QWidget* parent)
    : CQMPlusPageWnd(parent)
{
    setObjectName(QString::number(kPageId));
    setWindowTitle(QStringLiteral("What's Online -- Web Sites"));
}

WebSitesWnd* WebSitesWnd::CreatePage(OnlinePageServices services, QWidget* parent)
{
    auto* page = new WebSitesWnd(parent);
    auto* panel = new CWebSitesSearchWnd(std::move(services));
    if (!panel->CreatePanel(QStringLiteral("SEARCH THE QUILLMARK SELECTED WEB SITES"), kPanelRect,
                            page, 1)) {
        // The panel goes first: if it is already a child of the page, deleting the page would
        // delete it too, and the second delete would hit freed memory.
        delete panel;
        delete page;
        return nullptr;
    }
    panel->show();
    // Set only once the panel is complete; until then event() and resizeEvent() find null and
    // leave it alone.
    page->panel_ = panel;
    return page;
}

int WebSitesWnd::LoadDataMessage()
{
    // Registered once, on first use. UpdateNowHost::Notify() posts the same string, capitals
    // included.
    static const int id = RegisterMessage(QStringLiteral("WebSitesWnd:LoadDAta"));
    return id;
}

QString WebSitesWnd::GetDescription() const
{
    return QStringLiteral(
        "Search for sites on the Web by typing in a word or words.  For example, to learn more "
        "about Lincoln's Gettysburg Address, you would type in 'Gettysburg' in the first box "
        "and 'Address' in the second box.  You could also type 'Lincoln' in the third box.");
}

// A reload does not repeat the search; it drops results that may be out of date and collapses the
// panel.
bool WebSitesWnd::event(QEvent* event)
{
    if (event->type() == MessageEvent::eventType()) {
        auto* message = static_cast<MessageEvent*>(event);
        if (message->id() == LoadDataMessage()) {
            if (panel_)
                panel_->Collapse();
            message->setResult(0);
            return true;
        }
    }
    return CQMPlusPageWnd::event(event);
}

void WebSitesWnd::resizeEvent(QResizeEvent* event)
{
    CQMPlusPageWnd::resizeEvent(event);
    if (!panel_)
        return;
    // Place() keeps a collapsed panel collapsed and only remembers the new full size for later.
    panel_->Place(PanelBelowDescription(GetDescriptionRect(), size(), 470, 10, 145, 10));
}
