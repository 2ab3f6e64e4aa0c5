// Pictures of the dictionary tab: the Go button and the two faces of the toggle between the
// word list and the definitions.

#include "artgen/ArtKit.h"

namespace qm::art {
namespace {

const ArtRegistration kGo(buttonFaces(QStringLiteral("dictionary Go"), QSize(44, 26),
                                      QStringLiteral("Go"), Symbol::None,
                                      {{449, Face::Normal}, {448, Face::Pressed}}));
const ArtRegistration kWordList(buttonFaces(QStringLiteral("dictionary Word List"), QSize(96, 26),
                                            QStringLiteral("Word List"), Symbol::Outline,
                                            {{451, Face::Normal}, {450, Face::Pressed}}));
const ArtRegistration kDefinitions(buttonFaces(QStringLiteral("dictionary Definitions"),
                                               QSize(96, 22), QStringLiteral("Definitions"),
                                               Symbol::Book,
                                               {{447, Face::Normal}, {446, Face::Pressed}}));

} // namespace
} // namespace qm::art
