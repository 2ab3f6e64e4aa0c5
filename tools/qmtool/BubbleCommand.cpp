// qmtool bubble: a bubble file's views and spots, and one view drawn at a heading as the
// bubble viewer paints it.

#include "Commands.h"
#include "media/BubbleNavigator.h"
#include "platform/ByteReader.h"

#include <cstdio>

namespace qmtool {

using namespace qm::media;

// With one argument it lists the file's views and spots; with four it draws one view at a heading
// into a PNG. Bad arguments return 2, a file that cannot be read or written returns 1.
int runBubble(const QStringList& args)
{
    if (args.size() != 1 && args.size() != 4) {
        std::fprintf(stderr, "usage: qmtool %s\n", kBubbleUsage);
        return 2;
    }
    BubbleFile file;
    try {
        file = loadBubbleFile(args[0]);
    } catch (const qm::FormatError& e) {
        std::fprintf(stderr, "qmtool: %s\n", e.what());
        return 1;
    }
    if (args.size() == 1) {
        for (std::size_t v = 0; v < file.views.size(); ++v) {
            const BubbleView& view = file.views[v];
            // Heading and pitch are stored in hundredths and the field of view in tenths: 9050
            // prints as 90.50, 650 as 65.0.
            std::printf("view %zu \"%s\": %d x %d, heading %.2f, pitch %.2f, zoom %.1f\n", v,
                        qPrintable(view.name), view.panorama.width(), view.panorama.height(),
                        view.heading / 100.0, view.pitch / 100.0, view.fieldOfView / 10.0);
            for (const BubbleSpot& spot : view.spots) {
                // QRect's right and bottom are the last pixels inside, so one is added to print
                // the edge just past them: a spot at left 10, 30 wide, prints 10 to 40.
                std::printf("  spot \"%s\" (%d, %d)-(%d, %d)", qPrintable(spot.name),
                            spot.rect.left(), spot.rect.top(), spot.rect.right() + 1,
                            spot.rect.bottom() + 1);
                // A negative target means the spot leads to no view.
                if (spot.target >= 0)
                    std::printf(" -> view %d", spot.target);
                std::printf("\n");
            }
        }
        return 0;
    }
    bool viewOk = false, headingOk = false;
    const int view = args[1].toInt(&viewOk);
    const double heading = args[2].toDouble(&headingOk);
    // The view number is checked here, while file still holds its views; they are moved into the
    // navigator below.
    if (!viewOk || !headingOk || view < 0 || view >= int(file.views.size())) {
        std::fprintf(stderr, "qmtool: no view %s or heading %s\n", qPrintable(args[1]),
                     qPrintable(args[2]));
        return 2;
    }
    BubbleNavigator navigator(std::move(file));
    navigator.GoTo(view);
    // Turn takes a change, not a position, so the present heading is subtracted: from 30 to a
    // wanted 90 it turns by 60. The pitch change is 0.
    navigator.Turn(heading - navigator.Angles().heading, 0);
    QImage out(512, 384, QImage::Format_RGB32);
    navigator.Paint(out);
    if (!out.save(args[3], "PNG")) {
        std::fprintf(stderr, "qmtool: cannot write %s\n", qPrintable(args[3]));
        return 1;
    }
    std::printf("view %d at heading %.2f, pitch %.2f, zoom %.1f: %s\n", view,
                navigator.Angles().heading, navigator.Angles().pitch,
                navigator.Angles().fieldOfView, qPrintable(args[3]));
    return 0;
}

} // namespace qmtool
