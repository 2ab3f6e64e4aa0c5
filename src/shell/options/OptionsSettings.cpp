#include "shell/options/OptionsSettings.h"

#include "platform/PathResolver.h"
#include "platform/SettingsKeys.h"
#include "ui/AppServices.h"

#include <QFileInfo>
#include <optional>

namespace qm {

namespace s = settings;

namespace {

constexpr QStringView kNo = u"n";

QString withSeparator(QString folder)
{
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

QString firstNonEmpty(std::initializer_list<QString> candidates)
{
    for (const QString& candidate : candidates) {
        if (!candidate.isEmpty())
            return candidate;
    }
    return {};
}

// The start menu's splash picture once disc 1 has a place that holds its data now. A
// "Splash" value that names a picture stays, and so does the empty value (no splash). Any other
// value, or none while the data folder holds no "splash.bmp", gives way to the program's own
// picture beside it, or to the empty value when the program has none: a settings file repaired
// here never leaves the start menu warning of a missing picture at every start.
void keepSplashFound(AppServices& app, const DiscPlace& disc1)
{
    const QString folder = dataFolderOf(disc1);
    if (folder.isEmpty() || !holdsDiscData(folder, 1))
        return; // nothing to tell by until the disc is there
    const QString name = s::kDefaultSplashName.toString();
    const QString onDisc = resolvePathNoCase(folder, name).value_or(folder + name);
    const QString path = app.GetProfileValue(s::kSectionFiles, s::kKeySplash, onDisc);
    if (path.isEmpty() || QFileInfo(path).isFile())
        return;
    const std::optional<QString> own = resolvePathNoCase(app.GetProgramDir(), name);
    app.WriteProfileValueAs(s::kSectionFiles, s::kKeySplash,
                            own && QFileInfo(*own).isFile() ? *own : QString(), false);
}

} // namespace

OptionsValues ReadOptions(const AppServices& app, const QString& programDir,
                          const QString& textEditor)
{
    const auto value = [&app](QStringView key, const QString& def = {}) {
        return app.GetProfileValue(s::kSectionProduct, key, def);
    };
    const auto isYes = [&value](QStringView key, QStringView def) {
        return s::isYes(value(key, def.toString()));
    };
    OptionsValues v;
    v.disc1 = readDiscPlace(app, 1);
    v.disc2 = readDiscPlace(app, 2);
    v.stickyNoteFolder = withSeparator(firstNonEmpty({value(s::kKeyStickyNoteFolder), programDir}));
    v.tempFolder =
        withSeparator(firstNonEmpty({value(s::kKeyTempFolder), qEnvironmentVariable("VMPATH"),
                                     qEnvironmentVariable("TEMP"), programDir}));
    v.wordProcessor = firstNonEmpty({value(s::kKeyWordProcessor), textEditor});
    v.graphicsPrinting = !isYes(s::kKeyDisableGraphicsPrinting, kNo);
    v.limitPrintLength = isYes(s::kKeyLimitPrintout, kNo);
    v.maxPages = value(s::kKeyMaxPages, QString::number(s::kDefaultMaxPages));
    v.video = !isYes(s::kKeyDisableVideo, kNo);
    v.soundClips = !isYes(s::kKeyDisableSound, kNo);
    v.automaticAudio = isYes(s::kKeyPlayAudio, s::kDefaultPlayAudio);
    return v;
}

std::vector<SettingKey> WriteOptions(AppServices& app, const OptionsValues& v,
                                     const OptionsValues* shown)
{
    std::vector<SettingKey> lost;
    // A value the reader left as shown is no loss, though the file may not have held it: it is
    // written as one the reader did not choose.
    const auto changed = [shown, &v](auto field) { return !shown || v.*field != shown->*field; };
    const auto write = [&](QStringView key, std::optional<QString> text, bool byReader) {
        if (!app.WriteProfileValueAs(s::kSectionProduct, key, std::move(text), byReader) &&
            byReader)
            lost.push_back({s::kSectionProduct.toString(), key.toString()});
    };
    const auto yesNo = [](bool yes) { return (yes ? s::kYes : kNo).toString(); };
    for (const auto field : {&OptionsValues::disc1, &OptionsValues::disc2}) {
        const auto drive =
            writeDiscPlace(app, field == &OptionsValues::disc1 ? 1 : 2, v.*field, changed(field));
        if (changed(field))
            lost.insert(lost.end(), drive.begin(), drive.end());
    }
    using V = OptionsValues;
    write(s::kKeyStickyNoteFolder, v.stickyNoteFolder, changed(&V::stickyNoteFolder));
    write(s::kKeyTempFolder, v.tempFolder, changed(&V::tempFolder));
    write(s::kKeyWordProcessor, v.wordProcessor, changed(&V::wordProcessor));
    write(s::kKeyDisableGraphicsPrinting, yesNo(!v.graphicsPrinting),
          changed(&V::graphicsPrinting));
    write(s::kKeyLimitPrintout, yesNo(v.limitPrintLength), changed(&V::limitPrintLength));
    write(s::kKeyMaxPages, v.maxPages, changed(&V::maxPages));
    write(s::kKeyDisableVideo, yesNo(!v.video), changed(&V::video));
    write(s::kKeyDisableSound, yesNo(!v.soundClips), changed(&V::soundClips));
    write(s::kKeyPlayAudio, yesNo(v.automaticAudio), changed(&V::automaticAudio));
    keepSplashFound(app, v.disc1);
    return lost;
}

} // namespace qm
