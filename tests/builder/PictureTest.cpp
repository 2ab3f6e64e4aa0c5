#include "builder/ContentReader.h"
#include "builder/GifWriter.h"
#include "builder/MapLabels.h"
#include "builder/MediaListFiles.h"
#include "builder/PictureDrawer.h"

#include <QBuffer>
#include <QFont>
#include <QImageReader>
#include <QTemporaryDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace qm::builder;

namespace {

QImage decode(const std::vector<std::uint8_t>& gif)
{
    QByteArray bytes(reinterpret_cast<const char*>(gif.data()), static_cast<qsizetype>(gif.size()));
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "gif");
    QImage image = reader.read();
    EXPECT_FALSE(image.isNull()) << reader.errorString().toStdString();
    return image.convertToFormat(QImage::Format_RGB32);
}

bool gifAfterStart(const std::vector<std::uint8_t>& bytes)
{
    for (std::size_t i = 1; i + 2 < bytes.size(); ++i) {
        if (bytes[i] == 'G' && bytes[i + 1] == 'I' && bytes[i + 2] == 'F')
            return true;
    }
    return false;
}

} // namespace

// Pictures made only of palette colours come back pixel for pixel, at sizes that fill the LZW
// table (noise), restart it, or barely start it.
TEST(GifWriter, RoundTripsThroughAnIndependentDecoder)
{
    const QList<QRgb> palette = gifPalette();
    struct Case {
        const char* name;
        int width, height;
        int colours; // distinct colours used, cycling pseudo-randomly
    };
    const Case cases[] = {
        {"one pixel", 1, 1, 1},  {"flat", 64, 48, 1},
        {"odd width", 13, 7, 5}, {"noise fills the table", 300, 200, 256},
        {"stripes", 640, 20, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image(c.width, c.height, QImage::Format_RGB32);
        std::uint32_t seed = 12345;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                seed = seed * 1103515245u + 12345u;
                const int index =
                    c.colours == 3 ? x % 3 : static_cast<int>((seed >> 16) % c.colours);
                image.setPixel(x, y, palette[index]);
            }
        }
        const std::vector<std::uint8_t> gif = encodeGif(image, palette);
        EXPECT_EQ(std::string(gif.begin(), gif.begin() + 6), "GIF87a");
        EXPECT_FALSE(gifAfterStart(gif));
        EXPECT_EQ(decode(gif), image);
        EXPECT_EQ(encodeGif(image, palette), gif) << "not deterministic";
    }
}

TEST(GifWriter, PaletteKeepsWantedColoursFirstAndNeverSpellsGif)
{
    // 'G' 'I' 'F' = 0x47 0x49 0x46, alone and split across two entries.
    const QList<QRgb> wanted{qRgb(0x47, 0x49, 0x46), qRgb(1, 2, 0x47), qRgb(0x49, 0x46, 3),
                             qRgb(10, 20, 30)};
    const QList<QRgb> palette = gifPalette(wanted);
    ASSERT_EQ(palette.size(), 256);
    EXPECT_EQ(palette[3], qRgb(10, 20, 30));
    std::vector<std::uint8_t> bytes{'x'};
    for (QRgb c : palette) {
        bytes.push_back(static_cast<std::uint8_t>(qRed(c)));
        bytes.push_back(static_cast<std::uint8_t>(qGreen(c)));
        bytes.push_back(static_cast<std::uint8_t>(qBlue(c)));
    }
    EXPECT_FALSE(gifAfterStart(bytes));
}

TEST(GifWriter, RefusesImpossiblePictures)
{
    EXPECT_THROW(encodeGif(QImage(), gifPalette()), std::invalid_argument);
    QImage image(4, 4, QImage::Format_RGB32);
    EXPECT_THROW(encodeGif(image, {}), std::invalid_argument);
}

