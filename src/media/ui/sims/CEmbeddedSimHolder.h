#pragma once

// What the Browse Media window keeps while it shows a simulation: it starts the simulation of
// a picture document in a parent window, moves it, asks it for its size, and ends it on
// Suspend (a disc change, the window deactivated) to start it afresh in the same place on
// Resume. Items delivered online never run a module; a module that cannot run is reported to
// the reader with the host's reason.

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <functional>
#include <memory>

class CAbstractEmbeddedSim;
class CGrfDocument;

class CEmbeddedSimHolder {
public:
    using HostFactory = std::function<std::unique_ptr<CAbstractEmbeddedSim>()>;

    /// `host` makes the simulation host; the default loads modules as plugins.
    explicit CEmbeddedSimHolder(HostFactory host = {});
    ~CEmbeddedSimHolder();
    CEmbeddedSimHolder(const CEmbeddedSimHolder&) = delete;
    CEmbeddedSimHolder& operator=(const CEmbeddedSimHolder&) = delete;

    /// Starts the simulation of `document` in `parent` at `rect` (parent coordinates). False
    /// when the media folder is not found (no message), the item is online or the host cannot
    /// start the module (both told to the reader).
    bool Create(CGrfDocument* document, QWidget* parent, const QRect& rect);
    /// The simulation's size for `proposed`: its answer when it gives one wider than 0, else
    /// `proposed`.
    QSize QuerySize(QSize proposed);
    /// Moves the simulation's window to `rect` and repaints it.
    void Move(const QRect& rect);
    /// Remembers the window's place on the screen and ends the simulation.
    void Suspend();
    /// Starts the simulation again where it was; it is shown when that succeeds.
    void Resume();

    /// The simulation's window; null while suspended or after a failure.
    QWidget* Window() const;
    bool IsRunning() const { return sim_ != nullptr; }
    /// The last rectangle of the window, on the screen while suspended.
    QRect LastRect() const { return rect_; }

private:
    bool start(const QRect& rect);

    HostFactory hostFactory_;
    CGrfDocument* document_ = nullptr;
    QRect rect_;
    QPointer<QWidget> parent_;
    std::unique_ptr<CAbstractEmbeddedSim> sim_;
};
