/*
 * Resolves the dictionary's folder and file names, opens its files and passes failures on, using a
 * default wherever the caller gave no service. A caller takes the folder from locateFolder, joins
 * a name to it with filePath and hands the result to open.
 */
#include "dictionary/DictionaryServices.h"

#include "platform/PathResolver.h"

#include <QFile>
#include <QtGlobal>

namespace qm::dict {

std::unique_ptr<QIODevice> openFileReadOnly(const QString& path)
{
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        return nullptr;
    return file;
}

DictionaryContext::DictionaryContext(DictionaryServices services)
    : services_(std::move(services))
{
    // An empty std::function throws when called, so the default goes in here and open can call it
    // unconditionally.
    if (!services_.openFile)
        services_.openFile = openFileReadOnly;
}

std::optional<QString> DictionaryContext::locateFolder() const
{
    DataFolderLocator* folders =
        services_.folders ? services_.folders : referenceServices().folders;
    if (!folders)
        return std::nullopt;
    std::optional<QString> folder = folders->LocateDataPath(DATADIR_DICTIONARY, 1, true);
    // filePath joins folder and name by plain concatenation, so the slash must be there already.
    if (folder && !folder->endsWith(u'/'))
        *folder += u'/';
    return folder;
}

QString DictionaryContext::filePath(const QString& folder, const char* name)
{
    const QString fileName = QString::fromLatin1(name);
    // Without a match the plain join is returned, so a missing file shows up when it is opened.
    return resolvePathNoCase(folder, fileName).value_or(folder + fileName);
}

std::unique_ptr<QIODevice> DictionaryContext::open(const QString& path) const
{
    return services_.openFile(path);
}

void DictionaryContext::searchMessage(const QString& text) const
{
    if (services_.reports)
        services_.reports->searchMessage(text);
    else
        qWarning("%s", qPrintable(text));
}

void DictionaryContext::exclamation(const QString& text) const
{
    if (services_.reports)
        services_.reports->exclamation(text);
    else
        qWarning("%s", qPrintable(text));
}

} // namespace qm::dict