// Every picture and map of the sample draws at its size, in its own colours, and survives GIF.
TEST(PictureDrawer, DrawsEverySamplePicture)
{
    const auto book = qm::content::ContentReader::readFolder(QStringLiteral(QM_CONTENT_ROOT));
    PictureDrawer drawer(book);
    for (const auto& [code, picture] : book.pictures) {
        SCOPED_TRACE(code);
        const QImage image = drawer.draw(picture);
        ASSERT_EQ(image.size(), QSize(picture.width, picture.height));
        const QImage back = decode(encodeGif(image, gifPalette(PictureDrawer::colours(picture))));
        EXPECT_EQ(back.size(), image.size());
        // Pixels in a colour the commands name keep it exactly; the rest take the nearest.
        const QList<QRgb> named = PictureDrawer::colours(picture);
        int exact = 0;
        for (int y = 0; y < image.height(); y += 3) {
            for (int x = 0; x < image.width(); x += 3) {
                const QRgb original = image.pixel(x, y) | 0xFF000000u;
                if (named.contains(original)) {
                    ASSERT_EQ(back.pixel(x, y) | 0xFF000000u, original) << x << "," << y;
                    ++exact;
                }
            }
        }
        EXPECT_GT(exact, 0);
        const QImage small = PictureDrawer::fit(image, 100, 75);
        EXPECT_TRUE(small.width() == 100 || small.height() == 75);
    }
}

TEST(PictureDrawer, MapsMarkTheArticlesPlaces)
{
    qm::content::Encyclopedia book;
    qm::content::ContentReader::parse("@article 000001\ntitle: T\ncategory: GEO\n"
                                      "place: Spot | 0 | 0\n= S\nx\n"
                                      "@map mp000001\ntitle: M\nsize: 200 100\n"
                                      "background #ffffff\nplaces #ff0000\n"
                                      "label 150 20 10 #000000 \"Here\"\n",
                                      "t.txt", book);
    // A generated article's place stays off the map.
    qm::content::Article& generated = book.articles[100000];
    generated.generated = true;
    generated.places.push_back({"Far", -36, -144}); // at (20, 70)
    const QImage image = PictureDrawer(book).draw(book.pictures.at("mp000001"));
    EXPECT_EQ(QColor(image.pixel(100, 50)), QColor(255, 0, 0)); // lon 0, lat 0: the centre
    EXPECT_EQ(QColor(image.pixel(20, 70)), QColor(Qt::white));
    // The label's name stands beside its point.
    bool inked = false;
    for (int y = 6; y < 34 && !inked; ++y) {
        for (int x = 152; x < 190 && !inked; ++x)
            inked = QColor(image.pixel(x, y)).lightness() < 128;
    }
    EXPECT_TRUE(inked);

    // A thumbnail leaves the words out: the mark stays, its name does not.
    const QImage wordless = PictureDrawer(book).draw(book.pictures.at("mp000001"), false);
    EXPECT_EQ(QColor(wordless.pixel(100, 50)), QColor(255, 0, 0));
    for (int y = 6; y < 34; ++y)
        for (int x = 152; x < 190; ++x)
            ASSERT_EQ(QColor(wordless.pixel(x, y)), QColor(Qt::white)) << x << "," << y;
}

TEST(PictureDrawer, ThumbnailsLeaveTextsOut)
{
    qm::content::Encyclopedia book;
    qm::content::ContentReader::parse("@picture pc000001\ntitle: T\nsize: 100 60\n"
                                      "background #ffffff\n"
                                      "text 10 40 20 #000000 bold \"Label\"\n",
                                      "t.txt", book);
    const PictureDrawer drawer(book);
    const auto inked = [](const QImage& image) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (QColor(image.pixel(x, y)).lightness() < 128)
                    return true;
        return false;
    };
    EXPECT_TRUE(inked(drawer.draw(book.pictures.at("pc000001"))));
    EXPECT_FALSE(inked(drawer.draw(book.pictures.at("pc000001"), false)));
}

