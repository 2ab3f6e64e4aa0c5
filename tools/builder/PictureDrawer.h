#pragma once

// Draws the pictures and maps of the sample encyclopedia from their drawing commands
// (content/README.md), in the sizes a picture record carries.

#include "builder/Content.h"

#include <QImage>
#include <QList>
#include <QRgb>

namespace qm::builder {

class PictureDrawer {
public:
    /// `book` gives maps the places of its articles. Needs a QGuiApplication (fonts).
    explicit PictureDrawer(const content::Encyclopedia& book) : book_(book) {}

    /// The main picture, at the picture's own size.
    QImage draw(const content::Picture& picture) const;
    /// `image` scaled to fit `width` x `height`, keeping its proportions.
    static QImage fit(const QImage& image, int width, int height);
    /// A map's legend: its title and the colour of its place marks.
    QImage legend(const content::Picture& map) const;
    /// The colours the picture's commands name, for its GIF palette.
    static QList<QRgb> colours(const content::Picture& picture);

private:
    const content::Encyclopedia& book_;
};

} // namespace qm::builder
