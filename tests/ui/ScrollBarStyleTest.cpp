// The reader's scroll bars: a thumb that stands out from its track, and no thumb at all when
// there is nothing to scroll.
#include "ui/ScrollBarStyle.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

QImage shown(int maximum)
{
    qm::ScrollBarStyle style;
    QScrollBar bar(Qt::Vertical);
    bar.setStyle(&style);
    bar.resize(17, 200);
    bar.setRange(0, maximum);
    bar.setPageStep(50);
    return bar.grab().toImage();
}

} // namespace

TEST(ScrollBarStyle, TheThumbStandsOutAndABarWithNothingToScrollHasNone)
{
    const QImage scrolling = shown(100);
    const int x = scrolling.width() / 2;
    // At the top, the thumb lies just below the up arrow; the track shows at the foot.
    const int thumbGrey = qGray(scrolling.pixel(x, scrolling.width() + 6));
    const int trackGrey = qGray(scrolling.pixel(x, scrolling.height() - scrolling.width() - 6));
    EXPECT_GT(trackGrey - thumbGrey, 25);

    const QImage still = shown(0);
    EXPECT_GT(qGray(still.pixel(x, still.height() / 2)) - thumbGrey, 25);
}
