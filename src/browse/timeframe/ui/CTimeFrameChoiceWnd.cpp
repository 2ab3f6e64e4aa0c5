/*
 * Draws a one-caption tile on white and reports a left press as `pressed` with the id given to
 * Create(). The caption is kept as set; painting and the tooltip both go through fittedCaption(),
 * which fits it to the present size less the arrow's width. That fit depends on the size, so the
 * tooltip is renewed on resize as well as on a new caption.
 */
#include "browse/timeframe/ui/CTimeFrameChoiceWnd.h"

#include "ui/ChoiceCaption.h"

#include <QMouseEvent>
#include <QPainter>

CTimeFrameChoiceWnd::CTimeFrameChoiceWnd(QWidget* parent)
    : QWidget(parent)
{
    if (auto arrow = CDib::TryLoad(kArrowBitmap))
        arrow_ = std::move(*arrow);
}

bool CTimeFrameChoiceWnd::Create(const QRect& rect, QWidget* parent, int id)
{
    setParent(parent);
    setObjectName(QStringLiteral("CTimeFrameChoiceWnd"));
    setGeometry(rect);
    id_ = id;
    show();
    return true;
}

void CTimeFrameChoiceWnd::SetCaption(const QString& caption)
{
    caption_ = caption;
    setToolTip(qm::choiceCaptionTip(caption_, fittedCaption()));
}

qm::FittedCaption CTimeFrameChoiceWnd::fittedCaption() const
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11); // 8 points
    return qm::fitChoiceCaption(caption_, font, size(), arrow_.isEmpty() ? 0 : arrow_.GetWidth());
}

void CTimeFrameChoiceWnd::resizeEvent(QResizeEvent*)
{
    setToolTip(qm::choiceCaptionTip(caption_, fittedCaption()));
}

void CTimeFrameChoiceWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // Flush right, centred in height: an arrow 9 high in a tile 26 high starts at y = 8.
    if (!arrow_.isEmpty())
        arrow_.Draw(painter, width() - arrow_.GetWidth(), (height() - arrow_.GetHeight()) / 2);
    painter.setPen(Qt::black);
    qm::drawChoiceCaption(painter, fittedCaption());
}

void CTimeFrameChoiceWnd::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        emit pressed(id_);
}
