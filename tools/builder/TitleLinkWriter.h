#pragma once

// Writes the title-link file "TITLELNK.DAT" (search/TitleLinkFile.h) and hands out the title
// numbers that the keyword index's occurrence records carry in their article field.
//
// Title numbers are given in the order titles are added, from 1; a title whose record takes
// more than one 16-byte slot makes the next number jump by the slots it takes.

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class TitleLinkWriter {
public:
    static constexpr std::size_t kMaxTitle = 254; ///< bytes of title text

    /// Adds an article (`parent` 0) or a picture (`parent` = the title number of the article
    /// that shows it) and returns its title number. `rin` fits 24 bits; `title` is
    /// Windows-1252 without line feeds or NUL bytes, at most 254 bytes. Throws
    /// std::invalid_argument for a bad value or when the title numbers run out.
    std::uint16_t add(std::uint32_t rin, std::string_view title, std::uint16_t parent = 0);

    std::size_t size() const { return records_.size(); }

    /// Writes `folder`/TITLELNK.DAT (the folder is created). Throws std::runtime_error on a
    /// write error.
    void write(const QString& folder) const;

private:
    struct Record {
        std::uint16_t title;
        std::uint32_t rin;
        std::uint16_t parent;
        std::string text;
    };
    std::vector<Record> records_;
    std::uint32_t next_ = 1;
};

} // namespace qm
