#pragma once

// Sentences for the connection library's status codes, as the reader shows them inside its
// online messages.

#include <QString>

namespace qm {

/// The status text of any code; codes without a sentence give the "unknown" sentence.
QString GetTrueIpStatusText(long code);

/// A friendlier sentence for the failures of a URL request; falls back on the status text.
QString GetRequestFailureText(long code);

} // namespace qm
