#pragma once

// The head lines and drawing commands of a picture or map block (content/README.md).

#include "builder/Content.h"

#include <string_view>

namespace qm::content {

/// Applies one `key: value` head line to `pic`. Throws std::invalid_argument with the reason.
void readPictureKey(Picture& pic, std::string_view key, std::string_view value);

/// One drawing command line of a picture (`map`: of a map). Throws std::invalid_argument.
DrawCommand readDrawCommand(std::string_view line, bool map);

} // namespace qm::content
