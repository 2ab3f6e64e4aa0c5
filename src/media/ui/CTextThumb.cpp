/*
 * A card's text goes through three stages: CleanText joins reference, caption and alternate title
 * into displayText_, the layout computes the box and the placed runs of text, and PaintCard draws
 * them. The window's size follows the layout, so the two are changed together. Text stays in
 * Windows-1252 until it is drawn or shown as status text.
 */
#include "media/ui/CTextThumb.h"

#include "data/reference/Reference.h"
#include "platform/Cp1252.h"

#include <QPainter>

namespace {

const QColor kCardColor(255, 255, 231);
const QColor kOuterFrameColor(40, 4, 72);
const QColor kInnerFrameColor(65, 72, 59);

QRect toQRect(const qm::CardRect& r)
{
    return QRect(r.left, r.top, r.width(), r.height());
}

} // namespace

CTextThumb::CTextThumb() = default;

CTextThumb::CTextThumb(const CReference* item, const std::string* caption,
                       const std::string* alternateTitle)
{
    if (item)
        SetReference(item->Clone());
    if (caption) {
        caption_ = *caption;
        SetStatusText(qm::fromCp1252(caption_));
    }
    if (alternateTitle)
        alternateTitle_ = *alternateTitle;
    // Comes last, since it reads the reference and both strings set above.
    CleanText();
}

CTextThumb::~CTextThumb() = default;

void CTextThumb::CleanText()
{
    displayText_ = qm::cleanCardText(GetReference(), caption_, alternateTitle_);
}

bool CTextThumb::Create(QWidget* parent, const QRect& rect)
{
    if (!CThumbnail::Create(parent, rect))
        return false;
    // Replaces the size given in `rect` with the one the text needs.
    FitToText();
    return true;
}

void CTextThumb::SetSize(int height, int width)
{
    // Height comes first here and in the layout, but QWidget::resize takes the width first.
    layout_.setSize(height, width);
    resize(width, height);
}

void CTextThumb::FitToText()
{
    layout_.fitToText(displayText_);
    resize(layout_.width(), layout_.height());
}

void CTextThumb::PaintCard(QPainter& painter)
{
    painter.setBrush(kCardColor);
    painter.setPen(QPen(kOuterFrameColor, 1));
    // With a one-pixel pen drawRect covers one pixel more than the rectangle's size, so a card 140
    // wide is drawn as 139 to keep its right edge visible.
    painter.drawRect(toQRect(layout_.clientRect()).adjusted(0, 0, -1, -1));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kInnerFrameColor, 2));
    painter.drawRect(toQRect(layout_.frameRect()));

    painter.setPen(Qt::black);
    for (const qm::CardRun& run : layout_.paintText(displayText_)) {
        const QFont& font = fonts_.font(run.font);
        painter.setFont(font);
        // drawText expects the baseline, so the font's ascent is added to the run's y.
        painter.drawText(run.x, run.y + QFontMetrics(font).ascent(), qm::fromCp1252(run.text));
    }
}

void CTextThumb::paintEvent(QPaintEvent*)
{
    // Remembered because paintText, called in PaintCard, can change the layout's width.
    const int widthBefore = layout_.width();
    QPainter painter(this);
    PaintCard(painter);
    painter.end();
    // A title word wider than the card widened it while painting: take the new width.
    if (layout_.width() != widthBefore)
        resize(layout_.width(), height());
}

QImage renderTextCard(const CReference& item, const std::string& caption,
                      const std::string& alternateTitle)
{
    QWidget parent;
    auto* card = new CTextThumb(&item, &caption, &alternateTitle);
    card->CreateAt(&parent, 0, 0);
    QImage image(card->size(), QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels.
    image.fill(Qt::white);
    QPainter painter(&image);
    card->PaintCard(painter);
    return image;
}
