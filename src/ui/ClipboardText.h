#pragma once

// Text the reader copies goes to the clipboard with this system's line ends: the content's
// Windows-1252 text is decoded and its line breaks (CR LF, or a CR alone) become line feeds.

#include <QString>
#include <string_view>

namespace qm {

/// The clipboard's form of Windows-1252 text.
QString clipboardText(std::string_view cp1252);
/// Puts the clipboard's form of `cp1252` on the clipboard.
void copyToClipboard(std::string_view cp1252);

} // namespace qm
