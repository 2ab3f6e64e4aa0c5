#pragma once

// The movie and sound player the movie windows drive: open a file, learn its natural size,
// play, pause, seek, change speed and volume, and hear when it plays, stops, ends or turns out
// not to be playable. The program's player is Qt Multimedia's (media/player/QtMoviePlayer.h), in
// the movie and sound module (media/MediaModule.h); tests install a fake through
// setMoviePlayerFactory().
//
// Readiness: InitMoviePlayer() is called once at start-up. Until it succeeded, every movie
// window refuses to open (IsMoviePlayerReady() is false). The module is loaded and its backend
// probed on the first IsMoviePlayerReady(), so that start-up neither waits for nor holds their
// libraries.

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>

namespace qm {

class MoviePlayer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~MoviePlayer() override = default;

    /// Starts opening `path`. False when the file cannot be opened at all; a file that opens
    /// but cannot be decoded reports openFailed() later, however late the backend notices.
    virtual bool open(const QString& path) = 0;
    /// Stops and forgets the file.
    virtual void close() = 0;

    /// The movie's own size in pixels; empty for a sound clip or before it is known.
    virtual QSize naturalSize() const = 0;
    /// Whether the file has pictures (false for sound clips and before it is known).
    virtual bool hasVideo() const = 0;

    /// Playing at `rate` (1.0 normal speed, negative backwards where the backend can); 0 stops.
    virtual void setRate(double rate) = 0;
    virtual double rate() const = 0;
    virtual bool isPlaying() const = 0;

    virtual qint64 position() const = 0; // milliseconds
    virtual qint64 duration() const = 0; // milliseconds, 0 while unknown
    virtual void setPosition(qint64 ms) = 0;

    virtual float volume() const = 0; // 0 to 1
    virtual void setVolume(float volume) = 0;

    /// The picture on show; null for sound clips and before the first frame. Needs a
    /// QGuiApplication.
    virtual QImage currentFrame() const = 0;

signals:
    void playingChanged(bool playing);
    /// The movie or clip reached its end by itself (playingChanged(false) comes first).
    void ended();
    /// The file cannot be played; `reason` is the backend's text, for logs. Comes before the
    /// playingChanged(false) of a file that had started.
    void openFailed(const QString& reason);
    void naturalSizeChanged(const QSize& size);
    void frameChanged();
    void positionChanged(qint64 ms);
    void durationChanged(qint64 ms);
};

using MoviePlayerFactory = std::function<std::unique_ptr<MoviePlayer>()>;

/// Readies the player; the first IsMoviePlayerReady() loads the module, which picks the backend
/// (unless the user chose one), and checks that one is there. 0 on success; 1 when already
/// started.
int InitMoviePlayer();
/// Marks the player not ready.
void ExitMoviePlayer();
bool IsMoviePlayerReady();

/// A new player, or null when the player is not ready.
std::unique_ptr<MoviePlayer> CreateMoviePlayer();

/// Replaces the module's player (tests). An installed factory makes the player ready;
/// an empty one restores the default and the not-ready state.
void setMoviePlayerFactory(MoviePlayerFactory factory);

} // namespace qm
