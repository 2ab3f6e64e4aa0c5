#pragma once

// What every fuzz target shares: splitting one input into the several files a format needs,
// a scratch folder for readers that open files by path, and quiet reports.
//
// An input for a format of several files holds them one after the other, separated by
// kPartSeparator (fuzz/make-seeds.py joins the seed files the same way). Parts that are
// missing are empty.

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace qmfuzz {

inline constexpr std::string_view kPartSeparator = "#QMPART#";

/// The first `count` parts of the input; the last part takes the rest of it.
std::vector<std::string_view> splitParts(const std::uint8_t* data, std::size_t size,
                                         std::size_t count);

inline QByteArray bytesOf(std::string_view part)
{
    return QByteArray(part.data(), static_cast<qsizetype>(part.size()));
}

/// Writes `bytes` as `name` into this process's scratch folder (in /dev/shm when there is
/// one) and returns the file's path. The folder lives as long as the process, and each file
/// stays open between executions and is overwritten in place (opened anew when a reader has
/// removed or replaced it).
QString writeScratch(const QString& name, std::string_view bytes);
/// The scratch folder, without a trailing '/'.
QString scratchFolder();

/// Whether the harness may skip inputs that declare huge pictures before decoding them (the
/// search); the regression pass sets QM_FUZZ_UNCAPPED=1 and decodes every input.
bool pictureCapOn();

/// Silences the Qt log and the search engines' message sink: the targets feed them bad files
/// on purpose, and printing every complaint would slow the search down. Idempotent.
void quietReports();

} // namespace qmfuzz
