#include "article/ui/ArticleFonts.h"

#include "platform/Cp1252.h"

#include <QGlyphRun>
#include <QImage>
#include <QPainter>

namespace qm {

namespace {

/// Bytes 0x20-0xFF of the symbol face; 0 where the face has no character.
// clang-format off
constexpr char16_t kSymbolTable[224] = {
    // 0x20
    u' ', u'!', u'\u2200', u'#', u'\u2203', u'%', u'&', u'\u220B', u'(', u')', u'\u2217', u'+',
    u',', u'\u2212', u'.', u'/',
    // 0x30
    u'0', u'1', u'2', u'3', u'4', u'5', u'6', u'7', u'8', u'9', u':', u';', u'<', u'=', u'>', u'?',
    // 0x40
    u'\u2245', u'\u0391', u'\u0392', u'\u03A7', u'\u0394', u'\u0395', u'\u03A6', u'\u0393',
    u'\u0397', u'\u0399', u'\u03D1', u'\u039A', u'\u039B', u'\u039C', u'\u039D', u'\u039F',
    // 0x50
    u'\u03A0', u'\u0398', u'\u03A1', u'\u03A3', u'\u03A4', u'\u03A5', u'\u03C2', u'\u03A9',
    u'\u039E', u'\u03A8', u'\u0396', u'[', u'\u2234', u']', u'\u22A5', u'_',
    // 0x60
    u'\u203E', u'\u03B1', u'\u03B2', u'\u03C7', u'\u03B4', u'\u03B5', u'\u03C6', u'\u03B3',
    u'\u03B7', u'\u03B9', u'\u03D5', u'\u03BA', u'\u03BB', u'\u03BC', u'\u03BD', u'\u03BF',
    // 0x70
    u'\u03C0', u'\u03B8', u'\u03C1', u'\u03C3', u'\u03C4', u'\u03C5', u'\u03D6', u'\u03C9',
    u'\u03BE', u'\u03C8', u'\u03B6', u'{', u'|', u'}', u'\u223C', 0,
    // 0x80
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 0x90
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 0xA0
    u'\u20AC', u'\u03D2', u'\u2032', u'\u2264', u'\u2044', u'\u221E', u'\u0192', u'\u2663',
    u'\u2666', u'\u2665', u'\u2660', u'\u2194', u'\u2190', u'\u2191', u'\u2192', u'\u2193',
    // 0xB0
    u'\u00B0', u'\u00B1', u'\u2033', u'\u2265', u'\u00D7', u'\u221D', u'\u2202', u'\u2022',
    u'\u00F7', u'\u2260', u'\u2261', u'\u2248', u'\u2026', u'\u23D0', u'\u23AF', u'\u21B5',
    // 0xC0
    u'\u2135', u'\u2111', u'\u211C', u'\u2118', u'\u2297', u'\u2295', u'\u2205', u'\u2229',
    u'\u222A', u'\u2283', u'\u2287', u'\u2284', u'\u2282', u'\u2286', u'\u2208', u'\u2209',
    // 0xD0
    u'\u2220', u'\u2207', u'\u00AE', u'\u00A9', u'\u2122', u'\u220F', u'\u221A', u'\u22C5',
    u'\u00AC', u'\u2227', u'\u2228', u'\u21D4', u'\u21D0', u'\u21D1', u'\u21D2', u'\u21D3',
    // 0xE0
    u'\u25CA', u'\u2329', u'\u00AE', u'\u00A9', u'\u2122', u'\u2211', u'\u239B', u'\u239C',
    u'\u239D', u'\u23A1', u'\u23A2', u'\u23A3', u'\u23A7', u'\u23A8', u'\u23A9', u'\u23AA',
    // 0xF0
    0, u'\u232A', u'\u222B', u'\u2320', u'\u23AE', u'\u2321', u'\u239E', u'\u239F', u'\u23A0',
    u'\u23A4', u'\u23A5', u'\u23A6', u'\u23AB', u'\u23AC', u'\u23AD', 0,
};
// clang-format on

/// Pixel sizes of S at 96 dots an inch: 10, 11 and 13 points; S - 2 for the small slots.
int pixels(int points)
{
    return (points * 96 + 36) / 72;
}

QFont face(const QString& family, int points, bool bold = false, bool italic = false)
{
    QFont font(family);
    font.setPixelSize(pixels(points));
    font.setBold(bold);
    font.setItalic(italic);
    font.setKerning(false);
    return font;
}

/// Only the symbol face shows its bytes through the symbol table. The mathematics face is a
/// Latin face: its letters and digits stay as written and its signs are Windows-1252's own
/// (×, ÷, ±, ·, °, ², µ ...).
bool isSymbolSlot(int slot)
{
    return slot == kFontSymbol;
}

} // namespace

char16_t symbolToUnicode(unsigned char byte)
{
    if (byte < 0x20)
        return u' ';
    const char16_t c = kSymbolTable[byte - 0x20];
    return c != 0 ? c : u' ';
}

ArticleFonts::ArticleFonts(int fontSize)
{
    create(fontSize);
}

void ArticleFonts::create(int fontSize)
{
    const int s = fontSize == 2 ? 13 : fontSize == 1 ? 11 : 10;
    const QString sans = QStringLiteral("Liberation Sans");
    const QString serif = QStringLiteral("Liberation Serif");
    fonts_[kFontPlain] = face(sans, s);
    fonts_[kFontBold] = face(sans, s, true);
    fonts_[kFontItalic] = face(sans, s, false, true);
    fonts_[kFontFixed] = face(QStringLiteral("Liberation Mono"), s);
    fonts_[kFontSmall] = face(sans, s - 2);
    fonts_[kFontSmallLowered] = face(sans, s - 2);
    fonts_[kFontSymbol] = face(serif, s);
    fonts_[kFontMath] = face(serif, s, false, true); // formulas are set in italic
    fonts_[kFontSmallItalic] = face(sans, s - 2, false, true);
    fonts_[kFontSmallItalicLowered] = face(sans, s - 2, false, true);
    fonts_[kFontLink] = fonts_[kFontPlain];
    fonts_[kFontLink].setUnderline(true);
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
        metrics_[i].emplace(fonts_[i]);
        widths_[i].fill(-1);
        rawFonts_[i].reset();
        masks_[i].clear();
    }
}

