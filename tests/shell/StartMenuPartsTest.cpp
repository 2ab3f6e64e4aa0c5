// The start menu's parts alone: the update reminder's months and text, and the fading
// picture's passes.

#include "shell/startmenu/CFadingDib.h"
#include "shell/startmenu/UpdateReminder.h"

#include <QColor>
#include <QDateTime>
#include <QImage>
#include <algorithm>
#include <gtest/gtest.h>

using namespace qm;

namespace {

QImage filled(QSize size, const QColor& colour)
{
    // A new QImage of a given size has undefined pixels until it is filled.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

TEST(UpdateReminder, CountsWholeMonthsAndNamesThePeriod)
{
    // Builds seconds since the epoch from a local date and hour, so the cases follow the calendar
    // of the machine's time zone.
    const auto at = [](int y, int m, int d, int h) {
        return QDateTime(QDate(y, m, d), QTime(h, 0)).toSecsSinceEpoch();
    };
    const QString last = QString::number(at(2024, 3, 15, 10));
    // 14 April at 23:00 is still short of the 15th, so no month counts; the 15th at 12:00
    // completes one.
    EXPECT_EQ(monthsSinceUpdate(last, at(2024, 4, 14, 23)), 0);
    EXPECT_EQ(monthsSinceUpdate(last, at(2024, 4, 15, 12)), 1);
    EXPECT_EQ(monthsSinceUpdate(last, at(2025, 3, 15, 12)), 12);
    // An empty setting and "0" both mean that no update is known, answered with -1 rather than 0
    // months.
    EXPECT_EQ(monthsSinceUpdate(QString(), at(2025, 3, 15, 12)), -1);
    EXPECT_EQ(monthsSinceUpdate(QStringLiteral("0"), at(2025, 3, 15, 12)), -1);

    EXPECT_EQ(updateReminderText(1),
              QStringLiteral("You haven't updated in\n1 month. Click here to"));
    EXPECT_EQ(updateReminderText(11),
              QStringLiteral("You haven't updated in\n11 months. Click here to"));
    // Twelve months exactly already reads "over a year"; the number is named only below that.
    EXPECT_EQ(updateReminderText(12),
              QStringLiteral("You haven't updated in\nover a year. Click here to"));
}

TEST(FadingDib, EveryPixelOfARowMovesAlikeAndAShownPassStaysAsItWas)
{
    // Rows of 5 and 7 pixels: whole runs of four pixels and the pixels left over.
    for (const int width : {5, 7}) {
        QImage source(width, 3, QImage::Format_RGB32);
        // The products wrap at 256, so neighbouring pixels differ widely: green is 251 at x = 3
        // and 12 at x = 4. Blue is only x + y, which brings in values below the fade's floor of 2.
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < width; ++x)
                source.setPixel(x, y, qRgb((x * 53 + y) % 256, (x * 17 + 200) % 256, x + y));
        CFadingDib picture(source);
        picture.Prepare();
        // Works out each channel from the source picture and the total shift. With a shift of 51
        // fading in, 200 shows as 53, 12 stays 12 and 1 shows as 2; fading out, 200 shows as 149
        // and 12 as 0.
        auto expect = [&](bool fadeIn, int moved) {
            for (int y = 0; y < source.height(); ++y) {
                for (int x = 0; x < width; ++x) {
                    const QRgb in = source.pixel(x, y);
                    auto faded = [&](int c) {
                        return fadeIn ? (c < 2 ? 2 : std::min(c, 2 + moved))
                                      : std::max(0, c - moved);
                    };
                    EXPECT_EQ(picture.Shown().pixel(x, y),
                              qRgb(faded(qRed(in)), faded(qGreen(in)), faded(qBlue(in))))
                        << "width " << width << " at " << x << "," << y;
                }
            }
        };
        // Passes count from 0, so pass 2 of 15 has moved three steps of 255 / 15 = 17.
        picture.ShowFadePass(true, 15, 2);
        expect(true, 17 * 3);
        // The window keeps the last pass while the next ones are drawn.
        const QImage held = picture.Shown();
        // copy() gives this image pixels of its own, while held may share its pixels with the
        // picture. Drawing later passes into shared pixels would make the two differ.
        const QImage heldCopy = held.copy();
        picture.ShowFadePass(true, 15, 5);
        expect(true, 17 * 6);
        picture.ShowFadePass(true, 15, 8);
        expect(true, 17 * 9);
        EXPECT_EQ(held, heldCopy);
        // The step is 255 / 10 cut to 25, and pass 3 makes four of them. The fall starts from the
        // full source colours, not from the pass shown before.
        picture.ShowFadePass(false, 10, 3);
        expect(false, 25 * 4);
    }
}

TEST(FadingDib, PassesStepTowardsThePictureAndEndExactly)
{
    CFadingDib picture(filled(QSize(2, 2), QColor(200, 100, 1)));
    picture.Prepare();
    EXPECT_EQ(picture.Shown().pixelColor(0, 0), QColor(Qt::black));
    picture.ShowFadePass(true, 15, 0); // a step of 17 from dark grey 2; below 2 stays 2
    EXPECT_EQ(picture.Shown().pixelColor(0, 0), QColor(19, 19, 2));
    // Seven steps give 2 + 7 × 17 = 121: red has reached that, while green has stopped at its own
    // 100.
    picture.ShowFadePass(true, 15, 6);
    EXPECT_EQ(picture.Shown().pixelColor(0, 0), QColor(121, 100, 2));
    picture.ShowFadePass(true, 30, 30); // 31 passes of 8 would stop at 250: the last shows all
    EXPECT_EQ(picture.Shown().pixelColor(0, 0), QColor(200, 100, 1));
    // The first pass out already takes off one step: 200 - 17 = 183, 100 - 17 = 83, and 1 stops at
    // 0.
    picture.ShowFadePass(false, 15, 0);
    EXPECT_EQ(picture.Shown().pixelColor(0, 0), QColor(183, 83, 0));
    EXPECT_TRUE(picture.IsFadingOut());
    picture.ShowFadePass(false, 30, 30);
    EXPECT_EQ(picture.Shown().pixelColor(0, 0), QColor(Qt::black));
}
