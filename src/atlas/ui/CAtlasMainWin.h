#pragma once

// The atlas's feature main window (8003, "Atlas Main Window"): one map at a time in the
// picture window, a row of five roll-over buttons, the overlay control pad, a sticky-note
// icon, and on the start map (3000258, "Flat World Map") a welcome heading and text. Every
// road into a map ends in LoadMap; OpenMapReference, OpenFeature and ZoomOut push one
// navigation state each (CAtlasStateObj), RestoreState re-posts the state it was handed.
//
// The map search and the distance calculator are floating children made on first use through
// CreateMapSearch and CreateDistanceCalculator; while one cannot be made it returns null (the
// reader is told why), and SetMode only shows and hides what exists.
//
// Split over CAtlasMainWin.cpp (maps, states, messages) and CAtlasMainWinLayout.cpp (layout,
// placement and the welcome).

#include "atlas/AtlasRules.h"
#include "atlas/ui/AtlasPictureWin.h"
#include "atlas/ui/CAtlasControlPad.h"
#include "ui/CQMMainWin.h"

#include <QFont>
#include <QLabel>
#include <array>
#include <cstdint>
#include <memory>

class CGrfDocument;
class CReference;
class CRollOverButton;
class CStickyNoteWin;
class CAtlasStateObj;
class CQMStateObj;

class CAtlasMainWin : public CQMMainWin {
    Q_OBJECT
public:
    // Commands and child ids.
    static constexpr int kControlPadButton = 11021;
    static constexpr int kMapArticleButton = 11023;
    static constexpr int kMapSearchButton = 11024;
    static constexpr int kMapSearchId = 11032;
    static constexpr int kStickyIconId = 11036;
    static constexpr int kControlPadId = 11046;
    static constexpr int kCalculatorButton = 11047;
    static constexpr int kCalculatorId = 11052;
    static constexpr int kZoomOutButton = 11071;
    static constexpr int kStickyIcon = 290;

    static constexpr const char* kMapSearchFailed = "The Map Search window could not be displayed.";
    static constexpr const char* kCalculatorFailed =
        "Unable to create the Distance Calculator window.";

    /// The floating children SetMode shows: none, the map search, the distance calculator.
    enum Mode { kModeNone = 0, kModeMapSearch = 1, kModeCalculator = 6 };

    CAtlasMainWin();
    ~CAtlasMainWin() override;

    bool CreateFeatureWindow(const QRect& rect, QWidget* parent) override;
    void Print() override;
    bool CanPrint() const override { return printAllowed_; }
    void Copy() override;
    bool OnUpdateCopy() const override;
    void Activate(bool becomingCurrent) override;
    int OpenFeature(int featureId, int withSearch) override;

    /// The one road into a map; takes `ref`. A map whose document cannot be made keeps the
    /// map on show, says so and returns false.
    bool LoadMap(std::unique_ptr<CReference> ref);
    /// QMM_OPENREFERENCE: loads the map and pushes a state for it.
    int OpenMapReference(std::unique_ptr<CReference> ref);
    /// QMM_RESTORESTATE: loads the state's map with its overlay title and re-posts the state.
    int RestoreState(std::unique_ptr<CQMStateObj> state);
    /// Command 11071 and QMM_ZOOMOUT.
    void ZoomOut();
    void ToggleControlPad();
    void ToggleMapSearch();
    void ToggleDistanceCalculator();
    void SetMode(int mode);
    void UpdatePrintPermission();
    void UpdateStickyIcon();
    /// The frame is minimised (TRUE): remember where the floating children and the picture are.
    void SaveChildPositions(bool restore);
    /// Hands `flag` to the distance calculator, when there is one (the frame sets 1 when it is
    /// activated with the atlas current).
    void SetCalculatorRestoreFlag(std::uint8_t flag);

    // What the window shows (for its owner and tests).
    CGrfDocument* GetDocument() const { return document_.get(); }
    qm::atlas::AtlasPictureWin* GetPictureWin() const { return picture_.get(); }
    CAtlasControlPad& GetControlPad() { return pad_; }
    CRollOverButton* GetButton(int command) const;
    QWidget* GetMapSearch() const { return mapSearch_; }
    QWidget* GetDistanceCalculator() const { return calculator_; }
    std::uint32_t GetMapRin() const { return mapRin_; }
    const QString& GetMapTitle() const { return mapTitle_; }
    bool IsStartMap() const;
    QRect welcomeTextRect() const { return welcomeRect_; }

protected:
    /// Makes the map search window (a child with id 11032, CAtlasMapSearch over disc 1's
    /// place list); null, after telling the reader, when the list cannot be opened, and null
    /// when the reader cancelled the disc prompt.
    virtual QWidget* CreateMapSearch();
    /// Makes the distance calculator (a child with id 11052); null when it cannot be made
    /// (the reader is told "Unable to create the Distance Calculator window.") or when the
    /// reader cancelled the disc prompt.
    virtual QWidget* CreateDistanceCalculator();

    bool OnPrivateMessage(qm::MessageEvent& message) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // CAtlasMainWinLayout.cpp
    void OnSize(QSize size);
    void LayoutWelcomeText();
    void LayoutButtons();
    void PlacePicture(bool create);
    void PlaceStickyIcon();
    void PlaceMapSearch();
    void PlaceDistanceCalculator();
    void PlaceControlPad();
    void paintWelcome(QPainter& painter);

    bool createChildren();
    void pushState();
    void showStickyNote();
    void openMapArticle();
    QWidget* frame() const;

    int screenClass_ = 1;
    int buttonRowBottom_ = 0;
    int buttonRowTop_ = 0;
    int welcomeBottom_ = 0;
    QRect welcomeRect_;
    QString welcomeText_;
    std::unique_ptr<CGrfDocument> document_;
    std::unique_ptr<CReference> mapRef_;
    std::array<CRollOverButton*, 5> buttons_{};
    bool mapSearchRestore_ = false;
    QRect mapSearchSaved_;
    bool mapSearchPlaced_ = false;
    bool pictureRestore_ = false;
    QRect pictureSaved_;
    QRect pictureRect_;
    QLabel* stickyIcon_ = nullptr;
    std::unique_ptr<qm::atlas::AtlasPictureWin> picture_;
    QWidget* mapSearch_ = nullptr;
    std::unique_ptr<CStickyNoteWin> notes_;
    CAtlasControlPad pad_;
    bool hasNote_ = false;
    bool printAllowed_ = false;
    bool calculatorWasVisible_ = false;
    std::uint32_t mapRin_ = 0;
    QString mapTitle_;
    QWidget* calculator_ = nullptr;
    QSize lastSize_;
};
