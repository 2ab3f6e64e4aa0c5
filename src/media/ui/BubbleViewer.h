#pragma once

// The viewer component a bubble window hands its file to. It draws into the window it was
// created in and answers the window's operations; the window keeps at most one at a time
// (CPhotoWin.h). The real one is PanoramaViewer; tests put a fake in its place.

#include <QColor>
#include <QPoint>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace qm::media {

class BubbleViewer {
public:
    virtual ~BubbleViewer() = default; ///< destroys the viewer: it stops drawing in its window

    /// Opens the bubble file at `path`: 0 on success, anything else on failure (ErrorText()
    /// then says why).
    virtual int Open(const QString& path) = 0;
    virtual QString ErrorText() const = 0;
    /// Back to the view the file starts with.
    virtual void Reset() = 0;
    /// The name of the spot at the window's point, if one lies there.
    virtual std::optional<QString> SpotAt(QPoint point) = 0;
    /// Repaints the view; 0 when it was painted.
    virtual int Redraw() = 0;
    /// The viewer's colours for the window's palette (empty: it needs none).
    virtual std::vector<QColor> Colours() const = 0;
};

/// Makes a viewer drawing into `window`.
using BubbleViewerFactory = std::function<std::unique_ptr<BubbleViewer>(QWidget* window)>;

} // namespace qm::media
