#pragma once

// "PRINT": the article window's choice of what to print. Four exclusive choices of article
// text (ENTIRE ARTICLE, CURRENT SECTION, CURRENT PAGE, SELECTED PARAGRAPHS) and the extras
// (outline, related information on disc and online, search results, dictionary), as check
// boxes. DoModal() returns the result bits of the checked choices, 0 when the reader
// cancels (Cancel, Escape or the close box).

#include "ui/CGenericTabWinDialog.h"

#include <array>

class CDibButton;
class CRadioButton;

class CQMPrintChoiceDlg : public CGenericTabWinDialog {
    Q_OBJECT
public:
    /// Child ids of the choices, in their order on the dialog.
    enum : int {
        kEntireArticle = 101,
        kCurrentSection = 102,
        kCurrentPage = 103,
        kSelectedParagraphs = 104,
        kArticleOutline = 105,
        kRelatedOnDisc = 106,
        kRelatedOnline = 108,
        kSearchResults = 109,
        kDictionary = 1001,
    };
    enum : int { kCancelButton = 111, kOkButton = 112, kOkCommand = 113 };
    static constexpr int kChoiceCount = 9;
    static constexpr unsigned kOkFace = 555;
    static constexpr unsigned kOkPressedFace = 554;
    static constexpr unsigned kCancelFace = 553;
    static constexpr unsigned kCancelPressedFace = 552;

    /// Which choices the reader may make; each is available unless the caller says otherwise.
    /// The current page is always available.
    struct Availability {
        bool relatedOnDisc = true;
        bool selectedParagraphs = true;
        bool currentPage = true;
        bool relatedOnline = true;
        bool searchResults = true;
        bool dictionary = true;
    };

    CQMPrintChoiceDlg();
    ~CQMPrintChoiceDlg() override;

    void SetAvailability(const Availability& available) { available_ = available; }
    bool InitDialog() override;

    /// The commands of the dialog: 1 Enter, 2 Escape, the buttons, and a click on a choice.
    void OnCommand(int id);
    /// The result bits of the checked choices, and their secondary bits.
    int Result() const;
    int SecondaryResult() const;
    /// The secondary bits of the last confirmation.
    int LastSecondary() const { return secondary_; }

    CRadioButton* Choice(int id) const;
    CDibButton* OkButton() const { return ok_; }
    CDibButton* CancelButton() const { return cancel_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void confirm();
    void cancel();
    /// Whether the choice at `index` (table order) is checked.
    bool isChecked(int index) const;

    Availability available_;
    std::array<CRadioButton*, kChoiceCount> choices_{};
    CDibButton* ok_ = nullptr;
    CDibButton* cancel_ = nullptr;
    int secondary_ = 0;
};
