/*
 * Makes one draft for each named noun entry: a title chosen among its words, a section of text
 * from its gloss, dates from the years in that gloss, and links to related entries.
 * addWordNetDrafts numbers the named entries before it builds any draft, because an entry may be
 * related to one that comes later. retitleDraft afterwards swaps the title of a finished draft and
 * relies on the paragraph order that entrySection lays down: the lead first, then the other names
 * if there are any.
 */
#include "builder/generated/WordNetArticles.h"

#include "builder/generated/Categories.h"
#include "builder/generated/CountryKinds.h"
#include "builder/generated/GlossYears.h"
#include "builder/generated/PresentDayGlosses.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <unordered_map>

namespace qm::generated {
namespace {

using namespace content;

constexpr std::size_t kMostRelated = 8;
constexpr std::size_t kMostExtraTitleWords = 3;

// Words are counted by their spaces, so an empty string counts as one.
std::size_t wordCount(std::string_view s)
{
    return static_cast<std::size_t>(std::count(s.begin(), s.end(), ' ')) + 1;
}

std::string capitalised(std::string word)
{
    // front needs a word that is not empty.
    word.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(word.front())));
    return word;
}

// Whether `phrase` holds `word` as whole words.
bool holdsWords(std::string_view phrase, std::string_view word)
{
    // Only spaces and the ends of the phrase bound a word: "Jena" is held by "Battle of Jena" but
    // not by "Jenaer Glas". The search goes on after a hit inside a longer word.
    for (std::size_t at = phrase.find(word); at != std::string_view::npos;
         at = phrase.find(word, at + 1)) {
        const std::size_t end = at + word.size();
        if ((at == 0 || phrase[at - 1] == ' ') && (end == phrase.size() || phrase[end] == ' '))
            return true;
    }
    return false;
}

// The definition of a gloss and its quoted examples: `text; "example"; "example"`.
struct Gloss {
    std::string definition;
    std::vector<std::string> examples;
};

Gloss splitGloss(std::string_view gloss)
{
    Gloss g;
    // The definition ends at the first semicolon followed by a quotation mark: a port; "they
    // sailed from the port" gives "a port" and one example. Without such a place the whole gloss
    // is the definition.
    const std::size_t quotes = gloss.find("; \"");
    g.definition = gloss.substr(0, quotes);
    if (quotes == std::string_view::npos)
        return g;
    std::string_view rest = gloss.substr(quotes);
    while (true) {
        const std::size_t open = rest.find('"');
        if (open == std::string_view::npos)
            break;
        const std::size_t close = rest.find('"', open + 1);
        // A quotation that is never closed ends the search and is left out.
        if (close == std::string_view::npos)
            break;
        g.examples.emplace_back(rest.substr(open + 1, close - open - 1));
        rest.remove_prefix(close + 1);
    }
    return g;
}

std::string sentence(std::string text)
{
    // Trailing spaces and semicolons go first, so "a port ;" becomes "a port."; empty text stays
    // empty.
    while (!text.empty() && (text.back() == ' ' || text.back() == ';'))
        text.pop_back();
    if (!text.empty() && text.back() != '.' && text.back() != '!' && text.back() != '?')
        text += '.';
    return text;
}

std::string joined(const std::vector<std::string>& words, std::string_view between)
{
    std::string out;
    for (const std::string& w : words) {
        if (!out.empty())
            out += between;
        out += w;
    }
    return out;
}

// "Also called X, Y."; none without names.
std::optional<Paragraph> alsoCalled(const std::vector<std::string>& names)
{
    if (names.empty())
        return std::nullopt;
    return textParagraph(plainText(std::string(kAlsoCalled) + sentence(joined(names, ", "))));
}

// The entry's text: its title in bold before the definition, its other names, its examples.
Section entrySection(const Draft& d, const Gloss& gloss)
{
    Section s;
    s.level = 0;
    s.paragraphs.push_back(textParagraph(boldLead(d.base, ": " + sentence(gloss.definition))));
    if (auto names = alsoCalled(d.names))
        s.paragraphs.push_back(std::move(*names));
    for (const std::string& example : gloss.examples) {
        Paragraph p = textParagraph(plainText("\"" + example + "\""));
        p.body.runs.push_back({Style::Italic, 0, p.body.text.size()});
        // Addresses are compared, not texts, so an example that repeats the last one's wording is
        // still told apart from it.
        p.tight = &example != &gloss.examples.back();
        s.paragraphs.push_back(std::move(p));
    }
    return s;
}

void addDates(Article& a, const Synset& entry, const std::string& gloss, const std::string& title)
{
    std::vector<GlossYear> years = yearsIn(gloss);
    if (entry.lexFile == kNounPerson) {
        const LifeSpan life = lifeSpanIn(gloss);
        if (life.born != 0)
            a.dates.push_back({life.born, 0, 0, "Birth of " + title});
        if (life.died != 0)
            a.dates.push_back({life.died, 0, 0, "Death of " + title});
        // Years already listed as birth or death are taken out, so they do not appear a second
        // time under the bare title.
        std::erase_if(years, [&life](const GlossYear& y) {
            return y.year == life.born || y.year == life.died;
        });
    }
    for (const GlossYear& y : years)
        a.dates.push_back({y.year, 0, 0, title});
}

} // namespace

