/*
 * Clicks and slider moves become calls on the MoviePlayer the bar was given, and the player's
 * signals come back as icons, tooltips and slider positions. togglePlay, stepFrames and
 * fastForward change only the player; the play button's face follows when playingChanged arrives.
 * Code that moves a connected slider blocks its signals first, because the same valueChanged
 * otherwise seeks or sets the volume. Mute lives here as a flag and a remembered slider value, and
 * the player is told nothing but a volume.
 */
#include "media/ui/CMovieBar.h"

#include "media/MoviePlayer.h"

#include <QHBoxLayout>
#include <QProxyStyle>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <algorithm>

namespace {

constexpr int kButtonSize = 22;
constexpr int kIconSize = 14;
constexpr int kVolumeWidth = 48;

// A slider whose track takes the handle where it is clicked, instead of stepping a page
// towards it.
class JumpingSliderStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* answer) const override
    {
        if (hint == SH_Slider_AbsoluteSetButtons)
            return Qt::LeftButton;
        return QProxyStyle::styleHint(hint, option, widget, answer);
    }
};

QSlider* makeSlider(QWidget* parent, const QString& tip)
{
    auto* slider = new QSlider(Qt::Horizontal, parent);
    // Built from the style's name, so the proxy gets a base style of its own. Given the QStyle
    // object instead, QProxyStyle would take ownership of a style that other widgets share.
    auto* style = new JumpingSliderStyle(slider->style()->name());
    // QWidget::setStyle does not take ownership, so the slider is made the parent and frees the
    // style with itself.
    style->setParent(slider);
    slider->setStyle(style);
    slider->setToolTip(tip);
    slider->setFocusPolicy(Qt::NoFocus);
    return slider;
}

} // namespace

CMovieBar::CMovieBar(qm::MoviePlayer& player, QWidget* parent)
    : QWidget(parent)
    , player_(player)
{
    setFixedHeight(kHeight);
    setAutoFillBackground(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 0, 2, 0);
    row->setSpacing(1);

    auto* reverse = addButton(QStyle::SP_MediaSeekBackward, tr("Reverse"));
    auto* back = addButton(QStyle::SP_MediaSkipBackward, tr("Previous frame"));
    play_ = addButton(QStyle::SP_MediaPlay, tr("Play"));
    auto* forward = addButton(QStyle::SP_MediaSkipForward, tr("Next frame"));
    auto* fast = addButton(QStyle::SP_MediaSeekForward, tr("Fast forward"));
    for (QToolButton* b : {reverse, back, play_, forward, fast})
        row->addWidget(b);

    position_ = makeSlider(this, tr("Position: click or drag to move through the movie"));
    row->addWidget(position_, 1);
    speaker_ = addButton(QStyle::SP_MediaVolume, tr("Mute"));
    row->addWidget(speaker_);
    volume_ = makeSlider(this, tr("Volume"));
    volume_->setRange(0, 100);
    // Set before valueChanged is connected, so filling in the player's level (0.5 gives 50) does
    // not send it back as a new volume.
    volume_->setValue(qRound(player.volume() * 100));
    volume_->setFixedWidth(kVolumeWidth);
    row->addWidget(volume_);

    connect(play_, &QToolButton::clicked, this, &CMovieBar::togglePlay);
    connect(reverse, &QToolButton::clicked, this, [this] { stepFrames(-kReverseFrames); });
    connect(back, &QToolButton::clicked, this, [this] { stepFrames(-1); });
    connect(forward, &QToolButton::clicked, this, [this] { stepFrames(1); });
    connect(fast, &QToolButton::clicked, this, &CMovieBar::fastForward);
    connect(speaker_, &QToolButton::clicked, this, &CMovieBar::toggleMute);
    // Every change the reader makes (a click on the track, a drag, a key) seeks; the player's
    // own progress is shown with the signals blocked.
    connect(position_, &QSlider::valueChanged, this, [this](int ms) { player_.setPosition(ms); });
    // Moving the volume while muted sounds again at the level chosen.
    connect(volume_, &QSlider::valueChanged, this, [this](int v) {
        // toggleMute moves the slider with signals blocked, so its own change to zero does not end
        // up here and clear the flag.
        muted_ = false;
        player_.setVolume(float(v) / 100.0f);
        showVolume();
    });

    connect(&player, &qm::MoviePlayer::playingChanged, this, &CMovieBar::showPlaying);
    connect(&player, &qm::MoviePlayer::durationChanged, this, [this](qint64 ms) {
        // A shorter range clamps the value: at 5000 with a new duration of 3000 the slider moves
        // to 3000, and unblocked that would seek the player.
        const QSignalBlocker quiet(position_);
        position_->setRange(0, int(ms));
    });
    connect(&player, &qm::MoviePlayer::positionChanged, this, [this](qint64 ms) {
        // While the handle is held, the player's progress is ignored; otherwise it would pull the
        // handle away from the mouse.
        if (!position_->isSliderDown()) {
            const QSignalBlocker quiet(position_);
            position_->setValue(int(ms));
        }
    });
    {
        // The signals connected above report only later changes, so what the player already holds
        // is read once here.
        const QSignalBlocker quiet(position_);
        position_->setRange(0, int(player.duration()));
    }
    showPlaying(player.isPlaying());
    showVolume();
}

