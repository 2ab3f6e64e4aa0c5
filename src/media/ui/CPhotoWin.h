#pragma once

// The bubble window: a child of the Browse Media window that hands a bubble file to the
// viewer component (BubbleViewer.h), which draws into it. Only one viewer exists in the
// program: creating a bubble window destroys the one before. A double-click on the view's
// "RESET" spot resets the view; other double-clicks get the ordinary handling (they go on to
// the parent). Closing the window, or deleting it, destroys its viewer once.

#include "media/ui/BubbleViewer.h"

#include <QWidget>
#include <vector>

class CPhotoWin : public QWidget {
    Q_OBJECT
public:
    CPhotoWin();
    ~CPhotoWin() override;

    /// Creates the window "Photobubble" in `parent` at `rect`, makes the viewer for it and opens
    /// `path`. False when the file cannot be opened (the window stays; ErrorText() says why).
    bool Create(QWidget* parent, const QString& path, const QRect& rect);
    /// Asks the viewer to repaint; its answer, or -1 without a viewer.
    int Redraw();
    /// The viewer's colours for a palette (empty without a viewer or when it needs none).
    std::vector<QColor> CreatePalette() const;
    /// The colours kept when the viewer said they were ready (QMM_VIEWERPALETTE).
    const std::vector<QColor>& Palette() const { return palette_; }
    QString ErrorText() const { return error_; }

    /// The program's one viewer, or null.
    static qm::media::BubbleViewer* Viewer();
    /// The bubble window created last, or null once it is destroyed.
    static CPhotoWin* LastCreated();
    /// Replaces the viewer component (tests); an empty factory restores the panorama viewer.
    static void SetViewerFactory(qm::media::BubbleViewerFactory factory);

protected:
    bool event(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void destroyViewer();

    QString error_;
    std::vector<QColor> palette_;
};
