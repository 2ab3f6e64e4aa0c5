/*
 * Finds the frame window through the application services, giving null while there are none, and
 * passes cursor requests on with a hot spot and fallback shape.
 */
#include "media/ui/MediaWindowKit.h"

#include "ui/AppServices.h"
#include "ui/ResourceCursor.h"

namespace qm {

QWidget* mediaFrameWindow()
{
    const AppServices* services = appServices();
    return services ? services->GetBaseWindow() : nullptr;
}

QCursor mediaCursor(int id, QPoint hotSpot, Qt::CursorShape fallback)
{
    return resourceCursor(id, hotSpot, fallback);
}

QCursor clipPlayingCursor()
{
    return mediaCursor(kClipPlayingCursor, QPoint(15, 15), Qt::BusyCursor);
}

} // namespace qm
