/*
 * Makes the name and the folder proposed for a save. keepFolder writes the folder of a saved file
 * to the profile and keptFolder reads it back under the same key, checking that it still exists;
 * without application services nothing is kept and the standard folders serve.
 */
#include "ui/SaveLocation.h"

#include "platform/SettingsKeys.h"
#include "ui/AppServices.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace qm {

QString fileNameOfTitle(const QString& title, const QString& suffix, const QString& fallback)
{
    static constexpr qsizetype kMaxNameBytes = 255;
    QString name;
    for (const QChar c : title)
        name += c == u'/' || c.category() == QChar::Other_Control ? QChar(u' ') : c;
    name = name.simplified();
    // A name of dots alone names a folder, not a file.
    if (name.count(u'.') == name.size())
        name.clear();
    // The limit counts UTF-8 bytes with the suffix: 300 letters "a" and ".txt" leave 251. A
    // surrogate pair is dropped whole, so no half character remains.
    while (!name.isEmpty() && (name + suffix).toUtf8().size() > kMaxNameBytes)
        name.chop(name.size() >= 2 && name.at(name.size() - 1).isLowSurrogate() ? 2 : 1);
    return (name.isEmpty() ? fallback : name.trimmed()) + suffix;
}

QString keptFolder(QStringView key)
{
    const AppServices* app = appServices();
    QString folder = app ? app->GetProfileValue(settings::kSectionProduct, key) : QString();
    // Emptiness is tested first because QDir takes an empty path for the current folder.
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return folder;
}

void keepFolder(QStringView key, const QString& savedFile)
{
    if (AppServices* app = appServices())
        app->WriteProfileValue(settings::kSectionProduct, key, QFileInfo(savedFile).absolutePath());
}

} // namespace qm
