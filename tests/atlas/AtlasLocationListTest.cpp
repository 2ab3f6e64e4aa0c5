// The atlas's location lists over small files made byte by byte: the record table, positions,
// type-ahead across a page and closing and reopening.

#include "atlas/places/AtlasLocationList.h"

#include "atlas/DistancePlaces.h"
#include "atlas/PlaceNames.h"
#include "atlas/places/DistCalcPlaceSource.h"
#include "data/reference/HitList.h"
#include "support/TestData.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using qm::atlas::parseLocationLine;

TEST(AtlasLocationLine, TableOfLines)
{
    const QByteArray hundred(100, 'n');
    struct Case {
        QByteArray line;
        int fields;
        std::uint32_t rin;
        bool marked;
        int kind, start, count;
        QString name, lat, lon;
    };
    const std::vector<Case> cases = {
        {"k|3000300|t|220|12|2|Paris\n", 7, 3000300, true, 220, 12, 2, "Paris", "", ""},
        {"k|3000300|t|223|0|0|Lyon\r\n", 7, 3000300, true, 223, 0, 0, "Lyon", "", ""},
        // A last line without its newline keeps every letter.
        {"k|3000300|t|220|1|1|Oslo", 7, 3000300, true, 220, 1, 1, "Oslo", "", ""},
        // atoi: blanks and a sign, stop at the first other character, 0 without digits.
        {"k| 3000301x|t|+220|12abc|x|Rome\n", 7, 3000301, true, 220, 12, 0, "Rome", "", ""},
        {"k|3000300|t|220|4|1|" + hundred + "\n", 7, 3000300, true, 220, 4, 1, QString(hundred), "",
         ""},
        {"k|3000300|t|220|4|1|" + hundred + "xyz\n", 7, 3000300, true, 220, 4, 1, QString(hundred),
         "", ""},
        // Runs of separators collapse: a missing field shifts the rest, the row has no mark.
        {"k|3000300||220|12|Paris\n", 7, 0, false, 0, 0, 0, "Paris", "", ""},
        // Hit values outside their ranges: shown without a mark.
        {"k|3000300|t|256|1|1|Far\n", 7, 3000300, false, 0, 0, 0, "Far", "", ""},
        {"k|3000300|t|220|131072|1|Far\n", 7, 3000300, false, 0, 0, 0, "Far", "", ""},
        {"k|3000300|t|220|1|128|Far\n", 7, 3000300, false, 0, 0, 0, "Far", "", ""},
        {"k|3000300|t|220|-1|1|Far\n", 7, 3000300, false, 0, 0, 0, "Far", "", ""},
        {"k|3000300|t|220|12|2|-33.87|151.21|Sydney\n", 9, 3000300, true, 220, 12, 2, "Sydney",
         "-33.87", "151.21"},
        {"k|3000300|t|220|12|2|" + QByteArray(40, '1') + "|2|Long\n", 9, 3000300, true, 220, 12, 2,
         "Long", QString(32, u'1'), "2"},
        // The name runs to the end of the line, "|" and all.
        {"k|3000300|t|220|12|2|AC|DC\n", 7, 3000300, true, 220, 12, 2, "AC|DC", "", ""},
        {"k|3000300|t|220|12|2||AC||DC|\r\n", 7, 3000300, true, 220, 12, 2, "AC||DC|", "", ""},
        {"k|3000300|t|220|12|2|1.5|2.5|AC|DC\n", 9, 3000300, true, 220, 12, 2, "AC|DC", "1.5",
         "2.5"},
        // A 7-field line read as the distance list is short.
        {"k|3000300|t|220|12|2|Paris\n", 9, 0, false, 0, 0, 0, "Paris", "", ""},
        {"\n", 7, 0, false, 0, 0, 0, "", "", ""},
    };
    for (const Case& c : cases) {
        const AtlasLocation r = parseLocationLine(c.line, c.fields);
        SCOPED_TRACE(c.line.constData());
        EXPECT_EQ(r.mapRin, c.rin);
        EXPECT_EQ(r.marked, c.marked);
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.start, c.start);
        EXPECT_EQ(r.count, c.count);
        EXPECT_EQ(r.name, c.name);
        EXPECT_EQ(r.latitude, c.lat);
        EXPECT_EQ(r.longitude, c.lon);
    }
}

