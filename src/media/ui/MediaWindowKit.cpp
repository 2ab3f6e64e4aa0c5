#include "media/ui/MediaWindowKit.h"

#include "ui/AppServices.h"

#include <QFile>
#include <QPixmap>

namespace qm {

QWidget* mediaFrameWindow()
{
    const AppServices* services = appServices();
    return services ? services->GetBaseWindow() : nullptr;
}

QCursor mediaCursor(int id, QPoint hotSpot, Qt::CursorShape fallback)
{
    for (const char* root : {":/qm/app/cursor/", ":/qm/res/cursor/"}) {
        const QString path =
            QString::fromLatin1(root) + QString::number(id) + QStringLiteral(".png");
        if (!QFile::exists(path))
            continue;
        const QPixmap picture(path);
        if (!picture.isNull())
            return QCursor(picture, hotSpot.x(), hotSpot.y());
    }
    return QCursor(fallback);
}

} // namespace qm
