#pragma once

// The movie player over Qt Multimedia: a QMediaPlayer whose pictures arrive in a QVideoSink (no
// widgets) and whose sound goes to the default audio output when there is one. A seek while
// the movie does not play shows the frame at the new position, also after the end; at the end
// the position is the duration.

#include "media/MoviePlayer.h"

#include <QMediaPlayer>
#include <QTimer>
#include <QVideoFrame>

class QAudioOutput;
class QVideoSink;

namespace qm {

class QtMoviePlayer : public MoviePlayer {
    Q_OBJECT
public:
    explicit QtMoviePlayer(QObject* parent = nullptr);
    ~QtMoviePlayer() override;

    /// The backend used when the user chose none: Qt 6.4's FFmpeg backend decodes the sample
    /// discs' files with no further packages.
    static constexpr const char* kPreferredBackend = "ffmpeg";
    /// Sets QT_MEDIA_BACKEND to the preferred backend unless it is set; before the first player.
    static void chooseBackend();
    /// Whether Qt Multimedia has a backend that can play.
    static bool backendAvailable();

    bool open(const QString& path) override;
    void close() override;
    QSize naturalSize() const override { return naturalSize_; }
    bool hasVideo() const override;
    void setRate(double rate) override;
    double rate() const override { return rate_; }
    bool isPlaying() const override { return playing_; }
    qint64 position() const override;
    qint64 duration() const override;
    void setPosition(qint64 ms) override;
    float volume() const override;
    void setVolume(float volume) override;
    QImage currentFrame() const override;

private:
    void onStatus(QMediaPlayer::MediaStatus status);
    void onError(QMediaPlayer::Error error, const QString& text);
    void onFrame(const QVideoFrame& frame);
    void setPlaying(bool playing);
    void armSilentClock();
    void endStill();
    void forgetStill();

    std::unique_ptr<QMediaPlayer> player_;
    std::unique_ptr<QVideoSink> sink_;
    std::unique_ptr<QAudioOutput> audio_;
    QTimer silentClock_; // ends a clip played with no sound device
    QVideoFrame frame_;
    QSize naturalSize_;
    double rate_ = 0;
    bool playing_ = false;
    bool failed_ = false;
    qint64 stillAt_ = -1; // a seek's frame being fetched for this position (ms); -1 none
    bool atEnd_ = false;  // stopped at the end by itself: the position is the duration
};

} // namespace qm
