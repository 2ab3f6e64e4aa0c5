#pragma once

// The atlas's distance calculator (11052, "Distance Calculator"): two places chosen from
// type-ahead lists, their coordinates, the great-circle distance in miles and kilometres, a
// globe that turns from one place towards the other with both places blinking, and a small
// flat map with the route. Until the reader first touches it the globe spins westward.
//
// A turn is a list of frames (atlas/DistanceGeometry.h) played by a zero-interval timer, so
// the event loop runs between frames: QMM_STOP or closing ends it, a new choice replaces it.
// The window hides on close and keeps its places, turn and distance for the next showing.
//
// Split over CAtlasDistanceCalculator.cpp (controls, places, input, timers) and
// CAtlasDistanceCalculatorPaint.cpp (the composed paint).

#include "atlas/CGlobe.h"
#include "atlas/DistanceGeometry.h"
#include "atlas/DistancePlaces.h"
#include "ui/CDib.h"
#include "ui/CGenericTabWin.h"

#include <QLineEdit>
#include <QTimer>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class CAtlasTreeControl;
class CDibButton;
class QScrollArea;
class CRollOverButton;

namespace qm {
class MessageEvent;
}

/// The edit boxes tell the calculator of their keys and focus (QMM_DCALCKEY, QMM_DCALCFOCUS)
/// after their own handling; `place` is 1 or 2.
class CAtlasDistCalcEditBox : public QLineEdit {
    Q_OBJECT
public:
    CAtlasDistCalcEditBox(int place, QWidget* calculator, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    int place_;
    QWidget* calculator_;
};

class CAtlasDistCalcEditBox1 : public CAtlasDistCalcEditBox {
    Q_OBJECT
public:
    CAtlasDistCalcEditBox1(QWidget* calculator, QWidget* parent)
        : CAtlasDistCalcEditBox(1, calculator, parent)
    {
    }
};

class CAtlasDistCalcEditBox2 : public CAtlasDistCalcEditBox {
    Q_OBJECT
public:
    CAtlasDistCalcEditBox2(QWidget* calculator, QWidget* parent)
        : CAtlasDistCalcEditBox(2, calculator, parent)
    {
    }
};

class CAtlasDistanceCalculator : public CGenericTabWin {
    Q_OBJECT
public:
    static constexpr int kEdit1 = 11053, kEdit2 = 11054;
    static constexpr int kClear1 = 11055, kClear2 = 11056;
    static constexpr int kShowMap1 = 11057, kShowMap2 = 11058;
    static constexpr int kListButton1 = 11059, kListButton2 = 11060;
    static constexpr int kRingTimer = 11061, kTypeAheadTimer1 = 11063, kTypeAheadTimer2 = 11064;
    static constexpr int kIdleSpinTimer = 11067, kBlinkTimer = 11068;
    static constexpr int kList1 = 11065, kList2 = 11066;
    static constexpr int kPanelBitmap = 444, kFlatMapBitmap = 445, kCaptionIcon = 442;
    static constexpr int kMarkMargin = 6;

    /// The two lists' place sources (the calculator owns them).
    CAtlasDistanceCalculator(std::unique_ptr<qm::atlas::DistancePlaceSource> places1,
                             std::unique_ptr<qm::atlas::DistancePlaceSource> places2);
    ~CAtlasDistanceCalculator() override;

    /// Makes the window as child `id` of `parent`, sized by the screen class; false when the
    /// globe's map cannot be loaded.
    bool Create(QWidget* parent, int id);
    /// The calculator's size for screen class 0, 1 or 2.
    static QSize sizeForScreenClass(int screenClass);
    /// The size it takes where the atlas has room: its screen class's at first, then the size
    /// the reader gives it by dragging its frame. The atlas may place it smaller; the panel
    /// then scrolls, so no field is ever cut off.
    QSize wantedSize() const { return wantedSize_; }
    /// The least client area that shows the whole panel, every field and label in it.
    static QSize leastContentSize();

    /// One place's state.
    struct Place {
        QString name;
        double latitude = 0.0;
        double longitude = -45.0;
        std::uint32_t itemData = 0;
        std::array<std::uint32_t, 3> mapLocation{};
        bool marked = false;
        QRect mark, label;
        QString hover, caption;
    };

