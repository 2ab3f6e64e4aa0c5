// qmtool markup: a text in the mini-article markup as the mini-article view sees it: its runs
// (style word, switched-on and -off changes, break, text) and its lines at a width, measured
// in the text thumbnails' fonts; with OUT.png the view drawn at that width.

#include "Commands.h"
#include "media/MiniLayout.h"
#include "media/ui/CMiniArtThumb.h"
#include "platform/Cp1252.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <cstdio>

namespace qmtool {

namespace {

// Windows-1252 text with its control characters shown.
std::string shown(const std::string& text)
{
    // The escapes are put in while the text is still single-byte, and only line feed and carriage
    // return are replaced. Other control characters go through to the conversion unchanged.
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return qm::fromCp1252(out).toStdString();
}

} // namespace

// Needs a full QApplication, because the runs and lines come from a real widget that measures its
// text in fonts. Returns 2 for wrong arguments, 1 when the input cannot be read or the picture
// cannot be written, and 0 otherwise.
int runMarkup(int argc, char** argv)
{
    // Qt chooses its platform plugin when the application object is built, so the default must be
    // set before that. A value already in the environment wins, and without one no display is
    // needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(2);
    bool ok = args.size() >= 1 && args.size() <= 3;
    const int width = args.size() >= 2 ? args[1].toInt(&ok) : 221;
    if (!ok || width <= 20) {
        std::fprintf(stderr, "usage: qmtool %s\n", kMarkupUsage);
        return 2;
    }
    QFile in(args[0]);
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "qmtool: cannot read %s\n", qPrintable(args[0]));
        return 1;
    }
    const QByteArray bytes = in.readAll();
    const std::string markup(bytes.constData(), std::size_t(bytes.size()));

    QWidget parent;
    parent.resize(width, 4000);
    // The view gets the address of the markup string, which is declared before it and stays in
    // scope until the function returns.
    auto* view = new CMiniArtThumb(&markup);
    view->CreateInRect(0, QRect(0, 0, width, 4000), &parent, 0);
    // Runs and lines are read only after CreateInRect has given the view its width.
    const auto& runs = view->Runs();
    std::printf("%zu runs\n", runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const qm::MiniRun& r = runs[i];
        std::printf("run %zu: style %04X on %04X off %04X break %d at %d,%d \"%s\"\n", i,
                    unsigned(r.style), unsigned(r.switchedOn), unsigned(r.switchedOff), int(r.brk),
                    r.rect.left, r.rect.top, shown(r.text).c_str());
    }
    const qm::MiniLayout& layout = view->Lines();
    std::printf("%d lines at width %d, line height %d, text height %d\n", layout.lineCount(), width,
                layout.lineHeight, layout.textHeight);
    for (int l = 0; l < layout.lineCount(); ++l) {
        const qm::MiniLine& line = layout.lines[std::size_t(l)];
        std::string text;
        // A line names its runs by first and last index, both included: first 2 and last 4 joins
        // runs 2, 3 and 4. The second test stops at the end of the run list should the last index
        // lie beyond it.
        for (int i = line.first; i <= line.last && i < int(runs.size()); ++i)
            text += runs[std::size_t(i)].text;
        std::printf("line %d: runs %d-%d \"%s\"\n", l, line.first, line.last, shown(text).c_str());
    }
    // Only a third argument asks for the picture; the listing above has been printed by then, even
    // if saving fails.
    if (args.size() == 3) {
        if (!view->grab().save(args[2])) {
            std::fprintf(stderr, "qmtool: cannot write %s\n", qPrintable(args[2]));
            return 1;
        }
        std::printf("%s: %d x %d\n", qPrintable(args[2]), view->width(), view->height());
    }
    return 0;
}

} // namespace qmtool
