/*
 * Shows one media picture in a film frame as a button and reports clicks on it with its index. The
 * constructor shrinks the picture to the frame's window and draws the three faces, so painting
 * just copies one of them. Mouse events keep the hover flag up to date; the flag, the focus and
 * the button's own state decide which face is painted. The index comes back unchanged in the
 * signals.
 */
#include "article/ui/CMediaListThumbnail.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// Room for the picture inside a frame: the frame's window (3 pixels in from the left, 7 from
// the right, 4 from the top and bottom).
constexpr int kWindowWidth = 34, kWindowHeight = 24;

// The fallback for a frame that can't be loaded is a dark plain image of the given size, so
// callers get a paintable image either way. RGB32 gives both cases the same pixel format.
QImage frameImage(unsigned id, QSize size)
{
    if (const auto dib = CDib::TryLoad(id); dib && !dib->isEmpty())
        return dib->image().convertToFormat(QImage::Format_RGB32);
    QImage plain(size, QImage::Format_RGB32);
    plain.fill(QColor(30, 30, 30));
    return plain;
}

} // namespace

CMediaListThumbnail::CMediaListThumbnail(CDib picture, int index, QWidget* parent)
    : CCustomDibButton(parent)
    , index_(index)
{
    setObjectName(QStringLiteral("Media List Thumbnail"));
    setFocusPolicy(Qt::ClickFocus);
    // Taken before the picture is moved into the button below. A picture that already fits is not
    // enlarged.
    QImage small = picture.image();
    if (!small.isNull() && (small.width() > kWindowWidth || small.height() > kWindowHeight))
        small = small.scaled(kWindowWidth, kWindowHeight, Qt::KeepAspectRatio,
                             Qt::SmoothTransformation);
    setPicture(std::make_unique<CDib>(std::move(picture)));
    renderFaces(small);
    resize(faces_[0].size());
}

void CMediaListThumbnail::renderFaces(const QImage& picture)
{
    const QSize cell(GetCellWidth(), GetCellHeight());
    const QImage normal = frameImage(kNormalFrame, cell);
    const QSize frame = normal.size();
    // The picture's place in the frame, the frame's window being 2 pixels left of centre.
    const int x = int(unsigned(frame.width() - picture.width()) >> 1) - 2;
    // For a 44 by 32 frame and a 34 by 24 picture, x is 10 / 2 - 2 = 3 and y is 8 / 2 = 4, the
    // window's corner.
    const int y = int(unsigned(frame.height() - picture.height()) >> 1);
    const auto face = [&](const QImage& base, bool shrink) {
        QImage out = base.copy();
        QPainter p(&out);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        if (picture.isNull())
            return out;
        if (shrink)
            p.drawImage(QRect(x + 2, y + 2, picture.width() - 4, picture.height() - 4), picture);
        else
            p.drawImage(x, y, picture);
        return out;
    };
    faces_[std::size_t(Look::Normal)] = face(normal, false);
    faces_[std::size_t(Look::Focus)] = face(frameImage(kFocusFrame, frame), true);
    faces_[std::size_t(Look::Hot)] = face(frameImage(kHotFrame, frame), false);
}

CMediaListThumbnail::Look CMediaListThumbnail::ChooseLook(bool pressed, bool focused, bool checked,
                                                          bool hot)
{
    // Focus outranks the other states, so a focused thumbnail under the pointer doesn't turn hot.
    if (focused)
        return Look::Focus;
    if (!pressed && !checked && hot)
        return Look::Hot;
    return Look::Normal;
}

CMediaListThumbnail::Look CMediaListThumbnail::CurrentLook() const
{
    return ChooseLook(isDown(), hasFocus(), GetCheckState(), hot_);
}

void CMediaListThumbnail::paintEvent(QPaintEvent*)
{
    QPainter(this).drawImage(0, 0, Face(CurrentLook()));
}

void CMediaListThumbnail::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit thumbnailClicked(index_);
    // The base class still works on this object after the signal, so a directly connected slot
    // must not delete the thumbnail.
    CCustomDibButton::mousePressEvent(event);
}

void CMediaListThumbnail::mouseReleaseEvent(QMouseEvent* event)
{
    // The pointer may have been dragged off the button while it was held down, so the hover flag
    // is worked out afresh from the release position.
    hot_ = rect().contains(event->position().toPoint());
    CCustomDibButton::mouseReleaseEvent(event);
    update();
}

void CMediaListThumbnail::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit thumbnailDoubleClicked(index_);
    CCustomDibButton::mouseDoubleClickEvent(event);
}

void CMediaListThumbnail::enterEvent(QEnterEvent* event)
{
    hot_ = true;
    update();
    CCustomDibButton::enterEvent(event);
}

void CMediaListThumbnail::leaveEvent(QEvent* event)
{
    hot_ = false;
    update();
    CCustomDibButton::leaveEvent(event);
}
