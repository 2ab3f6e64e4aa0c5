#pragma once

// The rows of the media viewers' reference lists, without widgets: a row's text (the title
// with the disc it is on) and its icon by kind.

#include <cstdint>
#include <string>

namespace qm {

/// The title followed by " (", the disc number and ") ", unless the title already holds that
/// suffix (Windows-1252 bytes).
std::string referenceRowText(const std::string& title, int disc);

// Row icons by kind.
inline constexpr int kRowIconAnimation = 4030;
inline constexpr int kRowIconVideo = 4031;
inline constexpr int kRowIconPicture = 4032;
inline constexpr int kRowIconSimulation = 4033;
inline constexpr int kRowIconBubbles = 4035;
inline constexpr int kRowIconSound = 187;

/// The icon of a row of `kind`; 0 (none) for a map, the picture icon for any kind not listed.
int referenceRowIcon(std::uint32_t kind);

} // namespace qm
