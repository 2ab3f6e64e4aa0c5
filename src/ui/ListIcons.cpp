/*
 * Turns icon ids into cached pixmaps and checks whether an online article's file is there; a
 * failed load or a value that is no RIN becomes a null pixmap or false.
 */
#include "ui/ListIcons.h"

#include "data/reference/OnlineReference.h"
#include "data/rin/Rin.h"
#include "ui/CDib.h"

namespace qm {

const QPixmap& ListIconCache::icon(int id)
{
    auto found = icons_.find(id);
    if (found != icons_.end())
        return found->second;
    QPixmap pixmap;
    if (id > 0) {
        for (ResourceModule module : {ResourceModule::Program, ResourceModule::ScreenClass}) {
            CDib dib;
            try {
                dib.LoadFromResource(module, unsigned(id));
            } catch (const ResourceError&) {
                // This module cannot supply the bitmap, so the next is tried; if both fail, the
                // pixmap stays null.
                continue;
            }
            pixmap = QPixmap::fromImage(dib.image());
            break;
        }
    }
    // Failures are cached too, so a bad id is not loaded again. Map nodes never move, so
    // references handed out earlier survive later insertions.
    return icons_.emplace(id, pixmap).first->second;
}

bool isOnlineArticleMissing(std::uint32_t value)
{
    const CRin rin(value);
    if (!rin.IsOnlineItem())
        return false;
    try {
        const COnlineReference online(rin, QString::fromStdString(rin.GetFileCode()) +
                                               QStringLiteral(".rcv"));
        return !online.IsAvailable();
    } catch (const CRinException&) {
        return false;
    }
}

} // namespace qm
