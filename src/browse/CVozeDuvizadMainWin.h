#pragma once

// Voze Duvizad (feature 8002): browsing the encyclopedia at random or by category and content.
// A fixed panel of controls (the device) sits centred in the window; Random scatters a
// shuffled band of the chosen category and content over 8, 12 or 20 result slots, FIND opens a
// searchable list of titles whose choices fill the slots one after another, and a click on a
// result opens it where it belongs. Each view goes onto the frame's back and forward lists.
//
// The window is split over three files: this one's .cpp (controls, layout, painting, messages),
// CVozeDuvizadChoices.cpp (category, content, FIND and type-ahead) and
// CVozeDuvizadResults.cpp (the results, the random pick, the navigation state, clicks).

#include "browse/CVozeDuvizadStateObj.h"
#include "browse/VozeDuvizadRandomPick.h"
#include "ui/CQMMainWin.h"

#include <QBasicTimer>
#include <QPoint>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class CDibButton;
class CReference;
class CRollOverButton;
class CThumbnail;
class CVozeDuvizadChoiceWnd;
class CVozeDuvizadEditListSearch;
class CVozeDuvizadListWin;
class CVozeDuvizadRandomSet;
class CVozeDuvizadStatsSet;
class VozeDuvizadListContainer;
class VozeDuvizadVirtualListContainer;
struct NMTreeView;

namespace qm {
class ThumbnailMaker;
}

class CVozeDuvizadMainWin : public CQMMainWin {
    Q_OBJECT
public:
    // Control and command ids.
    static constexpr int kRandomId = 14000;
    static constexpr int kContentButtonId = 14001;
    static constexpr int kCategoryButtonId = 14002;
    static constexpr int kTitleListId = 14003;
    static constexpr int kCategoryListId = 14004;
    static constexpr int kContentListId = 14005;
    static constexpr int kSearchEditId = 14006;
    static constexpr int kClearId = 14008;
    static constexpr int kFindId = 14009;
    static constexpr int kAllCategoriesId = 14010;
    static constexpr int kAllContentId = 14011;
    static constexpr int kCloseId = 14013;
    static constexpr int kTypeAheadDelayMs = 300;

    static constexpr const char* kWindowName = "VozeDuvizadMainWIndow";
    static constexpr const char* kNoPrint = "Print not implemented for the Voze Duvizad Window";
    static constexpr const char* kNoRandomList =
        "Unable to create Random List for the selected filter.\nPlease try another combination.";
    static constexpr const char* kNoItems =
        "There are no items in the data base which meet the filtered criteria";
    static constexpr const char* kBadMediaType = "Bad Media Type in Topic ";
    /// Sent to every window once Update Now has imported a flag-increment file.
    static constexpr const char* kUpdateFlagFileMessage = "QMWM:UPDATE FLAGFILE";

    CVozeDuvizadMainWin();
    ~CVozeDuvizadMainWin() override;

    bool CreateFeatureWindow(const QRect& rect, QWidget* parent) override;
    void Print() override;
    void Activate(bool becomingCurrent) override;
    int OpenFeature(int featureId, int mode) override;

    // Results and history.
    void MakeRandomList();
    /// Puts `result` into `slot`; a result without a reference or thumbnail leaves the slot.
    void ShowResult(int slot, const CVozeDuvizadResult& result);
    /// Adds the title of list row `row` (as the title list reports it) at the next slot.
    void AddChosenItem(int row);
    void ClearResults();
    void DeleteResultWindows();
    /// Posts the frame a state of the choices and results, titled by the choices and by
    /// `latest` (the result just added), else the first result.
    void PushState(const QString& latest = QString());
    void RestoreState(const CVozeDuvizadStateObj& state);

    // Category, content and the FIND list.
    void ToggleCategoryList();
    void ToggleContentList();
    void OnCategoryChanged();
    void OnContentChanged();
    void UpdateLists();
    void ShowFindList();
    void HideFindList();
    void RunTypeAhead();
    /// Reads the FIND list's titles again: an update changed the items and their title file.
    void ReloadTitles();

