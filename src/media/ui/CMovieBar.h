#pragma once

// The playback bar under a movie: reverse, frame back, start/pause, frame forward, fast forward,
// the position track, and the speaker with the volume. It drives the window's player and
// follows what the player does.
//
// A click anywhere on the position track seeks there (and dragging on from it goes on
// seeking); the buttons keep their size whatever they show, so the track never shifts; the
// speaker button mutes and unmutes, its face saying which and the volume slider standing at zero
// while muted.

#include <QWidget>

class QSlider;
class QToolButton;

namespace qm {
class MoviePlayer;
}

class CMovieBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 24;
    /// One frame step, in milliseconds.
    static constexpr qint64 kFrameStepMs = 40;
    /// Fast forward speed; reverse steps back this many frames per click.
    static constexpr double kFastRate = 2.0;
    static constexpr int kReverseFrames = 10;

    explicit CMovieBar(qm::MoviePlayer& player, QWidget* parent = nullptr);

    QToolButton* playButton() const { return play_; }
    QToolButton* speakerButton() const { return speaker_; }
    QSlider* positionSlider() const { return position_; }
    QSlider* volumeSlider() const { return volume_; }

    void togglePlay();
    void stepFrames(int frames);
    void fastForward();
    /// Mutes, or brings back the volume set before muting.
    void toggleMute();
    bool isMuted() const { return muted_; }

private:
    void showPlaying(bool playing);
    void showVolume();
    QToolButton* addButton(int icon, const QString& tip);

    qm::MoviePlayer& player_;
    QToolButton* play_ = nullptr;
    QToolButton* speaker_ = nullptr;
    QSlider* position_ = nullptr;
    QSlider* volume_ = nullptr;
    bool muted_ = false;
    int volumeBeforeMute_ = 100;
};
