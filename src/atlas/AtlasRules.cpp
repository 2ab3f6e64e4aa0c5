/*
 * Turns sizes and rectangles handed in by the caller into positions for the parts of the atlas
 * window, and picks titles and the print permission, without keeping state between calls. The
 * welcome text and the map search look up their screen-class numbers through atlasLayout; the
 * other rules stand alone. Placement arithmetic uses exclusive right and bottom edges, so 1 is
 * added to QRect's inclusive right() and bottom() on reading, and an exclusive edge loses 1 again
 * where a QRect is built from two corners.
 */
#include "atlas/AtlasRules.h"

#include <algorithm>
#include <array>

namespace qm::atlas {

namespace {

// One row per screen class, 0 to 2, with the values in the order of AtlasLayout's fields.
// atlasLayout clamps to these three indices, so a further row needs a wider clamp there.
const std::array<AtlasLayout, 3> kLayouts = {{
    {10, 12, 24, 13, {10, 30}, 495},
    {13, 15, 40, 15, {351, 60}, 680},
    {16, 17, 50, 17, {388, 72}, 872},
}};

constexpr int kSideMargin = 10;
constexpr QSize kStickyIconSize(26, 17);
constexpr int kMapSearchWidth = 235;
constexpr int kMapSearchHeight = 330;
constexpr int kMapSearchLeastHeight = 160;
constexpr int kPadTextBox = 153; // from title left + 6 to 169

} // namespace

QString chooseThematicTitle(const QString& mapTitle)
{
    static const char* const kThemes[] = {
        "Population density",
        "Average January temperatures",
        "Average July temperatures",
        "Average yearly precipitation",
        "Agriculture and fishing",
        "Mining and manufacturing",
        "Terrain",
    };
    // The first match in list order wins, so a name that begins with another listed name would
    // have to stand before it.
    for (const char* theme : kThemes) {
        if (mapTitle.startsWith(QLatin1String(theme), Qt::CaseSensitive))
            return QString::fromLatin1(theme);
    }
    return QString::fromLatin1(kPoliticalTitle);
}

bool printAllowed(bool documentCanPrint, const QString& dgpSetting)
{
    return documentCanPrint && dgpSetting.compare(QLatin1String("y"), Qt::CaseInsensitive) != 0;
}

const AtlasLayout& atlasLayout(int screenClass)
{
    return kLayouts[std::size_t(std::clamp(screenClass, 0, 2))];
}

QRect welcomeTextRect(int screenClass, const QRect& client)
{
    const AtlasLayout& l = atlasLayout(screenClass);
    // For class 1 and a client 800 wide from 0, the margin gives 790 and the table caps it at 680,
    // so the text's last column is 679.
    const int right = std::min(client.right() + 1 - kSideMargin, l.welcomeRightLimit);
    return QRect(QPoint(l.welcomeTopLeft), QPoint(right - 1, client.bottom()));
}

QRect placePicture(const QRect& area, QSize size, bool startMap, int padRight)
{
    const int centred = area.left() + (area.width() - size.width()) / 2;
    // With an area 800 wide from 0, a map 500 wide and padRight 182, centring gives 150, which is
    // left of 192, so the map moves to 800 - 500 - 10 = 290.
    const int clearFrom = startMap ? area.left() : padRight + kSideMargin;
    const int x = centred >= clearFrom
                      ? centred
                      : std::max(area.left(), area.right() + 1 - size.width() - kSideMargin);
    const int y = area.top() + (area.height() - size.height()) / 2;
    return QRect(QPoint(x, y), size);
}

std::vector<QRect> layoutButtonRow(const QRect& client, const std::vector<QSize>& sizes)
{
    std::vector<QRect> out;
    int right = client.right() + 1 - kSideMargin;
    const int top = client.top() + kSideMargin;
    // The rectangles come out in the order of the sizes, the first one rightmost, and neighbours
    // touch without a gap.
    for (const QSize& size : sizes) {
        out.push_back(QRect(QPoint(right - size.width(), top), size));
        right -= size.width();
    }
    return out;
}

QRect stickyIconRect(const QRect& referenceButton)
{
    const int right = referenceButton.left() - kSideMargin;
    const int bottom = referenceButton.bottom() + 1;
    return QRect(QPoint(right - kStickyIconSize.width(), bottom - kStickyIconSize.height()),
                 kStickyIconSize);
}

QRect placeMapSearch(const MapSearchPlacement& in)
{
    if (in.restore)
        return in.saved;
    const int offset = atlasLayout(in.screenClass).mapSearchTopOffset;
    const int clientBottom = in.client.bottom() + 1;
    int left = 0, top = 0, right = 0, bottom = 0;
    // Needs `top` set first. With top 53 the bottom is 383, but a client bottom of 400 cuts it to
    // 370 to leave 30 pixels free.
    auto heightFromTop = [&] {
        bottom = top + kMapSearchHeight;
        if (clientBottom - 30 <= bottom)
            bottom = clientBottom - 30;
    };
    if (in.firstOrStartMap) {
        left = in.client.left() + kSideMargin;
        top = in.buttonRowBottom + offset + 50;
        right = left + kMapSearchWidth;
        heightFromTop();
    } else if (in.padVisible) {
        left = in.client.left() + in.padWidth + 20;
        top = in.buttonRowBottom + offset;
        right = left + kMapSearchWidth;
        heightFromTop();
    } else {
        // A window already placed keeps its width; its left and top are only pushed inward, and
        // its bottom edge is pulled up when it would enter the lowest 30 pixels.
        left = std::max(in.client.left() + kSideMargin, in.present.left());
        top = std::max(in.buttonRowBottom + offset, in.present.top());
        right = left + in.present.width();
        bottom = std::min(clientBottom - 30, in.present.bottom() + 1);
    }
    // The least height wins over the bottom margin: with top 53 and a client bottom of 200, the
    // limit of 170 gives way to 213.
    bottom = std::max(bottom, top + kMapSearchLeastHeight);
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

QRect placeDistanceCalculator(const QRect& client, QSize size)
{
    // Never larger than the client, so its caption, close box and every field can be reached.
    size = size.boundedTo(client.size());
    const QPoint bottomRight(client.right() + 1 - kSideMargin, client.bottom() + 1 - 5);
    QRect placed(bottomRight - QPoint(size.width(), size.height()), size);
    // With less room than the margins, the caption's side keeps inside.
    if (placed.top() < client.top())
        placed.moveTop(client.top());
    if (placed.left() < client.left())
        placed.moveLeft(client.left());
    return placed;
}

PadTitle splitPadTitle(const QString& title, bool hasOverlayList, const TextWidth& plainWidth,
                       const TextWidth& titleWidth)
{
    PadTitle out;
    const int limit = hasOverlayList ? 153 : 172;
    if (plainWidth(title) < limit) {
        out.lineOne = title;
        return out;
    }
    out.twoLines = true;
    out.height = 32;
    qsizetype space = title.lastIndexOf(u' ');
    if (space < 0) {
        out.lineTwo = title;
        return out;
    }
    QString before = title.left(space);
    // Moves the break one space to the left until the first part fits. `before` is a prefix of the
    // title, so an index found in it is valid in the title too. If "Agriculture and" is too wide,
    // "Agriculture fishing" style splitting does not occur: line two becomes "and fishing", with
    // the words in order.
    while (titleWidth(before) >= kPadTextBox) {
        const qsizetype inner = before.lastIndexOf(u' ');
        // No earlier space is left, so the first part stays as it is although it is too wide.
        if (inner < 0)
            break;
        space = inner;
        before = title.left(space);
    }
    out.lineOne = before;
    out.lineTwo = title.mid(space + 1);
    return out;
}

} // namespace qm::atlas
