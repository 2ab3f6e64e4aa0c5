#include "builder/SearchFiles.h"

#include "builder/ArticleRecords.h"
#include "builder/ContentSyntax.h"
#include "builder/KeywordIndexWriter.h"
#include "builder/PackedBody.h"
#include "builder/RomLinkWriter.h"
#include "builder/SubjectIndexWriter.h"
#include "builder/TimeFrameFiles.h"
#include "builder/TitleLinkWriter.h"
#include "data/db/VozeDuvizadSets.h"
#include "data/rin/Rin.h"
#include "search/RomLinkFile.h"
#include "search/TitleLinkFile.h"

#include <QDir>
#include <algorithm>
#include <array>
#include <map>
#include <optional>

namespace qm::builder {
namespace {

using namespace content;

// RIN link kinds of the items the sample holds.
constexpr int kKindArticle = 0;
constexpr int kKindAnimation = 1;
constexpr int kKindVideo = 2;
constexpr int kKindPicture = 3;
constexpr int kKindPictureAndSound = 4;
constexpr int kKindSimulation = 5;
constexpr int kKindMap = 6;
constexpr int kKindBubble = 9;

// The records that stand for the RINs of a range without one of their own: an article, a
// picture, a map, an animation and a video.
struct RangeRecord {
    std::uint32_t rin;
    int kind;
};
constexpr std::array<RangeRecord, 5> kRangeRecords = {{
    {20, kKindArticle},
    {2'000'461, kKindPicture},
    {3'000'258, kKindMap},
    {4'010'010, kKindAnimation},
    {4'020'019, kKindVideo},
}};

constexpr std::size_t kMaxSubjectEntries = 255;
// The paragraph number of date terms' positions: past any paragraph of the text.
constexpr int kDatePositionParagraph = 1023;

// 1-8 for GEO ... SOC; 0 for none.
int categoryDigit(const std::string& code)
{
    for (int digit = 1; digit <= 8; ++digit) {
        if (VozeDuvizadCategoryCode(digit).toStdString() == code)
            return digit;
    }
    return 0;
}

std::uint32_t titleSlots(const std::string& title)
{
    return std::uint32_t((kTitleLinkHeader + title.size() + 1 + kTitleLinkSlot - 1) /
                         kTitleLinkSlot);
}

// The pictures whose captions are searched, by the article that owns them.
std::map<std::uint32_t, std::vector<const Picture*>>
captionedPictures(const std::map<std::string, Picture>& pictures)
{
    std::map<std::uint32_t, std::vector<const Picture*>> picturesOf;
    for (const auto& [code, picture] : pictures) {
        if (!picture.caption.empty())
            picturesOf[picture.article].push_back(&picture);
    }
    return picturesOf;
}

// The words of an article as its record holds them: each section with its heading, then each
// table's cells.
void indexArticle(KeywordIndexWriter& keywords, std::uint16_t title, const Article& a)
{
    for (std::size_t s = 0; s < a.sections.size(); ++s) {
        std::vector<std::string_view> paragraphs;
        for (const Paragraph& p : a.sections[s].paragraphs) {
            if (p.kind == Paragraph::Kind::Text)
                paragraphs.push_back(p.body.text);
        }
        keywords.addSection(title, int(s), a.sections[s].title, paragraphs);
    }
    for (std::size_t t = 0; t < a.tables.size(); ++t) {
        std::vector<std::vector<std::string_view>> rows;
        for (const TableRow* row : recordRows(a.tables[t])) {
            rows.emplace_back();
            for (const TableCell* cell : recordCells(*row))
                rows.back().push_back(cell->body.text);
        }
        keywords.addTable(title, int(t), rows);
    }
}

// Time Frame's date terms of an item. Their hits lie just past the text of the field they
// name (as a heading's do), so they lead to the item and mark none of its text.
void addDateTerms(KeywordIndexWriter& keywords, std::uint16_t title, int field,
                  std::size_t textLength, const std::vector<std::string>& terms)
{
    const int start = int(std::min<std::size_t>(textLength, (1 << 17) - 1));
    for (std::size_t i = 0; i < terms.size(); ++i)
        keywords.add(terms[i], {title, packKwHit(field, start, 1),
                                packKwPosition(0, kDatePositionParagraph, 0, int(i) % 256)});
}

// The length of the text of an article's first section, as its record stores it.
std::size_t firstSectionLength(const Article& a)
{
    std::size_t length = 0;
    if (!a.sections.empty())
        for (const Paragraph& p : a.sections.front().paragraphs)
            if (p.kind == Paragraph::Kind::Text)
                length += p.body.text.size();
    return length;
}

class SubjectDrafts {
public:
    // The heading a title is filed under, made on first use.
    SubjectHeadingDraft* heading(const std::string& title)
    {
        std::string key = SubjectIndexWriter::headingFor(title);
        if (key.empty())
            return nullptr;
        auto [it, added] = index_.emplace(std::move(key), drafts_.size());
        if (added)
            drafts_.push_back({title, it->first, 0, {}});
        return &drafts_[it->second];
    }
    // A heading holds at most 255 entries; a synthetic corpus may offer more.
    static void add(SubjectHeadingDraft* heading, SubjectEntryDraft entry)
    {
        if (heading && heading->entries.size() < kMaxSubjectEntries)
            heading->entries.push_back(std::move(entry));
    }
    // Adds an article entry unless the heading lists that article already.
    static void addOnce(SubjectHeadingDraft* heading, SubjectEntryDraft entry)
    {
        if (!heading)
            return;
        const auto& listed = heading->entries;
        const auto same = [&](const SubjectEntryDraft& e) { return e.rinKey == entry.rinKey; };
        if (std::none_of(listed.begin(), listed.end(), same))
            add(heading, std::move(entry));
    }
    void write(SubjectIndexWriter& writer)
    {
        for (SubjectHeadingDraft& draft : drafts_)
            writer.add(std::move(draft));
    }

private:
    std::map<std::string, std::size_t> index_;
    std::vector<SubjectHeadingDraft> drafts_;
};

// The RIN link records of the pictures, maps and clips, and of the RIN ranges' own records.
void addPictureLinks(RomLinkWriter& romLinks, const Encyclopedia& book)
{
    for (const auto& [code, picture] : book.pictures) {
        // A picture is filed under the subject of its article; a map under geography.
        const auto owner = book.articles.find(picture.article);
        const std::string category = owner != book.articles.end() && !picture.map
                                         ? owner->second.category
                                         : std::string("GEO");
        // The table has no kind for a sound alone: a sound clip is filed as a picture with
        // sound, which the reader plays as a clip because its RIN is a sound clip's.
        const int kind = picture.clip.kind == Clip::Kind::Sound        ? kKindPictureAndSound
                         : picture.clip.kind == Clip::Kind::Animation  ? kKindAnimation
                         : picture.clip.kind == Clip::Kind::Video      ? kKindVideo
                         : picture.clip.kind == Clip::Kind::Simulation ? kKindSimulation
                         : picture.map                                 ? kKindMap
                         : !picture.panorama.empty()                   ? kKindBubble
                                                                       : kKindPicture;
        romLinks.add(rinOf(code), categoryDigit(category), kind, false, picture.disc);
    }
    for (const auto& [rin, kind] : kRangeRecords) {
        if (!book.articles.count(rin) && !book.pictures.count(CRin(rin).GetFileCode()))
            romLinks.add(rin, 0, kind, false, 1);
    }
}

// The subject index: each article under its own title, followed by its related articles
// and their headings; each section under its heading; each topic.
void fileSubjects(SubjectDrafts& subjects, const Encyclopedia& book,
                  const std::vector<const Article*>& articles)
{
    for (const Article* a : articles) {
        SubjectHeadingDraft* own = subjects.heading(a->title);
        SubjectDrafts::add(own, {std::int32_t(a->number), packKwHit(0, 0, 0), 0, a->title});
        for (const Related& r : a->related) {
            const auto related = book.articles.find(r.article);
            if (r.heading)
                SubjectDrafts::add(own, {kSiSubHeading, 0, 0, r.text});
            else if (related != book.articles.end())
                SubjectDrafts::add(
                    own, {std::int32_t(r.article), packKwHit(0, 0, 0), 0, related->second.title});
        }
    }
    for (const Article* a : articles) {
        const std::string ownHeading = SubjectIndexWriter::headingFor(a->title);
        const UnpackedArticle unpacked(*a);
        const std::vector<Section>& sections = unpacked.get().sections;
        for (std::size_t s = 0; s < sections.size(); ++s) {
            // A section headed with the article's own title is already filed under it.
            if (SubjectIndexWriter::headingFor(sections[s].title) == ownHeading)
                continue;
            SubjectDrafts::add(subjects.heading(sections[s].title),
                               {std::int32_t(a->number), packKwHit(int(s), 0, 0), 0, a->title});
        }
    }
    // Each topic of an article lists it under that heading, beside any title or section
    // heading of the same text, once.
    for (const Article* a : articles) {
        for (const std::string& topic : a->topics)
            SubjectDrafts::addOnce(subjects.heading(topic),
                                   {std::int32_t(a->number), packKwHit(0, 0, 0), 0, a->title});
    }
}

QString keywordFilesReport(const QString& folder, const KeywordIndexWriter& keywords)
{
    return QStringLiteral("%1KWMST.NDX ...: %2 words, %3 occurrences")
        .arg(QDir::toNativeSeparators(folder + u'/'))
        .arg(keywords.wordCount())
        .arg(keywords.occurrenceCount());
}

QStringList searchFilesReport(const QString& folder, QStringList report,
                              const TitleLinkWriter& titles, const RomLinkWriter& romLinks,
                              const SubjectIndexWriter& subjectIndex)
{
    const QString at = QDir::toNativeSeparators(folder + u'/');
    report << QStringLiteral("%1%2: %3 titles")
                  .arg(at, QString::fromLatin1(kTitleLinkFile))
                  .arg(titles.size());
    report << QStringLiteral("%1%2: %3 records")
                  .arg(at, QString::fromLatin1(kRomLinkFile))
                  .arg(romLinks.size());
    report << QStringLiteral("%1SSUBJECT.NDX, MASTER.NDX: %2 headings")
                  .arg(at)
                  .arg(subjectIndex.headingCount());
    return report;
}

} // namespace

const std::vector<std::string>& searchStopWords()
{
    static const std::vector<std::string> words = {
        "a",   "an",    "and",  "are", "as",  "at",   "be",    "by",  "for", "from",
        "has", "have",  "in",   "is",  "it",  "its",  "of",    "on",  "or",  "that",
        "the", "their", "this", "to",  "was", "were", "which", "with"};
    return words;
}

QStringList writeSearchFiles(const Encyclopedia& book, const QString& folder)
{
    TitleLinkWriter titles;
    // Written and let go before the subject index is drafted: the two are never held together.
    std::optional<KeywordIndexWriter> keywordWriter(std::in_place);
    KeywordIndexWriter& keywords = *keywordWriter;
    keywords.setStopWords(searchStopWords());
    RomLinkWriter romLinks;
    SubjectDrafts subjects;

    const SearchFileRoom room = searchFileRoom(book);
    if (room.articles < book.articles.size())
        throw std::runtime_error(room.refusal(book.articles.size()));

    // Each article is followed by the pictures it owns, whose captions are searched as part of
    // it: the keyword search attaches a picture's hits to the article just before it.
    auto picturesOf = captionedPictures(book.pictures);
    std::vector<const Article*> articles;
    for (const auto& [number, article] : book.articles) {
        const Article* a = &article;
        articles.push_back(a);
        const std::uint16_t title = titles.add(a->number, a->title);
        romLinks.add(a->number, categoryDigit(a->category), kKindArticle, false, 1);
        const UnpackedArticle unpacked(article);
        indexArticle(keywords, title, unpacked.get());
        const std::vector<std::string> dates = dateTermsOf(*a);
        addDateTerms(keywords, title, 0, firstSectionLength(unpacked.get()), dates);
        for (const Picture* picture : picturesOf[a->number]) {
            const std::uint16_t pictureTitle =
                titles.add(rinOf(picture->code), picture->title, title);
            keywords.addCaption(pictureTitle, picture->caption);
            // A picture is found for the periods of its article.
            addDateTerms(keywords, pictureTitle, kKwCaptionField, picture->caption.size(), dates);
        }
    }

    // Every search file lives in disc 1's data folder.
    keywords.write(folder, folder, folder);
    QStringList report{keywordFilesReport(folder, keywords)};
    keywordWriter.reset();

    addPictureLinks(romLinks, book);
    fileSubjects(subjects, book, articles);
    SubjectIndexWriter subjectIndex;
    subjects.write(subjectIndex);

    titles.write(folder);
    romLinks.write(folder);
    subjectIndex.write(folder, folder);

    return searchFilesReport(folder, std::move(report), titles, romLinks, subjectIndex);
}

SearchFileRoom searchFileRoom(const Encyclopedia& book)
{
    SearchFileRoomCounter counter(book.pictures);
    for (const auto& [number, article] : book.articles)
        counter.add(article);
    return counter.room();
}

SearchFileRoomCounter::SearchFileRoomCounter(const std::map<std::string, Picture>& pictures)
    : picturesOf_(captionedPictures(pictures))
{
    room_.romLinkRecords = pictures.size() + kRangeRecords.size();
}

void SearchFileRoomCounter::add(const Article& article)
{
    // An article's title and its captioned pictures' titles follow one another.
    std::size_t taken = titleSlots(article.title);
    if (const auto it = picturesOf_.find(article.number); it != picturesOf_.end()) {
        for (const Picture* picture : it->second)
            taken += titleSlots(picture->title);
    }
    room_.romLinkRecords += 1;
    room_.titleSlots += taken;
    if (room_.romLinkRecords <= kMaxRomRecords && room_.titleSlots <= kMaxTitleSlots)
        room_.articles += 1;
}

std::string SearchFileRoom::refusal(std::size_t articleCount) const
{
    std::string limits;
    if (romLinkRecords > kMaxRomRecords)
        limits += "ROM_LINK.DAT holds at most 40,000 records (one per article, picture and "
                  "map, and the range records) and the encyclopedia needs " +
                  std::to_string(romLinkRecords);
    if (titleSlots > kMaxTitleSlots)
        limits += std::string(limits.empty() ? "" : "; ") +
                  "TITLELNK.DAT names at most 65,534 slots of 16 bytes (16-bit title numbers) "
                  "and the titles need " +
                  std::to_string(titleSlots);
    return "the search files cannot hold the encyclopedia: " + limits + ". They have room for " +
           "the first " + std::to_string(articles) + " of its " + std::to_string(articleCount) +
           " articles.";
}

} // namespace qm::builder
