// The builder's atlas place lists: rows from a small map's hot spots, the files it writes, and
// the check of those files.

#include "builder/atlas/PlaceLists.h"

#include "atlas/places/AtlasLocationList.h"
#include "builder/atlas/PlaceLabels.h"
#include "builder/atlas/PlaceListCheck.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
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
    alps.hotSpots[0] = {Kind::Link, 44, 16, 55, 27, "000101", {}, 0}; // where Paris is drawn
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

TEST(PlaceLists, OfTheMapsThatNameAPlaceItsOwnCountrysWins)
{
    content::Encyclopedia book = smallAtlas();
    content::DrawCommand names;
    names.op = "places";
    names.bold = true;
    content::Picture& france = book.pictures["mp000300"];
    content::Picture& alps = book.pictures["mp000301"];
    france.drawing.push_back(names);
    alps.drawing.push_back(names);
    france.hotSpots[1].place = alps.hotSpots[0].place = "Paris";
    // Paris lies nearer the middle of the Alps' map: the nearest middle decides between maps
    // of other countries, the place's own country's map wins over them. Each spot lies where
    // its map draws Paris.
    alps.area = std::array<double, 4>{-10, 56, 15, 41};
    using Kind = content::HotSpot::Kind;
    france.hotSpots[1] = {Kind::Link, 44, 16, 55, 27, "000101", {}, 0, "Paris"};
    alps.hotSpots[0] = {Kind::Link, 44, 43, 55, 54, "000101", {}, 0, "Paris"};
    for (const bool own : {false, true}) {
        france.hotSpots[1].ofMapCountry = own;
        std::map<std::string, builder::PlaceRow> rows;
        for (const builder::PlaceRow& row : builder::collectPlaceRows(book))
            rows[row.name] = row;
        EXPECT_EQ(rows["Paris"].mapCode, own ? "mp000300" : "mp000301") << own;
    }
}

namespace {

// France with Lyon's caption and name, and Paris, the Eiffel Tower's place, among the places
// whose names it writes; the Alps' map writes no names.
content::Encyclopedia namedAtlas()
{
    content::Encyclopedia book;
    content::Article article;
    article.number = 101;
    article.title = "Eiffel Tower";
    article.places = {{"Paris", 48.86, 2.35}};
    book.articles[101] = article;

    content::Picture france;
    france.code = "mp000300";
    france.map = true;
    france.title = "France";
    france.width = 300;
    france.height = 400;
    france.area = std::array<double, 4>{-5, 51, 10, 41};
    content::DrawCommand lyon;
    lyon.op = "label";
    lyon.numbers = {145, 101, 10};
    lyon.colours = {"#303030"};
    lyon.text = "Lyon";
    content::DrawCommand places;
    places.op = "places";
    places.colours = {"#b00000"};
    places.bold = true;
    france.drawing = {lyon, places};
    using Kind = content::HotSpot::Kind;
    content::HotSpot caption{Kind::Caption, 139, 95, 152, 108, {}, "Lyon, a city of France.", 0};
    caption.place = "Lyon";
    content::HotSpot paris{Kind::Link, 141, 80, 152, 91, "000101", {}, 0};
    paris.place = "Paris";
    france.hotSpots = {paris, caption};
    book.pictures[france.code] = france;

    content::Picture alps = france;
    alps.code = "mp000301";
    alps.title = "Alps";
    alps.drawing.clear();
    alps.hotSpots = {paris};
    book.pictures[alps.code] = alps;
    return book;
}

QStringList checkedAfter(const content::Encyclopedia& book,
                         const std::function<void(const QString& folder)>& spoil = {})
{
    QTemporaryDir dir;
    builder::writePlaceLists(book, dir.path());
    if (spoil)
        spoil(dir.path());
    return builder::checkPlaceNames(book, dir.path());
}

} // namespace