QToolButton* CMovieBar::addButton(int icon, const QString& tip)
{
    auto* button = new QToolButton(this);
    button->setIcon(style()->standardIcon(QStyle::StandardPixmap(icon)));
    button->setIconSize(QSize(kIconSize, kIconSize));
    button->setFixedSize(kButtonSize, kButtonSize);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

void CMovieBar::togglePlay()
{
    // Rate 0 pauses. Starting again uses normal speed, even if the movie was paused out of fast
    // forward.
    player_.setRate(player_.isPlaying() ? 0.0 : 1.0);
}

void CMovieBar::stepFrames(int frames)
{
    player_.setRate(0);
    // std::clamp needs its upper bound to be no less than the lower one, so a negative duration
    // counts as 0.
    const qint64 end = std::max<qint64>(player_.duration(), 0);
    // Ten frames back are 400 ms: from 1000 the movie goes to 600, from 250 to 0.
    player_.setPosition(std::clamp<qint64>(player_.position() + frames * kFrameStepMs, 0, end));
}

void CMovieBar::fastForward()
{
    player_.setRate(kFastRate);
}

void CMovieBar::toggleMute()
{
    // Flipped first, since the steps below read the new state. Muting at 70 stores 70 before the
    // slider drops to 0; the next call puts 70 back and the player gets 0.7.
    muted_ = !muted_;
    // While muted the slider stands at zero; unmuting brings back the volume set before.
    if (muted_)
        volumeBeforeMute_ = volume_->value();
    {
        const QSignalBlocker quiet(volume_);
        volume_->setValue(muted_ ? 0 : volumeBeforeMute_);
    }
    // The blocked slider did not reach the volume handler, so the player is told here.
    player_.setVolume(float(volume_->value()) / 100.0f);
    showVolume();
}

void CMovieBar::showPlaying(bool playing)
{
    play_->setIcon(style()->standardIcon(playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    play_->setToolTip(playing ? tr("Pause") : tr("Play"));
    play_->setAccessibleName(play_->toolTip());
}

void CMovieBar::showVolume()
{
    // A slider dragged to zero shows the muted face too, but the tooltip follows muted_ alone.
    const bool silent = muted_ || volume_->value() == 0;
    speaker_->setIcon(
        style()->standardIcon(silent ? QStyle::SP_MediaVolumeMuted : QStyle::SP_MediaVolume));
    speaker_->setToolTip(muted_ ? tr("Sound on") : tr("Mute"));
    speaker_->setAccessibleName(speaker_->toolTip());
}
