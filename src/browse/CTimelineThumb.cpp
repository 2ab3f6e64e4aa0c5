/*
 * Paints a timeline entry's tile and fits its height to the text. The title and caption are
 * measured with the two card fonts inside the area below the mark; creation uses the resulting
 * height to cut spare room, and each paint lays the text out again for the current size. The
 * mark's height sets where the text begins, with a fixed height standing in when the bitmap cannot
 * be loaded.
 */
#include "browse/CTimelineThumb.h"

#include "data/reference/Reference.h"
#include "media/ui/CardFonts.h"
#include "platform/Cp1252.h"
#include "ui/CDib.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

const QColor kFill(166, 202, 240);
const QColor kOuterBorder(40, 4, 72);
const QColor kInnerBorder(65, 72, 59);
constexpr int kMarkHeightFallback = 17;

// Lets the layout code measure text through an interface, without handling fonts itself.
class FontWidths : public qm::vd::TextWidths {
public:
    explicit FontWidths(const QFont& font)
        : metrics_(font)
    {
    }
    int Width(const QString& text) const override { return metrics_.horizontalAdvance(text); }

private:
    QFontMetrics metrics_;
};

/// The timeline mark, read once.
const std::optional<CDib>& mark()
{
    // A failed load is remembered too and not tried again.
    static const std::optional<CDib> dib = CDib::TryLoad(CTimelineThumb::kMarkBitmap);
    return dib;
}

int markHeight()
{
    return mark() ? mark()->GetHeight() : kMarkHeightFallback;
}

} // namespace

CTimelineThumb::CTimelineThumb(const CReference& reference, const QString& articleTitle)
    : title_(qm::fromCp1252(reference.GetTitle()))
    , caption_(QStringLiteral("from the %1 article.").arg(articleTitle))
{
    // The tile gets its own clone, so the caller's reference need not outlive it.
    SetReference(reference.Clone());
    SetStatusText(title_);
}

CTimelineThumb::~CTimelineThumb() = default;

QRect CTimelineThumb::textArea() const
{
    // With the fallback height of 17 the text starts at 22, and a tile 100 high leaves it 68
    // pixels.
    const int top = markHeight() + 5;
    return QRect(10, top, width() - 20, height() - 10 - top);
}

qm::vd::TimelineText CTimelineThumb::LayOut() const
{
    qm::CardFonts fonts;
    const QFont& titleFont = fonts.font(qm::kCardBold);
    const QFontMetrics metrics(titleFont);
    return qm::vd::LayOutTimelineText(
        title_, caption_, textArea(), metrics.height() + metrics.leading(),
        metrics.averageCharWidth(), FontWidths(titleFont), FontWidths(fonts.font(qm::kCardNormal)));
}

bool CTimelineThumb::Create(QWidget* parent, const QRect& rect)
{
    if (!CThumbnail::Create(parent, rect))
        return false;
    const int used = LayOut().height;
    const int room = textArea().height();
    // With 68 pixels of room and 40 used, the tile loses 28. Text that needs more than the room
    // leaves the size alone and is clipped when painted.
    if (used < room)
        resize(width(), height() - (room - used));
    return true;
}

int CTimelineThumb::GetTextWidth() const
{
    return width();
}

int CTimelineThumb::GetTextHeight() const
{
    // The whole tile's height, mark and margins included.
    return height();
}

void CTimelineThumb::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setBrush(kFill);
    painter.setPen(QPen(kOuterBorder, 1));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kInnerBorder, 2));
    painter.drawRect(rect().adjusted(3, 3, -3, -3));
    if (mark())
        mark()->Draw(painter, 3, 3);

    qm::CardFonts fonts;
    const QRect area = textArea();
    painter.setClipRect(area);
    painter.setPen(Qt::black);
    for (const qm::vd::WrappedPiece& piece : LayOut().pieces) {
        const QFont& font = fonts.font(piece.title ? qm::kCardBold : qm::kCardNormal);
        painter.setFont(font);
        // The layout gives the top of each piece, while drawText wants the baseline, so the font's
        // ascent is added.
        painter.drawText(piece.at.x(), piece.at.y() + QFontMetrics(font).ascent(), piece.text);
    }
}

std::unique_ptr<CThumbnail> makeTimelineThumb(const CReference& item,
                                              const std::string& articleTitle)
{
    return std::make_unique<CTimelineThumb>(item, qm::fromCp1252(articleTitle));
}
