#pragma once

// The program's interface sounds, WAVE resources 9026 to 9032 of the program's bundle
// ("sound/<id>.wav"): short tones of our own, the same bytes on every run.

#include <QByteArray>
#include <array>

namespace qm::art {

inline constexpr std::array<int, 7> kInterfaceSoundIds = {9026, 9027, 9028, 9029, 9030, 9031, 9032};

/// The WAVE file of interface sound `id`; empty for an id that is not one.
QByteArray interfaceSound(int id);

} // namespace qm::art
