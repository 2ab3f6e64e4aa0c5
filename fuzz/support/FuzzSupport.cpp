/*
 * Splits a fuzz input into parts and puts bytes on disk for readers that take a path. writeScratch
 * asks scratchDescriptor for a cached descriptor of the file and overwrites its contents through
 * it. The folder, descriptor map and sink are function statics, made on first use and shared by
 * later calls.
 */
#include "FuzzSupport.h"

#include "search/SearchMessages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace qmfuzz {

std::vector<std::string_view> splitParts(const std::uint8_t* data, std::size_t size,
                                         std::size_t count)
{
    std::vector<std::string_view> parts;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    // Stops one part short of count, so with count 2 "a#QMPART#b#QMPART#c" gives "a" and
    // "b#QMPART#c". The views point into data and must not outlive it.
    while (parts.size() + 1 < count) {
        const std::size_t at = rest.find(kPartSeparator);
        if (at == std::string_view::npos)
            break;
        parts.push_back(rest.substr(0, at));
        rest.remove_prefix(at + kPartSeparator.size());
    }
    parts.push_back(rest);
    // Adds empty views for missing parts, so callers may index up to count - 1 unchecked.
    parts.resize(count);
    return parts;
}

namespace {

QTemporaryDir& scratch()
{
    static const QString base = QDir(QStringLiteral("/dev/shm")).exists()
                                    ? QStringLiteral("/dev/shm/qmfuzz-XXXXXX")
                                    : QDir::tempPath() + QStringLiteral("/qmfuzz-XXXXXX");
    static QTemporaryDir dir(base);
    if (!dir.isValid())
        qFatal("fuzz: no scratch folder");
    return dir;
}

class QuietSink : public qm::SearchMessageSink {
public:
    void show(const QString&) override {}
};

void dropMessage(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    // Fatal text still has to appear, because Qt ends the process once this handler returns.
    if (type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

} // namespace

QString scratchFolder()
{
    return scratch().path();
}

namespace {

struct OpenScratch {
    int fd = -1;
    ino_t inode = 0;
};

/// An open descriptor of `path`, still the file at that path.
int scratchDescriptor(const QString& path)
{
    static std::map<QString, OpenScratch> open;
    const QByteArray native = QFile::encodeName(path);
    OpenScratch& file = open[path];
    struct stat now {};
    // A descriptor keeps referring to its old inode after the path is removed or replaced, and
    // writes would then miss the file readers open.
    if (file.fd >= 0 && ::stat(native.constData(), &now) == 0 && now.st_ino == file.inode)
        return file.fd;
    if (file.fd >= 0)
        ::close(file.fd);
    file.fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (file.fd < 0 || ::fstat(file.fd, &now) != 0)
        qFatal("fuzz: cannot open %s", native.constData());
    file.inode = now.st_ino;
    return file.fd;
}

} // namespace

QString writeScratch(const QString& name, std::string_view bytes)
{
    const QString path = scratch().filePath(name);
    const int fd = scratchDescriptor(path);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, off_t(done));
        if (n <= 0)
            qFatal("fuzz: cannot write %s", qPrintable(path));
        done += std::size_t(n);
    }
    // Cuts off what a longer earlier input left: 10 bytes written over 30 would otherwise keep 20
    // old ones.
    if (::ftruncate(fd, off_t(bytes.size())) != 0)
        qFatal("fuzz: cannot write %s", qPrintable(path));
    return path;
}

bool pictureCapOn()
{
    // An unset variable reads as 0, which leaves the cap on.
    static const bool on = qEnvironmentVariableIntValue("QM_FUZZ_UNCAPPED") == 0;
    return on;
}

void quietReports()
{
    static QuietSink sink;
    static const bool done = [] {
        qInstallMessageHandler(dropMessage);
        qm::setSearchMessageSink(&sink);
        return true;
    }();
    (void)done;
}

} // namespace qmfuzz
