/*
 * Keeps a sorted list of articles whose rows are measured and drawn by a delegate of its own. A
 * row holds title and description as one string, split at the first line feed, with the RIN as
 * item data. While painting, the delegate asks the list whether the RIN is in downloaded_, a
 * sorted vector that AddArticle fills and the two article messages change later; the rows hold no
 * such state themselves, so a change needs just a repaint. Double-click and Enter both emit
 * openRequested, which names no row: SelectedRin gives the choice.
 */
#include "online/ui/COnlineArticleListbox.h"

#include "data/reference/OnlineReference.h"
#include "data/rin/Rin.h"
#include "online/CCloud.h"
#include "platform/Message.h"
#include "ui/CDib.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {

constexpr int kRinRole = Qt::UserRole;
constexpr int kMarkerGap = 10;
// A generous height for the measuring rectangle, so that only its width shapes the wrapped text.
constexpr int kMeasureHeight = 10000;

QString titleOf(const QString& text)
{
    return text.section(QLatin1Char('\n'), 0, 0);
}

QString descriptionOf(const QString& text)
{
    // Only the first line feed separates; later ones stay in the description as line breaks. A
    // text without one is all title.
    const qsizetype feed = text.indexOf(QLatin1Char('\n'));
    return feed < 0 ? QString() : text.mid(feed + 1);
}

QRect textRect(const QRect& row)
{
    // Both corners are inclusive. A row 300 wide starting at 0 ends at 299, so the text runs from
    // 15 to 279, which is 300 - 15 - 20 = 265 pixels.
    return QRect(QPoint(row.left() + COnlineArticleListbox::kTextLeft, row.top()),
                 QPoint(row.right() - COnlineArticleListbox::kTextRightGap, row.bottom()));
}

int rowHeight(const QString& text, int width)
{
    // The title counts as one line because paint draws it unwrapped; only the description grows as
    // the list narrows. Paint uses the same fonts and textRect, and the two must stay in step or
    // descriptions would be cut off. A title line of 18 pixels and a description of 36 make a row
    // of 54.
    const QRect area = textRect(QRect(0, 0, width, kMeasureHeight));
    const int description = descriptionOf(text).isEmpty()
                                ? 0
                                : QFontMetrics(COnlineArticleListbox::DescriptionFont())
                                      .boundingRect(area, Qt::TextWordWrap, descriptionOf(text))
                                      .height();
    return QFontMetrics(COnlineArticleListbox::TitleFont()).height() + description;
}

/// Draws a row as the pages show it: white on black when selected, the marker after the
/// title of an article not yet downloaded.
class ArticleRowDelegate : public QStyledItemDelegate {
public:
    explicit ArticleRowDelegate(COnlineArticleListbox* list)
        : QStyledItemDelegate(list)
        , list_(list)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        // The viewport's width leaves out the scroll bar, so the text is wrapped to the space it
        // really has.
        const int width = list_->viewport()->width();
        return QSize(width, rowHeight(index.data().toString(), width));
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        const QString text = index.data().toString();
        const bool selected = option.state & QStyle::State_Selected;
        const QRect row = option.rect;
        const QRect t = textRect(row);
        painter->save();
        // The whole row is cleared to white first and only the text area turned black, so the
        // margins of a selected row stay white.
        painter->fillRect(row, Qt::white);
        if (selected)
            painter->fillRect(t, Qt::black);
        const QColor ink = selected ? Qt::white : Qt::black;
        painter->setPen(ink);
        painter->setFont(COnlineArticleListbox::TitleFont());
        const QString title = titleOf(text);
        const QFontMetrics titleMetrics(painter->font());
        painter->drawText(t.topLeft() + QPoint(0, titleMetrics.ascent()), title);
        const auto rin = index.data(kRinRole).value<std::uint32_t>();
        if (!list_->IsDownloaded(rin)) {
            const unsigned id =
                selected ? COnlineArticleListbox::kMarkerSelected : COnlineArticleListbox::kMarker;
            // Without a loadable picture the row is drawn with no marker. Otherwise it stands past
            // the title: text starting at 15 and a title 120 wide put it at 15 + 120 + 10 = 145.
            if (const auto marker = CDib::TryLoad(id))
                marker->Draw(*painter,
                             t.left() + titleMetrics.horizontalAdvance(title) + kMarkerGap,
                             t.top());
        }
        painter->setFont(COnlineArticleListbox::DescriptionFont());
        painter->drawText(t.adjusted(0, titleMetrics.height(), 0, 0), Qt::TextWordWrap,
                          descriptionOf(text));
        if (option.state & QStyle::State_HasFocus) {
            painter->setPen(QPen(ink, 1, Qt::DotLine));
            painter->setBrush(Qt::NoBrush);
            // A one-pixel outline reaches one pixel beyond the rectangle's width and height, so
            // both are reduced to keep it inside the row.
            painter->drawRect(t.adjusted(0, 0, -1, -1));
        }
        painter->restore();
    }

