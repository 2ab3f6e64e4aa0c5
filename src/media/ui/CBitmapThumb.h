#pragma once

// The picture thumbnail: a small picture of a picture, animation, video, simulation, bubble
// view or map, drawn at natural size inside a black one-pixel frame with a 2-pixel margin, and
// a DISC 2 badge (bitmap 427) in the picture's bottom-right corner for an item of disc 2.

#include "media/ui/CThumbnail.h"
#include "ui/CDib.h"

#include <QImage>
#include <memory>
#include <string>

class CBitmapThumb : public CThumbnail {
    Q_OBJECT
public:
    static constexpr int kMargin = 2;
    static constexpr unsigned kDiscTwoBadge = 427;

    /// Takes the picture; keeps a copy of `item` and `caption` (Windows-1252, may be null) as
    /// the status text.
    CBitmapThumb(std::unique_ptr<CDib> picture, const CReference* item, const std::string* caption);
    ~CBitmapThumb() override;

    /// Creates the window at (x, y), the picture's size plus the margin on every side.
    bool CreateAt(QWidget* parent, int x, int y) override;
    /// At (100, 100), 100 x 100.
    bool CreateDefault(QWidget* parent);
    int GetTextWidth() const override { return box_.width(); }
    int GetTextHeight() const override { return box_.height(); }

    const CDib* Picture() const { return picture_.get(); }
    /// The thumbnail as it is painted.
    QImage Render() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    std::unique_ptr<CDib> picture_;
    QRect box_;
};
