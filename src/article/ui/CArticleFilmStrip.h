#pragma once

// The article window's media strip: a narrow column of small pictures, one per media item of
// the article, under three buttons: "Film Roll Top" rolls the strip open or shut, "Film Scroll
// Down" and "Film Scroll up" move the pictures by one (repeating while held). A click on a
// picture scrolls the text to its media item; a double-click opens the item.
//
// The pictures are the thumbnail components of the items' picture records, read from the media
// stores; an in-text media item shows the in-text media picture.

#include "article/ui/CFilmStripCtrl.h"
#include "article/ui/CMediaListThumbnail.h"
#include "data/reference/ReferenceList.h"
#include "media/CMediaDisplayRef.h"
#include "ui/CDibButton.h"

#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CArticleDoc;
class CRollOverButton;

class CArticleFilmStrip : public QWidget {
    Q_OBJECT
public:
    /// Ids of the buttons.
    static constexpr int kRollButtonId = 25000;
    static constexpr int kScrollDownId = 25001;
    static constexpr int kScrollUpId = 25002;
    static constexpr std::uint32_t kFirstInTextMedia = 6'000'000;
    static constexpr std::uint32_t kLastInTextMedia = 6'999'999;

    /// The thumbnail picture of a media item: nullopt when the item has no picture record,
    /// an empty picture when its record gave none.
    using PictureSource = std::function<std::optional<CDib>(const CReference&)>;
    /// Every step of a held scroll button, the first one after the press too.
    static constexpr int kRepeatMs = 500;
    /// The steps that follow a scroll button's own notification.
    static constexpr int kNotifyRepeatMs = 150;

    explicit CArticleFilmStrip(QWidget* parent = nullptr);
    ~CArticleFilmStrip() override;

    /// Replaces where pictures come from (the media stores by default).
    void SetPictureSource(PictureSource source) { pictureSource_ = std::move(source); }
    /// The window that gets QMM_ARTICLEGOTO and QMM_PLAYCLIP (the article window).
    void SetArticleWindow(QObject* window) { articleWindow_ = window; }

    /// Rebuilds the pictures for `doc` (null or not loaded: none).
    void Fill(const CArticleDoc* doc);
    void OnThumbnailClick(int position);
    void OnThumbnailDblClk(int position);
    void ScrollForward();
    void ScrollBack();
    void OnRollButton();
    void ShowScrollUpButton(bool enable, bool show);
    void ShowScrollDownButton(bool enable, bool show);
    /// Stops a held scroll and cuts a roll short.
    void Stop();
    /// Rolls the film straight back up (the toolbar's Home).
    void CloseAtOnce() { control_->CloseAtOnce(); }
    /// One tick of the held scroll's repeat timer: one more step while a button is held.
    void OnRepeatTimer();
    /// The notification of scroll button `id` (kScrollDownId or kScrollUpId): one step, then
    /// a step every 150 ms until the mouse is released.
    void OnScrollButtonNotify(int id);
    /// 1 from a press on a scroll button and after each tick that stepped; a release at 1 or
    /// more plays the end sound, at 0 or less it only stops the scrolling sound.
    int RepeatCountdown() const { return countdown_; }
    const QTimer& RepeatTimer() const { return repeat_; }

    CFilmStripCtrl* Control() const { return control_; }
    CRollOverButton* RollButton() const { return rollButton_; }
    CDibButton* ScrollUpButton() const { return scrollUp_; }
    CDibButton* ScrollDownButton() const { return scrollDown_; }
    /// The media index shown at each picture position.
    const std::vector<int>& PictureIndex() const { return pictureIndex_; }

    static bool IsInTextMedia(std::uint32_t rin)
    {
        return rin >= kFirstInTextMedia && rin <= kLastInTextMedia;
    }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void updateButtons();
    void stopRepeat();
    void startRepeat(bool forward, int intervalMs);
    void fitHeight(int pictures);

    CFilmStripCtrl* control_ = nullptr;
    CRollOverButton* rollButton_ = nullptr;
    CDibButton* scrollUp_ = nullptr;
    CDibButton* scrollDown_ = nullptr;
    QRect rollRect_, controlRect_, scrollUpRect_, scrollDownRect_;
    int rollHeight_ = 20;
    bool forwardActive_ = false;
    bool backActive_ = false;
    int countdown_ = 0;
    QTimer repeat_;
    const CArticleDoc* doc_ = nullptr;
    std::vector<int> pictureIndex_;
    PictureSource pictureSource_;
    QObject* articleWindow_ = nullptr;
};
