#pragma once

// The message a clip window sends its owner when the clip has ended, with its two answers.

namespace qm {

enum MediaMessage : int {
    MM_MCINOTIFY = 0x3B9,
};

/// wParam of MM_MCINOTIFY.
enum MciNotify : int {
    MCI_NOTIFY_SUCCESSFUL = 1,
    MCI_NOTIFY_FAILURE = 8,
};

} // namespace qm
