/*
 * Runs the path from a drop-down choice to an opened article. A posted message calls
 * LoadTopicList, the user's choice reaches Choose, which fills the list from RowsOf, and
 * OpenSelected posts the selected article to the main window as a reference. The derived classes
 * supply the choices, the rows and the wording, while the base class keeps the collapsed state and
 * the last choice. Database errors end a step quietly, and memory shortage is reported through
 * Say.
 */
#include "online/ui/OnlineArticlePanel.h"

#include "data/db/DatabaseError.h"
#include "data/reference/OnlineReference.h"
#include "data/rin/Rin.h"
#include "online/ui/COnlineArticleListbox.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "platform/RegisteredMessages.h"
#include "ui/WaitCursor.h"

#include <QComboBox>
#include <new>

using namespace qm;

namespace {

constexpr int kOpenInArticleWindow = 8001;
const QRect kComboRect(QPoint(9, 9), QPoint(289, 206));

} // namespace

OnlineArticlePanel::OnlineArticlePanel(OnlinePageServices services, QWidget* parent)
    : CQMPlusCaptionWnd(parent)
    , services_(std::move(services))
{
}

bool OnlineArticlePanel::CreatePanel(const QString& caption, const QRect& rect, QWidget* parent,
                                     int id)
{
    // The children are placed in client(), so the caption window has to exist first. On failure
    // combo_ and list_ stay null.
    if (!Create(caption, rect, parent, id))
        return false;
    combo_ = new QComboBox(client());
    combo_->setObjectName(QString::number(kComboId));
    // Only the position and width (281) of the rectangle are used; the height is what the combo
    // box asks for.
    combo_->setGeometry(kComboRect.left(), kComboRect.top(), kComboRect.width(),
                        combo_->sizeHint().height());
    list_ = new COnlineArticleListbox(client());
    list_->setObjectName(QString::number(kListId));
    list_->setGeometry(QRect(QPoint(9, combo_->geometry().bottom() + 1 + 8), QPoint(400, 300)));
    list_->hide();
    setTabOrder(combo_, list_);
    // activated fires for the user's choices and not for setCurrentIndex, so resetting the
    // selection while loading does not call Choose. It also fires when the same entry is picked
    // again, which Choose ignores.
    connect(combo_, &QComboBox::activated, this, [this](int index) { Choose(index); });
    connect(list_, &COnlineArticleListbox::openRequested, this, [this] { OpenSelected(); });
    Place(rect);
    postMessage(this, LoadTopicListMessage(), 0, 0);
    return true;
}

void OnlineArticlePanel::Place(const QRect& rect)
{
    QRect placed = rect;
    // While collapsed, the full size is kept for Choose and only the height is cut. The initial
    // 383 x 227 is saved as such but shown as 383 x 70; a later placement by the page replaces the
    // saved size.
    if (collapsed_) {
        savedSize_ = rect.size();
        placed.setHeight(std::min(rect.height(), kCollapsedHeight));
    }
    setGeometry(placed);
}

CXDatabase* OnlineArticlePanel::Database() const
{
    return services_.database ? services_.database() : nullptr;
}

void OnlineArticlePanel::Say(const QString& text) const
{
    if (services_.showMessage)
        services_.showMessage(text);
}

void OnlineArticlePanel::OfferChoices()
{
    // The popup opens only over a visible panel with something to choose, but the focus is
    // requested in every case.
    if (window()->isVisible() && isVisible() && combo_->isEnabled() && combo_->count() > 0)
        combo_->showPopup();
    combo_->setFocus();
}

void OnlineArticlePanel::Choose(int index)
{
    if (index < 0 || index == lastIndex_)
        return;
    WaitCursor wait;
    lastIndex_ = index;
    list_->Reset();
    // Only the first choice expands the panel. The flag is cleared before anything else, so that
    // later calls to Place use the full height.
    if (collapsed_) {
        collapsed_ = false;
        resize(savedSize_);
        setWindowTitle(ExpandedCaption());
        update();
        list_->show();
    }
    try {
        const OnlineArticleRows found = RowsOf(index);
        // Bad codes are reported one by one, and the good rows found with them are still listed.
        for (const QString& rit : found.badRits)
            Say(BadRitText().arg(rit));
        for (const OnlineArticleRow& row : found.rows)
            list_->AddArticle(row.rin, row.title, row.description);
    } catch (const DatabaseError&) {
        return; // the database has reported it
    } catch (const std::bad_alloc&) {
        Say(QStringLiteral("Insufficient memory available to display Topic list selection"));
        return;
    } catch (...) {
        return;
    }
    // Where the first row is selected, the focus moves from the drop-down list to the articles, so
    // Enter can open one at once.
    if (SelectsFirstRow() && list_->count() > 0) {
        list_->setFocus();
        list_->setCurrentRow(0);
    }
}

