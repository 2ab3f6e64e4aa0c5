/*
 * Collects the art pieces that static objects register at start-up and turns each into an image or
 * PNG bytes. A request by id goes through find, sizeFor and renderAt, which runs the piece's
 * painter and then its optional finish step. Registration must be over before pointers from the
 * registry are kept, because they point into a growing vector.
 */
#include "artgen/ArtRegistry.h"

#include <QBuffer>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace qm::art {

ArtRegistry& ArtRegistry::instance()
{
    // Built on the first call, so registrations in other files work whatever order their static
    // objects are initialised in.
    static ArtRegistry registry;
    return registry;
}

void ArtRegistry::add(ArtPiece piece)
{
    if (find(piece.id, piece.kind)) {
        duplicates_.push_back(piece.id);
        return;
    }
    pieces_.push_back(std::move(piece));
}

std::vector<const ArtPiece*> ArtRegistry::pieces() const
{
    std::vector<const ArtPiece*> all;
    for (const ArtPiece& piece : pieces_)
        all.push_back(&piece);
    // Kind and id form a unique key because add() turns away repeats, so the order doesn't depend
    // on registration order.
    std::sort(all.begin(), all.end(), [](const ArtPiece* a, const ArtPiece* b) {
        return std::pair(int(a->kind), a->id) < std::pair(int(b->kind), b->id);
    });
    return all;
}

const ArtPiece* ArtRegistry::find(int id, ArtKind kind) const
{
    for (const ArtPiece& piece : pieces_) {
        if (piece.id == id && piece.kind == kind)
            return &piece;
    }
    return nullptr;
}

ArtRegistration::ArtRegistration(std::initializer_list<ArtPiece> pieces)
{
    for (const ArtPiece& piece : pieces)
        ArtRegistry::instance().add(piece);
}

ArtRegistration::ArtRegistration(const std::vector<ArtPiece>& pieces)
{
    for (const ArtPiece& piece : pieces)
        ArtRegistry::instance().add(piece);
}

QSize sizeFor(const ArtPiece& piece, int screenClass)
{
    if (isProgramArt(piece) || piece.kind != ArtKind::Bitmap)
        return piece.baseSize;
    // Reached only by bitmaps with ids from 7000 on; the clamp keeps the array index valid.
    if (piece.classSizes)
        return (*piece.classSizes)[static_cast<std::size_t>(std::clamp(screenClass, 0, 2))];
    // A 50 x 15 button becomes 40 x 12 at class 0 and 64 x 19 at class 2.
    const double scale = scaleOf(screenClass);
    return QSize(std::max(1, int(std::lround(piece.baseSize.width() * scale))),
                 std::max(1, int(std::lround(piece.baseSize.height() * scale))));
}

QImage render(const ArtPiece& piece, int screenClass)
{
    return renderAt(piece, sizeFor(piece, screenClass), screenClass);
}

QImage renderAt(const ArtPiece& piece, QSize size, int screenClass)
{
    QImage image(size, piece.kind == ArtKind::Bitmap ? QImage::Format_RGB32
                                                     : QImage::Format_ARGB32_Premultiplied);
    image.fill(piece.kind == ArtKind::Bitmap ? Qt::white : Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    ArtContext context;
    context.screenClass = screenClass;
    context.scale = isProgramArt(piece) ? 1.0 : scaleOf(screenClass);
    piece.paint(painter, QRect(QPoint(0, 0), size), context);
    // The painter must let go of the image before finish reads it or it is returned.
    painter.end();
    return piece.finish ? piece.finish(image) : image;
}

QByteArray renderPng(int id, int screenClass)
{
    // The default kind applies here, so an id registered only as an icon or cursor gives empty
    // bytes.
    const ArtPiece* piece = ArtRegistry::instance().find(id);
    if (!piece)
        return {};
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    render(*piece, screenClass).save(&buffer, "PNG");
    return png;
}

} // namespace qm::art
