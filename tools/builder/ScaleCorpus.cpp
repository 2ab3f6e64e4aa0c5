/*
 * Makes synthetic articles and pictures from one seeded random stream. The generator first builds
 * a ranked word list, then adds its pictures to the book, then makes the articles one by one and
 * passes each to a callback, so it never holds the whole set of articles itself. The pictures must
 * come first because every article picks one of them. All choices draw on the same stream, so
 * adding, removing or moving a draw changes everything made after it.
 */
#include "builder/ScaleCorpus.h"

#include "builder/PackedBody.h"
#include "builder/SearchFiles.h"

#include <QFile>

#include <algorithm>
#include <stdexcept>

namespace qm::builder {
namespace {

using namespace content;

// A small generator of our own, so the corpus does not depend on a library's distributions.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next()
    {
        // This is the SplitMix64 step: the state advances by a fixed odd constant and the output
        // is a mixed copy of it. Unsigned wrap-around is intended, and any seed works, zero
        // included.
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    /// A number from `low` to `high`, both included.
    int between(int low, int high)
    {
        // `low` must not exceed `high`: a span of zero would divide by zero. For 20 to 80 the
        // remainder is taken by 61, giving 0-60 to add to 20.
        return low + static_cast<int>(next() % static_cast<std::uint64_t>(high - low + 1));
    }
    bool chance(int percent) { return between(1, 100) <= percent; }
    /// A number in [0, 1).
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

private:
    std::uint64_t state_;
};

// Eighteen syllables pair into 324 fallback words, all in lower-case a-z as capitalised() needs.
const char* const kSyllables[] = {"ka", "lo", "mi", "ren", "tas", "vo", "pel", "dun", "si",
                                  "bra", "ne", "tor", "ul", "wen", "ga", "fi", "mar", "ost"};
// The draws and remainders that index this table and the colours use the bounds 0-7 directly, so
// both must keep at least eight entries.
const char* const kCategories[] = {"GEO", "HIS", "HUM", "IND", "LIF", "PHY", "REC", "SOC"};
const char* const kColours[] = {"#c0392b", "#2980b9", "#27ae60", "#f39c12",
                                "#8e44ad", "#16a085", "#7f8c8d", "#d35400"};

// Makes one corpus. The book, options and callback are held by reference and must outlive the
// object; makeScaleCorpus uses it as a temporary within one statement.
class Generator {
public:
    Generator(Encyclopedia& book, const ScaleOptions& o,
              const std::function<void(Article&&)>& take)
        : book_(book), options_(o), take_(take), random_(o.seed)
    {
        for (const QString& w : loadWordList(o.wordList))
            words_.push_back(w.toStdString());
        if (words_.empty()) {
            for (const char* a : kSyllables)
                for (const char* b : kSyllables)
                    words_.push_back(std::string(a) + b);
        }
        // One picture per hundred articles, so 40,000 articles share 400. The minimum of one
        // matters for small corpora, as an article picks from the picture list without checking
        // that it is empty.
        pictureCount_ = std::max(1, o.articles / 100);
        rankWords();
    }

    void run()
    {
        for (int i = 0; i < pictureCount_; ++i)
            addPicture(i);
        for (int i = 0; i < options_.articles; ++i)
            addArticle(i);
    }

private:
    // Text words follow Zipf's law, as in real text: the word of rank r (from 1) is drawn
    // with a chance proportional to 1/r. As in real text the most frequent words are the
    // stop words, which the keyword index leaves out; the words after them occur in most
    // articles and tens of thousands of times in 40,000. The other ranks are a shuffle of the
    // list, so frequent words are not all early in the alphabet.
    void rankWords()
    {
        // Stop words are taken out of the list before they are put back at the front, so none
        // holds two ranks.
        const std::vector<std::string>& stopWords = searchStopWords();
        std::erase_if(words_, [&stopWords](const std::string& w) {
            return std::find(stopWords.begin(), stopWords.end(), w) != stopWords.end();
        });
        // A Fisher-Yates shuffle: each place from the last down swaps with a random place at or
        // before it.
        for (std::size_t i = words_.size(); i > 1; --i)
            std::swap(words_[i - 1], words_[static_cast<std::size_t>(
                                         random_.between(0, static_cast<int>(i) - 1))]);
        // Inserted after the shuffle, so the stop words keep the lowest ranks in their own order.
        words_.insert(words_.begin(), stopWords.begin(), stopWords.end());
        double total = 0;
        cumulative_.reserve(words_.size());
        // The sums begin 1, 1.5, 1.833; each word owns the stretch between the previous sum and
        // its own, which is 1/rank wide.
        for (std::size_t rank = 1; rank <= words_.size(); ++rank)
            cumulative_.push_back(total += 1.0 / static_cast<double>(rank));
    }

