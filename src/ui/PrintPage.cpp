#include "ui/PrintPage.h"

#include "platform/SettingsKeys.h"
#include "ui/AppServices.h"

#include <QFontMetrics>
#include <algorithm>

namespace qm {

int printPageLimit()
{
    return std::max(0, printPageLimitSetting().value_or(0));
}

std::optional<int> printPageLimitSetting()
{
    const AppServices* app = appServices();
    if (!app)
        return std::nullopt;
    namespace s = settings;
    if (!s::isYes(app->GetProfileValue(s::kSectionProduct, s::kKeyLimitPrintout)))
        return std::nullopt;
    return app->GetProfileInt(s::kSectionProduct, s::kKeyMaxPages, s::kDefaultMaxPages);
}

bool printPicturesDisabled()
{
    const AppServices* app = appServices();
    namespace s = settings;
    return app && s::isYes(app->GetProfileValue(s::kSectionProduct,
                                                 s::kKeyDisableGraphicsPrinting));
}

std::pair<QString, QString> splitTitleToFit(const QString& title, const QFontMetrics& metrics,
                                            int room)
{
    // Cutting at the last space until the first part fits leaves the longest part before a
    // space that fits; widths grow with the part, so the parts are tried from the front.
    qsizetype cut = title.size();
    if (metrics.horizontalAdvance(title) > room) {
        cut = -1;
        for (qsizetype space = title.indexOf(u' ', 1); space > 0;
             space = title.indexOf(u' ', space + 1)) {
            if (cut >= 0 && metrics.horizontalAdvance(title.left(space)) > room)
                break;
            cut = space; // the first part before a space always stays, fitting or not
        }
        if (cut < 0)
            cut = title.size(); // one word wider than the room stays whole
    }
    QString rest = title.mid(cut);
    while (rest.startsWith(u' '))
        rest.remove(0, 1);
    return {title.left(cut), rest};
}

} // namespace qm
