#pragma once

// What picture documents ask of the application: the media stores of the two discs, the
// download of items delivered online, and a way to warn the reader. The application installs
// them once; tests install fakes. Whatever is missing falls back to a default (see below).

#include <QString>
#include <functional>

class CMediaStores;
class CReference;

namespace qm {

/// Fetches the file of an item delivered online that is not downloaded yet.
class OnlineItemDownloader {
public:
    virtual ~OnlineItemDownloader() = default;
    /// Downloads the item's file with progress and a Stop button and records it; false on
    /// failure or cancel. The downloader reports its own errors.
    virtual bool DownloadOnlineItem(const CReference& item) = 0;
};

struct MediaServices {
    /// The media stores; null uses sharedMediaStores().
    CMediaStores* stores = nullptr;
    /// Null: no item can be downloaded, so an item that is not available does not open.
    OnlineItemDownloader* downloader = nullptr;
    /// Shows a warning and returns when the reader has seen it; empty: the window kit's
    /// message box with a warning icon.
    std::function<void(const QString&)> warn;
};

/// Used on the user-interface thread only.
const MediaServices& mediaServices();
void setMediaServices(MediaServices services);

/// The media stores of the run: "CompressedMedia1" and "CompressedMedia2" in the content
/// folder of each disc (found through the references' data-folder locator, prompting for the
/// disc), each opened on first use and kept until the program ends.
CMediaStores& sharedMediaStores();

/// The stores documents read from: the installed ones, else the shared ones.
CMediaStores& mediaStores();
/// Warns the reader through the installed sink.
void warnReader(const QString& text);

} // namespace qm
