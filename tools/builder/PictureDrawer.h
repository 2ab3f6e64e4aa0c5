#pragma once

// Draws the pictures and maps of the sample encyclopedia from their drawing commands
// (content/README.md), in the sizes a picture record carries.

#include "builder/Content.h"
#include "builder/MapLabels.h"

#include <QImage>
#include <QList>
#include <QPointF>
#include <QRgb>
#include <cstdint>
#include <string>
#include <vector>

namespace qm::builder {

/// The pictures a picture record carries, as GIF bytes. The legend is empty for pictures.
struct PictureGifs {
    std::vector<std::uint8_t> main;      ///< the picture window's picture
    std::vector<std::uint8_t> thumbnail; ///< thumbnails in lists and film strips, without words
    std::vector<std::uint8_t> small;     ///< previews and inline pictures in articles
    std::vector<std::uint8_t> legend;    ///< maps: legend and locator
};

/// Largest sizes of the scaled pictures; each keeps the main picture's proportions.
inline constexpr int kThumbnailWidth = 96, kThumbnailHeight = 72;
inline constexpr int kSmallWidth = 200, kSmallHeight = 150;

class PictureDrawer {
public:
    /// `book` gives maps the places of its hand-written articles; each map writes the names
    /// `namesFirst` gives it before the rest. Needs a QGuiApplication (fonts).
    explicit PictureDrawer(const content::Encyclopedia& book, MapNamesFirst namesFirst = {})
        : book_(book)
        , namesFirst_(std::move(namesFirst))
    {
    }

    /// The main picture, at the picture's own size. Without `withWords` its texts, labels and
    /// place names are left out (thumbnails: shrunk to a few pixels they cannot be read).
    QImage draw(const content::Picture& picture, bool withWords = true) const;
    /// `image` scaled to fit `width` x `height`, keeping its proportions.
    static QImage fit(const QImage& image, int width, int height);
    /// A map's legend: its title and the colour of its place marks.
    QImage legend(const content::Picture& map) const;
    /// The colours the picture's commands name, for its GIF palette.
    static QList<QRgb> colours(const content::Picture& picture);
    /// Every picture of the record, drawn and encoded.
    PictureGifs render(const content::Picture& picture) const;

private:
    const content::Encyclopedia& book_;
    MapNamesFirst namesFirst_;
};

} // namespace qm::builder
