// qmtool picturewin: shows one picture of the sample discs in the reader's picture window and
// writes it to a PNG (the window as drawn, with hits framed and a caption box opened by a hit)
// or prints it to a PDF file as the window prints.
#include "Commands.h"
#include "PictureDiscs.h"
#include "data/reference/HitList.h"
#include "data/reference/Reference.h"
#include "media/CGrfDocument.h"
#include "media/ui/CGrfPictureWin.h"
#include "ui/CDib.h"

#include <QApplication>
#include <QPrinter>
#include <QRegularExpression>
#include <cstdio>

namespace qmtool {
namespace {

struct Options {
    QString discs, out;
    std::uint32_t rin = 0;
    QSize size{640, 480};
    std::unique_ptr<CHitList> hits;
};

bool parse(const QStringList& args, Options& options)
{
    if (args.size() < 3)
        return false;
    bool numeric = false;
    options.discs = args[0];
    options.rin = args[1].toUInt(&numeric);
    options.out = args[2];
    if (!numeric)
        return false;
    static const QRegularExpression hitForm(QStringLiteral("^(\\d+):(\\d+):(\\d+)$"));
    static const QRegularExpression sizeForm(QStringLiteral("^(\\d+)x(\\d+)$"));
    for (int i = 3; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--size") && i + 1 < args.size()) {
            const auto size = sizeForm.match(args[++i]);
            if (!size.hasMatch())
                return false;
            options.size = QSize(size.captured(1).toInt(), size.captured(2).toInt());
        } else if (const auto hit = hitForm.match(args[i]); hit.hasMatch()) {
            if (!options.hits)
                options.hits = std::make_unique<CHitList>();
            options.hits->Add(CHitLocation(hit.captured(1).toUInt(), hit.captured(2).toUInt(),
                                           hit.captured(3).toUInt()));
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

int runPictureWin(int argc, char** argv)
{
    QApplication app(argc, argv);
    Options options;
    if (!parse(app.arguments().mid(2), options)) {
        std::fprintf(stderr, "usage: qmtool %s\n", kPictureWinUsage);
        return 2;
    }
    PictureDiscSession session(options.discs);
    if (!session.IsOpen())
        return 1;
    CReference item(options.rin, std::string());
    item.SetHitList(std::move(options.hits));
    CGrfDocument doc;
    if (!doc.Create(item, false))
        return 1;

    QWidget host;
    host.resize(options.size);
    CGrfPictureWin win(CGrfPictureWin::kMediaBackground, CGrfPictureWin::kMediaAccent);
    win.Create(&host, options.size.width(), options.size.height(), &doc, false, false);
    win.resize(win.CalcWindowSize(options.size.width(), options.size.height()));
    win.show();
    host.show();
    // The window as the reader sees it after a resize; hits of a caption open its box again.
    win.ApplyHits();
    QApplication::processEvents();

    bool written = false;
    if (options.out.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(options.out);
        written = win.PrintTo(printer);
    } else {
        written = win.grab().save(options.out);
    }
    std::printf("%s: %s picture %dx%d in a window of %dx%d, caption box %s\n",
                qPrintable(options.out), written ? "wrote" : "could not write",
                win.GetPicture() ? win.GetPicture()->GetWidth() : 0,
                win.GetPicture() ? win.GetPicture()->GetHeight() : 0, win.width(), win.height(),
                win.GetCaptionBox() ? "open" : "closed");
    return written ? 0 : 1;
}

} // namespace qmtool
