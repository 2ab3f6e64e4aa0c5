/*
 * Shows a pendulum that swings in real time and can be dragged, paused and adjusted. The
 * simulation widget and its view share one state: the view paints it and turns mouse positions
 * into angles, while the widget alone changes it. A timer advances the state and asks for a
 * repaint, and the sliders set length and gravity. A drag comes back through the view's dragged
 * callback, which stops the timer before it moves the bob.
 */
#include "PendulumSimulation.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace qm::sims {

namespace {

constexpr int kTickMs = 20;
// In radians, about 34.4 degrees; reset() goes back to it.
constexpr double kStartAngle = 0.6;
const QColor kBackground(240, 232, 227);
const QColor kAccent(80, 40, 68);

} // namespace

// Keeps a reference to the caller's state, which must outlive the view.
PendulumView::PendulumView(PendulumState& state, QWidget* parent)
    : QWidget(parent)
    , state_(state)
{
    setMinimumSize(200, 150);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setCursor(Qt::OpenHandCursor);
}

void PendulumView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    // Worked out afresh from the current size here and in dragTo, so that drawing and mouse agree
    // after a resize.
    const PendulumGeometry geometry = PendulumGeometry::fit(size());
    const QPointF top = geometry.pivot;
    const double reach = state_.length * geometry.pixelsPerMetre;

    // The arc the bob can travel, and the vertical it swings about.
    p.setPen(QPen(QColor(200, 190, 185), 1, Qt::DashLine));
    p.drawLine(top, top + QPointF(0, reach + 14));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. Starting
    // at 200 and spanning 140 reaches 340, which is 70 degrees to each side of straight down at
    // 270.
    p.drawArc(QRectF(top.x() - reach, top.y() - reach, 2 * reach, 2 * reach), 200 * 16, 140 * 16);

    // The ceiling and the pivot.
    p.setPen(QPen(kAccent, 3));
    p.drawLine(QPointF(top.x() - 40, top.y() - 6), QPointF(top.x() + 40, top.y() - 6));
    const QPointF bob = geometry.bob(state_);
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(top, bob);
    p.setBrush(kAccent);
    p.drawEllipse(top, 4, 4);
    // The gradient's centre lies up and to the left of the bob's, which makes the disc look like a
    // lit ball.
    QRadialGradient shine(bob - QPointF(4, 4), 14);
    shine.setColorAt(0, QColor(230, 160, 90));
    shine.setColorAt(1, QColor(170, 80, 30));
    p.setBrush(shine);
    p.setPen(QPen(QColor(90, 40, 10), 1));
    p.drawEllipse(bob, kBobRadius, kBobRadius);

    // The angle, in degrees.
    p.setPen(kAccent);
    p.drawText(rect().adjusted(8, 4, -8, -4), Qt::AlignLeft | Qt::AlignBottom,
               QStringLiteral("Angle %1°").arg(state_.angle * 180 / std::numbers::pi, 0, 'f', 1));
}

void PendulumView::mousePressEvent(QMouseEvent* event)
{
    dragTo(event->position());
}

void PendulumView::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        dragTo(event->position());
}

// Measures from the pivot, with y growing downwards. A point level with or above the pivot and
// less than a pixel to the side gives no clear direction and is ignored. The arguments of atan2
// are x then y, so 0 is straight down and right is positive: an offset of (30, 30) gives 45
// degrees. Negative y is raised to 0, so (50, -20) gives 90.
void PendulumView::dragTo(QPointF point)
{
    const QPointF d = point - PendulumGeometry::fit(size()).pivot;
    if (d.y() <= 0 && std::abs(d.x()) < 1)
        return;
    // Above the pivot the bob stays level with it.
    if (dragged)
        dragged(std::atan2(d.x(), std::max(d.y(), 0.0)));
}

