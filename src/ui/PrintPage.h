#pragma once

// What every printout of the reader shares: the page limit of the settings ("LPL" = "y" turns
// a limit of "MP" pages on), the publisher's notice at the foot of each page, and the way a
// title too wide for its line is cut at its last spaces.

#include <QString>
#include <optional>
#include <utility>

class QFontMetrics;

namespace qm {

/// The publisher's notice printed at the foot of every page.
inline constexpr const char* kPrintFooter =
    "Quillmark Multimedia Encyclopedia. Copyright Quillmark Publishing; all rights reserved.";
/// The line above every printout's title.
inline constexpr const char* kPrintHeader = "Printed from Quillmark";

/// The page limit of the settings: 0 when there is none.
int printPageLimit();
/// The page limit as set: "MP" (0 when missing) while "LPL" is "y", else none.
std::optional<int> printPageLimitSetting();
/// "DGP" is "y": pictures are left out of printed articles.
bool printPicturesDisabled();

/// Cuts `title` at its last space, again and again, until the first part fits in `room`
/// pixels (or no space is left); returns the first part and the rest without its leading
/// spaces.
std::pair<QString, QString> splitTitleToFit(const QString& title, const QFontMetrics& metrics,
                                            int room);

} // namespace qm
