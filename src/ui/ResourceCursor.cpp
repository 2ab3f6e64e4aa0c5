/*
 * Builds a cursor from the first resource root that has a readable picture for the id, or from the
 * fallback shape.
 */
#include "ui/ResourceCursor.h"

#include <QFile>
#include <QPixmap>

namespace qm {

QCursor resourceCursor(int id, QPoint hotSpot, Qt::CursorShape fallback)
{
    for (const char* root : {":/qm/app/cursor/", ":/qm/res/cursor/"}) {
        const QString path =
            QString::fromLatin1(root) + QString::number(id) + QStringLiteral(".png");
        if (!QFile::exists(path))
            continue;
        const QPixmap picture(path);
        // A picture that exists but does not load lets the next root have its turn.
        if (!picture.isNull())
            return QCursor(picture, hotSpot.x(), hotSpot.y());
    }
    return QCursor(fallback);
}

} // namespace qm
