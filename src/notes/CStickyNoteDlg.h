#pragma once

// The note dialog. Its edit view ("STICKY NOTE") shows one note's title and text with
// Delete, List, Place and Cancel; its list view ("STICKY LIST") lists every note of the store
// by title with Delete, Delete All, Okay and Cancel, and opens a note's item. List from an
// edited note places it first, as Place does, so nothing typed is lost. After any change the
// store is in the list's order and is saved.

#include "ui/CGenericTabWinDialog.h"

#include <array>

class CDibButton;
class CQMListWindow;
class CStickyNoteWin;
struct CStickyNote;

namespace qm {
class NoteTitleEdit;
class NoteTextEdit;
} // namespace qm

class CStickyNoteDlg : public CGenericTabWinDialog {
    Q_OBJECT
public:
    enum ControlId {
        kDelete = 14100,
        kPlace = 14101,
        kList = 14102,
        kCancelButton = 14103,
        kNoteList = 14104,
        kTitleEdit = 14105,
        kTextEdit = 14106,
        kDeleteAll = 14108,
        kOkay = 1,
    };

    /// The space between the controls and the client area's edges.
    static constexpr int kMargin = 4;

    explicit CStickyNoteDlg(CStickyNoteWin& window);
    ~CStickyNoteDlg() override;

    bool InitDialog() override;

    void OnPlace();
    void OnDelete();
    void OnDeleteAll();
    void OnList();
    void OnCancelButton();
    /// Okay, or a double-click on a row: opens the selected note's item.
    void OnOpenSelected();

    CDibButton* Button(int id) const;
    CQMListWindow* NoteList() const { return list_; }
    qm::NoteTitleEdit* TitleEdit() const { return title_; }
    qm::NoteTextEdit* TextEdit() const { return text_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void createControls();
    /// Lays out both views' buttons, the edits and the list in the client area.
    void placeControls();
    void fillList();
    void showView(bool list);
    /// The store takes the list's order.
    void rebuildStore();
    /// Whether the edits differ from the current note's title and text.
    bool IsEdited() const;
    /// Stores the edits in the current note, places it when it is new, saves the store and
    /// tells the owner where its notes are now.
    void storeNote();
    /// Removes the note of row `row` from the list and the store; answers its RIN.
    std::uint32_t deleteRow(int row);
    /// The owner hears that a note of `rin` went.
    void notifyDeleted(std::uint32_t rin);
    CStickyNote* noteOfRow(int row) const;

    CStickyNoteWin& window_;
    std::array<CDibButton*, 6> buttons_{};
    CQMListWindow* list_ = nullptr;
    qm::NoteTitleEdit* title_ = nullptr;
    qm::NoteTextEdit* text_ = nullptr;
    bool listView_ = false;
};
