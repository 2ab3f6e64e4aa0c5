// The builder's dictionary: the writer read back by the engine and the document, the checker
// on sound and damaged files, and the conversion of GCIDE's dictd files.
#include "DictionaryTestSupport.h"
#include "builder/DictionaryChecker.h"
#include "builder/DictionaryWriter.h"
#include "builder/GcideReader.h"
#include "builder/SampleDictionary.h"
#include "dictionary/DictionaryDoc.h"
#include "dictionary/DictionaryFormat.h"
#include "dictionary/DictionarySearchEngine.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zlib.h>

using dicttest::DictionaryFolder;
using qm::builder::DictionaryEntry;
using qm::builder::DictionaryFiles;

namespace {

DictionaryEntry entryFor(const std::string& key)
{
    std::string headword = key;
    for (char& c : headword)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return {key, qm::builder::entryText(headword, " n.", {"   The meaning of " + headword + "."})};
}

/// The offset of each entry in "DICTDEFS.ROM": the entries stand one after the other.
std::vector<std::uint32_t> offsetsOf(const std::vector<DictionaryEntry>& entries)
{
    std::vector<std::uint32_t> offsets;
    std::uint32_t offset = 0;
    for (const DictionaryEntry& entry : entries) {
        offsets.push_back(offset);
        offset += static_cast<std::uint32_t>(entry.text.size());
    }
    return offsets;
}

void writeFiles(DictionaryFolder& folder, const DictionaryFiles& files)
{
    const auto bytes = [](const std::string& s) {
        return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
    };
    folder.write(qm::dict::kDefinitionsName, bytes(files.definitions));
    folder.write(qm::dict::kBlockIndexName, bytes(files.blockIndex));
    folder.write(qm::dict::kMasterIndexName, bytes(files.masterIndex));
}

QString folderPath(DictionaryFolder& folder)
{
    return folder.LocateDataPath(DATADIR_DICTIONARY, 1, false).value();
}

/// Words of 1 to 12 letters, some sharing long prefixes, and one of 127 letters; sorted.
std::vector<DictionaryEntry> manyEntries()
{
    std::set<std::string> keys = {std::string(127, 'Q'), "CAT", "CATS", "CATALOG"};
    std::uint32_t seed = 12345;
    while (keys.size() < 3000) {
        seed = seed * 1103515245u + 12345u;
        std::string word;
        const std::size_t length = 1 + (seed >> 16) % 12;
        for (std::size_t i = 0; i < length; ++i) {
            seed = seed * 1103515245u + 12345u;
            word += static_cast<char>('A' + (seed >> 16) % (i < 3 ? 4 : 26));
        }
        keys.insert(word);
    }
    std::vector<DictionaryEntry> entries;
    for (const std::string& key : keys)
        entries.push_back(entryFor(key));
    return entries;
}

} // namespace

