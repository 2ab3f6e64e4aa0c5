#pragma once

// The reference part of the disc check (DiscChecker.h): every reference that the discs and the
// sample site hold leads to an item that opens, or to the place in it that it names: an
// article or media record on a disc, a section or table of an article, a timeline of the
// content database, a sound clip's file, a list of a picture record, a row of the flag tables,
// an update text or a file the sample site serves; and every subject category named is one the
// reader knows. Each reference is followed once, and each that leads nowhere is named once
// with its kind, where it was found and what it points to.

#include <QString>
#include <QStringList>
#include <vector>

namespace qm::builder {

enum class ReferenceKind {
    MenuItem,        ///< the RINs the reader's menus open: the fallback and contributors pages
    ArticleLink,     ///< a link in an article's text, with the section or table it names
    RelatedArticle,  ///< an article's related list
    TableLink,       ///< a link in a table cell, with the section it names
    InlinePicture,   ///< the picture a click on an inline picture opens
    MediaList,       ///< an item of an article's media list
    PictureArticle,  ///< the article of a picture record
    HotSpot,         ///< a link hot spot's target, a sound hot spot's clip
    ZoomOut,         ///< the map a map zooms out to
    Overlay,         ///< an overlay list (MAP_OLAY, TRA_OLAY) of a picture record, its members
    Group,           ///< a group (GROUP) of a picture record, its members
    VozeDuvizadItem, ///< a row of [Voze Duvizad Data]: an item of its content and disc
    BrowsingList,    ///< a title of the Voze Duvizad or Browse Media title files
    Timeline,        ///< the article of a [Timelines] row
    FirstLine,       ///< a row of [First Line]
    TimeFrameEra,    ///< an item of an era in the Time Frame era file
    OnlineItem,      ///< a Back in Time or online article of [Flag File], served by the site
    OnlineList,      ///< a row of [Flag File MTL]: the disc article and the online item it lists
    FlagKeyword,     ///< the [Flag File] row of a [Flag File Keyword] row
    UpdateList,      ///< a file named by the site's update list
    FlagIncrement,   ///< an item or a listing article of a flag-increment file's add line
    FlagDelete,      ///< the item a flag-increment file's delete line removes
    MonthFile,       ///< the picture of a month in brief, the articles of an update file
    UpdateKey,       ///< an update key of an article update file, with its update text
    Category,        ///< a subject category given to an item
};
inline constexpr int kReferenceKindCount = int(ReferenceKind::Category) + 1;

/// The kind as the findings name it ("menu item", "article link", ...).
QString referenceKindName(ReferenceKind kind);

struct DanglingReference {
    ReferenceKind kind;
    QString where;  ///< the file, table row or record that holds the reference
    QString target; ///< what it points to, as it stands there
    QString fault;  ///< what is wrong with it; empty: it leads nowhere

    /// "KIND in WHERE: TARGET leads nowhere" (or the fault: "names a section the article does
    /// not have", "is no category the reader knows", ...).
    QString text() const;
    bool operator==(const DanglingReference&) const = default;
};

struct ReferenceCheck {
    std::vector<DanglingReference> dangling;
    QStringList summary;  ///< how many references of each kind were followed
    QStringList problems; ///< files the check could not read
};

/// Follows every reference of the discs whose data folders are `disc1Data` and `disc2Data`
/// and of the sample site in `siteFolder`. Without a site folder (empty), an online item needs
/// only its online mark and the site's own files are not followed.
ReferenceCheck checkReferences(const QString& disc1Data, const QString& disc2Data,
                               const QString& siteFolder);

} // namespace qm::builder