TEST(AtlasLocationLine, OverlongLineIsCutAt130Bytes)
{
    const QByteArray line = "k|1|t|220|1|1|" + QByteArray(200, 'a') + '\n';
    EXPECT_EQ(parseLocationLine(line, 7).name.size(), 100);
    // The cut falls inside the name field of a 9-field line: the fields before it survive.
    const QByteArray nine = "k|1|t|220|1|1|1.0|2.0|" + QByteArray(200, 'b');
    EXPECT_EQ(parseLocationLine(nine, 9).name, QString(100, u'b'));
}

TEST(AtlasLocationLine, HitOutlinesTwoHotSpots)
{
    const AtlasLocation r = parseLocationLine("k|3000300|t|220|12|2|Paris\n", 7);
    CHitLocation hit;
    hit.SetPacked(r.packedHit());
    EXPECT_EQ(hit.GetParagraph(), 220u);
    EXPECT_EQ(hit.GetStart(), 12u);
    EXPECT_EQ(hit.GetLength(), 2u);
    EXPECT_EQ(parseLocationLine("k|3000300|t|999|12|2|Paris\n", 7).packedHit(), 0u);
}

namespace {

struct Lists {
    QTemporaryDir dir;
    QStringList names;
    std::vector<qint64> positions;

    /// 250 places "Place 000" .. "Place 249", the last line without its newline.
    Lists()
    {
        QByteArray data;
        for (int i = 0; i < 250; ++i) {
            names << QStringLiteral("Place %1").arg(i, 3, 10, QLatin1Char('0'));
            positions.push_back(data.size());
            data += "k|" + QByteArray::number(3000300 + i) + "|t|220|" + QByteArray::number(i) +
                    "|1|1.5|-2.5|" + names.back().toLatin1() + (i < 249 ? "\n" : "");
        }
        qmtest::writeFile(dir.filePath(QStringLiteral("distcalc.dat")), data);
        // The map list, its file name in capitals, with one line missing a field.
        data.replace("|1.5|-2.5|", "|");
        data.replace("k|3000339|t|", "k|3000339|");
        qmtest::writeFile(dir.filePath(QStringLiteral("MAP_LOC.DAT")), data);
    }
};

} // namespace

TEST(AtlasLocationList, PagesTypeAheadAndSeeking)
{
    Lists f;
    CAtlasDistCalcVirtualList list(f.dir.path(), true);
    ASSERT_TRUE(list.OpenError().isEmpty());
    ASSERT_EQ(list.GetCount(), 250);

    // Type-ahead reaches a row on the third page through the index.
    EXPECT_EQ(list.FindByText(QStringLiteral("place 21")), 211);
    EXPECT_EQ(list.FindByText(QStringLiteral("Place 099")), 100);
    EXPECT_EQ(list.FindByText(QStringLiteral("Place 100")), 101);
    const auto last = list.RecordOfRow(250);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->name, QStringLiteral("Place 249"));
    EXPECT_EQ(last->mapRin, 3000300u + 249);
    EXPECT_EQ(last->start, 249);
    EXPECT_EQ(last->latitude, QStringLiteral("1.5"));
    EXPECT_EQ(last->longitude, QStringLiteral("-2.5"));
    EXPECT_FALSE(list.RecordOfRow(251));

    // Seeking: 0 is the first record, any other position the line after the one holding it.
    EXPECT_EQ(list.SeekTo(0), 0);
    EXPECT_EQ(list.SeekTo(f.positions[5] + 3), f.positions[6]);
    EXPECT_EQ(list.SeekTo(f.positions[6] - 1), f.positions[6]);
    EXPECT_EQ(list.SeekTo(f.positions[249] + 200), -1);
}

