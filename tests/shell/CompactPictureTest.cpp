// The start menu's compact picture: runs of equal pixels give back every pixel, whole or in
// parts, and a picture that runs would not make smaller keeps its pixels.

#include "shell/startmenu/CompactPicture.h"

#include <QPainter>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

/// Bands of flat colour, a gradient, a few scattered pixels and a frame, like a menu picture.
QImage menuLike(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            row[x] = qRgb(20, 20, 40 + y % 200);
        for (int x = size.width() / 4; x < size.width() / 2; ++x)
            row[x] = (x + y) % 7 == 0 ? qRgb(250, 240, 200) : qRgb(60, 60, 120);
    }
    image.setPixel(size.width() - 1, size.height() - 1, qRgb(255, 0, 0));
    image.setPixel(0, 0, qRgb(0, 255, 0));
    return image;
}

QImage noise(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            row[x] = 0xFF000000u | (random.generate() & 0xFFFFFFu);
    }
    return image;
}

// The picture's part drawn with the picture's corner at (3, 2) on white.
QImage drawn(const CompactPicture& picture, const QRect& part)
{
    QImage out(picture.size() + QSize(3, 2), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    picture.draw(p, QPoint(3, 2), part);
    return out;
}

} // namespace

TEST(CompactPicture, GivesBackEveryPixelWholeAndInParts)
{
    struct Case {
        const char* name;
        QImage image;
        bool runs;
    };
    const Case cases[] = {
        {"menu picture", menuLike({1024, 768}), true},
        {"one flat row wider than a run holds", QImage(70000, 1, QImage::Format_RGB32), true},
        {"odd sizes", menuLike({37, 101}), true},
        {"noise keeps its pixels", noise({64, 48}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image = c.image;
        if (image.width() == 70000)
            image.fill(qRgb(1, 2, 3));
        const CompactPicture picture(image);
        EXPECT_EQ(picture.isRunLength(), c.runs);
        EXPECT_EQ(picture.toImage(), image);
        if (c.runs) {
            EXPECT_LT(picture.byteCount(), std::size_t(image.sizeInBytes()) / 2);
        }
        if (image.width() > 2000)
            continue; // drawing is checked on the smaller pictures
        const int w = image.width();
        const int h = image.height();
        for (const QRect& part : {QRect(0, 0, w, h), QRect(w / 4 - 1, 3, w / 3, h / 2),
                                  QRect(w - 5, h - 40, 20, 60), QRect(1, 1, 1, 1)}) {
            QImage expected(image.size() + QSize(3, 2), QImage::Format_RGB32);
            expected.fill(Qt::white);
            QPainter(&expected).drawImage(part.topLeft() + QPoint(3, 2), image,
                                          part & image.rect());
            EXPECT_EQ(drawn(picture, part), expected)
                << part.x() << "," << part.y() << " " << part.width() << "x" << part.height();
        }
    }
}
