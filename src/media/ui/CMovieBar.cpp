#include "media/ui/CMovieBar.h"

#include "media/MoviePlayer.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <algorithm>

CMovieBar::CMovieBar(qm::MoviePlayer& player, QWidget* parent)
    : QWidget(parent)
    , player_(player)
{
    setFixedHeight(kHeight);
    setAutoFillBackground(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 0, 2, 0);
    row->setSpacing(1);

    auto* reverse = addButton(QStringLiteral("\u25C0\u25C0"), tr("Reverse"));
    auto* back = addButton(QStringLiteral("|\u25C0"), tr("Previous frame"));
    play_ = addButton(QStringLiteral("\u25B6"), tr("Play"));
    auto* forward = addButton(QStringLiteral("\u25B6|"), tr("Next frame"));
    auto* fast = addButton(QStringLiteral("\u25B6\u25B6"), tr("Fast forward"));
    for (QToolButton* b : {reverse, back, play_, forward, fast})
        row->addWidget(b);

    position_ = new QSlider(Qt::Horizontal, this);
    position_->setToolTip(tr("Position"));
    row->addWidget(position_, 1);
    volume_ = new QSlider(Qt::Horizontal, this);
    volume_->setToolTip(tr("Volume"));
    volume_->setRange(0, 100);
    volume_->setValue(qRound(player.volume() * 100));
    volume_->setFixedWidth(48);
    row->addWidget(volume_);

    connect(play_, &QToolButton::clicked, this, &CMovieBar::togglePlay);
    connect(reverse, &QToolButton::clicked, this, [this] { stepFrames(-kReverseFrames); });
    connect(back, &QToolButton::clicked, this, [this] { stepFrames(-1); });
    connect(forward, &QToolButton::clicked, this, [this] { stepFrames(1); });
    connect(fast, &QToolButton::clicked, this, &CMovieBar::fastForward);
    connect(position_, &QSlider::sliderMoved, this, [this](int ms) { player_.setPosition(ms); });
    connect(volume_, &QSlider::valueChanged, this,
            [this](int v) { player_.setVolume(float(v) / 100.0f); });

    connect(&player, &qm::MoviePlayer::playingChanged, this, &CMovieBar::showPlaying);
    connect(&player, &qm::MoviePlayer::durationChanged, this,
            [this](qint64 ms) { position_->setRange(0, int(ms)); });
    connect(&player, &qm::MoviePlayer::positionChanged, this, [this](qint64 ms) {
        if (!position_->isSliderDown()) {
            const QSignalBlocker quiet(position_);
            position_->setValue(int(ms));
        }
    });
    position_->setRange(0, int(player.duration()));
    showPlaying(player.isPlaying());
}

QToolButton* CMovieBar::addButton(const QString& text, const QString& tip)
{
    auto* button = new QToolButton(this);
    button->setText(text);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    return button;
}

void CMovieBar::togglePlay()
{
    player_.setRate(player_.isPlaying() ? 0.0 : 1.0);
}

void CMovieBar::stepFrames(int frames)
{
    player_.setRate(0);
    const qint64 end = std::max<qint64>(player_.duration(), 0);
    player_.setPosition(std::clamp<qint64>(player_.position() + frames * kFrameStepMs, 0, end));
}

void CMovieBar::fastForward()
{
    player_.setRate(kFastRate);
}

void CMovieBar::showPlaying(bool playing)
{
    play_->setText(playing ? QStringLiteral("\u275A\u275A") : QStringLiteral("\u25B6"));
    play_->setToolTip(playing ? tr("Pause") : tr("Play"));
}
