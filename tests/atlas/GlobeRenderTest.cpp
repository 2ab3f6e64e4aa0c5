// Rendering the globe: the disc's size, where the turns put the map, and agreement of every
// rendered pixel with the inverse conversions.

#include "GlobeTestMaps.h"
#include "atlas/CGlobe.h"

#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

using namespace qm::atlas::test;

namespace {

// The scans below take a pixel of this value as outside the disc, so the test map must not use
// this colour for a position.
const QRgb kBackgroundValue = kBackground.rgb();

// The test map's colours carry their own column and row, so a rendered pixel tells which map pixel
// was copied to it. On a background pixel the answer means nothing, so the scans check for that
// first.
QPoint mapPixel(const CGlobe& globe, QPoint p)
{
    const QRgb v = pixelAt(globe, p);
    return {encodedColumn(v), encodedRow(v)};
}

} // namespace

TEST(GlobeRender, ATinyViewRendersNothingAndConvertsNothing)
{
    // A height of 3 is enough to bring the radius to 0 despite the width of 21. The conversions
    // must then answer 0.0, or false with the point left as it was.
    const auto globe = renderedGlobe(encodedMap(800, 400), 21, 3, 0, 0);
    EXPECT_EQ(globe->radius(), 0);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 21; ++x)
            EXPECT_EQ(globe->viewImage().pixel(x, y), kBackgroundValue);
    EXPECT_EQ(globe->PointToLatitude({0, 0}), 0.0);
    EXPECT_EQ(globe->PointToLongitude({3, 0}), 0.0);
    QPoint p(7, 7);
    EXPECT_FALSE(globe->LatLongToPoint(0, 0, &p));
    EXPECT_EQ(p, QPoint(7, 7));
}

TEST(GlobeRender, TheRadiusIsCappedAt255)
{
    const auto globe = renderedGlobe(encodedMap(800, 400), 600, 600, 0, 0);
    EXPECT_EQ(globe->radius(), 255);
    // Row 0 reaches 254 pixels either side; the last rows are 254 above and below.
    EXPECT_NE(pixelAt(*globe, {-254, 0}), kBackgroundValue);
    EXPECT_NE(pixelAt(*globe, {254, 0}), kBackgroundValue);
    EXPECT_NE(pixelAt(*globe, {0, -254}), kBackgroundValue);
    EXPECT_NE(pixelAt(*globe, {0, 254}), kBackgroundValue);
    // The view reaches about 300 pixels from its centre, so these reads are inside it and show
    // background beyond the disc. On row 0 the disc ends at 254, one short of the radius, and
    // (200, 200) is 283 from the centre.
    EXPECT_EQ(pixelAt(*globe, {-255, 0}), kBackgroundValue);
    EXPECT_EQ(pixelAt(*globe, {255, 0}), kBackgroundValue);
    EXPECT_EQ(pixelAt(*globe, {0, -255}), kBackgroundValue);
    EXPECT_EQ(pixelAt(*globe, {0, 255}), kBackgroundValue);
    EXPECT_EQ(pixelAt(*globe, {200, 200}), kBackgroundValue);
}

TEST(GlobeRender, TheTurnsChooseTheMapPixelAtTheCentre)
{
    const QImage map = encodedMap(800, 400);
    EXPECT_EQ(mapPixel(*renderedGlobe(map, 301, 301, 0, 0), {0, 0}), QPoint(400, 200));

    const auto west = renderedGlobe(map, 301, 301, 0, -45);
    // With 800 columns over 360 degrees, 45 degrees west is 100 columns left of 400. Table entries
    // are truncated, hence the tolerance of 1.
    EXPECT_NEAR(mapPixel(*west, {0, 0}).x(), 300, 1);
    EXPECT_EQ(mapPixel(*west, {0, 0}).y(), 200);
    // East is to the right, south downward.
    EXPECT_GT(mapPixel(*west, {50, 0}).x(), 300);
    EXPECT_GT(mapPixel(*west, {0, 50}).y(), 200);
}

TEST(GlobeRender, TurningNinetyNorthShowsTheNorthernHemisphere)
{
    const auto globe = renderedGlobe(encodedMap(800, 400), 301, 301, 90, 0);
    EXPECT_EQ(mapPixel(*globe, {0, 0}).y(), 0);
    const int r = globe->radius();
    for (int y = -r; y <= r; ++y) {
        for (int x = -r; x <= r; ++x) {
            if (pixelAt(*globe, {x, y}) != kBackgroundValue) {
                // With the pole at the centre the rim is the equator, row 200, and larger rows lie
                // south of it. The assertion is fatal so that a wrong turn stops at its first bad
                // pixel instead of reporting thousands.
                ASSERT_LE(mapPixel(*globe, {x, y}).y(), 200) << x << ", " << y;
            }
        }
    }
}

