#pragma once

// The three logical palettes of the application, built once at start-up from the palette
// resources: the second palette from 131, the application palette from 130 and the third
// palette (the atlas's colours) from 135. A palette index below 64 names the same colour in
// the application and the second palette.

#include "ui/ColorResolver.h"

namespace qm {

class ResourceLibrary;

class AppPalettes {
public:
    static constexpr int kApplicationPaletteId = 130;
    static constexpr int kSecondPaletteId = 131;
    static constexpr int kThirdPaletteId = 135;

    /// Builds the three palettes; false when a resource is missing or damaged (start-up then
    /// stops with "Bad Pallette Load Failed."). On failure the palettes are left empty.
    bool load(const ResourceLibrary& resources);

    const LogicalPalette& palette() const { return application_; }
    const LogicalPalette& secondPalette() const { return second_; }
    const LogicalPalette& thirdPalette() const { return third_; }

private:
    LogicalPalette second_;
    LogicalPalette application_;
    LogicalPalette third_;
};

} // namespace qm
