/*
 * Builds a thumbnail in two steps: captionOf picks the line of text, from a table lookup or the
 * item's own title, then thumbnailOf switches on the media type to choose the widget that carries
 * it. The three table lookups share query, which keeps a recordset open between calls and re-runs
 * it with a new parameter. CreateThumbnail is where failures end: the helpers under it throw or
 * return null, and it turns the exceptions it catches into a null result. The constructor fills
 * every empty service, so the other methods call them without a test.
 */
#include "media/ui/CThumbnailFactory.h"

#include "data/db/DatabaseError.h"
#include "data/db/FlagSet.h"
#include "data/db/TableSets.h"
#include "data/db/XDatabase.h"
#include "data/reference/NotSupportedError.h"
#include "data/reference/Reference.h"
#include "data/rin/Rin.h"
#include "media/CGrfDocument.h"
#include "media/MediaServices.h"
#include "media/ui/CAudioPopUpButton.h"
#include "media/ui/CAudioTextThumb.h"
#include "media/ui/CBitmapThumb.h"
#include "media/ui/CMiniArtThumb.h"
#include "media/ui/CTextThumb.h"
#include "platform/Cp1252.h"
#include "platform/PathResolver.h"
#include "ui/AppServices.h"
#include "ui/CDib.h"

#include <QDir>
#include <new>

namespace {

CXDatabase* applicationDatabase()
{
    qm::AppServices* app = qm::appServices();
    return app ? app->GetDatabase() : nullptr;
}

std::optional<CThumbnailFactory::PictureRecord> readPictureDocument(const CReference& item,
                                                                    bool withPicture)
{
    CGrfDocument document;
    if (!document.Create(item, true))
        return std::nullopt;
    CThumbnailFactory::PictureRecord record;
    record.title = std::string(document.GetTitle());
    // Without this the record's thumbnail stays null. soundThumb asks that way, since it needs to
    // know only whether the record loads.
    if (withPicture)
        record.thumbnail = document.GetThumbnailPicture();
    return record;
}

std::optional<QString> applicationSoundFolder()
{
    qm::AppServices* app = qm::appServices();
    QString folder;
    // The emptiness test must come after the call that fills the folder. An empty folder counts as
    // not found because a clip path built on it would point into the current directory.
    if (!app || !app->LocateDataPath(folder, DATADIR_SOUND, 1, true) || folder.isEmpty())
        return std::nullopt;
    return folder;
}

std::unique_ptr<CThumbnail> timelineTextCard(const CReference& item, const std::string& caption)
{
    return std::make_unique<CTextThumb>(&item, &caption, nullptr);
}

/// "AU" and the RIN modulo 1,000,000 in six digits, in the sound folder (any case on disc).
QString clipPath(const QString& folder, std::uint32_t rin)
{
    // RIN 6,001,234 leaves 1,234, which is padded to AU001234.mov.
    const QString name = QStringLiteral("AU%1.mov").arg(rin % 1'000'000, 6, 10, QLatin1Char('0'));
    // When the lookup finds no match, the plain joined path is returned, so a result does not
    // prove that the file exists.
    return qm::resolvePathNoCase(folder, name).value_or(QDir(folder).filePath(name));
}

std::string cp1252(const QString& text)
{
    return qm::toCp1252(text);
}

} // namespace

CThumbnailFactory::CThumbnailFactory()
    : CThumbnailFactory(Services{})
{
}

CThumbnailFactory::CThumbnailFactory(Services services)
    : services_(std::move(services))
{
    // The default is a function rather than a pointer fetched now, so the application's database
    // is asked for at the moment a recordset is opened.
    if (!services_.database)
        services_.database = applicationDatabase;
    if (!services_.readPicture)
        services_.readPicture = readPictureDocument;
    if (!services_.soundFolder)
        services_.soundFolder = applicationSoundFolder;
    if (!services_.report)
        services_.report = qm::warnReader;
    if (!services_.timelineThumb)
        services_.timelineThumb = timelineTextCard;
}

// Defined here because the header only forward-declares the recordset classes, and unique_ptr
// needs the complete types to delete them.
CThumbnailFactory::~CThumbnailFactory()
{
    ReleaseRecordsets();
}

void CThumbnailFactory::SetTimelineThumbMaker(TimelineThumbMaker maker)
{
    // An empty maker restores the text card, which keeps the member callable for thumbnailOf.
    services_.timelineThumb = maker ? std::move(maker) : TimelineThumbMaker(timelineTextCard);
}