TEST(PictureDrawer, AMovieThumbnailShowsItsSubject)
{
    for (const char* scene : {"orbit", "bounce", "waves"}) {
        SCOPED_TRACE(scene);
        qm::content::Encyclopedia book;
        qm::content::ContentReader::parse(std::string("@movie am000001\ntitle: M\nsize: 160 120\n"
                                                      "scene: ") +
                                              scene + " 4\nbackground #ffffff\n",
                                          "t.txt", book);
        const auto& movie = book.pictures.at("am000001");
        const PictureDrawer drawer(book);
        const PictureGifs gifs = drawer.render(movie);
        for (const auto& [gif, size] :
             {std::pair{&gifs.thumbnail, QSize(96, 72)}, std::pair{&gifs.small, QSize(200, 150)}}) {
            const QImage still = decode(*gif);
            ASSERT_EQ(still.size(), size);
            int inked = 0; // pixels of the subject on the white backdrop
            for (int y = 0; y < still.height(); ++y)
                for (int x = 0; x < still.width(); ++x)
                    inked += QColor(still.pixel(x, y)).lightness() < 200;
            EXPECT_GT(inked, 8);
        }
    }
}

// Names of crowded marks go to the free side of their mark, never over another name or a mark
// and never out of the picture; a name with no free spot is left out.
TEST(MapLabels, NamesOfCrowdedMarksNeitherOverlapNorLeaveThePicture)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(10);
    const QFontMetricsF metrics(font);
    const QRectF picture(0, 0, 300, 200);
    MapLabels labels(picture);
    const std::vector<QPointF> marks = {{100, 100}, {104, 102}, {98, 97},  {106, 96},
                                        {290, 50},  {5, 5},     {150, 195}};
    for (const QPointF& m : marks)
        labels.reserveMark(m, 2.5);
    std::vector<QRectF> placed;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const QPointF m = marks[i];
        const QString name = QStringLiteral("Place %1").arg(i);
        const auto placedBox = labels.place(m, name, metrics);
        if (!placedBox)
            continue;
        const QRectF box = *placedBox;
        EXPECT_TRUE(picture.contains(box)) << m.x() << "," << m.y();
        for (const QPointF& other : marks)
            EXPECT_FALSE(box.intersects(QRectF(other - QPointF(2.5, 2.5), QSizeF(5, 5))));
        for (const QRectF& before : placed)
            EXPECT_FALSE(box.intersects(before)) << m.x() << "," << m.y();
        placed.push_back(box);
    }
    EXPECT_GE(placed.size(), 5u); // the edge marks, and the crowd as far as there is room

    // A second mark of a name already shown close by does not repeat it; one far off does.
    EXPECT_TRUE(labels.place({40, 150}, QStringLiteral("Mainz"), metrics));
    EXPECT_FALSE(labels.place({52, 160}, QStringLiteral("Mainz"), metrics));
    EXPECT_TRUE(labels.place({52, 160}, QStringLiteral("Bonn"), metrics));
    EXPECT_TRUE(labels.place({250, 150}, QStringLiteral("Mainz"), metrics));

    // A mark whose every side is taken gets no name.
    MapLabels full(picture);
    full.reserveMark({150, 100}, 2.5);
    full.reserveMark({150, 100}, 80);
    EXPECT_FALSE(full.place({150, 100}, QStringLiteral("X"), metrics));
}

