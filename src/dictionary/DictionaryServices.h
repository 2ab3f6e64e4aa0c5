#pragma once

// What the dictionary engine and the definitions document need of the application: the
// data-folder locator, a way to open files (tests hand in devices that fail), and the two
// ways failures reach the reader.

#include "data/reference/ReferenceServices.h"

#include <QIODevice>
#include <QString>
#include <functional>
#include <memory>

namespace qm::dict {

/// Where the dictionary's failures are shown. User-interface thread only.
class DictionaryReports {
public:
    virtual ~DictionaryReports() = default;
    /// A file or index error, shown through the search message box (texts begin ">>> ").
    virtual void searchMessage(const QString& text) = 0;
    /// A message box with the exclamation icon.
    virtual void exclamation(const QString& text) = 0;
};

/// Opens `path` read-only as raw bytes; null when it cannot be opened.
using FileOpener = std::function<std::unique_ptr<QIODevice>(const QString& path)>;

/// Opens an ordinary file.
std::unique_ptr<QIODevice> openFileReadOnly(const QString& path);

struct DictionaryServices {
    /// Finds the dictionary folder (type 13, disc 1); null takes the references' locator.
    DataFolderLocator* folders = nullptr;
    /// Empty opens ordinary files.
    FileOpener openFile;
    /// Null sends the texts to the Qt warning log.
    DictionaryReports* reports = nullptr;
};

/// The services with every empty member filled in with its default. Used by the engine and
/// the document; outside callers need not call it.
class DictionaryContext {
public:
    explicit DictionaryContext(DictionaryServices services);

    /// The dictionary folder on disc 1 (asking for the disc), ending with '/'; nullopt when
    /// it cannot be located.
    std::optional<QString> locateFolder() const;
    /// The path of `name` inside `folder`, found without regard to case when it exists.
    static QString filePath(const QString& folder, const char* name);
    std::unique_ptr<QIODevice> open(const QString& path) const;
    void searchMessage(const QString& text) const;
    void exclamation(const QString& text) const;

private:
    DictionaryServices services_;
};

} // namespace qm::dict
