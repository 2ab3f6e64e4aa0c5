// Bubble files made byte by byte: a good file read back field by field, every truncation,
// bad counts and lengths, spots outside their picture, and the sample disc's bubble view as the
// builder writes it.

#include "media/BubbleFile.h"

#include "builder/BubbleViews.h"
#include "builder/ContentReader.h"
#include "media/BubbleNavigator.h"
#include "platform/ByteReader.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace qm::media;

namespace {

// Little-endian bytes of a bubble file, field by field.
struct Bytes {
    QByteArray data;
    // Keeps the low 16 bits, low byte first: 650 is 0x028A and becomes 8A 02. Returning the object
    // lets a whole record be written as one chain.
    Bytes& u16(int v)
    {
        data.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
        return *this;
    }
    Bytes& u32(std::uint32_t v)
    {
        for (int shift = 0; shift < 32; shift += 8)
            data.append(char((v >> shift) & 0xFF));
        return *this;
    }
    Bytes& raw(const QByteArray& bytes)
    {
        data.append(bytes);
        return *this;
    }
    // A 16-bit byte count, then the characters without a closing NUL: "Path" starts with 04 00.
    Bytes& name(const char* text) { return u16(int(qstrlen(text))).raw(text); }
};

// PNG loses nothing, so the tests can compare colours exactly after reading the picture back.
QByteArray png(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Fields of the good file that the bad cases change.
struct Fields {
    // The defaults make a valid file, so a case that changes one field fails for that field. This
    // count is only the number written in the header; file() never makes more than two views.
    int viewCount = 2;
    int width = 64, height = 32;
    // Heading and pitch are in hundredths of a degree and zoom in tenths: 90 degrees, 5 degrees
    // down, and a field of view of 65 degrees.
    int heading = 9000, pitch = -500, zoom = 650;
    int spotCount = 2;
    int nameLength = 4;
    // Right and bottom of the first spot, "RESET"; the target below belongs to the second, "Path".
    int spotRight = 20;
    int spotBottom = 10;
    int target = 1;
    // Width of the PNG itself, apart from the width field, so that the two can be made to
    // disagree.
    int imageWidth = 64;
};

// Two views: the first with "RESET" and a spot leading to the second.
QByteArray file(const Fields& f = {})
{
    Bytes b;
    b.raw("QMBU").u16(1).u16(f.viewCount);
    const QByteArray first = png(f.imageWidth, f.height, Qt::red);
    // The text is cut to the stated length, so a length of 0 leaves the fields that follow in
    // their places.
    b.u16(f.nameLength).raw(QByteArray("Quay").left(f.nameLength));
    // Negative values go out in two's complement: a pitch of -500 is written as 0xFFFFFE0C.
    b.u16(f.width).u16(f.height).u32(std::uint32_t(f.heading)).u32(std::uint32_t(f.pitch));
    b.u16(f.zoom).u16(f.spotCount);
    // The target 0xFFFF is read back as -1, a spot that leads nowhere.
    b.name("RESET").u16(4).u16(2).u16(f.spotRight).u16(f.spotBottom).u16(0xFFFF);
    // Ends exactly at the right and bottom edges of the 64 x 32 picture, which is allowed because
    // both are exclusive.
    b.name("Path").u16(30).u16(12).u16(64).u16(32).u16(f.target & 0xFFFF);
    b.u32(std::uint32_t(first.size())).raw(first);
    // With a count of 1 the second view is left out, so no bytes trail the first. With 3 the
    // header promises a view that the data does not hold.
    if (f.viewCount >= 2) {
        const QByteArray second = png(128, 64, Qt::blue);
        b.name("Hill").u16(128).u16(64).u32(0).u32(0).u16(600).u16(1);
        b.name("Back").u16(0).u16(0).u16(128).u16(64).u16(0);
        b.u32(std::uint32_t(second.size())).raw(second);
    }
    return b.data;
}

BubbleFile read(const QByteArray& bytes)
{
    // The reader gets a view of the caller's bytes and the name that its error messages begin
    // with.
    return readBubbleFile(
        {reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())},
        "test.bub");
}

// Gives the error text, or a fixed text that lacks the "test.bub: " prefix when the read succeeds.
// Exceptions other than FormatError pass through and fail the test.
std::string failure(const QByteArray& bytes)
{
    try {
        read(bytes);
    } catch (const qm::FormatError& e) {
        return e.what();
    }
    return "(read without error)";
}

} // namespace

