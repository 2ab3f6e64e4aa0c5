#pragma once

// The strip of picture buttons across the top of the frame: feature switching, the search and
// dictionary tabs, Go Back and Go Forward, Home, Stop and the tool palette.
//
// Faces are bitmaps of the screen class's bundle, so the strip differs at the three screen
// classes. The buttons reach the frame through ToolbarHost; the frame and other windows keep
// the pressed states up to date with QMM_TOOLBARSELECT, QMM_TOOLBARPRESS, QMM_TOOLBARRELEASE
// and QMM_ENABLESTOP.

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class CRollOverButton;

namespace qm {

/// The frame as the toolbar sees it.
class ToolbarHost {
public:
    virtual ~ToolbarHost() = default;
    /// The frame's search and dictionary tabs, or none while they do not exist.
    virtual QWidget* searchTab() = 0;
    virtual QWidget* dictionaryTab() = 0;
    /// Runs a frame command (40007 article, 40014 search tab, 40016 Go Back, ...).
    virtual void runCommand(int command) = 0;
    /// The feature window on screen, which gets QMM_STOP from the Stop button.
    virtual QObject* currentFeatureWindow() = 0;
    /// Home: stops what plays, opens the start menu over the frame and waits for the choice.
    virtual void goHome() = 0;
};

/// The tool palette that hangs below the tool-kit button.
class ToolPalette {
public:
    virtual ~ToolPalette() = default;
    virtual QWidget* widget() = 0;
    /// Retracts the palette at once.
    virtual void CloseNow() = 0;
    /// Slides the palette out, or back in when it is out.
    virtual void Toggle() = 0;
    /// Enables the four tools for the current feature window; `remember` keeps the choice.
    virtual void EnableTools(bool print, bool stickyNote, bool highlighter, bool wizards,
                             bool remember)
    {
        Q_UNUSED(print); Q_UNUSED(stickyNote); Q_UNUSED(highlighter); Q_UNUSED(wizards);
        Q_UNUSED(remember);
    }
    /// The highlighter button's tip: "Turn Highlighter Off" when `on`, else "... On".
    virtual void SetHighlighterTip(bool on) { Q_UNUSED(on); }
};

/// The frame's tool palette (through the application's frame window), or null.
ToolPalette* frameToolPalette();

} // namespace qm

class CQMToolbar : public QWidget {
    Q_OBJECT
public:
    enum ButtonId {
        Search = 1,
        Dictionary,
        GoBack,
        GoForward,
        Article,
        TimeFrame,
        Atlas,
        VozeDuvizad,
        QMPlus,
        ToolKit,
        Home,
        Stop,
    };
    static constexpr int kButtonCount = 12;

    /// Frame commands sent by the buttons.
    enum Command {
        kCmdArticle = 40007,
        kCmdVozeDuvizad = 40008,
        kCmdAtlas = 40009,
        kCmdTimeFrame = 40010,
        kCmdQMPlus = 40011,
        kCmdSearchTab = 40014,
        kCmdDictionaryTab = 40015,
        kCmdGoBack = 40016,
        kCmdGoForward = 40017,
    };

    explicit CQMToolbar(qm::ToolbarHost& host);
    ~CQMToolbar() override;

    /// Makes the button `id` of a kind of its own (the animated What's Online button), or null
    /// for a plain roll-over button. Set before Create.
    using ButtonMaker = std::function<CRollOverButton*(int id, QWidget* parent)>;
    void SetButtonMaker(ButtonMaker maker) { buttonMaker_ = std::move(maker); }

    /// Creates the window and its buttons in `parent`, loads the faces of the screen class and
    /// lays the buttons out for the parent's width.
    bool Create(QWidget* parent);
    /// Takes over the tool palette (a child of the frame).
    void setToolkit(std::unique_ptr<qm::ToolPalette> palette);

    qm::ToolPalette* GetToolkit() const { return toolkit_.get(); }
    CRollOverButton* GetStopButton() const { return button(Stop); }
    CRollOverButton* button(int id) const;
    /// 1 for the Dictionary button, 2 for the Search button, -1 for any other window.
    int HitTestDropTarget(const QWidget* window) const;
    void ReleaseToolKitButton();

    /// The toolbar height the frame gives at screen class `s`.
    static int heightForClass(int s);
    /// Places the buttons for a toolbar `width` pixels wide.
    void LayoutButtons(int width);
    /// Loads every button's faces for screen class `s`; false when any face is missing (the
    /// other buttons still get theirs).
    bool loadFaces(int s);

    int leftGroupWidth() const { return leftWidth_; }
    /// The narrowest width at which the right-hand group is not clipped: the left group at its
    /// least (its share of the width or its minimum) and the nine buttons side by side.
    QSize minimumSizeHint() const override;
    int pressedFeatureButton() const { return pressedFeature_; }
    /// The button that shows feature `featureId`, 0 for none.
    static int buttonForFeature(int featureId);

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void onClicked(int id);
    void toggleTab(int id);
    void check(int id, bool checked);
    void closePaletteNow();

    qm::ToolbarHost& host_;
    ButtonMaker buttonMaker_;
    std::array<CRollOverButton*, kButtonCount> buttons_{};
    std::unique_ptr<qm::ToolPalette> toolkit_;
    int leftWidth_ = 225;
    int rightEdge_ = 225;
    QPointer<QWidget> dictionaryWindow_;
    QPointer<QWidget> searchWindow_;
    int pressedFeature_ = 0;
    int lastClass_ = -1;
};
