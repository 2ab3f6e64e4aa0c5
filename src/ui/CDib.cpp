/*
 * Holds one bitmap as a QImage beside the figures of its header, filled from a resource, a bitmap
 * file, a GIF or another image. The loaders clear the object first, then pass the bytes to
 * setFromBmp, setFromGif or fromImage. Format errors come out as ResourceError from resources and
 * as FileError from bitmap files, while GIF trouble is shown to the user or reported as false.
 * Colour changes go through MakeWritable, and drawing leaves the bitmap as it is. CDibWin is a
 * widget that shows one such bitmap.
 */
#include "ui/CDib.h"

#include "platform/ByteReader.h"
#include "ui/DibReader.h"
#include "ui/GifDecoder.h"

#include <QFile>
#include <QPaintEvent>
#include <QPainter>
#include <cstring>

namespace {

// ".bmp" file: "BM", then 12 bytes (file size, reserved, offset of the bits; the offset is not
// used: the rows are taken to follow the colour table directly), then the packed bitmap
// (ui/DibReader.h).
constexpr std::uint16_t kBitmapMark = 0x4D42; // "BM"
constexpr std::size_t kFileHeaderSize = 14;

int rowStride(int bits, int width)
{
    return static_cast<int>(qm::dibRowStride(bits, width));
}

std::string sourceName(const QString& s)
{
    return s.toStdString();
}

// Lets the GIF decoder read from an open file, starting at the file's current position. It holds
// only a reference, so the file must outlive it.
class FileSource : public qm::GifSource {
public:
    explicit FileSource(QFile& file)
        : file_(file)
    {
    }
    std::size_t read(std::uint8_t* dest, std::size_t count) override
    {
        const qint64 n = file_.read(reinterpret_cast<char*>(dest), static_cast<qint64>(count));
        // QFile gives -1 on an error and 0 at the end; the decoder sees both as no more bytes.
        return n > 0 ? static_cast<std::size_t>(n) : 0;
    }

private:
    QFile& file_;
};

} // namespace

CDib::CDib(unsigned id)
{
    LoadFromResource(id);
}

// For callers that can do without the bitmap: a ResourceError becomes nullopt.
std::optional<CDib> CDib::TryLoad(unsigned id)
{
    try {
        return CDib(id);
    } catch (const qm::ResourceError&) {
        return std::nullopt;
    }
}

CDib::CDib(const QString& path, qint64 offset)
{
    // The result is dropped, so a GIF that reads as false leaves the object cleared without an
    // exception.
    ReadGifFile(path, offset);
}

CDib::CDib(const void* bytes, std::size_t size)
{
    ReadGifMemory(bytes, size);
}

// Assigning a new object resets the image and its figures together, so nothing of an earlier
// bitmap lingers after a failed load.
void CDib::clear()
{
    *this = CDib();
}

void CDib::LoadFromResource(unsigned id)
{
    LoadFromResource(qm::moduleForResource(static_cast<int>(id)), id);
}

void CDib::LoadFromResource(qm::ResourceModule module, unsigned id)
{
    clear();
    // Only the low 16 bits name the resource: 0x10001 looks up bitmap 1.
    const int resourceId = static_cast<int>(id & 0xFFFF);
    const QByteArray data = qm::uiKit().bitmapData(module, resourceId);
    const QString name = QStringLiteral("bitmap %1").arg(resourceId);
    if (data.isEmpty())
        throw qm::ResourceError(sourceName(name) + ": not found");
    try {
        setFromData(data, name);
    } catch (const qm::FormatError& e) {
        // Drops whatever was read before the error, then reports it as the kind of exception
        // TryLoad catches.
        clear();
        throw qm::ResourceError(e.what());
    }
    // Data can pass without an exception and still give no image, such as a GIF without one or
    // bytes Qt cannot read.
    if (isEmpty())
        throw qm::ResourceError(sourceName(name) + ": not a bitmap");
    // Set last, because setFromData may replace the whole object and the flag with it.
    resourceHeld_ = true;
}

