#pragma once

// Small helpers for the text of the data files the generated tier reads.

#include <QString>
#include <string>
#include <string_view>

namespace qm::generated {

/// The bytes of the file at `path`. Throws std::runtime_error "cannot read PATH".
std::string readDataFile(const QString& path);

/// Calls `each(line)` for every line of `text`, without its line end ("\n" or "\r\n").
template <typename Each> void forEachLine(std::string_view text, Each each)
{
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        each(line);
    }
}

/// `text` in lower case (ASCII letters).
std::string lowerCase(std::string_view text);

} // namespace qm::generated