private:
    COnlineArticleListbox* list_;
};

} // namespace

COnlineArticleListbox::COnlineArticleListbox(QWidget* parent)
    : QListWidget(parent)
{
    // setItemDelegate takes no ownership; the delegate is freed with the list because its
    // constructor makes the list its parent.
    setItemDelegate(new ArticleRowDelegate(this));
    setFrameShape(QFrame::Box);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setUniformItemSizes(false);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { emit openRequested(); });
}

QFont COnlineArticleListbox::TitleFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(11);
    font.setBold(true);
    return font;
}

QFont COnlineArticleListbox::DescriptionFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(11);
    return font;
}

int COnlineArticleListbox::AddArticle(std::uint32_t rin, const QString& title,
                                      const QString& description)
{
    // Rows sort by this joined text, so equal titles are ordered by description. The line feed
    // sorts below a space, which puts "Maps" before "Maps of Asia". The search below expects the
    // rows to be in this order already, so rows should be added only through here.
    const QString text = title + QLatin1Char('\n') + description;
    // After the last row that sorts before or equal to the new one.
    int at = count();
    for (int row = 0; row < count(); ++row) {
        if (item(row)->text().compare(text, Qt::CaseInsensitive) > 0) {
            at = row;
            break;
        }
    }
    auto* added = new QListWidgetItem(text);
    added->setData(kRinRole, QVariant::fromValue(rin));
    insertItem(at, added);
    const COnlineReference reference(CRin(rin), QString::fromStdString(CRin(rin).GetFileCode()) +
                                                    QStringLiteral(".rcv"));
    // Availability is asked for once, when the row is added; afterwards only the download and
    // removal messages change the answer.
    if (reference.IsAvailable())
        insertDownloaded(rin);
    return at;
}

void COnlineArticleListbox::Reset()
{
    clear();
    downloaded_.clear();
}

bool COnlineArticleListbox::IsDownloaded(std::uint32_t rin) const
{
    // The binary search needs downloaded_ in ascending order, which insertDownloaded and
    // OnArticleRemoved preserve.
    return std::binary_search(downloaded_.begin(), downloaded_.end(), rin);
}

int COnlineArticleListbox::MeasureRowHeight(int row) const
{
    const QListWidgetItem* it = item(row);
    return it ? rowHeight(it->text(), viewport()->width()) : 0;
}

std::uint32_t COnlineArticleListbox::RinAt(int row) const
{
    const QListWidgetItem* it = item(row);
    // item() gives null for a row outside the list, so such a row yields 0.
    return it ? it->data(kRinRole).value<std::uint32_t>() : 0;
}

std::uint32_t COnlineArticleListbox::SelectedRin() const
{
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? 0 : selected.front()->data(kRinRole).value<std::uint32_t>();
}

void COnlineArticleListbox::insertDownloaded(std::uint32_t rin)
{
    // A RIN already present is stored a second time, next to the first, for example when an
    // available article is downloaded again.
    downloaded_.insert(std::upper_bound(downloaded_.begin(), downloaded_.end(), rin), rin);
}

void COnlineArticleListbox::OnArticleDownloaded(std::uint32_t rin)
{
    insertDownloaded(rin);
    viewport()->repaint();
}

void COnlineArticleListbox::OnArticleRemoved(std::uint32_t rin)
{
    // Takes out every copy of the RIN, since one left behind would keep the marker hidden. The
    // order of the others is unchanged.
    downloaded_.erase(std::remove(downloaded_.begin(), downloaded_.end(), rin), downloaded_.end());
    viewport()->repaint();
}

bool COnlineArticleListbox::event(QEvent* event)
{
    if (event->type() == qm::MessageEvent::eventType()) {
        auto* message = static_cast<qm::MessageEvent*>(event);
        // Both article messages carry the RIN in wParam. Other messages go on to the base class.
        const auto rin = static_cast<std::uint32_t>(message->wParam());
        if (message->id() == CCloud::ArticleDownloadedMessage()) {
            OnArticleDownloaded(rin);
            message->setResult(0);
            return true;
        }
        if (message->id() == CCloud::ArticleRemovedMessage()) {
            OnArticleRemoved(rin);
            message->setResult(0);
            return true;
        }
    }
    return QListWidget::event(event);
}

void COnlineArticleListbox::resizeEvent(QResizeEvent* event)
{
    QListWidget::resizeEvent(event);
    const int width = viewport()->width();
    // A change of height alone does not alter the wrapping, so the rows are laid out again only
    // for a new width.
    if (width != lastWidth_) {
        lastWidth_ = width;
        // Every row's height depends on the width: lay the rows out again.
        doItemsLayout();
        viewport()->update();
    }
}

void COnlineArticleListbox::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !selectedItems().isEmpty()) {
        // The event stops here with a selection; without one, Enter goes to the base class like
        // other keys.
        emit openRequested();
        return;
    }
    QListWidget::keyPressEvent(event);
}
