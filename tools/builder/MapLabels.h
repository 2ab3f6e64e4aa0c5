#pragma once

// The names a map writes and where: each name tries the spots round its mark in turn and is
// left out where none is free, or where the same name already stands by a mark close by
// (several articles naming one town). A country's name stands over its land. The layout is
// made once, and the picture drawer, the atlas's place lists and their check all read it, so
// a place counts as named on a map only where its name is drawn.

#include "builder/Content.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qm::builder {

/// A place of a hand-written article on a map, and where it lies on the map.
struct MapPlace {
    std::string name;
    QPointF at;
};

/// The places of `book`'s hand-written articles inside `map`, as a "places" command draws them.
std::vector<MapPlace> mapPlaces(const content::Encyclopedia& book, const content::Picture& map);

/// The font of map names and texts, `pixels` high.
QFont mapFont(double pixels, bool bold = false);

/// The caption box the picture window opens below a caption's hot spot (media/ui/CGrfPictureWin).
inline constexpr QSize kCaptionBox{240, 100};

/// Half the width of a place's dot, and the room a mark keeps clear of names.
inline constexpr double kMarkRadius = 2.5;

/// One name a map writes: a "label" (a city beside its mark), a place of a "places" command
/// that shows names, or a "name" (a country over its land, a small state beside its dot): a
/// "name" command's numbers after X Y SIZE are the top-left corners its box may take, in turn.
struct MapName {
    std::size_t command = 0; ///< its command in the map's drawing
    std::size_t item = 0;    ///< the place of a "places" command; 0 otherwise
    std::string name;        ///< Windows-1252
    QPointF mark;            ///< the point it names
    double pixels = 10;
    bool bold = false;
    std::optional<QRectF> box; ///< where it is written; none when it found no room
    std::vector<QPointF> corners; ///< a "name": where its box may go, in turn
    QPointF baseline;          ///< the left end of its baseline, when written
};

/// The names each map writes before the rest, by map code: the places the map search opens
/// on it.
using MapNamesFirst = std::map<std::string, std::vector<std::string>>;

/// The names `map` writes, in its drawing's order. The names of `first` are laid out first (a
/// "places" command that writes no names writes these): those the map's commands alone find
/// room for where they put them, then the others; then the rest in drawing order. The labels
/// (cities, and the content's own) and then the names of "name" commands go before all: where
/// they stand does not hang on what the map search opens, so the names' boxes can be hot spots.
std::vector<MapName> layOutMapNames(const content::Picture& map,
                                    const std::vector<MapPlace>& places,
                                    const std::vector<std::string>& first = {});

/// The written name `name` whose mark lies in `spot` or a few pixels from it and whose box
/// stands beside the spot, else null.
const MapName* writtenName(const std::vector<MapName>& names, const std::string& name,
                           const QRectF& spot);

/// The corners a box of `size` may take beside `mark` (a point or a small land): right of it
/// above then below, left of it, level with it, then straight above or below it.
std::vector<QPointF> besideCorners(const QRectF& mark, QSizeF size);
/// The corners a box of `size` may take centred on `at`, a line or two up or down, then beside
/// it a line at a time further out.
std::vector<QPointF> centreCorners(QPointF at, QSizeF size);
/// The size of `name` written with `metrics`.
QSizeF nameSize(const QString& name, const QFontMetricsF& metrics);

class MapLabels {
public:
    /// Names stay inside `bounds`, the picture.
    explicit MapLabels(const QRectF& bounds)
        : bounds_(bounds)
    {
    }

    /// Keeps the mark at `at` (a square `2 * radius` wide) clear of names.
    void reserveMark(QPointF at, double radius);
    /// The box for `name` beside the mark at `at`, now taken; nothing when every spot round
    /// the mark is covered or outside the picture, or the same name is already shown for a
    /// mark near this one. The name keeps out of `keepClear` (where a city's caption box may
    /// hang).
    std::optional<QRectF> place(QPointF at, const QString& name, const QFontMetricsF& metrics,
                                const std::vector<QRectF>& keepClear = {});
    /// The first free box of `size` at one of `corners`, now taken for `name` of the mark at
    /// `at`; nothing when none is free.
    std::optional<QRectF> takeFirstFree(const std::vector<QPointF>& corners, QSizeF size,
                                        const QString& name, QPointF at);
    /// Takes `box` for `name` of the mark at `at`, where another layout put it.
    void take(const QRectF& box, const QString& name, QPointF at);

private:
    bool free(const QRectF& box) const;
    bool shownNear(const QString& name, QPointF at) const;

    QRectF bounds_;
    std::vector<QRectF> marks_; ///< the marks' squares
    std::vector<QRectF> taken_; ///< the names' boxes
    std::vector<std::pair<QString, QPointF>> shown_;
};

} // namespace qm::builder