QString ArticleFonts::decode(int slot, std::string_view bytes)
{
    QString text;
    if (isSymbolSlot(slot)) {
        text.reserve(static_cast<qsizetype>(bytes.size()));
        for (const char c : bytes)
            text += QChar(symbolToUnicode(static_cast<unsigned char>(c)));
        return text;
    }
    text = fromCp1252(bytes);
    for (QChar& c : text) {
        if (c.unicode() < 0x20)
            c = u' ';
    }
    return text;
}

int ArticleFonts::width(int slot, std::string_view bytes) const
{
    auto& table = widths_[static_cast<std::size_t>(slot)];
    int total = 0;
    for (const char c : bytes) {
        int& w = table[static_cast<unsigned char>(c)];
        if (w < 0)
            w = metrics(slot).horizontalAdvance(decode(slot, std::string_view(&c, 1)));
        total += w;
    }
    return total;
}

const QRawFont& ArticleFonts::rawFont(int slot) const
{
    auto& raw = rawFonts_[static_cast<std::size_t>(slot)];
    if (!raw)
        raw = QRawFont::fromFont(font(slot));
    return *raw;
}

void ArticleFonts::drawCharacters(QPainter& painter, int slot, const QString& shown,
                                  const std::vector<int>& xs, int baseline) const
{
    if (font(slot).underline() && !shown.isEmpty()) {
        // A link's characters are drawn in its face without the underline, then one line is
        // drawn under the whole run, as text drawn at once is underlined: underlined one by
        // one, each by its own advance, the line has gaps and darker overlaps.
        drawCharacters(painter, kFontPlain, shown, xs, baseline); // the link face, not underlined
        const QFontMetrics& m = metrics(slot);
        const int left = xs.front();
        const int right =
            xs[static_cast<std::size_t>(shown.size() - 1)] + m.horizontalAdvance(shown.back());
        painter.fillRect(
            QRect(left, baseline + m.underlinePos(), right - left, std::max(1, m.lineWidth())),
            painter.pen().color());
        return;
    }
    if (QImage* page = directTarget(painter)) {
        blendCharacters(*page, painter, slot, shown, xs, baseline);
        return;
    }
    // Shaping each character as text of its own costs more than the rest of opening an
    // article; the glyphs are the same, so the face's glyphs are placed directly.
    const QRawFont& raw = rawFont(slot);
    const QList<quint32> glyphs =
        raw.isValid() ? raw.glyphIndexesForString(shown) : QList<quint32>();
    const bool mapped = glyphs.size() == shown.size();
    QList<quint32> runGlyphs;
    QList<QPointF> positions;
    std::optional<int> origin;
    for (qsizetype c = 0; c < shown.size(); ++c) {
        const int x = xs[static_cast<std::size_t>(c)];
        if (mapped && glyphs[c] != 0) {
            if (!origin)
                origin = x;
            runGlyphs.append(glyphs[c]);
            positions.append(QPointF(x - *origin, 0)); // relative to the first glyph
        } else {
            painter.drawText(QPoint(x, baseline), QString(shown[c]));
        }
    }
    if (runGlyphs.isEmpty())
        return;
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes(runGlyphs);
    run.setPositions(positions);
    painter.drawGlyphRun(QPointF(*origin, baseline), run);
}

