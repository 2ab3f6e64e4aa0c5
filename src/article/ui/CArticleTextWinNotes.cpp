// Sticky-note marks in the article text pane: made from the note window's answer, placed on
// the last empty line after their paragraph, hit-tested and dragged by the pane itself, and a
// new note placed from the tool palette.

#include "article/ArticleDoc.h"
#include "article/ui/CArticleTextWin.h"
#include "data/reference/Reference.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "ui/CDibButton.h"

#include <algorithm>

using namespace qm;

namespace {

/// An empty line that a note may sit on: no characters, not an icon line.
bool isNoteLine(const TextLine& rec)
{
    return rec.length == 0 && rec.kind <= 5;
}

} // namespace

QWidget* CArticleTextWin::GetNoteMark(int i) const
{
    return noteButtons_.at(static_cast<std::size_t>(i));
}

void CArticleTextWin::FreeNoteMarks()
{
    for (CDibButton* button : noteButtons_)
        delete button;
    noteButtons_.clear();
    notePositions_.clear();
    draggedNote_ = -1;
}

void CArticleTextWin::QueryNotes()
{
    if (!stickyNoteWin_ || !doc_ || !doc_->IsLoaded() || !doc_->GetReference())
        return;
    stickyNoteWin_->QueryNotesForRin(std::string(doc_->GetTitle()), doc_->GetReference()->GetRin());
}

void CArticleTextWin::OnNoteResult(int count, std::unique_ptr<NotePositions> positions)
{
    FreeNoteMarks();
    if (count > 0 && positions) {
        notePositions_.assign(positions->begin(),
                              positions->begin() + std::min<std::size_t>(count, positions->size()));
        for (std::size_t i = 0; i < notePositions_.size(); ++i) {
            auto* mark = new CDibButton(0, this);
            mark->setObjectName(QStringLiteral("Sticky Note Mark"));
            mark->setAttribute(Qt::WA_TransparentForMouseEvents);
            mark->setFocusPolicy(Qt::NoFocus);
            if (mark->LoadBitmaps(kNoteMarkBitmap, kNoteMarkBitmap))
                mark->SizeToBitmap();
            mark->setGeometry(QRect(QPoint(0, 0), kNoteMarkSize));
            mark->hide(); // until its line is known
            noteButtons_.push_back(mark);
        }
    }
    // The focus stays where it is: answers also follow every layout, and a search tab or pane
    // the reader is typing in keeps it.
    PositionNoteMarks();
    update();
}

void CArticleTextWin::OnNoteChanged(std::uint32_t rin)
{
    if (doc_ && doc_->GetReference() && doc_->GetReference()->GetRin() == rin)
        QueryNotes();
}

/// The last line of the run of empty lines that starts at the first empty line of
/// (section, paragraph); -1 when the paragraph has none.
static int homeLineOf(const ArticleLayout& layout, int section, int paragraph)
{
    const auto& lines = layout.lines();
    const int count = static_cast<int>(lines.size());
    const auto at = [&lines](int i) -> const TextLine& { return lines[static_cast<std::size_t>(i)]; };
    for (int i = 0; i < count; ++i) {
        const TextLine& rec = at(i);
        if (rec.section != section || rec.paragraph != paragraph || !isNoteLine(rec))
            continue;
        while (i + 1 < count - 2 && isNoteLine(at(i + 1)) && at(i + 1).section == section &&
               at(i + 1).paragraph == paragraph)
            ++i;
        return i;
    }
    return -1;
}

void CArticleTextWin::PositionNoteMarks()
{
    for (std::size_t k = 0; k < noteButtons_.size(); ++k) {
        if (static_cast<int>(k) == draggedNote_)
            continue;
        const CStickyPosition& p = notePositions_[k];
        const int home = homeLineOf(layout_, p.GetPara(), p.GetOffset());
        CDibButton* mark = noteButtons_[k];
        if (home < 0) {
            mark->hide(); // no empty line to stand on: hidden, not left at the top left
            continue;
        }
        const QPoint at(p.GetSlot() * kNoteMarkSize.width(), (home - topLine_) * lineHeight_);
        mark->setGeometry(QRect(at, kNoteMarkSize));
        mark->setVisible(at.y() + kNoteMarkSize.height() > 0 && at.y() < ClientHeight());
    }
}

