// qmtool map DISCS RIN [KIND,START,COUNT] OUT.png: the atlas's map of RIN as the atlas's picture
// window shows it, with a location hit applied (kind 220 frames hot spots START to
// START + COUNT - 1 in red; a kind of 223 or more opens that caption on the map).

#include "Commands.h"
#include "DiscSession.h"
#include "data/reference/HitList.h"
#include "data/reference/Reference.h"
#include "media/CGrfDocument.h"
#include "media/ui/CGrfPictureWin.h"
#include "platform/Cp1252.h"

#include <QApplication>
#include <cstdio>

namespace qmtool {

namespace {

// KIND,START,COUNT within the packing of a hit (8, 17 and 7 bits).
std::unique_ptr<CHitList> parseHit(const QString& text)
{
    const QStringList parts = text.split(u',');
    bool ok = parts.size() == 3;
    int values[3] = {};
    for (int i = 0; ok && i < 3; ++i)
        values[i] = parts[i].toInt(&ok);
    if (!ok || values[0] < 0 || values[0] > 255 || values[1] < 0 || values[1] > 0x1FFFF ||
        values[2] < 0 || values[2] > 127)
        return nullptr;
    auto hits = std::make_unique<CHitList>();
    hits->Add(
        CHitLocation(std::uint32_t(values[0]), std::uint32_t(values[1]), std::uint32_t(values[2])));
    return hits;
}

} // namespace

int runMap(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(2);
    bool numeric = false;
    const std::uint32_t rin = args.value(1).toUInt(&numeric);
    if (args.size() < 3 || args.size() > 4 || !numeric) {
        std::fprintf(stderr, "usage: qmtool %s\n", kMapUsage);
        return 2;
    }
    std::unique_ptr<CHitList> hits;
    if (args.size() == 4 && !(hits = parseHit(args[2]))) {
        std::fprintf(stderr, "qmtool map: a hit is KIND,START,COUNT (0-255, 0-131071, 0-127)\n");
        return 2;
    }
    DiscSession session(args[0]);
    if (!session.IsReady())
        return 1;
    CReference ref(rin, std::string());
    ref.SetHitList(std::move(hits));
    CGrfDocument doc;
    if (!doc.Create(ref, false))
        return 1;
    CGrfPictureWin win(CGrfPictureWin::kAtlasBackground, CGrfPictureWin::kAtlasAccent);
    const int room = 4096;
    if (!win.Create(nullptr, room, room, &doc, true, false))
        return 1;
    win.resize(win.CalcWindowSize(room, room));
    win.show();
    app.processEvents();
    const QImage shown = win.grab().toImage();
    const QString out = args.last();
    if (!shown.save(out, "PNG")) {
        std::fprintf(stderr, "qmtool map: cannot write %s\n", qPrintable(out));
        return 1;
    }
    std::printf("%s: map %u \"%s\", %dx%d\n", qPrintable(out), rin,
                qm::fromCp1252(std::string(doc.GetTitle())).toLocal8Bit().constData(),
                shown.width(), shown.height());
    return 0;
}

} // namespace qmtool
