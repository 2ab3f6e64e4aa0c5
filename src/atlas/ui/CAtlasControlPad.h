#pragma once

// The "Overlay Control Pad": a rounded panel in the atlas window's top-left corner with the
// title of the overlay on show in a white box (on one line or two), the map's locator or
// legend below it, and a close button. A click on the title box drops down the list of the
// current map's overlays (CAtlasOverlayList); the list closes again on Enter, on Escape, on a
// click anywhere outside it and when the atlas stops being the current window. It takes
// QMM_SETLOCATOR (a CDib, or none) from the atlas window at every map load and posts
// QMM_TOGGLEPAD to it from its close button.

#include "atlas/AtlasRules.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class CDib;
class CDibButton;
class CDibWin;
class CReferenceList;
class CAtlasOverlayList;

class CAtlasControlPad : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBackgroundBitmap = 315;
    static constexpr int kCloseButtonId = 11051;
    static constexpr int kOverlayListId = 11039;
    static constexpr int kListMarkerBitmap = 440;
    static constexpr QPoint kCloseButtonAt{173, 7};
    static constexpr QPoint kListMarkerAt{173, 33};

    CAtlasControlPad();
    ~CAtlasControlPad() override;

    /// A visible child of `parent` at (x, y) with the background's size; false without the
    /// background picture (bitmap 315).
    bool Create(int x, int y, QWidget* parent, int id);

    /// Shows or hides the overlay list, building it again when the atlas has taken another
    /// overlay list since it was built (the title box's click).
    void ToggleOverlayList();
    /// Hides the overlay list when it is shown; the keyboard goes back where it was.
    void CloseOverlayList();
    /// Takes `locator` (null removes the locator) and closes the overlay list.
    void SetLocator(std::unique_ptr<CDib> locator);

    /// The title as it is laid out now.
    qm::atlas::PadTitle MeasureTitle() const;
    QRect titleRect() const { return titleRect_; }
    CAtlasOverlayList* overlayList() const { return overlayList_.get(); }
    bool isOverlayListShown() const { return listShown_; }
    CDibWin* locatorWindow() const { return locator_.get(); }
    CDibButton* closeButton() const { return close_; }

protected:
    bool event(QEvent* event) override;
    /// While the list is shown: a click outside it (the title box aside) closes it.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void layout();
    void updateTitleRect();
    void openOverlayList();

    std::unique_ptr<CDib> background_;
    CDibButton* close_ = nullptr;
    QWidget* owner_ = nullptr;
    std::unique_ptr<CDibWin> locator_;
    QRect titleRect_;
    QRect listRect_;
    std::unique_ptr<CAtlasOverlayList> overlayList_;
    bool listShown_ = false;
    /// The widget that had the keyboard before the list took it.
    QPointer<QWidget> focusBeforeList_;
    /// The overlay list the list window was last built from.
    std::weak_ptr<CReferenceList> builtFrom_;
};
