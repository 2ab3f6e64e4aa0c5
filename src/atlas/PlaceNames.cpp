/*
 * Compares and matches place names through one key, so sorting and prefix search agree.
 */
#include "atlas/PlaceNames.h"

namespace qm::atlas {

QString placeNameKey(QStringView name)
{
    // Form D splits "Ü" into "U" and a mark, which the loop drops; "Ø" has no such split and
    // stays.
    const QString decomposed = name.toString().normalized(QString::NormalizationForm_D);
    QString key;
    key.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            key.append(c);
    }
    return key.toUpper();
}

int comparePlaceNames(QStringView a, QStringView b)
{
    return placeNameKey(a).compare(placeNameKey(b));
}

bool placeNameBegins(QStringView name, QStringView prefix)
{
    return placeNameKey(name).startsWith(placeNameKey(prefix));
}

} // namespace qm::atlas
