// The highlighter in the article text pane: marking and erasing drags, the marks kept in the
// highlight store (saved after every change), the stale-stamp check, clearing and switching
// the highlighter.

#include "article/ArticleDoc.h"
#include "article/ArticleSection.h"
#include "article/ui/ArticleTextRange.h"
#include "article/ui/CArticleTextWin.h"
#include "ui/TextCursors.h"
#include "ui/UiKit.h"

#include <algorithm>

using namespace qm;

// Lets the reader mark and erase runs of article text by dragging. The marks live in the highlight
// store under hiliteRin_; marks_ is the pane's copy, which syncMarks renews when it saves the
// store. A drag starts in BeginHighlight, grows in ExtendHighlight and ends in CommitHighlight or
// EraseHighlight, which split it into one range per section and then drop it. Setting the store
// shows nothing by itself: LoadHighlights has to follow once the article is loaded, and it also
// sets the stamp that new marks carry.
void CArticleTextWin::SetHighlightStore(CHiliteRecordSet* store, std::uint32_t rin)
{
    hiliteStore_ = store;
    hiliteRin_ = rin;
}

// Has to run after the store's list is changed in place: until then marks_ and hasHighlights_ hold
// the old state. With no store both end up empty. A failed save is reported, but the marks stay on
// show.
void CArticleTextWin::syncMarks()
{
    marks_ = hiliteStore_ ? hiliteStore_->GetListFor(hiliteRin_) : std::vector<CStoredHilite>{};
    hasHighlights_ = !marks_.empty();
    if (hiliteStore_) {
        if (const QString message = hiliteStore_->Save(); !message.isEmpty())
            showFailedSave(message);
    }
    Refresh();
}

void CArticleTextWin::LoadHighlights()
{
    if (!hiliteStore_ || !doc_ || !doc_->IsLoaded())
        return;
    // Read before the comparison below; CommitHighlight later gives the same stamp to new marks.
    dataStamp_ = doc_->GetRevisionStamp();
    const auto& marks = hiliteStore_->GetListFor(hiliteRin_);
    // Marks of an earlier revision of the article no longer fit its text.
    const bool stale = std::any_of(marks.begin(), marks.end(), [this](const CStoredHilite& m) {
        return m.dataStamp != dataStamp_;
    });
    // One mark with another stamp is enough to drop the article's whole list. The clearing ends in
    // syncMarks, so nothing is left to copy here.
    if (stale) {
        ClearArticleHighlights();
        return;
    }
    marks_ = marks;
    hasHighlights_ = !marks_.empty();
    Refresh();
}

void CArticleTextWin::ToggleHighlighter()
{
    highlighterOn_ = !highlighterOn_;
    eraseHighlight_ = false;
    if (pointing_.highlighterTip)
        pointing_.highlighterTip(highlighterOn_);
    // The flag has to be switched before this, because CommitHighlight drops the drag while
    // highlighterOn_ is false.
    if (highlighterOn_ && (selectionShown_ || allSelected_))
        SelectionToHighlight();
    if (highlighterOn_)
        setCursor(highlighterCursor());
    else
        unsetCursor();
}

// Turns the selection into a finished drag, so that it is stored by the same path as one made with
// the highlighter.
void CArticleTextWin::SelectionToHighlight()
{
    if (!selAnchor_.isSet())
        return;
    hlAnchor_ = selAnchor_;
    hlFocus_ = selFocus_;
    hlLine_ = selLine_;
    highlighting_ = true;
    selAnchor_ = selFocus_ = TextPos{};
    selLine_ = 0;
    selectionShown_ = selecting_ = allSelected_ = false;
    CommitHighlight();
}

int CArticleTextWin::sectionLength(int section) const
{
    const auto s = doc_ ? doc_->GetSection(section) : nullptr;
    return s ? static_cast<int>(s->GetText().size()) : 0;
}

void CArticleTextWin::forgetDrag()
{
    hlAnchor_ = hlFocus_ = TextPos{};
    hlLine_ = 0;
    highlighting_ = false;
    eraseHighlight_ = false;
}

// Stores one mark for each section of the drag. From offset 40 in section 2 to offset 15 in
// section 4, section 2 is marked from 40 to its end, section 3 whole, and section 4 from 0 with
// length 15.
void CArticleTextWin::CommitHighlight()
{
    if (!highlighterOn_ || !hlAnchor_.isSet() || !hiliteStore_) {
        forgetDrag();
        return;
    }
    const TextRange r = normalise(hlAnchor_, hlFocus_);
    hiliteStore_->GetListFor(hiliteRin_);
    for (int s = r.startSection; s <= r.endSection; ++s) {
        const int start = s == r.startSection ? r.startOffset : 0;
        const int length = s == r.endSection ? r.endOffset - start : sectionLength(s) - start;
        // Marks wholly inside the new range are replaced by it; one that only overlaps it is still
        // in the list when AddHighlight runs.
        RemoveStoredHighlights(s, start, length);
        if (!hiliteStore_->AddHighlight(hiliteRin_, s, start, length, dataStamp_)) {
            if (pointing_.warn)
                pointing_.warn(CHiliteRecordSet::kTooManyMarks);
            break; // the article is full: the rest of the drag is not marked
        }
    }
    // Reached after a break too, so sections marked before the limit was met are saved and shown.
    forgetDrag();
    syncMarks();
}

