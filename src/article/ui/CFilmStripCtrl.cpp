/*
 * Shows a column of pictures that a button rolls into view and out again. Button presses and timer
 * ticks go to roll_, which answers through the host methods at the end: they play sounds, run the
 * timer, move the contents and change the button. Two values place the pictures, the roll's
 * position and offset_, the stepping by single pictures; PlaceItems combines them, so code that
 * changes offset_ calls it afterwards. ResetRoll has to follow the adding of pictures, as it gives
 * roll_ their number.
 */
#include "article/ui/CFilmStripCtrl.h"

#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "ui/AppServices.h"
#include "ui/CDibButton.h"
#include "ui/ColorResolver.h"
#include "ui/UiKit.h"

#include <QPainter>

using namespace qm;

namespace {

// Faces of the roll button: an arrow down while rolled up, up while rolled down.
constexpr unsigned kDownFace = 610, kDownPressed = 609;
constexpr unsigned kUpFace = 334, kUpPressed = 337;
constexpr unsigned kDisabledFace = 338;

} // namespace

CFilmStripCtrl::CFilmStripCtrl(QWidget* parent)
    : CFilmStripWnd(parent)
{
    setObjectName(QStringLiteral("Film strip scroll win"));
    setFocusPolicy(Qt::NoFocus);
    rollButton_ = new CDibButton(1, this);
    rollButton_->setObjectName(QStringLiteral("Film Roll Bottom"));
    rollButton_->setProperty("childId", kRollButtonId);
    rollButton_->setFocusPolicy(Qt::NoFocus);
    rollButton_->LoadBitmaps(kDownFace, kDownPressed, 0, kDisabledFace);
    rollButton_->SizeToBitmap();
    rollButton_->hide();
    connect(rollButton_, &QAbstractButton::clicked, this, &CFilmStripCtrl::OnRollButton);
    rollTimer_.setInterval(FilmStripRoll::kTickMs);
    connect(&rollTimer_, &QTimer::timeout, this, &CFilmStripCtrl::OnRollTimer);
}

// The reset belongs in the destructor's body, where the timer and the button still exist for the
// calls roll_ makes back into this object.
CFilmStripCtrl::~CFilmStripCtrl()
{
    // Leaves no Stop button enabled or sound looping behind.
    roll_.Reset(0);
}

int CFilmStripCtrl::RollButtonHeight() const
{
    return rollButton_->height();
}

// Returns the base class's count of removed pictures. The roll and the offset go back to zero, so
// the next film does not start partly scrolled.
int CFilmStripCtrl::RemoveAll()
{
    const int deleted = CFilmStripWnd::RemoveAll();
    roll_.Reset(0);
    offset_ = 0;
    rollButton_->hide();
    return deleted;
}

void CFilmStripCtrl::ResetRoll()
{
    roll_.Reset(GetItemCount());
    offset_ = 0;
    rollButton_->setVisible(GetItemCount() > 0);
    PlaceItems();
}

void CFilmStripCtrl::OnRollButton()
{
    emit rollButtonPressed();
    roll_.Press();
    show();
}

void CFilmStripCtrl::OnRollTimer()
{
    roll_.Tick();
}

void CFilmStripCtrl::FinishRoll()
{
    roll_.FinishRoll();
}

void CFilmStripCtrl::CloseAtOnce()
{
    roll_.CloseAtOnce();
}

void CFilmStripCtrl::SetScrollOffset(int offset)
{
    offset_ = std::max(0, offset);
    PlaceItems();
}

// Moves by one picture and refuses at either end. With five pictures the last offset is 4 * kStep,
// which leaves the last picture in the first place.
bool CFilmStripCtrl::Step(bool forward)
{
    if (forward ? AtEnd() : AtStart())
        return false;
    if (forward != forward_)
        page_ = !page_;
    forward_ = forward;
    offset_ += forward ? kStep : -kStep;
    PlaceItems();
    return true;
}

void CFilmStripCtrl::PlaceItems()
{
    // Rolled up, the pictures wait above the top edge; rolling down brings them in over the
    // roll button, the first at the top.
    const int count = GetItemCount();
    const int shown = roll_.Position();
    for (int i = 0; i < count; ++i) {
        QWidget* item = GetItem(i);
        // With three pictures and no offset, position 0 puts them at -3, -2 and -1 times kStep,
        // all above the edge. At position 3 * kStep they stand at 0, 1 and 2 times kStep.
        item->move(std::max(0, (width() - item->width()) / 2),
                   shown - (count - i) * kStep - offset_);
        item->show();
    }
    // The button follows the roll alone; stepping through the pictures does not move it.
    rollButton_->move(std::max(0, (width() - rollButton_->width()) / 2), shown);
    update();
}

int CFilmStripCtrl::SetTarget(QWidget* window)
{
    target_ = window;
    return 0;
}

int CFilmStripCtrl::Layout(QWidget* container)
{
    container_ = container;
    PlaceItems();
    return 0;
}

void CFilmStripCtrl::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), kitColor(paletteIndex(30)));
}

// ---- What the roll asks for ----------------------------------------------------------------

void CFilmStripCtrl::PlaySound(int id, bool loop)
{
    if (auto* app = appServices())
        app->PlaySound(id, loop);
}

void CFilmStripCtrl::StopSound()
{
    if (auto* app = appServices())
        app->StopSound();
}

// Without the application services or a base window there is nobody to tell, and the request is
// dropped.
void CFilmStripCtrl::EnableStop(bool enable)
{
    auto* app = appServices();
    if (QWidget* frame = app ? app->GetBaseWindow() : nullptr)
        postMessage(frame, QMM_ENABLESTOP, 0, enable ? 1 : 0);
}

bool CFilmStripCtrl::StartTimer()
{
    rollTimer_.start();
    return rollTimer_.isActive();
}

void CFilmStripCtrl::StopTimer()
{
    rollTimer_.stop();
}

void CFilmStripCtrl::ScrollContents(int dy)
{
    // Scrolling moves the pixels and the children at once; a hidden strip only places them.
    if (isVisible())
        scroll(0, dy);
    else
        PlaceItems();
}

void CFilmStripCtrl::SetRollButton(bool arrowUp, bool enabled)
{
    rollButton_->LoadBitmaps(arrowUp ? kUpFace : kDownFace, arrowUp ? kUpPressed : kDownPressed, 0,
                             kDisabledFace);
    // The button is fitted again because the new faces may differ in size from the old ones.
    rollButton_->SizeToBitmap();
    rollButton_->setEnabled(enabled);
    rollButton_->update();
}

void CFilmStripCtrl::ShowScrollButtons(bool showUp, bool showDown)
{
    emit scrollButtonsChanged(showUp, showDown);
}
