#include "atlas/DistancePlaces.h"

namespace qm::atlas {

QString placeNameOf(const QString& recordName)
{
    QString name = recordName;
    while (name.endsWith(QLatin1Char('\n')) || name.endsWith(QLatin1Char('\r')))
        name.chop(1);
    return name;
}

} // namespace qm::atlas
