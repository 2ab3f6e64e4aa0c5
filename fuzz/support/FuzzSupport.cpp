#include "FuzzSupport.h"

#include "search/SearchMessages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>
#include <cstdio>
#include <memory>

namespace qmfuzz {

std::vector<std::string_view> splitParts(const std::uint8_t* data, std::size_t size,
                                         std::size_t count)
{
    std::vector<std::string_view> parts;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (parts.size() + 1 < count) {
        const std::size_t at = rest.find(kPartSeparator);
        if (at == std::string_view::npos)
            break;
        parts.push_back(rest.substr(0, at));
        rest.remove_prefix(at + kPartSeparator.size());
    }
    parts.push_back(rest);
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
    if (type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

} // namespace

QString scratchFolder()
{
    return scratch().path();
}

QString writeScratch(const QString& name, std::string_view bytes)
{
    const QString path = scratch().filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size()))
        qFatal("fuzz: cannot write %s", qPrintable(path));
    return path;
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
