/*
 * Lays out the wizard chooser from two tables, one for the texts and one for the buttons. The
 * constructor sets the font first, derives the dialog units from it, and only then sizes the
 * dialog and places its children. Clicks on the wizard buttons and Cancel all pass through
 * OnCommand, which posts the chosen wizard's message to the base window and closes the dialog. The
 * opening sound and the final fonts wait for the first paint.
 */
#include "browse/wizard/CWizardSelectDlg.h"

#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "ui/AppServices.h"
#include "ui/ArialFont.h"
#include "ui/CDibButton.h"
#include "ui/DialogFrame.h"
#include "ui/DialogUnits.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

using namespace qm;

namespace {

struct StaticRow {
    int id;
    QRect units;
    const char* text;
    bool title;
};

// Dialog template 255, in dialog units.
const std::array<StaticRow, 10> kStatics = {{
    {1041, {97, 46, 125, 13}, "Report Wizard", true},
    {1045,
     {97, 59, 227, 23},
     "The Report Wizard helps you through the steps of writing a research report.",
     false},
    {1043, {97, 86, 125, 12}, "Chart Wizard", true},
    {1046,
     {97, 98, 232, 21},
     "The Chart Wizard helps you make pie charts, bar charts, etc.",
     false},
    {1042, {97, 126, 125, 12}, "Timeline Wizard", true},
    {1047,
     {97, 138, 231, 21},
     "The Timeline Wizard lets you make your own timeline of historic events.",
     false},
    {1067, {97, 166, 243, 13}, "Web Page Wizard", true},
    {1068, {97, 179, 243, 24}, "The Web Page Wizard helps you create your own web pages.", false},
    {1069, {97, 205, 243, 14}, "Quiz Wizard", true},
    {1070,
     {97, 219, 243, 25},
     "The Quiz Wizard helps you create your own quiz questions and use them to prepare for a "
     "test.",
     false},
}};

constexpr QSize kTemplateSize(347, 270);
const QRect kCancelUnits(148, 246, 50, 17);

// Converts points to pixels at 96 to the inch, rounded: 14 points give 1380 / 72 = 19 and 12
// points give 16.
QFont arialPoints(int points, QFont::Weight weight)
{
    return qm::arialFont((points * 96 + 36) / 72, weight);
}

} // namespace

// The rows stand in the order of the buttons from top to bottom and share their index with
// buttons_. The normal face of the first row sets the size for the whole column.
const std::array<CWizardSelectDlg::Wizard, 5> CWizardSelectDlg::kWizards = {{
    {"Report Wizard", 1048, 503, 502, QMM_WIZARD_REPORT},
    {"Chart Wizard", 1050, 488, 487, QMM_WIZARD_CHART},
    {"Timeline Wizard", 1049, 506, 505, QMM_WIZARD_TIMELINE},
    {"Web Page Wizard", 1052, 324, 328, QMM_WIZARD_WEBPAGE},
    {"Quiz Wizard", 1071, 326, 329, QMM_WIZARD_QUIZ},
}};

