#pragma once

// Encodes pictures as GIF images (GIF87a, one image, a 256-entry global colour table, LZW),
// the picture format of inline article pictures and of picture-record components.

#include <QImage>
#include <QList>
#include <QRgb>

#include <cstdint>
#include <vector>

namespace qm::builder {

/// The 256 colours a picture is stored with: `wanted` first (duplicates dropped), then greys
/// and a colour cube until the table is full. No three consecutive bytes of the table spell
/// "GIF", so the table never looks like the start of another picture.
QList<QRgb> gifPalette(const QList<QRgb>& wanted = {});

/// The GIF bytes of `image`, each pixel mapped to the nearest colour of `palette` (at most
/// 256 colours). The bytes "GIF" occur only at the start, so pictures stored one after
/// another can be told apart by their signature. Same input, same bytes.
std::vector<std::uint8_t> encodeGif(const QImage& image, const QList<QRgb>& palette);

} // namespace qm::builder
