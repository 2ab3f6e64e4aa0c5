#pragma once

// Makes the bubble files of the sample encyclopedia: each bubble view's place ("panorama:"
// in its block) is drawn by the art tool and stored as "BuNNNNNN.bub" in the "Photo" folder
// of its disc.

#include "builder/Content.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace qm::builder {

/// The bubble file of `bubble`. Throws std::invalid_argument for a place the art tool does not
/// draw.
QByteArray makeBubbleFile(const content::Picture& bubble);

/// Writes the bubble file of every bubble view of `book` into "Photo" under the data folder
/// `dataFolder` gives for its disc; a line for the report, empty when there are none.
QString writeBubbleViews(const content::Encyclopedia& book,
                         const std::function<QString(int disc)>& dataFolder);

} // namespace qm::builder
