// Printing the article's text (QMM_PRINTARTICLETEXT): the whole article, the section of the
// top line, the lines on screen or the selected paragraphs, through the printer provider.

#include "article/ArticleDoc.h"
#include "article/ui/ArticlePrinting.h"
#include "ui/AppReferences.h"
#include "article/ui/ArticleTextRange.h"
#include "article/ui/CArticleTextWin.h"
#include "data/reference/Reference.h"
#include "media/CGrfDocument.h"
#include "ui/PrintJob.h"

#include <algorithm>

using namespace qm;

namespace {

/// The picture record's own permission decides whether the lead picture prints.
bool leadPictureCanPrint(std::uint32_t rin)
{
    const auto reference = makeReference(rin, {});
    if (!reference)
        return false;
    CGrfDocument picture;
    return picture.Create(*reference, false) && picture.CanPrint();
}

} // namespace

ArticlePrintRange CArticleTextWin::PrintRange(int choice) const
{
    ArticlePrintRange none;
    none.choice = choice;
    if (!doc_ || !doc_->IsLoaded())
        return none;
    switch (choice) {
    case kPrintWholeArticle:
        return wholeArticleRange(*doc_);
    case kPrintCurrentSection:
        return layout_.lineCount() > 0 ? sectionRange(*doc_, sectionOfLine(topLine_)) : none;
    case kPrintScreenPage: {
        // The paragraphs of the lines on screen.
        if (layout_.lineCount() == 0)
            return none;
        const int top = std::clamp(topLine_, 0, layout_.lineCount() - 1);
        const int visible = std::max(ClientHeight() / std::max(lineHeight_, 1), 1);
        const int last = std::min(layout_.lineCount() - 1, top + visible - 1);
        return lineRange(choice, line(top), line(last));
    }
    case kPrintSelection: {
        if (GetSelectedText().empty())
            return none;
        const TextRange r = normalise(selAnchor_, selFocus_);
        // The selection's end offset is its last character.
        return textRange(*doc_, choice, r.startSection, r.startOffset, r.endSection,
                         r.endOffset + 1);
    }
    default:
        return none;
    }
}

int CArticleTextWin::PrintArticleText(int choice)
{
    if (highlighterOn_)
        ToggleHighlighter();
    ArticlePrintJob job;
    job.doc = doc_;
    job.range = PrintRange(choice);
    // A choice that prints nothing (an empty selection) starts no job.
    if (job.range.isEmpty())
        return 0;
    job.settings = articlePrintSettings();
    job.settings.leadPictureCanPrint = leadPictureCanPrint;
    job.marks = marks_;
    job.screenLineHeight = lineHeight_;
    QPrinter* printer = choosePrinter(this);
    return printer ? printArticle(*printer, job) : 0;
}