    /// A word of running text, by its Zipf frequency.
    const std::string& word()
    {
        // Finds the first running sum above the drawn point. With three words and a point of 1.2,
        // the sum 1.5 is found and the second word returned. The minimum keeps the index within
        // the list.
        const double at = random_.unit() * cumulative_.back();
        const auto rank = std::upper_bound(cumulative_.begin(), cumulative_.end(), at);
        return words_[std::min(static_cast<std::size_t>(rank - cumulative_.begin()),
                               words_.size() - 1)];
    }

    /// A word of a title or a name, every word as likely, so titles stay varied.
    const std::string& anyWord()
    {
        return words_[static_cast<std::size_t>(
            random_.between(0, static_cast<int>(words_.size()) - 1))];
    }

    // Works on a copy, so the shared list stays lower-case. The arithmetic needs a first letter in
    // a-z, which the loader, the syllables and the stop words all provide.
    std::string capitalised()
    {
        std::string w = anyWord();
        w[0] = static_cast<char>(w[0] - 'a' + 'A');
        return w;
    }

    std::uint32_t articleNumber(int index) const
    {
        return kFirstSyntheticArticle + static_cast<std::uint32_t>(index);
    }

    std::string pictureCode(int index) const
    {
        // Pictures of the corpus take the upper half of the picture numbers.
        return "pc" + articleCode(500000 + static_cast<std::uint32_t>(index));
    }

    void addPicture(int index)
    {
        Picture pic;
        pic.code = pictureCode(index);
        pic.title = capitalised() + " " + anyWord();
        pic.disc = index % 2 + 1;
        pic.caption = "A drawing of " + word() + " and " + word() + ".";
        pic.width = 320;
        pic.height = 240;
        DrawCommand bg{"background", {}, {kColours[index % 8]}, {}, false};
        pic.drawing.push_back(bg);
        for (int s = 0; s < 4; ++s) {
            DrawCommand d;
            d.op = random_.chance(50) ? "rect" : "ellipse";
            // The largest values add up to the picture's size: 240 + 80 = 320 and 160 + 80 = 240.
            d.numbers = {double(random_.between(0, 240)), double(random_.between(0, 160)),
                         double(random_.between(20, 80)), double(random_.between(20, 80))};
            d.colours = {kColours[random_.between(0, 7)], "#000000"};
            pic.drawing.push_back(d);
        }
        pic.drawing.push_back({"text", {10, 230, 14}, {"#ffffff"}, pic.title, true});
        pic.hotSpots.push_back({HotSpot::Kind::Caption, 0, 0, 160, 120, {}, pic.caption});
        // The code is recorded before the picture is moved into the book, and this list is what
        // articles choose from.
        pictures_.push_back(pic.code);
        book_.pictures.emplace(pic.code, std::move(pic));
    }

    RichText sentenceRun(int words, int linksPercent)
    {
        RichText r;
        r.text.reserve(static_cast<std::size_t>(words) * 10);
        for (int w = 0; w < words; ++w) {
            if (!r.text.empty())
                r.text += ' ';
            // One roll decides the word's treatment. At 2 percent links, 1-2 makes a link, 3-5 a
            // styled word and the rest plain text. With a single article no links are made, and
            // rolls of 1-2 fall through to the styled branch.
            const int roll = random_.between(1, 100);
            if (roll <= linksPercent && options_.articles > 1) {
                const std::string& text = word();
                // The offset is the text length before the word is appended, so it marks the
                // word's first character; the styled runs below depend on the same order.
                r.links.push_back(
                    {{LinkTarget::Kind::Article,
                      articleNumber(random_.between(0, options_.articles - 1)), {}, 0},
                     r.text.size(), text.size()});
                r.text += text;
            } else if (roll <= linksPercent + 3) {
                const std::string text = word();
                r.runs.push_back({roll % 2 ? Style::Bold : Style::Italic, r.text.size(),
                                  text.size()});
                r.text += text;
            } else {
                r.text += word();
            }
            if (w % 12 == 11)
                r.text += '.';
        }
        r.text += '.';
        r.text.shrink_to_fit(); // the corpus is held whole: keep no unused room
        return r;
    }

