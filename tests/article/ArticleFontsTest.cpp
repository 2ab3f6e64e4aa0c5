// The article's screen faces: what a face shows for its bytes, and characters drawn through
// the pane's own glyph masks against Qt's drawing.

#include "article/ui/ArticleFonts.h"

#include "article/ui/ArticlePrinting.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <array>
#include <gtest/gtest.h>

using namespace qm;

// The mathematics face is a Latin face set in italic: a formula reads as written. Only the
// symbol face shows Greek and signs from its own table; the print fonts show the same.
TEST(ArticleFonts, MathematicsRunsKeepTheirLatinLetters)
{
    const struct {
        int slot;
        std::string bytes;
        QString shown;
    } cases[] = {
        {kFontMath, "E = mc", QStringLiteral("E = mc")},
        {kFontMath, "F = G", QStringLiteral("F = G")},
        {kFontMath, "F = m \xd7 a", QStringLiteral("F = m \u00d7 a")},
        {kFontMath, "/ r", QStringLiteral("/ r")},
        {kFontSymbol, "mc", QStringLiteral("\u03bc\u03c7")},
        {kFontSymbol, "p\xd6", QStringLiteral("\u03c0\u221a")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ArticleFonts::decode(c.slot, c.bytes), c.shown) << c.bytes;
        EXPECT_EQ(PrintFonts::decode(c.slot, c.bytes), c.shown) << c.bytes;
    }
    const ArticleFonts fonts(1);
    EXPECT_TRUE(fonts.font(kFontMath).italic());
    EXPECT_EQ(fonts.font(kFontMath).family(), fonts.font(kFontSymbol).family()) << "a serif face";
}

// Characters drawn by drawCharacters look exactly as each drawn as text of its own at the same
// place, by Qt: plain and bold Latin-1, the symbol face's Greek and signs (some of which the face
// lacks, so they come from another face) and italic mathematics; in each ink
// on each ground the text pane uses, on the page's image formats, with characters cut by the
// image's edges and characters packed so tightly that they overlap. A clipped painter (drawn by
// Qt's glyph runs) gives the same pixels for characters at their measured places.
TEST(ArticleFonts, CharactersDrawnMatchOneByOneDrawingByQt)
{
    const ArticleFonts fonts(1);
    struct Case {
        int slot;
        std::string bytes;
    };
    const Case cases[] = {
        {kFontPlain, "Mars, \xe9t\xe9 & 4th Wij"},
        {kFontBold, "Jupiter"},
        {kFontItalic, "fly ff"},
        {kFontSmallLowered, "2x"},
        {kFontSymbol, "abg \x22\xa5\xb5\xd6"},
        {kFontMath, "\xe6\xe7\xf2\xe5"},
        {kFontFixed, "a_b|c"},
    };
    struct Look {
        QColor ink;
        QColor ground;
        QImage::Format format;
    };
    const Look looks[] = {
        {Qt::black, QColor(255, 255, 231), QImage::Format_RGB32}, // text on the page
        {Qt::red, QColor(255, 255, 231), QImage::Format_RGB32},   // a search hit
        {Qt::blue, QColor(255, 255, 0), QImage::Format_RGB32},    // a link on a stored mark
        {Qt::red, QColor(255, 255, 0), QImage::Format_RGB32},     // a hit on a stored mark
        {Qt::blue, QColor(10, 36, 106), QImage::Format_RGB32},    // on a selection colour
        {QColor(30, 106, 200), QColor(244, 226, 56), QImage::Format_ARGB32_Premultiplied},
    };
    for (const Case& c : cases) {
        const QString shown = ArticleFonts::decode(c.slot, c.bytes);
        for (const int spacing : {0, -3}) { // as measured, and overlapping
            std::vector<int> xs;
            int x = -4; // the first character cut by the left edge
            for (std::size_t i = 0; i < c.bytes.size(); ++i) {
                xs.push_back(x);
                x += std::max(1, fonts.width(c.slot, std::string_view(c.bytes).substr(i, 1)) +
                                     spacing);
            }
            for (const Look& look : looks) {
                // The last character is cut by the right edge, the descenders by the bottom.
                const QSize size(std::max(x - 3, 8), fonts.metrics(c.slot).ascent() + 3);
                auto draw = [&](int how) {
                    QImage image(size, look.format);
                    image.fill(look.ground);
                    QPainter p(&image);
                    p.setFont(fonts.font(c.slot));
                    p.setPen(look.ink);
                    const int baseline = fonts.metrics(c.slot).ascent();
                    if (how == 2)
                        p.setClipRect(image.rect());
                    if (how == 0) {
                        for (qsizetype i = 0; i < shown.size(); ++i)
                            p.drawText(QPoint(xs[std::size_t(i)], baseline), QString(shown[i]));
                    } else {
                        fonts.drawCharacters(p, c.slot, shown, xs, baseline);
                    }
                    return image;
                };
                const QImage byQt = draw(0);
                EXPECT_EQ(draw(1), byQt) << "slot " << c.slot << " spacing " << spacing << " ink "
                                         << look.ink.name().toStdString();
                // Qt's glyph run draws a face's characters after those of another face, so
                // only characters that do not overlap come out the same as one by one.
                if (spacing == 0) {
                    EXPECT_EQ(draw(2), byQt) << "clipped, slot " << c.slot;
                }
            }
        }
    }
}
