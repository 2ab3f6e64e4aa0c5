#pragma once

// The atlas's "Map Search" pane: under "ENTER LOCATION" an entry field and the list of every
// place of "map_loc.dat". Typing moves the list to the first place whose name begins with the
// text, 300 ms after the last key; Enter, or a click on a row, opens the place's map with the
// place marked (QMM_OPENREFERENCE to the frame with the map's RIN and the place's hit); a text
// no place's name begins with is told instead of opening the nearest place. Each showing
// selects the field's text, so typing replaces the last name. The atlas main window makes it
// once and shows, hides and places it; closing only hides it.

#include "atlas/places/AtlasLocationList.h"
#include "atlas/ui/CAtlasTreeControl.h"
#include "ui/CGenericTabWin.h"

#include <QLineEdit>
#include <memory>

/// The entry field; its keys reach the map search through the search's event filter.
class CAtlasEditMapSearch : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
};

class CAtlasMapSearch : public CGenericTabWin {
    Q_OBJECT
public:
    static constexpr int kEntryId = 11033;
    static constexpr int kCloseCommand = 11034;
    static constexpr int kListId = 11035;
    static constexpr int kTypeAheadMs = 300;
    static constexpr int kCaptionIcon = 443;
    static constexpr int kListTop = 52;
    static constexpr int kEntryTextLimit = 99;

    /// The restartable single-shot type-ahead timer; tests give a fake that fires on demand.
    class Timer {
    public:
        virtual ~Timer() = default;
        /// Starts or restarts the timer; `fire` runs once when it expires.
        virtual void start(int ms, std::function<void()> fire) = 0;
        virtual void stop() = 0;
        virtual bool pending() const = 0;
    };

    /// Opens the list in `folder` (the atlas data folder of disc 1). Check OpenError().
    explicit CAtlasMapSearch(const QString& folder);
    ~CAtlasMapSearch() override;

    /// Empty when the list's files opened, else the text the reader is shown.
    const QString& OpenError() const { return provider_.OpenError(); }

    /// Makes the pane with its children, hidden; false when the list could not be opened.
    bool Create(const QRect& rect, QWidget* parent, int id);
    /// The atlas becomes the current feature (reopen the list's files) or stops being it
    /// (close them).
    void OnActivate(bool becomingCurrent);
    void SetTimer(std::unique_ptr<Timer> timer);

    /// The type-ahead step: the list's top row becomes the first place the text begins.
    void SearchNow();
    /// Opens the map of the list's selected row; false when no row is selected.
    bool OpenSelectedLocation();

    qm::ColorRef GetActiveCaptionTextColor() const override
    {
        return qm::paletteRgb(255, 255, 255);
    }
    qm::ColorRef GetBkColor() const override { return qm::paletteIndex(11); }

    CAtlasEditMapSearch* entry() const { return entry_; }
    CAtlasTreeControl* list() const { return list_; }
    CAtlasVirtualList& provider() { return provider_; }
    QRect entryRect() const { return entryRect_; }
    QRect frameRect() const { return frameRect_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void layoutChildren();
    void onEnter();
    /// Whether the row Enter would open is a place whose name begins with the field's text;
    /// when it is not, the reader is told and nothing opens.
    bool typedNameIsListed();

    CAtlasVirtualList provider_;
    CAtlasEditMapSearch* entry_ = nullptr;
    CAtlasTreeControl* list_ = nullptr;
    std::unique_ptr<Timer> timer_;
    QRect entryRect_;
    QRect frameRect_;
    QRect listRect_;
};