TEST(DictionaryWriter, PacksWholeEntriesIntoBlocksAndKeysEachBlockByItsLastWord)
{
    // Words of 127 letters take 133 bytes: three to a block. The keys are cut to what a
    // record holds; the final one is raised past its cut word, so that the words of the first
    // block, which all begin with the first key, are still sought in their own block.
    std::vector<DictionaryEntry> entries;
    for (char c : std::string("ABCDEF"))
        entries.push_back(entryFor("ABCDEFGHIJ" + std::string(1, c) + std::string(116, 'X')));
    const DictionaryFiles files = qm::builder::buildDictionaryFiles(entries);
    ASSERT_EQ(files.blockIndex.size(), 1024u);
    EXPECT_EQ(files.blockIndex.substr(0, 5), std::string("\0\0\0\0\x7F", 5));
    EXPECT_EQ(files.blockIndex.substr(399, 113), std::string(113, '\0'));
    EXPECT_EQ(files.masterIndex, std::string("\x00"
                                             "ABCDE"
                                             "\x05"
                                             "FGHIK",
                                             12));
    EXPECT_EQ(files.definitions.back(), '\x1A');

    DictionaryFolder folder;
    writeFiles(folder, files);
    CDictionarySearchEngine engine(folder.services());
    const std::vector<std::uint32_t> offsets = offsetsOf(entries);
    for (std::size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(engine.LookUp(entries[i].key), std::optional(offsets[i])) << i;
    EXPECT_TRUE(qm::builder::checkDictionary(folderPath(folder)).problems.isEmpty());

    EXPECT_THROW(qm::builder::buildDictionaryFiles({entryFor("B"), entryFor("A")}),
                 std::invalid_argument);
    EXPECT_THROW(qm::builder::buildDictionaryFiles({entryFor("ICE CREAM")}), std::invalid_argument);
}

// Writing the definitions as they are laid out gives the bytes of the files built whole, over
// definitions of several megabytes.
TEST(DictionaryWriter, WritingFromTheEntriesGivesTheFilesBuiltWhole)
{
    std::vector<DictionaryEntry> entries = manyEntries();
    for (DictionaryEntry& entry : entries)
        entry.text += std::string(1000 + entry.key.size(), 'x');
    const DictionaryFiles files = qm::builder::buildDictionaryFiles(entries);
    ASSERT_GT(files.definitions.size(), std::size_t(3) << 20);
    QTemporaryDir folder;
    ASSERT_EQ(qm::builder::writeDictionaryFiles(entries, folder.path()).size(), 3);
    for (const auto& [name, bytes] : {std::pair(qm::dict::kDefinitionsName, &files.definitions),
                                      std::pair(qm::dict::kBlockIndexName, &files.blockIndex),
                                      std::pair(qm::dict::kMasterIndexName, &files.masterIndex)}) {
        QFile file(QDir(folder.path()).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        EXPECT_TRUE(file.readAll() == QByteArray::fromStdString(*bytes)) << name;
    }
    EXPECT_THROW(qm::builder::writeDictionaryFiles({entryFor("B"), entryFor("A")}, folder.path()),
                 std::invalid_argument);
}

TEST(DictionaryWriter, EveryWordWrittenIsFoundAndShownByTheReaders)
{
    const std::vector<DictionaryEntry> entries = manyEntries();
    DictionaryFolder folder;
    writeFiles(folder, qm::builder::buildDictionaryFiles(entries));
    const qm::builder::DictionaryCheck check = qm::builder::checkDictionary(folderPath(folder));
    EXPECT_TRUE(check.problems.isEmpty()) << check.problems.join("\n").toStdString();

    CDictionarySearchEngine engine(folder.services());
    auto doc = CDictionaryDoc::Create(folder.services());
    ASSERT_TRUE(doc);
    const std::vector<std::uint32_t> offsets = offsetsOf(entries);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        ASSERT_EQ(engine.LookUp(entries[i].key), std::optional(offsets[i])) << entries[i].key;
        ASSERT_EQ(engine.LastAttempts().size(), 1u);
        if (i % 97 == 0) {
            doc->SeekTo(offsets[i]);
            int index = 0;
            std::string text;
            for (const std::string& line :
                 doc->BuildDefinitionLines(false, false, index).entryLines)
                text += line + '\n';
            EXPECT_EQ(text + "\xCA\n", entries[i].text);
        }
    }
    EXPECT_TRUE(folder.reports.messages.isEmpty());
}

TEST(DictionaryChecker, FindsEachKindOfFault)
{
    const DictionaryFiles good = qm::builder::buildDictionaryFiles(manyEntries());
    const auto setByte = [](std::string& bytes, std::size_t at, char value) { bytes[at] = value; };
    const struct {
        const char* label;
        std::function<void(DictionaryFiles&)> damage;
        const char* problem;
    } cases[] = {
        {"keys out of order",
         [](DictionaryFiles& f) {
             f.masterIndex.replace(f.masterIndex.size() - 6, 6, "\0A\0\0\0\0", 6);
         },
         "does not ascend"},
        {"a block's tail not zero", [&](DictionaryFiles& f) { setByte(f.blockIndex, 511, 'x'); },
         "bytes after the last entry are not zero"},
        {"an offset off its 0xBD", [&](DictionaryFiles& f) { setByte(f.blockIndex, 0, 1); },
         "is not on 0xBD"},
        {"a markup byte without a role in the text",
         [&](DictionaryFiles& f) { setByte(f.definitions, 12, '\xC5'); },
         "byte 197 inside the text"},
        {"no 0x1A at the end", [](DictionaryFiles& f) { f.definitions.pop_back(); },
         "does not end with 0x1A"},
        {"a second 0xBF in a first line",
         [&](DictionaryFiles& f) { setByte(f.definitions, 3, '\xBF'); },
         "the first line holds 2 0xBF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        DictionaryFiles files = good;
        c.damage(files);
        DictionaryFolder folder;
        writeFiles(folder, files);
        const QStringList problems = qm::builder::checkDictionary(folderPath(folder)).problems;
        ASSERT_FALSE(problems.isEmpty());
        EXPECT_TRUE(problems.join("\n").contains(QString::fromLatin1(c.problem)))
            << problems.join("\n").toStdString();
    }
}

namespace {

/// One line of GCIDE and the text it converts to.
struct Conversion {
    const char* gcide;
    const char* converted;
};

void expectConverted(std::initializer_list<Conversion> cases)
{
    for (const Conversion& c : cases)
        EXPECT_EQ(qm::builder::convertGcideLine(c.gcide), c.converted) << c.gcide;
}

} // namespace

TEST(GcideReader, TranslatesEscapesToTheirClosestWindows1252Form)
{
    expectConverted({
        // Characters Windows-1252 has.
        {"[ae] [oe] [aum] [,c] [~n] ['e] [eth] [thorn]", "\xE6 \x9C \xE4 \xE7 \xF1 \xE9 \xF0 \xFE"},
        {"-459.4[deg] F. [sect][sect] 30-46, [pounds]20", "-459.4\xB0 F. \xA7\xA7 30-46, \xA3"
                                                          "20"},
        {"[ldqo]pollution[rdqo] [dag]", "\x93pollution\x94 \x86"},
        // Ones whose byte is markup: the plain form.
        {"[AE]sop ['E]cole [`A] [times] [middot] [para]", "AEsop Ecole A x . P"},
        // Letters outside Windows-1252: without their marks, or a ligature with its mark.
        {"([a^]b*d[o^]m`[i^]*n[o^]s\"k[-o]*p[y^])", "(ab*dom`i*nos\"ko*py)"},
        {"[=a] [=e] [imac] [=o] [=u] [=y] [=oo] [oo^] [=ae]", "a e i o u y oo oo \xE6"},
        {"[.a] [.u] [add] [udd] [asl] [~e] [*u] [.n][dsdot] [zdot] [cacute]",
         "a u a u a e u nd z c"},
        {"([a^][ng]\"k[~e]r) (b[=a][th])", "(an\"ker) (bath)"},
        // Signs and letters with no form at all: a stand-in.
        {"[alpha]-naphthol, ([Delta] [delta]), [MU] [sigmat]",
         "alpha-naphthol, (Delta delta), Mu sigma"},
        {"[root]2, 206; [cuberoot]a; [yogh]; [filig]", "root 2, 206; cube root a; 3; fi"},
        {"[frac1x100] and [frac43]; A[flat] G[sharp]; 1[rarr]4", "1/100 and 4/3; Ab G#; 1->4"},
        // Brackets that hold no escape stay as they are.
        {"[Obs.] [R.] [is] [[breve]] [1913 Webster] [ae",
         "[Obs.] [R.] [is] [[breve]] [1913 Webster] [ae"},
        {"[[ae]] a [ ] []", "[\xE6] a [ ] []"},
        // Inside bold and italic runs.
        {"{Encyclop[ae]dia} \\A*pe[`e]r\\", "\xB3"
                                            "Encyclop\xE6"
                                            "dia\xB4 \xB6"
                                            "Ape\xE8r\xB4"},
    });
}

TEST(GcideReader, ConvertsGcideMarkupToFaces)
{
    expectConverted({
        {"pl. {Abaci} (-s[imac]).", "pl. \xB3"
                                    "Abaci\xB4 (-si)."},
        {"Abacus \\Ab\"a*cus\\ (x)", "Abacus \xB6"
                                     "Ab'acus\xB4 (x)"},
        {"a lone \\ stays", "a lone \\ stays"},
        {"{open to the end", "\xB3open to the end\xB4"},
        {"\\in {bold} italic\\", "\xB6in \xB3"
                                 "bold\xB4\xB6 italic\xB4"},
        {"stray } brace", "stray  brace"},
        {"haven\xB9t \xC0 la \xFF\x1A", "haven1t A la y"},
    });
}

TEST(GcideReader, SpellingsLoseTheirSyllableMarksAndShowTheirAccents)
{
    expectConverted({
        // A headword's spelling and its pronunciation.
        {"Desert \\De*sert\"\\ (d[-e]*z[~e]rt\"), n.", "Desert \xB6"
                                                       "Desert'\xB4 (dezert'), n."},
        {"Quran \\Qu*ran\"\\ (k[.u]*r[aum]n\"), n.", "Quran \xB6"
                                                     "Quran'\xB4 (kur\xE4n'), n."},
        // The secondary accent stays; several spellings on one line each take their marks.
        {"\\Ab`i*o*ge*net\"ic*al*ly\\", "\xB6"
                                        "Ab`iogenet'ically\xB4"},
        {"\\A*baissed\"\\ ([.a]*b[a^]s\"s[i^]), Abassis \\A*bas\"sis\\",
         "\xB6"
         "Abaissed'\xB4 (abas'si), Abassis \xB6"
         "Abas'sis\xB4"},
        // Run-in entries in bold; a quotation in bold keeps its quotation marks.
        {"{A`ble-bod\"ied*ness}", "\xB3"
                                  "A`ble-bod'iedness\xB4"},
        {"{\"not worth a kers.\"}", "\xB3\"not worth a kers.\"\xB4"},
        // Outside a spelling every mark is text: quotations, a parenthesis after plain text.
        {"used in \"the events\" (a*b\"c)", "used in \"the events\" (a*b\"c)"},
        {"\\Des\"ert\\, a. [Gr. \"iero`n.] 2 * 3", "\xB6"
                                                   "Des'ert\xB4, a. [Gr. hieron.] 2 * 3"},
    });
}

TEST(GcideReader, GreekWordsTakeTheirLatinSpelling)
{
    expectConverted({
        // Letters of the code that differ: theta, eta, omega, phi, chi; breathings and
        // accents go, the rough breathing sounding as "h".
        {"[Gr. fh`r beast] Gr. fe`rein, OSlav.", "[Gr. pher beast] Gr. pherein, OSlav."},
        {"[Gr. 'a`nqrwpos man + lo`gos discourse.]", "[Gr. anthropos man + logos discourse.]"},
        {"Gr. a\"i^ma blood, \"ri`za root, 'ri`za, psychh`",
         "Gr. haima blood, rhiza root, riza, psyche"},
        // Upsilon in a diphthong, gamma before a velar, capitals.
        {"Gr. e'y^ well; 'Odyssey`s; 'a`ggelos; 'ichqy`s, -y`os",
         "Gr. eu well; Odysseus; angelos; ichthys, -yos"},
        {"Gr. CHalkhdw`n, \"H`bh, 'Aqhna^", "Gr. Chalkedon, Hebe, Athena"},
        // Not Greek: no accent, a letter outside the code, a stress mark inside the word, a
        // word glued to an escape.
        {"Gr. kai and", "Gr. kai and"},
        {"--M`Culloch; See\"saw` and Mid\"wife`", "--M`Culloch; See\"saw` and Mid\"wife`"},
        {"(b[=o]th`) fh`r*", "(both`) fh`r*"},
    });
}

namespace {

std::string base64Number(std::size_t value)
{
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    do {
        text.insert(text.begin(), digits[value % 64]);
        value /= 64;
    } while (value > 0);
    return text;
}

/// A dictd pair in `folder`: the definitions gzip-compressed, and index lines naming them
/// by position; each index line is (headword, definition number).
void writeDictd(const QString& folder, const std::vector<std::string>& definitions,
                const std::vector<std::pair<std::string, std::size_t>>& index)
{
    std::string data;
    std::vector<std::pair<std::size_t, std::size_t>> places;
    for (const std::string& definition : definitions) {
        places.emplace_back(data.size(), definition.size());
        data += definition;
    }
    std::string lines;
    for (const auto& [headword, number] : index) {
        lines += headword + '\t' + base64Number(places[number].first) + '\t' +
                 base64Number(places[number].second) + '\n';
    }
    qmtest::writeFile(QDir(folder).filePath("gcide.index"), QByteArray::fromStdString(lines));
    gzFile file =
        gzopen(QFile::encodeName(QDir(folder).filePath("gcide.dict.dz")).constData(), "wb");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(gzwrite(file, data.data(), static_cast<unsigned>(data.size())),
              static_cast<int>(data.size()));
    gzclose(file);
}

} // namespace

TEST(GcideReader, MakesOneEntryPerCompareForm)
{
    QTemporaryDir dir;
    writeDictd(dir.path(),
               {"00-database-info\n   about the file\n\n",
                "Glass \\Glass\\ (gl[.a]s), n.\n   1. A hard {substance}.\n\n",
                "Glass \\Glass\\, v. t.\n   To glaze.\n\n",
                "glassy \\glass\"y\\, a.\n   Like glass.\n\n",
                "   a fragment without its headword\n\n"},
               {{"00-database-info", 0},
                {"Glass", 1},
                {"Glass", 2},
                {"Glass cloth", 1},
                {"glassy", 3},
                {"Orphan", 4},
                {"--", 3}});
    const auto entries = qm::builder::readGcide(dir.path());
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 3u);
    EXPECT_EQ((*entries)[0].key, "GLASS");
    EXPECT_EQ((*entries)[0].text, "\xBD\xB3Glass\xB4\xBF \xB6Glass\xB4 (glas), n.\n"
                                  "   1. A hard \xB3substance\xB4.\n"
                                  "\n"
                                  // A continuation joins its line; a numbered sense opens its own.
                                  "\xB3Glass\xB4 \xB6Glass\xB4, v. t. To glaze.\n"
                                  "\xCA\n");
    EXPECT_EQ((*entries)[1].key, "GLASSY");
    EXPECT_EQ((*entries)[2].key, "ORPHAN");
    EXPECT_EQ((*entries)[2].text,
              "\xBD\xB3Orphan\xB4\xBF    a fragment without its headword\n\xCA\n");

    EXPECT_EQ(qm::builder::readGcide(dir.filePath("missing")), std::nullopt);
}

TEST(GcideReader, VerseInQuotationsKeepsItsLinesAndProseIsJoined)
{
    QTemporaryDir dir;
    writeDictd(dir.path(),
               {"Desert \\Des\"ert\\, n.\n"
                "   Merit.\n"
                "   [1913 Webster]\n"
                "\n"
                "         Andronicus, surnamed Pius\n"
                "         For many good and great deserts to Rome. --Shak.\n"
                "   [1913 Webster]\n"
                "\n"
                "         According to their deserts will I judge them. --Ezek.\n"
                "                                                  vii. 27.\n"
                "\n"
                "            It shall be more tolerable for Sodom and Gomorrah in\n"
                "            the day of judgment, than for that city. --Matt. x.\n"
                "                                                  15.\n"
                "\n"},
               {{"Desert", 0}});
    const auto entries = qm::builder::readGcide(dir.path());
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 1u);
    EXPECT_EQ((*entries)[0].text,
              "\xBD\xB3"
              "Desert\xB4\xBF \xB6"
              "Des'ert\xB4, n. Merit.\n"
              "   [1913 Webster]\n"
              "\n"
              // A short line whose next word would have fitted: a line of verse.
              "         Andronicus, surnamed Pius\n"
              "         For many good and great deserts to Rome. --Shak.\n"
              "   [1913 Webster]\n"
              "\n"
              // A full line: the source's wrapping, joined.
              "         According to their deserts will I judge them. --Ezek. vii. 27.\n"
              "\n"
              // The rest of a citation, though it reads like a numbered sense.
              "            It shall be more tolerable for Sodom and Gomorrah in the day of "
              "judgment, than for that city. --Matt. x. 15.\n"
              "\xCA\n");
}

