#include "ui/CQMScrollWnd.h"

#include <QStyle>

CQMScrollWnd::CQMScrollWnd(QWidget* parent)
    : QWidget(parent)
{
}

CQMScrollWnd::~CQMScrollWnd() = default;

int CQMScrollWnd::GetVScrollWidth() const
{
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

int CQMScrollWnd::GetHScrollHeight() const
{
    // The style has one extent for both orientations.
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}
