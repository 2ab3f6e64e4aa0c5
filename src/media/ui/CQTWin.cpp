/*
 * One movie player is held here, with its current frame painted above a playback bar. OpenMovie
 * makes the player on first use and keeps it for later files; its signals then drive the rest: the
 * Stop button message, the window's size, repainting and late failure. Start arms a timer that
 * treats a movie still not playing as a failed one. A QTVR item bypasses the player and is painted
 * as a text panel. CloseMovie undoes the set-up in a fixed order, because the bar refers to the
 * player.
 */
#include "media/ui/CQTWin.h"

#include "media/MoviePlayer.h"
#include "media/ui/CMovieBar.h"
#include "media/ui/MediaWindowKit.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"

#include <QFileInfo>
#include <QPainter>
#include <algorithm>

namespace {

const QSize kQtvrPanelSize(320, 240);
// A narrower movie is shown centred, so that the bar's controls keep their room.
constexpr int kMinBarWidth = 240;

} // namespace

CQTWin::CQTWin(QWidget* parent)
    : QWidget(parent)
{
    // Qt no longer clears the background, so each pixel must be painted: paintEvent fills the
    // movie area and the bar fills its own strip.
    setAttribute(Qt::WA_OpaquePaintEvent);
    startWatch_.setSingleShot(true);
    startWatch_.setInterval(kStartTimeoutMs);
    connect(&startWatch_, &QTimer::timeout, this, [this] {
        if (player_ && !player_->isPlaying())
            OpenFailed();
    });
}

CQTWin::~CQTWin()
{
    CloseMovie();
}

bool CQTWin::Create(QWidget* parent, const QRect* rect, const QString& path, bool qtvr)
{
    // Must be set before OpenMovie, which chooses between panel and player by it.
    qtvr_ = qtvr;
    if (!qm::IsMoviePlayerReady())
        return false;
    setParent(parent);
    setObjectName(QStringLiteral("QT"));
    if (rect)
        setGeometry(*rect);
    if (!OpenMovie(path, rect)) {
        hide();
        return false;
    }
    return true;
}

void CQTWin::SetCreateParams(QWidget* parent, const QRect& rect)
{
    storedParent_ = parent;
    storedRect_ = rect;
}

bool CQTWin::Create()
{
    if (!qm::IsMoviePlayerReady())
        return false;
    setParent(storedParent_);
    setObjectName(QStringLiteral("QT"));
    setGeometry(storedRect_);
    raise();
    return true;
}

bool CQTWin::OpenMovie(const QString& path, const QRect* rect)
{
    path_ = path;
    // An empty size means no fixed rectangle, and fitToMovie then goes by the movie.
    fixedSize_ = rect ? rect->size() : QSize();
    if (qtvr_) {
        // Shown as a panel: the file must be there, but no player opens it.
        if (!QFileInfo(path).isReadable())
            return false;
        resize(fixedSize_.isEmpty() ? kQtvrPanelSize : fixedSize_);
        update();
        return true;
    }
    // The connections are made once, with the player; repeating them for each file would run every
    // handler several times.
    if (!player_) {
        player_ = qm::CreateMoviePlayer();
        if (!player_)
            return false;
        connect(player_.get(), &qm::MoviePlayer::playingChanged, this, &CQTWin::reportPlaying);
        connect(player_.get(), &qm::MoviePlayer::openFailed, this, [this] { OpenFailed(); });
        connect(player_.get(), &qm::MoviePlayer::naturalSizeChanged, this, &CQTWin::fitToMovie);
        connect(player_.get(), &qm::MoviePlayer::durationChanged, this, &CQTWin::fitToMovie);
        connect(player_.get(), &qm::MoviePlayer::frameChanged, this,
                [this] { update(MovieRect()); });
        // SetAudio has to be called before the first OpenMovie, as the bar is made only here.
        if (!audio_)
            bar_ = new CMovieBar(*player_, this);
    }
    if (!player_->open(path))
        return false;
    // An opened movie stands still until Start.
    player_->setRate(0);
    fitToMovie();
    return true;
}

