/*
 * Puts settings keys into the reader's words and keeps account of the changes a failed write has
 * lost. A table turns section and key into a name, notSavedMessage gathers the names, and
 * LostSettings wraps them with the file and the cause. FailureBegan has to come before the failed
 * writes of its run are passed to Written, because it supplies that file and cause and allows one
 * new message. The list of lost keys outlasts a run: a key leaves it only when a later write saves
 * it.
 */
#include "shell/options/SettingNames.h"

#include "platform/SettingsKeys.h"

#include <algorithm>

namespace qm {

namespace s = settings;

namespace {

struct NamedSetting {
    QStringView section;
    QStringView key;  ///< empty: every key of the section
    const char* name; ///< null: the program's bookkeeping
};

// The first matching row wins, so a row for a single key must stand above its section's row with
// an empty key, as the font size does. The two keys of a disc share one name, so losing both is
// told as one setting.
const NamedSetting kNames[] = {
    {s::kSectionProduct, s::kKeyCD1Drive, "Quillmark CD-ROM Drive 1"},
    {s::kSectionFiles, s::kKeyDataDir, "Quillmark CD-ROM Drive 1"},
    {s::kSectionProduct, s::kKeyCD2Drive, "Quillmark CD-ROM Drive 2"},
    {s::kSectionFiles, s::kKeyCD2Dir, "Quillmark CD-ROM Drive 2"},
    {s::kSectionProduct, s::kKeyStickyNoteFolder, "Sticky Note and Highlight Location"},
    {s::kSectionProduct, s::kKeyTempFolder, "Temporary Files Location"},
    {s::kSectionProduct, s::kKeyWordProcessor, "Word Processor"},
    {s::kSectionProduct, s::kKeyDisableGraphicsPrinting, "Enable Graphics Printing"},
    {s::kSectionProduct, s::kKeyLimitPrintout, "Limit Print Length"},
    {s::kSectionProduct, s::kKeyMaxPages, "Maximum Number of Pages in Printout"},
    {s::kSectionProduct, s::kKeyDisableVideo, "Enable Video/Animation"},
    {s::kSectionProduct, s::kKeyDisableSound, "Enable Sound Clips"},
    {s::kSectionProduct, s::kKeyPlayAudio, "Enable Automatic Audio"},
    {s::kSectionProduct, s::kKeySaveAsFolder, "The folder of the last Save As"},
    {s::kSectionProduct, s::kKeyPrintFolder, "The folder of the last printout to a file"},
    {s::kSectionProduct, s::kKeyNextPrompt, "The new-edition reminder"},
    {s::kSectionProduct, s::kKeyUpdateNoticeSleep, "The update notice"},
    {s::kSectionProduct, s::kKeyLastUpdate, nullptr},
    {s::kSectionFiles, s::kKeySplash, "The start menu's picture"},
    {s::kSectionScreen, s::kKeyFontSize, "Font size"},
    {s::kSectionScreen, {}, "The window's size and place"},
    {s::kSectionArticles, {}, "The recent articles"},
    {s::kSectionOnline, s::kKeyDownload, "The download folder"},
    {s::kSectionOnline, u"InstallationId", nullptr},
    {s::kSectionCleanUp, {}, nullptr},
};

bool same(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

QString settingName(QStringView section, QStringView key)
{
    for (const NamedSetting& named : kNames) {
        // A null name comes back as an empty string, which notSavedMessage leaves out.
        if (same(named.section, section) && (named.key.isEmpty() || same(named.key, key)))
            return named.name ? QString::fromLatin1(named.name) : QString();
    }
    return QStringLiteral("%1 [%2]").arg(key, section);
}

QString notSavedMessage(const std::vector<SettingKey>& keys)
{
    QStringList names;
    for (const SettingKey& change : keys) {
        const QString name = settingName(change.section, change.key);
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    }
    if (names.isEmpty())
        return {};
    // The joining text closes one quotation mark and opens the next, so each name stands quoted on
    // its own line.
    return QStringLiteral("These settings were not saved:\n\"%1\"")
        .arg(names.join(QStringLiteral("\"\n\"")));
}

void LostSettings::FailureBegan(const QString& file, const FileFailure& failure)
{
    // The lost keys are kept, so the exit also lists those of earlier runs, under the newest
    // cause.
    file_ = file;
    cause_ = failure.describe();
    told_ = false;
}

QString LostSettings::Written(QStringView section, const QStringList& written,
                              const QStringList& changed, bool saved, bool chosen)
{
    const auto lostAt = [&](const QString& key) {
        return std::find_if(lost_.begin(), lost_.end(), [&](const SettingKey& lost) {
            return same(lost.section, section) && same(lost.key, key);
        });
    };
    if (saved) {
        // The file holds what was written, so nothing of those keys is lost any more.
        for (const QString& key : written) {
            // One removal is enough, as a key is added below only when it is not yet in the list.
            if (const auto at = lostAt(key); at != lost_.end())
                lost_.erase(at);
        }
        return {};
    }
    if (!chosen)
        return {};
    std::vector<SettingKey> lostNow;
    for (const QString& key : changed) {
        // Taken even when the key was lost before, since the message is about this write and not
        // about the whole list.
        lostNow.push_back({section.toString(), key});
        if (lostAt(key) == lost_.end())
            lost_.push_back(lostNow.back());
    }
    const QString notSaved = notSavedMessage(lostNow);
    // A loss of bookkeeping alone leaves told_ unset, so a named change lost later in the same run
    // is still told.
    if (notSaved.isEmpty() || told_)
        return {};
    told_ = true;
    return Message(notSaved);
}

QString LostSettings::AtExit() const
{
    // Asked regardless of told_: what was told during the run is told again if it is still lost.
    const QString notSaved = notSavedMessage(lost_);
    return notSaved.isEmpty() ? QString() : Message(notSaved);
}

QString LostSettings::Message(const QString& notSaved) const
{
    // One arg call fills all three places in a single pass, so a "%2" within the file's path is
    // not taken for a placeholder.
    return QStringLiteral("The settings could not be saved in \"%1\": %2.\n\n%3")
        .arg(file_, cause_, notSaved);
}

} // namespace qm
