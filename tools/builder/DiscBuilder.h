#pragma once

// Writes disc 1 and disc 2 of an encyclopedia as the reader finds them on a disc or in an
// installed copy:
//
//     ROOT/disc1/info_dat/CompressedArticles.idx, .dat   article records
//     ROOT/disc1/info_dat/CompressedMedia1.idx, .dat     pictures and maps of disc 1
//     ROOT/disc1/info_dat/qm03d2.mdb                     the content database (the reader
//                                                        keeps its copy beside the program)
//     ROOT/disc1/info_dat/KWMST.NDX, ROM_LINK.DAT, ...  the search files (SearchFiles.h);
//                                                        the reader keeps its copy of
//                                                        TITLELNK.DAT beside the program
//     ROOT/disc1/info_dat/DICTDEFS.ROM, dicmain.ndx,     the dictionary (SampleDictionary.h)
//                         dicmstr.ndx
//     ROOT/disc1/info_dat/qm03crd.htm, qm03ack.htm       the About box's texts (content/about)
//     ROOT/disc2/info_dat/CompressedMedia2.idx, .dat     pictures and maps of disc 2
//
// `build` makes the discs aside (OutputStage.h) and moves them into place only when complete,
// so a build that fails or is stopped leaves the discs that were there before. Same input, same
// bytes: nothing depends on time, order of files on disk or addresses.

#include "builder/Content.h"
#include "builder/PictureDrawer.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <string>

namespace qm::builder {

class DiscBuilder {
public:
    using Progress = std::function<void(const QString&)>;

    explicit DiscBuilder(const content::Encyclopedia& book, Progress progress = {});

    /// Builds both discs under `root`. Returns one line per file written. Throws
    /// std::runtime_error (or std::invalid_argument for content a format cannot hold) with
    /// the reason; the discs already under `root` are then left as they were.
    /// `completeBook`, when given, is called once the dictionary (which needs nothing of the
    /// book) is written and before anything else: what it adds to the book is then never held
    /// beside the dictionary's making.
    QStringList build(const QString& root, const std::function<void()>& completeBook = {});

    /// Writes both discs into `folder` (its "disc1" and "disc2", which must not exist yet), for
    /// a caller that checks them before it moves them into place; throws as `build` does.
    QStringList write(const QString& folder, const std::function<void()>& completeBook = {});

    /// The folders below the root that hold the discs: "disc1", "disc2".
    static QStringList discFolders();

    /// Takes the dictionary from GCIDE's dictd files in `folder`; without it (or when they
    /// are missing) the dictionary holds the built-in words.
    void setGcideFolder(const QString& folder) { gcideFolder_ = folder; }

    /// The data folder of disc 1 or 2 under `root`.
    static QString dataFolder(const QString& root, int disc);

private:
    void writeMedia(const QString& building, QStringList& report);
    /// The movie and sound-clip files, in the "Movies" and "Sound" folders of their discs.
    void writeClips(const QString& building, const PictureDrawer& drawer, QStringList& report);
    void writeArticles(const QString& building, QStringList& report);
    void say(const QString& text) const;

    const content::Encyclopedia& book_;
    Progress progress_;
    QString gcideFolder_;
    std::map<std::string, PictureGifs> pictures_; // by code
};

} // namespace qm::builder
