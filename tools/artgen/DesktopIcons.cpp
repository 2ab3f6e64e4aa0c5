/*
 * Looks up one registered icon and draws it afresh at each listed size, stopping at the first
 * folder or file that fails.
 */
#include "artgen/DesktopIcons.h"

#include "artgen/ArtRegistry.h"

#include <QDir>

namespace qm::art {

namespace {

constexpr int kProgramIconId = 31234;
constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};
const QString kIconName = QStringLiteral("org.quillmark.Reader.png");

} // namespace

bool writeDesktopIcons(const QString& folder)
{
    const ArtPiece* icon = ArtRegistry::instance().find(kProgramIconId, ArtKind::Icon);
    if (!icon)
        return false;
    for (int side : kIconSizes) {
        // One arg call fills both %2 marks, so side 48 gives hicolor/48x48/apps below the folder.
        const QString apps = QStringLiteral("%1/hicolor/%2x%2/apps").arg(folder).arg(side);
        if (!QDir().mkpath(apps) ||
            !renderAt(*icon, QSize(side, side)).save(QDir(apps).filePath(kIconName), "PNG"))
            return false;
    }
    return true;
}

} // namespace qm::art
