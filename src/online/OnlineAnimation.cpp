/*
 * Works out which part of a strip to draw and which frame comes next. Nothing is stored here: the
 * caller keeps the frame and the tick count and passes them in again.
 */
#include "online/OnlineAnimation.h"

#include <algorithm>

namespace qm {

namespace {

struct StripRow {
    int state;
    AnimationStrip strip;
    int frames;
    unsigned divisor;
};

constexpr StripRow kStrips[] = {
    {2, AnimationStrip::Idle, 3, 5},
    {3, AnimationStrip::Busy, 12, 1},
};

constexpr QRect kAnimationRects[] = {
    {10, 11, 26, 28},
    {8, 14, 29, 31},
    {7, 18, 36, 39},
};

constexpr int kUpdateNowFrames = 4;
constexpr int kUpdateNowSize = 54;

} // namespace

QRect QMPlusAnimationRect(int screenClass)
{
    // A screen class outside the table uses the nearest entry.
    return kAnimationRects[std::clamp(screenClass, 0, 2)];
}

QRect QMPlusAnimationSource(int frame, bool pressed, bool checkedOrHot, int screenClass)
{
    const QRect target = QMPlusAnimationRect(screenClass);
    // Pressed wins over checked or hot. A cell has the size of the target rectangle, so frame 2,
    // hot, in class 1 starts at (58, 31).
    const int sourceRow = pressed ? 2 : checkedOrHot ? 1 : 0;
    return QRect(frame * target.width(), sourceRow * target.height(), target.width(),
                 target.height());
}

std::optional<AnimationStep> QMPlusAnimationTick(int state, unsigned tick, int frame, bool pressed,
                                                 bool checkedOrHot, int screenClass)
{
    const auto row = std::find_if(std::begin(kStrips), std::end(kStrips),
                                  [state](const StripRow& r) { return r.state == state; });
    // The end test must come first, as it guards the divisor. The idle strip draws on ticks 0, 5,
    // 10 and so on.
    if (row == std::end(kStrips) || tick % row->divisor != 0)
        return std::nullopt;
    AnimationStep step;
    step.strip = row->strip;
    step.source = QMPlusAnimationSource(frame, pressed, checkedOrHot, screenClass);
    // The step draws the frame passed in and wraps the next one: idle frame 2 is followed by 0.
    step.nextFrame = (frame + 1) % row->frames;
    return step;
}

int QMPlusFrameAfterStateChange(int state, int frame)
{
    // Restarting at 0 keeps a busy frame such as 11 from being used on the 3-frame idle strip.
    return state == 2 || state == 3 ? 0 : frame;
}

int UpdateNowNextFrame(int frame)
{
    return (frame + 1) % kUpdateNowFrames;
}

QRect UpdateNowSource(int frame)
{
    return QRect(kUpdateNowSize * frame, 0, kUpdateNowSize, kUpdateNowSize);
}

} // namespace qm
