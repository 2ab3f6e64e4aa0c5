#pragma once

// A simulation run in a child window of the reader, behind four operations: start it from a
// module of a folder in a parent at a rectangle, end it, give its palette, and answer the size
// it wants. The handle is the simulation's window (null when none); the holder moves, shows,
// measures and repaints it.

#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <vector>

class CAbstractEmbeddedSim {
public:
    virtual ~CAbstractEmbeddedSim() = default;

    /// Starts the module `file` of `folder` in `parent` at `rect` (parent coordinates).
    virtual bool Create(const QString& folder, const QString& file, const QString& options,
                        QWidget* parent, const QRect& rect, int flag) = 0;
    /// Ends the simulation; the handle is cleared afterwards.
    virtual int Destroy() = 0;
    /// The simulation's palette: empty, since nothing is realised here.
    virtual std::vector<std::uint32_t> GetPalette() const = 0;
    /// The rectangle the simulation wants for `proposed`; non-zero when it answered.
    virtual int QuerySize(const QRect& proposed, QRect& answer) = 0;

    /// The simulation's window, null when none runs.
    QWidget* Handle() const { return handle_; }
    /// Why the last Create failed, in words for the reader; empty when it did not say.
    QString LastError() const { return error_; }

protected:
    QPointer<QWidget> handle_;
    QString error_;
};
