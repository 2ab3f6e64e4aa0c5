#pragma once

// A window-kit host whose bitmaps are drawn by the art generator rather than read from the
// bundles: for the tests and tools that write pictures of windows for a person to look at.
// Header only, for programs that link the window kit as well as the art generator.

#include "artgen/ArtRegistry.h"
#include "ui/UiKit.h"

namespace qm::art {

class ArtKitHost : public qm::UiKitHost {
public:
    explicit ArtKitHost(int screenClass = 1)
        : screenClass_(screenClass)
    {
        qm::setUiKitHost(this);
    }
    ~ArtKitHost() override { qm::setUiKitHost(nullptr); }

    QByteArray bitmapData(qm::ResourceModule, int id) override
    {
        return renderPng(id, screenClass_);
    }
    QColor paletteColor(int index) override
    {
        return index == 30 ? QColor(99, 99, 165) : QColor(index, index, index);
    }
    int screenClass() override { return screenClass_; }

private:
    int screenClass_;
};

} // namespace qm::art