// Browse Media's lists show each picture's and map's title as the discs store it, letters
// beyond ASCII included (a map "Around Reykjavík" drawn from the atlas's cities).
TEST(MediaListFiles, ListTitlesKeepTheirWindows1252Letters)
{
    qm::content::Encyclopedia book;
    const std::vector<std::string> titles = {"Around Reykjav\xEDk", "Malm\xF6 harbour",
                                             "\x93Quoted\x94 caf\xE9", "Plain title"};
    for (std::size_t i = 0; i < titles.size(); ++i) {
        qm::content::Picture p;
        p.code = "pc00000" + std::to_string(i + 1);
        p.title = titles[i];
        book.pictures.emplace(p.code, p);
    }
    QTemporaryDir dir;
    writeMediaListFiles(book, dir.path());
    QFile list(dir.filePath(QString::fromLatin1(kMediaListFileNames[0])));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    const QByteArray bytes = list.readAll();
    for (const std::string& title : titles)
        EXPECT_TRUE(bytes.contains(QByteArray::fromStdString("\t" + title + "\n"))) << title;
}

// However marks crowd, a map writes each name right beside its own mark or not at all: a name
// lines away, among other marks' names, names nothing a reader can tell.
TEST(MapLabels, NamesStandBesideTheirMarksOrAreLeftOut)
{
    for (const int crowd : {1, 4, 8, 12, 20}) {
        qm::content::Picture map;
        map.map = true;
        map.width = 300;
        map.height = 200;
        for (int i = 0; i < crowd; ++i) {
            qm::content::DrawCommand label;
            label.op = "label";
            label.numbers = {150.0 + 7 * (i % 3), 100.0 + 7 * (i / 3 % 3), 10};
            label.colours = {"#000000"};
            label.text = "Place " + std::to_string(i);
            map.drawing.push_back(label);
        }
        int written = 0;
        const std::vector<MapName> names = layOutMapNames(map, {});
        // Names on one line keep a space between them.
        for (const MapName& a : names) {
            for (const MapName& b : names) {
                if (&a != &b && a.box && b.box)
                    EXPECT_FALSE(a.box->adjusted(-1.5, 0, 1.5, 0).intersects(*b.box))
                        << a.name << " touches " << b.name;
            }
        }
        for (const MapName& n : names) {
            if (!n.box)
                continue;
            ++written;
            const QRectF near(n.mark - QPointF(10.5, 10.5), QSizeF(21, 21)); // the dot and 8 px
            EXPECT_TRUE(near.intersects(*n.box)) << crowd << " marks: " << n.name;
            // And the check finds it beside a spot round its mark, but not beside one 20
            // pixels off.
            const QRectF spot(n.mark - QPointF(2.5, 2.5), QSizeF(5, 5));
            const std::vector<MapName> one = {n};
            EXPECT_EQ(writtenName(one, n.name, spot), &one.front()) << n.name;
            EXPECT_EQ(writtenName(one, n.name, spot.translated(0, 20)), nullptr) << n.name;
        }
        EXPECT_GE(written, 1) << crowd << " marks";
    }
}

// Two names that would meet on one line keep a space apart: the second takes another spot, or
// none where it has no other.
TEST(MapLabels, NamesOnOneLineKeepASpaceApart)
{
    const QFontMetricsF metrics(mapFont(10));
    const double first = metrics.horizontalAdvance(QStringLiteral("Honduras"));
    const double second = metrics.horizontalAdvance(QStringLiteral("Dominica"));
    qm::content::Picture map;
    map.map = true;
    // The second mark sits by the right edge, so its name goes left of it, where the first's
    // would end.
    const double secondX = 20 + 4 + first + 4 + second;
    map.width = int(std::ceil(secondX)) + 3;
    map.height = 200;
    for (const auto& [x, text] : {std::pair{20.0, "Honduras"}, std::pair{secondX, "Dominica"}}) {
        qm::content::DrawCommand label;
        label.op = "label";
        label.numbers = {x, 20, 10};
        label.colours = {"#000000"};
        label.text = text;
        map.drawing.push_back(label);
    }
    const std::vector<MapName> names = layOutMapNames(map, {});
    ASSERT_EQ(names.size(), 2u);
    ASSERT_TRUE(names[0].box);
    EXPECT_FALSE(names[1].box && names[0].box->adjusted(-1.5, 0, 1.5, 0).intersects(*names[1].box));
}
