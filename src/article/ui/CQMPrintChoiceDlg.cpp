/*
 * Builds the print dialog from a table of choices and turns the checked ones into two sets of
 * bits. InitDialog creates the controls, and their clicks, like the Enter and Escape keys, all go
 * through OnCommand. That method keeps the first four choices exclusive or ends the dialog.
 * Confirming stores the secondary bits and ends with the result bits, while cancelling ends with
 * 0.
 */
#include "article/ui/CQMPrintChoiceDlg.h"

#include "ui/CDibButton.h"
#include "ui/CRadioButton.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

namespace {

// The rule by which a row is enabled when the dialog opens; InitDialog looks it up in the
// availability flags.
enum class Enable { Always, RelatedOnDisc, Selected, RelatedOnline, SearchResults, Dictionary };

// One choice: its caption, place, child id, initial check and rule, with the bit it adds to each
// of the two results. The two bits mirror each other over ten positions, so their product is 0x200
// in each row: 0x200 pairs with 0x001, and 0x020 with 0x010.
struct ChoiceRow {
    const char* caption;
    int top;
    int id;
    bool checked;
    Enable enable;
    int result;
    int secondary;
};

// The choices in their order on the dialog; the first four form the exclusive group.
constexpr ChoiceRow kChoices[CQMPrintChoiceDlg::kChoiceCount] = {
    {" ENTIRE ARTICLE", 32, CQMPrintChoiceDlg::kEntireArticle, true, Enable::Always, 0x200, 0x001},
    {" CURRENT SECTION", 48, CQMPrintChoiceDlg::kCurrentSection, false, Enable::Always, 0x100,
     0x002},
    {" CURRENT PAGE", 64, CQMPrintChoiceDlg::kCurrentPage, false, Enable::Always, 0x080, 0x004},
    {" SELECTED PARAGRAPHS", 80, CQMPrintChoiceDlg::kSelectedParagraphs, false, Enable::Selected,
     0x040, 0x008},
    {" ARTICLE OUTLINE", 96, CQMPrintChoiceDlg::kArticleOutline, false, Enable::Always, 0x020,
     0x010},
    {" RELATED INFO: CD-ROM", 112, CQMPrintChoiceDlg::kRelatedOnDisc, false, Enable::RelatedOnDisc,
     0x010, 0x020},
    {" RELATED INFO: ONLINE", 128, CQMPrintChoiceDlg::kRelatedOnline, false, Enable::RelatedOnline,
     0x004, 0x080},
    {" SEARCH RESULTS", 144, CQMPrintChoiceDlg::kSearchResults, false, Enable::SearchResults, 0x008,
     0x040},
    {" DICTIONARY", 160, CQMPrintChoiceDlg::kDictionary, false, Enable::Dictionary, 0x001, 0x200},
};
// The exclusive choices are told by position here and by id range in OnCommand, so those four rows
// must stay first and keep consecutive ids.
constexpr int kGroupSize = 4;
constexpr int kChoiceLeft = 25;
const QSize kChoiceSize(205, 14);
const QRect kChoiceFrame(QPoint(20, 20), QPoint(230, 190));
const QPoint kCancelPlace(18, 213);
const QPoint kOkPlace(130, 213);
const QSize kDialogSize(260, 290);
constexpr int kBand = 9;

} // namespace

CQMPrintChoiceDlg::CQMPrintChoiceDlg()
    : CGenericTabWinDialog(QStringLiteral("PRINT"))
{
}

CQMPrintChoiceDlg::~CQMPrintChoiceDlg() = default;

