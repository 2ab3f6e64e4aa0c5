#pragma once

// A bitmap of the program: a button face, a background, an icon strip or a picture.
//
// It comes from a bitmap resource by id, from a ".bmp" file or from GIF data (in a file at an
// offset, or in memory), keeps the values of its bitmap header (bit count, colour count, image
// size) and draws itself at natural size, stretched, in part or with one colour transparent.
// Pixels are held as a QImage: indexed for bitmaps of 8 bits or less, so that recolouring the
// colour table recolours the picture.

#include "ui/UiKit.h"

#include <QImage>
#include <QVector>
#include <QWidget>
#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>

class QPainter;

namespace qm {

class GifSource;

/// A bitmap resource that does not exist or cannot be read.
class ResourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A file that cannot be opened or read.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A failure the user has already been told about in a message box.
class UserException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace qm

class CDib {
public:
    /// An empty bitmap.
    CDib() = default;
    /// Bitmap resource `id`; throws qm::ResourceError.
    explicit CDib(unsigned id);
    /// The GIF that starts at `offset` of the file; throws qm::FileError, qm::UserException.
    CDib(const QString& path, qint64 offset);
    /// A GIF held in memory; the bytes stay the caller's. Throws qm::UserException.
    CDib(const void* bytes, std::size_t size);

    /// Bitmap resource `id`, or nothing when it is missing or cannot be read.
    static std::optional<CDib> TryLoad(unsigned id);

    /// Loads bitmap resource `id`: from the program below 7000, else from the screen class's
    /// bundle. Throws qm::ResourceError; the bitmap is then empty.
    void LoadFromResource(unsigned id);
    /// Loads bitmap `id` (its low 16 bits) of the given module.
    void LoadFromResource(qm::ResourceModule module, unsigned id);
    bool LoadResource(unsigned id)
    {
        LoadFromResource(id);
        return true;
    }
    /// Reads a ".bmp" file. Throws qm::FileError when it cannot be read or its header and
    /// rows do not fit the file; a file without the "BM" mark shows "Not a bitmap file" and
    /// leaves the bitmap empty.
    void LoadBitmapFile(const QString& path);
    /// Decodes a GIF (see the constructors); false when no image resulted.
    bool ReadGifFile(const QString& path, qint64 offset);
    bool ReadGifMemory(const void* bytes, std::size_t size);

    /// A bitmap from an image made elsewhere (32 bits, or indexed with its colour table).
    static CDib fromImage(const QImage& image);

    bool isEmpty() const { return image_.isNull(); }
    int GetWidth() const { return image_.width(); }
    int GetHeight() const { return image_.height(); }
    /// The header's colour-entry count when set, else 2^bits for 8 bits or less, else 0.
    int GetNumColors() const;
    /// The header's image size when set, else the size of the padded rows.
    int GetImageSize() const;
    int bitCount() const { return bitCount_; }
    /// Entries of the GIF's own colour table, for bitmaps made from GIF data.
    int importantColors() const { return clrImportant_; }
    const QImage& image() const { return image_; }
    /// The colour table (GetNumColors() entries).
    QVector<QRgb> GetColorTable() const;

    /// 256 colours: the colour table, then black.
    QVector<QRgb> CreatePalette() const;

    /// True while the bitmap is shared with the resource it was loaded from.
    bool isResourceHeld() const { return resourceHeld_; }
    /// Turns a resource-held bitmap into an own copy.
    void MakeWritable();
    /// Gives every colour-table entry of `oldColor` the colour `newColor` (an RGB value, or a
    /// palette index naming an entry of this table). Returns `oldColor`.
    qm::ColorRef ReplaceColor(qm::ColorRef oldColor, qm::ColorRef newColor);

    /// Draws at natural size; returns the number of rows drawn. The palette-index flag of the
    /// original drawing call has no meaning here and is accepted for its callers.
    int Draw(QPainter& painter, int x, int y, bool paletteIndices = false) const;
    void DrawStretched(QPainter& painter, int x, int y, int cx, int cy) const;
    /// Draws the source rectangle (top-down image coordinates) into the destination.
    void DrawPart(QPainter& painter, const QRect& dest, const QRect& source) const;
    void DrawInRect(QPainter& painter, const QRect& dest) const;
    /// Draws the whole bitmap into `box` (x, y, width, height); returns the rows drawn.
    int DrawToSize(QPainter& painter, const QRect& box) const;
    /// Draws at natural size leaving out every pixel of colour `key`.
    void DrawTransparent(QPainter& painter, int x, int y, const QColor& key) const;

private:
    void clear();
    void setFromBmp(const QByteArray& fileBytes, const QString& source);
    void setFromData(const QByteArray& bytes, const QString& source);
    bool setFromGif(qm::GifSource& source);

    QImage image_;
    int bitCount_ = 0;
    int clrUsed_ = 0;
    int clrImportant_ = 0;
    int sizeImage_ = 0;
    bool resourceHeld_ = false;
};

/// A child window that shows one bitmap at its own size.
class CDibWin : public QWidget {
public:
    /// Takes the bitmap over.
    explicit CDibWin(std::unique_ptr<CDib> dib, QWidget* parent = nullptr);
    /// Gives the window a client area of the bitmap's size, keeping its position.
    void SizeToBitmap();
    const CDib& dib() const { return *dib_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<CDib> dib_;
};
