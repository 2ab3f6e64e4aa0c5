#include "builder/generated/FormerStates.h"

#include "ArticleText.h"
#include "builder/ContentReader.h"
#include "builder/generated/FormerStatesCheck.h"
#include "builder/generated/GeneratedTier.h"
#include "builder/generated/PresentDayNames.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sstream>

using namespace qm::generated;
using qm::content::Article;
using qm::content::ContentReader;
using qm::content::Encyclopedia;
using qm::content::Link;
using qm::content::LinkTarget;
using qm::content::Place;

namespace {

// The names `text` gives former states as present, one after another.
std::string mentioned(std::string_view text, std::string_view ownName = {})
{
    std::string names;
    for (const FormerMention& m : presentMentions(text, ownName))
        names += (names.empty() ? "" : "|") + std::string(text.substr(m.from, m.to - m.from));
    return names;
}

// A draft as WordNet's tier makes one: its name in bold before its gloss.
Draft draft(std::string base, std::string_view gloss, std::vector<std::string> names = {})
{
    Draft d;
    d.base = std::move(base);
    d.names = std::move(names);
    d.article.topics = d.names;
    qm::content::Section s;
    s.paragraphs.push_back(textParagraph(boldLead(d.base, gloss)));
    if (!d.names.empty())
        s.paragraphs.push_back(
            textParagraph(plainText(std::string(kAlsoCalled) + d.names.front() + ".")));
    d.article.sections.push_back(std::move(s));
    return d;
}

std::string leadOf(const Draft& d)
{
    return d.article.sections.front().paragraphs.front().body.text;
}

} // namespace

