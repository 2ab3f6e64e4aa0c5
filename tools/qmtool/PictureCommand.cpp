// qmtool picture: opens one item of the sample discs as the media viewers do, through its
// picture document, prints what the document answers and writes its pictures as PNG files.
#include "Commands.h"
#include "PictureDiscs.h"
#include "data/reference/NotSupportedError.h"
#include "data/reference/Reference.h"
#include "data/reference/ReferenceList.h"
#include "data/store/CompressedGraphic.h"
#include "media/CGrfDocument.h"
#include "platform/Cp1252.h"
#include "ui/CDib.h"

#include <QDir>
#include <cstdio>

namespace qmtool {
namespace {

// Makes titles and captions printable in the console's encoding. The result is a temporary, so
// constData() on it may be used only within the same full expression, as the printf calls here do.
QByteArray shown(std::string_view cp1252)
{
    return qm::fromCp1252(std::string(cp1252)).toLocal8Bit();
}

// A null list prints as a count of 0, and the loop tests the pointer before it asks for the count.
void printList(const char* what, const std::unique_ptr<CReferenceList>& list)
{
    std::printf("%s: %d\n", what, list ? list->GetCount() : 0);
    for (int i = 0; list && i < list->GetCount(); ++i) {
        const CReference* member = list->GetAt(i);
        std::printf("  %u %s\n", member->GetRin(), shown(member->GetTitle()).constData());
    }
}

// Prints optional parts, such as the article or the zoom-out reference, only when the document has
// them.
void printDocument(const CGrfDocument& doc)
{
    static constexpr const char* kKinds[] = {"link", "caption", "kind 2", "sound"};
    std::printf("picture document %u (disc %d)\n", doc.GetRin(), doc.GetReference()->GetDisc());
    std::printf("title: %s\n", shown(doc.GetTitle()).constData());
    // Paragraph breaks and the style bytes of the caption are shown as they are stored.
    QByteArray caption = shown(doc.GetCaptionText());
    caption.replace('\r', "\\r").replace('\n', "\\n");
    std::printf("caption text: %s\n", caption.constData());
    std::printf("credit: %s\n", shown(doc.GetCreditText()).constData());
    std::printf("notice: %s\n", shown(CGrfDocument::GetNoticeText()).constData());
    std::printf("copy: %s  print: %s\n", doc.CanCopy() ? "yes" : "no",
                doc.CanPrint() ? "yes" : "no");
    // A reference with number 0 counts as no article.
    if (const auto article = doc.CreateArticleReference(); article && article->GetRin() != 0)
        std::printf("article: %u\n", article->GetRin());
    // Kinds of picture without a media file answer with an exception; catching it here lets the
    // rest of the listing go on.
    try {
        std::printf("media file: %s\n", qPrintable(doc.GetMediaFileName()));
    } catch (const qm::NotSupportedError&) {
        std::printf("media file: none for this kind\n");
    }
    std::printf("hot spots: %d\n", doc.GetHotSpotCount());
    for (int i = 0; i < doc.GetHotSpotCount(); ++i) {
        const GrfHotSpot& h = *doc.GetHotSpot(i);
        // The kind indexes kKinds only when it is below 4; larger values print as "inert" and
        // never reach the table.
        std::printf("  %d: left %d top %d right %d bottom %d  %s %u", i + 1, h.left, h.top, h.right,
                    h.bottom, h.kind < 4 ? kKinds[h.kind] : "inert", h.value);
        // GetHotSpot counts from 0 but GetCaptionId from 1, so the first hot spot is asked for as
        // 1, the number the listing also shows. An id of 0 means no caption.
        if (const int id = doc.GetCaptionId(i + 1)) {
            // Caption ids start at kFirstTextEntryField, so an id equal to it is text entry 0. A
            // missing entry prints as an empty text.
            const int entry = id - CGrfDocument::kFirstTextEntryField;
            std::printf("  caption id %d \"%s\"", id,
                        shown(doc.GetTextEntry(entry).value_or("")).constData());
        }
        // Ends the line that the two prints above have left open.
        std::printf("%s\n", h.IsLive() ? "" : "  (inert)");
    }
    std::printf("named items: %d\n", doc.GetNamedItemCount());
    for (int i = 0; i < doc.GetNamedItemCount(); ++i) {
        const OverlayItem& item = *doc.GetNamedItem(i);
        std::printf("  %-8s %u\n", item.name.empty() ? "(none)" : item.name.c_str(), item.value);
    }
    if (const auto zoomOut = doc.CreateZoomOutReference())
        std::printf("zoom out: %u\n", zoomOut->GetRin());
    printList("group", doc.GetGroupList());
    printList("overlays", doc.GetOverlayList());
}

// Asks the document for each of its four pictures in turn. A missing one is listed as "none", and
// neither that nor a failed save changes the exit code.
void writePictures(CGrfDocument& doc, const QString& folder)
{
    struct Picture {
        const char* name;
        // A pointer to the member function lets one loop fetch each picture; a new kind needs only
        // a row in the table with the same signature.
        std::unique_ptr<CDib> (CGrfDocument::*get)();
    };
    static constexpr Picture kPictures[] = {
        {"thumbnail", &CGrfDocument::GetThumbnailPicture},
        {"picture", &CGrfDocument::GetPicture},
        {"small", &CGrfDocument::GetSmallPicture},
        {"legend", &CGrfDocument::GetLegendPicture},
    };
    QDir().mkpath(folder);
    for (const Picture& p : kPictures) {
        const std::unique_ptr<CDib> dib = (doc.*p.get)();
        if (!dib) {
            std::printf("%s: none\n", p.name);
            continue;
        }
        // The name joins item number and picture name, as in "123-legend.png", so several items
        // can share a folder.
        const QString path =
            QDir(folder).filePath(QStringLiteral("%1-%2.png").arg(doc.GetRin()).arg(p.name));
        const bool saved = dib->image().save(path, "PNG");
        std::printf("%s: %dx%d %s%s\n", p.name, dib->GetWidth(), dib->GetHeight(),
                    saved ? "" : "NOT WRITTEN ", qPrintable(path));
    }
}

} // namespace

// A missing or non-numeric item number leaves numeric false and ends in the usage text with 2. A
// session or document that does not open gives 1.
int runPicture(const QStringList& args)
{
    bool numeric = false;
    const std::uint32_t rin = args.value(1).toUInt(&numeric);
    if (args.size() < 2 || args.size() > 3 || !numeric) {
        std::fprintf(stderr, "usage: qmtool %s\n", kPictureUsage);
        return 2;
    }
    // The session registers the services the document relies on. Declared first, it is also
    // destroyed last, after the document is gone.
    PictureDiscSession session(args[0]);
    if (!session.IsOpen())
        return 1;

    CGrfDocument doc;
    const bool opened = doc.Create(CReference(rin, std::string()), false);
    if (opened) {
        printDocument(doc);
        if (args.size() == 3)
            writePictures(doc, args[2]);
    }
    return opened ? 0 : 1;
}

} // namespace qmtool