    void addArticle(int index)
    {
        Article a;
        a.number = articleNumber(index);
        a.title = capitalised() + " " + capitalised();
        a.category = kCategories[random_.between(0, 7)];
        a.sourceFile = "synthetic";
        // Made at build time: like the generated tier's, its random places stay off the atlas's
        // maps, where thousands of them would bury the names the map search opens on.
        a.generated = true;
        // At least two sections, so the branch for the second one runs in every article and each
        // gets a media row.
        const int sections = random_.between(2, 6);
        // Chosen once, so an inline picture and the media row of one article show the same
        // picture.
        const std::string picture = pictures_[static_cast<std::size_t>(
            random_.between(0, static_cast<int>(pictures_.size()) - 1))];
        for (int s = 0; s < sections; ++s) {
            Section sec;
            sec.title = s == 0 ? "Introduction" : capitalised() + " " + anyWord();
            sec.level = s == 0 ? 0 : random_.between(0, 1);
            // The chance is drawn for the first section only, as the left-hand test stops
            // evaluation for the others.
            if (s == 0 && random_.chance(10)) {
                Paragraph inl;
                inl.kind = Paragraph::Kind::InlinePicture;
                inl.media = {picture};
                sec.paragraphs.push_back(inl);
            }
            if (s == 1) {
                Paragraph row;
                row.kind = Paragraph::Kind::MediaRow;
                row.media = {picture};
                sec.paragraphs.push_back(row);
                a.media.push_back(picture);
            }
            const int paragraphs = random_.between(1, 3);
            for (int p = 0; p < paragraphs; ++p) {
                Paragraph para;
                para.body = sentenceRun(random_.between(20, 90), 2);
                sec.paragraphs.push_back(std::move(para));
            }
            a.sections.push_back(std::move(sec));
        }
        // Must follow the section loop, because the table attaches itself to the last section.
        if (random_.chance(20))
            addTable(a);
        const int related = random_.between(0, 4);
        // Targets are drawn independently, so an article may list itself or name the same one
        // twice.
        for (int r = 0; r < related && options_.articles > 1; ++r)
            a.related.push_back({false, false, {},
                                 articleNumber(random_.between(0, options_.articles - 1))});
        if (random_.chance(60))
            a.dates.push_back({random_.between(-3000, 2002), 0, 0, capitalised() + " " + word()});
        // Whole hundredths of a degree: latitudes from -80 to 80 and longitudes from -179 to 179.
        if (random_.chance(30))
            a.places.push_back({capitalised(), random_.between(-8000, 8000) / 100.0,
                                random_.between(-17900, 17900) / 100.0});
        take_(std::move(a));
    }

    // Adds a table to an article that already has a section; with none, the section index would
    // wrap and back() would be invalid.
    void addTable(Article& a)
    {
        Table t;
        t.name = "data";
        t.title = capitalised() + " by " + word();
        t.section = a.sections.size() - 1;
        TableRow head{TableRow::Kind::Heading, {}};
        const int columns = random_.between(2, 4);
        for (int c = 0; c < columns; ++c)
            head.cells.push_back({RichText{capitalised(), {}, {}}, {}, c > 0});
        t.rows.push_back(head);
        // Counts down so that r == 1 is the last body row. Its second cell carries the mark "1"
        // that the note row repeats, and that cell exists because there are at least two columns.
        for (int r = random_.between(2, 8); r > 0; --r) {
            TableRow row{TableRow::Kind::Body, {}};
            row.cells.push_back({RichText{word(), {}, {}}, {}, false});
            for (int c = 1; c < columns; ++c)
                row.cells.push_back({RichText{std::to_string(random_.between(1, 99999)), {}, {}},
                                     r == 1 && c == 1 ? "1" : "", false});
            t.rows.push_back(row);
        }
        t.rows.push_back({TableRow::Kind::Note,
                          {{RichText{"1", {}, {}}, {}, false},
                           {sentenceRun(8, 0), {}, false}}});
        Paragraph icon;
        // The icon finds its table by name, and an article has at most one table here, so the
        // fixed name "data" is unambiguous.
        icon.kind = Paragraph::Kind::TableIcon;
        icon.table = t.name;
        a.sections.back().paragraphs.push_back(icon);
        a.tables.push_back(std::move(t));
    }

    Encyclopedia& book_;
    const ScaleOptions& options_;
    const std::function<void(Article&&)>& take_;
    Random random_;
    std::vector<std::string> words_;    ///< by rank
    // Runs parallel to words_: both must have the same length and order for word() to pick
    // correctly.
    std::vector<double> cumulative_;    ///< running sums of 1/rank
    int pictureCount_ = 1;
    std::vector<std::string> pictures_;
};

} // namespace

// A path that is empty or cannot be opened gives an empty list rather than an error, which makes
// the generator fall back to syllables.
QStringList loadWordList(const QString& path)
{
    QStringList words;
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return words;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        // Keeps words of 2 to 14 letters. Capitals, apostrophes and accented letters fail the
        // test, so "Paris" and "it's" are dropped; trimming has already removed the line end.
        if (line.size() >= 2 && line.size() <= 14 &&
            std::all_of(line.begin(), line.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
            words << QString::fromLatin1(line);
    }
    return words;
}

void addScaleCorpus(Encyclopedia& book, const ScaleOptions& options)
{
    makeScaleCorpus(book, options, [&book, &options](Article&& a) {
        if (options.packBodies)
            packBody(a);
        // The number is copied out before the article is moved from. An article already in the
        // book under that number is kept.
        const std::uint32_t number = a.number;
        book.articles.emplace(number, std::move(a));
    });
}

void makeScaleCorpus(Encyclopedia& book, const ScaleOptions& options,
                     const std::function<void(Article&&)>& take)
{
    if (options.articles < 0 || options.articles > kMaxSyntheticArticles)
        throw std::invalid_argument("synthetic article count out of range");
    // Returns before the generator is made, since even a count of zero would otherwise add one
    // picture.
    if (options.articles == 0)
        return;
    Generator(book, options, take).run();
}

} // namespace qm::builder
