#pragma once

// The program's title: the caption of its frame and message boxes, and the name of its settings
// section.

#include <QStringView>

namespace qm {

inline constexpr QStringView kProgramTitle = u"Quillmark 2003 (Select)";

} // namespace qm