// The build's check of the map search: every row must open on a map that writes its name
// beside its frame, in view with it, clear of the caption box.
TEST(PlaceLists, TheCheckFindsEveryRowThatOpensWhereItsNameIsNotShown)
{
    const content::Encyclopedia book = namedAtlas();
    EXPECT_EQ(checkedAfter(book).join(u'\n').toStdString(), "");

    struct Spoiled {
        const char* what;
        std::function<void(content::Encyclopedia&)> book;
        std::function<void(const QString&)> lists;
        QStringList rows;
    };
    const std::vector<Spoiled> cases = {
        {"the map writes no names",
         [](content::Encyclopedia& b) { b.pictures["mp000300"].drawing.clear(); },
         {},
         {QStringLiteral("\"Lyon\""), QStringLiteral("\"Paris\"")}},
        {"the names find no room (a map too narrow for them)",
         [](content::Encyclopedia& b) {
             b.pictures["mp000300"].width = 20;
             b.pictures["mp000301"].width = 20;
         },
         {},
         {QStringLiteral("\"Lyon\""), QStringLiteral("\"Paris\"")}},
        {"a row opens Paris on the map that writes no names",
         {},
         [](const QString& folder) {
             qmtest::writeFile(QDir(folder).filePath(QStringLiteral("map_loc.dat")),
                               "1|3000300|mp000300|223|0|0|Lyon\n"
                               "2|3000301|mp000301|220|0|1|Paris\n");
         },
         {QStringLiteral("\"Paris\" opens on map 3000301, which does not write its name")}},
        {"a row names a hot spot the map does not have",
         {},
         [](const QString& folder) {
             qmtest::writeFile(QDir(folder).filePath(QStringLiteral("map_loc.dat")),
                               "1|3000300|mp000300|225|0|0|Lyon\n");
         },
         {QStringLiteral("\"Lyon\"")}},
    };
    for (const Spoiled& c : cases) {
        content::Encyclopedia spoiled = book;
        if (c.book)
            c.book(spoiled);
        const QString found = checkedAfter(spoiled, c.lists).join(u'\n');
        for (const QString& row : c.rows)
            EXPECT_TRUE(found.contains(row)) << c.what << ": " << qPrintable(found);
    }
}

// A name no map writes is written where its row opens: on a map whose places carry no names
// the place the list opens there gets its name.
TEST(PlaceLists, APlaceNoMapNamesGetsItsNameWhereItsRowOpens)
{
    content::Encyclopedia book = namedAtlas();
    book.pictures["mp000300"].drawing[1].bold = false; // dots alone
    const auto first = builder::placeNamesFirst(book);
    ASSERT_TRUE(first.contains("mp000300"));
    EXPECT_NE(std::find(first.at("mp000300").begin(), first.at("mp000300").end(), "Paris"),
              first.at("mp000300").end());
    EXPECT_EQ(checkedAfter(book).join(u'\n').toStdString(), "");
}

// Whether a name shows with its frame: the reader scrolls a frame into view (centred unless
// it shows whole clear of the edges) and hangs a caption box below a caption's spot.
TEST(PlaceLists, ANameShowsWhereTheReaderScrollsItsFrameClearOfTheCaptionBox)
{
    content::Picture map;
    map.width = 600;
    map.height = 450;
    using Kind = content::HotSpot::Kind;
    const content::HotSpot low{Kind::Link, 300, 400, 311, 411, {}, {}, 0};
    const content::HotSpot captionSpot{Kind::Caption, 300, 100, 313, 113, {}, "x", 0};
    struct Case {
        const char* what;
        const content::HotSpot& spot;
        QRectF name;
        QSize view;
        bool shown;
    };
    const std::vector<Case> cases = {
        {"beside a frame near the bottom", low, QRectF(315, 395, 40, 12), {800, 320}, true},
        {"far above a frame scrolled to the bottom",
         low,
         QRectF(315, 20, 40, 12),
         {800, 320},
         false},
        {"anywhere when the map shows whole", low, QRectF(315, 20, 40, 12), {1240, 850}, true},
        {"above a caption's spot", captionSpot, QRectF(310, 92, 40, 12), {800, 320}, true},
        {"below a caption's spot, under its box",
         captionSpot,
         QRectF(310, 115, 40, 12),
         {800, 320},
         false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(builder::nameInView(map, c.spot, c.spot.kind == Kind::Caption, c.name, c.view),
                  c.shown)
            << c.what;
    }
}