    // What the calculator shows and holds (for tests and the paint).
    const Place& place(int n) const { return places_[n - 1]; }
    int forLocationNumber() const { return forLocation_; }
    qm::atlas::distance::Turn turn() const { return turn_; }
    qm::atlas::distance::Turn renderedTurn() const { return rendered_; }
    qm::atlas::distance::Distance distance() const { return distance_; }
    bool idleSpinning() const { return idleSpin_; }
    bool bothChosen() const { return bothChosen_; }
    bool turning() const { return turnTimer_.isActive(); }
    const qm::atlas::distance::GlobeLayout& globeLayout() const { return layout_; }
    QLineEdit* editBox(int n) const { return edits_[n - 1]; }
    /// Place list n: a virtual list over place source n (rows from 1).
    CAtlasTreeControl* list(int n) const { return lists_[n - 1]; }
    std::uint8_t restoreFlag() const { return restoreFlag_; }
    QWidget* canvas() const { return canvas_; }
    /// The view the canvas scrolls in when the calculator is lower than its panel.
    QScrollArea* scroller() const { return scroller_; }
    const CGlobe& globe() const { return globe_; }
    /// The timer of `id` (the five of the window), for tests that play them by hand.
    QTimer* timer(int id);
    /// Runs what timer `id` does on expiry, as if it had expired.
    void fireTimer(int id);
    /// Plays the running turn to its end at once (each frame is still rendered).
    void finishTurn();

    // Commands of the buttons and the lists.
    void ClearPlace(int n);
    void ShowPlaceOnMap(int n);
    void ToggleList(int n);
    void PickPlace(int n);
    void Stop();
    /// Stores a byte the next paint clears (the atlas and the frame set it around a minimise;
    /// nothing here depends on it).
    void SetRestoreFlag(std::uint8_t flag) { restoreFlag_ = flag; }
    /// Close or reopen the data files of both place lists (the atlas does so when it stops or
    /// becomes the current window).
    void CloseListFiles();
    void ReopenListFiles();

    // What the canvas hands over.
    void OnCanvasResize(const QSize& size);
    void OnCanvasMouseMove(const QPoint& point);
    void PaintCanvas(QPainter& painter);

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createControls();
    void layoutControls();
    void onKeyDown(int key);
    /// Escape: folds up the dropped lists, or closes the calculator when none is down.
    void escape();
    /// Hides every dropped list, each box showing its place again; false when none was down.
    bool foldLists();
    void runTypeAhead(int n);
    /// Whether the row Enter would take for place `n` is a place whose name begins with the
    /// box's text; when it is not, the reader is told and the list stays down.
    bool typedNameIsListed(int n);
    void chooseSelectedRow(int n);
    void stopIdleSpin();
    void computeDistance(const Place& a, const Place& b);
    void setTurnFromCoordinates();
    void renderAtTurn(const qm::atlas::distance::Turn& turn);
    void turnGlobe();
    void playNextFrame();
    void endTurn();
    void stepGlobe(const QPoint& point);
    void showHoverCoordinates(const QPoint& point, double* latitude, double* longitude);
    void blink();
    void updateDistanceRects();

    // CAtlasDistanceCalculatorPaint.cpp
    void displayCartographicSym(QPainter& painter);
    void drawMark(QPainter& painter, int n);
    void drawPlaceCaptions(QPainter& painter);
    void drawDistances(QPainter& painter);
    void drawInset(QPainter& painter);

    std::array<std::unique_ptr<qm::atlas::DistancePlaceSource>, 2> sources_;
    std::array<Place, 2> places_;
    int forLocation_ = 0;
    QString latitudeText_ = QStringLiteral("0.0");
    QString longitudeText_ = QStringLiteral("-45.0");
    qm::atlas::distance::Turn turn_{0, -45};
    qm::atlas::distance::Turn rendered_{0, -45};
    qm::atlas::distance::Distance distance_;
    bool idleSpin_ = true;
    bool bothChosen_ = false;
    bool turningAllowed_ = true;

    qm::atlas::distance::GlobeLayout layout_;
    QRect inset_;
    CGlobe globe_;
    std::optional<CDib> panel_;
    std::optional<CDib> flatMap_;

    QTimer ringTimer_, idleTimer_, blinkTimer_, turnTimer_;
    std::array<QTimer, 2> typeAheadTimers_;
    std::vector<qm::atlas::distance::Turn> frames_;
    std::size_t nextFrame_ = 0;
    qm::atlas::distance::Turn finalTurn_;

    QScrollArea* scroller_ = nullptr;
    QWidget* canvas_ = nullptr;
    std::array<CAtlasDistCalcEditBox*, 2> edits_{};
    std::array<CAtlasTreeControl*, 2> lists_{};
    std::array<CRollOverButton*, 2> clearButtons_{};
    std::array<CRollOverButton*, 2> mapButtons_{};
    std::array<CDibButton*, 2> listButtons_{};
    QWidget* parent_ = nullptr;
    QSize lastSize_;
    QSize wantedSize_;
    std::uint8_t restoreFlag_ = 0;

    /// Each place's blink phase, shared by every calculator.
    static std::array<bool, 2> s_blink;
};
