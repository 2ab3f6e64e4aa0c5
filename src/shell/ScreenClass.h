#pragma once

// The screen class picks one of three sets of layouts and bitmaps, from the screen width read
// once at start-up: 640 × 480 is class 0, 800 × 600 class 1, 1024 × 768 and larger class 2.

#include <QSize>

namespace qm {

/// 2 for a width of 1024 or more, 1 above 640, else 0.
constexpr int screenClassForWidth(int width)
{
    if (width >= 1024)
        return 2;
    if (width > 640)
        return 1;
    return 0;
}

struct ScreenMetrics {
    int width = 0;
    int height = 0;
    int screenClass = 0;

    static ScreenMetrics forSize(QSize size)
    {
        return {size.width(), size.height(), screenClassForWidth(size.width())};
    }
    /// The primary screen's size (a QGuiApplication must exist); 640 × 480 without a screen.
    static ScreenMetrics ofPrimaryScreen();
};

} // namespace qm
