/*
 * Each value is a function-local static, made at the first call and handed out by reference, so
 * callers change it in place.
 */
#include "ui/AtlasOverlayState.h"

namespace qm {

QString& AtlasOverlayTitle()
{
    static QString title = QStringLiteral("Political");
    return title;
}

bool& AtlasOverlayChosen()
{
    static bool chosen = false;
    return chosen;
}

} // namespace qm
