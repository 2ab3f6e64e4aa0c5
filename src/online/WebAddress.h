#pragma once

#include <QString>

class QUrl;

namespace qm {

/// True when `address` parses strictly as an http or https URL with a host: the only
/// addresses the browser is given.
bool IsWebAddress(const QString& address);
/// What the reader is told when `address` is not one the browser is given.
QString NotWebAddressMessage(const QString& address);
/// The same test on a URL already parsed.
bool IsWebUrl(const QUrl& url);

} // namespace qm
