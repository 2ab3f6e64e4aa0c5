#pragma once

// The reader's sans-serif face at a size in pixels.

#include <QFont>
#include <algorithm>

namespace qm {

/// "Arial" `pixelHeight` pixels high (at least one), of `weight`. Sizes given in points are
/// turned into pixels by the caller, for its device.
inline QFont arialFont(int pixelHeight, QFont::Weight weight = QFont::Normal)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(std::max(1, pixelHeight));
    font.setWeight(weight);
    return font;
}

} // namespace qm
