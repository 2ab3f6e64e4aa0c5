// qmtool article-png: renders an article as the text pane lays it out and paints it, from the
// first line to the last, into a PNG for a person to read.

#include "ArticleLoading.h"
#include "Commands.h"

#include "article/ArticleDoc.h"
#include "article/ui/CArticleTextWin.h"
#include "data/reference/HitList.h"
#include "data/reference/Reference.h"
#include "platform/Cp1252.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPixmap>

#include <cstdio>

namespace qmtool {

namespace {

// Gives the exit status 2 for bad arguments, so that callers can return its result directly; a
// failed load or write gives 1 instead.
int usageError()
{
    std::fprintf(stderr,
                 "usage: qmtool %s\n"
                 "  --width N   text pane width in pixels (default 640)\n"
                 "  --font S    font size 0, 1 or 2 (default 0)\n"
                 "  --hit S:START:LENGTH   a search hit to show (repeatable)\n",
                 kArticlePngUsage);
    return 2;
}

/// A stand-in thumbnail: the media item's title in a frame of the usual thumbnail size.
QWidget* makeThumbnail(const CArticleDoc& doc, std::uint32_t rin, QWidget* parent)
{
    // Stays empty when no media entry of the article has this RIN, which leaves a blank frame;
    // with duplicates the first entry wins.
    QString title;
    const int count = doc.GetMediaEntryCount();
    for (int i = 0; i < count; ++i) {
        if (doc.GetMediaRin(i) == rin) {
            title = qm::fromCp1252(doc.GetMediaTitle(i).value_or(""));
            break;
        }
    }
    // The parent widget owns the label and deletes it, so the caller must not.
    auto* label = new QLabel(title, parent);
    label->setFrameStyle(QFrame::Box);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("background: white"));
    label->resize(140, 105);
    return label;
}

} // namespace

// Options are taken out of the argument list first, so what remains is either FOLDER RIN OUT or
// FILE OUT. The article is then loaded, laid out to its end in a window, and grabbed once the
// window has been made tall enough for its lines.
int runArticlePng(int argc, char** argv)
{
    // Must come before the QApplication, whose constructor picks the platform plugin; a value
    // already set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(2);
    int width = 640;
    int fontSize = 0;
    auto hits = std::make_unique<CHitList>();
    // The index moves only past positional arguments, since taking out an option and its value
    // slides the next argument into place. "F --font 2 7 o.png" leaves "F 7 o.png". An unknown
    // option leaves ok false and ends in the usage text.
    for (qsizetype i = 0; i < args.size();) {
        if (args[i].startsWith(QLatin1String("--")) && i + 1 < args.size()) {
            const QString option = args.takeAt(i);
            const QString value = args.takeAt(i);
            bool ok = false;
            if (option == QLatin1String("--width")) {
                width = value.toInt(&ok);
                ok = ok && width >= 100 && width <= 4000;
            } else if (option == QLatin1String("--font")) {
                fontSize = value.toInt(&ok);
                ok = ok && fontSize >= 0 && fontSize <= 2;
            } else if (option == QLatin1String("--hit")) {
                // "1:20:5" becomes the hit (1, 20, 5); a part that is not an unsigned number stops
                // the loop and nothing is added.
                const QStringList parts = value.split(QLatin1Char(':'));
                ok = parts.size() == 3;
                std::uint32_t v[3] = {};
                for (int k = 0; ok && k < 3; ++k)
                    v[k] = parts[k].toUInt(&ok);
                if (ok)
                    hits->Add(CHitLocation(v[0], v[1], v[2]));
            }
            if (!ok)
                return usageError();
        } else {
            ++i;
        }
    }
    if (args.size() != 2 && args.size() != 3)
        return usageError();
    bool ok = true;
    const std::uint32_t rin = args.size() == 3 ? args[1].toUInt(&ok) : 0;
    if (!ok)
        return usageError();
    const QString out = args.last();

    CArticleDoc doc;
    if (!loadArticle(args[0], args.size() == 3 ? std::optional(rin) : std::nullopt, doc))
        return 1;
    // The hit list passes to the reference and the reference to the document, so hits is null
    // after this. It is done before the window gets the document.
    if (hits->GetCount() > 0) {
        auto reference = std::make_unique<CReference>();
        reference->SetHitList(std::move(hits));
        doc.SetReference(std::move(reference));
    }

    // Declared after doc, so it is destroyed first: the window and the thumbnail maker both point
    // to doc.
    CArticleTextWin win(nullptr, fontSize);
    win.SetThumbnailMaker(
        [&doc](std::uint32_t item, QWidget* parent) { return makeThumbnail(doc, item, parent); });
    win.resize(width, 600);
    win.show();
    win.ResetArticle();
    win.SetDocument(&doc);
    win.Refresh();
    // Runs until no section is left to lay out, because the height below is worked out from the
    // final line count.
    for (int idle = 0; win.LayOutNextSection(idle); ++idle) {
    }
    // The whole article on one page: as tall as its lines, within what an image can hold.
    const int height = std::clamp(win.LineCount() * win.LineHeight(), win.LineHeight(), 30000);
    win.GoToItem(CArticleTextWin::kItemSection, 0);
    win.resize(width, height);
    const QPixmap page = win.grab(QRect(0, 0, win.ClientWidth(), height));
    if (!page.save(out, "PNG")) {
        std::fprintf(stderr, "qmtool: cannot write %s\n", qPrintable(out));
        return 1;
    }
    std::printf("%s: %d x %d, %d lines, %d sections\n", qPrintable(out), page.width(),
                page.height(), win.LineCount(), win.Layout().sectionsLaidOut());
    for (const auto& note : win.Layout().notes())
        std::printf("note: %s\n", note.c_str());
    return 0;
}

} // namespace qmtool