// A former state named as a place of today is found with the words that name it ("the",
// a compass word); one a clause places in the past, one given as a name and the article's
// own title are not.
TEST(FormerStates, ANameAsOfTodayIsFoundAndANameOfThePastIsNot)
{
    const struct {
        const char* text;
        const char* found;
    } cases[] = {
        {"the capital and largest city of Kampuchea", "Kampuchea"},
        {"capital of the Ivory Coast; largest city of the Ivory Coast",
         "the Ivory Coast|the Ivory Coast"},
        {"a river that arises in northwestern Czechoslovakia and flows north",
         "northwestern Czechoslovakia"},
        {"The Soviet Union lies in eastern Europe", "The Soviet Union"},
        {"a treaty between the United States and the Union of Soviet Socialist Republics",
         "the Union of Soviet Socialist Republics"},
        {"a city in South Vietnam. It was the capital of French Indochina.", "South Vietnam"},
        {"an island 2,800 miles from Burma", "Burma"},
        // Clauses that tell of the past.
        {"United States tennis player (born in Czechoslovakia in 1960)", ""},
        {"formerly part of the Habsburg monarchy and Yugoslavia", ""},
        {"Soviet statesman who became president of the Soviet Union", ""},
        {"Ghana was colonized as the Gold Coast by the British", ""},
        {"fought the Soviet Union in Afghanistan in the 1980s", ""},
        {"English author who grew up in Rhodesia (now Zimbabwe)", ""},
        // Names.
        {"a river also known as the Zaire River", ""},
        {"a member of the Communist Party of Kampuchea", ""},
        {"Also called Union of Burma, Burma.", ""},
        {"Also called Beograd, capital of Serbia and Montenegro.", "Serbia and Montenegro"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mentioned(c.text), c.found) << c.text;
    EXPECT_EQ(mentioned("Ceylon: an island off India", "Ceylon"), "");
    EXPECT_EQ(mentioned("Ceylon: an island off India", "Sri Lanka"), "Ceylon");

    EXPECT_TRUE(tellsOfAFormerThing("Czechoslovakia: a former republic in central Europe"));
    EXPECT_TRUE(tellsOfAFormerThing("Persia: an ancient empire"));
    EXPECT_FALSE(tellsOfAFormerThing("Slovakia: a republic, formerly part of Czechoslovakia"));
}

// Each draft names the state of today in its place: one that took a new name by it, one that
// split by where the article's place lies in the time-zone tables, none where that is not
// known; the styled lead and a link after the words keep their words.
TEST(PresentDayNames, EachPlaceNamesTheStateItLiesInToday)
{
    const ZoneTable zones =
        ZoneTable::parse("RS\tSerbia\nME\tMontenegro\n",
                         "RS\t+4450+02030\tEurope/Belgrade\nME\t+4226+01916\tEurope/Podgorica\n");
    Drafts drafts;
    drafts[1] = draft("Belgrade", ": capital of Serbia and Montenegro; situated on the Danube.");
    drafts[1].article.places.push_back(Place{"Belgrade", 44.83, 20.5});
    auto& danube = drafts[1].article.sections.front().paragraphs.front().body;
    danube.links.push_back(
        Link{{LinkTarget::Kind::Article, 7, {}, 0}, danube.text.find("Danube"), 6});
    drafts[2] = draft("Novi Sad", ": a city of Serbia and Montenegro."); // no place: not known
    drafts[3] = draft("Mbabane", ": capital of Swaziland; located in northwestern Swaziland.",
                      {"capital of Swaziland"});
    drafts[4] = draft("Kisangani", ": a port in northern Zaire; the Ivory Coast lies west.");
    drafts[5] = draft("Yugoslavia", ": a former country; Serbia and Montenegro lay in it.");
    // Where in the old state says nothing of where in the new one.
    drafts[6] = draft("Zemun", ": a town in western Serbia and Montenegro.");
    drafts[6].article.places.push_back(Place{"Zemun", 44.83, 20.5});
    presentDayNames(drafts, zones);

    EXPECT_EQ(leadOf(drafts[1]), "Belgrade: capital of Serbia; situated on the Danube.");
    EXPECT_EQ(danube.text.substr(danube.links.front().start, danube.links.front().length),
              "Danube");
    EXPECT_EQ(danube.runs.front().length, std::string("Belgrade").size());
    EXPECT_EQ(leadOf(drafts[2]), "Novi Sad: a city of Serbia and Montenegro.");
    EXPECT_EQ(leadOf(drafts[3]), "Mbabane: capital of Eswatini; located in northwestern Eswatini.");
    EXPECT_EQ(drafts[3].names, std::vector<std::string>{"capital of Eswatini"});
    EXPECT_EQ(drafts[3].article.topics, std::vector<std::string>{"capital of Eswatini"});
    EXPECT_EQ(drafts[3].article.sections.front().paragraphs[1].body.text,
              "Also called capital of Eswatini.");
    EXPECT_EQ(leadOf(drafts[4]), "Kisangani: a port in the northern Democratic Republic of the "
                                 "Congo; C\xF4te d'Ivoire lies west.");
    EXPECT_EQ(leadOf(drafts[5]), "Yugoslavia: a former country; Serbia and Montenegro lay in it.");
    EXPECT_EQ(leadOf(drafts[6]), "Zemun: a town in Serbia.");
}

// The build's check reads each generated article back from its record: an article that names
// Zaire as if it stood is found, one that names "the former Zaire" is not, and neither is a
// hand-written one; a title told apart by a former state is found too.
TEST(FormerStatesCheck, FindsTheArticleThatNamesAFormerStateAsPresent)
{
    Encyclopedia book;
    ContentReader::parse("@article 105001\ntitle: Kisangani\ncategory: GEO\n\n= Kisangani\n"
                         "Kisangani: a port on the Congo in northern Zaire.\n"
                         "@article 105002\ntitle: Kinshasa\ncategory: GEO\n\n= Kinshasa\n"
                         "Kinshasa: the capital, called Leopoldville in the former Zaire.\n"
                         "@article 000101\ntitle: Congo\ncategory: GEO\n\n= Congo\n"
                         "A river of Zaire.\n",
                         "test.txt", book);
    book.articles.at(105001).generated = book.articles.at(105002).generated = true;
    FormerStatesCheck check = checkFormerStates(book);
    EXPECT_EQ(check.articles, 2);
    ASSERT_EQ(check.findings.size(), 1) << check.findings.join('\n').toStdString();
    EXPECT_EQ(check.findings.front().toStdString(),
              "article 105001 \"Kisangani\" names Zaire as if it stood today: \"Kisangani: a port "
              "on the Congo in northern Zaire.\"");

    ContentReader::parse("@article 105003\ntitle: Mbandaka (city, Zaire)\ncategory: GEO\n\n"
                         "= Mbandaka (city, Zaire)\nMbandaka: a city on the Congo.\n",
                         "test.txt", book);
    book.articles.at(105003).generated = true;
    check = checkFormerStates(book);
    ASSERT_EQ(check.findings.size(), 2);
    EXPECT_TRUE(check.findings.back().contains("\"Mbandaka (city, Zaire)\" (its title)"))
        << check.findings.back().toStdString();
}

// Every generated article of the sample build reads back without a former state named as
// present, and the places a tester met read true: the state of today where the gloss spoke
// of a place, the former state where it tells of its time.
TEST(PresentDayNames, TheSampleBuildNamesTheStatesOfToday)
{
    if (!QFile::exists(QStringLiteral("/usr/share/wordnet/data.noun")) ||
        !QFile::exists(QStringLiteral("/usr/share/zoneinfo/zone.tab")))
        GTEST_SKIP() << "no WordNet or time-zone tables";
    Encyclopedia book = ContentReader::readFolder(QStringLiteral(QM_CONTENT_ROOT));
    addGeneratedTier(book, {});
    const FormerStatesCheck check = checkFormerStates(book);
    EXPECT_GT(check.articles, 7000);
    EXPECT_TRUE(check.findings.isEmpty()) << check.findings.join('\n').toStdString();

    const struct {
        const char* title;
        const char* reads;
        const char* gone;
    } cases[] = {
        {"Phnom Penh", "largest city of Cambodia", "Kampuchea"},
        {"Abidjan", "chief port of C\xF4te d'Ivoire", "Ivory Coast"},
        {"Yamoussukro", "capital of C\xF4te d'Ivoire", "Ivory Coast"},
        {"Elbe", "rises in the Giant Mountains in the north of the Czech Republic",
         "Czechoslovakia"},
        {"Mauritania", "an Islamic republic", "military government"},
        {"Mbabane", "capital of Eswatini; located in northwestern Eswatini", "Swaziland"},
        {"Belgrade", "capital and largest city of Serbia;", "Montenegro"},
        {"Hanoi", "located in northern Vietnam", "North Vietnam"},
        {"Ho Chi Minh City", "a city in southern Vietnam", "South Vietnam"},
        {"Irrawaddy", "through the length of Myanmar", "Burma"},
        {"Colombo", "the island of Sri Lanka", "Ceylon"},
        {"Apia", "the capital of Samoa", "Western"},
        {"Aruba", "in the Dutch Caribbean", "Antilles"},
        {"SALT I", "the Soviet Union that came of", "Union of Soviet"},
        // The state of its time.
        {"Bonn", "was the capital of West Germany", ""},
        {"Vaclav Havel", "president of Czechoslovakia from 1989", ""},
        {"Moscow", "capital of both the Soviet Union", ""},
        {"Czechoslovakia", "divided into Czech Republic and Slovakia", ""},
        {"Doris Lessing", "grew up in Rhodesia (now Zimbabwe)", ""},
        {"Myanmar", "Burma", ""},
    };
    std::ostringstream wrong;
    for (const auto& c : cases) {
        const Article* found = nullptr;
        for (const auto& [number, a] : book.articles) {
            if (a.generated &&
                (a.title == c.title || a.title.starts_with(c.title + std::string(" ("))) &&
                textOf(a).find(c.reads) != std::string::npos)
                found = &a;
        }
        if (!found)
            wrong << c.title << ": no article reads \"" << c.reads << "\"\n";
        else if (*c.gone && textOf(*found).find(c.gone) != std::string::npos)
            wrong << found->title << " still says \"" << c.gone << "\": " << textOf(*found) << "\n";
    }
    EXPECT_EQ(wrong.str(), "");
}