int CThumbnailFactory::OnIdle()
{
    ReleaseRecordsets();
    return 0;
}

// Does nothing when no recordset is open. The next lookup in a table opens it afresh and counts in
// opens_.
void CThumbnailFactory::ReleaseRecordsets()
{
    timelines_.reset();
    firstLines_.reset();
    flags_.reset();
}

bool CThumbnailFactory::HasOpenRecordsets() const
{
    return timelines_ || firstLines_ || flags_;
}

// Gives the recordset standing on the row for one value, or null when there is no row or no open
// database. The pointer belongs to `set`, so callers copy the field out before the next query or
// release. The filter is used only at opening; each recordset must therefore be queried with the
// same filter and parameter name every time.
template <class Set>
Set* CThumbnailFactory::query(std::unique_ptr<Set>& set, const QString& filter,
                              const QString& param, const QVariant& value)
{
    if (set) {
        set->SetParam(param, value);
        try {
            set->Requery();
        } catch (const qm::DatabaseError& e) {
            // Opening reports its own errors; a re-run is reported here, the same way.
            set->GetDatabase()->Report(qm::ReportIcon::Plain, e.message());
            // The failed recordset stays in its member. CreateThumbnail drops it in its handler; a
            // direct caller of the lookups gets a fresh opening only after ReleaseRecordsets.
            throw;
        }
    } else {
        CXDatabase* database = services_.database();
        if (!database || !database->IsOpen())
            return nullptr;
        auto opened = std::make_unique<Set>(database);
        opened->SetFilter(filter);
        opened->SetParam(param, value);
        opened->OpenSet(QString(), true);
        ++opens_;
        // Stored last: if OpenSet throws, the member stays empty, opens_ is unchanged and the next
        // call tries to open again.
        set = std::move(opened);
    }
    // A missing row is no error, and the recordset stays open for the next value.
    return set->IsEOF() ? nullptr : set.get();
}

std::string CThumbnailFactory::GetFirstLine(std::uint32_t rin)
{
    // The code is matched as text, so short RINs need their leading zeros: 42 becomes "0000042".
    const QString code = QStringLiteral("%1").arg(rin, 7, 10, QLatin1Char('0'));
    const FirstLineSet* row = query(firstLines_, QStringLiteral("[Rin Code] = :RinCode"),
                                    QStringLiteral("RinCode"), code);
    return row ? cp1252(row->m_FirstLine) : std::string();
}

std::string CThumbnailFactory::GetFlagDescription(std::uint32_t rin)
{
    std::string code;
    try {
        code = CRin(rin).GetFileCode();
    } catch (const CRinException&) {
        return {}; // a RIN of no known kind has no row
    }
    const CFlagSet* row = query(flags_, QStringLiteral("[RIT] = :Rit"), QStringLiteral("Rit"),
                                QString::fromLatin1(code));
    return row ? cp1252(row->m_Description) : std::string();
}

std::string CThumbnailFactory::GetTimelineArticleTitle(std::uint32_t rin)
{
    // The signed 64-bit type holds every 32-bit RIN, while a signed 32-bit one would turn those
    // from 2,147,483,648 up negative.
    const CTimelinesSet* row =
        query(timelines_, QStringLiteral("[RIN] = :Rin"), QStringLiteral("Rin"), qint64(rin));
    return row ? cp1252(row->m_ArticleTitle) : std::string();
}

std::unique_ptr<CThumbnail> CThumbnailFactory::CreateThumbnail(const CReference& item)
{
    // Exceptions of types not caught here pass on to the caller.
    try {
        return thumbnailOf(item);
    } catch (const std::bad_alloc&) {
        services_.report(QString::fromLatin1(kNoMemory));
    } catch (const qm::NotSupportedError& e) {
        // The reader's text is preferred; what() steps in when the error carries none.
        const std::string& text = e.userMessage().empty() ? std::string(e.what()) : e.userMessage();
        services_.report(QString::fromStdString(text));
    } catch (const qm::DatabaseError&) {
        // The recordset has reported it; open afresh next time.
        ReleaseRecordsets();
    }
    return nullptr;
}

