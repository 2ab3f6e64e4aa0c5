#pragma once

// The sample disc's simulation: a pendulum swinging under gravity. The reader sets the length
// of the string and the strength of gravity and starts, pauses or resets the swing; the bob
// can be dragged to a new starting angle (PendulumSwing.h has the physics and the picture's
// geometry).

#include "PendulumSwing.h"

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QSlider;
class QTimer;

namespace qm::sims {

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
