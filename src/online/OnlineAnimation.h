#pragma once

// The animations of the two online buttons as pure functions of their state, so that the
// buttons only draw what these answer.
//
// The toolbar's What's Online button steps through a strip of frames on a 110 ms timer:
// online and idle (state 2) the idle strip's 3 frames every 5th tick, busy (state 3) the busy
// strip's 12 frames every tick, offline nothing. A strip has three rows: normal, checked or
// under the mouse, pressed. The Update Now button shows four 54-pixel frames in turn every
// 200 ms.

#include <QRect>
#include <optional>

namespace qm {

enum class AnimationStrip { Idle, Busy };

/// Where the animation is drawn on the toolbar button for screen class 0, 1 or 2.
QRect QMPlusAnimationRect(int screenClass);

struct AnimationStep {
    AnimationStrip strip = AnimationStrip::Idle;
    QRect source; ///< the part of the strip to draw into the animation rectangle
    int nextFrame = 0;
};

/// The part of a strip that shows `frame` in the row for the button's look: pressed, checked or
/// under the mouse, else normal.
QRect QMPlusAnimationSource(int frame, bool pressed, bool checkedOrHot, int screenClass);

/// One tick of the toolbar button: what to draw, or nothing on this tick (offline, or a tick
/// the divisor skips). The caller counts `tick` up after every tick.
std::optional<AnimationStep> QMPlusAnimationTick(int state, unsigned tick, int frame, bool pressed,
                                                 bool checkedOrHot, int screenClass);

/// The frame the button starts from after a state change to `state`, given its `frame`.
int QMPlusFrameAfterStateChange(int state, int frame);

/// The Update Now button: the frame after `frame`, and the part of its strip to draw.
int UpdateNowNextFrame(int frame);
QRect UpdateNowSource(int frame);

} // namespace qm
