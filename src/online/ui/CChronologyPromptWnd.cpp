/*
 * Paints a reminder followed by a link, and tells the frame when the link is clicked. Both texts
 * are laid out with one shared pen, so the link carries on where the reminder stops. Painting also
 * records the rectangles of the link's pieces, and the mouse handlers test against those of the
 * last paint; before the first one nothing can be clicked. A click counts when both the press and
 * the release fall on the link.
 */
#include "online/ui/CChronologyPromptWnd.h"

#include "platform/Message.h"
#include "platform/MessageIds.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kOnlineFeature = 8009;
constexpr int kUpdateNowMode = 2;

} // namespace

CChronologyPromptWnd::CChronologyPromptWnd(QWidget* parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
}

bool CChronologyPromptWnd::Create(const QRect& rect, QWidget* parent, int id)
{
    setParent(parent);
    setObjectName(QString::number(id));
    setWindowTitle(QStringLiteral("Chronology Prompt"));
    setGeometry(rect);
    hide();
    return true;
}

// Without a reminder function the link is painted alone, starting at the top left.
void CChronologyPromptWnd::SetServices(std::function<QString()> reminder,
                                       std::function<QObject*()> frame)
{
    reminder_ = std::move(reminder);
    frame_ = std::move(frame);
}

// Each turn either places a piece and shortens the rest or moves the pen to the left edge, where
// the next turn must place something, so the loop ends. The bottom of the area is not checked:
// long text runs on below it.
std::vector<CChronologyPromptWnd::Piece> CChronologyPromptWnd::FlowText(const QString& text,
                                                                        QPoint& pen,
                                                                        const QRect& area,
                                                                        const QFontMetrics& metrics)
{
    std::vector<Piece> pieces;
    QString rest = text.trimmed();
    while (!rest.isEmpty()) {
        // right() is the last pixel inside the area, hence the 1. In an area from x 0 to 99, a
        // piece 60 wide moves the pen to 65 and leaves room for 35; a word 40 wide then starts the
        // next line.
        const int room = area.right() + 1 - pen.x();
        QString piece;
        if (metrics.horizontalAdvance(rest) <= room) {
            piece = rest;
        } else {
            // The longest prefix that ends before a blank and fits.
            for (qsizetype blank = rest.indexOf(u' '); blank > 0;
                 blank = rest.indexOf(u' ', blank + 1)) {
                if (metrics.horizontalAdvance(rest.left(blank)) > room)
                    break;
                piece = rest.left(blank);
            }
        }
        if (piece.isEmpty()) {
            if (pen.x() > area.left()) {
                pen = QPoint(area.left(), pen.y() + metrics.height());
                continue;
            }
            const qsizetype blank = rest.indexOf(u' ');
            piece = blank < 0 ? rest : rest.left(blank); // wider than a line: placed anyway
        }
        const int width = metrics.horizontalAdvance(piece);
        pieces.push_back({piece, QRect(pen, QSize(width, metrics.height()))});
        // The 5 pixels stand in for the blank that trimming removes.
        pen.rx() += width + 5;
        rest = rest.mid(piece.size()).trimmed();
    }
    return pieces;
}

void CChronologyPromptWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // The rectangles are rebuilt with each paint, since a new width or reminder moves the link.
    hotRects_.clear();
    const QRect area = rect().adjusted(5, 2, -4, 0);
    QPoint pen = area.topLeft();
    const QFontMetrics metrics = painter.fontMetrics();
    const QString reminder = reminder_ ? reminder_() : QString();
    painter.setPen(Qt::black);
    for (const Piece& piece : FlowText(reminder, pen, area, metrics))
        painter.drawText(piece.rect, Qt::AlignLeft | Qt::AlignTop, piece.text);
    const QColor link = pressed_ ? QColor(255, 0, 0) : QColor(0, 0, 255);
    painter.setPen(link);
    for (const Piece& piece : FlowText(QString::fromLatin1(kLinkText), pen, area, metrics)) {
        painter.drawText(piece.rect, Qt::AlignLeft | Qt::AlignTop, piece.text);
        painter.drawLine(piece.rect.left(), piece.rect.bottom(), piece.rect.right(),
                         piece.rect.bottom());
        hotRects_.push_back(piece.rect);
    }
}

bool CChronologyPromptWnd::onHotRect(const QPoint& point) const
{
    return std::any_of(hotRects_.begin(), hotRects_.end(),
                       [&](const QRect& hot) { return hot.contains(point); });
}

void CChronologyPromptWnd::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !onHotRect(event->position().toPoint()))
        return;
    // capturing_ lasts from press to release, while pressed_ follows whether the pointer is on the
    // link and so picks its colour.
    capturing_ = true;
    pressed_ = true;
    update();
}

void CChronologyPromptWnd::mouseMoveEvent(QMouseEvent* event)
{
    // Mouse tracking delivers moves without a button held, so the cursor changes on mere hovering.
    const bool hot = onHotRect(event->position().toPoint());
    setCursor(hot ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (capturing_ && hot != pressed_) {
        pressed_ = hot;
        update();
    }
}

void CChronologyPromptWnd::mouseReleaseEvent(QMouseEvent* event)
{
    if (!capturing_)
        return;
    // The state is reset before the message goes out, so the frame finds the link already
    // released, whatever it does in reply.
    capturing_ = false;
    if (pressed_) {
        pressed_ = false;
        update();
    }
    if (onHotRect(event->position().toPoint()))
        qm::sendMessage(frame_ ? frame_() : nullptr, qm::QMM_OPENFEATURE, kOnlineFeature,
                        kUpdateNowMode);
}