// The child widgets and the timer have this widget as parent, so Qt deletes them with it.
PendulumSimulation::PendulumSimulation(QWidget* parent)
    : QWidget(parent)
    , view_(new PendulumView(state_, this))
    , length_(new QSlider(Qt::Horizontal, this))
    , gravity_(new QSlider(Qt::Horizontal, this))
    , lengthValue_(new QLabel(this))
    , gravityValue_(new QLabel(this))
    , period_(new QLabel(this))
    , start_(new QPushButton(QStringLiteral("Pause"), this))
    , timer_(new QTimer(this))
{
    setObjectName(QStringLiteral("PendulumSimulation"));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, kBackground);
    colours.setColor(QPalette::WindowText, kAccent);
    setPalette(colours);

    length_->setObjectName(QStringLiteral("Length"));
    length_->setRange(25, 200); // centimetres
    // The sliders get their values before their signals are connected, so this does not touch
    // state_; the state keeps its own starting values until a slider moves.
    length_->setValue(100);
    gravity_->setObjectName(QStringLiteral("Gravity"));
    gravity_->setRange(16, 250); // tenths of m/s²: the Moon's 1.6 to Jupiter's 24.8 and more
    gravity_->setValue(98);
    start_->setObjectName(QStringLiteral("StartPause"));
    auto* resetButton = new QPushButton(QStringLiteral("Reset"), this);
    resetButton->setObjectName(QStringLiteral("Reset"));
    period_->setObjectName(QStringLiteral("Period"));

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->addWidget(view_, 0, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Length"), this), 1, 0);
    grid->addWidget(length_, 1, 1);
    grid->addWidget(lengthValue_, 1, 2);
    grid->addWidget(start_, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Gravity"), this), 2, 0);
    grid->addWidget(gravity_, 2, 1);
    grid->addWidget(gravityValue_, 2, 2);
    grid->addWidget(resetButton, 2, 3);
    grid->addWidget(period_, 3, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    // Reserves room for the widest text, so the column does not shift as the numbers change.
    lengthValue_->setMinimumWidth(lengthValue_->fontMetrics().horizontalAdvance("00.0 m/s²"));

    // Sliders hold whole numbers, so centimetres are divided by 100: 150 becomes 1.5 m. The other
    // quantity is passed on unchanged.
    connect(length_, &QSlider::valueChanged, this, [this](int cm) {
        state_.change(cm / 100.0, state_.gravity);
        showValues();
    });
    connect(gravity_, &QSlider::valueChanged, this, [this](int tenths) {
        state_.change(state_.length, tenths / 10.0);
        showValues();
    });
    // The timer itself is the record of whether the pendulum is running; there is no separate
    // flag.
    connect(start_, &QPushButton::clicked, this, [this] { setRunning(!timer_->isActive()); });
    connect(resetButton, &QPushButton::clicked, this, [this] { reset(); });
    connect(timer_, &QTimer::timeout, this, [this] { tick(); });
    // Stops first, or the next tick would swing the bob away from the mouse. It stays paused after
    // the drag until Start or Reset is pressed.
    view_->dragged = [this](double angle) {
        setRunning(false);
        state_.pullTo(angle);
        view_->update();
    };
    timer_->setInterval(kTickMs);
    showValues();
    setRunning(true);
}

// Width and height are limited separately, so the proportions may change: 1000 by 300 becomes 520
// by 300.
QSize PendulumSimulation::sizeFor(QSize proposed)
{
    return QSize(std::clamp(proposed.width(), 320, 520), std::clamp(proposed.height(), 280, 420));
}

// Each step is 20 / 4000 = 0.005 s, and four make up the 0.02 s of one tick. Elapsed time is not
// measured, so late ticks slow the swing down but do not make it jump.
void PendulumSimulation::tick()
{
    // Four small steps a frame keep long, fast swings accurate.
    for (int i = 0; i < 4; ++i)
        state_.step(kTickMs / 4000.0);
    view_->update();
}

// The button names what the next click will do, so its text is changed together with the timer.
void PendulumSimulation::setRunning(bool on)
{
    if (on)
        timer_->start();
    else
        timer_->stop();
    start_->setText(on ? QStringLiteral("Pause") : QStringLiteral("Start"));
}

// Restores the angle and stops the motion but keeps the chosen length and gravity. It also starts
// a paused pendulum again.
void PendulumSimulation::reset()
{
    state_.angle = kStartAngle;
    state_.velocity = 0;
    view_->update();
    setRunning(true);
}

// Called after each slider change, since the period depends on the state. The view is repainted
// because a new length moves the bob even while paused.
void PendulumSimulation::showValues()
{
    lengthValue_->setText(QStringLiteral("%1 m").arg(state_.length, 0, 'f', 2));
    gravityValue_->setText(QStringLiteral("%1 m/s²").arg(state_.gravity, 0, 'f', 1));
    period_->setText(
        QStringLiteral("One swing there and back takes %1 s.").arg(state_.period(), 0, 'f', 2));
    view_->update();
}

} // namespace qm::sims
