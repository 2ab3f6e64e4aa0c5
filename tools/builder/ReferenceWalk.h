#pragma once

// What the parts of the reference check share: the items references may lead to (the keys of
// both discs' stores, the content database's timelines and flag rows, the files the sample site
// serves) and the tally and findings so far. Each part follows the references of its own
// files: ReferenceRecords.cpp the article and picture records, ReferenceTables.cpp the
// database and the list files beside it, ReferenceSite.cpp the site's update files.

#include "builder/ReferenceCheck.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>

struct sqlite3;

namespace qm::builder {

inline constexpr char kArticleStore[] = "CompressedArticles";
inline constexpr const char* kMediaStores[] = {"CompressedMedia1", "CompressedMedia2"};

/// A RIN as the findings write it: seven digits.
QString rinText(std::uint32_t rin);

/// A [Flag File] type of an online article ("OC", "OL"), which the site serves.
bool isOnlineArticleType(const QString& type);

/// The lines of a text file without their line ends (none when it does not open).
QStringList textFileLines(const QString& path);

class ReferenceWalk {
public:
    ReferenceWalk(const QString& disc1Data, const QString& disc2Data, const QString& siteFolder);
    ~ReferenceWalk();
    ReferenceWalk(const ReferenceWalk&) = delete;
    ReferenceWalk& operator=(const ReferenceWalk&) = delete;

    const QString& dataFolder(int disc) const { return folders_[std::size_t(disc - 1)]; }
    const QString& siteFolder() const { return site_; }
    bool hasSite() const { return !site_.isEmpty(); }
    /// Disc 1's content database, or null when it does not open (a problem says so).
    sqlite3* database() const { return db_.get(); }

    /// Counts one reference of `kind` and names it when it does not lead anywhere.
    void follow(ReferenceKind kind, const QString& where, const QString& target, bool leads);
    /// Counts one reference of `kind` and names it with `fault` unless that is empty.
    void judge(ReferenceKind kind, const QString& where, const QString& target,
               const QString& fault);
    /// A subject category given to an item.
    void category(const QString& where, const QString& code);
    void problem(const QString& text) { result_.problems << text; }

    bool isArticle(std::uint32_t rin) const { return articles_.count(rin) > 0; }
    /// A six-digit article code, as the update files and [Flag File MTL] name articles.
    bool isArticleCode(const QString& code) const;
    /// The disc whose media store holds `rin`, 0 for none.
    int mediaDisc(std::uint32_t rin) const;
    bool isTimeline(std::uint32_t rin) const { return timelines_.count(rin) > 0; }
    /// A [Flag File] row of the content database has this RIT (without regard to case).
    bool isFlagItem(const QString& rit) const;
    bool servedBySite(const QString& name) const;
    /// An article, timeline or media item on a disc, or an online item (served by the site
    /// when there is one).
    bool opens(std::uint32_t rin) const;

    /// The findings, with the tally of the references followed as the summary.
    ReferenceCheck finish();

private:
    void readStores();
    void openDatabase();

    struct CloseDatabase {
        void operator()(sqlite3* db) const;
    };

    std::array<QString, 2> folders_;
    QString site_;
    std::set<std::uint32_t> articles_, timelines_;
    std::map<std::uint32_t, int> media_;      // RIN -> disc
    std::set<QString> siteFiles_, flagItems_; // lower case
    std::unique_ptr<sqlite3, CloseDatabase> db_;
    std::map<ReferenceKind, int> followed_;
    ReferenceCheck result_;
};

void followRecordReferences(ReferenceWalk& walk);
void followTableReferences(ReferenceWalk& walk);
void followSiteReferences(ReferenceWalk& walk);

} // namespace qm::builder
