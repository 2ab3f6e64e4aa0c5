// qmtool distance LAT1 LON1 LAT2 LON2: the great-circle distance between two places (degrees,
// north and east positive) as the distance calculator measures it, with their coordinate texts.

#include "Commands.h"
#include "atlas/DistanceGeometry.h"

#include <cstdio>

namespace qmtool {

int runDistance(const QStringList& args)
{
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: qmtool %s\n", kDistanceUsage);
        return 2;
    }
    double values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = args.at(i).toDouble(&ok);
        const double limit = i % 2 == 0 ? 90.0 : 180.0;
        if (!ok || values[i] < -limit || values[i] > limit) {
            std::fprintf(stderr, "qmtool distance: \"%s\" is not a %s\n", qPrintable(args.at(i)),
                         i % 2 == 0 ? "latitude" : "longitude");
            return 2;
        }
    }
    using namespace qm::atlas::distance;
    const Distance d = ComputeDistance(values[0], values[1], values[2], values[3]);
    std::printf("place 1: %s\nplace 2: %s\n", qPrintable(HoverText(values[0], values[1])),
                qPrintable(HoverText(values[2], values[3])));
    std::printf("%s miles\n%s kilometres\n", qPrintable(FormatDistance(d.miles)),
                qPrintable(FormatDistance(d.kilometres)));
    return 0;
}

} // namespace qmtool
