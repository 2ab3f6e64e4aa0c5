#pragma once

// What an import needs of the window that shows its progress: the modal stop window
// implements it, tests use a fake.

#include <QtGlobal>
#include <functional>

namespace qm {

class ImportProgress {
public:
    virtual ~ImportProgress() = default;
    /// Shows the progress, 0 to 100.
    virtual void SetProgress(int percent) = 0;
    /// Lets the user interface handle one message; true once Stop was pressed.
    virtual bool PumpMessages() = 0;
    /// The completion flag: cleared when an import starts, set when it ends.
    virtual void SetComplete(bool complete) = 0;
};

/// Turns the bytes of the file read so far into a percentage (the multi-file download
/// progress of the update processing); without one the file's own share is shown.
using PercentOfBytes = std::function<int(qint64 bytesRead)>;

} // namespace qm
