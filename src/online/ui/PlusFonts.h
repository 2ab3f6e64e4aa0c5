#pragma once

// The fonts of the What's Online window, its pages and panels: a family at a size in points or
// in pixels, falling back to a face of the same kind where the family is not installed.

#include <QFont>

namespace qm {

enum class FontUnit { Points, Pixels };

inline QFont PlusFont(const QString& family, int size, FontUnit unit, bool bold = false)
{
    QFont font(family);
    font.setStyleHint(family.startsWith(QLatin1String("Times")) ? QFont::Serif : QFont::SansSerif);
    if (unit == FontUnit::Points)
        font.setPointSize(size);
    else
        font.setPixelSize(size);
    font.setBold(bold);
    return font;
}

} // namespace qm
