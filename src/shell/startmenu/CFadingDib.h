#pragma once

// A picture of the start menu that fades in from black and out to black.
//
// A fade runs in passes: each pass moves every colour byte one step (255 / steps) towards its
// target, from dark grey (2) up to the picture's own value when fading in, and down towards 0
// when fading out. The picture shown after the last pass is exactly the picture, or black.
// With no palette to animate, every pass recolours a copy of the pixels.

#include "ui/CDib.h"

#include <QImage>
#include <functional>

class QPainter;

class CFadingDib : public CDib {
public:
    CFadingDib() = default;
    /// A picture made elsewhere (a bitmap of the resource bundles).
    explicit CFadingDib(const QImage& image);

    /// Reads a ".bmp" file and prepares it. False when it cannot be read; a read error is
    /// handed to `report` first (a file without the bitmap mark has told the reader already).
    bool LoadFileAndPrepare(const QString& path, const std::function<void(const QString&)>& report);
    /// Makes the picture show black until it is faded in.
    void Prepare();

    /// Shows pass `pass` (0 to steps) of a fade of `steps` steps; the last pass shows the
    /// picture itself (fading in) or black (fading out).
    void ShowFadePass(bool fadeIn, int steps, int pass);
    void ShowFull();
    bool IsFadingOut() const { return fadingOut_; }

    /// The picture as it shows now.
    const QImage& Shown() const { return shown_; }
    void DrawShown(QPainter& painter, int x, int y) const;

private:
    QImage source_; ///< the picture in 32 bits
    QImage shown_;
    /// The pixels of the pass before, written again by the next pass once the window that
    /// showed them let go; freed when a fade ends.
    QImage spare_;
    bool fadingOut_ = false;
};
