#pragma once

// What a map reference's location hits ask of the map on show: hits of kind 220 frame hot
// spots start to start + count - 1 in red on every paint; the first hit of kind 223 or more
// opens the caption of text entry (kind - 223). Other kinds do nothing.

#include <QImage>

#include <vector>

class CGrfDocument;
class CHitList;

namespace qm::atlas {

inline constexpr int kOutlineHotSpotsHit = 220;
inline constexpr int kFirstCaptionHit = 223;

/// The hot-spot numbers (from 1) the 220 hits of `hits` frame, in order, limited to the
/// `hotSpotCount` the map has.
std::vector<int> outlinedHotSpots(const CHitList* hits, int hotSpotCount);
/// The caption field (223 + n) of the first caption hit; 0 when there is none.
int firstCaptionHit(const CHitList* hits);

/// `picture` with the framed hot spots of `document`'s hits drawn on it.
QImage drawHitFrames(const CGrfDocument& document, QImage picture);

} // namespace qm::atlas