void CArticleTextWin::EraseHighlight()
{
    if (!highlighterOn_ || !eraseHighlight_ || !hlAnchor_.isSet() || !hiliteStore_) {
        forgetDrag();
        return;
    }
    const TextRange r = normalise(hlAnchor_, hlFocus_);
    auto& marks = hiliteStore_->GetListFor(hiliteRin_);
    for (int s = r.startSection; s <= r.endSection; ++s) {
        const int from = s == r.startSection ? r.startOffset : 0;
        const int to = s == r.endSection ? r.endOffset : sectionLength(s);
        // The range is cut out of every mark it meets; what lies before and after stays.
        std::vector<CStoredHilite> kept;
        for (const CStoredHilite& m : marks) {
            // The end counts as part of the mark here: erasing 15 to 20 from a mark with start 10
            // and length 20 leaves start 10 with length 4, and start 21 with length 9.
            const int end = m.start + m.length;
            if (m.section != s || end < from || m.start > to) {
                kept.push_back(m);
                continue;
            }
            if (m.start < from)
                kept.push_back({s, m.start, from - 1 - m.start, m.dataStamp});
            if (end > to)
                kept.push_back({s, to + 1, end - (to + 1), m.dataStamp});
        }
        // marks refers to the store's own list, so this changes the stored marks, and the next
        // section of the drag works on the result.
        marks = std::move(kept);
    }
    forgetDrag();
    syncMarks();
}

// Reports the leftmost mark that meets the range, ends included: offset 12 with length 2 meets a
// mark that ends at 12. With remove set, all marks that meet it are erased, not just the one
// reported, and the change is saved.
bool CArticleTextWin::FindStoredHighlight(int section, int offset, int length, int& outStart,
                                          int& outLength, bool remove)
{
    outStart = -1;
    outLength = 0;
    if (!hiliteStore_)
        return false;
    auto& marks = hiliteStore_->GetListFor(hiliteRin_);
    bool found = false;
    for (auto it = marks.begin(); it != marks.end();) {
        const bool meets = it->section == section && it->start <= offset + length &&
                           it->start + it->length >= offset;
        if (meets && (!found || it->start < outStart)) {
            outStart = it->start;
            outLength = it->length;
        }
        found = found || meets;
        it = meets && remove ? marks.erase(it) : it + 1;
    }
    if (found && remove)
        syncMarks();
    return found;
}

// Leaves marks that reach outside the range alone. It neither saves nor renews marks_, so the
// caller has to go on to syncMarks.
void CArticleTextWin::RemoveStoredHighlights(int section, int offset, int length)
{
    if (!hiliteStore_)
        return;
    std::erase_if(hiliteStore_->GetListFor(hiliteRin_), [&](const CStoredHilite& m) {
        return m.section == section && m.start >= offset && m.start + m.length <= offset + length;
    });
}

void CArticleTextWin::ClearArticleHighlights()
{
    if (highlighterOn_)
        ToggleHighlighter();
    if (hiliteStore_) {
        hiliteStore_->RemoveRecord(hiliteRin_);
        hiliteStore_->GetListFor(hiliteRin_);
    }
    syncMarks();
}

void CArticleTextWin::ClearAllHighlights()
{
    if (highlighterOn_)
        ToggleHighlighter();
    if (hiliteStore_) {
        hiliteStore_->DeleteAll();
        hiliteStore_->GetListFor(hiliteRin_);
    }
    syncMarks();
}

void CArticleTextWin::BeginHighlight(QPoint point)
{
    const int i = lineAt(point.y(), true);
    const TextLine& rec = line(i);
    if (!isTextLike(rec.kind) || rec.length == 0) {
        forgetDrag();
        return;
    }
    const int c = CharFromPoint(i, point.x());
    if (highlighting_ && IsInHighlightDrag(rec.section, c, 0))
        return;
    int start = 0;
    int length = 0;
    // The starting point decides what the whole drag does: if a stored mark meets c to c + 2 it
    // erases, else it marks.
    eraseHighlight_ = FindStoredHighlight(rec.section, c, 2, start, length, false);
    TextPos p = wordAtPoint(i, point.x());
    p.offset = p.wordStart;
    hlAnchor_ = hlFocus_ = p;
    hlLine_ = i;
    highlighting_ = true;
    // Set before any mark is stored; syncMarks works it out again from marks_ when the drag ends
    // there.
    hasHighlights_ = true;
    Refresh();
}

void CArticleTextWin::ExtendHighlight(QPoint point)
{
    int i = 0;
    TextPos focus;
    if (!focusAt(point, i, focus))
        return;
    if (eraseHighlight_) {
        // Erasing takes the blanks after each word too.
        const auto section = doc_->GetSection(focus.section);
        const std::string_view text = section ? section->GetText() : std::string_view();
        // wordEnd is the last character of the word, not the one after it: for "red  fox" with the
        // focus on the first word it goes from 2 to 4, and stops before the f.
        while (focus.wordEnd + 1 < static_cast<int>(text.size()) &&
               isWhite(text[static_cast<std::size_t>(focus.wordEnd + 1)]))
            ++focus.wordEnd;
    }
    hlFocus_ = focus;
    hlLine_ = i;
    Refresh();
}
