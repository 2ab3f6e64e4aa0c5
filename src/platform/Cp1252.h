#pragma once

// Windows-1252, the encoding of every text in the content files, to and from QString.
// Content stays as bytes in the data layer; it is decoded once, for display, through here.
// The five bytes that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the
// C1 controls of the same value, so every byte string survives a round trip.

#include <QString>

#include <string>
#include <string_view>

namespace qm {

QString fromCp1252(std::string_view bytes);
/// Characters with no Windows-1252 form become `replacement`.
std::string toCp1252(QStringView text, char replacement = '?');
/// True when every character of `text` has a Windows-1252 byte.
bool fitsCp1252(QStringView text);

/// The Unicode character of one Windows-1252 byte.
char16_t cp1252ToUnicode(unsigned char byte);

} // namespace qm