TEST(BubbleFile, GoodFileReadsEveryField)
{
    const BubbleFile f = read(file());
    ASSERT_EQ(f.views.size(), 2u);
    const BubbleView& quay = f.views[0];
    EXPECT_EQ(quay.name, QStringLiteral("Quay"));
    EXPECT_EQ(quay.panorama.size(), QSize(64, 32));
    EXPECT_EQ(quay.panorama.pixel(10, 10), QColor(Qt::red).rgb());
    EXPECT_EQ(quay.heading, 9000);
    EXPECT_EQ(quay.pitch, -500);
    EXPECT_EQ(quay.fieldOfView, 650);
    ASSERT_EQ(quay.spots.size(), 2u);
    EXPECT_EQ(quay.spots[0].name, QString::fromLatin1(kResetSpot));
    // Width and height come from the exclusive edges: 20 - 4 = 16 and 10 - 2 = 8.
    EXPECT_EQ(quay.spots[0].rect, QRect(4, 2, 16, 8)) << "right and bottom are exclusive";
    EXPECT_EQ(quay.spots[0].target, -1);
    EXPECT_EQ(quay.spots[1].target, 1);
    EXPECT_EQ(f.views[1].spots[0].rect, QRect(0, 0, 128, 64)) << "a spot may cover it all";

    // What the writer makes reads back the same.
    const BubbleFile again = read(writeBubbleFile(f));
    ASSERT_EQ(again.views.size(), 2u);
    EXPECT_EQ(again.views[0].panorama, quay.panorama);
    EXPECT_EQ(again.views[0].spots[1].rect, quay.spots[1].rect);
    EXPECT_EQ(again.views[1].spots[0].target, 0);
}

TEST(BubbleFile, EveryTruncationFails)
{
    const QByteArray good = file();
    // Cuts at every length from nothing to one byte short, so each field of both views, and each
    // picture, is broken off somewhere.
    for (qsizetype size = 0; size < good.size(); ++size)
        EXPECT_THROW(read(good.left(size)), qm::FormatError) << size << " bytes";
    EXPECT_NE(failure(good + 'x').find("1 bytes after the last view"), std::string::npos);
}

