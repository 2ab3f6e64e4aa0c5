/*
 * Reads the three palettes from the resource library and accepts them only as a set. loadPalette
 * turns both an empty resource and a FormatError into an empty optional, so load has one kind of
 * failure to test before it stores anything.
 */
#include "shell/AppPalettes.h"

#include "platform/ByteReader.h"
#include "shell/ResourceLibrary.h"

namespace qm {

namespace {

std::optional<LogicalPalette> loadPalette(const ResourceLibrary& resources, int id,
                                          bool systemEntries)
{
    const QByteArray bytes = resources.data(ResourceKind::Palette, id);
    if (bytes.isEmpty())
        return std::nullopt;
    try {
        const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
        return LogicalPalette::fromResource({data, static_cast<std::size_t>(bytes.size())},
                                            systemEntries, "palette " + std::to_string(id));
    } catch (const FormatError&) {
        return std::nullopt;
    }
}

} // namespace

bool AppPalettes::load(const ResourceLibrary& resources)
{
    auto second = loadPalette(resources, kSecondPaletteId, true);
    auto application = loadPalette(resources, kApplicationPaletteId, true);
    auto third = loadPalette(resources, kThirdPaletteId, false);
    // All three are reset even if only one failed, so palettes from an earlier successful load do
    // not stay in use.
    if (!second || !application || !third) {
        second_ = application_ = third_ = LogicalPalette();
        return false;
    }
    second_ = std::move(*second);
    application_ = std::move(*application);
    third_ = std::move(*third);
    return true;
}

} // namespace qm
