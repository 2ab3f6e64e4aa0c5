#pragma once

// Every test program runs under a runtime folder of its own (XDG_RUNTIME_DIR), taken away when
// it ends: the readers' locks and sockets, the sound system's files and Qt's runtime files go
// there, so a run of the suite leaves nothing in the temporary folder.

#include <QFile>
#include <QTemporaryDir>

namespace qmtest {

class OwnRuntimeFolder {
public:
    OwnRuntimeFolder() { qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder_.path())); }
    OwnRuntimeFolder(const OwnRuntimeFolder&) = delete;
    OwnRuntimeFolder& operator=(const OwnRuntimeFolder&) = delete;

private:
    QTemporaryDir folder_; ///< made readable by its owner only, as a runtime folder must be
};

} // namespace qmtest