std::string wordNetTitle(const Synset& entry)
{
    const std::string& first = entry.words.front();
    const std::string* best = &first;
    // Only people, acts and events look for a fuller name; for other entries the first word is the
    // title.
    if (entry.lexFile != kNounPerson && entry.lexFile != kNounAct && entry.lexFile != kNounEvent)
        return capitalised(first);
    std::size_t extra = 0;
    for (const std::string& word : entry.words) {
        // This wraps around when word is the shorter one, but the word count test below rejects
        // that case anyway.
        const std::size_t more = wordCount(word) - wordCount(first);
        // A full name begins with a capital ("Ludwig van Beethoven", not "van Beethoven").
        if (&word == &first || wordCount(word) <= wordCount(first) || more > kMostExtraTitleWords ||
            !holdsWords(word, first) || !std::isupper(static_cast<unsigned char>(word.front())))
            continue;
        // The fewest extra words win, and the earlier word on a tie: of "Lincoln", "Abraham
        // Lincoln" and "President Abraham Lincoln" the second is taken, with one extra word
        // against two.
        if (extra == 0 || more < extra) {
            best = &word;
            extra = more;
        }
    }
    return capitalised(*best);
}

void addWordNetDrafts(const WordNetNouns& nouns, std::uint32_t first, Drafts& drafts)
{
    std::unordered_map<std::uint32_t, std::uint32_t> numberOf; // by offset
    std::uint32_t number = first;
    for (const Synset* entry : nouns.named())
        numberOf.emplace(entry->offset, number++);
    const CountryKinds countries = countryKinds(nouns);

    for (const Synset* entry : nouns.named()) {
        Draft d;
        Article& a = d.article;
        a.number = numberOf.at(entry->offset);
        a.category = categoryOf(*entry, nouns);
        a.sourceFile = "WordNet";
        d.base = wordNetTitle(*entry);
        d.location = entry->lexFile == kNounLocation;
        d.person = entry->lexFile == kNounPerson;
        for (const std::uint32_t kind : entry->instanceOf) {
            if (const Synset* k = nouns.find(kind))
                d.kinds.insert(d.kinds.end(), k->words.begin(), k->words.end());
        }
        // The kind with the fewest steps to "country" wins, the earlier one on a tie; -1 means
        // none was found yet. Only locations get a country kind.
        for (const std::string& kind : d.kinds) {
            const auto k = countries.find(kind);
            if (d.location && k != countries.end() &&
                (d.countrySteps < 0 || k->second < d.countrySteps)) {
                d.countryKind = kind;
                d.countrySteps = k->second;
            }
        }
        d.qualifier = d.kinds.empty() ? std::string() : d.kinds.front();
        for (const std::string& word : entry->words) {
            // Compared in capitals because the title was capitalised; the name itself is kept as
            // it was written.
            if (capitalised(word) != d.base)
                d.names.push_back(word);
        }
        a.topics = d.names;
        if (!d.kinds.empty())
            a.topics.push_back(d.kinds.front());

        // Text and dates are drawn from the same wording, so the years listed agree with what is
        // read.
        const std::string gloss = presentDayGloss(*entry);
        a.sections.push_back(entrySection(d, splitGloss(gloss)));
        addDates(a, *entry, gloss, d.base);
        for (const std::uint32_t whole : entry->partOf) {
            if (const Synset* w = nouns.find(whole)) {
                d.distinctions.push_back(w->words.front());
                break;
            }
        }
        // Distinctions are tried in order, so the place comes before the year. The first date is a
        // person's birth if known, and a negative year such as -44 becomes "44 BC".
        if (!a.dates.empty())
            d.distinctions.push_back(a.dates.front().year < 0
                                         ? std::to_string(-a.dates.front().year) + " BC"
                                         : std::to_string(a.dates.front().year));
        for (const std::uint32_t other : entry->partsAndWholes) {
            const auto related = numberOf.find(other);
            // Only named entries have a number, so others drop out here. Repeats are skipped, and
            // the first eight in pointer order are kept.
            if (related == numberOf.end() || a.related.size() == kMostRelated ||
                std::any_of(a.related.begin(), a.related.end(),
                            [&](const Related& r) { return r.article == related->second; }))
                continue;
            a.related.push_back({false, false, {}, related->second});
        }
        // emplace leaves a draft already stored under this number as it is, so the numbers from
        // first on must be free. a refers into d and is spent after this.
        drafts.emplace(a.number, std::move(d));
    }
}

void retitleDraft(Draft& d, const std::string& base)
{
    if (d.base == base)
        return;
    // The new title may have been one of the other names; it must not be listed as a name of
    // itself.
    std::erase(d.names, base);
    std::erase(d.article.topics, base);
    d.names.insert(d.names.begin(), d.base);
    d.article.topics.insert(d.article.topics.begin(), d.base);
    std::vector<Paragraph>& paragraphs = d.article.sections.front().paragraphs;
    RichText& lead = paragraphs.front().body;
    // boldLead copies the rest of the old text before lead is overwritten. It returns a new body,
    // so links added to the lead earlier are lost.
    if (lead.text.starts_with(d.base))
        lead = boldLead(base, std::string_view(lead.text).substr(d.base.size()));
    const bool named = paragraphs.size() > 1 && paragraphs[1].body.text.starts_with(kAlsoCalled);
    // The old title was just put into names, so alsoCalled has a paragraph to return in both
    // branches.
    if (named)
        paragraphs[1] = *alsoCalled(d.names);
    else
        paragraphs.insert(paragraphs.begin() + 1, *alsoCalled(d.names));
    d.base = base;
}

} // namespace qm::generated
