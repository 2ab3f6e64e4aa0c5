// Captions of drop-down tiles stay clear of the arrow, smaller or cut only when they must.
#include "ui/ChoiceCaption.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

namespace {

constexpr int kArrow = 12;

QFont tileFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    return font;
}

int widest(const qm::FittedCaption& fitted)
{
    int w = 0;
    for (const QString& line : fitted.lines)
        w = std::max(w, QFontMetrics(fitted.font).horizontalAdvance(line));
    return w;
}

} // namespace

TEST(ChoiceCaption, ACaptionIsCentredClearOfTheArrowAndCutOnlyWhenItMust)
{
    const QFont font = tileFont();
    const int categories = QFontMetrics(font).horizontalAdvance(QStringLiteral("All Categories"));
    const int beyond =
        QFontMetrics(font).horizontalAdvance(QStringLiteral("To the Moon and Beyond"));
    struct Case {
        QString caption;
        int tileWidth;
        bool wholeTile; // centred across the whole tile, as drawn when there is room
        bool sameFont;
        bool cut;
    } cases[] = {
        {QStringLiteral("History"), 96, true, true, false},
        // Centred across the tile it would run into the arrow; left of the arrow it fits.
        {QStringLiteral("All Categories"), categories + kArrow + 4, false, true, false},
        // Wider than the room left of the arrow by a pixel or two: a little smaller.
        {QStringLiteral("Space Age:\n To the Moon and Beyond"), beyond + kArrow, false, false,
         false},
        {QStringLiteral("A caption far too long for any tile of this size"), 96, false, false,
         true},
    };
    for (const Case& c : cases) {
        const QSize tile(c.tileWidth, 26);
        const qm::FittedCaption fitted = qm::fitChoiceCaption(c.caption, font, tile, kArrow);
        SCOPED_TRACE(c.caption.toStdString());
        EXPECT_EQ(fitted.area.width() == tile.width(), c.wholeTile);
        EXPECT_EQ(fitted.font == font, c.sameFont);
        EXPECT_EQ(fitted.cut, c.cut);
        // Every line ends left of the arrow.
        const int right = fitted.area.left() + (fitted.area.width() + widest(fitted)) / 2;
        EXPECT_LE(right, tile.width() - kArrow);
        EXPECT_EQ(qm::choiceCaptionTip(c.caption, fitted),
                  c.cut ? c.caption.simplified() : QString());
    }
}
