#pragma once

// Picture captions in the mini-markup of caption views: carriage returns alternately close
// and open paragraphs, bytes 129 and 130 open italic and bold, byte 128 closes what is open.

#include <string>
#include <string_view>

namespace qm {

/// The caption's bytes up to its first zero, as markup ending in "<P>". Windows-1252 bytes.
std::string captionToMarkup(std::string_view caption);

} // namespace qm