// May run again on the same dialog: controls are created once, but checks, enabled states, button
// faces and position are set anew each time. SetAvailability must therefore be called before this
// to have an effect.
bool CQMPrintChoiceDlg::InitDialog()
{
    CGenericTabWinDialog::InitDialog();
    resize(kDialogSize);
    const QPoint origin = clientRect().topLeft();
    const auto enabled = [this](Enable rule) {
        switch (rule) {
        case Enable::RelatedOnDisc:
            return available_.relatedOnDisc;
        case Enable::Selected:
            return available_.selectedParagraphs;
        case Enable::RelatedOnline:
            return available_.relatedOnline;
        case Enable::SearchResults:
            return available_.searchResults;
        case Enable::Dictionary:
            return available_.dictionary;
        case Enable::Always:
            break;
        }
        return true;
    };
    for (int i = 0; i < kChoiceCount; ++i) {
        const ChoiceRow& row = kChoices[i];
        if (!choices_[static_cast<std::size_t>(i)]) {
            auto* choice = new CRadioButton(this);
            choice->Create(QString::fromLatin1(row.caption), 0,
                           QRect(origin + QPoint(kChoiceLeft, row.top), kChoiceSize), this, row.id);
            connect(choice, &QAbstractButton::clicked, this,
                    [this, id = row.id] { OnCommand(id); });
            choices_[static_cast<std::size_t>(i)] = choice;
        }
        CRadioButton* choice = choices_[static_cast<std::size_t>(i)];
        // Puts back the table's default, so checks from an earlier showing don't carry over. The
        // default group choice has the rule Always and can't end up disabled.
        choice->SetCheck(row.checked);
        choice->setEnabled(enabled(row.enable));
        choice->show();
    }
    // Takes the button pointer by reference, so the first call fills in the member and later calls
    // reuse that button without connecting it twice.
    const auto makeButton = [this, origin](CDibButton*& button, int id, unsigned face,
                                           unsigned pressed, const char* text, QPoint place) {
        if (!button) {
            button = new CDibButton(1, this);
            connect(button, &QAbstractButton::clicked, this, [this, id] { OnCommand(id); });
        }
        // With its pictures the button takes their size; without them it shows a text caption
        // instead.
        if (button->LoadBitmaps(face, pressed))
            button->SizeToBitmap();
        else
            button->setText(QString::fromLatin1(text));
        button->move(origin + place);
        button->show();
    };
    makeButton(cancel_, kCancelButton, kCancelFace, kCancelPressedFace, "Cancel", kCancelPlace);
    makeButton(ok_, kOkButton, kOkFace, kOkPressedFace, "OK", kOkPlace);

    // Centred on the owner's screen.
    QWidget* anchor = owner();
    const QScreen* screen = anchor ? anchor->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        QRect box(QPoint(0, 0), kDialogSize);
        box.moveCenter(screen->availableGeometry().center());
        move(box.topLeft());
    }
    return true;
}

CRadioButton* CQMPrintChoiceDlg::Choice(int id) const
{
    for (int i = 0; i < kChoiceCount; ++i) {
        if (kChoices[i].id == id)
            return choices_[static_cast<std::size_t>(i)];
    }
    return nullptr;
}

// Commands are matched on the low byte of the id, so a new child id must not share that byte with
// 1, 2 or 111 to 113. The dictionary's 1001 is 0x3E9, whose low byte is 233, so it falls through
// to the group check.
void CQMPrintChoiceDlg::OnCommand(int id)
{
    switch (id & 0xFF) {
    case 1: // Enter
        if (ok_) {
            // Enter involves no mouse press, so the button is set down by hand. repaint() draws it
            // immediately, where update() would wait for the event loop, by which time the dialog
            // is ending.
            ok_->setDown(true);
            ok_->repaint();
        }
        confirm();
        return;
    case kOkButton & 0xFF:
    case kOkCommand & 0xFF:
        confirm();
        return;
    case 2: // Escape
        if (cancel_) {
            cancel_->setDown(true);
            cancel_->repaint();
        }
        cancel();
        return;
    case kCancelButton & 0xFF:
        cancel();
        return;
    default:
        break;
    }
    // A group choice unchecks the other three.
    if (id < kEntireArticle || id > kSelectedParagraphs)
        return;
    // The clicked choice is left as it is; just the others that are checked are cleared and
    // redrawn. The extras returned above, so they never affect the group.
    for (int i = 0; i < kGroupSize; ++i) {
        CRadioButton* other = choices_[static_cast<std::size_t>(i)];
        if (other && kChoices[i].id != id && other->GetCheck()) {
            other->SetCheck(false);
            other->update();
        }
    }
}

