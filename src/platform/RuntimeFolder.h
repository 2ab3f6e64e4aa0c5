#pragma once

// Where a running program leaves the files by which its later starts find it (a lock, a local
// socket): one place per user that every start finds, whatever its temporary folder.

#include <QString>

namespace qm {

/// The user's runtime folder (XDG_RUNTIME_DIR) when it names an existing folder by an absolute
/// path, else the system's temporary folder ("/tmp"). TMPDIR plays no part: two starts with
/// different temporary folders, or with one that does not exist, find the same place, and no
/// file goes to the current folder.
QString runtimeFolder();

} // namespace qm
