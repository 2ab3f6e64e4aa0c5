/*
 * Plays a file through QMediaPlayer and translates the player's signals into those of MoviePlayer.
 * Status changes, errors and video frames arrive in onStatus(), onError() and onFrame(), which
 * keep the size, the last frame, the rate and the failure flag up to date before they emit. The
 * playing state goes through setPlaying(), whichever path reports it. Without an audio output,
 * silentClock_ stands in for the clock of a clip without pictures and feeds the same end-of-media
 * path.
 */
#include "media/QtMoviePlayer.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaMetaData>
#include <QUrl>
#include <QVideoSink>
#include <algorithm>
#include <cmath>

namespace qm {

void QtMoviePlayer::chooseBackend()
{
    // Qt reads this variable when it first loads a media backend, so this has to run before a
    // QMediaPlayer exists, the probe in backendAvailable() included.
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
        // Pausing reports the stop through setPlaying() first; onStatus() then finds the state
        // unchanged and goes on to emit ended().
        player_->pause();
        onStatus(QMediaPlayer::EndOfMedia);
    });
    player_->setVideoSink(sink_.get());
    connect(player_.get(), &QMediaPlayer::mediaStatusChanged, this, &QtMoviePlayer::onStatus);
    connect(player_.get(), &QMediaPlayer::errorOccurred, this, &QtMoviePlayer::onError);
    connect(player_.get(), &QMediaPlayer::playbackStateChanged, this,
            [this](QMediaPlayer::PlaybackState s) { setPlaying(s == QMediaPlayer::PlayingState); });
    connect(player_.get(), &QMediaPlayer::positionChanged, this, &MoviePlayer::positionChanged);
    connect(player_.get(), &QMediaPlayer::durationChanged, this, &MoviePlayer::durationChanged);
    connect(sink_.get(), &QVideoSink::videoFrameChanged, this, &QtMoviePlayer::onFrame);
}

QtMoviePlayer::~QtMoviePlayer()
{
    // Quiet teardown: nobody listens any more.
    player_->disconnect(this);
    sink_->disconnect(this);
    // Stopped only after the disconnects, because the state change would otherwise reach
    // setPlaying() and emit playingChanged().
    player_->stop();
}

bool QtMoviePlayer::open(const QString& path)
{
    const QFileInfo file(path);
    if (!file.isFile() || !file.isReadable())
        return false;
    // Cleared before setSource(), since an error raised during that call sets it again through
    // onError() and turns the result into false.
    failed_ = false;
    frame_ = {};
    naturalSize_ = {};
    rate_ = 0;
    player_->setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
    return !failed_;
}

void QtMoviePlayer::close()
{
    silentClock_.stop();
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
    // The time left was worked out for the old rate, so the clock is dropped here and armed afresh
    // below.
    silentClock_.stop();
    if (rate == 0) {
        player_->pause();
        return;
    }
    player_->setPlaybackRate(rate);
    player_->play();
    armSilentClock();
}

void QtMoviePlayer::armSilentClock()
{
    // Called from setRate() and again when the media is loaded, because the duration may still be
    // unknown when play is asked for. A clip of 10000 ms at position 4000 and rate 2 gets 6000 / 2
    // = 3000 ms.
    if (audio_ || rate_ == 0 || player_->hasVideo() || player_->duration() <= 0)
        return;
    const qint64 left = std::max<qint64>(player_->duration() - player_->position(), 0);
    silentClock_.start(int(double(left) / std::abs(rate_)));
}

qint64 QtMoviePlayer::position() const
{
    return player_->position();
}
qint64 QtMoviePlayer::duration() const
{
    return player_->duration();
}
void QtMoviePlayer::setPosition(qint64 ms)
{
    player_->setPosition(ms);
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

QMediaPlayer::MediaStatus QtMoviePlayer::mediaStatus() const
{
    return player_->mediaStatus();
}

void QtMoviePlayer::onStatus(QMediaPlayer::MediaStatus status)
{
    if (status == QMediaPlayer::LoadedMedia)
        armSilentClock();
    // The size from the metadata serves until a frame arrives; onFrame() replaces it when the
    // frame's own size differs.
    if (status == QMediaPlayer::LoadedMedia && naturalSize_.isEmpty()) {
        const QSize size = player_->metaData().value(QMediaMetaData::Resolution).toSize();
        if (!size.isEmpty()) {
            naturalSize_ = size;
            emit naturalSizeChanged(size);
        }
    } else if (status == QMediaPlayer::InvalidMedia) {
        // The backend may report the same failure through errorOccurred too; failed_ lets only the
        // first report through for each opened file.
        onError(QMediaPlayer::FormatError, player_->errorString());
    } else if (status == QMediaPlayer::EndOfMedia) {
        silentClock_.stop();
        // Reset before the signals go out, so a listener that calls setRate() from ended() keeps
        // its new rate.
        rate_ = 0;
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
    frame_ = frame;
    if (frame.size() != naturalSize_) {
        naturalSize_ = frame.size();
        emit naturalSizeChanged(naturalSize_);
    }
    emit frameChanged();
}

void QtMoviePlayer::setPlaying(bool playing)
{
    // The player's state signal, the end of the media and an error can all report the same stop;
    // listeners hear only real changes.
    if (playing == playing_)
        return;
    playing_ = playing;
    emit playingChanged(playing);
}

} // namespace qm
