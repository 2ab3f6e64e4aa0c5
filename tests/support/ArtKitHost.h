#pragma once

// A window-kit host whose bitmaps are drawn by the art generator rather than read from the
// bundles, for the tests that write pictures for a person to look at.

#include "artgen/ArtRegistry.h"
#include "ui/UiKit.h"

#include <QBuffer>

namespace qmtest {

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
        const qm::art::ArtPiece* piece = qm::art::ArtRegistry::instance().find(id);
        if (!piece)
            return {};
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        qm::art::render(*piece, screenClass_).save(&buffer, "PNG");
        return png;
    }
    QColor paletteColor(int index) override
    {
        return index == 30 ? QColor(99, 99, 165) : QColor(index, index, index);
    }
    int screenClass() override { return screenClass_; }

private:
    int screenClass_;
};

} // namespace qmtest
