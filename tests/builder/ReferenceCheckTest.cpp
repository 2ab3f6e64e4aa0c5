// The disc check on small discs and a small site: sound as built, and one spoiled reference of
// every kind found, named and alone.

#include "article/ArticleControlRecord.h"
#include "builder/ContentReader.h"
#include "builder/DiscBuilder.h"
#include "builder/DiscChecker.h"
#include "builder/SiteFlagRows.h"
#include "builder/SiteWriter.h"
#include "builder/StoreWriter.h"
#include "builder/VozeDuvizadFiles.h"
#include "data/db/SqlStatement.h"
#include "data/db/XDatabase.h"
#include "data/store/CompressedStore.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <set>

using namespace qm::builder;
using qm::content::ContentReader;
using qm::content::Encyclopedia;

namespace {

// Holds one sound example of the references the disc content can make: text, table and related
// links, an inline picture, a media list, a timeline, and maps with hot spots, a zoom-out, a group
// and an overlay. The rows of kSpoils find their places in it by exact text, and only the first
// match is changed, so a new line that repeats "link 000102" or "sound 1" earlier on would move
// the fault elsewhere. The map mp000002 sits on disc 2, which gives disc 1 a reference that
// crosses discs.
constexpr char kDiscText[] = R"(@article 000101
title: Mars
category: PHY
related: 000102
media: pc001001

= Mars
The fourth planet has two moons; the [[199999|welcome page]] tells more.

== Moons {#moons}
!table moons The moons of Mars
head: Moon | Note
row: Phobos | [[000102|the inner moon]]
!end

!timeline tm000001 Missions to Mars
Robot spacecraft have visited it since 1965.

@article 000102
title: Phobos
category: PHY

= Phobos
!inline pc001001
A small moon of [[000101#moons|Mars]], listed in [[000101#table:moons|its table]].

@article 199999
title: Welcome
category: HUM

= Welcome
Nothing else could be shown.

@picture pc001001
title: Mars from orbit
article: 000101
size: 40 30
background #c05030

@sound au000001
title: A tone
article: 000101
size: 40 30
notes: A4
background #ffffff

@map mp000001
title: The inner planets
article: 000101
size: 60 30
zoomout: mp000002
group: pc001001 Mars from orbit
overlay: pc001001 Orbit marks
background #000000
hotspot: 0 0 10 10 link 000102
hotspot: 10 0 20 10 sound 1
hotspot: 20 0 30 10 caption Mars

@map mp000002
title: The solar system
disc: 2
size: 60 30
background #000000
hotspot: 0 0 10 10 link 000101
)";

// QString::arg puts the page number in all three places of %1, so page 4 becomes article 900004
// titled "Contributors 4". The text opens with a line break, which leaves a blank line between the
// article before and this one when the pages are appended.
constexpr char kContributorsText[] = R"(
@article 90000%1
title: Contributors %1
category: HUM

= Contributors
The people who wrote page %1.
)";

// Several places depend on the number 000950: build() copies 000950.rcv and inserts a keyword row
// for it, and kSpoils changes its [Flag File] row and names it in [Flag File MTL].
constexpr char kSiteText[] = R"(@article 000950
title: The Comet of the Month
category: PHY
extra: 000101

= Comet
A comet came by.
)";

// The update files of the site, as content/site/updates holds them.
const std::map<QString, QByteArray> kUpdates = {
    {"flg00001.inc", "; Back in Time\n"
                     "+|yb001903|Flight (1903)|1903|20030101|OC|HIS|The first flight| |000101\n"},
    {"flg00002.inc", "; Web sites, and Back in Time again\n"
                     "+|ws000001|Planets|https://example.org/|20030115|WS|PHY|Planet pictures|"
                     "mars;planet|000101;000102\n"
                     "-|yb001903\n"},
    {"mb200301.001", "; The Month in Brief, January 2003\npic200301.gif\n05|Frost on Mars.\n"},
    {"up200301.001", "; January 2003\nMars|000101|up000104\n\nup000104|Frost|The caps grew.\n"},
    {"so203x01.001", "; Spotlight On\ntitle|The Red Planet\nMars|000101\n"},
};

// Everything that can be changed before a build. The members are copies, so a row of kSpoils can
// change its own set and the next row starts from sound text again.
struct Sources {
    // Has no default, unlike the two members below, so whoever makes a Sources gives the disc
    // text.
    std::string disc;
    std::string site = kSiteText;
    // File name to file content. The name is also the key by which a row of kSpoils picks the file
    // to change, or adds one.
    std::map<QString, QByteArray> updates = kUpdates;
};

Sources soundSources()
{
    // Only the disc text is given; the site and the update files take their defaults from the
    // struct.
    Sources sources{kDiscText};
    // The Help menu has an item for each contributors page, so a missing page is a finding even in
    // otherwise sound sources. The first row of kSpoils relies on this by renumbering 900004 to
    // 000104.
    for (int page = 1; page <= 4; ++page)
        sources.disc += QString::fromLatin1(kContributorsText).arg(page).toStdString();
    return sources;
}

Encyclopedia parse(const std::string& text)
{
    Encyclopedia book;
    // The parser fills the book it is handed, and the file name is only a label here, since the
    // text comes from memory.
    ContentReader::parse(text, "t.txt", book);
    return book;
}

QString data1(const QString& root)
{
    return DiscBuilder::dataFolder(root, 1);
}

// Changes disc 1's database in place, so it can run only after DiscBuilder has written it. The
// connection is local to the call, and the check that follows does not share it.
void runSql(const QString& root, const char* sql)
{
    CXDatabase db;
    db.Open(QDir(data1(root)).filePath(qm::kDatabaseFileName));
    qm::execSql(db.Handle(), QString::fromLatin1(sql));
}

// Builds the discs and the site under `root` as qmbuild does. The site serves the Back in Time
// article of the flag-increment file as a copy of its own article.
void build(const Sources& sources, const QString& root)
{
    // The steps of build() depend on each other: the discs come first because the flag rows, the
    // title file and the keyword row all work on the database they contain, and the site comes
    // last because it is made from the update files written here. The ASSERT below leaves only
    // this function, not the test that called it.
    const Encyclopedia book = parse(sources.disc);
    DiscBuilder(book).build(root);
    const Encyclopedia site = parse(sources.site);
    const QString database = QDir(data1(root)).filePath(qm::kDatabaseFileName);
    addSiteFlagRows(site, database);
    writeVozeDuvizadTitleFile(database, data1(root));
    // A keyword of the site's article, as an imported web-site row would have.
    runSql(root, "INSERT INTO [Flag File Keyword] VALUES ('000950', 'comet')");
    const QDir updates(root + QStringLiteral("/updates"));
    updates.mkpath(QStringLiteral("."));
    // Each QFile is destroyed at the end of its turn, which flushes and closes it, so the files
    // are complete on disk when writeSampleSite gets their folder.
    for (const auto& [name, text] : sources.updates) {
        QFile file(updates.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    const QString siteFolder = root + QStringLiteral("/site");
    writeSampleSite(site, updates.path(), siteFolder);
    // Has to follow writeSampleSite, which makes 000950.rcv. The copy gives the yb001903 line of
    // flg00001.inc a file to lead to; the row that adds yb001920 without such a copy is reported
    // for just that.
    QFile::copy(siteFolder + QStringLiteral("/000950.rcv"),
                siteFolder + QStringLiteral("/yb001903.rcv"));
}

DiscCheck check(const QString& root)
{
    // Both discs and the site go into one check, since references cross between them: the disc 1
    // map zooms out to a map of disc 2, and the update files name articles of disc 1.
    return checkDiscs(data1(root), DiscBuilder::dataFolder(root, 2),
                      root + QStringLiteral("/site"));
}

// Rewrites disc 1's article store with `change` applied to each record's bytes and its
// decoded form (the builder refuses to write a link that leads nowhere).
void rewriteArticles(const QString& root,
                     void (*change)(std::uint32_t rin, std::vector<std::uint8_t>& bytes,
                                    const ArticleControlRecord& record))
{
    // The same base name is read from and then written to, so the new store takes the place of the
    // built one.
    const QString base = QDir(data1(root)).filePath("CompressedArticles");
    StoreWriter writer;
    {
        // The inner block ends the life of the store being read before write() below replaces its
        // files.
        const CCompressedStore store(base);
        // Every record is added to the writer, changed or not, because the new store holds only
        // what is added here. The callbacks therefore see all articles and must pick out their
        // own.
        for (const auto& entry : store.Entries()) {
            const auto rin = static_cast<std::uint32_t>(entry.key);
            auto bytes = store.Lookup(rin);
            ASSERT_TRUE(bytes);
            // Two copies are needed: the callback edits this one while the other is moved into the
            // ArticleControlRecord. The record keeps describing the layout as built, so offsets
            // taken from it fit the edited bytes only as long as the edit keeps their length.
            std::vector<std::uint8_t> changed = *bytes;
            change(rin, changed, ArticleControlRecord(std::move(*bytes), "record"));
            writer.addRecord(rin, changed);
        }
    }
    ASSERT_TRUE(writer.write(base));
}

void replaceBytes(std::vector<std::uint8_t>& bytes, std::string_view from, std::string_view to)
{
    std::string text(bytes.begin(), bytes.end());
    // The search goes on one character after the last match, inside the text just put in. A `to`
    // that contains `from` beyond its first character would be found again and again, and the loop
    // would not end.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + 1))
        text.replace(at, from.size(), to);
    bytes.assign(text.begin(), text.end());
}

// Writes the low byte first: 177 becomes B1 00 00 00, and 1001777 becomes 31 49 0F 00. There is no
// range check, so all four bytes from `at` must lie within the record.
void putU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + std::size_t(i)] = std::uint8_t(value >> (8 * i));
}

// Where the parts of an article record lie: the 82-byte header, then the directories of the
// sections (8 bytes an entry), tables (8) and media (10).
std::size_t mediaEntry(const ArticleControlRecord& record, int index)
{
    // For a record with two sections and one table the media directory starts at 82 + 16 + 8 =
    // 106, and its second entry, index 1, at 116.
    return 82 + std::size_t(record.sectionCount()) * 8 + std::size_t(record.tableCount()) * 8 +
           std::size_t(index) * 10;
}

// Returns the offset of the entry, not of the picture number in it. Only the first section is
// searched, which is where Phobos has its !inline line.
std::size_t inlinePictureEntry(const ArticleControlRecord& record)
{
    const qm::ArticleSectionBlock& block = record.sectionBlocks().at(0);
    for (int p = 0; p < block.paragraphCount; ++p) {
        const std::size_t entry = block.paragraphTable + std::size_t(p) * 10;
        // The kind of paragraph is in the upper four bits of the first byte, so any value from
        // 0x30 to 0x3F is an inline picture whatever the lower bits hold.
        if (record.data()[entry] >> 4 == 3)
            return entry;
    }
    // Throwing makes the test fail here. A default offset such as 0 would let the caller write the
    // picture number over the record's header.
    throw std::logic_error("no inline picture");
}

void append(const QString& path, const char* text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(text);
}

// Changes the first occurrence only, so `from` must be long enough to pick the right one: "title:
// Mars from orbit\narticle: 000101" is used because "article: 000101" alone also stands under the
// sound and a map.
void replace(std::string& text, const std::string& from, const std::string& to)
{
    const auto at = text.find(from);
    // A row whose text is no longer in the sources fails here with that text, which tells a stale
    // row from a fault the check missed.
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

// One spoiled reference: the sources changed before the build ("disc", "site" or an update
// file's name: `from` replaced by `to`, or the file added when `from` is empty), then, after
// it, the article records rewritten, an SQL statement run on disc 1's database or a text
// appended to a built file.
struct Spoil {
    // Shown with any failure of the row, through SCOPED_TRACE.
    const char* name;
    std::optional<ReferenceKind> kind; ///< none: a fault the place-list check names
    const char* source = nullptr;
    const char* from = nullptr;
    const char* to = nullptr;
    // A plain function pointer, so the lambdas in the table cannot capture anything. What they
    // need comes from the record number, the bytes and the decoded record.
    void (*records)(std::uint32_t, std::vector<std::uint8_t>&,
                    const ArticleControlRecord&) = nullptr;
    const char* sql = nullptr;
    // Relative to the root of the build, so it can reach the discs and the site alike.
    const char* appendTo = nullptr;
    const char* appendText = nullptr;
    // The complete expected output, with findings separated by line breaks and an empty string for
    // none. Every row must set it, because it is compared as a C string.
    const char* finding = nullptr;
};

using K = ReferenceKind;
using Bytes = std::vector<std::uint8_t>;
using Record = ArticleControlRecord;

// The rows are filled by position, so each nullptr holds the place of a member, and a new member
// in the middle of Spoil would shift them all. Each ReferenceKind needs at least one row that
// gives it as `kind` and leaves exactly one dangling reference, or the count at the end of the
// test fails.
const Spoil kSpoils[] = {
    {"menu item", K::MenuItem, "disc", "@article 900004", "@article 000104", nullptr, nullptr,
     nullptr, nullptr, "menu item in Help > Contributors, page 4: 0900004 leads nowhere"},
    {"article link", K::ArticleLink, nullptr, nullptr, nullptr,
     [](std::uint32_t, Bytes& b, const Record&) { replaceBytes(b, "qm://199999", "qm://199977"); },
     nullptr, nullptr, nullptr, "article link in article 0000101: qm://199977 leads nowhere"},
    {"link to a section", K::ArticleLink, nullptr, nullptr, nullptr,
     [](std::uint32_t, Bytes& b, const Record&) {
         // The number in brackets is the section, so this keeps the article and asks for a section
         // 9 that Mars does not have. The link comes from #moons in the Phobos text, which is why
         // the finding names article 0000102.
         replaceBytes(b, "qm://000101(2)", "qm://000101(9)");
     },
     nullptr, nullptr, nullptr,
     "article link in article 0000102: qm://000101(9) names a section the article does not "
     "have"},
    {"link to a table", K::ArticleLink, nullptr, nullptr, nullptr,
     [](std::uint32_t, Bytes& b, const Record&) {
         // A T before the number marks a table rather than a section: T1 is the moons table, and
         // T9 does not exist.
         replaceBytes(b, "qm://000101(T1)", "qm://000101(T9)");
     },
     nullptr, nullptr, nullptr,
     "article link in article 0000102: qm://000101(T9) names a table the article does not "
     "have"},
    {"related article", K::RelatedArticle, nullptr, nullptr, nullptr,
     [](std::uint32_t, Bytes& b, const Record&) { replaceBytes(b, "qm://000102", "qm://000178"); },
     nullptr, nullptr, nullptr, "related article in article 0000101: qm://000178 leads nowhere"},
    {"table link", K::TableLink, nullptr, nullptr, nullptr,
     [](std::uint32_t rin, Bytes& b, const Record& r) {
         if (rin == 101)
             putU32(b, r.tableBlocks().at(0).links + 4, 177);
     },
     nullptr, nullptr, nullptr, "table link in article 0000101: qm://000177 leads nowhere"},
    {"table link to a section", K::TableLink, nullptr, nullptr, nullptr,
     [](std::uint32_t rin, Bytes& b, const Record& r) {
         if (rin == 101)
             b[r.tableBlocks().at(0).links + 8] = 9;
     },
     nullptr, nullptr, nullptr,
     "table link in article 0000101: qm://000102(9) names a section the article does not have"},
    {"inline picture", K::InlinePicture, nullptr, nullptr, nullptr,
     [](std::uint32_t rin, Bytes& b, const Record& r) {
         // The picture number fills bytes 6 to 9, the last four of the ten-byte paragraph entry.
         // Media numbers carry their kind in front, so pc001001 is stored as 1001001, and 1001777
         // is a picture that does not exist.
         if (rin == 102)
             putU32(b, inlinePictureEntry(r) + 6, 1001777);
     },
     nullptr, nullptr, nullptr, "inline picture in article 0000102: 1001777 leads nowhere"},
    {"media list", K::MediaList, nullptr, nullptr, nullptr,
     [](std::uint32_t rin, Bytes& b, const Record& r) {
         // The number stands at the start of the media entry, so no offset is added. Only the list
         // of article 101 changes; the inline picture of article 102 still names the real picture,
         // which keeps this to one finding.
         if (rin == 101)
             putU32(b, mediaEntry(r, 0), 1001777);
     },
     nullptr, nullptr, nullptr, "media list item in article 0000101: 1001777 leads nowhere"},
    {"picture's article", K::PictureArticle, "disc", "title: Mars from orbit\narticle: 000101",
     "title: Mars from orbit\narticle: 000177", nullptr, nullptr, nullptr, nullptr,
     "picture's article in CompressedMedia1 record 1001001: 0000177 leads nowhere"},
    {"hot spot link", K::HotSpot, "disc", "link 000102", "link 000177", nullptr, nullptr, nullptr,
     nullptr, "hot spot in CompressedMedia1 record 3000001: 0000177 leads nowhere"},
    // Disc 1's preview of a disc-2 item is no second place of its references.
    {"hot spot of a disc-2 map", K::HotSpot, "disc", "link 000101", "link 000177", nullptr, nullptr,
     nullptr, nullptr, "hot spot in CompressedMedia2 record 3000002: 0000177 leads nowhere"},
    {"sound hot spot", K::HotSpot, "disc", "sound 1\n", "sound 7\n", nullptr, nullptr, nullptr,
     nullptr, "hot spot in CompressedMedia1 record 3000001: Sound/AU000007.mov leads nowhere"},
    {"zoom-out map", K::ZoomOut, "disc", "zoomout: mp000002", "zoomout: mp000077", nullptr, nullptr,
     nullptr, nullptr, "zoom-out map in CompressedMedia1 record 3000001: 3000077 leads nowhere"},
    {"overlay member", K::Overlay, "disc", "overlay: pc001001", "overlay: pc001777", nullptr,
     nullptr, nullptr, nullptr,
     "overlay in CompressedMedia1 record 3000001, MAP_OLAY list 0: 1001777 leads nowhere"},
    {"group member", K::Group, "disc", "group: pc001001", "group: pc001777", nullptr, nullptr,
     nullptr, nullptr,
     "group in CompressedMedia1 record 3000001, GROUP list 1: 1001777 leads nowhere"},
    {"Voze Duvizad item", K::VozeDuvizadItem, nullptr, nullptr, nullptr, nullptr,
     "UPDATE [Voze Duvizad Data] SET [Rin Code] = '0000177' WHERE [Title] = 'Phobos'", nullptr,
     nullptr, "Voze Duvizad item in [Voze Duvizad Data] \"Phobos\": 0000177 leads nowhere"},
    {"Voze Duvizad content", K::VozeDuvizadItem, nullptr, nullptr, nullptr, nullptr,
     "UPDATE [Voze Duvizad Data] SET [Rin Code] = '0000102' WHERE [Title] = 'The solar system'",
     nullptr, nullptr,
     "Voze Duvizad item in [Voze Duvizad Data] \"The solar system\": 0000102 is no Map"},
    {"Voze Duvizad disc", K::VozeDuvizadItem, nullptr, nullptr, nullptr, nullptr,
     "UPDATE [Voze Duvizad Data] SET [Which CD] = '2' WHERE [Title] = 'Mars from orbit'", nullptr,
     nullptr,
     "Voze Duvizad item in [Voze Duvizad Data] \"Mars from orbit\": 1001001 is not on disc 2"},
    {"browsing list", K::BrowsingList, nullptr, nullptr, nullptr, nullptr, nullptr,
     "disc1/info_dat/Jlookcd1.dat", "Pic\t1001777\t1\tGone\n",
     "browsing list title in Jlookcd1.dat line 4: 1001777 leads nowhere"},
    {"timeline", K::Timeline, nullptr, nullptr, nullptr, nullptr,
     "INSERT INTO [Timelines] VALUES (4060009, 'Lost', 177, 'Gone')", nullptr, nullptr,
     "timeline in [Timelines] 4060009: 0000177 leads nowhere"},
    {"first line", K::FirstLine, nullptr, nullptr, nullptr, nullptr,
     "INSERT INTO [First Line] VALUES ('0000177', 'Gone.')", nullptr, nullptr,
     "first line in [First Line]: 0000177 leads nowhere"},
    {"era item", K::TimeFrameEra, nullptr, nullptr, nullptr, nullptr, nullptr,
     "disc1/info_dat/ERASORT.dat", "[Lost]\r\n177|Gone\r\n",
     "Time Frame era item in ERASORT.dat line 7: 177 leads nowhere"},
    {"online item", K::OnlineItem, nullptr, nullptr, nullptr, nullptr,
     "INSERT INTO [Flag File] ([RIT], [Type], [Category]) VALUES ('sy000009', 'OL', 'PHY')",
     nullptr, nullptr, "online item in [Flag File] sy000009: sy000009.rcv leads nowhere"},
    {"online list", K::OnlineList, nullptr, nullptr, nullptr, nullptr,
     "INSERT INTO [Flag File MTL] VALUES ('000177', '000950')", nullptr, nullptr,
     "online list in [Flag File MTL] 000177 -> 000950: 000177 leads nowhere"},
    {"web site keyword", K::FlagKeyword, nullptr, nullptr, nullptr, nullptr,
     "INSERT INTO [Flag File Keyword] VALUES ('ws000009', 'gone')", nullptr, nullptr,
     "web site keyword in [Flag File Keyword] \"gone\": ws000009 leads nowhere"},
    {"update list", K::UpdateList, nullptr, nullptr, nullptr, nullptr, nullptr, "site/online.upd",
     "SO:so209901.001\r\n", "update list entry in online.upd SO: so209901.001 leads nowhere"},
    {"flag-increment item", K::FlagIncrement, "flg00001.inc", "| |000101\n",
     "| |000101\n+|yb001920|Radio (1920)|1920|20030101|OC|IND|The first broadcasts| |000101\n",
     nullptr, nullptr, nullptr, nullptr,
     "flag-increment item in flg00001.inc line 3: yb001920.rcv leads nowhere"},
    {"flag-increment lister", K::FlagIncrement, "flg00002.inc", "|000101;000102", "|000101;000177",
     nullptr, nullptr, nullptr, nullptr,
     "flag-increment item in flg00002.inc line 2: 000177 leads nowhere"},
    {"flag-increment deletion", K::FlagDelete, "flg00002.inc", "-|yb001903", "-|yb001999", nullptr,
     nullptr, nullptr, nullptr,
     "flag-increment deletion in flg00002.inc line 3: yb001999 leads nowhere"},
    // Update Now refuses a flag-increment file for a line its import refuses; the check reads
    // each line as the import does and follows every line of the data.
    {"blank line amid a flag-increment file", std::nullopt, "flg00002.inc", "-|yb001903",
     "\n-|yb001999", nullptr, nullptr, nullptr, nullptr,
     "flg00002.inc line 3: Update Now refuses the file: a blank line comes before the end of the "
     "data.\nflag-increment deletion in flg00002.inc line 4: yb001999 leads nowhere"},
    {"blank line before the trailer", std::nullopt, "flg00001.inc", "| |000101\n", "| |000101\n\n",
     nullptr, nullptr, nullptr, nullptr,
     "flg00001.inc line 3: Update Now refuses the file: a blank line comes before the end of the "
     "data."},
    {"short flag-increment line", std::nullopt, "flg00002.inc", "-|yb001903", "-|yb19", nullptr,
     nullptr, nullptr, nullptr,
     "flg00002.inc line 3: Update Now refuses the file: the line \"-|yb19\" is shorter than 8 "
     "characters."},
    {"flag-increment add line short of fields", std::nullopt, "flg00002.inc", "|mars;planet|000101",
     "|000101", nullptr, nullptr, nullptr, nullptr,
     "flg00002.inc line 2: Update Now refuses the file: the line has 9 fields where 10 are "
     "needed."},
    {"flag-increment line ended by CR", K::FlagDelete, "flg00002.inc", "-|yb001903\n",
     "-|yb001903\r-|yb001999\n", nullptr, nullptr, nullptr, nullptr,
     "flag-increment deletion in flg00002.inc line 4: yb001999 leads nowhere"},
    {"lines after the import's trailer", std::nullopt, "flg00002.inc", "-|yb001903\n",
     "-|yb001903\nCHECKSUM\n-|yb001999\n", nullptr, nullptr, nullptr, nullptr, ""},
    {"month picture", K::MonthFile, "mb200301.001", "pic200301.gif", "pic209901.gif", nullptr,
     nullptr, nullptr, nullptr,
     "update file reference in mb200301.001: pic209901.gif leads nowhere"},
    {"update article", K::MonthFile, "up200301.001", "Mars|000101", "Mars|000177", nullptr, nullptr,
     nullptr, nullptr, "update file reference in up200301.001 line 2: 000177 leads nowhere"},
    {"spotlight article", K::MonthFile, "so203x01.001", "Mars|000101", "Mars|000177", nullptr,
     nullptr, nullptr, nullptr,
     "update file reference in so203x01.001 line 3: 000177 leads nowhere"},
    {"update key", K::UpdateKey, "up200301.001", "|up000104\n", "|up000109\n", nullptr, nullptr,
     nullptr, nullptr, "update key in up200301.001 line 2: up000109 leads nowhere"},
    // The Article Updates page stops at a key that names no update.
    {"update key that is no code", K::UpdateKey, "up200301.001", "|up000104\n", "|up000104|zz104\n",
     nullptr, nullptr, nullptr, nullptr,
     "update key in up200301.001 line 2: zz104 is no update code"},
    // The reader keeps the greatest version of a month: the older file's text is not read.
    {"update key of a newer version", K::UpdateKey, "up200301.002", "",
     "Mars|000101|up000104|up000105\n\nup000105|Dust|A storm.\n", nullptr, nullptr, nullptr,
     nullptr, "update key in up200301.002 line 1: up000104 leads nowhere"},
    {"flag category", K::Category, "flg00001.inc", "|OC|HIS|", "|OC|SCI|", nullptr, nullptr,
     nullptr, nullptr, "category in flg00001.inc line 2: SCI is no category the reader knows"},
    {"flag row category", K::Category, nullptr, nullptr, nullptr, nullptr,
     "UPDATE [Flag File] SET [Category] = 'SCI' WHERE [RIT] = '000950'", nullptr, nullptr,
     "category in [Flag File] 000950: SCI is no category the reader knows"},
    {"map place", std::nullopt, nullptr, nullptr, nullptr, nullptr, nullptr,
     "disc1/info_dat/map_loc.dat", "Zanzibar|3000077|x|220|0|1|Zanzibar\n",
     "map_loc.dat line 1: 3000077 is no map of disc 1"},
    {"distance calculator place", std::nullopt, nullptr, nullptr, nullptr, nullptr, nullptr,
     "disc1/info_dat/distcalc.dat", "Zanzibar|3000001|x|220|5|1|-6.2|39.2|Zanzibar\n",
     "distcalc.dat line 1: the hit 220,5,1 lies outside the map's hot spots and captions"},
};

// Applies the part of a row that comes before the build; a row without a source gets the sound
// sources unchanged. For an update file an empty `from` adds the file whole, as with up200301.002.
// Otherwise QByteArray::replace changes every occurrence and, unlike the helper used for disc and
// site, does not complain when there is none. `from` and `to` must be set whenever `source` is.
Sources spoiledSources(const Spoil& spoil)
{
    Sources sources = soundSources();
    // A std::string must not be made from a null pointer, so a missing source becomes an empty
    // string, which none of the branches below takes.
    const std::string source = spoil.source ? spoil.source : "";
    if (source == "disc")
        replace(sources.disc, spoil.from, spoil.to);
    else if (source == "site")
        replace(sources.site, spoil.from, spoil.to);
    else if (!source.empty() && *spoil.from == 0)
        sources.updates[QString::fromLatin1(spoil.source)] = spoil.to;
    else if (!source.empty())
        sources.updates[QString::fromLatin1(spoil.source)].replace(spoil.from, spoil.to);
    return sources;
}

} // namespace

TEST(ReferenceCheck, SoundDiscsAndSiteHaveNoFindings)
{
    QTemporaryDir root;
    // The same build and check as in the spoiled cases, so a finding there can be put down to the
    // spoiled reference and not to the fixture.
    build(soundSources(), root.path());
    const DiscCheck result = check(root.path());
    EXPECT_TRUE(result.findings().isEmpty()) << result.findings().join('\n').toStdString();
    // Every kind of reference the table spoils is there to follow.
    const QStringList followed =
        result.summary.filter(QRegularExpression(QStringLiteral("^references followed: ")));
    // Stops the test unless there is exactly one such line, since followed[0] is read next.
    ASSERT_EQ(followed.size(), 1);
    // Looks for a count of zero after a colon or comma: ", 0 " matches, while ", 10 " does not.
    // Without this, a kind of reference that the check never came across would pass as sound.
    EXPECT_FALSE(followed[0].contains(QRegularExpression(QStringLiteral("[:,] 0 "))))
        << followed[0].toStdString();
}

TEST(ReferenceCheck, EachSpoiledReferenceIsOneFinding)
{
    // A set, so several rows of one kind, such as the three for article links, count once.
    std::set<ReferenceKind> spoiled;
    for (const Spoil& spoil : kSpoils) {
        SCOPED_TRACE(spoil.name);
        // A new folder for each row, removed at the end of its turn, so no fault is carried over
        // to the next row.
        QTemporaryDir root;
        // Changes to the sources have to come before the build, and the other three kinds after
        // it, because they work on the files it makes.
        build(spoiledSources(spoil), root.path());
        if (spoil.records)
            rewriteArticles(root.path(), spoil.records);
        if (spoil.sql)
            runSql(root.path(), spoil.sql);
        if (spoil.appendTo)
            append(root.path() + u'/' + QLatin1String(spoil.appendTo), spoil.appendText);
        const DiscCheck result = check(root.path());
        // Compares the whole text, so the test fails on a missing finding, on a second one caused
        // by the same fault, and on any change of wording.
        EXPECT_EQ(result.findings().join('\n').toStdString(), spoil.finding);
        // A kind counts only when the check reports a single dangling reference and files it under
        // that kind. Rows without a kind are judged by their text alone.
        if (spoil.kind && result.dangling.size() == 1 && result.dangling[0].kind == *spoil.kind)
            spoiled.insert(*spoil.kind);
    }
    // Ties the table to the enum: a new ReferenceKind that is counted in kReferenceKindCount fails
    // here until a row spoils it.
    EXPECT_EQ(int(spoiled.size()), kReferenceKindCount);
}