void CQTWin::ReopenMovie()
{
    if (qm::IsMoviePlayerReady())
        OpenMovie(path_, nullptr);
}

void CQTWin::CloseMovie()
{
    if (!player_)
        return;
    startWatch_.stop();
    // Cut off before closing, so that nothing the player signals while it shuts down reaches this
    // window, which may be in its destructor.
    player_->disconnect(this);
    player_->close();
    // The bar holds a reference to the player and must go first.
    delete bar_;
    bar_ = nullptr;
    player_.reset();
    reportedPlaying_ = false;
}

void CQTWin::Start()
{
    if (qtvr_ || !qm::IsMoviePlayerReady() || !player_)
        return;
    player_->setRate(1.0);
    // A player that starts at once needs no watch; otherwise reportPlaying stops the timer when
    // playing begins.
    if (!player_->isPlaying() && !audio_)
        startWatch_.start();
}

void CQTWin::Stop()
{
    // A movie stopped while still waiting to start must not be declared unplayable when the time
    // runs out.
    startWatch_.stop();
    if (!qtvr_ && qm::IsMoviePlayerReady() && player_)
        player_->setRate(0);
}

QRect CQTWin::MovieRect() const
{
    const int barHeight = bar_ ? CMovieBar::kHeight : 0;
    return QRect(0, 0, width(), std::max(0, height() - barHeight));
}

QRect CQTWin::FrameRect() const
{
    const QRect area = MovieRect();
    const QSize natural = player_ ? player_->naturalSize() : QSize();
    if (natural.isEmpty())
        return area;
    // The picture is enlarged as well as reduced: 160x120 in a 400x240 area becomes 320x240,
    // starting at x = 40.
    QRect frame(QPoint(), natural.scaled(area.size(), Qt::KeepAspectRatio));
    frame.moveCenter(area.center());
    return frame;
}

void CQTWin::reportPlaying(bool playing)
{
    if (playing)
        startWatch_.stop();
    // The frame hears only of real changes, while PlayingChanged below runs for each signal.
    if (playing != reportedPlaying_) {
        reportedPlaying_ = playing;
        qm::postMessage(qm::mediaFrameWindow(), qm::QMM_ENABLESTOP, 0, playing ? 1 : 0);
    }
    PlayingChanged(playing);
}

void CQTWin::PlayingChanged(bool) {}

void CQTWin::OpenFailed()
{
    hide();
    emit openFailed();
}

void CQTWin::fitToMovie()
{
    if (audio_)
        return;
    // A given rectangle wins over the movie's size. Without one, a 160x120 movie with a bar gives
    // a 240x144 window; while neither size nor duration is known, the window keeps its size.
    const int barHeight = bar_ ? CMovieBar::kHeight : 0;
    if (!fixedSize_.isEmpty())
        resize(fixedSize_);
    else if (player_ && !player_->naturalSize().isEmpty())
        resize(std::max(player_->naturalSize().width(), bar_ ? kMinBarWidth : 0),
               player_->naturalSize().height() + barHeight);
    else if (player_ && player_->duration() > 0 && !player_->hasVideo())
        resize(kMinBarWidth, barHeight); // a sound clip: the bar alone
    // Needed even after resize, which sends no resize event when the size stays the same.
    placeBar();
}

void CQTWin::placeBar()
{
    if (bar_)
        bar_->setGeometry(0, height() - CMovieBar::kHeight, width(), CMovieBar::kHeight);
}

void CQTWin::resizeEvent(QResizeEvent*)
{
    placeBar();
}

void CQTWin::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = MovieRect();
    painter.fillRect(area, Qt::black);
    if (qtvr_) {
        painter.setPen(Qt::white);
        painter.drawText(area.adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap,
                         tr("This panorama is not available in this version of the reader."));
        return;
    }
    const QImage frame = player_ ? player_->currentFrame() : QImage();
    // Until a frame arrives, the area stays black.
    if (!frame.isNull())
        painter.drawImage(FrameRect(), frame);
}
