#pragma once

// The playback bar under a movie: reverse, frame back, start/pause, frame forward, fast forward,
// the position and the volume. It drives the window's player and follows what the player does.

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
    QSlider* positionSlider() const { return position_; }
    QSlider* volumeSlider() const { return volume_; }

    void togglePlay();
    void stepFrames(int frames);
    void fastForward();

private:
    void showPlaying(bool playing);
    QToolButton* addButton(const QString& text, const QString& tip);

    qm::MoviePlayer& player_;
    QToolButton* play_ = nullptr;
    QSlider* position_ = nullptr;
    QSlider* volume_ = nullptr;
};
