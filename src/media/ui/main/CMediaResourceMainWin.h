#pragma once

// The Browse Media window (feature 8005): one media item at a time in its viewer (picture
// window, movie window, bubble window or simulation), with its title, the row
// of buttons along the top, the four side panes (media list, instructions, overlays, caption),
// the group selector and the sticky-note mark. Requests arrive as navigation states
// (QMM_SHOWMEDIALIST, QMM_RESTORESTATE); each item shown is pushed onto the frame's history.

#include "media/ui/main/MediaWinLayout.h"
#include "ui/CQMMainWin.h"

#include <array>
#include <functional>
#include <memory>

class CDibButton;
class CEmbeddedSimHolder;
class CGrfDocument;
class CGrfPictureWin;
class CGrfQTWin;
class CInstructionWnd;
class CMediaCaptionWin;
class CMediaDisplayRef;
class CMediaListTab;
class CMediaOverviewWin;
class CMediaSlidingSelector;
class CPhotoWin;
class CQTAudioWin;
class CReference;
class CReferenceList;
class CRollOverButton;
class CStickyNoteWin;

namespace qm::media {
class TitleMeasurer;
}

class CMediaResourceMainWin : public CQMMainWin {
    Q_OBJECT
public:
    enum Command {
        ID_MEDIA_CLOSE = 15000,
        ID_GOTO_ARTICLE = 15001,
        ID_CAPTION = 15002,
        ID_OVERLAY = 15003,
        ID_NOTE_ICON = 15004,
        ID_CAPTION_TAB = 15006,
        ID_LIST_TAB = 15007,
        ID_OVERLAY_TAB = 15008,
        ID_INSTRUCTIONS_WND = 15009,
        ID_INSTRUCTIONS = 15010,
        ID_ENLARGE = 15011,
        ID_REDUCE = 15012,
        ID_NOTE = 15013,
    };
    /// The buttons by their place in the member list.
    enum Button { Enlarge, Reduce, Instructions, BrowseMedia, Overlay, GotoArticle, Caption };

    explicit CMediaResourceMainWin(int screenClass = -1);
    ~CMediaResourceMainWin() override;

    bool CreateFeatureWindow(const QRect& rect, QWidget* parent) override;
    void Print() override;
    bool CanPrint() const override;
    void Copy() override;
    bool OnUpdateCopy() const override;
    void Activate(bool becomingCurrent) override;
    int OnIdle(int count) override;

    /// Runs a command of the window's controls.
    void OnCommand(int id);
    /// Shows member `index` (0-based) of the item's group in place.
    void SelectGroupItem(int index);
    /// Stops what plays; 1 when a movie was stopped.
    int OnStopMedia();

    /// Shows `ref` with the viewer of its kind; null only clears the viewing area.
    bool ShowItem(std::unique_ptr<CReference> ref);
    bool ShowInPlace(std::unique_ptr<CReference> ref);
    bool ShowOverlayItem(std::unique_ptr<CReference> ref);
    void PlayAudioClip(const QString& path);
    /// Puts the document's bubble view in the window; false when it cannot be opened.
    bool OpenBubbleView();
    void OnEnlarge();
    void OnReduce();
    /// Lays the chosen panes out.
    void LayoutPanes(bool list, bool caption, bool instructions, bool overlays);

    /// Replaces the title measurer (tests).
    void SetTitleMeasurer(std::unique_ptr<qm::media::TitleMeasurer> measurer);

