/*
 * Decides which addresses may go to the web browser and words the refusal; the string test parses
 * strictly, then hands over to the URL test.
 */
#include "online/WebAddress.h"

#include <QUrl>

namespace qm {

bool IsWebAddress(const QString& address)
{
    return IsWebUrl(QUrl(address, QUrl::StrictMode));
}

bool IsWebUrl(const QUrl& url)
{
    return url.isValid() && (url.scheme() == u"http" || url.scheme() == u"https") &&
           !url.host().isEmpty();
}

QString NotWebAddressMessage(const QString& address)
{
    return QStringLiteral("\"%1\" is not a web address.  Only http and https addresses are "
                          "opened in the web browser.")
        .arg(address);
}

} // namespace qm