TEST(GlobeRender, MapsOfOtherSizesScaleWithTheirSize)
{
    const QImage map = encodedMap(360, 180);
    EXPECT_EQ(mapPixel(*renderedGlobe(map, 201, 201, 0, 0), {0, 0}), QPoint(180, 90));
    // This map has one pixel per degree: 180 + 20 = 200 and 90 - 10 = 80.
    const QPoint turned = mapPixel(*renderedGlobe(map, 201, 201, 10, 20), {0, 0});
    EXPECT_NEAR(turned.x(), 200, 1);
    EXPECT_NEAR(turned.y(), 80, 1);
}

// Every rendered pixel shows the map pixel of the place the inverse conversions name, to
// within the table rounding (a few view pixels).
TEST(GlobeRender, EveryPixelAgreesWithTheConversions)
{
    const int width = 800, height = 400;
    const QImage map = encodedMap(width, height);
    const struct {
        int latitude, longitude;
    } turns[] = {{0, 0}, {30, 60}, {-50, -120}, {89, 10}, {90, 0}, {-90, 170}, {45, 180}};
    for (const auto& turn : turns) {
        SCOPED_TRACE(testing::Message() << turn.latitude << ", " << turn.longitude);
        const auto globe = renderedGlobe(map, 511, 511, turn.latitude, turn.longitude);
        const int r = globe->radius();
        double worst = 0;
        for (int y = -r; y <= r; ++y) {
            for (int x = -r; x <= r; ++x) {
                const QRgb v = pixelAt(*globe, {x, y});
                if (v == kBackgroundValue)
                    continue;
                // The added 0.5 takes the middle of the map pixel: column 400 is 400.5 * 0.45 -
                // 180 = 0.225 degrees. Without it each place would be read at its pixel's corner.
                const double lon = (encodedColumn(v) + 0.5) * 360.0 / width - 180.0;
                const double lat = 90.0 - (encodedRow(v) + 0.5) * 180.0 / height;
                worst = std::max(worst, degreesApart(lat, lon, globe->PointToLatitude({x, y}),
                                                     globe->PointToLongitude({x, y})));
            }
        }
        // One view pixel at the centre is 0.22 degrees at radius 255.
        EXPECT_LT(worst, 1.5);
    }
}

TEST(GlobeRender, AnIndexedMapCopiesItsIndicesAndKeepsItsColourTable)
{
    QImage map = indexedMap(800, 400);
    // The view stores indices, so the background needs an entry of its colour in the map's table;
    // this one is planted before rendering.
    map.setColor(77, kBackground.rgb());
    const auto globe = renderedGlobe(map, 101, 101, 0, 0);
    const QImage& view = globe->viewImage();
    ASSERT_EQ(view.format(), QImage::Format_Indexed8);
    EXPECT_EQ(view.colorTable(), map.colorTable());
    EXPECT_EQ(view.pixelIndex(50, 50), map.pixelIndex(400, 200));
    // The background is the table's entry of that colour.
    EXPECT_EQ(view.pixelIndex(0, 0), 77);
}

TEST(GlobeRender, DrawViewPaintsAtTheViewRectangle)
{
    CGlobe globe;
    globe.LoadMap(std::make_unique<CGlbeDIB>(encodedMap(800, 400)));
    // The rectangle covers x 10 to 50 and y 20 to 50, so (9, 20) and (51, 51) lie just outside it
    // and must stay white.
    globe.CreateViewBitmap(QRect(10, 20, 41, 31), kBackground);
    globe.RenderView();
    QImage canvas(100, 100, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    globe.DrawView(painter);
    painter.end();
    EXPECT_EQ(canvas.pixel(10 + 20, 20 + 15), globe.viewImage().pixel(20, 15));
    EXPECT_EQ(canvas.pixel(10, 20), kBackgroundValue);
    EXPECT_EQ(canvas.pixel(9, 20), qRgb(255, 255, 255));
    EXPECT_EQ(canvas.pixel(50, 50), kBackgroundValue);
    EXPECT_EQ(canvas.pixel(51, 51), qRgb(255, 255, 255));
}
