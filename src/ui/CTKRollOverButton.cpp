/*
 * Ties a tip window to the painting of a roll-over button. Each paint decides afresh whether the
 * tip shows, so a change of hover, press or slide state reaches the tip at the next paint. Leaving
 * or hiding the button hides the tip directly, without waiting for a paint.
 */
#include "ui/CTKRollOverButton.h"

#include "ui/CTipWin.h"

namespace {
// One flag for all buttons, so one sliding palette holds back the tips of every button.
bool g_rolling = false;
}

CTKRollOverButton::CTKRollOverButton(QWidget* parent)
    : CRollOverButton(parent)
{
}

CTKRollOverButton::~CTKRollOverButton() = default;

bool CTKRollOverButton::rolling()
{
    return g_rolling;
}

void CTKRollOverButton::setRolling(bool rolling)
{
    g_rolling = rolling;
}

void CTKRollOverButton::SetTip(const QString& text, int x, int y)
{
    tip_ = std::make_unique<CTipWin>(text);
    if (!tip_->Create(this)) {
        tip_.reset();
        return;
    }
    tipOffset_ = QPoint(x, (y - tip_->height()) / 2);
    tip_->Reposition();
}

void CTKRollOverButton::ReplaceTip(const QString& text, int x, int y)
{
    tip_.reset();
    SetTip(text, x, y);
}

void CTKRollOverButton::showOrHideTip()
{
    if (!tip_)
        return;
    if (!isDown() && hotButton() == this && !g_rolling && isVisible()) {
        tip_->Reposition();
        tip_->show();
    } else {
        tip_->hide();
    }
}

void CTKRollOverButton::paintEvent(QPaintEvent* event)
{
    CRollOverButton::paintEvent(event);
    showOrHideTip();
}

void CTKRollOverButton::moveEvent(QMoveEvent* event)
{
    CRollOverButton::moveEvent(event);
    // The tip is a separate top-level window, so the button's move does not carry it along.
    if (tip_ && tip_->isVisible())
        tip_->Reposition();
}

void CTKRollOverButton::leaveEvent(QEvent* event)
{
    CRollOverButton::leaveEvent(event);
    if (tip_)
        tip_->hide();
}

void CTKRollOverButton::hideEvent(QHideEvent* event)
{
    CRollOverButton::hideEvent(event);
    if (tip_)
        tip_->hide();
}
