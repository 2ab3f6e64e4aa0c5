#include "builder/generated/PresentDayGlosses.h"

#include <array>

namespace qm::generated {

namespace {

struct Rewrite {
    std::string_view word;     ///< the entry's first word
    std::string_view glossing; ///< the start of WordNet's gloss
    std::string_view gloss;    ///< the present-day one
};

const std::array<Rewrite, 21> kRewrites = {{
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
    {"Belgrade", "capital and largest city of Serbia and Montenegro",
     "capital and largest city of Serbia; situated where the Sava joins the Danube"},
    {"Macedonia", "landlocked republic on the Balkan Peninsula",
     "a landlocked republic on the Balkan Peninsula; achieved independence from Yugoslavia in "
     "1991 and took the name North Macedonia in 2019"},
    // Southern Africa.
    {"Swaziland", "a landlocked monarchy in southeastern Africa",
     "a landlocked monarchy in southeastern Africa and a member of the Commonwealth; it "
     "achieved independence from the United Kingdom in 1968 and took the name Eswatini, its "
     "name in siSwati, in 2018"},
    {"Mbabane", "capital of Swaziland",
     "capital of Eswatini (formerly Swaziland); located in the country's northwest"},
}};

} // namespace

std::string presentDayGloss(const Synset& entry)
{
    for (const Rewrite& r : kRewrites) {
        if (!r.glossing.empty() && !entry.words.empty() && entry.words.front() == r.word &&
            entry.gloss.starts_with(r.glossing))
            return std::string(r.gloss);
    }
    return entry.gloss;
}

const std::vector<std::string_view>& datedWords()
{
    static const std::vector<std::string_view> words = {
        "negro",      "negroes",     "negroid",         "mongoloid",        "caucasoid",
        "hottentot",  "hottentots",  "bushman",         "bushmen",          "eskimo",
        "eskimos",    "lapp",        "lapps",           "moslem",           "moslems",
        "red indian", "red indians", "american indian", "american indians", "redskin"};
    return words;
}

} // namespace qm::generated
