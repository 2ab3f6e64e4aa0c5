#pragma once

// The start menu's layout for each screen class: the thirteen picture buttons with their
// commands and places, the two group pictures and the update reminder's text box. Plain data,
// shared by the menu window and by the art generator, which draws the pictures to fit it.

#include <array>

namespace qm::mainmenu {

inline constexpr int kScreenClasses = 3;
inline constexpr int kButtonCount = 13;

inline constexpr int kBackgroundBitmap = 8048;
inline constexpr int kGroupABitmap = 8277; ///< lit while a browse button is highlighted
inline constexpr int kGroupBBitmap = 8274; ///< lit while a search button is highlighted

/// The row of the companion suite: it is never highlighted and ends a hit test empty.
inline constexpr int kSuiteRow = 10;

enum class Group { None, A, B };

struct Box {
    int left, top, right, bottom;
};

struct Point {
    int x, y;
};

/// One picture button. Only left and top of each box place it: the hot rectangle is the hover
/// picture's own size from there. Right and bottom give the size the picture is drawn at.
struct ButtonRow {
    int bitmap;
    int command;
    Group group;
    std::array<Box, kScreenClasses> box;
};

inline constexpr std::array<ButtonRow, kButtonCount> kButtons{{
    {7877, 8002, Group::A, {{{254, 118, 398, 159}, {320, 147, 495, 199}, {410, 189, 639, 254}}}},
    {7924, 8005, Group::A, {{{254, 158, 349, 200}, {320, 198, 435, 249}, {410, 253, 558, 318}}}},
    {8015, 9040, Group::A, {{{254, 199, 437, 240}, {320, 248, 551, 300}, {410, 317, 707, 383}}}},
    {8006, 8007, Group::B, {{{139, 40, 241, 80}, {176, 45, 300, 99}, {223, 62, 383, 127}}}},
    {7918, 8003, Group::B, {{{148, 79, 241, 119}, {193, 98, 300, 148}, {248, 126, 383, 190}}}},
    {7863, 8008, Group::B, {{{113, 118, 241, 159}, {139, 147, 300, 199}, {177, 189, 383, 254}}}},
    {7976, 8006, Group::B, {{{99, 158, 241, 200}, {117, 198, 300, 249}, {151, 253, 383, 318}}}},
    {8021, 8009, Group::B, {{{83, 199, 241, 240}, {103, 248, 300, 300}, {126, 317, 383, 383}}}},
    {8012, 8009, Group::None, {{{478, 79, 618, 119}, {591, 98, 774, 148}, {760, 126, 988, 190}}}},
    {7891, 201, Group::None, {{{418, 118, 618, 159}, {516, 147, 774, 199}, {656, 189, 988, 254}}}},
    {8256, 203, Group::None, {{{408, 160, 616, 198}, {510, 202, 770, 251}, {662, 257, 987, 319}}}},
    {8210, 202, Group::A, {{{254, 79, 403, 119}, {320, 98, 504, 148}, {410, 126, 648, 190}}}},
    {7930, 9004, Group::None, {{{534, 388, 618, 430}, {671, 486, 774, 539}, {848, 619, 994, 693}}}},
}};

/// The box of `row` at `screenClass` ended where the box of a button below it begins: the
/// table's boxes share their edge lines (and at screen class 1 the suite's box reaches into the
/// spotlight's), and a button's pictures drawn to this box never cover another's.
constexpr Box pictureBox(int row, int screenClass)
{
    const auto cls = static_cast<std::size_t>(screenClass);
    const Box own = kButtons[static_cast<std::size_t>(row)].box[cls];
    Box fitted = own;
    for (const ButtonRow& other : kButtons) {
        const Box b = other.box[cls];
        const bool below = b.top > own.top && b.top < fitted.bottom;
        if (below && b.left < own.right && own.left < b.right)
            fitted.bottom = b.top;
    }
    return fitted;
}

/// The row of the update-now button, whose choice carries the reminder state as extra value.
inline constexpr int kUpdateNowRow = 8;

inline constexpr std::array<Point, kScreenClasses> kGroupAPos{{{254, 0}, {320, 0}, {410, 0}}};
inline constexpr std::array<Point, kScreenClasses> kGroupBPos{{{59, 0}, {76, 0}, {102, 0}}};

/// Where the update reminder's text is drawn, and its point size.
inline constexpr std::array<Box, kScreenClasses> kReminderBox{
    {{427, 38, 616, 78}, {527, 50, 770, 100}, {676, 64, 984, 124}}};
inline constexpr std::array<int, kScreenClasses> kReminderPoints{12, 16, 20};

} // namespace qm::mainmenu
