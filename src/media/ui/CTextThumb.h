#pragma once

// The text thumbnail: a light-yellow card with a double frame showing the item's title in bold
// capitals and its first line, word-wrapped. The card sizes itself to its text when its window
// is created: one short line gives a narrow card, anything longer a card 140 pixels wide. The
// layout is TextCardLayout's; this window measures and draws it in the shared card fonts.

#include "media/TextCardLayout.h"
#include "media/ui/CThumbnail.h"
#include "media/ui/CardFonts.h"

#include <QImage>
#include <string>

class CTextThumb : public CThumbnail {
    Q_OBJECT
public:
    /// A card without an item; subclasses fill in the reference and caption themselves.
    CTextThumb();
    /// A card for a copy of `item` with its first line `caption` (Windows-1252). The title is
    /// the item's own when it is available, else `alternateTitle`.
    CTextThumb(const CReference* item, const std::string* caption,
               const std::string* alternateTitle);
    ~CTextThumb() override;

    bool Create(QWidget* parent, const QRect& rect) override;
    /// Answered with the layout box, which only picture thumbnails fill.
    int GetTextWidth() const override { return 0; }
    int GetTextHeight() const override { return 0; }

    /// Resizes the window and its card rectangles without moving it.
    void SetSize(int height, int width);
    /// Sizes the card to its display text.
    void FitToText();
    /// Builds the display text from the reference, caption and alternate title.
    void CleanText();

    const std::string& GetDisplayText() const { return displayText_; }
    const qm::TextCardLayout& Layout() const { return layout_; }
    /// One of the four shared fonts (a qm::CardFont), for the mini-article view.
    const QFont& SharedFont(int which) const { return fonts_.font(which); }

    /// Draws the card of the current size into `painter`: the frames and the text.
    void PaintCard(QPainter& painter);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    qm::CardFonts fonts_;
    qm::CardFontMeasurer measurer_{fonts_};
    qm::TextCardLayout layout_{measurer_};
    std::string caption_;
    std::string alternateTitle_;
    std::string displayText_;
};

/// The card of `item` drawn alone, as it looks on screen (needs a GUI application).
QImage renderTextCard(const CReference& item, const std::string& caption,
                      const std::string& alternateTitle);