void ArticleFonts::drawThroughQt(QPainter& painter, int slot, QChar c, QPoint origin) const
{
    const QRawFont& raw = rawFont(slot);
    const QList<quint32> glyph =
        raw.isValid() ? raw.glyphIndexesForString(QString(c)) : QList<quint32>();
    if (glyph.size() != 1 || glyph[0] == 0) {
        painter.drawText(origin, QString(c));
        return;
    }
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes(glyph);
    run.setPositions({QPointF(0, 0)});
    painter.drawGlyphRun(origin, run);
}

void ArticleFonts::blendCharacters(QImage& page, QPainter& painter, int slot, const QString& shown,
                                   const std::vector<int>& xs, int baseline) const
{
    GlyphMaskSet& masks = masks_[static_cast<std::size_t>(slot)];
    const QRgb ink = painter.pen().color().rgba();
    const PagePixels pixels(page);
    for (qsizetype c = 0; c < shown.size(); ++c) {
        const QChar ch = shown[c];
        const GlyphMask* mask = masks.find(ch.unicode());
        if (!mask) {
            mask = &masks.make(ch.unicode(), 4 * metrics(slot).height(),
                               [&](QPainter& p, QPoint origin) {
                                   p.setFont(font(slot));
                                   drawThroughQt(p, slot, ch, origin);
                               });
        }
        const int x = xs[static_cast<std::size_t>(c)];
        if (mask->blendable)
            masks.blend(pixels, *mask, x, baseline, ink);
        else
            drawThroughQt(painter, slot, ch, QPoint(x, baseline));
    }
}

int QtTextMeasurer::fontLineHeight()
{
    const QFontMetrics& m = fonts_.metrics(kFontPlain);
    return m.height() + std::max(0, m.leading());
}

int QtTextMeasurer::indentUnit()
{
    // The space of a device's default font: a 16-pixel bold sans face.
    static const int unit = [] {
        QFont system(QStringLiteral("Liberation Sans"));
        system.setPixelSize(16);
        system.setBold(true);
        return QFontMetrics(system).horizontalAdvance(u' ');
    }();
    return unit;
}

} // namespace qm