void CDib::setFromData(const QByteArray& bytes, const QString& source)
{
    // The first bytes choose the reader; anything but BM and GIF is left to Qt's own format
    // detection.
    if (bytes.startsWith("BM")) {
        setFromBmp(bytes, source);
    } else if (bytes.startsWith("GIF")) {
        qm::GifMemorySource gif(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        setFromGif(gif);
    } else {
        *this = fromImage(QImage::fromData(bytes));
    }
}

void CDib::setFromBmp(const QByteArray& fileBytes, const QString& source)
{
    qm::ByteReader in(fileBytes.constData(), static_cast<std::size_t>(fileBytes.size()),
                      sourceName(source));
    // Reading the mark moves on by two bytes; the seek then skips the rest of the file header to
    // where the packed bitmap starts.
    in.require(in.u16le() == kBitmapMark, "not a bitmap");
    in.seek(kFileHeaderSize);
    qm::DibInfo info = qm::readPackedDib(in);
    image_ = std::move(info.image);
    bitCount_ = info.bitCount;
    clrUsed_ = info.clrUsed;
    sizeImage_ = info.sizeImage;
}

void CDib::LoadBitmapFile(const QString& path)
{
    clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw qm::FileError(sourceName(path) + ": " + file.errorString().toStdString());
    const QByteArray bytes = file.readAll();
    // Too short a file throws, whereas a long enough one without the mark only shows a message and
    // leaves the object cleared.
    if (bytes.size() < static_cast<qsizetype>(kFileHeaderSize))
        throw qm::FileError(sourceName(path) + ": cannot read the bitmap header");
    if (!bytes.startsWith("BM")) {
        qm::uiKit().showMessage(QStringLiteral("Not a bitmap file"));
        return;
    }
    try {
        setFromBmp(bytes, path);
    } catch (const qm::FormatError& e) {
        clear();
        throw qm::FileError(e.what());
    }
}

CDib CDib::fromImage(const QImage& image)
{
    CDib dib;
    if (image.isNull())
        return dib;
    // An 8-bit image keeps its colour table, so ReplaceColor can work on it; other formats become
    // 32-bit pixels without a table.
    if (image.format() == QImage::Format_Indexed8) {
        dib.image_ = image;
        dib.bitCount_ = 8;
        dib.clrUsed_ = static_cast<int>(image.colorCount());
    } else {
        dib.image_ = image.convertToFormat(QImage::Format_RGB32);
        dib.bitCount_ = 32;
    }
    return dib;
}

bool CDib::ReadGifFile(const QString& path, qint64 offset)
{
    clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw qm::FileError(sourceName(path) + ": " + file.errorString().toStdString());
    // The offset allows a GIF that starts inside a larger file. One outside the file gives false
    // with no message.
    if (offset < 0 || offset > file.size() || !file.seek(offset))
        return false;
    FileSource source(file);
    return setFromGif(source);
}

bool CDib::ReadGifMemory(const void* bytes, std::size_t size)
{
    clear();
    qm::GifMemorySource source(bytes, size);
    return setFromGif(source);
}

bool CDib::setFromGif(qm::GifSource& source)
{
    const qm::GifResult result = qm::decodeGif(source);
    // Missing signature or colour map: message and exception. Corrupt data: message and false. No
    // image: false alone. The object's fields are untouched in all of these cases.
    switch (result.status) {
    case qm::GifStatus::Ok:
        break;
    case qm::GifStatus::NoSignature:
        qm::uiKit().showMessage(QStringLiteral("GIF Signature not found"));
        throw qm::UserException("GIF Signature not found");
    case qm::GifStatus::NoColorMap:
        qm::uiKit().showMessage(QStringLiteral("I could not find a color map."));
        throw qm::UserException("I could not find a color map.");
    case qm::GifStatus::Corrupt:
        qm::uiKit().showMessage(QStringLiteral("A corrupt image was found.\nThis may affect the "
                                               "display in some sections of the program."));
        return false;
    case qm::GifStatus::NoImage:
        return false;
    }

    const qm::GifImage& gif = result.image;
    QImage image(gif.width, gif.height, QImage::Format_Indexed8);
    // QImage is null when the size is not valid or its memory cannot be had.
    if (image.isNull())
        return false;
    // All 256 entries are filled, even for a GIF of fewer colours, so every 8-bit pixel value has
    // one. The top byte makes each opaque.
    QVector<QRgb> table(256);
    for (int i = 0; i < 256; ++i)
        table[i] = 0xFF000000u | gif.colors[static_cast<std::size_t>(i)];
    image.setColorTable(table);
    // Copied row by row, because QImage pads its rows to a multiple of four bytes and the
    // decoder's are packed: at width 5 they start 8 bytes apart here and 5 there.
    for (int y = 0; y < gif.height; ++y)
        std::memcpy(image.scanLine(y), gif.pixels.data() + static_cast<std::size_t>(y) * gif.width,
                    static_cast<std::size_t>(gif.width));
    image_ = std::move(image);
    bitCount_ = 8;
    // Counts the whole table; the GIF's own number of colours goes into clrImportant_.
    clrUsed_ = 256;
    clrImportant_ = gif.colorCount;
    sizeImage_ = rowStride(8, gif.width) * gif.height;
    return true;
}

int CDib::GetNumColors() const
{
    if (isEmpty())
        return 0;
    if (clrUsed_ != 0)
        return clrUsed_;
    // With no count stored, the depth decides: 4 bits give 16 colours, 8 bits 256, and deeper
    // bitmaps none.
    return bitCount_ <= 8 ? 1 << bitCount_ : 0;
}

int CDib::GetImageSize() const
{
    if (isEmpty())
        return 0;
    if (sizeImage_ != 0)
        return sizeImage_;
    // No size was stored, so it is worked out from the padded row length.
    return rowStride(bitCount_, GetWidth()) * GetHeight();
}

QVector<QRgb> CDib::GetColorTable() const
{
    QVector<QRgb> table = image_.colorTable();
    // Cuts the table to the header's count or fills it up with zero entries, so its length agrees
    // with GetNumColors.
    table.resize(GetNumColors());
    return table;
}

QVector<QRgb> CDib::CreatePalette() const
{
    // The palette has 256 entries whatever the table's length; those past its end stay black, and
    // qRgb makes every entry opaque.
    QVector<QRgb> palette(256, qRgb(0, 0, 0));
    const QVector<QRgb> table = GetColorTable();
    for (int i = 0; i < std::min<int>(table.size(), 256); ++i)
        palette[i] = qRgb(qRed(table[i]), qGreen(table[i]), qBlue(table[i]));
    return palette;
}

void CDib::MakeWritable()
{
    if (!resourceHeld_)
        return;
    // QImage shares its pixels between copies; detaching gives this object its own before they
    // change. With the flag cleared, later calls return at once.
    image_.detach();
    resourceHeld_ = false;
}

// Changes table entries, not pixels, so a bitmap without a colour table stays as it is. The old
// colour is returned in every case.
qm::ColorRef CDib::ReplaceColor(qm::ColorRef oldColor, qm::ColorRef newColor)
{
    MakeWritable();
    QVector<QRgb> table = image_.colorTable();
    // The smaller count keeps the loop inside the table when the header claims more colours than
    // it holds.
    const int count = std::min<int>(GetNumColors(), table.size());
    QRgb replacement;
    if (qm::isPaletteIndex(newColor)) {
        const int index = static_cast<int>(newColor & 0xFFFF);
        // An index past the table names no colour, so nothing is replaced: with 16 colours, 15 is
        // the last that works.
        if (index >= count)
            return oldColor;
        replacement = table[index];
    } else {
        const QColor c = qm::kitColor(newColor & 0x00FFFFFFu);
        replacement = c.rgb();
    }
    const QColor old = qm::kitColor(oldColor & 0x00FFFFFFu);
    bool changed = false;
    for (int i = 0; i < count; ++i) {
        // Compares red, green and blue only, and goes on after a match, so duplicate entries all
        // change.
        if (qRed(table[i]) == old.red() && qGreen(table[i]) == old.green() &&
            qBlue(table[i]) == old.blue()) {
            table[i] = replacement;
            changed = true;
        }
    }
    if (changed)
        image_.setColorTable(table);
    return oldColor;
}

// Returns the height drawn, 0 for an empty bitmap. The last argument is ignored.
int CDib::Draw(QPainter& painter, int x, int y, bool) const
{
    if (isEmpty())
        return 0;
    painter.drawImage(x, y, image_);
    return GetHeight();
}

void CDib::DrawStretched(QPainter& painter, int x, int y, int cx, int cy) const
{
    DrawInRect(painter, QRect(x, y, cx, cy));
}

void CDib::DrawPart(QPainter& painter, const QRect& dest, const QRect& source) const
{
    if (!isEmpty())
        painter.drawImage(dest, image_, source);
}

void CDib::DrawInRect(QPainter& painter, const QRect& dest) const
{
    if (!isEmpty())
        painter.drawImage(dest, image_);
}

int CDib::DrawToSize(QPainter& painter, const QRect& box) const
{
    if (isEmpty())
        return 0;
    DrawInRect(painter, box);
    // This is the bitmap's own height, not the box's: 40 rows stretched over a box of 100 still
    // return 40.
    return GetHeight();
}

void CDib::DrawTransparent(QPainter& painter, int x, int y, const QColor& key) const
{
    if (isEmpty())
        return;
    // Works on a converted copy, which has the alpha channel the key colour needs; the bitmap
    // itself stays unchanged.
    QImage masked = image_.convertToFormat(QImage::Format_ARGB32);
    const QRgb keyRgb = key.rgb() & 0x00FFFFFFu;
    for (int row = 0; row < masked.height(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(masked.scanLine(row));
        for (int col = 0; col < masked.width(); ++col) {
            // The alpha byte is left out of the comparison. Only exact matches become transparent,
            // so shades close to the key remain visible.
            if ((line[col] & 0x00FFFFFFu) == keyRgb)
                line[col] = 0;
        }
    }
    painter.drawImage(x, y, masked);
}

// A null dib is replaced by an empty one, so the other methods can use dib_ without a test.
CDibWin::CDibWin(std::unique_ptr<CDib> dib, QWidget* parent)
    : QWidget(parent)
    , dib_(dib ? std::move(dib) : std::make_unique<CDib>())
{
}

void CDibWin::SizeToBitmap()
{
    resize(dib_->GetWidth(), dib_->GetHeight());
}

void CDibWin::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Drawn unscaled from the top-left corner, so the widget shows the whole bitmap once
    // SizeToBitmap has been called.
    dib_->Draw(painter, 0, 0);
}
