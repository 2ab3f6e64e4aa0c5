/*
 * Swaps the gloss of certain WordNet entries for one worded for today, by a lookup in a constant
 * table, and hands out a list of dated words. The lookup takes the first row whose word and gloss
 * opening both fit, and otherwise returns the entry's gloss unchanged. The word list plays no part
 * in it: a dated word in a gloss without a row passes through here untouched.
 */
#include "builder/generated/PresentDayGlosses.h"

#include <array>

namespace qm::generated {

namespace {

// The word and the gloss opening form the key together, as one word can head several entries: a
// Cooper whose gloss does not open with the novelist's words keeps its own. The views point at
// string literals, which last as long as the program; a view of a temporary string would dangle.
struct Rewrite {
    // Compared whole and with its case, so the row for Serbia does not take the entry Serbia and
    // Montenegro.
    std::string_view word;     ///< the entry's first word
    // Has to match WordNet byte for byte and be long enough to tell apart entries with the same
    // first word; a gloss that opens otherwise stays as it is, with no error.
    std::string_view glossing; ///< the start of WordNet's gloss
    // Replaces the whole gloss, not only the matched opening, so whatever should survive of
    // WordNet's text, such as years of life or a quoted example, has to be written out here.
    std::string_view gloss;    ///< the present-day one
};

// The count changes with the rows: more rows than it says do not compile, while fewer leave rows
// of empty views at the end. Letters outside ASCII are single bytes written as hex escapes. Such
// an escape takes in every hex digit that follows, so one literal is broken after \xE7, where the
// next letter is an a; \xF4 needs no break before a t. Rows for states that are gone open with "a
// former", the kind of wording for which presentDayNames skips an article.
const std::array<Rewrite, 31> kRewrites = {{
    // Peoples and the words for them.
    {"Xhosa", "a community of Negroid people",
     "a Bantu-speaking people of southern South Africa, most of them in the Eastern Cape; "
     "their language, isiXhosa, is one of the country's official languages"},
    {"Zulu", "a community of Negroid people",
     "a Bantu-speaking people of eastern South Africa, most of them in KwaZulu-Natal; the "
     "largest ethnic group of the country, whose language, isiZulu, is its most widely spoken "
     "home language"},
    {"Liberia", "a republic in West Africa",
     "a republic in West Africa; founded in 1822 as a settlement for freed African-American "
     "slaves and independent since 1847"},
    {"Quechua", "a community of South American Indians",
     "an Indigenous people of the Andes in Peru, Bolivia and Ecuador whose forebears ruled the "
     "Inca Empire"},
    {"Lappland", "a region in northmost Europe",
     "a region in northernmost Europe, home of the Sami people"},
    {"Lake Clark National Park", "a national park in Alaska",
     "a national park in Alaska with archaeological sites of the Yupik, Dena'ina and other "
     "Alaska Native peoples"},
    {"French and Indian War", "a war in North America",
     "a war in North America between France and Britain, each with Native American allies; "
     "1754-1763"},
    {"Cooper", "United States novelist noted for his stories of American Indians",
     "United States novelist noted for his stories of the frontier and of the Native American "
     "peoples he met there (1789-1851)"},
    {"Sapir", "anthropologist and linguist",
     "anthropologist and linguist; studied the Indigenous languages of North America "
     "(1884-1939)"},
    {"Tecumseh", "a famous chief of the Shawnee",
     "a chief of the Shawnee who tried to unite the Native American nations against the "
     "spreading settlement of their lands (1768-1813)"},
    {"Rasmussen", "Danish ethnologist and Arctic explorer",
     "Danish ethnologist and Arctic explorer; led expeditions across the Arctic to support his "
     "theory that the Inuit and the other Indigenous peoples of the Americas came from Asia "
     "(1879-1933)"},
    {"Frazer", "English social anthropologist",
     "Scottish social anthropologist noted for his comparative studies of myth, religion and "
     "magic (1854-1941)"},
    {"Caliphate", "the era of Islam's ascendancy",
     "the era of Islam's ascendancy from the death of Muhammad until the 13th century; some "
     "Muslims hold that the Muslim world must always have a caliph at its head; \"their goal "
     "was to reestablish the Caliphate\""},
    // The Balkans as they now stand.
    {"Montenegro", "a former country bordering on the Adriatic",
     "a republic in southeastern Europe on the Adriatic Sea; part of Yugoslavia and then of the "
     "union of Serbia and Montenegro, it became independent in 2006"},
    {"Serbia", "a historical region in central and northern Yugoslavia",
     "a landlocked republic in southeastern Europe on the Danube; Serbs settled the region in "
     "the 6th and 7th centuries; after Yugoslavia and the union of Serbia and Montenegro it "
     "became a state of its own in 2006"},
    {"Serbia and Montenegro", "a mountainous republic in southeastern Europe",
     "a former country of southeastern Europe on the Adriatic Sea, formed in 1992 by the two "
     "republics that remained of Yugoslavia; called the Federal Republic of Yugoslavia until "
     "2003, it ended in 2006 when Montenegro and Serbia became independent"},
    {"Kosovo", "a Serbian province",
     "a region of the Balkans populated predominantly by Albanians; once a province of Serbia, "
     "it declared its independence in 2008"},
    {"Macedonia", "landlocked republic on the Balkan Peninsula",
     "a landlocked republic on the Balkan Peninsula; achieved independence from Yugoslavia in "
     "1991 and took the name North Macedonia in 2019"},
    // Southern Africa.
    {"Swaziland", "a landlocked monarchy in southeastern Africa",
     "a landlocked monarchy in southeastern Africa and a member of the Commonwealth; it "
     "achieved independence from the United Kingdom in 1968 and took the name Eswatini, its "
     "name in siSwati, in 2018"},
    // Political facts that no longer hold, and places whose glosses name a former state
    // where the rule of PresentDayNames.h cannot tell which state of today they lie in.
    {"Mauritania", "a country in northwestern Africa with a provisional military government",
     "an Islamic republic in northwestern Africa on the Atlantic coast; achieved independence "
     "from France in 1960; largely western Sahara Desert"},
    {"Abidjan", "city recognized by the United States as the capital of the Ivory Coast",
     "the largest city and chief port of C\xF4te d'Ivoire and the seat of most of its "
     "government; the capital until 1983, when Yamoussoukro took its place"},
    {"Yangon", "the capital and largest city of Myanmar",
     "the largest city of Myanmar and its capital until 2005, when the government moved to "
     "Naypyidaw; located in the south near the Irrawaddy river delta"},
    {"Chechnya", "an autonomous republic in southwestern Russia",
     "a republic of the Russian Federation in the northern Caucasus Mountains bordering on "
     "Georgia; it declared independence from the USSR in 1991, and Russian troops fought two "
     "wars there, from 1994 to 1996 and from 1999 to 2009, that left it under Russian rule"},
    {"Sri Lanka", "a republic on the island of Ceylon",
     "an island republic in the Indian Ocean off the southeastern coast of India; became "
     "independent of the United Kingdom in 1948 and took the name Sri Lanka in 1972"},
    {"Samoa", "a constitutional monarchy on the western part of the islands of Samoa",
     "an island republic in the South Pacific on the western part of the islands of Samoa; "
     "independent of New Zealand since 1962 and called Western Samoa until 1997"},
    {"Elbe", "a river in central Europe that arises in northwestern Czechoslovakia",
     "a river in central Europe that rises in the Giant Mountains in the north of the Czech "
     "Republic and flows northwest through Germany to empty into the North Sea"},
    {"East Germany", "a republic in north central Europe on the Baltic",
     "a former republic in north central Europe on the Baltic; established in 1949 in the zone "
     "of Germany the Soviet Union occupied after World War II; reunified with West Germany in "
     "1990"},
    {"West Germany", "a republic in north central Europe on the North Sea",
     "a former republic in north central Europe on the North Sea; established in 1949 from the "
     "zones of Germany occupied by the British and French and Americans after the German "
     "defeat; reunified with East Germany in 1990"},
    {"Netherlands Antilles", "a group of islands in the Lesser Antilles",
     "a former country of the Kingdom of the Netherlands: islands of the Caribbean, most of "
     "them just to the north of Venezuela; Aruba left it in 1986, and it was dissolved in 2010, "
     "when Cura\xE7"
     "ao and Sint Maarten became countries of the Kingdom and Bonaire, Sint "
     "Eustatius and Saba special municipalities of the Netherlands"},
    {"SALT I", "the first treaty between the United States and the Union of Soviet",
     "the first treaty between the United States and the Soviet Union that came of the "
     "Strategic Arms Limitation Talks, signed in 1972"},
    {"SALT II", "the second treaty between the United States and the Union of Soviet",
     "the second treaty between the United States and the Soviet Union that came of the "
     "Strategic Arms Limitation Talks, signed in 1979 and never ratified"},
}};

} // namespace

// Rows are tried from the top, so if two could fit one entry, the narrower gloss opening has to
// stand above the wider one. The result is a string of its own and stays valid after the entry is
// gone.
std::string presentDayGloss(const Synset& entry)
{
    for (const Rewrite& r : kRewrites) {
        // An empty opening would fit any gloss as a prefix, so a row without one is passed over.
        // The test for an empty word list has to come before front(), which is undefined on an
        // empty vector. An entry that has the row's word only as a later synonym is not matched.
        if (!r.glossing.empty() && !entry.words.empty() && entry.words.front() == r.word &&
            entry.gloss.starts_with(r.glossing))
            return std::string(r.gloss);
    }
    return entry.gloss;
}

// Singular and plural stand apart because a whole-word match for "eskimo" does not find "eskimos".
// Some labels are two words with one space, so a matcher has to compare phrases too. "indian"
// alone is not listed, which leaves "Indian Ocean" usable in a gloss.
const std::vector<std::string_view>& datedWords()
{
    // Built on the first call, once even if several threads arrive together, and kept until the
    // program ends, so the returned reference stays valid.
    static const std::vector<std::string_view> words = {
        "negro",      "negroes",     "negroid",         "mongoloid",        "caucasoid",
        "hottentot",  "hottentots",  "bushman",         "bushmen",          "eskimo",
        "eskimos",    "lapp",        "lapps",           "moslem",           "moslems",
        "red indian", "red indians", "american indian", "american indians", "redskin"};
    return words;
}

} // namespace qm::generated
