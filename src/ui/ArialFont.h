#pragma once

// The reader's sans-serif face at a size in pixels.

#include <QFont>
#include <algorithm>

namespace qm {

/// "Arial" `pixelHeight` pixels high (at least one), bold or regular.
inline QFont arialFont(int pixelHeight, bool bold = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(std::max(1, pixelHeight));
    font.setBold(bold);
    return font;
}

} // namespace qm
