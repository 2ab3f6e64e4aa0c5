/*
 * Gives scrolling panes their bar sizes from the style and turns wheel events into lines, keeping
 * the unused turn between calls.
 */
#include "ui/CQMScrollWnd.h"

#include <QApplication>
#include <QStyle>
#include <QWheelEvent>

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

int CQMScrollWnd::TakeWheelLines(const QWheelEvent& event)
{
    wheelRemainder_ += event.angleDelta().y();
    // Division drops the fraction: three turns of 50 give 0, 0 and 1 notch and leave 30.
    const int notches = wheelRemainder_ / QWheelEvent::DefaultDeltasPerStep;
    wheelRemainder_ -= notches * QWheelEvent::DefaultDeltasPerStep;
    return notches * QApplication::wheelScrollLines();
}
