#pragma once

// A small view of the map on show, standing in for the media viewers' picture window until
// it arrives: the map's main picture at its natural size (scrolled to the top left when it is
// larger than the room), the red frames of the reference's location hits, and live link and
// caption hot spots. It offers the calls the atlas makes of the picture window, so that
// AtlasPictureWin.h swaps one for the other in one place.

#include "ui/ColorResolver.h"

#include <QImage>
#include <QWidget>

class CGrfDocument;

namespace qm::atlas {

class AtlasMapView : public QWidget {
    Q_OBJECT
public:
    AtlasMapView(qm::ColorRef background, qm::ColorRef accent);
    ~AtlasMapView() override;

    /// A hidden child of `parent` showing `document` (not owned); `noBorder` leaves out the
    /// one-pixel frame. `atlas` names the window "Big Map".
    bool Create(QWidget* parent, int width, int height, CGrfDocument* document, bool atlas,
                bool noBorder);
    /// The picture with its border, never more than proposed.
    QSize CalcWindowSize(int width, int height) const;
    /// The picture's colour table.
    QVector<QRgb> CreatePalette() const;
    /// Printing waits for the picture window: false.
    bool Print() { return false; }
    /// Puts the picture on the clipboard; false without one.
    bool CopyToClipboard();

    CGrfDocument* GetDocument() const { return document_; }
    /// The picture with the hit frames, as painted.
    const QImage& shownPicture() const { return shown_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int border() const { return noBorder_ ? 0 : 1; }

    QColor background_;
    CGrfDocument* document_ = nullptr;
    QImage picture_;
    QImage shown_;
    bool noBorder_ = false;
};

} // namespace qm::atlas
