#pragma once

// The status of the first file that a name or a name pattern finds, as the online services read
// the files in their folders: the three times, the size (its low 32 bits), an attribute byte
// and the file's bare name. The last part of the name may hold the wildcards '*' and '?'; the
// first match in name order is taken.

#include <QDateTime>
#include <QString>
#include <cstdint>

namespace qm {

struct CFileStatus {
    /// Attribute bits, as the class library's file status keeps them.
    enum Attribute : std::uint8_t {
        kReadOnly = 0x01,
        kHidden = 0x02,
        kDirectory = 0x10,
        kNormal = 0x80, ///< a file with none of the other bits
    };

    QDateTime created; ///< the modification time where the file system keeps no birth time
    QDateTime modified;
    QDateTime accessed;
    std::uint32_t size = 0; ///< the low 32 bits of the size
    std::uint8_t attribute = 0;
    QString name; ///< the bare name, without its folder, at most 260 characters
};

/// False when nothing matches `fileName`; otherwise fills `status` and returns true.
bool GetFindFileStatus(const QString& fileName, CFileStatus& status);

} // namespace qm
