#pragma once

// File names on the discs come in mixed case ("MOVIES\AM000123.MOV" may be "Movies/am000123.mov"
// on a Linux file system). These helpers find the real file under a folder without regard to
// case, and never leave that folder.

#include <QString>
#include <QStringView>

#include <optional>

namespace qm {

/// The existing path under `folder` that matches `relative` component by component without
/// regard to case. `relative` may use '/' or '\' as separators. An exact match is preferred.
/// Empty when nothing matches, or when `relative` is absolute or contains "..".
std::optional<QString> resolvePathNoCase(const QString& folder, const QString& relative);

/// Like resolvePathNoCase, but a missing last component is allowed: the folders must exist,
/// and the path is returned with the last component as given (for a file about to be created).
std::optional<QString> resolveForWriting(const QString& folder, const QString& relative);

/// True when `name` may name a file inside one folder (a download, an object of the online
/// site): letters, digits, ".", "_" and "-", not starting with "." and without "..". Anything
/// else (a separator, a drive, a parent folder) is refused.
bool IsBareFileName(QStringView name);

} // namespace qm
