#pragma once

// The thumbnail factory: turns a reference into the right thumbnail for the item's kind, with
// the line of text that goes with it. Pictures, movies, simulations, bubble views and maps
// become framed miniatures (CBitmapThumb), sounds cards with a speaker button
// (CAudioTextThumb), articles and tables text cards (CTextThumb), mini-articles their view
// (CMiniArtThumb) and timeline items the timeline maker's tile.
//
// The caption comes from three tables of the content database: "[First Line]" for items of the
// discs, "[Flag File]" descriptions for online items, "[Timelines]" for timeline items. Each
// table is read through a recordset opened on first use and re-run with a new parameter for
// every later thumbnail, so filling a grid opens each table once; the program's idle pass
// (OnIdle) closes them. Every value reaches SQL as a bound parameter.
//
// Using it:
//   CThumbnailFactory factory;                     // the application's database and discs
//   auto thumb = factory.CreateThumbnail(item);    // null when the item gets none
//   if (thumb && thumb->CreateAt(parent, x, y)) ...
//   factory.OnIdle();                              // closes the recordsets
//
// A failure gives no thumbnail: running out of memory shows "Insufficient memory to create
// thumbnail.", a kind without thumbnails and a linked picture show why, a database error has
// been reported by its recordset, and a sound folder that cannot be found shows nothing.
// User-interface thread only.

#include "media/ui/ThumbnailMaker.h"

#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class CDib;
class CFlagSet;
class CTimelinesSet;
class CXDatabase;
class FirstLineSet;

class CThumbnailFactory : public qm::ThumbnailMaker {
public:
    static constexpr const char* kNoMemory = "Insufficient memory to create thumbnail.";
    static constexpr const char* kNoThumbnailKind = "This kind of item has no thumbnail.";
    static constexpr const char* kLinkedPicture = "A linked picture has no thumbnail.";
    /// Sound clips have RINs in this range; other sound items get no thumbnail.
    static constexpr std::uint32_t kFirstSound = 6'000'000;
    static constexpr std::uint32_t kLastSound = 6'999'999;
    /// RINs above this one are online items: their caption comes from the flag table.
    static constexpr std::uint32_t kLastDiscRin = 9'999'999;

    /// What an item's picture record gives its thumbnail.
    struct PictureRecord {
        std::unique_ptr<CDib> thumbnail; ///< the thumbnail picture; null when it has none
        std::string title;               ///< Windows-1252
    };
    /// Makes the tile of a timeline item with its caption (the article's title, Windows-1252).
    using TimelineThumbMaker =
        std::function<std::unique_ptr<CThumbnail>(const CReference&, const std::string&)>;

    /// What the factory reads and where it reports; an empty member takes the default.
    struct Services {
        /// The content database (default: the application's); null gives empty captions.
        std::function<CXDatabase*()> database;
        /// Reads the item's picture record as a preview, with its thumbnail picture when
        /// `withPicture`; nullopt when it does not load (the reader has been told why).
        /// Default: a picture document.
        std::function<std::optional<PictureRecord>(const CReference&, bool withPicture)>
            readPicture;
        /// The folder of the sound clips on disc 1, prompting for the disc (default: the
        /// application's data folders); nullopt when it cannot be found.
        std::function<std::optional<QString>()> soundFolder;
        /// Shows a failure to the reader (default: the media warning).
        std::function<void(const QString&)> report;
        /// Default: a text card.
        TimelineThumbMaker timelineThumb;
    };

    CThumbnailFactory();
    explicit CThumbnailFactory(Services services);
    ~CThumbnailFactory() override;
    CThumbnailFactory(const CThumbnailFactory&) = delete;
    CThumbnailFactory& operator=(const CThumbnailFactory&) = delete;

    /// A new thumbnail without a window for a copy of `item`, or null when it gets none.
    std::unique_ptr<CThumbnail> CreateThumbnail(const CReference& item);
    std::unique_ptr<CThumbnail> MakeThumbnail(const CReference& item) override
    {
        return CreateThumbnail(item);
    }

    /// The "[First Line]" text of item `rin` (Windows-1252); empty when the table has no row.
    /// Database errors are thrown on as qm::DatabaseError.
    std::string GetFirstLine(std::uint32_t rin);
    /// The "[Description]" of the "[Flag File]" row of `rin`'s file code; empty when there is
    /// none. Database errors are thrown on.
    std::string GetFlagDescription(std::uint32_t rin);
    /// The "[Article Title]" of the "[Timelines]" row of `rin`; empty when there is none.
    std::string GetTimelineArticleTitle(std::uint32_t rin);

    /// Closes the recordsets; returns 0 (no more idle time wanted).
    int OnIdle();
    void ReleaseRecordsets();

    void SetTimelineThumbMaker(TimelineThumbMaker maker);

    /// How many times a recordset was opened (not re-run) since the factory was made.
    int RecordsetOpens() const { return opens_; }
    bool HasOpenRecordsets() const;

private:
    std::unique_ptr<CThumbnail> thumbnailOf(const CReference& item);
    std::string captionOf(const CReference& item, std::string& alternateTitle);
    /// A picture or a map (whose status text is its record's title).
    std::unique_ptr<CThumbnail> pictureThumb(const CReference& item, const std::string& caption,
                                             const std::string& alternateTitle, bool map);
    std::unique_ptr<CThumbnail> soundThumb(const CReference& item, const std::string& caption,
                                           const std::string& alternateTitle);
    template <class Set>
    Set* query(std::unique_ptr<Set>& set, const QString& filter, const QString& param,
               const QVariant& value);

    Services services_;
    std::unique_ptr<CTimelinesSet> timelines_;
    std::unique_ptr<FirstLineSet> firstLines_;
    std::unique_ptr<CFlagSet> flags_;
    int opens_ = 0;
};
