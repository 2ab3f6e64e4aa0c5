#pragma once

// The style bits the kit's Create calls read.

namespace qm {

/// The control is shown once created.
inline constexpr unsigned WS_VISIBLE = 0x10000000;
/// The control has a vertical scroll bar.
inline constexpr unsigned WS_VSCROLL = 0x00200000;

} // namespace qm