TEST(GcideReader, AFurtherDefinitionJoinsItsWrappedLinesAsTheFirstDoes)
{
    // A first definition long enough that the entry passes the joined-line limit before the
    // second begins; the second's wrapped head paragraph still reads as one line.
    std::string senses = "Bear \\Bear\\, n.\n";
    for (int i = 1; i <= 40; ++i)
        senses += "   " + std::to_string(i) + ". A sense of the noun, long enough to count.\n";
    QTemporaryDir dir;
    writeDictd(dir.path(),
               {senses + "\n", "Bear \\Bear\\ (b[^a]r), v. t. [imp. {Bore} (b[=o]r) (formerly\n"
                               "   {Bare} (b[^a]r)); p. p. {Born}.]\n"
                               "   1. To support.\n"
                               "\n"
                               "            From hell continued, reaching th' utmost orb\n"
                               "            of this frail world.                  --Milton.\n"
                               "\n"},
               {{"Bear", 0}, {"Bear", 1}});
    const auto entries = qm::builder::readGcide(dir.path());
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 1u);
    const std::string& text = (*entries)[0].text;
    EXPECT_NE(text.find("(formerly \xB3"
                        "Bare\xB4 (b\xE2r)); p. p. \xB3"
                        "Born\xB4.]\n   1. To support.\n"),
              std::string::npos)
        << text;
    // Verse whose second line starts in lower case keeps its lines too.
    EXPECT_NE(text.find("utmost orb\n            of this frail world."), std::string::npos);
}

TEST(SampleDictionary, WithoutGcideTheBuiltInWordsServeTheReader)
{
    DictionaryFolder folder;
    QStringList said;
    qm::builder::writeSampleDictionary(folderPath(folder), folderPath(folder) + "no-gcide",
                                       [&](const QString& text) { said << text; });
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].startsWith("GCIDE is not installed")) << said[0].toStdString();
    EXPECT_TRUE(qm::builder::checkDictionary(folderPath(folder)).problems.isEmpty());

    CDictionarySearchEngine engine(folder.services());
    const std::optional<std::uint32_t> offset = engine.LookUp("Flies");
    ASSERT_TRUE(offset);
    auto doc = CDictionaryDoc::Create(folder.services());
    doc->SeekTo(*offset);
    int index = 0;
    const auto& lines = doc->BuildDefinitionLines(false, false, index).entryLines;
    ASSERT_EQ(lines.size(), 5u) << "two senses of fly";
    EXPECT_EQ(lines[0], "\xBD\xB3"
                        "fly\xB4\xBF v. i.");
    EXPECT_EQ(lines[3], "\xB3"
                        "fly\xB4 n.");
}
