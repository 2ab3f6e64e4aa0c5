#include "article/FilmStripRoll.h"

#include <cstdlib>

namespace qm {

void FilmStripRoll::Reset(int items)
{
    if (timer_) {
        host_.StopTimer();
        timer_ = false;
        host_.EnableStop(false);
    }
    host_.StopSound();
    looping_ = false;
    items_ = items > 0 ? items : 0;
    offset_ = 0;
    position_ = 0;
    state_ = kNeverRolled;
    hideUp_ = hideDown_ = false;
    arrowUp_ = false;
    host_.SetRollButton(false, items_ > 0);
}

void FilmStripRoll::scroll(int dy)
{
    if (dy == 0)
        return;
    position_ += dy;
    host_.ScrollContents(dy);
}

void FilmStripRoll::startSounds()
{
    if (startSoundNext_) {
        host_.PlaySound(kStartSound, false);
        startSoundNext_ = false;
    }
    host_.PlaySound(kRollSound, true);
    looping_ = true;
}

void FilmStripRoll::stopLoop()
{
    // Only the looping sound: a stop sound that has just started plays to its end.
    if (looping_) {
        host_.StopSound();
        looping_ = false;
    }
}

void FilmStripRoll::Press()
{
    // While a roll runs the button is disabled; only a roll cut short takes a press.
    if (items_ == 0 || (timer_ && offset_ != 0 && state_ != kFinishing))
        return;
    // A strip the filling rolled all the way down rolls up at the first press.
    if (state_ == kNeverRolled && offset_ == 0 && position_ == items_ * kCell)
        state_ = kDown;
    if (state_ == kNeverRolled) {
        startSounds();
        StartRollDown();
        state_ = kDown;
    } else if (state_ == kUp || offset_ != 0) {
        state_ = kDown;
        startSounds();
        StartRollDown();
    } else if (state_ == kDown) {
        state_ = kUp;
        startSounds();
        StartRollUp();
    }
}

void FilmStripRoll::StartRollDown()
{
    host_.EnableStop(true);
    arrowUp_ = true;
    host_.SetRollButton(true, false);
    // What is left to roll down from where the strip stands: the whole strip from rolled up,
    // the rest of a roll down, or the part of a roll up already done.
    offset_ = items_ * kCell - position_;
    if (state_ != kUp) {
        timer_ = host_.StartTimer();
        if (!timer_)
            cannotRoll();
    }
}

void FilmStripRoll::StartRollUp()
{
    if (position_ == 0) {
        offset_ = 0;
        state_ = kUp;
        stopLoop();
        return;
    }
    if (state_ == kDown)
        return;
    host_.EnableStop(true);
    timer_ = host_.StartTimer();
    if (!timer_) {
        cannotRoll();
        return;
    }
    arrowUp_ = false;
    host_.SetRollButton(false, false);
    offset_ = -position_;
}

void FilmStripRoll::cannotRoll()
{
    offset_ = 0;
    stopLoop();
    host_.EnableStop(false);
    host_.SetRollButton(arrowUp_, true);
}

void FilmStripRoll::Tick()
{
    if (!timer_)
        return;
    if (offset_ == 0 || state_ == kFinishing) {
        endRoll();
        return;
    }
    const int before = offset_;
    if (offset_ < 0) {
        offset_ += kStep;
        scroll(-kStep);
    } else {
        offset_ -= kStep;
        scroll(kStep);
    }
    if (std::abs(before) <= kStep) {
        stopLoop();
        host_.PlaySound(kStopSound, false);
        startSoundNext_ = !startSoundNext_;
    }
    if (position_ == 0) {
        offset_ = 0;
        state_ = kUp;
        hideUp_ = true;
    } else {
        hideUp_ = hideDown_ = false;
    }
    host_.ShowScrollButtons(false, false);
}

void FilmStripRoll::endRoll()
{
    host_.StopTimer();
    timer_ = false;
    switch (state_) {
    case kFinishing:
        // The offset stays: the next roll goes on from where this one was cut short.
        state_ = kUp;
        hideDown_ = false;
        if (offset_ != 0)
            hideUp_ = false;
        break;
    case kUp:
        hideUp_ = true;
        hideDown_ = false;
        break;
    case kDown:
        hideUp_ = false;
        hideDown_ = true;
        break;
    case kNeverRolled:
        break;
    }
    stopLoop();
    host_.EnableStop(false);
    host_.SetRollButton(arrowUp_, true);
    host_.ShowScrollButtons(!hideUp_, !hideDown_);
}

void FilmStripRoll::FinishRoll()
{
    host_.EnableStop(false);
    if (offset_ == 0 || !timer_)
        return;
    const int left = std::abs(offset_);
    const int whole = items_ * kCell;
    if (left <= kCell || (left >= whole && left - whole <= kCell))
        return; // close enough: it ends by itself
    stopLoop();
    host_.PlaySound(kStopSound, false);
    arrowUp_ = false;
    host_.SetRollButton(false, true);
    // Snap to a whole picture in the direction of travel.
    const int rest = left % kCell;
    if (rest != 0) {
        scroll(offset_ < 0 ? -rest : rest);
        offset_ += offset_ < 0 ? rest : -rest;
    }
    // A roll up cut short keeps, as its offset, the way back down.
    if (state_ == kUp)
        offset_ = whole - position_;
    state_ = kFinishing;
}

void FilmStripRoll::CloseAtOnce()
{
    if (offset_ == 0 || !timer_)
        return;
    host_.EnableStop(false);
    stopLoop();
    // Straight back to the rolled-up position, from wherever the roll stands.
    scroll(-position_);
    host_.ShowScrollButtons(false, false);
    offset_ = 0;
    state_ = kUp;
    arrowUp_ = false;
    host_.SetRollButton(false, false);
}

} // namespace qm
