#pragma once

// The bubble viewer of the reader: paints the current view of a bubble file into its window
// and lets the reader look around. Pressing the mouse and dragging turns the view, faster the
// further the pointer is from where it was pressed (the pointer shows the direction); the
// wheel, Shift (closer) and Ctrl (back out), and + and - zoom; a click on a spot that leads to
// another view steps there. Double-clicks are left to the window (its RESET spot).

#include "media/BubbleNavigator.h"
#include "media/ui/BubbleViewer.h"

#include <QEvent>
#include <QMouseEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace qm::media {

class PanoramaViewer : public QObject, public BubbleViewer {
public:
    explicit PanoramaViewer(QWidget* window);
    ~PanoramaViewer() override;

    int Open(const QString& path) override;
    QString ErrorText() const override { return error_; }
    void Reset() override;
    std::optional<QString> SpotAt(QPoint point) override;
    int Redraw() override;
    std::vector<QColor> Colours() const override { return {}; }

    /// The view as it would be painted at `size` (tests, qmtool).
    QImage Render(QSize size);
    BubbleNavigator* Navigator() const { return navigator_.get(); }
    /// One step of the timer that turns and zooms while the mouse or a key is held.
    void Step();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paint();
    void updateCursor();
    bool mouseEvent(QEvent::Type type, const QMouseEvent& mouse);
    bool keyEvent(bool press, int key);

    QPointer<QWidget> window_;
    std::unique_ptr<BubbleNavigator> navigator_;
    QString error_;
    QTimer timer_;
    QPoint pressedAt_;
    QPoint pointer_;
    bool dragging_ = false;
    bool moved_ = false;
    double zoomStep_ = 1; ///< per timer step while Shift or Ctrl is held
    QImage frame_;
};

/// Makes PanoramaViewer objects.
BubbleViewerFactory panoramaViewerFactory();

} // namespace qm::media
