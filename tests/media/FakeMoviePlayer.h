#pragma once

// A movie player for window tests: opens the files the test lets it open, plays when asked and
// ends or fails when the test says so. Every player it makes is listed in `players`.

#include "media/MoviePlayer.h"

#include <QSet>
#include <QVector>

namespace qmtest {

class FakeMoviePlayer : public qm::MoviePlayer {
public:
    struct Control {
        QSet<QString> openable;
        QSize size{160, 120};
        bool stalls = false; ///< asked to play, the player stays where it is
        QVector<FakeMoviePlayer*> players;
    };

    explicit FakeMoviePlayer(Control& control)
        : control_(control)
    {
        control_.players.append(this);
    }
    ~FakeMoviePlayer() override { control_.players.removeAll(this); }

    bool open(const QString& path) override
    {
        path_ = path;
        if (!control_.openable.contains(path))
            return false;
        emit naturalSizeChanged(control_.size);
        return true;
    }
    void close() override { setRate(0); }
    QSize naturalSize() const override { return control_.size; }
    bool hasVideo() const override { return true; }
    void setRate(double rate) override
    {
        rate_ = rate;
        setPlaying(rate != 0 && !control_.stalls);
    }
    double rate() const override { return rate_; }
    bool isPlaying() const override { return playing_; }
    qint64 position() const override { return position_; }
    qint64 duration() const override { return 5000; }
    void setPosition(qint64 ms) override { position_ = ms; }
    float volume() const override { return volume_; }
    void setVolume(float v) override { volume_ = v; }
    QImage currentFrame() const override { return {}; }

    /// The movie reaches its end.
    void finish()
    {
        rate_ = 0;
        setPlaying(false);
        emit ended();
    }
    /// The backend finds out late that the file cannot be decoded.
    void failLate()
    {
        rate_ = 0;
        emit openFailed(QStringLiteral("cannot decode"));
        setPlaying(false);
    }
    QString path() const { return path_; }

private:
    void setPlaying(bool playing)
    {
        if (playing == playing_)
            return;
        playing_ = playing;
        emit playingChanged(playing);
    }

    Control& control_;
    QString path_;
    double rate_ = 0;
    bool playing_ = false;
    qint64 position_ = 0;
    float volume_ = 1;
};

} // namespace qmtest
