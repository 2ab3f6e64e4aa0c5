#include "media/player/QtMoviePlayer.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaMetaData>
#include <QUrl>
#include <QVideoSink>
#include <algorithm>
#include <cmath>
#include <utility>

namespace qm {

void QtMoviePlayer::chooseBackend()
{
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", kPreferredBackend);
}

bool QtMoviePlayer::backendAvailable()
{
    QMediaPlayer probe;
    return probe.isAvailable();
}

QtMoviePlayer::QtMoviePlayer(QObject* parent)
    : MoviePlayer(parent)
    , player_(std::make_unique<QMediaPlayer>())
    , sink_(std::make_unique<QVideoSink>())
{
    // Without a sound device the clip still plays (silently) and still ends.
    // Qt 6.4's FFmpeg backend crashes when given an audio output with no device behind it, and
    // without one a clip's clock stands still: silentClock_ then ends the clip on time.
    if (!QMediaDevices::audioOutputs().isEmpty()) {
        audio_ = std::make_unique<QAudioOutput>();
        player_->setAudioOutput(audio_.get());
    }
    silentClock_.setSingleShot(true);
    connect(&silentClock_, &QTimer::timeout, this, [this] {
        player_->pause();
        onStatus(QMediaPlayer::EndOfMedia);
    });
    player_->setVideoSink(sink_.get());
    connect(player_.get(), &QMediaPlayer::mediaStatusChanged, this, &QtMoviePlayer::onStatus);
    connect(player_.get(), &QMediaPlayer::errorOccurred, this, &QtMoviePlayer::onError);
    // While a still is fetched the player plays unseen: its state and progress are not told.
    connect(player_.get(), &QMediaPlayer::playbackStateChanged, this,
            [this](QMediaPlayer::PlaybackState s) {
                if (stillAt_ < 0)
                    setPlaying(s == QMediaPlayer::PlayingState);
            });
    // At the end the backend may still report an earlier position: the end stays the end.
    connect(player_.get(), &QMediaPlayer::positionChanged, this, [this](qint64 ms) {
        if (stillAt_ < 0 && !atEnd_)
            emit positionChanged(ms);
    });
    connect(player_.get(), &QMediaPlayer::durationChanged, this, &MoviePlayer::durationChanged);
    connect(sink_.get(), &QVideoSink::videoFrameChanged, this, &QtMoviePlayer::onFrame);
}

QtMoviePlayer::~QtMoviePlayer()
{
    // Quiet teardown: nobody listens any more.
    player_->disconnect(this);
    sink_->disconnect(this);
    player_->stop();
}

bool QtMoviePlayer::open(const QString& path)
{
    const QFileInfo file(path);
    if (!file.isFile() || !file.isReadable())
        return false;
    failed_ = false;
    frame_ = {};
    naturalSize_ = {};
    rate_ = 0;
    forgetStill();
    atEnd_ = false;
    player_->setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
    return !failed_;
}

void QtMoviePlayer::close()
{
    silentClock_.stop();
    forgetStill();
    atEnd_ = false;
    player_->stop();
    player_->setSource({});
    frame_ = {};
    naturalSize_ = {};
    rate_ = 0;
}

bool QtMoviePlayer::hasVideo() const
{
    return player_->hasVideo();
}

void QtMoviePlayer::setRate(double rate)
{
    rate_ = rate;
    silentClock_.stop();
    forgetStill();
    if (rate == 0) {
        player_->pause();
        return;
    }
    atEnd_ = false;
    player_->setPlaybackRate(rate);
    player_->play();
    armSilentClock();
}

void QtMoviePlayer::armSilentClock()
{
    if (audio_ || rate_ == 0 || player_->hasVideo() || player_->duration() <= 0)
        return;
    const qint64 left = std::max<qint64>(player_->duration() - player_->position(), 0);
    silentClock_.start(int(double(left) / std::abs(rate_)));
}

qint64 QtMoviePlayer::position() const
{
    if (atEnd_)
        return player_->duration();
    return stillAt_ >= 0 ? stillAt_ : player_->position();
}
qint64 QtMoviePlayer::duration() const
{
    return player_->duration();
}
void QtMoviePlayer::setPosition(qint64 ms)
{
    atEnd_ = false;
    // The backend seeks a paused or stopped movie without decoding, so the picture would stay
    // as it was. Such a seek plays on, muted and unseen, until the frame at the new position
    // arrives (onFrame), and pauses there.
    const bool still = !playing_ && player_->hasVideo();
    if (still && player_->playbackState() == QMediaPlayer::StoppedState)
        player_->pause(); // leaves the end; the backend rewinds, so the seek comes after
    player_->setPosition(ms);
    if (!still)
        return;
    stillAt_ = std::max<qint64>(ms, 0);
    if (audio_)
        audio_->setMuted(true);
    player_->play();
}

void QtMoviePlayer::forgetStill()
{
    if (std::exchange(stillAt_, -1) >= 0 && audio_)
        audio_->setMuted(false);
}

void QtMoviePlayer::endStill()
{
    const qint64 at = stillAt_;
    player_->pause();
    player_->setPosition(at); // where the reader put it, not where the fetch got to
    forgetStill();
    emit positionChanged(at);
}

float QtMoviePlayer::volume() const
{
    return audio_ ? audio_->volume() : 1.0f;
}

void QtMoviePlayer::setVolume(float volume)
{
    if (audio_)
        audio_->setVolume(volume);
}

QImage QtMoviePlayer::currentFrame() const
{
    return frame_.isValid() ? frame_.toImage() : QImage();
}

void QtMoviePlayer::onStatus(QMediaPlayer::MediaStatus status)
{
    if (status == QMediaPlayer::LoadedMedia)
        armSilentClock();
    if (status == QMediaPlayer::LoadedMedia && naturalSize_.isEmpty()) {
        const QSize size = player_->metaData().value(QMediaMetaData::Resolution).toSize();
        if (!size.isEmpty()) {
            naturalSize_ = size;
            emit naturalSizeChanged(size);
        }
    } else if (status == QMediaPlayer::InvalidMedia) {
        onError(QMediaPlayer::FormatError, player_->errorString());
    } else if (status == QMediaPlayer::EndOfMedia) {
        silentClock_.stop();
        rate_ = 0;
        atEnd_ = true;
        const bool seekToEnd = stillAt_ >= 0; // nothing was playing: the last frame stays
        forgetStill();
        emit positionChanged(player_->duration());
        if (seekToEnd)
            return;
        setPlaying(false);
        emit ended();
    }
}

void QtMoviePlayer::onError(QMediaPlayer::Error error, const QString& text)
{
    if (error == QMediaPlayer::NoError || failed_)
        return;
    failed_ = true;
    silentClock_.stop();
    rate_ = 0;
    emit openFailed(text);
    setPlaying(false);
}

void QtMoviePlayer::onFrame(const QVideoFrame& frame)
{
    if (!frame.isValid())
        return;
    // A still waits for a frame that does not end before its position (the backend may first
    // hand over the frame it rewound to).
    if (stillAt_ >= 0 && frame.endTime() >= 0 && frame.endTime() < stillAt_ * 1000)
        return;
    frame_ = frame;
    if (frame.size() != naturalSize_) {
        naturalSize_ = frame.size();
        emit naturalSizeChanged(naturalSize_);
    }
    emit frameChanged();
    if (stillAt_ >= 0)
        endStill();
}

void QtMoviePlayer::setPlaying(bool playing)
{
    if (playing == playing_)
        return;
    playing_ = playing;
    emit playingChanged(playing);
}

} // namespace qm
