/*
 * Lists the article updates read from the download folder and asks the main window to open the one
 * double-clicked. The constructor posts the load message to the page itself; event() answers it by
 * calling LoadData, so posting it again refreshes the list. The list keeps its rows beside its
 * items in the same order, which lets a row number lead back to an article and its update. The row
 * delegate measures and paints with the same text rectangle, and the page paints the band and
 * frame around the list.
 */
#include "online/ui/ArticleUpdatesWnd.h"

#include "data/reference/Reference.h"
#include "data/rin/Rin.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "platform/RegisteredMessages.h"

#include <QPainter>
#include <QStyledItemDelegate>

namespace {

const QColor kBandColour(96, 95, 172);
constexpr int kBand = 23;

QFont rowFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(12);
    return font;
}

// A leading tab marks an update row. It is only a marker: measuring and painting both drop it with
// mid(1).
bool isUpdateText(const QString& text)
{
    return text.startsWith(u'\t');
}

/// Draws the rows as the page shows them: a bullet before each update, the text wrapped,
/// white on black when selected.
class UpdateRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QString text = index.data().toString();
        const bool update = isUpdateText(text);
        // The height of 1000 just gives the text room to wrap; the width is what matters, and it
        // must match the one in paint() or wrapped lines would be cut off. In a row 400 wide an
        // update's text runs from x 27 to 379.
        const QRect area =
            CArticleUpdatesList::TextRect(QRect(0, 0, option.rect.width(), 1000), update);
        const QRect laid = QFontMetrics(rowFont()).boundingRect(area, Qt::TextWordWrap,
                                                                update ? text.mid(1) : text);
        // At least one line of the font, so a row with empty text still has a height.
        return QSize(option.rect.width(),
                     std::max(laid.height(), QFontMetrics(rowFont()).height()));
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        const QString text = index.data().toString();
        const bool update = isUpdateText(text);
        const bool selected = option.state & QStyle::State_Selected;
        const QRect item = option.rect;
        const QRect textRect = CArticleUpdatesList::TextRect(item, update);
        painter->save();
        painter->fillRect(item, Qt::white);
        // The black covers only the text column, over the full row height; the bullet to its left
        // stays black on white.
        if (selected)
            painter->fillRect(QRect(textRect.left(), item.top(), textRect.width(), item.height()),
                              Qt::black);
        if (update) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(Qt::black);
            // The bullet starts 12 pixels left of the update's text, which is where the text of an
            // article row begins.
            painter->drawEllipse(QRect(textRect.left() - 12, textRect.top() + 7, 5, 3));
        }
        painter->setFont(rowFont());
        painter->setPen(selected ? Qt::white : Qt::black);
        painter->drawText(textRect, Qt::TextWordWrap, update ? text.mid(1) : text);
        if (option.state & QStyle::State_HasFocus) {
            painter->setPen(QPen(selected ? Qt::white : Qt::black, 1, Qt::DotLine));
            painter->setBrush(Qt::NoBrush);
            // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so it is
            // shrunk to stay within the text column.
            painter->drawRect(textRect.adjusted(0, 0, -1, -1));
        }
        painter->restore();
    }
};

} // namespace

// ---- List ----

CArticleUpdatesList::CArticleUpdatesList(QWidget* parent)
    : QListWidget(parent)
{
    setObjectName(QString::number(ArticleUpdatesWnd::kListId));
    setItemDelegate(new UpdateRowDelegate(this));
    setFont(rowFont());
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Row heights depend on how the text wraps, so the rows must be laid out again when the list
    // changes its width.
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(false);
    setWordWrap(true);
}

QRect CArticleUpdatesList::TextRect(const QRect& item, bool update)
{
    const int left = item.left() + 15 + (update ? 12 : 0);
    return QRect(QPoint(left, item.top()), QPoint(item.right() - 20, item.bottom()));
}

// Replaces rows and items together, index for index; OpenSelected relies on this when it looks up
// the current row number in rows(). Each item adds itself to the list, which then owns it.
void CArticleUpdatesList::Fill(const std::vector<qm::ArticleUpdateRow>& rows)
{
    clear();
    rows_ = rows;
    for (const qm::ArticleUpdateRow& row : rows_) {
        auto* item = new QListWidgetItem(row.text, this);
        item->setData(Qt::UserRole, QVariant::fromValue(row.rin));
    }
}

// ---- Page ----

