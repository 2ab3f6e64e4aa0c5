#include "shell/options/OptionsSettings.h"

#include "platform/SettingsKeys.h"
#include "ui/AppServices.h"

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

void WriteOptions(AppServices& app, const OptionsValues& v)
{
    const auto write = [&app](QStringView key, std::optional<QString> text) {
        app.WriteProfileValue(s::kSectionProduct, key, std::move(text));
    };
    const auto yesNo = [](bool yes) { return (yes ? s::kYes : kNo).toString(); };
    writeDiscPlace(app, 1, v.disc1);
    writeDiscPlace(app, 2, v.disc2);
    write(s::kKeyStickyNoteFolder, v.stickyNoteFolder);
    write(s::kKeyTempFolder, v.tempFolder);
    write(s::kKeyWordProcessor, v.wordProcessor);
    write(s::kKeyDisableGraphicsPrinting, yesNo(!v.graphicsPrinting));
    write(s::kKeyLimitPrintout, yesNo(v.limitPrintLength));
    write(s::kKeyMaxPages, v.maxPages);
    write(s::kKeyDisableVideo, yesNo(!v.video));
    write(s::kKeyDisableSound, yesNo(!v.soundClips));
    write(s::kKeyPlayAudio, yesNo(v.automaticAudio));
}

} // namespace qm