CWizardSelectDlg::CWizardSelectDlg(QWidget* parent)
    : QDialog(parent, qm::kDialogFrame)
{
    setWindowTitle(QStringLiteral("Select a Wizard"));
    setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    // Taken from the dialog's font, so the font must be set before this, and MapDialogRect may
    // only be used after it.
    units_ = qm::DialogUnits(font());
    setFixedSize(MapDialogRect(QRect(QPoint(0, 0), kTemplateSize)).size());
    // A missing heading picture is no error: heading_ stays empty and the paint leaves it out.
    if (auto heading = CDib::TryLoad(kHeadingBitmap))
        heading_ = std::move(*heading);
    BuildTemplate();
    CreateWizardButtons();
    if (QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

CWizardSelectDlg::~CWizardSelectDlg() = default;

QRect CWizardSelectDlg::MapDialogRect(const QRect& units) const
{
    return units_.map(units);
}

void CWizardSelectDlg::BuildTemplate()
{
    for (std::size_t i = 0; i < kStatics.size(); ++i) {
        auto* label = new QLabel(QString::fromLatin1(kStatics[i].text), this);
        label->setObjectName(QString::number(kStatics[i].id));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        // A description gets three more dialog units below it, so that the descender of its
        // second line in the 12-point font is not cut off.
        const QRect units = kStatics[i].units.adjusted(0, 0, 0, kStatics[i].title ? 0 : 3);
        label->setGeometry(MapDialogRect(units));
        // Stored under the index of its table row, which Static and SetFonts rely on to match
        // label and row.
        statics_[i] = label;
    }
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QString::number(kCancel));
    cancel->setGeometry(MapDialogRect(kCancelUnits));
    connect(cancel, &QPushButton::clicked, this, [this] { OnCommand(kCancel); });
}

void CWizardSelectDlg::CreateWizardButtons()
{
    const auto sizer = CDib::TryLoad(kWizards[0].normal);
    // Width and height are rounded down to a multiple of 4, so a face 58 pixels wide gives a
    // button of 56.
    const QSize size =
        sizer ? QSize(sizer->GetWidth() / 4 * 4, sizer->GetHeight() / 4 * 4) : QSize(56, 56);
    // These are pixels, not dialog units, and do not pass through MapDialogRect. With the fallback
    // size of 56 the buttons start at 78, 143, 208, 273 and 338, each 56 + 9 below the last.
    QRect place(QPoint(50, 78), size);
    for (std::size_t i = 0; i < kWizards.size(); ++i) {
        const Wizard& w = kWizards[i];
        auto* button = new CDibButton(0, this);
        button->setText(QString::fromLatin1(w.text));
        button->setObjectName(QString::fromLatin1(w.text));
        button->setGeometry(place);
        // A button whose faces are missing ends the row: the dialog shows those made so far.
        if (!button->LoadBitmaps(w.normal, w.pressed)) {
            // The button is already a child of the dialog, so without the delete it would stay
            // there with no face and no command.
            delete button;
            break;
        }
        const int command = w.command;
        connect(button, &QAbstractButton::clicked, this, [this, command] { OnCommand(command); });
        buttons_[i] = button;
        place.translate(0, size.height() + 9);
    }
}

CDibButton* CWizardSelectDlg::WizardButton(int command) const
{
    for (std::size_t i = 0; i < kWizards.size(); ++i)
        if (kWizards[i].command == command)
            return buttons_[i];
    return nullptr;
}

QLabel* CWizardSelectDlg::Static(int id) const
{
    for (std::size_t i = 0; i < kStatics.size(); ++i)
        if (kStatics[i].id == id)
            return statics_[i];
    return nullptr;
}

// A wizard's command and Cancel both end the dialog with result 0, so the result does not tell
// them apart; the posted message alone carries the choice. An id that is neither leaves the dialog
// open.
void CWizardSelectDlg::OnCommand(int id)
{
    for (const Wizard& w : kWizards) {
        if (w.command != id)
            continue;
        AppServices* app = appServices();
        postMessage(app ? app->GetBaseWindow() : nullptr, w.message);
        done(0);
        return;
    }
    if (id == kCancel)
        done(0);
}

// Replaces the dialog font the labels were laid out with. Their boxes are not measured again, so
// both sizes have to fit the units in the table.
void CWizardSelectDlg::SetFonts()
{
    const QFont titles = arialPoints(14, QFont::Bold);
    const QFont descriptions = arialPoints(12, QFont::Light);
    for (std::size_t i = 0; i < kStatics.size(); ++i)
        statics_[i]->setFont(kStatics[i].title ? titles : descriptions);
    fontsSet_ = true;
}

void CWizardSelectDlg::paintEvent(QPaintEvent*)
{
    if (soundPending_) {
        // Cleared before the sound starts, so that another paint cannot start it a second time.
        soundPending_ = false;
        if (AppServices* app = appServices())
            app->PlaySound(kSound, false);
    }
    QPainter painter(this);
    if (!heading_.isEmpty())
        heading_.Draw(painter, (width() - heading_.GetWidth()) / 2, 10);
    // Setting a label's font asks for new layout and painting, so it is done on the first paint
    // and the flag keeps later paints from repeating it.
    if (!fontsSet_)
        SetFonts();
}