    /// Replaces the generator of the random pick (tests script it).
    void SetRandomSource(std::unique_ptr<qm::vd::RandomSource> random);
    /// Replaces how results become thumbnails (not owned); null uses the application's
    /// thumbnail factory.
    void SetThumbnailMaker(qm::ThumbnailMaker* maker) { makeThumbnail_ = maker; }

    int slotCount() const { return slotCount_; }
    int nextSlot() const { return nextSlot_; }
    int category() const { return category_; }
    int content() const { return content_; }
    bool showsWelcome() const { return welcome_; }
    const VozeDuvizadResults& results() const { return results_; }
    /// The result window of each slot (null for an empty slot).
    std::vector<CThumbnail*> resultWindows() const;
    QRect deviceRect() const { return device_; }
    CVozeDuvizadChoiceWnd* categoryLabel() const { return allCategories_; }
    CVozeDuvizadChoiceWnd* contentLabel() const { return allContent_; }
    VozeDuvizadListContainer* categoryList() const { return categoryList_; }
    CVozeDuvizadListWin* contentList() const { return contentList_; }

protected:
    bool OnPrivateMessage(qm::MessageEvent& message) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void createControls();
    void createDeviceButtons();
    void createLists();
    void layOut(int width, int height);
    /// Finds each slot room for its card and moves the result windows there; sets the slots.
    void placeResultWindows();
    /// Whether the item `rin` is one of the results in the slots shown.
    bool isShown(std::uint32_t rin) const;
    void paintWelcome(QPainter& painter);
    void onCommand(int id);
    void onSearchKey(int key);
    /// Runs the type-ahead at once when a key still waits for it.
    void runPendingTypeAhead();
    /// Puts the FIND list and the drop-downs, when open, over the result cards.
    void raiseOpenLists();
    void onContentSelChanged(const NMTreeView& notify);
    void hideDropDowns();
    void clearWelcome();
    void setCategory(int category);
    void setContent(int content);
    void onThumbClicked(std::unique_ptr<CReference> reference);
    void onThumbReleased(std::unique_ptr<CReference> reference);
    void sendMediaList(std::unique_ptr<CReference> clicked);
    QWidget* frame() const;

    // Controls, children of this window (Qt deletes them with it).
    CRollOverButton* random_ = nullptr;
    CRollOverButton* clear_ = nullptr;
    CDibButton* close_ = nullptr;
    QWidget* closeStrip_ = nullptr;
    CVozeDuvizadChoiceWnd* find_ = nullptr;
    CVozeDuvizadChoiceWnd* allCategories_ = nullptr;
    CVozeDuvizadChoiceWnd* allContent_ = nullptr;
    VozeDuvizadVirtualListContainer* titleList_ = nullptr;
    VozeDuvizadListContainer* categoryList_ = nullptr;
    CVozeDuvizadListWin* contentList_ = nullptr;
    CVozeDuvizadEditListSearch* searchEdit_ = nullptr;

    std::unique_ptr<CVozeDuvizadStatsSet> stats_;
    std::unique_ptr<CVozeDuvizadRandomSet> randomSet_;
    std::unique_ptr<qm::vd::RandomSource> randomSource_;
    qm::ThumbnailMaker* makeThumbnail_ = nullptr;

    VozeDuvizadResults results_;
    std::vector<std::unique_ptr<CThumbnail>> resultWindows_;
    std::vector<QPoint> slotPositions_;
    QRect device_;
    QBasicTimer searchTimer_;
    int listCount_ = 0;
    int category_ = 0;
    int content_ = 0;
    bool categoryChanged_ = false;
    bool contentChanged_ = false;
    bool welcome_ = true;
    int slotCount_ = 0;
    int nextSlot_ = 0;
    int rowHeight_ = 0;
    int contentRowCount_ = 0;
};
