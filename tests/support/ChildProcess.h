#pragma once

// Runs part of a test in a child process, for what must not reach the test itself: a lowered
// file-size limit (a full disc without one), another user's identity (permissions that hold
// even for root).

#include <functional>
#include <string>

namespace qmtest {

struct ChildSetup {
    /// The largest file the child may write, in bytes; none when negative. SIGXFSZ is
    /// ignored, so a write past the limit fails with EFBIG instead of ending the child.
    long long fileSizeLimit = -1;
    /// When the test runs as root, the child runs as the unprivileged "nobody" (65534).
    bool unprivileged = false;
};

/// What `body` returned in the child; a text starting "child failed" when the child could not
/// be set up or did not end normally.
std::string runInChild(const ChildSetup& setup, const std::function<std::string()>& body);

} // namespace qmtest