namespace {

/// The bits of the checked choices: the group's first checked one, then every extra.
template <typename Checked> int choiceBits(Checked checked, int ChoiceRow::*bit)
{
    int bits = 0;
    // Stopping at the first checked choice lets the group add one bit at most. With the entire
    // article and the outline checked, the result is 0x200 | 0x020 = 0x220 and the secondary bits
    // are 0x001 | 0x010 = 0x011.
    for (int i = 0; i < kGroupSize; ++i) {
        if (checked(i)) {
            bits |= kChoices[i].*bit;
            break;
        }
    }
    for (int i = kGroupSize; i < CQMPrintChoiceDlg::kChoiceCount; ++i) {
        if (checked(i))
            bits |= kChoices[i].*bit;
    }
    return bits;
}

} // namespace

bool CQMPrintChoiceDlg::isChecked(int index) const
{
    const CRadioButton* choice = choices_[static_cast<std::size_t>(index)];
    return choice && choice->GetCheck();
}

int CQMPrintChoiceDlg::Result() const
{
    return choiceBits([this](int i) { return isChecked(i); }, &ChoiceRow::result);
}

int CQMPrintChoiceDlg::SecondaryResult() const
{
    return choiceBits([this](int i) { return isChecked(i); }, &ChoiceRow::secondary);
}

void CQMPrintChoiceDlg::confirm()
{
    // Stored before the dialog ends, so the caller can read LastSecondary() afterwards. Cancelling
    // doesn't touch it, so it then still holds the value of the last confirmation, or 0 if there
    // was none.
    secondary_ = SecondaryResult();
    EndDialog(Result());
}

void CQMPrintChoiceDlg::cancel()
{
    EndDialog(0);
}

void CQMPrintChoiceDlg::keyPressEvent(QKeyEvent* event)
{
    // Both Enter keys and Escape are turned into commands 1 and 2 and accepted here; other keys
    // are left to the base class.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        OnCommand(1);
        break;
    case Qt::Key_Escape:
        OnCommand(2);
        break;
    default:
        CGenericTabWinDialog::keyPressEvent(event);
        return;
    }
    event->accept();
}

void CQMPrintChoiceDlg::closeEvent(QCloseEvent* event)
{
    // Closing the window counts as cancelling, so the modal call returns 0 here too.
    EndDialog(0);
    event->accept();
}

void CQMPrintChoiceDlg::paintEvent(QPaintEvent* event)
{
    CGenericTabWinDialog::paintEvent(event);
    QPainter p(this);
    const QRect client = clientRect();
    p.fillRect(client, Qt::white);
    const QColor band = qm::kitColor(qm::paletteIndex(56));
    p.fillRect(QRect(client.left(), client.top(), client.width(), kBand), band);
    // QRect's bottom() is the last row inside the rectangle, hence the + 1: with a bottom of 289
    // the band covers rows 281 to 289, nine in all.
    p.fillRect(QRect(client.left(), client.bottom() - kBand + 1, client.width(), kBand), band);
    p.fillRect(QRect(client.left(), client.top(), kBand, client.height()), band);
    p.fillRect(QRect(client.right() - kBand + 1, client.top(), kBand, client.height()), band);

    p.setPen(qm::kitColor(qm::paletteRgb(192, 192, 192)));
    p.setBrush(Qt::NoBrush);
    const QPoint origin = client.topLeft();
    // With a one-pixel pen, drawRect reaches one pixel past the rectangle's width and height, so
    // both are reduced by one.
    p.drawRect(kChoiceFrame.translated(origin).adjusted(0, 0, -1, -1));
    if (ok_) {
        const QRect okFrame = ok_->geometry().adjusted(-2, -2, 1, 1);
        p.drawRect(okFrame.adjusted(0, 0, -1, -1));
    }
    p.setPen(Qt::black);
    // The black line runs just inside the band: the band takes the first nine pixels on each side,
    // and the line falls on the tenth.
    p.drawRect(client.adjusted(kBand, kBand, -kBand - 1, -kBand - 1));
}
