#pragma once

// The hidden note window a content window (article text, table, media, atlas) owns to work
// with the sticky notes of the item it shows. It answers queries by posting QMM_NOTERESULT to
// its owner (the found flag or the match count, with the matches' positions as a NotePositions
// payload), stores moved positions and opens the note dialog. Created without an owner it
// serves Tools > Sticky List, with the frame's current feature window as owner.
//
// Messages it takes: QMM_SHOWNOTE and QMM_NOTEDISPLAY (wParam -1; a CStickyPosition payload
// places a new note there, none shows the item's first note), QMM_NOTEREDISPLAY,
// QMM_NOTEOPENINDEX (an index in the match list) and QMM_NOTEOPENQUERIED.
// Every change the dialog commits, and every moved mark, is saved to the notes file at once.

#include "data/notes/StickyNotes.h"

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CReference;
class CStickyNoteDlg;

namespace qm {
/// The positions of an item's notes, in match order (the QMM_NOTERESULT payload).
using NotePositions = std::vector<CStickyPosition>;
} // namespace qm

class CStickyNoteWin : public QWidget {
    Q_OBJECT
public:
    static constexpr int kChildId = 14110;
    /// Wide enough for each view's row of four buttons with their margins.
    static constexpr QSize kDialogSize{240, 185};

    CStickyNoteWin();
    ~CStickyNoteWin() override;

    /// The store; the application's by default.
    void SetStore(CStickyRecordSet* store) { store_ = store; }
    /// Runs the dialog (modal by default); tests put their own runner here.
    using DialogRunner = std::function<int(CStickyNoteDlg&)>;
    void SetDialogRunner(DialogRunner runner) { runner_ = std::move(runner); }

    /// A child of `owner`, never shown; without an owner, list mode.
    bool Create(QWidget* owner);

    int QueryNotesForRin(const std::string& title, std::uint32_t rin);
    void QueryNoteAt(const std::string& title, std::uint32_t rin, const CStickyPosition& at);
    /// Whether the store holds a note at the item and position of the last QueryNoteAt, asked
    /// without posting anything (an owner answering a result it did not ask for uses it).
    bool HasNoteAtQuery() const;
    bool QueryNoteForRef(const std::string& title, const CReference& reference);
    int FindNoteIndexForRin(std::uint32_t rin) const;
    /// The note at `index` of the match list takes `at` as its position (and is saved).
    void MoveNote(int index, const CStickyPosition& at);

    bool IsListMode() const { return listMode_; }
    QWidget* Owner() const { return owner_; }
    CStickyRecordSet* Store() const;
    CStickyNote* CurrentNote() const { return current_; }
    bool IsCurrentStored() const { return current_ && !unstored_; }
    const std::string& ItemTitle() const { return itemTitle_; }
    std::uint32_t ItemRin() const { return itemRin_; }
    bool WasQueried() const { return queried_; }
    const std::vector<CStickyNote*>& Matches() const { return matches_; }
    /// Where the dialog goes, in screen coordinates.
    QRect PlacementRect() const;

    // For the dialog.
    /// Hands the unstored current note over for storing.
    std::unique_ptr<CStickyNote> TakeUnstored();
    /// Deletes the current note when it was never stored.
    void DiscardUnstored();
    /// `note` (in the store) becomes the current note.
    void SetCurrent(CStickyNote* note);
    /// Saves the store, telling the reader when that went wrong.
    void SaveStore();

    /// Runs the dialog on the current note; answers its end code.
    int RunDialog();

protected:
    bool event(QEvent* event) override;

private:
    void postResult(qintptr wParam, std::unique_ptr<qm::NotePositions> positions = nullptr);
    void makeNewNote(const CStickyPosition& at);
    void OnDisplayNote(qintptr wParam, const CStickyPosition* at);
    /// Drops what was deleted from the match list and the current note.
    void forgetDeleted();
    /// The match at `index` while it is still in the store, else null.
    CStickyNote* matchAt(int index);
    /// The first note of the store with `rin` at `at`, or null.
    CStickyNote* FindNoteAt(std::uint32_t rin, const CStickyPosition& at) const;

    bool listMode_ = false;
    QPointer<QWidget> owner_;
    CStickyRecordSet* store_ = nullptr;
    CStickyNote* current_ = nullptr;
    std::unique_ptr<CStickyNote> unstored_; ///< the current note while it is not stored
    int currentIndex_ = -1;
    std::string itemTitle_;
    std::uint32_t itemRin_ = 0xFFFFFFFF;
    std::vector<CStickyNote*> matches_;
    bool queried_ = false;
    CStickyPosition queryPosition_;
    DialogRunner runner_;
};