int CArticleTextWin::HitTestNote(QPoint point)
{
    const int visible = ClientHeight() / std::max(lineHeight_, 1);
    for (std::size_t k = 0; k < notePositions_.size(); ++k) {
        const CStickyPosition& p = notePositions_[k];
        const int home = homeLineOf(layout_, p.GetPara(), p.GetOffset());
        if (home < topLine_ || home >= topLine_ + visible)
            continue;
        const int left = p.GetSlot() * kNoteMarkSize.width();
        const int top = (home - topLine_) * lineHeight_;
        if (left < point.x() && point.x() < left + kNoteMarkSize.width() && top < point.y() &&
            point.y() < top + kNoteMarkSize.height()) {
            noteButtons_[k]->raise();
            return static_cast<int>(k);
        }
    }
    return -1;
}

void CArticleTextWin::MoveDraggedNote(QPoint point)
{
    if (draggedNote_ < 0 || draggedNote_ >= GetNoteCount())
        return;
    // Past the top or the bottom the text scrolls a line, as a selection does.
    if (point.y() < 0)
        OnVScroll(kLineUp);
    else if (point.y() >= ClientHeight())
        OnVScroll(kLineDown);
    noteButtons_[static_cast<std::size_t>(draggedNote_)]->setGeometry(
        QRect(QPoint(std::max(point.x() - 13, 0), std::max(point.y() - 8, 0)), kNoteMarkSize));
}

int CArticleTextWin::NearestNoteLine(QPoint point) const
{
    const int count = layout_.lineCount();
    const int b = lineAt(point.y(), true);
    const auto holdsText = [this](int k) { return !isNoteLine(line(k)); };
    int i = b;
    while (i < count - 2 && holdsText(i))
        ++i;
    while (i + 1 < count - 2 && !holdsText(i + 1))
        ++i;
    int j = b;
    while (j > 0 && holdsText(j))
        --j;
    if (j < 1)
        j = i;
    if (i > count - 2)
        i = j;
    return i - b < b - j ? i : j;
}

int CArticleTextWin::RenumberNotes(int section, int paragraph)
{
    int slot = 0;
    for (std::size_t k = 0; k < notePositions_.size(); ++k) {
        CStickyPosition& p = notePositions_[k];
        if (p.GetPara() != section || p.GetOffset() != paragraph)
            continue;
        p.SetSlot(static_cast<std::uint16_t>(slot++));
        if (stickyNoteWin_)
            stickyNoteWin_->MoveNote(static_cast<int>(k), p);
    }
    return slot;
}

void CArticleTextWin::DropDraggedNote(QPoint point)
{
    const int k = draggedNote_;
    draggedNote_ = -1;
    if (k < 0 || k >= GetNoteCount() || layout_.lineCount() == 0)
        return;
    CStickyPosition& p = notePositions_[static_cast<std::size_t>(k)];
    const TextLine& under = line(lineAt(point.y(), true));
    if (isNoteLine(under) && under.section == p.GetPara() && under.paragraph == p.GetOffset()) {
        // Not moved away: a click on the mark opens its note.
        PositionNoteMarks();
        update();
        postMessage(stickyNoteWin_, QMM_NOTEOPENINDEX, k, 0);
        return;
    }
    const TextLine& target = line(NearestNoteLine(point));
    p.SetPara(static_cast<std::uint16_t>(target.section));
    p.SetOffset(static_cast<std::uint16_t>(target.paragraph));
    p.SetExtra(static_cast<std::uint16_t>(target.offset & 0xFFFF));
    RenumberNotes(target.section, target.paragraph);
    QueryNotes();
}

void CArticleTextWin::PlaceStickyNote()
{
    if (highlighterOn_)
        ToggleHighlighter();
    const int count = layout_.lineCount();
    if (!stickyNoteWin_ || count == 0)
        return;
    // The end of the first paragraph that ends at or below the top line.
    int i = std::min(topLine_, count - 1);
    while (i < count - 1 && line(i).length != 0)
        ++i;
    while (i + 1 < count - 2 && isNoteLine(line(i + 1)))
        ++i;
    const TextLine& rec = line(i);
    const int slot = RenumberNotes(rec.section, rec.paragraph);
    if (slot >= kMaxNotesPerParagraph)
        return; // a twelfth note is refused
    auto at = std::make_unique<CStickyPosition>(
        static_cast<std::uint16_t>(rec.section), static_cast<std::uint16_t>(rec.paragraph),
        static_cast<std::uint16_t>(slot), static_cast<std::uint16_t>(rec.offset & 0xFFFF));
    sendMessage<CStickyPosition>(stickyNoteWin_, QMM_NOTEDISPLAY, -1, std::move(at));
}