// Sets alternateTitle only on the online path, so for disc and timeline items it stays as the
// caller passed it, which is empty in thumbnailOf. Timeline items are sorted out first, whatever
// their availability or RIN.
std::string CThumbnailFactory::captionOf(const CReference& item, std::string& alternateTitle)
{
    const std::uint32_t rin = item.GetRin();
    const std::uint32_t kind = item.GetMediaType();
    if (kind == qm::kMediaTimeline)
        return GetTimelineArticleTitle(rin);
    const bool available = item.IsAvailable();
    // Both conditions must hold. An available item with RIN 6,001,234 gets its first line, but RIN
    // 10,000,000 takes the online caption even once it is available. Mini-articles need no lookup
    // because their thumbnail takes no caption.
    if (available && rin <= kLastDiscRin)
        return kind == qm::kMediaMiniArticle ? std::string() : GetFirstLine(rin);
    // An online item: its title and its description from the flag table.
    alternateTitle = item.GetTitle();
    return item.GetTitle() + ' ' + GetFlagDescription(rin);
}

std::unique_ptr<CThumbnail> CThumbnailFactory::thumbnailOf(const CReference& item)
{
    std::string alternateTitle;
    // Made before the switch, so a database error in the lookup ends the call even for a kind that
    // would get no thumbnail.
    const std::string caption = captionOf(item, alternateTitle);
    switch (item.GetMediaType()) {
    case MEDIA_ARTICLE:
    case MEDIA_TABLE:
        return std::make_unique<CTextThumb>(&item, &caption, &alternateTitle);
    case MEDIA_ANIMATION:
    case MEDIA_VIDEO:
    case MEDIA_PICTURE:
    case MEDIA_SIMULATION:
    case MEDIA_QTVR:
    case MEDIA_PHOTOBUBBLES:
        return pictureThumb(item, caption, alternateTitle, false);
    case MEDIA_PICTUREANDSOUND:
    case MEDIA_SOUND:
        return soundThumb(item, caption, alternateTitle);
    case MEDIA_MAP:
        return pictureThumb(item, caption, alternateTitle, true);
    case qm::kMediaMiniArticle:
        return std::make_unique<CMiniArtThumb>(&item);
    case qm::kMediaTimeline:
        return services_.timelineThumb(item, caption);
    case qm::kMediaNoFile:
        // This kind is explained to the reader through CreateThumbnail, whereas an unknown kind
        // below gives null without a message.
        throw qm::NotSupportedError("no thumbnail for kind 0x40000", kNoThumbnailKind);
    default:
        return nullptr;
    }
}

std::unique_ptr<CThumbnail> CThumbnailFactory::pictureThumb(const CReference& item,
                                                            const std::string& caption,
                                                            const std::string& alternateTitle,
                                                            bool map)
{
    std::optional<PictureRecord> record = services_.readPicture(item, true);
    if (!record || !record->thumbnail)
        return std::make_unique<CTextThumb>(&item, &caption, &alternateTitle);
    // A map's status text is the title of its picture record.
    if (map)
        return std::make_unique<CBitmapThumb>(std::move(record->thumbnail), &item, &record->title);
    // Tested after the text card and map cases, so a link is refused only for a non-map item whose
    // record does hold a picture.
    if (item.GetLink() != 0)
        throw qm::NotSupportedError("no thumbnail for a linked picture", kLinkedPicture);
    return std::make_unique<CBitmapThumb>(std::move(record->thumbnail), &item, &caption);
}

std::unique_ptr<CThumbnail> CThumbnailFactory::soundThumb(const CReference& item,
                                                          const std::string& caption,
                                                          const std::string& alternateTitle)
{
    const std::uint32_t rin = item.GetRin();
    // Both ends belong to the range. The test comes before the folder lookup, so an item outside
    // it never causes a prompt for the disc.
    if (rin < kFirstSound || rin > kLastSound)
        return nullptr;
    const std::optional<QString> folder = services_.soundFolder();
    if (!folder)
        return nullptr; // the locator has asked for the disc already
    if (!services_.readPicture(item, false))
        return std::make_unique<CTextThumb>(&item, &caption, &alternateTitle);
    // The lookup is made again instead of using the caption, because captionOf gives an
    // unavailable item its title and flag description. The audio card gets the first line in
    // either case.
    const std::string firstLine = GetFirstLine(rin);
    auto thumb = std::make_unique<CAudioTextThumb>(&item, &firstLine);
    thumb->SetSoundPath(clipPath(*folder, rin));
    return thumb;
}
