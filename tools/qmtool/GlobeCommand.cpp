// qmtool globe LAT LON SIZE OUT.png [MAP]: renders the earth map as a globe turned to LAT, LON
// (whole degrees, north and east positive) in a view of SIZE x SIZE pixels.
//
// MAP is the reader's program folder (its "qm_app.rcc" holds the earth map, bitmap 240) or an
// earth-map picture file: an 8-bit ".bmp" is read as the reader reads the earth map, any other
// picture is reduced to 256 colours. Without MAP a synthetic map is drawn: a 30-degree grid
// with each quarter of the earth in its own colour.

#include "Commands.h"
#include "atlas/CGlobe.h"
#include "shell/ResourceLibrary.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <cstdio>

namespace qmtool {

namespace {

// Synthetic map colours: north-east green, north-west yellow, south-east orange, south-west
// purple, each in a light and a dark shade for the checker of 30-degree cells; then the grid,
// the equator, the prime meridian and the polar caps.
const QRgb kSyntheticColours[] = {
    qRgb(90, 170, 90),   qRgb(50, 120, 50), qRgb(210, 200, 90),  qRgb(160, 150, 40),
    qRgb(230, 140, 60),  qRgb(180, 90, 30), qRgb(150, 100, 190), qRgb(100, 60, 140),
    qRgb(235, 235, 235), qRgb(220, 30, 30), qRgb(20, 20, 20),    qRgb(255, 255, 255),
};
enum { kGrid = 8, kEquator, kPrimeMeridian, kPolarCap };

QImage syntheticMap()
{
    const int width = 800, height = 400;
    QImage map(width, height, QImage::Format_Indexed8);
    QVector<QRgb> table(std::begin(kSyntheticColours), std::end(kSyntheticColours));
    table.resize(256, qRgb(0, 0, 0));
    map.setColorTable(table);
    for (int row = 0; row < height; ++row) {
        const double lat = 90.0 - (row + 0.5) * 180.0 / height;
        uchar* line = map.scanLine(row);
        for (int column = 0; column < width; ++column) {
            const double lon = (column + 0.5) * 360.0 / width - 180.0;
            const int quarter = (lat < 0 ? 2 : 0) + (lon < 0 ? 1 : 0);
            const int cell = int(std::floor(lat / 30) + std::floor(lon / 30));
            int colour = quarter * 2 + (cell & 1);
            if (std::abs(lat) > 75)
                colour = kPolarCap;
            else if (row == height / 2 || row == height / 2 - 1)
                colour = kEquator;
            else if (column == width / 2 || column == width / 2 - 1)
                colour = kPrimeMeridian;
            else if (std::fmod(lat + 90.0, 30.0) < 0.45 || std::fmod(lon + 180.0, 30.0) < 0.45)
                colour = kGrid;
            line[column] = uchar(colour);
        }
    }
    return map;
}

std::unique_ptr<CGlbeDIB> loadMapFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw qm::atlas::EarthMapError(path.toStdString() + ": " +
                                       file.errorString().toStdString());
    const QByteArray bytes = file.readAll();
    if (bytes.startsWith("BM")) {
        return std::make_unique<CGlbeDIB>(qm::atlas::kEarthMapBitmap,
                                          [&bytes](int) { return bytes; });
    }
    QImage picture;
    if (!picture.loadFromData(bytes))
        throw qm::atlas::EarthMapError(path.toStdString() + ": not a picture");
    return std::make_unique<CGlbeDIB>(picture.convertToFormat(QImage::Format_Indexed8));
}

std::unique_ptr<CGlbeDIB> loadProgramMap(const QString& folder)
{
    qm::ResourceLibrary resources;
    if (!resources.loadProgramResources(folder))
        throw qm::atlas::EarthMapError(folder.toStdString() + ": no program bundle " +
                                       qm::ResourceLibrary::kProgramBundle.toStdString());
    return std::make_unique<CGlbeDIB>(qm::atlas::kEarthMapBitmap, [&resources](int id) {
        return resources.data(qm::ResourceKind::Bitmap, id);
    });
}

} // namespace

int runGlobe(const QStringList& args)
{
    bool okLat = false, okLon = false, okSize = false;
    const int latitude = args.size() >= 4 ? args[0].toInt(&okLat) : 0;
    const int longitude = args.size() >= 4 ? args[1].toInt(&okLon) : 0;
    const int size = args.size() >= 4 ? args[2].toInt(&okSize) : 0;
    if (args.size() < 4 || args.size() > 5 || !okLat || !okLon || !okSize || size < 1 ||
        size > 4096) {
        std::fprintf(stderr,
                     "usage: qmtool %s\n  (SIZE 1 to 4096; the globe's radius is at most 255)\n",
                     kGlobeUsage);
        return 2;
    }
    const QString mapName = args.size() == 5 ? args[4] : QString();
    CGlobe globe;
    try {
        if (mapName.isEmpty())
            globe.LoadMap(std::make_unique<CGlbeDIB>(syntheticMap()));
        else if (QFileInfo(mapName).isDir())
            globe.LoadMap(loadProgramMap(mapName));
        else
            globe.LoadMap(loadMapFile(mapName));
    } catch (const qm::atlas::EarthMapError& e) {
        std::fprintf(stderr, "qmtool: %s\n", e.what());
        return 1;
    }
    globe.CreateViewBitmap(QRect(0, 0, size, size), Qt::black);
    globe.SetRotation(latitude, longitude);
    globe.RenderView();
    if (!globe.viewImage().save(args[3], "PNG")) {
        std::fprintf(stderr, "qmtool: cannot write %s\n", qPrintable(args[3]));
        return 1;
    }
    std::printf("%s: globe turned to latitude %d, longitude %d; radius %d pixels%s\n",
                qPrintable(args[3]), latitude, longitude, globe.radius(),
                globe.radius() == 0 ? " (the view is too small to draw a globe)" : "");
    if (mapName.isEmpty())
        std::printf("map: synthetic, 800 x 400 (no map given)\n");
    else
        std::printf("map: %s\n", qPrintable(mapName));
    return 0;
}

} // namespace qmtool
