#include "browse/timeframe/ui/CTimeFrameChoiceWnd.h"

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

void CTimeFrameChoiceWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!arrow_.isEmpty())
        arrow_.Draw(painter, width() - arrow_.GetWidth(), (height() - arrow_.GetHeight()) / 2);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11); // 8 points
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(rect(), Qt::AlignCenter, caption_);
}

void CTimeFrameChoiceWnd::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        emit pressed(id_);
}
