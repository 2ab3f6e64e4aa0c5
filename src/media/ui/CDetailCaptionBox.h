#pragma once

// A picture's caption in the picture window: a white, framed (kind 2) mini-article view of one
// caption field of the picture document, field 221 the caption and 223 + n text entry n, with
// the reader's search hits of that field in red (CaptionMarkup.h).

#include "media/ui/CMiniArtThumb.h"

class CGrfDocument;

class CDetailCaptionBox : public CMiniArtThumb {
    Q_OBJECT
public:
    /// The request-resize notification code its owner sends with the new size.
    static constexpr int kRequestResize = 0x701;

    /// Shows captions of `document` (not owned).
    explicit CDetailCaptionBox(const CGrfDocument* document);
    ~CDetailCaptionBox() override;

    bool CreateInRect(unsigned style, const QRect& rect, QWidget* parent, int id);
    /// Shows caption field `field`; a field without text shows an empty caption.
    void SetCaptionField(int field);
    /// The markup of field `field`, hits included.
    std::string BuildCaptionMarkup(int field) const;
    /// The request-resize notification: the new size, at the same place, above the siblings.
    void OnRequestResize(const QSize& size);

private:
    const CGrfDocument* document_ = nullptr;
};