ArticleUpdatesWnd::ArticleUpdatesWnd(Services services, QWidget* parent)
    : CQMPlusPageWnd(parent)
    , services_(std::move(services))
{
    setObjectName(QString::number(kPageId));
    setWindowTitle(QStringLiteral("What's Online -- Article Updates"));
    list_ = new CArticleUpdatesList(this);
    list_->setGeometry(QRect(QPoint(158, 247), QPoint(630, 454)));
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { OpenSelected(); });
    qm::postMessage(this, LoadDataMessage(), 0, 0);
}

// The id is handed out at run time, so it is registered on the first call and kept for the later
// ones.
int ArticleUpdatesWnd::LoadDataMessage()
{
    static const int id = qm::RegisterMessage(QStringLiteral("ArticleUpdatesWnd:LoadData"));
    return id;
}

QString ArticleUpdatesWnd::GetDescription() const
{
    return QStringLiteral("Monthly Article Updates, current information of encyclopedic "
                          "quality.  The following articles have been updated on your CD-ROM.  "
                          "Make a selection to view an article update.");
}

bool ArticleUpdatesWnd::event(QEvent* event)
{
    // The type must be checked before the cast. Messages with another id fall through to the base
    // class like any other event.
    if (event->type() == qm::MessageEvent::eventType()) {
        auto* message = static_cast<qm::MessageEvent*>(event);
        if (message->id() == LoadDataMessage()) {
            LoadData();
            message->setResult(0);
            return true;
        }
    }
    return CQMPlusPageWnd::event(event);
}

void ArticleUpdatesWnd::LoadData()
{
    const qm::ArticleUpdates updates =
        qm::ReadArticleUpdates(services_.downloadFolder ? services_.downloadFolder() : QString());
    // The list is filled before the warning is given, so the rows that came back are shown even
    // when there is an error.
    list_->Fill(updates.rows);
    if (!updates.error.isEmpty() && services_.warn)
        services_.warn(updates.error);
}

// Works from the list's current row and does nothing when that row has no target, as when no row
// is current. The reference names the article and carries the chosen update; it is moved into the
// message, so it must not be used after the post.
void ArticleUpdatesWnd::OpenSelected()
{
    const auto target = qm::TargetOfRow(list_->rows(), list_->currentRow());
    if (!target)
        return;
    auto reference = std::make_unique<CReference>(target->articleRin, std::string());
    reference->SetMediaType(MEDIA_ARTICLE);
    reference->SetUpdateRin(target->updateRin);
    qm::postMessage<CReference>(services_.mainWindow ? services_.mainWindow() : nullptr,
                                qm::QMM_OPENUPDATEDARTICLE, qm::kFeatureArticle,
                                std::move(reference));
}

void ArticleUpdatesWnd::resizeEvent(QResizeEvent* event)
{
    CQMPlusPageWnd::resizeEvent(event);
    const QRect d = GetDescriptionRect();
    // Leaves 30 pixels under the description, enough for the 23-pixel band. The right and bottom
    // edges keep 10 pixels from the page's, down to a minimum: a page 800 wide puts the right edge
    // at 789, one 500 wide leaves it at 549.
    const QRect target(QPoint(d.left(), d.bottom() + 1 + 30),
                       QPoint(std::max(width() - 10, 550) - 1, std::max(height() - 10, 260) - 1));
    if (target != list_->geometry()) {
        // The band and frame lie outside the list and belong to the page, so both the old and the
        // new surroundings need repainting when the list moves.
        update(list_->geometry().adjusted(-1, -kBand, 1, 1));
        list_->setGeometry(target);
        update(target.adjusted(-1, -kBand, 1, 1));
    }
}

void ArticleUpdatesWnd::PaintBody(QPainter& painter, const QRect&)
{
    const QRect frame = list_->geometry().adjusted(-1, -kBand, 0, 0);
    painter.setPen(Qt::black);
    painter.drawLine(frame.topLeft(), frame.bottomLeft());
    painter.drawLine(frame.bottomLeft(), frame.bottomRight() + QPoint(1, 0));
    painter.drawLine(frame.bottomRight() + QPoint(1, 0), frame.topRight() + QPoint(1, -1));
    // The band fills the rows directly above the list and is painted after the side lines,
    // covering their upper ends.
    const QRect band(frame.left(), frame.top(), frame.width() + 1, kBand);
    painter.fillRect(band, kBandColour);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(14);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // drawText takes a baseline, so the ascent is added to put the top of the text 3 pixels below
    // the band's top.
    painter.drawText(QPoint(band.left() + 13, band.top() + 3 + QFontMetrics(font).ascent()),
                     QStringLiteral("SELECT AN ARTICLE UPDATE"));
}
