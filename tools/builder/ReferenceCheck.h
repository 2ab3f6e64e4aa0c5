#pragma once

// The whole-disc reference check: every reference that the discs and the sample site hold
// leads to an item that opens, an article or media record on a disc, a timeline of the
// content database, or a file the sample site serves; and every subject category named is
// one the reader knows. Each reference that leads nowhere is named with its kind, where it
// was found and what it points to. qmbuild fails the build when any is found.

#include <QString>
#include <QStringList>
#include <vector>

namespace qm::builder {

enum class ReferenceKind {
    MenuItem,        ///< the RINs the reader's menus open: the fallback and contributors pages
    ArticleLink,     ///< a link in an article's text or tables
    RelatedArticle,  ///< an article's related list
    VozeDuvizadItem, ///< a row of [Voze Duvizad Data]
    BrowsingList,    ///< a title of the Voze Duvizad or Browse Media title files
    Timeline,        ///< the article of a [Timelines] row
    FirstLine,       ///< a row of [First Line]
    TimeFrameEra,    ///< an item of an era in the Time Frame era file
    OnlineItem,      ///< a Back in Time or online article of [Flag File], served by the site
    OnlineList,      ///< a row of [Flag File MTL]: the disc article and the online item it lists
    UpdateList,      ///< a file named by the site's update list
    FlagIncrement,   ///< an item or a listing article of a flag-increment file
    MonthFile,       ///< the picture of a month in brief, the articles of an update file
    Category,        ///< a subject category given to an item
};

/// The kind as the findings name it ("menu item", "article link", ...).
QString referenceKindName(ReferenceKind kind);

struct DanglingReference {
    ReferenceKind kind;
    QString where;  ///< the file, table row or record that holds the reference
    QString target; ///< what it points to, as it stands there

    /// "KIND in WHERE: TARGET leads nowhere" (or "is no category the reader knows").
    QString text() const;
    bool operator==(const DanglingReference&) const = default;
};

struct ReferenceCheck {
    std::vector<DanglingReference> dangling;
    QStringList summary;  ///< how many references of each kind were followed
    QStringList problems; ///< files the check could not read
};

/// Follows every reference of the discs whose data folders are `disc1Data` and `disc2Data`
/// and of the sample site in `siteFolder`. Without a site folder (empty), the references to
/// online items and the site's own files are not followed.
ReferenceCheck checkReferences(const QString& disc1Data, const QString& disc2Data,
                               const QString& siteFolder);

} // namespace qm::builder
