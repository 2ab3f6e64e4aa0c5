#pragma once

#include <QStringView>

namespace qm {

/// True when `name` may name an object of the online site and a file of the download
/// folder: a bare file name of letters, digits, ".", "_" and "-", not starting with "." and
/// without "..". Anything else (a separator, a drive, a parent folder) is refused.
bool IsBareObjectName(QStringView name);

} // namespace qm
