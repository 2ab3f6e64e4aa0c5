// Bubble files ("Bu%06ld.bub"): read; every view painted small with its spots looked up by
// point, and what was read written and read back to the same views.
#include "media/BubbleNavigator.h"
#include "platform/ByteReader.h"
#include "support/FuzzSupport.h"

#include <cstdlib>

// Accepts a FormatError on the first read as a normal end, but aborts when a parsed file has no
// views or when writing and rereading it changes the view count, a panorama or a number of spots.
// These checks must come before the navigator is built, since it takes the parsed file by move.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace qm::media;
    BubbleFile file;
    try {
        file = readBubbleFile({data, size}, "fuzz.bub");
    } catch (const qm::FormatError&) {
        return 0;
    }
    if (file.views.empty())
        std::abort();
    const QByteArray written = writeBubbleFile(file);
    // This read stands outside the try block, so a FormatError on the writer's own output ends the
    // process.
    const BubbleFile again = readBubbleFile(
        {reinterpret_cast<const std::uint8_t*>(written.constData()), std::size_t(written.size())},
        "written");
    if (again.views.size() != file.views.size())
        std::abort();
    for (std::size_t v = 0; v < file.views.size(); ++v)
        if (again.views[v].panorama != file.views[v].panorama ||
            again.views[v].spots.size() != file.views[v].spots.size())
            std::abort();

    BubbleNavigator navigator(std::move(file));
    QImage out(32, 24, QImage::Format_RGB32);
    for (int v = 0; v < navigator.ViewCount(); ++v) {
        navigator.GoTo(v);
        navigator.Turn(123.4, -50);
        navigator.Paint(out);
        // On the 32 by 24 image, (31, 23) is the last pixel and (32, 24) lies just outside. A hit
        // changes the view, so later points are looked up in the target's view.
        for (QPoint p : {QPoint(0, 0), QPoint(16, 12), QPoint(31, 23), QPoint(32, 24)})
            if (const BubbleSpot* spot = navigator.SpotAt(out.size(), p))
                navigator.GoTo(spot->target);
    }
    navigator.Reset();
    return 0;
}
