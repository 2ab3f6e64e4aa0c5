/*
 * Draws a small picture in a black frame, with a badge for items of disc 2. The constructor works
 * out the box from the picture's size; Render() paints into an image of that size, and
 * paintEvent() copies the image to the window.
 */
#include "media/ui/CBitmapThumb.h"

#include "data/reference/Reference.h"
#include "platform/Cp1252.h"

#include <QPainter>

CBitmapThumb::CBitmapThumb(std::unique_ptr<CDib> picture, const CReference* item,
                           const std::string* caption)
    : picture_(std::move(picture))
{
    if (item)
        SetReference(item->Clone());
    const int w = picture_ ? picture_->GetWidth() : 0;
    const int h = picture_ ? picture_->GetHeight() : 0;
    // The margin includes the frame: a 60 x 40 picture gives a 64 x 44 box, with one white pixel
    // between frame and picture. No picture gives a 4 x 4 box.
    box_ = QRect(0, 0, w + 2 * kMargin, h + 2 * kMargin);
    if (caption)
        SetStatusText(qm::fromCp1252(*caption));
}

CBitmapThumb::~CBitmapThumb() = default;

bool CBitmapThumb::CreateAt(QWidget* parent, int x, int y)
{
    box_.moveTo(x, y);
    return Create(parent, box_);
}

bool CBitmapThumb::CreateDefault(QWidget* parent)
{
    return Create(parent, QRect(100, 100, 100, 100));
}

QImage CBitmapThumb::Render() const
{
    QImage image(box_.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    // A one-pixel outline reaches one pixel past the rectangle's size, so without the adjustment
    // the right and bottom edges would fall outside the image.
    painter.drawRect(QRect(QPoint(0, 0), box_.size()).adjusted(0, 0, -1, -1));
    if (picture_) {
        picture_->Draw(painter, kMargin, kMargin);
        const CReference* item = GetReference();
        if (item && item->GetDisc() == 2) {
            if (const auto badge = CDib::TryLoad(kDiscTwoBadge)) {
                // Its bottom-right corner at the picture's size, inside the picture's corner;
                // the white around the round badge lets the picture show through.
                badge->DrawTransparent(painter, picture_->GetWidth() - badge->GetWidth(),
                                       picture_->GetHeight() - badge->GetHeight(), Qt::white);
            }
        }
    }
    return image;
}

void CBitmapThumb::paintEvent(QPaintEvent*)
{
    QPainter(this).drawImage(0, 0, Render());
}
