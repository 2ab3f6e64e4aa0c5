/*
 * Cleans record names and typed text before use; typedNameLeadsTo leaves the matching itself to
 * placeNameBegins.
 */
#include "atlas/DistancePlaces.h"

#include "atlas/PlaceNames.h"

namespace qm::atlas {

QString placeNameOf(const QString& recordName)
{
    QString name = recordName;
    while (name.endsWith(QLatin1Char('\n')) || name.endsWith(QLatin1Char('\r')))
        name.chop(1);
    return name;
}

bool typedNameLeadsTo(const QString& typed, const QString& placeName)
{
    // Only blanks on the right go: "new " leads to "Newark", but " new" does not.
    QString text = typed;
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return placeNameBegins(placeName, text);
}

QString notListedMessage(const QString& typed)
{
    return QStringLiteral("\"%1\" is not in the list of places. Choose a place from the list.")
        .arg(typed.trimmed());
}

} // namespace qm::atlas
