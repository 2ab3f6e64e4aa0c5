#pragma once

// The Windows scroll codes the panes' scroll handlers take, and the one a scroll bar's action
// stands for.

#include <QAbstractSlider>

namespace qm {

enum ScrollBarCode {
    kSbLineUp = 0, ///< and line left
    kSbLineDown = 1,
    kSbPageUp = 2,
    kSbPageDown = 3,
    kSbThumbPosition = 4,
    kSbThumbTrack = 5,
    kSbTop = 6, ///< and left
    kSbBottom = 7,
    kSbEndScroll = 8,
};

/// The code of an arrow or page action of a scroll bar; -1 for the other actions.
inline int scrollCodeOfAction(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        return kSbLineUp;
    case QAbstractSlider::SliderSingleStepAdd:
        return kSbLineDown;
    case QAbstractSlider::SliderPageStepSub:
        return kSbPageUp;
    case QAbstractSlider::SliderPageStepAdd:
        return kSbPageDown;
    default:
        return -1;
    }
}

} // namespace qm
