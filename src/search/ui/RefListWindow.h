#pragma once

// The search tab's results pane: the kit's tree list (CQMListWindow) of references, topic
// headings with their entries under them or a flat list of word-search results, each row with
// an icon for its kind. Each item's value is its reference. It owns the list it shows, reports
// a double-click, or Enter on the chosen row, to its parent with QMM_RESULTOPEN (the reference
// stays the list's), passes Escape and F2 on to its parent, and prints the whole list on pages
// of its own layout.
//
// List levels (kept in the reference's reserved value): 0 heading, 2 bold entry, 3 entry.

#include "ui/CQMListWindow.h"

#include <cstdint>
#include <memory>
#include <vector>

class CReference;
class CReferenceList;
class QPrinter;

class CQMRefListWindow : public CQMListWindow {
    Q_OBJECT
public:
    static constexpr int kId = 101;

    // Row icons by kind.
    static constexpr int kIconHeading = 138;
    static constexpr int kIconAnimation = 4030;
    static constexpr int kIconVideo = 4031;
    static constexpr int kIconPicture = 4032;
    static constexpr int kIconPictureAndSound = 187;
    static constexpr int kIconSimulation = 4033;
    static constexpr int kIconMap = 143;
    static constexpr int kIconBubbles = 4035;
    static constexpr int kIconEntry = 323;

    explicit CQMRefListWindow(QWidget* parent = nullptr);
    ~CQMRefListWindow() override;

    /// Shows `list` (null shows nothing) in place of the list shown so far, which is deleted.
    bool SetList(std::unique_ptr<CReferenceList> list);

    /// Selects and returns the first article entry: a top-level item, or a child of one (its
    /// heading is unfolded), whose reference has a RIN and is exactly an article. Null when
    /// none is.
    CReference* FindFirstArticle();

    /// The reference an item carries; null for an unknown item.
    CReference* ReferenceOf(HTREEITEM item) const;
    /// The icon id of a row (see the table above).
    static int IconFor(const CReference& reference);
    /// The bitmap printed beside an entry of `kind`; 0 for none.
    static int PrintBitmapFor(std::uint32_t kind);
    static QString DocumentName(bool topicMode);

    /// Asks for a printer and prints every row under `heading`; nothing when the list is empty
    /// or the dialog is cancelled.
    void Print(const QString& heading, bool topicMode);
    /// Prints on `printer` (already chosen), within the page limit of the settings. Returns,
    /// for each page printed, the index of the last reference on it.
    std::vector<int> PrintTo(QPrinter& printer, const QString& heading, bool topicMode);

protected:
    /// The print dialog; true when the reader chose to print.
    virtual bool RunPrintDialog(QPrinter& printer, const QString& title);

    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void insertItems();
    bool forwardKey(QKeyEvent* event);

    std::unique_ptr<CReferenceList> list_;
};
