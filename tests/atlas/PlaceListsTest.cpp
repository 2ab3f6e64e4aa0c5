// The builder's atlas place lists: rows from a small map's hot spots, the files it writes, and
// the check of those files.

#include "builder/atlas/PlaceLists.h"

#include "atlas/places/AtlasLocationList.h"
#include "builder/atlas/PlaceListCheck.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

using namespace qm;

namespace {

content::Encyclopedia smallAtlas()
{
    content::Encyclopedia book;
    content::Article article;
    article.number = 101;
    article.title = "Eiffel Tower";
    article.places = {{"Far Away", -40, 170}, {"Paris", 48.86, 2.35}};
    book.articles[101] = article;

    content::Picture france;
    france.code = "mp000300";
    france.map = true;
    france.title = "France";
    france.width = 100;
    france.height = 100;
    france.area = std::array<double, 4>{-5, 51, 10, 41};
    using Kind = content::HotSpot::Kind;
    france.hotSpots = {
        {Kind::Sound, 0, 0, 5, 5, {}, {}, 7},
        {Kind::Link, 10, 10, 20, 20, "000101", {}, 0},
        {Kind::Caption, 40, 40, 60, 60, {}, "lyon, a chief city of France.", 0},
        {Kind::Caption, 0, 0, 10, 10, {}, "Bordeaux|x", 0},
        {Kind::Link, 0, 0, 10, 10, "mp000301", {}, 0},
    };
    book.pictures[france.code] = france;

    content::Picture other = france;
    other.code = "mp000301";
    other.title = "Alps";
    other.hotSpots = {{Kind::Link, 10, 10, 20, 20, "000101", {}, 0}};
    book.pictures[other.code] = other;

    content::Picture picture; // not a map of the atlas: no area
    picture.code = "mp000001";
    picture.map = true;
    picture.title = "Old map";
    picture.hotSpots = {{Kind::Link, 10, 10, 20, 20, "000101", {}, 0}};
    book.pictures[picture.code] = picture;
    return book;
}

} // namespace

TEST(PlaceLists, RowsFromHotSpotsSortedWithoutRegardToCase)
{
    const auto rows = builder::collectPlaceRows(smallAtlas());
    ASSERT_EQ(rows.size(), 4u);
    // "Alps" (the link to that map), "Bordeaux x", "lyon", "Paris" (once: the first map).
    EXPECT_EQ(rows[0].name, "Alps");
    EXPECT_EQ(rows[0].kind, 220);
    EXPECT_EQ(rows[0].start, 4);
    EXPECT_EQ(rows[1].name, "Bordeaux x");
    EXPECT_EQ(rows[1].kind, 224);
    EXPECT_EQ(rows[2].name, "lyon");
    EXPECT_EQ(rows[2].kind, 223);
    EXPECT_NEAR(rows[2].latitude, 46, 0.01);
    EXPECT_NEAR(rows[2].longitude, 2.5, 0.01);
    EXPECT_EQ(rows[3].name, "Paris");
    EXPECT_EQ(rows[3].mapRin, content::rinOf("mp000300"));
    EXPECT_EQ(rows[3].kind, 220);
    EXPECT_EQ(rows[3].start, 1);
    EXPECT_EQ(rows[3].count, 1);
    EXPECT_DOUBLE_EQ(rows[3].latitude, 48.86);
}

TEST(PlaceLists, FilesReadBackAndTheCheckFindsFaults)
{
    QTemporaryDir dir;
    builder::writePlaceLists(smallAtlas(), dir.path());
    QFile file(dir.filePath(QStringLiteral("distcalc.dat")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.endsWith("|48.86|2.35|Paris\n")) << text.constData();
    EXPECT_FALSE(text.contains("||"));
    EXPECT_FALSE(text.contains('\r'));
    CAtlasVirtualList list(dir.path());
    EXPECT_EQ(list.GetCount(), 4);
    EXPECT_EQ(list.FindByText(QStringLiteral("LY")), 3);

    // Out of order, a missing field and a hit on a map that is not there.
    qmtest::writeFile(dir.filePath(QStringLiteral("map_loc.dat")),
                      "1|3000300|mp000300|220|1|1|Paris\n2|3000300|mp000300|220|1|Alps\n");
    QStringList problems, summary;
    builder::checkPlaceLists(dir.path(), problems, summary);
    const QString all = problems.join(u'\n');
    EXPECT_TRUE(all.contains(QStringLiteral("map_loc.dat line 2: 6 fields"))) << qPrintable(all);
    EXPECT_TRUE(all.contains(QStringLiteral("map_loc.dat line 1: 3000300 is no map of disc 1")))
        << qPrintable(all);
    EXPECT_EQ(summary.size(), 2);
}

TEST(PlaceLists, AMarkIsListedAShapesPiecesAreNotAndAMapThatNamesThePlaceWins)
{
    content::Encyclopedia book = smallAtlas();
    using Kind = content::HotSpot::Kind;
    content::Picture& alps = book.pictures["mp000301"];
    // Squareland's shape in two pieces leading to France's map, and its frame; the Alps map
    // writes the names of its places, France's does not.
    alps.hotSpots[0].place = "Paris";
    content::HotSpot piece{Kind::Link, 0, 0, 50, 50, "mp000300", {}, 0};
    piece.listed = false;
    alps.hotSpots.push_back(piece);
    alps.hotSpots.push_back(piece);
    content::HotSpot mark{Kind::Mark, 0, 0, 90, 90, {}, {}, 0};
    mark.place = "Squareland";
    alps.hotSpots.push_back(mark);
    content::DrawCommand names;
    names.op = "places";
    names.bold = true;
    alps.drawing.push_back(names);

    std::map<std::string, builder::PlaceRow> rows;
    for (const builder::PlaceRow& row : builder::collectPlaceRows(book))
        rows[row.name] = row;
    EXPECT_FALSE(rows.contains("France")); // the pieces
    ASSERT_TRUE(rows.contains("Squareland"));
    EXPECT_EQ(rows["Squareland"].mapCode, "mp000301");
    EXPECT_EQ(rows["Squareland"].kind, 220);
    EXPECT_EQ(rows["Squareland"].start, 3);
    EXPECT_EQ(rows["Paris"].mapCode, "mp000301"); // named there, an unnamed dot on France's
}
