/*
 * Computes where the panes, buttons, title and picture of a media window go, from a screen class
 * and the current window size. Pane geometry rests on screenValues and on paneTop, where the left
 * column begins. Callers pass a rectangle in and get a new one back; only keepPaneInside carries
 * state between calls, in the caller's PaneMemory. The last functions map a media kind or RIN to a
 * folder, refusal text, file name or topic.
 */
#include "media/ui/main/MediaWinLayout.h"

#include "data/reference/DataDirType.h"
#include "data/reference/NotSupportedError.h"
#include "data/reference/Reference.h"
#include "data/rin/Rin.h"
#include "platform/RectEdges.h"

#include <algorithm>
#include <array>

namespace qm::media {

namespace {

constexpr std::array<ScreenValues, 3> kScreen{{
    {19, 16, 8, 115, 195, 205, 232, 225, 0, 13},
    {19, 20, 10, 151, 195, 205, 297, 254, 31, 31},
    {19, 26, 13, 202, 232, 242, 401, 320, 29, 29},
}};

// Left and right edge of slots 1 to 6 per screen class; every slot runs from y 10 to B+10.
constexpr int kSlots[3][6][2] = {
    {{564, 630}, {471, 563}, {380, 470}, {315, 379}, {225, 314}, {0, 0}},
    {{690, 790}, {585, 689}, {465, 584}, {377, 464}, {254, 376}, {143, 253}},
    {{888, 1014}, {756, 887}, {603, 755}, {483, 602}, {320, 482}, {170, 319}},
};

constexpr int kTitleRight = 1014;

int classIndex(int screenClass)
{
    // An out-of-range class takes the nearest row, so table lookups stay in bounds: 7 reads row 2.
    return std::clamp(screenClass, 0, 2);
}

int bottomEdge(const QRect& r)
{
    // QRect::bottom() is y + height - 1; this edge lies one past it and compares directly with
    // limits such as clientHeight - 10.
    return r.y() + r.height();
}

} // namespace

const ScreenValues& screenValues(int screenClass)
{
    return kScreen[static_cast<std::size_t>(classIndex(screenClass))];
}

QRect buttonSlot(int screenClass, int slot)
{
    const int c = classIndex(screenClass);
    if (slot < 1 || slot > 6 || (slot == 6 && c == 0))
        return {};
    const auto& s = kSlots[c][slot - 1];
    return edges(s[0], 10, s[1], screenValues(c).button + 10);
}

int paneTop(int screenClass)
{
    const ScreenValues& v = screenValues(screenClass);
    return v.band + v.button + v.gap;
}

QRect sidePaneRect(int screenClass, int clientHeight)
{
    return edges(10, paneTop(screenClass), screenValues(screenClass).paneRight, clientHeight - 10);
}

int captionPaneHeight(int screenClass, int clientHeight, bool sidePaneOpen)
{
    // The class follows the screen's width only: a wide but short screen would otherwise give
    // the caption the height of a taller screen and squeeze the panes above it.
    const int column = clientHeight - 10 - paneTop(screenClass);
    // With clientHeight 400 on class 2 the column is 400 - 10 - 58 = 332, so an open side pane
    // limits the caption to 132 instead of 202. A negative column gives 0.
    const int room = sidePaneOpen ? column * 2 / 5 : column;
    return std::clamp(room, 0, screenValues(screenClass).captionHeight);
}

QRect captionPaneRect(int screenClass, int clientHeight, bool sidePaneOpen)
{
    const ScreenValues& v = screenValues(screenClass);
    const int height = captionPaneHeight(screenClass, clientHeight, sidePaneOpen);
    return edges(10, clientHeight - height - 10, v.captionWidth + 10, clientHeight - 10);
}

QRect fitAboveCaption(int screenClass, const QRect& pane, const QRect& caption)
{
    if (bottomEdge(pane) <= caption.y() || pane.x() > screenValues(screenClass).paneRight + 10)
        return pane;
    return edges(pane.x(), pane.y(), pane.x() + pane.width(), caption.y() - 10);
}

QRect growIntoCaptionRoom(int screenClass, const QRect& pane, int clientHeight)
{
    const int bottom = clientHeight - 10;
    if (bottomEdge(pane) >= bottom || pane.x() > screenValues(screenClass).paneRight + 10)
        return pane;
    return edges(pane.x(), pane.y(), pane.x() + pane.width(), bottom);
}

std::optional<QRect> keepPaneInside(int screenClass, const QRect& pane, int clientHeight,
                                    bool shorter, bool taller, PaneMemory& memory)
{
    const int bottom = clientHeight - 10;
    QRect kept = pane;
    if (shorter) {
        if (pane.height() <= screenValues(screenClass).captionHeight / 2 ||
            bottomEdge(pane) < bottom)
            return std::nullopt;
        // Stored on the first shrink only: a later one sees a pane already cut, and its height
        // would overwrite the one to restore.
        if (memory.height == 0)
            memory.height = pane.height();
        kept.setBottom(bottom - 1);
        return kept;
    }
    if (!taller || memory.height == 0)
        return std::nullopt;
    if (pane.height() < memory.height)
        kept.setBottom(bottom - 1);
    // Growth may take several calls: a pane at y 58 cut from 532 to 432 reaches 492 at
    // clientHeight 560 and the memory stays. At 700 it would reach 632, so it gets 532 and the
    // memory is cleared.
    if (kept.height() >= memory.height) {
        kept.setHeight(memory.height);
        memory.height = 0;
    }
    return kept;
}

QSize availableRoom(int screenClass, QSize size)
{
    const ScreenValues& v = screenValues(screenClass);
    return {size.width() - 28, size.height() - v.band - v.button - 43 - v.heightLoss};
}

QRect placePicture(int screenClass, QSize size, QSize picture)
{
    const int c = classIndex(screenClass);
    const QSize room = availableRoom(c, size);
    const int slotLeft = buttonSlot(c, 5).x();
    int top = paneTop(c) + 4;
    // Class 0 and pictures taller than the room keep the fixed top. On class 2 a picture 300 high
    // in a window 768 high gets (768 - 4 + 58 + 4 - 300 - 29) / 2 = 248.
    if (c > 0 && picture.height() <= room.height())
        top =
            (size.height() - 4 + paneTop(c) + 4 - picture.height() - screenValues(c).centreBelow) /
            2;
    int left = 0;
    // On class 2 at window width 1024, a picture up to 676 wide is centred between 320 and 1020,
    // so 400 wide starts at 470. Up to 996 it ends 14 before the right edge; a wider one starts at
    // 14.
    if (picture.width() > room.width() - slotLeft)
        left = picture.width() > room.width() ? 14 : size.width() - 14 - picture.width();
    else
        left = c == 0 ? slotLeft : (size.width() - 4 + slotLeft - picture.width()) / 2;
    return QRect(QPoint(left, top), picture);
}

TitleFit fitTitle(int screenClass, const QString& title, int viewerLeft, TitleMeasurer& measure,
                  std::optional<int> chosen, int previousAlign)
{
    const int band = screenValues(screenClass).band;
    // With viewerLeft 330, a line up to 684 wide gives TitleLeft and up to 1004 TitleRight; beyond
    // that the line height decides.
    const auto alignAt = [&](int tenths) -> std::optional<int> {
        const int width = measure.lineWidth(title, tenths);
        if (width <= kTitleRight - viewerLeft)
            return TitleLeft;
        if (width <= kTitleRight - 10)
            return TitleRight;
        if (measure.lineHeight(tenths) <= band)
            return TitleWrapped;
        return std::nullopt;
    };
    if (chosen)
        return {*chosen, alignAt(*chosen).value_or(previousAlign)};
    int tenths = 160;
    // Every alignment is tried before the size drops, so a wrapped title at 160 wins over an
    // unwrapped one at 157. The last size tried is 103; the loop then leaves 100, hence the 3
    // added back below.
    for (; tenths > 100; tenths -= 3) {
        if (auto align = alignAt(tenths))
            return {tenths, *align};
    }
    return {tenths + 3, previousAlign};
}

std::optional<int> folderForKind(std::uint32_t kind)
{
    // CReference knows the folder of each kind, so a temporary item carrying only the kind is
    // enough to ask it.
    CReference item;
    item.SetMediaType(kind);
    try {
        return item.GetLocationIndex();
    } catch (const NotSupportedError&) {
        return std::nullopt;
    }
}

QString restrictionMessage(std::uint32_t kind, const QString& dva, const QString& dsc)
{
    const auto on = [](const QString& value) {
        return value.compare(QLatin1String("y"), Qt::CaseInsensitive) == 0;
    };
    // Kinds are tested as bits, and a setting counts only as "y" or "Y", not "yes". If both
    // refusals apply, this one is returned.
    if ((kind & 0x4A600u) && on(dva))
        return QStringLiteral("Videos, Animations, and Simulations have been disabled.");
    if ((kind & 0x11000u) && on(dsc))
        return QStringLiteral("Sounds have been disabled.");
    return {};
}

bool isSoundClip(std::uint32_t rin)
{
    return rin >= 6'000'000 && rin <= 6'999'999;
}

QString soundClipPath(const QString& folder, std::uint32_t rin)
{
    // The millions are dropped and the rest padded to six digits: 6001234 gives AU001234.mov. No
    // separator is inserted, so folder must bring its own.
    return folder + QStringLiteral("AU%1.mov").arg(rin % 1'000'000, 6, 10, QLatin1Char('0'));
}

int instructionTopic(std::uint32_t kind)
{
    switch (kind) {
    case MEDIA_ANIMATION:
        return 29465;
    case MEDIA_SIMULATION:
        return 29466;
    case MEDIA_PHOTOBUBBLES:
        return 29467;
    case MEDIA_PICTUREANDSOUND:
    case MEDIA_SOUND:
        return 29468;
    case MEDIA_VIDEO:
        return 29469;
    case MEDIA_PICTURE:
        return 29470;
    default:
        return 0;
    }
}

} // namespace qm::media
