/*
 * Checks a name against a fixed set of ASCII characters, so accented letters, blanks, slashes and
 * colons fail.
 */
#include "online/ObjectName.h"

namespace qm {

bool IsBareObjectName(QStringView name)
{
    // Empty names must be refused here, since the loop would accept them.
    if (name.isEmpty() || name.startsWith(u'.') || name.contains(u".."))
        return false;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        const bool allowed = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') ||
                             (u >= u'0' && u <= u'9') || u == u'.' || u == u'_' || u == u'-';
        if (!allowed)
            return false;
    }
    return true;
}

} // namespace qm