// Resolves the selection in steps: the RIN must be an article's, its file code must find a flag
// row, and that row must yield a reference. Each failed step tells the user and stops, so nothing
// is posted.
void OnlineArticlePanel::OpenSelected()
{
    WaitCursor wait;
    try {
        const CRin rin(list_->SelectedRin());
        if (list_->selectedItems().isEmpty())
            return;
        if (!rin.IsArticle()) {
            Say(QStringLiteral("The selected item has an unexpected type.  Your selection "
                               "cannot be displayed."));
            return;
        }
        const auto row = FindFlagRow(Database(), QString::fromStdString(rin.GetFileCode()));
        if (!row) {
            Say(QStringLiteral("The selected article could no longer be found."));
            return;
        }
        std::unique_ptr<CReference> reference = OnlineArticleReference(rin.GetRin(), *row);
        if (!reference) {
            Say(QStringLiteral("The selected article could no longer be found."));
            return;
        }
        // Ownership of the reference moves into the message, so it must not be used here
        // afterwards.
        postMessage<CReference>(services_.mainWindow ? services_.mainWindow() : nullptr,
                                QMM_OPENREFERENCE, kOpenInArticleWindow, std::move(reference));
    } catch (const DatabaseError&) {
    } catch (const std::bad_alloc&) {
        Say(QStringLiteral("Insufficient memory to complete operation."));
    } catch (...) {
    }
}

bool OnlineArticlePanel::event(QEvent* event)
{
    if (event->type() == MessageEvent::eventType()) {
        auto* message = static_cast<MessageEvent*>(event);
        if (message->id() == LoadTopicListMessage()) {
            LoadTopicList();
            message->setResult(0);
            return true;
        }
    }
    return CQMPlusCaptionWnd::event(event);
}

// Can run before CreatePanel has made the list, hence the null test. A panel of 383 x 227 gives a
// list 367 wide and at most 183 high, or less where the client area ends sooner.
void OnlineArticlePanel::resizeEvent(QResizeEvent* event)
{
    CQMPlusCaptionWnd::resizeEvent(event);
    // The list fills the panel below the drop-down list, kept inside the area below the band.
    if (list_)
        list_->resize(width() - 16, std::min(height() - 44, client()->height() - list_->y() - 8));
}

// ---- Back in Time ----

int OurCenturyChildWnd::LoadTopicListId()
{
    // Registered once, on first use; the panel and those who post to it must get the id from here.
    static const int id = RegisterMessage(QStringLiteral("OurCenturyChildWnd:LoadTopicList"));
    return id;
}

void OurCenturyChildWnd::LoadTopicList()
{
    WaitCursor wait;
    // Emptied first because the message can come again after new rows are imported.
    combo()->clear();
    try {
        QStringList topics = BackInTimeTopics(Database());
        if (topics.isEmpty()) {
            Say(QStringLiteral("No 'Back in Time' articles available."));
            // Disabling the list also keeps OfferChoices from opening it; a later load that finds
            // topics enables it again.
            combo()->setEnabled(false);
        } else {
            topics.sort(Qt::CaseInsensitive);
            combo()->setEnabled(true);
            combo()->addItems(topics);
            // Adding to an empty combo box makes the first entry current, so this clears it and
            // leaves the choice to the user.
            combo()->setCurrentIndex(-1);
        }
    } catch (const DatabaseError&) {
    } catch (const std::bad_alloc&) {
        Say(QStringLiteral("Insufficient memory available to load Topic list box"));
    } catch (...) {
        Say(QStringLiteral("Unexpected error occured while loading Topic list box"));
    }
    OfferChoices();
}

QString OurCenturyChildWnd::ExpandedCaption() const
{
    return QStringLiteral("SELECT A TOPIC.  NOW SELECT AN ARTICLE.");
}

OnlineArticleRows OurCenturyChildWnd::RowsOf(int index) const
{
    // Looks up by text, not by position, which is why the topics can be sorted freely.
    return ListBackInTime(Database(), combo()->itemText(index));
}

QString OurCenturyChildWnd::BadRitText() const
{
    return QStringLiteral("Invalid data discovered in Duv Erazuzi data: bad RIT code '%1'.");
}

// ---- Special Reports ----

int OnlineLibraryChildWnd::LoadTopicListId()
{
    static const int id = RegisterMessage(QStringLiteral("OnlineLibraryChildWnd:LoadTopicList"));
    return id;
}

void OnlineLibraryChildWnd::LoadTopicList()
{
    combo()->clear();
    // Kept in the order of ReportCategories(), because RowsOf passes on the bare index; sorting
    // here would list another category's reports.
    for (const ReportCategory& category : ReportCategories())
        combo()->addItem(QString::fromLatin1(category.name));
    combo()->setCurrentIndex(-1);
    OfferChoices();
}

QString OnlineLibraryChildWnd::ExpandedCaption() const
{
    return QStringLiteral("SELECT A CATEGORY.  NOW SELECT A SPECIAL REPORT.");
}

OnlineArticleRows OnlineLibraryChildWnd::RowsOf(int index) const
{
    return ListSpecialReports(Database(), index);
}

QString OnlineLibraryChildWnd::BadRitText() const
{
    return QStringLiteral("Invalid data discovered in Special Reports data: bad RIT code '%1'.");
}
