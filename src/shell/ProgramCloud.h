#pragma once

// The program's connection manager part: a CCloud over the Qt Network connection library,
// asking the reader through message boxes and opening web addresses in the desktop's browser.

#include "shell/AppParts.h"

#include <memory>

namespace qm {

std::unique_ptr<CloudPart> CreateProgramCloud(CQMApp& app);

} // namespace qm
