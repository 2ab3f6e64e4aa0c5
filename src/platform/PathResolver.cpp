/*
 * Turns a relative name into a real path by splitting it into components and walking down from the
 * folder, looking each one up in the directory reached so far. Both public resolvers share this
 * walk and differ only in whether the last component may be missing. Nothing is cached, so a call
 * sees the disk as it is then. The bare-name check looks at the text alone.
 */
#include "PathResolver.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace qm {
namespace {

std::optional<QStringList> safeComponents(const QString& relative)
{
    QString normalised = relative;
    normalised.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (normalised.startsWith(QLatin1Char('/')) ||
        (normalised.size() >= 2 && normalised.at(1) == QLatin1Char(':')))
        return std::nullopt;
    // Empty and "." parts drop out, so "a//.\b" gives a, b; an empty name gives no parts and
    // resolves to the folder itself.
    QStringList parts = normalised.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    parts.removeAll(QStringLiteral("."));
    if (parts.contains(QStringLiteral("..")))
        return std::nullopt;
    return parts;
}

std::optional<QString> findEntry(const QString& dir, const QString& name)
{
    const QString exact = dir + QLatin1Char('/') + name;
    if (QFileInfo::exists(exact))
        return exact;
    // Without the Hidden flag a dot file would be found only by its exact spelling.
    const QStringList entries =
        QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir + QLatin1Char('/') + entry;
    }
    return std::nullopt;
}

std::optional<QString> resolve(const QString& folder, const QString& relative, bool allowNewLast)
{
    const auto parts = safeComponents(relative);
    if (!parts)
        return std::nullopt;
    QString current = QDir::cleanPath(folder);
    if (!QFileInfo(current).isDir())
        return std::nullopt;
    for (qsizetype i = 0; i < parts->size(); ++i) {
        auto next = findEntry(current, parts->at(i));
        if (!next) {
            // For "Out/new.txt", a missing "Out" fails at i = 0, while a missing "new.txt" at i =
            // 1 is returned as given.
            if (allowNewLast && i == parts->size() - 1)
                return current + QLatin1Char('/') + parts->at(i);
            return std::nullopt;
        }
        current = *next;
    }
    return current;
}

} // namespace

std::optional<QString> resolvePathNoCase(const QString& folder, const QString& relative)
{
    return resolve(folder, relative, false);
}

std::optional<QString> resolveForWriting(const QString& folder, const QString& relative)
{
    return resolve(folder, relative, true);
}

bool IsBareFileName(QStringView name)
{
    if (name.isEmpty() || name.startsWith(u'.') || name.contains(u".."))
        return false;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        const bool allowed = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') ||
                             (u >= u'0' && u <= u'9') || u == u'.' || u == u'_' || u == u'-';
        if (!allowed)
            return false;
    }
    return true;
}

} // namespace qm
