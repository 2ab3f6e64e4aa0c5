#pragma once

// The thumbnail of a timeline entry: a framed light-blue tile with the timeline mark (bitmap
// 236), the entry's title in bold and, on the same run of text, "from the ... article." naming
// the article the timeline belongs to. When it is created the tile shrinks from the bottom to
// its text; it never grows.

#include "browse/TimelineTextLayout.h"
#include "media/ui/CThumbnail.h"

#include <memory>
#include <string>

class CTimelineThumb : public CThumbnail {
    Q_OBJECT
public:
    static constexpr unsigned kMarkBitmap = 236;

    /// A tile for a copy of `reference`, whose timeline belongs to the article `articleTitle`.
    CTimelineThumb(const CReference& reference, const QString& articleTitle);
    ~CTimelineThumb() override;

    bool Create(QWidget* parent, const QRect& rect) override;
    /// The tile's width and the height its text takes.
    int GetTextWidth() const override;
    int GetTextHeight() const override;

    const QString& caption() const { return caption_; }
    /// The text laid out in the tile's current size.
    qm::vd::TimelineText LayOut() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textArea() const;

    QString title_;
    QString caption_;
};

/// The tile of a timeline item for the thumbnail factory: `articleTitle` (Windows-1252) names the
/// article the timeline belongs to.
std::unique_ptr<CThumbnail> makeTimelineThumb(const CReference& item,
                                              const std::string& articleTitle);
