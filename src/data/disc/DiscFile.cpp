/*
 * Keeps disc files usable across a swap by closing their streams and reopening them elsewhere at
 * the same byte. Each object enters a shared list in its constructor and leaves it in its
 * destructor; the two free functions walk that list, and g_suspended makes them alternate.
 * Suspending copies a file's path and position into its saved fields, and resuming uses them up
 * while it rebuilds the path under the new folder. List and flag have no lock, so all of this must
 * stay on one thread.
 */
#include "data/disc/DiscFile.h"

#include "platform/PathResolver.h"

#include <algorithm>
#include <optional>
#include <unistd.h>
#include <vector>

namespace {

// Every live disc file, oldest first.
std::vector<CDiscFile*>& discFiles()
{
    // Being local, the list is built on first use, so a disc file that is itself a static object
    // can register whatever the initialisation order.
    static std::vector<CDiscFile*> files;
    return files;
}

bool g_suspended = false;

// The part of `path` after its "info_dat" folder (either separator, any case); empty when the
// path has no such folder.
std::optional<QString> partAfterDataFolder(const QString& path)
{
    static const QString kFolder = QStringLiteral("info_dat");
    // The bound keeps path[i + 9] in range, as the folder name has 8 characters. In
    // "/mnt/info_dat/Movies/a" the match is at i = 4 and the result starts at index 14:
    // "Movies/a".
    for (qsizetype i = 0; i + kFolder.size() + 1 < path.size(); ++i) {
        const QChar c = path[i];
        if (c != u'/' && c != u'\\')
            continue;
        const QChar after = path[i + 1 + kFolder.size()];
        if ((after == u'/' || after == u'\\') &&
            QStringView(path).mid(i + 1, kFolder.size()).compare(kFolder, Qt::CaseInsensitive) == 0)
            return path.mid(i + kFolder.size() + 2);
    }
    return std::nullopt;
}

} // namespace

CDiscFile::CDiscFile()
{
    discFiles().push_back(this);
}

CDiscFile::~CDiscFile()
{
    auto& files = discFiles();
    files.erase(std::remove(files.begin(), files.end(), this), files.end());
}

bool CDiscFile::Open(const QString& path, QIODevice::OpenMode flags)
{
    openMark_ = true;
    // Text mode would translate line ends, and positions would no longer be plain byte offsets to
    // return to.
    flags &= ~QIODevice::Text;
    savedFlags_ = flags;
    path_ = path;
    file_.close();
    file_.setFileName(path);
    return file_.open(flags);
}

void CDiscFile::Close()
{
    // While suspended the stream is already closed; forgetting the saved path keeps the file
    // from being reopened on resume.
    file_.close();
    savedPath_.clear();
    savedPosition_ = 0;
    openMark_ = false;
}

qint64 CDiscFile::GetPosition() const
{
    if (file_.isOpen())
        return file_.pos();
    return savedPosition_;
}

bool CDiscFile::Seek(qint64 position)
{
    return file_.isOpen() && file_.seek(position);
}

qint64 CDiscFile::Read(void* buffer, qint64 count)
{
    if (!file_.isOpen())
        return -1;
    return file_.read(static_cast<char*>(buffer), count);
}

qint64 CDiscFile::ReadAt(qint64 position, void* buffer, qint64 count)
{
    const int fd = file_.isOpen() ? file_.handle() : -1;
    if (fd < 0 || position < 0 || count < 0)
        return -1;
    qint64 done = 0;
    // pread may deliver less than asked, so the loop goes on until the count is met or 0 marks the
    // end of the file: 100 bytes asked at 950 of a 1,000-byte file give 50.
    while (done < count) {
        const ssize_t got = ::pread(fd, static_cast<char*>(buffer) + done,
                                    std::size_t(count - done), off_t(position + done));
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

QByteArray CDiscFile::Read(qint64 count)
{
    return file_.isOpen() ? file_.read(count) : QByteArray();
}

bool CDiscFile::ReadString(std::string& line)
{
    line.clear();
    if (!file_.isOpen() || file_.atEnd())
        return false;
    QByteArray bytes = file_.readLine();
    while (bytes.endsWith('\n') || bytes.endsWith('\r'))
        bytes.chop(1);
    line.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return true;
}

qint64 CDiscFile::GetLength() const
{
    return file_.isOpen() ? file_.size() : 0;
}

void CDiscFile::suspend()
{
    // A file whose open failed has no stream, so nothing is saved and resume passes it over.
    if (!openMark_ || !file_.isOpen())
        return;
    savedPath_ = path_;
    savedPosition_ = file_.pos();
    file_.close();
}

void CDiscFile::resume(const QString& newFolder)
{
    if (!openMark_ || savedPath_.isEmpty())
        return;
    // A file outside any data folder (not one of disc 1's) is reopened where it was.
    QString newPath = savedPath_;
    if (const auto rest = partAfterDataFolder(savedPath_)) {
        newPath = qm::resolvePathNoCase(newFolder, *rest).value_or(newFolder + *rest);
    }
    const qint64 position = savedPosition_;
    savedPath_.clear();
    savedPosition_ = 0;
    path_ = newPath;
    file_.setFileName(newPath);
    if (!file_.open(savedFlags_) || !file_.seek(position)) {
        // Dropping the mark keeps later suspends and resumes away from a file that could not be
        // restored.
        file_.close();
        openMark_ = false;
    }
}

void SuspendDiscFiles()
{
    if (g_suspended)
        return;
    auto& files = discFiles();
    for (auto it = files.rbegin(); it != files.rend(); ++it)
        (*it)->suspend();
    g_suspended = true;
}

void ResumeDiscFiles(const QString& newFolder)
{
    if (!g_suspended)
        return;
    g_suspended = false;
    QString folder = newFolder;
    // resume joins folder and rest directly, so the separator must be there; an empty folder stays
    // empty, since a lone "/" would mean the root.
    if (!folder.isEmpty() && !folder.endsWith(u'/') && !folder.endsWith(u'\\'))
        folder += u'/';
    // Reopening cannot create or destroy disc files, so the list is stable here.
    for (CDiscFile* file : discFiles())
        file->resume(folder);
}

bool DiscFilesSuspended()
{
    return g_suspended;
}
