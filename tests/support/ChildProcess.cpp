/*
 * Forks a child, applies the requested limits there, runs the body and brings its text back
 * through a pipe. The parent reads to the end of the pipe before it reaps the child and looks at
 * its exit status.
 */
#include "support/ChildProcess.h"

#include <csignal>
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qmtest {

namespace {

constexpr uid_t kNobody = 65534;

bool setUp(const ChildSetup& setup)
{
    if (setup.fileSizeLimit >= 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{rlim_t(setup.fileSizeLimit), rlim_t(setup.fileSizeLimit)};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return false;
    }
    // Groups and gid go first, because after setuid the process may no longer change them. A test
    // not run as root keeps its identity, and that counts as success.
    if (setup.unprivileged && geteuid() == 0)
        return setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0;
    return true;
}

void writeAll(int fd, const std::string& text)
{
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n <= 0)
            return;
        done += std::size_t(n);
    }
}

} // namespace

std::string runInChild(const ChildSetup& setup, const std::function<std::string()>& body)
{
    int channel[2];
    if (pipe(channel) != 0)
        return "child failed: no pipe";
    const pid_t pid = fork();
    if (pid < 0)
        return "child failed: no fork";
    if (pid == 0) {
        close(channel[0]);
        writeAll(channel[1], setUp(setup) ? body() : "child failed: set-up");
        close(channel[1]);
        // Skips the exit handlers and stdio buffers copied from the parent, which would otherwise
        // run or print twice.
        _exit(0);
    }
    // While the parent holds a write end, its read loop would never see the end of the pipe.
    close(channel[1]);
    std::string result;
    char buffer[4096];
    // Reading must come before waitpid: a child with more text than the pipe holds blocks until
    // someone reads.
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, std::size_t(n));
    close(channel[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "child failed: status " + std::to_string(status);
    return result;
}

} // namespace qmtest
