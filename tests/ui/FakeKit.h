#pragma once

// A window-kit host for tests: bitmaps made in memory, recorded messages and beeps.

#include "ui/UiKit.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QMap>
#include <QPair>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace qmtest {

class FakeKit : public qm::UiKitHost {
public:
    FakeKit() { qm::setUiKitHost(this); }
    ~FakeKit() override { qm::setUiKitHost(nullptr); }

    QByteArray bitmapData(qm::ResourceModule module, int id) override
    {
        requests.append({module, id});
        return bitmaps.value({module, id});
    }
    QColor paletteColor(int index) override { return QColor(index, 255 - index, index / 2); }
    QWidget* mainWindow() override { return main; }
    void showMessage(const QString& text) override { messages.append(text); }
    void showWarningMessage(const QString& text) override { warnings.append(text); }
    void beep() override { ++beeps; }
    int screenClass() override { return screen; }
    void idle(int count) override { idleCounts.push_back(count); }
    bool showActivity() override { return activity; }

    /// Adds a bitmap of one colour (a 24-bit ".bmp" image) under `id` of the module its id
    /// chooses, or of `module` when given.
    void addFace(int id, int width, int height, QColor color);
    void addFace(qm::ResourceModule module, int id, int width, int height, QColor color);

    QMap<QPair<qm::ResourceModule, int>, QByteArray> bitmaps;
    QList<QPair<qm::ResourceModule, int>> requests;
    QStringList messages;
    QStringList warnings; ///< the messages shown with the warning icon
    int beeps = 0;
    QWidget* main = nullptr;
    int screen = 0;
    bool activity = false;
    std::vector<int> idleCounts;
};

/// A ".bmp" file image: the 14-byte file header, a 40-byte information header, `table`
/// (0xRRGGBB each) and `rows` as given (bottom-up, already padded).
QByteArray bmpFile(int width, int height, int bits, const std::vector<std::uint32_t>& table,
                   const QByteArray& rows, int clrUsed = 0);
/// A 24-bit ".bmp" image filled with one colour.
QByteArray solidBmp(int width, int height, QColor color);

/// The colour of pixel (x, y) without its alpha.
inline QRgb rgbAt(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & 0x00FFFFFFu;
}

} // namespace qmtest
