#pragma once

// The registry of the program's generated bitmaps.
//
// Each file of the art generator registers the pictures of its area with a static
// ArtRegistration: an id, a short description for the sheet, a size and a painter. Nothing
// else needs editing to add art. Ids below 7000 are the program's own bitmaps (one size, in
// qm_app.rcc); ids from 7000 on are drawn for each screen class (qm_res0/1/2.rcc), scaled from
// their size at screen class 1 (800 × 600).

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

class QPainter;

namespace qm::art {

/// What a painter knows of the picture it draws.
struct ArtContext {
    int screenClass = 1;
    double scale = 1.0; ///< 0.8, 1 or 1.28; 1 for program bitmaps
};

/// The folder of the bundle a picture goes to: bitmaps, icons or cursors.
enum class ArtKind { Bitmap, Icon, Cursor };

struct ArtPiece {
    int id = 0;
    QString description;
    QSize baseSize;
    std::function<void(QPainter&, const QRect&, const ArtContext&)> paint;
    ArtKind kind = ArtKind::Bitmap;
    /// Applied to the drawn picture before it is stored (a bitmap that must keep an 8-bit
    /// colour table); none keeps it as drawn.
    std::function<QImage(const QImage&)> finish = {};
    /// Exact sizes at screen classes 0, 1 and 2, for pictures whose sizes the program fixes
    /// per screen class instead of scaling (animation strips).
    std::optional<std::array<QSize, 3>> classSizes = std::nullopt;
};

class ArtRegistry {
public:
    static ArtRegistry& instance();

    /// Adds a piece; a second piece with the same kind and id replaces nothing and is reported
    /// by duplicates().
    void add(ArtPiece piece);
    /// Every piece, by kind and id.
    std::vector<const ArtPiece*> pieces() const;
    const ArtPiece* find(int id, ArtKind kind = ArtKind::Bitmap) const;
    /// Ids registered more than once (a mistake in the generator).
    std::vector<int> duplicates() const { return duplicates_; }

private:
    std::vector<ArtPiece> pieces_;
    std::vector<int> duplicates_;
};

/// Registers pieces from a static object in the file that draws them.
struct ArtRegistration {
    ArtRegistration(std::initializer_list<ArtPiece> pieces);
    explicit ArtRegistration(const std::vector<ArtPiece>& pieces);
};

/// True for a program bitmap (drawn once, at its base size).
inline bool isProgramArt(const ArtPiece& piece)
{
    return piece.id < 7000;
}

inline double scaleOf(int screenClass)
{
    return screenClass == 0 ? 0.8 : screenClass == 2 ? 1.28 : 1.0;
}

/// The size of `piece` for `screenClass`.
QSize sizeFor(const ArtPiece& piece, int screenClass);
/// Draws `piece` for `screenClass`.
QImage render(const ArtPiece& piece, int screenClass);
/// Draws `piece` at `size` (the desktop's icon sizes).
QImage renderAt(const ArtPiece& piece, QSize size, int screenClass = 1);
/// The registered piece `id` drawn for `screenClass`, as PNG bytes; empty for an unknown id.
QByteArray renderPng(int id, int screenClass);

} // namespace qm::art
