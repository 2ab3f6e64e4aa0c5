#pragma once

// Reads the earth-map picture: a ".bmp" image of 8 bits per pixel, plain or run-length
// encoded (RLE8), with up to 256 colours, into an indexed image with its colour table.

#include <QByteArray>
#include <QImage>
#include <string>

namespace qm::atlas {

/// Decodes `bytes` (a whole ".bmp" file image). Throws qm::FormatError, naming `source`, when
/// the header, colour table or pixels cannot be read or are not 8 bits per pixel.
QImage decodeEarthMapBmp(const QByteArray& bytes, const std::string& source);

} // namespace qm::atlas
