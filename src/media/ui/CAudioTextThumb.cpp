#include "media/ui/CAudioTextThumb.h"

#include "media/ui/CAudioPopUpButton.h"

#include <QEvent>
#include <algorithm>

CAudioTextThumb::CAudioTextThumb(const CReference* item, const std::string* caption)
    : CTextThumb(item, caption, nullptr)
{
}

CAudioTextThumb::~CAudioTextThumb()
{
    delete button_.data(); // a sibling, not a child: it goes with the card
}

bool CAudioTextThumb::Create(QWidget* parent, const QRect& rect)
{
    if (!CTextThumb::Create(parent, rect))
        return false;
    if (!parent)
        return true; // no parent to hold the button: the card alone
    auto* button = new CAudioPopUpButton(parent);
    button->setObjectName(QStringLiteral("Audio Text thumb play"));
    button->setProperty("childId", kButtonId);
    button->SetClipPath(soundPath_);
    button->LoadBitmaps(kSpeakerFace, kSpeakerFace);
    button_ = button;
    placeButton();
    button->setVisible(isVisible() || !isHidden());
    button->raise();
    return true;
}

QRect CAudioTextThumb::ButtonRect() const
{
    // 27 x 17: 20 pixels left of the card, over its left edge by 7, centred on its height.
    return QRect(-20, (height() - 16) / 2, 27, 17);
}

void CAudioTextThumb::placeButton()
{
    if (!button_)
        return;
    // A card nearer than 20 pixels to its parent's left edge would leave part of the button
    // outside the parent, cut off: the button then starts at the edge, over more of the card.
    QRect place = ButtonRect().translated(pos());
    place.moveLeft(std::max(0, place.left()));
    button_->setGeometry(place);
}

void CAudioTextThumb::showEvent(QShowEvent* e)
{
    CTextThumb::showEvent(e);
    if (button_) {
        button_->show();
        button_->raise();
    }
}

void CAudioTextThumb::hideEvent(QHideEvent* e)
{
    CTextThumb::hideEvent(e);
    if (button_)
        button_->hide();
}

bool CAudioTextThumb::event(QEvent* e)
{
    const bool handled = CTextThumb::event(e);
    if (e->type() == QEvent::ZOrderChange && button_)
        button_->raise();
    return handled;
}

void CAudioTextThumb::moveEvent(QMoveEvent* e)
{
    CTextThumb::moveEvent(e);
    placeButton();
}
