#pragma once

// The thumbnail of a sound: a text card with a speaker button (bitmap 237, 27 x 17, id 80005)
// that plays the clip. The button is a sibling of the card in the card's parent, sticking out
// 20 pixels left of the card and centred on its height, but never past the parent's left edge;
// it is shown and hidden with the card. A window that places cards keeps room for the button
// (ButtonRect).

#include "media/ui/CTextThumb.h"

#include <QPointer>
#include <QString>

class CAudioPopUpButton;

class CAudioTextThumb : public CTextThumb {
    Q_OBJECT
public:
    static constexpr int kButtonId = 80005;
    static constexpr unsigned kSpeakerFace = 237;

    /// A card for a copy of `item` with its first line `caption` (Windows-1252, may be null).
    CAudioTextThumb(const CReference* item, const std::string* caption);
    ~CAudioTextThumb() override;

    /// The full path of the clip the button plays; set before the window is created.
    void SetSoundPath(const QString& path) { soundPath_ = path; }
    const QString& GetSoundPath() const { return soundPath_; }

    bool Create(QWidget* parent, const QRect& rect) override;
    int GetTextWidth() const override { return width(); }
    int GetTextHeight() const override { return height(); }

    /// The speaker button, none when it could not be made.
    CAudioPopUpButton* Button() const { return button_; }
    /// Where the button belongs, relative to the card's top-left corner.
    QRect ButtonRect() const;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    /// A card brought to the top takes its button along, so the button stays over its edge.
    bool event(QEvent* e) override;

private:
    void placeButton();

    QPointer<CAudioPopUpButton> button_;
    QString soundPath_;
};
