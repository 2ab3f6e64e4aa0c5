#pragma once

// What the dictionary tests share: the three files laid out by hand from the format tables
// in a temporary folder, reports that record their texts, and devices that fail on demand.

#include "dictionary/DictionaryServices.h"
#include "support/TestData.h"

#include <QBuffer>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace dicttest {

/// One block of "dicmain.ndx": each (offset, word) as offset, length, word and NUL, then
/// zeros to 512 bytes.
QByteArray block(const std::vector<std::pair<std::uint32_t, std::string>>& entries);
/// One record of "dicmstr.ndx": the prefix length and up to five characters, NUL-filled.
QByteArray masterRecord(std::uint8_t prefix, const std::string& chars);

/// Records the texts the dictionary reports, tagged "search: " or "box: ".
class RecordingReports : public qm::dict::DictionaryReports {
public:
    void searchMessage(const QString& text) override { messages << "search: " + text; }
    void exclamation(const QString& text) override { messages << "box: " + text; }
    QStringList messages;
};

/// A file held in memory whose seeks or reads can be made to fail.
class FaultyDevice : public QBuffer {
public:
    explicit FaultyDevice(const QByteArray& bytes);
    bool failSeeks = false;
    bool failReads = false;
    bool seek(qint64 position) override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;

private:
    QByteArray bytes_;
};

/// A temporary dictionary folder with its locator, reports and services. A file can be
/// served through a FaultyDevice set up by `configure`.
class DictionaryFolder : public qm::DataFolderLocator {
public:
    DictionaryFolder();
    void write(const char* name, const QByteArray& bytes);
    void remove(const char* name);
    std::optional<QString> LocateDataPath(DataDirType type, int disc, bool prompt) override;
    /// Serves `name` from memory through a FaultyDevice that `configure` sets up.
    void makeFaulty(const char* name, std::function<void(FaultyDevice&)> configure);
    qm::dict::DictionaryServices services();

    bool located = true;
    RecordingReports reports;

private:
    QTemporaryDir dir_;
    QString faultyName_;
    std::function<void(FaultyDevice&)> configure_;
};

} // namespace dicttest