TEST(AtlasLocationList, AccentedNamesSortAndMatchWithTheirBaseLetters)
{
    using namespace qm::atlas;
    EXPECT_EQ(comparePlaceNames(u"\u00dcr\u00fcmqi", u"URUMQI"), 0);
    EXPECT_LT(comparePlaceNames(u"\u00dcr\u00fcmqi", u"Urville"), 0);
    EXPECT_LT(comparePlaceNames(u"Tokyo", u"\u00dcr\u00fcmqi"), 0);
    EXPECT_LT(comparePlaceNames(u"\u00dcr\u00fcmqi", u"Zundert"), 0);
    EXPECT_TRUE(typedNameLeadsTo(QStringLiteral("urumqi "), QStringLiteral("\u00dcr\u00fcmqi")));
    EXPECT_TRUE(typedNameLeadsTo(QStringLiteral("S\u00e3o"), QStringLiteral("Sao Paulo")));
    EXPECT_FALSE(typedNameLeadsTo(QStringLiteral("Urv"), QStringLiteral("\u00dcr\u00fcmqi")));

    // A list past its first page, sorted by that rule (Windows-1252 bytes): the search finds
    // the accented names by their base letters, through the index as well.
    QTemporaryDir dir;
    QByteArray data;
    for (int i = 0; i < 100; ++i)
        data += "k|3000300|t|220|1|1|Aa " + QByteArray::number(100 + i) + "\n";
    for (const QByteArray name : {"\xc9mile", "Tokyo", "\xdcr\xfcmqi", "Urville", "Zundert"})
        data += "k|3000300|t|220|1|1|" + name + "\n";
    qmtest::writeFile(dir.filePath(QStringLiteral("map_loc.dat")), data);
    CAtlasVirtualList list(dir.path());
    ASSERT_TRUE(list.OpenError().isEmpty());
    const std::vector<std::pair<QString, int>> cases = {
        {QStringLiteral("emile"), 101},         {QStringLiteral("Urumqi"), 103},
        {QStringLiteral("\u00fcr\u00fc"), 103}, {QStringLiteral("urv"), 104},
        {QStringLiteral("Tok"), 102},           {QStringLiteral("U"), 103},
    };
    for (const auto& [typed, row] : cases)
        EXPECT_EQ(list.FindByText(typed), row) << typed.toStdString();
}

TEST(AtlasLocationList, ClosingAndReopeningKeepsThePlace)
{
    Lists f;
    CAtlasVirtualList list(f.dir.path());
    ASSERT_TRUE(list.OpenError().isEmpty());
    EXPECT_EQ(list.FindByText(QStringLiteral("Place 150")), 151);
    list.CloseFiles();
    EXPECT_FALSE(list.FilesOpen());
    EXPECT_TRUE(list.ReopenFiles());
    const auto row = list.RecordOfRow(151);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->name, QStringLiteral("Place 150"));
    const auto next = list.RecordOfRow(40);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->name, QStringLiteral("Place 039"));
    // The line missing a field is a row without a mark.
    EXPECT_FALSE(next->marked);
    EXPECT_TRUE(list.RecordOfRow(41)->marked);
}

TEST(AtlasLocationList, MissingFilesGiveTheTexts)
{
    QTemporaryDir empty;
    EXPECT_EQ(CAtlasVirtualList(empty.path()).OpenError(),
              QStringLiteral("Unable to prepare Atlas' data."));
    EXPECT_EQ(CAtlasDistCalcVirtualList(empty.path(), true).OpenError(),
              QStringLiteral("Unable to open ") +
                  QDir::toNativeSeparators(empty.filePath(QStringLiteral("distcalc.dat"))));
}

TEST(AtlasLocationList, DistanceCalculatorPlacesComeFromTheList)
{
    Lists f;
    const qm::atlas::DistCalcPlaceSource places(f.dir.path());
    ASSERT_TRUE(places.OpenError().isEmpty());
    ASSERT_EQ(places.rowCount(), 250);
    // Rows count from 0 here; type-ahead lands on the first match, past the end on the last.
    EXPECT_EQ(places.findByText(QStringLiteral("place 21")), 210);
    EXPECT_EQ(places.findByText(QStringLiteral("Zz")), 249);
    const qm::atlas::DistancePlace place = places.placeAt(210);
    EXPECT_EQ(place.name, QStringLiteral("Place 210"));
    EXPECT_EQ(place.latitudeText, QStringLiteral("1.5"));
    EXPECT_EQ(place.longitudeText, QStringLiteral("-2.5"));
    EXPECT_EQ(place.itemData, 3000300u + 210);
    EXPECT_EQ(place.mapLocation, (std::array<std::uint32_t, 3>{220, 210, 1}));
    EXPECT_TRUE(places.placeAt(250).name.isEmpty());

    QTemporaryDir empty;
    const qm::atlas::DistCalcPlaceSource none(empty.path());
    EXPECT_FALSE(none.OpenError().isEmpty());
    EXPECT_EQ(none.rowCount(), 0);
    EXPECT_EQ(none.findByText(QStringLiteral("a")), -1);
}

TEST(AtlasLocationList, DistanceCalculatorPlacesCloseAndReopenTheirFiles)
{
    Lists f;
    qm::atlas::DistCalcPlaceSource places(f.dir.path());
    places.closeFiles();
    places.closeFiles(); // closing twice is harmless
    places.reopenFiles();
    EXPECT_EQ(places.placeAt(150).name, QStringLiteral("Place 150"));
}