TEST(BubbleFile, BadFieldsFailNamingThem)
{
    const auto with = [](const std::function<void(Fields&)>& change) {
        Fields f;
        change(f);
        return file(f);
    };
    // The magic and version cases splice bytes: the magic is bytes 0 to 3 and the version bytes 4
    // and 5. An empty message means that the wording is left open. With a spot count of 3, for
    // example, the reader takes the image length and the PNG for a third spot, and where that goes
    // wrong depends on those bytes.
    const struct {
        const char* what;
        QByteArray bytes;
        const char* message;
    } cases[] = {
        {"magic", QByteArray("QMBV") + file().mid(4), "not a bubble file"},
        {"version", file().left(4) + Bytes().u16(2).data + file().mid(6), "version 2"},
        {"no views", with([](Fields& f) { f.viewCount = 0; }), "view count 0"},
        {"too many views", with([](Fields& f) { f.viewCount = 17; }), "view count 17"},
        {"views the file lacks", with([](Fields& f) { f.viewCount = 3; }), ""},
        {"empty name", with([](Fields& f) { f.nameLength = 0; }), "view 0 name length 0"},
        {"narrow", with([](Fields& f) { f.width = 32; }), "view 0 width 32"},
        {"taller than half the circle", with([](Fields& f) { f.height = 33; }), "view 0 height 33"},
        {"heading", with([](Fields& f) { f.heading = 36000; }), "heading 36000"},
        {"pitch", with([](Fields& f) { f.pitch = -9001; }), "pitch -9001"},
        {"zoom", with([](Fields& f) { f.zoom = 99; }), "zoom 99"},
        {"spot count", with([](Fields& f) { f.spotCount = 65; }), "spot count 65"},
        {"spots the view lacks", with([](Fields& f) { f.spotCount = 3; }), ""},
        {"spot past the right edge", with([](Fields& f) { f.spotRight = 65; }),
         "spot 0 rectangle (4, 2, 65, 10) is empty or outside its 64 x 32 panorama"},
        {"spot past the bottom", with([](Fields& f) { f.spotBottom = 33; }), "spot 0 rectangle"},
        {"empty spot", with([](Fields& f) { f.spotRight = 4; }), "spot 0 rectangle"},
        {"target past the views", with([](Fields& f) { f.target = 2; }),
         "spot 1 target view 2 is not -1 to 1"},
        {"target below -1", with([](Fields& f) { f.target = -2; }), "target view -2"},
        {"image of another size", with([](Fields& f) { f.imageWidth = 66; }),
         "view 0 image is not a 64 x 32 picture"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string message = failure(c.bytes);
        // An empty expected text is found in any message, so for those cases the prefix check
        // below is what proves that the read failed.
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // message begins with the file name.
        EXPECT_EQ(message.rfind("test.bub: ", 0), 0u) << message;
    }
}

TEST(BubbleFile, ImageThatIsNoPictureOrLongerThanTheFileFails)
{
    // With a single view, "Path" has to lead to view 0. Its usual target 1 would be refused, and
    // the image would not be what fails.
    QByteArray bytes = file({.viewCount = 1, .target = 0});
    const qsizetype imageAt = bytes.indexOf("\x89PNG");
    // Also makes sure that the length bytes before the picture exist, since one is changed below.
    ASSERT_GT(imageAt, 4);
    QByteArray garbage = bytes;
    // Eight bytes replace the eight of the PNG signature, so the stated length stays right and
    // only decoding can fail.
    garbage.replace(imageAt, 8, "notapng!");
    EXPECT_NE(failure(garbage).find("image"), std::string::npos);
    QByteArray longer = bytes;
    // The length is little-endian, so its last byte is the highest. With 0x7F there it is at least
    // 0x7F000000, far beyond the file yet still positive as a signed number.
    longer[imageAt - 1] = char(0x7F); // length's high byte
    EXPECT_NE(failure(longer).find("exceeds"), std::string::npos) << failure(longer);
}

TEST(BubbleFile, MissingFileFailsWithItsPath)
{
    try {
        loadBubbleFile(QStringLiteral("/nonexistent/Bu000001.bub"));
        // Leaves the test with a failure if loading did not throw; without it a silent success
        // would pass.
        FAIL();
    } catch (const qm::FormatError& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/Bu000001.bub"), std::string::npos);
    }
}

TEST(BubbleFile, SampleDiscBubbleViewAsTheBuilderWritesIt)
{
    const auto book = qm::content::ContentReader::readFolder(QStringLiteral(QM_CONTENT_ROOT));
    ASSERT_TRUE(book.pictures.count("bu000001"));
    QTemporaryDir dir;
    // The writer asks for the folder of a disc by its number, so disc 1 ends up in "disc1" below
    // the temporary folder.
    const QString line = qm::builder::writeBubbleViews(
        book, [&](int disc) { return dir.filePath(QStringLiteral("disc%1").arg(disc)); });
    EXPECT_EQ(line, QStringLiteral("1 bubble views"));
    const BubbleFile f = loadBubbleFile(dir.filePath(QStringLiteral("disc1/Photo/Bu000001.bub")));
    ASSERT_EQ(f.views.size(), 2u);
    for (std::size_t v = 0; v < f.views.size(); ++v) {
        SCOPED_TRACE(v);
        const BubbleView& view = f.views[v];
        // The width spans the full circle, so a picture four times as wide as high covers 360 / 4
        // = 90 degrees from top to bottom.
        EXPECT_EQ(view.panorama.width(), 2 * 2 * view.panorama.height()) << "90 degrees high";
        int resets = 0, ways = 0;
        for (const BubbleSpot& spot : view.spots) {
            resets += spot.name == QLatin1String(kResetSpot);
            // With two views, 1 - v is the index of the other one: 0 gives 1 and 1 gives 0.
            ways += spot.target == int(1 - v);
        }
        EXPECT_EQ(resets, 1);
        EXPECT_GE(ways, 1) << "a spot leads to the other view";
    }
}

TEST(BubbleFile, SampleStartViewsShowTheirResetSignWhole)
{
    const auto book = qm::content::ContentReader::readFolder(QStringLiteral(QM_CONTENT_ROOT));
    ASSERT_TRUE(book.pictures.count("bu000001"));
    const QByteArray bytes = qm::builder::makeBubbleFile(book.pictures.at("bu000001"));
    // The span only points into the byte array, which therefore has to stay alive during the read.
    const BubbleFile file = readBubbleFile(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()), bytes.size()), "bu");
    // The viewing area is about twice as wide as high in the smallest frame, nearly square in
    // the largest.
    for (const QSize view : {QSize(600, 300), QSize(900, 760)}) {
        qm::media::BubbleNavigator navigator(file);
        for (int v = 0; v < navigator.ViewCount(); ++v) {
            SCOPED_TRACE(QStringLiteral("%1 x %2, view %3")
                             .arg(view.width())
                             .arg(view.height())
                             .arg(v)
                             .toStdString());
            navigator.GoTo(v);
            const auto onReset = [&](int x, int y) {
                const BubbleSpot* spot = navigator.SpotAt(view, QPoint(x, y));
                return spot && spot->name == QLatin1String(kResetSpot);
            };
            // A hit inside the view sets seen, a hit on its border sets cut. A sign that is shown
            // whole gives the first without the second.
            bool seen = false, cut = false;
            for (int y = 0; y < view.height(); y += 2)
                for (int x = 0; x < view.width(); x += 2) {
                    // Every second pixel is sampled, so the last column tried at a width of 600 is
                    // 598. The test for width - 2 catches it, where one for width - 1 would miss
                    // it.
                    const bool border =
                        x == 0 || y == 0 || x >= view.width() - 2 || y >= view.height() - 2;
                    if (onReset(x, y))
                        (border ? cut : seen) = true;
                }
            EXPECT_TRUE(seen);
            EXPECT_FALSE(cut) << "the sign reaches the view's edge";
        }
    }
}
