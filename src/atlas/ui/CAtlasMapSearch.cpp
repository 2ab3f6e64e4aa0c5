/*
 * Lets the reader find a place by name and open its map: a text field sits above a list that draws
 * its rows from provider_. Keys in the field restart a timer, and when it runs out the list
 * scrolls to the row found for the text. Enter runs a search still waiting, checks the typed name
 * against the selected place and then opens it, while a click in the list opens without that
 * check. Both roads end in a message posted to the top-level window. The field and the list exist
 * only once Create has made them.
 */
#include "atlas/ui/CAtlasMapSearch.h"

#include "atlas/DistancePlaces.h"
#include "atlas/ui/CAtlasMainWin.h"
#include "data/reference/HitList.h"
#include "data/reference/Reference.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "platform/RectEdges.h"
#include "ui/CRollOverButton.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

namespace {

/// The real timer: one QTimer, single shot, restarted by every key.
class QtTypeAheadTimer : public CAtlasMapSearch::Timer {
public:
    QtTypeAheadTimer()
    {
        timer_.setSingleShot(true);
        // The signal is connected once and start only swaps fire_, so restarting never stacks up
        // callbacks.
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (fire_)
                fire_();
        });
    }
    void start(int ms, std::function<void()> fire) override
    {
        fire_ = std::move(fire);
        timer_.start(ms);
    }
    void stop() override { timer_.stop(); }
    bool pending() const override { return timer_.isActive(); }

private:
    QTimer timer_;
    std::function<void()> fire_;
};

} // namespace

CAtlasMapSearch::CAtlasMapSearch(const QString& folder)
    : provider_(folder)
    , timer_(std::make_unique<QtTypeAheadTimer>())
{
}

CAtlasMapSearch::~CAtlasMapSearch()
{
    // The waiting callback holds this pane's pointer, so it must not fire once destruction has
    // begun.
    timer_->stop();
}

// A search waiting on the old timer is dropped. The new timer must not be null, since the key
// handling and the destructor use it unchecked.
void CAtlasMapSearch::SetTimer(std::unique_ptr<Timer> timer)
{
    timer_->stop();
    timer_ = std::move(timer);
}

bool CAtlasMapSearch::Create(const QRect& rect, QWidget* parent, int id)
{
    if (!OpenError().isEmpty())
        return false;
    if (!CGenericTabWin::Create(QStringLiteral("Map Search"), rect, parent, id, kCaptionIcon))
        return false;
    setCursor(Qt::ArrowCursor);
    entry_ = new CAtlasEditMapSearch(this);
    entry_->setProperty("controlId", kEntryId);
    entry_->setMaxLength(kEntryTextLimit);
    entry_->installEventFilter(this);
    // Focus given to the pane lands in the text field, so the reader can type at once.
    setFocusProxy(entry_);

    list_ = new CAtlasTreeControl(&provider_, this);
    // The rectangle is provisional; layoutChildren sets the real one at the end.
    if (!list_->Create(CQMVListWnd::WS_VISIBLE | CQMVListWnd::WS_VSCROLL, 0, QRect(0, 0, 200, 400),
                       this, kListId))
        return false;
    list_->Relayout();
    list_->raise();
    connect(list_, &CQMVListWnd::command, this, [this](int child, int code) {
        if (child == kListId && code == CQMVListWnd::kClickCode)
            OpenSelectedLocation();
    });
    layoutChildren();
    return true;
}

// The place files stay open only while the atlas is current; the FilesOpen tests make a repeated
// notice do nothing.
void CAtlasMapSearch::OnActivate(bool becomingCurrent)
{
    if (becomingCurrent && !provider_.FilesOpen())
        provider_.ReopenFiles();
    else if (!becomingCurrent && provider_.FilesOpen())
        provider_.CloseFiles();
}

void CAtlasMapSearch::layoutChildren()
{
    // A resize can arrive before Create has made both children.
    if (!entry_ || !list_)
        return;
    const QRect c = clientRect();
    const int right = c.left() + c.width();
    const int bottom = c.top() + c.height();
    entryRect_ = qm::edges(c.left() + 10, c.top() + 20, right - 10, c.top() + 44);
    entry_->setGeometry(entryRect_);
    frameRect_ = qm::edges(c.left() + 10, c.top() + kListTop, right - 10, bottom - 12);
    // The list is 9 pixels narrower and 2 lower in height than the frame, which keeps the painted
    // border uncovered.
    listRect_ = frameRect_.adjusted(8, 1, -1, -1);
    list_->setGeometry(listRect_);
    list_->Relayout();
}

