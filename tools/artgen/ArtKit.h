#pragma once

// Drawing helpers shared by the art files: one look for every button face, panel and symbol.

#include "artgen/ArtRegistry.h"

#include <QColor>
#include <QString>
#include <functional>
#include <vector>

namespace qm::art {

/// The faces a bitmap button may have.
enum class Face { Normal, Pressed, Focused, Disabled, Checked, Hover };

/// Where a face's label stands when it has a symbol: right of it, or under it (a tall button,
/// whose square symbol would leave the label only a narrow strip beside it).
enum class LabelPlace { BesideSymbol, UnderSymbol };

/// Small pictures drawn inside buttons and icons.
enum class Symbol {
    None,
    ArrowUp,
    ArrowDown,
    ArrowRight,
    Close,
    Check,
    Film,
    Speaker,
    Table,
    Clock,
    Note,
    Outline,
    Related,
    Online,
    Find,
    Globe,
    Book
};

namespace colors {
// Plain values, so that static registrations in other files may use them.
inline constexpr QRgb kFace = qRgb(198, 198, 222);        // palette entry 56
inline constexpr QRgb kBand = qRgb(74, 74, 148);          // palette entry 58
inline constexpr QRgb kParchment = qRgb(206, 181, 148);   // palette entry 21
inline constexpr QRgb kInk = qRgb(74, 74, 74);            // palette entry 11
inline constexpr QRgb kHighlight = qRgb(255, 255, 2);     // palette entry 42
inline constexpr QRgb kDisabledInk = qRgb(150, 150, 150); // symbols and labels of greyed faces
} // namespace colors

/// The label size of the small dialogs' buttons (history, sticky note), so that the buttons of
/// one dialog read alike.
inline constexpr int kDialogLabelPixels = 13;

/// Draws `text` centred in `rect` in the largest font (at most `maxPixels`) that fits, never
/// smaller than 8 pixels.
void fitText(QPainter& p, const QRect& rect, const QString& text, const QColor& color,
             bool bold = true, int maxPixels = 64);
/// The pixel size fitText chooses.
int fittedPixels(const QRect& rect, const QString& text, bool bold, int maxPixels);
/// The largest label size at which each of `labels` fits a button face of `size` with `symbol`,
/// a pixel clear of each side (the pressed face moves its label by one): the buttons of one
/// window set their labels alike.
int sharedLabelPixels(QSize size, Symbol symbol, std::initializer_list<QString> labels,
                      LabelPlace place = LabelPlace::BesideSymbol);
/// A vertical gradient from `top` to `bottom`.
void panel(QPainter& p, const QRect& rect, const QColor& top, const QColor& bottom);
/// A raised (or sunken) bevelled frame inside `rect`.
void bevel(QPainter& p, const QRect& rect, bool sunken);
/// `symbol` fitted into `rect`.
void drawSymbol(QPainter& p, const QRectF& rect, Symbol symbol, const QColor& color);
/// One face of a button: bevel, optional symbol (left of the label or above it), label (at most
/// `labelPixels`).
void buttonFace(QPainter& p, const QRect& rect, Face face, const QString& label,
                Symbol symbol = Symbol::None, QColor base = QColor(colors::kFace),
                int labelPixels = 64, LabelPlace place = LabelPlace::BesideSymbol);

/// One registered piece per face of a button: {id, face} pairs share label, symbol and size.
struct FaceId {
    int id;
    Face face;
};
/// `labelPixels`, when given, answers the label size for the face's size at the screen class
/// being drawn (a size shared by the buttons of a window, which needs the fonts and so cannot
/// be worked out at registration).
std::vector<ArtPiece> buttonFaces(const QString& name, QSize size, const QString& label,
                                  Symbol symbol, std::initializer_list<FaceId> faces,
                                  QColor base = QColor(colors::kFace),
                                  std::function<int(QSize)> labelPixels = {},
                                  LabelPlace place = LabelPlace::BesideSymbol);

QString faceName(Face face);

/// The cursors' arrow, its tip at (1, 1), drawn in black on `fill`.
void drawCursorArrow(QPainter& p, const QColor& fill = Qt::white);

} // namespace qm::art
