#include "builder/SearchFiles.h"

#include "builder/KeywordIndexWriter.h"
#include "builder/RomLinkWriter.h"
#include "builder/SubjectIndexWriter.h"
#include "builder/TitleLinkWriter.h"
#include "data/db/VozeDuvizadSets.h"
#include "data/rin/Rin.h"
#include "search/RomLinkFile.h"
#include "search/TitleLinkFile.h"

#include <QDir>
#include <algorithm>
#include <array>
#include <map>
#include <set>

namespace qm::builder {
namespace {

using namespace content;

// RIN link kinds of the items the sample holds.
constexpr int kKindArticle = 0;
constexpr int kKindPicture = 3;
constexpr int kKindMap = 6;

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
    {4'010'010, 1}, // animation
    {4'020'019, 2}, // video
}};

// A picture's caption hits are in field 221.
constexpr int kCaptionField = 221;
constexpr std::size_t kMaxSubjectEntries = 255;
constexpr std::uint32_t kLastTitleNumber = 0xFFFE;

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

// Articles the RIN link table has room for beside every picture and the range records.
std::size_t articleRoom(const Encyclopedia& book)
{
    const std::size_t others = book.pictures.size() + kRangeRecords.size();
    return others < kMaxRomRecords ? kMaxRomRecords - others : 0;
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
    KeywordIndexWriter keywords;
    keywords.setStopWords(searchStopWords());
    RomLinkWriter romLinks;
    SubjectDrafts subjects;

    // Each article is followed by the pictures it owns, whose captions are searched as part of
    // it: the keyword search attaches a picture's hits to the article just before it.
    std::map<std::uint32_t, std::vector<const Picture*>> picturesOf;
    for (const auto& [code, picture] : book.pictures) {
        if (!picture.caption.empty())
            picturesOf[picture.article].push_back(&picture);
    }
    // Articles go in number order while the RIN link table has room and title numbers last.
    std::vector<const Article*> articles;
    std::set<std::uint32_t> indexed;
    const std::size_t room = articleRoom(book);
    std::uint32_t nextTitle = 1;
    for (const auto& [number, article] : book.articles) {
        if (articles.size() == room || nextTitle > kLastTitleNumber)
            break;
        const Article* a = &article;
        articles.push_back(a);
        const std::uint16_t title = titles.add(a->number, a->title);
        nextTitle += titleSlots(a->title);
        indexed.insert(a->number);
        romLinks.add(a->number, categoryDigit(a->category), kKindArticle, false, 1);
        for (std::size_t s = 0; s < a->sections.size(); ++s) {
            std::vector<std::string_view> paragraphs;
            for (const Paragraph& p : a->sections[s].paragraphs) {
                if (p.kind == Paragraph::Kind::Text)
                    paragraphs.push_back(p.body.text);
            }
            keywords.addSectionParagraphs(title, int(s), paragraphs);
        }
        for (const Picture* picture : picturesOf[a->number]) {
            if (nextTitle > kLastTitleNumber)
                break;
            keywords.addSectionText(titles.add(rinOf(picture->code), picture->title, title),
                                    kCaptionField, picture->caption);
            nextTitle += titleSlots(picture->title);
        }
    }

    for (const auto& [code, picture] : book.pictures) {
        // A picture is filed under the subject of its article; a map under geography.
        const auto owner = book.articles.find(picture.article);
        const std::string category = owner != book.articles.end() && !picture.map
                                         ? owner->second.category
                                         : std::string("GEO");
        romLinks.add(rinOf(code), categoryDigit(category), picture.map ? kKindMap : kKindPicture,
                     false, picture.disc);
    }
    for (const auto& [rin, kind] : kRangeRecords) {
        if (!book.articles.count(rin) && !book.pictures.count(CRin(rin).GetFileCode()))
            romLinks.add(rin, 0, kind, false, 1);
    }

    // The subject index: each article under its own title, followed by its related articles
    // and their headings; each section under its heading.
    for (const Article* a : articles) {
        SubjectHeadingDraft* own = subjects.heading(a->title);
        SubjectDrafts::add(own, {std::int32_t(a->number), packKwHit(0, 0, 0), 0, a->title});
        for (const Related& r : a->related) {
            const auto related = book.articles.find(r.article);
            if (r.heading)
                SubjectDrafts::add(own, {kSiSubHeading, 0, 0, r.text});
            else if (related != book.articles.end() && indexed.count(r.article))
                SubjectDrafts::add(
                    own, {std::int32_t(r.article), packKwHit(0, 0, 0), 0, related->second.title});
        }
    }
    for (const Article* a : articles) {
        for (std::size_t s = 0; s < a->sections.size(); ++s)
            SubjectDrafts::add(subjects.heading(a->sections[s].title),
                               {std::int32_t(a->number), packKwHit(int(s), 0, 0), 0, a->title});
    }
    // Each topic of an article lists it under that heading, beside any title or section
    // heading of the same text, once.
    for (const Article* a : articles) {
        for (const std::string& topic : a->topics)
            SubjectDrafts::addOnce(subjects.heading(topic),
                                   {std::int32_t(a->number), packKwHit(0, 0, 0), 0, a->title});
    }
    SubjectIndexWriter subjectIndex;
    subjects.write(subjectIndex);

    // Every search file lives in disc 1's data folder.
    keywords.write(folder, folder, folder);
    titles.write(folder);
    romLinks.write(folder);
    subjectIndex.write(folder, folder);

    const QString at = QDir::toNativeSeparators(folder + u'/');
    QStringList report;
    report << QStringLiteral("%1KWMST.NDX ...: %2 words, %3 occurrences")
                  .arg(at)
                  .arg(keywords.wordCount())
                  .arg(keywords.occurrenceCount());
    report << QStringLiteral("%1%2: %3 titles")
                  .arg(at, QString::fromLatin1(kTitleLinkFile))
                  .arg(titles.size());
    report << QStringLiteral("%1%2: %3 records")
                  .arg(at, QString::fromLatin1(kRomLinkFile))
                  .arg(romLinks.size());
    report << QStringLiteral("%1SSUBJECT.NDX, MASTER.NDX: %2 headings")
                  .arg(at)
                  .arg(subjectIndex.headingCount());
    if (articles.size() < book.articles.size())
        report << QStringLiteral("the search files hold the first %1 of %2 articles")
                      .arg(articles.size())
                      .arg(book.articles.size());
    return report;
}

} // namespace qm::builder
