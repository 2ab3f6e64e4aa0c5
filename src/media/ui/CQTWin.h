#pragma once

// A child window that holds one movie and its playback bar (CMovieBar). The Browse Media window
// shows videos, animations and QTVR items in it; CQTAudioWin and CGrfQTWin build on it.
//
// The window reports every change of playing state to the frame with QMM_ENABLESTOP (lParam 1
// when it starts, 0 when it stops), which turns the toolbar's Stop button on and off. A file
// that cannot be played, however late the player finds out, hides the window and emits
// openFailed(). No player here navigates a QTVR item: its window shows a "not available" panel
// and Start and Stop leave it alone.

#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <memory>

class CMovieBar;

namespace qm {
class MoviePlayer;
}

class CQTWin : public QWidget {
    Q_OBJECT
public:
    explicit CQTWin(QWidget* parent = nullptr);
    ~CQTWin() override;

    /// Opens `path` in a child of `parent`, sized to `rect` (or, with none, to the movie). False
    /// when the player is not ready or the file cannot be opened; the window is then hidden.
    bool Create(QWidget* parent, const QRect* rect, const QString& path, bool qtvr);
    /// Where the parameterless Create() puts the window.
    void SetCreateParams(QWidget* parent, const QRect& rect);
    /// A bordered child in the stored rectangle, on top of its siblings, with no movie.
    bool Create();

    bool OpenMovie(const QString& path, const QRect* rect);
    void ReopenMovie();
    void CloseMovie();
    /// Plays; a movie that has not started playing after kStartTimeoutMs is taken as one that
    /// cannot play (OpenFailed), rather than left standing on its first frame.
    void Start();
    void Stop();
    static constexpr int kStartTimeoutMs = 5000;
    /// Replaces kStartTimeoutMs (tests).
    void SetStartTimeout(int ms) { startWatch_.setInterval(ms); }

    bool IsAudio() const { return audio_; }
    bool IsQtvr() const { return qtvr_; }
    qm::MoviePlayer* Player() const { return player_.get(); }
    CMovieBar* Bar() const { return bar_; }
    /// The rectangle the movie is drawn in, in window coordinates.
    QRect MovieRect() const;
    /// Where the movie's picture is drawn: its own proportions, centred in MovieRect().
    QRect FrameRect() const;

signals:
    /// The file turned out not to be playable; the window is hidden.
    void openFailed();

protected:
    /// For CQTAudioWin: a hidden window with no bar.
    void SetAudio() { audio_ = true; }
    /// Called when the player's playing state changes (after the frame was told).
    virtual void PlayingChanged(bool playing);
    /// Called when the file turned out not to be playable.
    virtual void OpenFailed();

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void reportPlaying(bool playing);
    void fitToMovie();
    void placeBar();

    std::unique_ptr<qm::MoviePlayer> player_;
    CMovieBar* bar_ = nullptr;
    QWidget* storedParent_ = nullptr;
    QRect storedRect_;
    QString path_;
    QSize fixedSize_; // the rectangle given to OpenMovie; empty: the movie's own size
    bool qtvr_ = false;
    bool audio_ = false;
    bool reportedPlaying_ = false;
    QTimer startWatch_; ///< runs from Start until the player plays
};