    // Read-outs.
    CGrfDocument* Document() const { return document_.get(); }
    CGrfPictureWin* Picture() const { return picture_.get(); }
    CGrfQTWin* Movie() const { return movie_.get(); }
    CQTAudioWin* Clip() const { return clip_.get(); }
    CEmbeddedSimHolder* Simulation() const { return sim_.get(); }
    CPhotoWin* Bubble() const { return bubble_.get(); }
    CMediaListTab* MediaList() const { return list_.get(); }
    CMediaOverviewWin* Overlays() const { return overlays_.get(); }
    CMediaCaptionWin* CaptionTab() const { return caption_.get(); }
    CInstructionWnd* InstructionWin() const { return instructions_.get(); }
    CMediaSlidingSelector* Selector() const { return selector_.get(); }
    CRollOverButton* ButtonAt(Button b) const { return buttons_[b]; }
    QString Title() const { return title_; }
    QRect ViewerRect() const { return viewerRect_; }
    QRect PaneRect(int paneId) const;
    bool IsWelcomeShown() const { return welcome_; }
    /// Whether the reader sees side pane `pane`: shown, and no other side pane over it.
    bool IsPaneSeen(const QWidget* pane) const;
    bool IsClipPending() const { return clipPending_; }
    bool IsMoviePending() const { return moviePending_; }
    /// Goto Article applies to the item on screen: one that is shown, not an online item
    /// unless it has a group or overlays, and not a movie still waiting to start.
    bool CanGotoArticle() const;
    bool IsSuspended() const { return suspended_; }
    int ScreenClass() const { return screenClass_; }

protected:
    bool OnPrivateMessage(qm::MessageEvent& message) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    /// A value of the product's settings; empty without the program's services.
    static QString productSetting(QStringView key);
    bool createChildren();
    QWidget* frame() const;
    qintptr onShowMediaList(qm::MessageEvent& message, bool restore);
    /// Pushes the state of the item now shown onto the frame's history, with the media list
    /// beside it.
    void pushShownItem(std::unique_ptr<CMediaDisplayRef> state, bool restore);
    qintptr onQueryDisc(const CReference* ref) const;
    void onDiscWait(int disc, qintptr found);
    void onTabVisible(qintptr shown, QWidget* pane);
    void showWelcome();
    /// Starts the clip or movie put up, once the window is shown.
    void startPendingMedia();
    void queueMediaStart();
    /// Fills the media list from a state that brings one; a restored state also brings back
    /// the list's source and chooses the item's row. The state then records the list shown.
    void keepMediaList(CMediaDisplayRef& state, bool restore);
    /// Records in `state` the media list shown beside its item (keeping a list it brings
    /// unless `replaceList`) and the list's source, for the history.
    void rememberListBeside(CMediaDisplayRef& state, bool replaceList) const;
    void hideSearchTabWithoutItsFolder();
    void togglePane(int command);
    /// The Browse Media, Instructions and Overlay buttons checked while their panes are seen.
    void showPaneButtons();
    void toggleCaption();
    void gotoArticle();
    void updateOptions();
    void queryNote();
    void openNote();
    void tearDownViewers(const CReference* next);
    bool prepareForKind(std::uint32_t kind, std::uint32_t rin, bool& makePicture);
    bool makePictureViewer(std::uint32_t rin);
    void showGroup();
    void showOverlays();
    void showTitleAndNote(const CReference& ref);
    bool showViewers(std::uint32_t kind, bool newPicture);
    bool openMovie(QSize size, QPoint topLeft);
    /// Whether a movie of `size` and its bar fit under the title band.
    bool movieFits(QSize size) const;
    /// Moves a movie's or simulation's place up into the window, but not over the title.
    void keepUnderTitle(QRect& rect) const;
    void resizeMovie(bool large);
    void movieFailed();
    bool openSimulation();
    void placeSimulation();
    void showCaptionFor();
    void fitPanesAboveCaption();
    void growPanesIntoCaptionRoom();
    /// Whether a side pane (list, instructions, overlays) is open.
    bool sidePaneOpen() const;
    /// Gives the caption pane its rectangle: taller while no side pane is open above it.
    void placeCaption();
    void refitSidePanes(const std::function<QRect(const QRect&)>& fit);
    void layout(int width, int height);
    void placeButtons();
    void placeViewer();
    void placeSelector();
    QRect bubbleRect() const;
    void chooseTitle();
    void setStrip();
    void enable(Button b, bool on);
    void check(Button b, bool on);
    QWidget* paneWindow(int paneId) const;
    void refuse(const QString& text);
    void drawWelcome(QPainter& painter);

    int screenClass_ = 0;
    QString clipPath_;
    QString title_;
    std::unique_ptr<CReferenceList> group_;
    std::unique_ptr<CReferenceList> overlayList_;
    std::unique_ptr<CGrfDocument> document_;
    std::unique_ptr<CInstructionWnd> instructions_;
    std::unique_ptr<CMediaListTab> list_;
    std::unique_ptr<CMediaOverviewWin> overlays_;
    std::unique_ptr<CMediaCaptionWin> caption_;
    std::unique_ptr<CGrfQTWin> movie_;
    std::unique_ptr<CGrfPictureWin> picture_;
    std::unique_ptr<CEmbeddedSimHolder> sim_;
    std::unique_ptr<CPhotoWin> bubble_;
    std::unique_ptr<CStickyNoteWin> notes_;
    QWidget* noteIcon_ = nullptr; // control 15004: made hidden, the note mark is painted
    std::unique_ptr<CMediaSlidingSelector> selector_;
    std::unique_ptr<CQTAudioWin> clip_;
    std::unique_ptr<qm::media::TitleMeasurer> measurer_;
    std::array<CRollOverButton*, 7> buttons_{};
    QRect listRect_, instructionsRect_, overlaysRect_, captionRect_;
    QRect viewerRect_, stripRect_, noteRect_;
    std::array<qm::media::PaneMemory, 4> paneMemory_{};
    QSize lastSize_;
    int titleAlign_ = 0;
    int titleSize_ = 0;
    int clipPictures_ = 0;
    bool itemShown_ = false;
    bool welcome_ = false;
    bool moviePending_ = false;
    bool cursorHidden_ = false;
    bool hasNote_ = false;
    bool printAllowed_ = true;
    bool clipPlaying_ = false;
    bool buttonsCreated_ = false;
    bool overlaysAvailable_ = false;
    bool captionShown_ = false;
    bool suspended_ = false;
    bool clipPending_ = false;
    bool somethingShown_ = false;
    bool requesting_ = false; ///< a request is asking the frame to open its item
};
