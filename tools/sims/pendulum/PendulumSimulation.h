#pragma once

// The sample disc's simulation: a pendulum swinging under gravity. The reader sets the length
// of the string and the strength of gravity and starts, pauses or resets the swing; the bob
// can be dragged to a new starting angle. The swing is integrated in fixed steps, so it runs
// the same on every machine.

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QSlider;
class QTimer;

namespace qm::sims {

/// The state of the swing: angle from the vertical (radians, positive to the right) and its
/// rate of change, for a string `length` metres long under `gravity` m/s².
struct PendulumState {
    double angle = 0.6;
    double velocity = 0.0;
    double length = 1.0;
    double gravity = 9.81;

    /// Advances the swing by `seconds` (one fourth-order Runge-Kutta step).
    void step(double seconds);
    /// The period of small swings, 2 pi sqrt(length / gravity).
    double period() const;
};

class PendulumView : public QWidget {
public:
    explicit PendulumView(PendulumState& state, QWidget* parent = nullptr);
    /// Called while the bob is dragged, with the new angle.
    std::function<void(double)> dragged;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPointF pivot() const;
    double pixelsPerMetre() const;
    void dragTo(QPointF point);

    PendulumState& state_;
};

class PendulumSimulation : public QWidget {
public:
    explicit PendulumSimulation(QWidget* parent = nullptr);
    /// The size the simulation wants within `proposed`.
    static QSize sizeFor(QSize proposed);

private:
    void tick();
    void setRunning(bool on);
    void reset();
    void showValues();

    PendulumState state_;
    PendulumView* view_;
    QSlider* length_;
    QSlider* gravity_;
    QLabel* lengthValue_;
    QLabel* gravityValue_;
    QLabel* period_;
    QPushButton* start_;
    QTimer* timer_;
};

} // namespace qm::sims
