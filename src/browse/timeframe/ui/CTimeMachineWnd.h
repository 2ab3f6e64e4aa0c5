#pragma once

// The time machine panel ("TimeMachine"): a 152 x 200 panel floating over Time Frame's grid on
// which the reader picks a span (Era, Millennium, Century, Decade or Year), types or steps a
// four-digit year, picks A.D. or B.C. or an era from a drop-down list, narrows the result to
// one subject category from a second list, and presses GO. It holds the current selection and
// the era table read from "ERASORT.dat" (a file it cannot read makes its creation fail, with
// the reason told to the reader, except when the reader cancelled the disc prompt).
//
// A drop list opens over the whole Time Frame window, as wide as its rows need, and never
// covers GO.
//
// GO runs the query (TimeMachineQuery.cpp): an era lists its entries; a date span looks its
// date term up in the keyword index, keeps the hits of the chosen category and hands them to
// the grid. A change of category alone reuses the last keyword result. Each query pushes a
// navigation state; GoToTerm takes the panel back to a period from its term.

#include "browse/timeframe/EraTable.h"
#include "browse/timeframe/TFSelection.h"
#include "data/reference/ReferenceList.h"
#include "ui/CDib.h"
#include "ui/CQMListWindow.h"

#include <QFont>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>

class CDibButton;
class CThumbView;
class CTimeFrameChoiceWnd;
class CTimeStatWnd;
class CYearEdit;
struct NMTreeView;

class CTimeMachineWnd : public QWidget {
    Q_OBJECT
public:
    // Control ids, which are also the commands of the buttons.
    enum : int {
        kEra = 19002,
        kCategoryCommand = 19003,
        kGo = 19004,
        kMillennium = 19005,
        kCentury = 19006,
        kDecade = 19007,
        kYear = 19008,
        kEraList = 19009,
        kCategoryList = 19010,
        kAD = 19011,
        kBC = 19012,
        kEraTile = 19017,
        kCategoryTile = 19018,
        kGreyCategories = 19020,
        kUpArrow = 19032,
        kDownArrow = 19033,
        kClose = 19034,
        kYearField = 1051,
    };
    static constexpr int kWidth = 152;
    static constexpr int kHeight = 200;
    static constexpr int kRestoreOrigin = 0x407;
    static constexpr int kRepeatDelayTicks = 8;
    /// Pixels between an open drop list and GO.
    static constexpr int kListGap = 2;

    /// Runs a keyword query of one term, appending its hits.
    using KeywordSearch = std::function<void(const QString& term, CReferenceList& results)>;
    /// Reads the era file; throws qm::EraFileError with the reason, or returns an empty
    /// optional when the reader cancelled the disc prompt.
    using EraSource = std::function<std::optional<std::string>()>;

    explicit CTimeMachineWnd(QWidget* parent = nullptr);
    ~CTimeMachineWnd() override;

    /// The keyword search (the application's search engine set by default).
    void SetKeywordSearch(KeywordSearch search) { search_ = std::move(search); }
    /// The era file's bytes (from disc 1's index folder by default).
    void SetEraSource(EraSource source) { eraSource_ = std::move(source); }
    /// The status strip and grid the queries fill (not owned).
    void Attach(CTimeStatWnd* strip, CThumbView* grid);

    /// Loads the era table and builds the controls; false when the era file cannot be had
    /// (the reason is told to the reader) or a list cannot be made.
    bool Create(QWidget* parent, const QRect& rect);

    const CTFSelection& GetSelection() const { return selection_; }
    void SetSelection(const CTFSelection& selection) { selection_ = selection; }
    const qm::CEraTable& GetEraTable() const { return eras_; }
    QString GetEraTitle(int section) const;

    /// Hides both drop-down lists.
    void CloseLists();
    /// Puts the panel into span button 0-4.
    void SetSpanType(int span);
    /// Answers a command of a control (its id).
    void OnCommand(int id);

    /// Runs the query of the current selection (GO). A date span whose year field holds only
    /// the "0000" a span button put into an empty field runs nothing: the field keeps the
    /// focus with its text selected for the year to be typed.
    void RunQuery();
    /// Sets the panel up from a date term (empty: the era held in the selection) and runs the
    /// query; `origin` 0x407 for a navigation restore, 0 for a link. A term outside the
    /// grammar runs nothing and answers false.
    bool GoToTerm(const QString& term, int origin);
    /// Posts the frame a state of the current selection.
    void PushState();

    CYearEdit* YearField() const { return yearField_; }
    CDibButton* Button(int id) const;
    CQMListWindow* EraList() const { return eraList_; }
    CQMListWindow* CategoryList() const { return categoryList_; }
    CTimeFrameChoiceWnd* EraTile() const { return eraTile_; }
    CTimeFrameChoiceWnd* CategoryTile() const { return categoryTile_; }
    int SignificantDigit() const { return digitIndex_; }
    /// Steps the significant digit of the year field (the arrows' work).
    void StepYear(bool up);
    /// Fills the strip from the selection (after a query or Close).
    void FillStrip();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void hideEvent(QHideEvent* event) override;

private:
    /// Reads the era table. False when the file cannot be had (the window is not made); a
    /// file that breaks the format is reported and leaves the table empty.
    bool LoadEraFile();
    bool CreateControls();
    CDibButton* AddButton(int id, QPoint at, std::initializer_list<unsigned> faces);
    CQMListWindow* AddList(int id, const QRect& rect, const QStringList& items);
    void SetDateSpan(int span);
    void NormaliseYearField(bool clearDigits);
    /// True, with the year field focused and selected, while it holds an unedited "0000".
    bool YearStillToBeTyped();
    void ToggleList(CQMListWindow* list);
    /// Places a drop list for its tile before it opens.
    void PlaceList(CQMListWindow& list, const QWidget* tile);
    void OnEraPicked(const NMTreeView& notify);
    void OnCategoryPicked(const NMTreeView& notify);
    void OnRepeatTick();
    void RunEraQuery();
    void RunDateQuery();
    void ShowResults(const CReferenceList& list);

    CTFSelection selection_;
    int digitIndex_ = 2;
    qm::CEraTable eras_;
    QString titleInProgress_ = QStringLiteral("Time Frame");
    QString lastTerm_;
    std::unique_ptr<CReferenceList> lastResults_;
    bool restoring_ = false;
    int searches_ = 0;
    /// The year field holds the "0000" an empty field was filled with, unchanged since.
    bool yearPlaceholder_ = false;

    CDib background_;
    QFont font_;
    std::map<int, CDibButton*> buttons_;
    CYearEdit* yearField_ = nullptr;
    QPointer<CQMListWindow> eraList_;
    QPointer<CQMListWindow> categoryList_;
    CTimeFrameChoiceWnd* eraTile_ = nullptr;
    CTimeFrameChoiceWnd* categoryTile_ = nullptr;

    // The arrows' auto-repeat.
    QTimer repeat_;
    QRect upRect_;
    QRect downRect_;
    int repeatCount_ = 0;
    bool repeatUp_ = true;

    CTimeStatWnd* strip_ = nullptr;
    CThumbView* grid_ = nullptr;
    KeywordSearch search_;
    EraSource eraSource_;
};