void CAtlasMapSearch::resizeEvent(QResizeEvent* event)
{
    CGenericTabWin::resizeEvent(event);
    layoutChildren();
}

void CAtlasMapSearch::paintEvent(QPaintEvent* event)
{
    CGenericTabWin::paintEvent(event);
    QPainter painter(this);
    const QRect c = clientRect();
    painter.fillRect(c, qm::kitColor(qm::paletteRgb(198, 198, 222)));
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPointSize(10);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(
        QRect(QPoint(c.left() + 10, c.top() + 1), QPoint(c.right(), entryRect_.top() - 1)),
        Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ENTER LOCATION"));
    painter.setBrush(qm::kitColor(qm::paletteRgb(255, 255, 255)));
    painter.setPen(Qt::black);
    // A one-pixel pen draws one pixel beyond the rectangle's width and height, so both are reduced
    // to keep the border inside the frame.
    painter.drawRect(frameRect_.adjusted(0, 0, -1, -1));
}

bool CAtlasMapSearch::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == entry_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter is consumed here and never reaches the field; it acts at once instead of
        // restarting the timer.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            onEnter();
            return true;
        }
        // The field takes the key first; the search runs 300 ms after the last one.
        timer_->start(kTypeAheadMs, [this] { SearchNow(); });
    }
    return CGenericTabWin::eventFilter(watched, event);
}

void CAtlasMapSearch::SearchNow()
{
    // When Enter calls this early, stopping the timer prevents a second run of the same search.
    timer_->stop();
    if (!entry_ || !list_)
        return;
    const int row = provider_.FindByText(entry_->text().left(kEntryTextLimit));
    list_->SetTopIndex(row);
}

void CAtlasMapSearch::onEnter()
{
    // Enter pressed 100 ms after the last key finds the timer still running; without this search
    // the check below would judge the row selected for an earlier text.
    if (timer_->pending())
        SearchNow();
    if (typedNameIsListed())
        OpenSelectedLocation();
}

bool CAtlasMapSearch::typedNameIsListed()
{
    // Row 0 and below count as no selection; OpenSelectedLocation refuses them too, so Enter then
    // does nothing and shows no warning.
    if (!list_ || list_->selection() < 1)
        return true; // nothing would open in its stead
    const std::optional<AtlasLocation> place = provider_.RecordOfRow(list_->selection());
    if (!place || qm::atlas::typedNameLeadsTo(entry_->text(), place->name))
        return true;
    // The nearest place would open unasked: the list stays at the places around the name.
    qm::uiKit().showWarningMessage(qm::atlas::notListedMessage(entry_->text()));
    entry_->setFocus();
    return false;
}

void CAtlasMapSearch::showEvent(QShowEvent* event)
{
    CGenericTabWin::showEvent(event);
    // Each time the pane opens or comes back the last name is selected, so typing replaces it.
    if (entry_)
        entry_->selectAll();
}

bool CAtlasMapSearch::OpenSelectedLocation()
{
    if (!list_ || list_->selection() < 1)
        return false;
    const std::optional<AtlasLocation> place = provider_.RecordOfRow(list_->selection());
    // A place without a map number has nothing to open.
    if (!place || place->mapRin == 0)
        return false;
    auto ref = std::make_unique<CReference>(place->mapRin, std::string());
    // A record with a broken hit still opens its map, unmarked.
    if (place->marked) {
        auto hits = std::make_unique<CHitList>();
        CHitLocation hit;
        hit.SetPacked(place->packedHit());
        hits->Add(hit);
        ref->SetHitList(std::move(hits));
    }
    // The message takes ownership of the reference, so ref is empty afterwards.
    qm::postMessage(window(), qm::QMM_OPENREFERENCE, qm::kFeatureAtlas, std::move(ref));
    return true;
}

void CAtlasMapSearch::closeEvent(QCloseEvent* event)
{
    hide();
    if (auto* atlas = qobject_cast<CAtlasMainWin*>(parentWidget())) {
        atlas->update();
        atlas->setFocus();
        // Closing the pane by its own caption bypasses the button, so the check is cleared here to
        // match the hidden pane.
        if (CRollOverButton* button = atlas->GetButton(CAtlasMainWin::kMapSearchButton))
            button->SetCheckState(false);
    }
    event->accept();
}
