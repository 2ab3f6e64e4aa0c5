/*
 * Shows the settings as a modal dialog laid out from one static table, checks what the reader
 * types and hands the result to WriteOptions on OK. The constructor needs its order: font, dialog
 * units, controls, hidden group, then the stored values. Texts of the edits pass through
 * CheckField into accepted_, and accept stores those rather than the widgets' own texts. A disc
 * box holds only display text; its current index picks the real place out of offered_. Message
 * boxes and choosers go through prompts_, so the caller can replace them.
 */
#include "shell/options/COptionsDlg.h"

#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "platform/VolumeProvider.h"
#include "shell/CompanionPrograms.h"
#include "shell/FrameParts.h"
#include "shell/options/SettingNames.h"
#include "ui/AppServices.h"
#include "ui/DialogFrame.h"
#include "ui/MessageBoxes.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <algorithm>

namespace qm {

namespace {

// The control types a template row can ask for; a new one needs its case in makeControl.
enum class Kind { DefaultButton, Button, Label, DropList, Group, Line, Edit, Check, Radio };

// One control of the dialog. Its rectangle is x, y, width and height relative to the dialog
// itself, also for controls inside a group box, since every control is a direct child of the
// dialog.
struct TemplateRow {
    int id; ///< 0: a control the code never addresses
    Kind kind;
    const char* text;
    QRect units;
};

// The dialog template, in dialog units. Group boxes come first so that they lie beneath the
// controls they frame. Under each disc's box a line says where the disc is found now, beside a
// Browse button that takes a folder holding the disc; everything below them is moved down by
// the height of those two lines.
const TemplateRow kTemplate[] = {
    {0, Kind::Group, "File Location", {7, 7, 212, 134}},
    {0, Kind::Group, "Word Processor", {7, 142, 212, 30}},
    {0, Kind::Group, "Printing", {7, 173, 212, 41}},
    {COptionsDlg::kMultimediaGroup, Kind::Group, "Multimedia", {7, 215, 212, 34}},
    {COptionsDlg::kPlaybackGroup, Kind::Group, "Video Playback Method", {7, 250, 212, 25}},
    {COptionsDlg::kOk, Kind::DefaultButton, "OK", {108, 279, 50, 14}},
    {COptionsDlg::kCancel, Kind::Button, "Cancel", {169, 279, 50, 14}},
    {COptionsDlg::kDrive1Label, Kind::Label, "Quillmark CD-ROM Drive 1", {15, 19, 91, 8}},
    {COptionsDlg::kDrive1, Kind::DropList, "", {108, 17, 104, 76}},
    {COptionsDlg::kDisc1Found, Kind::Label, "", {15, 33, 143, 8}},
    {COptionsDlg::kBrowseDisc1, Kind::Button, "Bro&wse", {162, 31, 50, 14}},
    {COptionsDlg::kDrive2Label, Kind::Label, "Quillmark CD-ROM Drive 2", {15, 50, 91, 8}},
    {COptionsDlg::kDrive2, Kind::DropList, "", {108, 48, 104, 74}},
    {COptionsDlg::kDisc2Found, Kind::Label, "", {15, 64, 143, 8}},
    {COptionsDlg::kBrowseDisc2, Kind::Button, "Brow&se", {162, 62, 50, 14}},
    {0, Kind::Label, "Sticky Note and Highlight Location", {15, 83, 110, 8}},
    {0, Kind::Line, "", {15, 78, 197, 1}},
    {COptionsDlg::kStickyNoteFolder, Kind::Edit, "", {15, 92, 143, 14}},
    {COptionsDlg::kBrowseStickyNotes, Kind::Button, "&Browse", {162, 92, 50, 14}},
    {COptionsDlg::kTempFolder, Kind::Edit, "", {15, 120, 143, 15}},
    {0, Kind::Label, "Temporary Files Location", {15, 111, 79, 8}},
    {COptionsDlg::kBrowseTemp, Kind::Button, "B&rowse", {162, 120, 50, 14}},
    {COptionsDlg::kWordProcessor, Kind::Edit, "", {15, 153, 143, 14}},
    {COptionsDlg::kBrowseWordProcessor, Kind::Button, "Br&owse", {162, 153, 50, 14}},
    {COptionsDlg::kGraphicsPrinting, Kind::Check, "Enable Graphics Printing", {15, 184, 94, 10}},
    {COptionsDlg::kLimitPrintLength, Kind::Check, "Limit Print Length", {142, 182, 70, 10}},
    {COptionsDlg::kMaxPagesLabel,
     Kind::Label,
     "Maximum Number of Pages in Printout",
     {15, 199, 120, 8}},
    {COptionsDlg::kMaxPages, Kind::Edit, "", {139, 195, 73, 14}},
    {COptionsDlg::kVideo, Kind::Check, "Enable Video/Animation", {15, 225, 94, 10}},
    {COptionsDlg::kSoundClips, Kind::Check, "Enable Sound Clips", {135, 225, 77, 10}},
    {COptionsDlg::kAutomaticAudio, Kind::Check, "Enable Automatic Audio", {121, 235, 91, 10}},
    {COptionsDlg::kDvdVideo, Kind::Radio, "DVD Video", {40, 260, 52, 10}},
    {COptionsDlg::kQuickTime, Kind::Radio, "QuickTime", {132, 260, 52, 10}},
};

// Creates the widget for one row without placing it; the parent owns it. BuildControls uses the
// result unchecked, so a kind that falls through to the null return would crash there.
QWidget* makeControl(const TemplateRow& row, QWidget* parent)
{
    const QString text = QString::fromLatin1(row.text);
    switch (row.kind) {
    case Kind::DefaultButton: {
        // Push buttons in a QDialog are auto-default, so Enter presses this one only while no
        // other push button has the focus.
        auto* button = new QPushButton(text, parent);
        button->setDefault(true);
        return button;
    }
    case Kind::Button:
        return new QPushButton(text, parent);
    case Kind::Label:
        return new QLabel(text, parent);
    case Kind::DropList:
        return new QComboBox(parent);
    case Kind::Group:
        return new QGroupBox(text, parent);
    case Kind::Line: {
        auto* line = new QFrame(parent);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        return line;
    }
    case Kind::Edit:
        // The row's text is not used for an edit or a drop-down list; ShowValues fills both.
        return new QLineEdit(parent);
    case Kind::Check:
        return new QCheckBox(text, parent);
    case Kind::Radio:
        return new QRadioButton(text, parent);
    }
    return nullptr;
}

} // namespace

const QString COptionsDlg::kBrowseTitle = QStringLiteral("Choose a Sticky Note directory.");
// BrowseForDisc puts the disc number, 1 or 2, in place of %1.
const QString COptionsDlg::kBrowseDiscTitle = QStringLiteral("Choose the folder of disc %1.");
const QString COptionsDlg::kNotADiscFolder =
    QStringLiteral("This folder holds no data of disc %1. Choose the disc itself or its "
                   "\"info_dat\" folder.");

// ---- Desktop prompts ------------------------------------------------------------------------

void DesktopOptionsPrompts::Warn(const QString& text)
{
    showWarningBox(owner_, text);
}

bool DesktopOptionsPrompts::AskOkCancel(const QString& text)
{
    return askMessageBox(owner_, text);
}

// The chooser belongs to the window passed in, not to owner_, so each caller decides which window
// it blocks. Cancelling gives an empty string, which the Browse methods take as "change nothing".
QString DesktopOptionsPrompts::ChooseFolder(QWidget* owner, const QString& title,
                                            const QString& start)
{
    return QFileDialog::getExistingDirectory(owner, title, start, QFileDialog::ShowDirsOnly);
}

QString DesktopOptionsPrompts::ChooseProgram(QWidget* owner, const QString& start)
{
    // The dialog is built by hand because QFileDialog's static helpers take no entry filter, and
    // the filter below is what limits the list to executable files.
    QFileDialog dialog(owner, QString(), start);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QStringLiteral("Executable Files (*)"));
    // AllDirs keeps folders visible whatever the name filter says, so the reader can still walk
    // the tree; Executable acts only together with Files or Dirs.
    dialog.setFilter(QDir::AllDirs | QDir::Files | QDir::Executable | QDir::NoDotAndDotDot);
    if (!start.isEmpty())
        dialog.selectFile(start);
    // A confirmed dialog without a selection counts as cancelled, which also keeps constFirst off
    // an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// ---- The dialog -----------------------------------------------------------------------------

COptionsDlg::COptionsDlg(AppServices& app, const VolumeProvider& volumes, QWidget* parent,
                         OptionsDialogPrompts* prompts)
    : QDialog(parent, kDialogFrame)
    , app_(app)
    , volumes_(volumes)
    , desktopPrompts_(prompts ? nullptr : std::make_unique<DesktopOptionsPrompts>(this))
    , prompts_(prompts ? *prompts : *desktopPrompts_)
    , discPlaces_(app, volumes)
{
    // When the caller passes no prompts, prompts_ is bound to *desktopPrompts_. That works because
    // the header declares desktopPrompts_ first, and members are built in declaration order.
    setWindowTitle(QStringLiteral("Options"));
    // The font comes before everything measured: units_ is computed from it and the child controls
    // inherit it. Set later, it would leave texts and rectangles in different scales.
    setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    units_ = qm::DialogUnits(font());
    // This is the template's full size; HidePlaybackGroup takes the hidden group's height off it
    // again.
    setFixedSize(MapDialogRect(QRect(0, 0, kTemplateWidth, kTemplateHeight)).size());
    BuildControls();
    HidePlaybackGroup();
    // Kept until OK, when accept passes these opening values to WriteOptions beside the new ones.
    shown_ = ReadOptions(app_, app_.GetUserDataDir(), CompanionPrograms::FindTextEditor());
    ShowValues(shown_);
}

COptionsDlg::~COptionsDlg() = default;

QRect COptionsDlg::MapDialogRect(const QRect& units) const
{
    return units_.map(units);
}

// Creates every control in one pass over kTemplate, then picks out by id those the code uses. The
// static casts trust the table: a row whose kind no longer fits its cast here is undefined
// behaviour, and a removed row makes Control return null.
void COptionsDlg::BuildControls()
{
    // Row order is also the tab order, as Qt chains widgets in the order they are created: OK and
    // Cancel first, then each disc's box followed by its Browse button.
    for (const TemplateRow& row : kTemplate) {
        QWidget* control = makeControl(row, this);
        QRect place = MapDialogRect(row.units);
        // A drop-down list's height is that of its open list; the closed box keeps its own.
        if (row.kind == Kind::DropList)
            place.setHeight(control->sizeHint().height());
        control->setGeometry(place);
        // Rows with id 0 stay out of the map; they share that id, so each would overwrite the one
        // before.
        if (row.id != 0) {
            control->setProperty("controlId", row.id);
            controls_.insert(row.id, control);
        }
    }
    // Discs are numbered 1 and 2 but the arrays start at 0, hence the disc - 1 wherever they are
    // indexed.
    discBoxes_ = {static_cast<QComboBox*>(Control(kDrive1)),
                  static_cast<QComboBox*>(Control(kDrive2))};
    found_ = {static_cast<QLabel*>(Control(kDisc1Found)),
              static_cast<QLabel*>(Control(kDisc2Found))};
    edits_[StickyNotes] = static_cast<QLineEdit*>(Control(kStickyNoteFolder));
    edits_[Temp] = static_cast<QLineEdit*>(Control(kTempFolder));
    edits_[Program] = static_cast<QLineEdit*>(Control(kWordProcessor));
    edits_[Pages] = static_cast<QLineEdit*>(Control(kMaxPages));
    graphics_ = static_cast<QCheckBox*>(Control(kGraphicsPrinting));
    limit_ = static_cast<QCheckBox*>(Control(kLimitPrintLength));
    video_ = static_cast<QCheckBox*>(Control(kVideo));
    sound_ = static_cast<QCheckBox*>(Control(kSoundClips));
    audio_ = static_cast<QCheckBox*>(Control(kAutomaticAudio));
    static_cast<QRadioButton*>(Control(kDvdVideo))->setChecked(true);
    // The filter lets the dialog see each edit lose the focus, which is what starts CheckField
    // before OK.
    for (QLineEdit* edit : edits_)
        edit->installEventFilter(this);

    connect(static_cast<QPushButton*>(Control(kOk)), &QPushButton::clicked, this,
            &COptionsDlg::accept);
    connect(static_cast<QPushButton*>(Control(kCancel)), &QPushButton::clicked, this,
            &COptionsDlg::reject);
    connect(static_cast<QPushButton*>(Control(kBrowseStickyNotes)), &QPushButton::clicked, this,
            [this] { BrowseForFolder(StickyNotes); });
    connect(static_cast<QPushButton*>(Control(kBrowseTemp)), &QPushButton::clicked, this,
            [this] { BrowseForFolder(Temp); });
    connect(static_cast<QPushButton*>(Control(kBrowseWordProcessor)), &QPushButton::clicked, this,
            &COptionsDlg::BrowseForProgram);
    // The clicked signal comes only from the reader, not from setChecked, so ShowValues has to
    // call UpdatePageLimit itself.
    connect(limit_, &QCheckBox::clicked, this, &COptionsDlg::UpdatePageLimit);
    // The lambdas copy disc, because the loop variable is gone by the time a signal arrives.
    for (int disc : {1, 2}) {
        connect(static_cast<QPushButton*>(Control(disc == 1 ? kBrowseDisc1 : kBrowseDisc2)),
                &QPushButton::clicked, this, [this, disc] { BrowseForDisc(disc); });
        // Unlike clicked, this signal is also sent when code changes the index; FillDiscBox blocks
        // it while it refills the box.
        connect(discBoxes_[disc - 1], &QComboBox::currentIndexChanged, this,
                [this, disc] { ShowWhereFound(disc); });
    }
}

// Hides the group and closes the gap. Only OK and Cancel lie below it, so they alone move: in
// dialog units OK goes from 279 to 254 and the dialog's height from 300 to 275. It must run once,
// after BuildControls, since every call would move them again.
void COptionsDlg::HidePlaybackGroup()
{
    for (int id : {kPlaybackGroup, kDvdVideo, kQuickTime})
        Control(id)->hide();
    const int height = MapDialogRect(QRect(0, 0, 0, kPlaybackGroupHeight)).height();
    QWidget* ok = Control(kOk);
    QWidget* cancel = Control(kCancel);
    ok->move(ok->x(), ok->y() - height);
    // OK has moved already, so its new position is taken as it is; subtracting the height again
    // would lift Cancel above it.
    cancel->move(cancel->x(), ok->y());
    // The local variable hides QWidget::height(), hence the explicit this.
    setFixedSize(width(), this->height() - height);
}

// Rebuilds the box and offered_ together, so that row n of the box is always places[n];
// ChosenPlace depends on that. The volumes are listed afresh each time, so a disc mounted since
// the last call appears.
void COptionsDlg::FillDiscBox(int disc, const DiscPlace& selected)
{
    QComboBox* box = discBoxes_[disc - 1];
    std::vector<DiscPlace>& places = offered_[disc - 1];
    // Clearing and refilling change the current index several times. Without the blocker each
    // change would look the disc up again while the box and offered_ disagree, so the line below
    // is refreshed once, at the end.
    const QSignalBlocker quiet(box);
    places = discPlaces_.Offered(disc, selected);
    box->clear();
    for (const DiscPlace& place : places) {
        box->addItem(place.Text());
        box->setItemData(box->count() - 1, place.Text(), Qt::ToolTipRole);
    }
    // The open list shows each folder whole, wider than the box when it must be.
    box->view()->setMinimumWidth(box->view()->sizeHintForColumn(0) + 8);
    // Row 0 is the any-drive entry, so a place missing from the list falls back to it; a place
    // found third in the list selects index 2.
    const auto at = std::find(places.begin(), places.end(), selected);
    box->setCurrentIndex(at == places.end() ? 0 : static_cast<int>(at - places.begin()));
    ShowWhereFound(disc);
}

// An empty box reports index -1, which gives the default place, any drive.
DiscPlace COptionsDlg::ChosenPlace(int disc) const
{
    const int index = discBoxes_[disc - 1]->currentIndex();
    const std::vector<DiscPlace>& places = offered_[disc - 1];
    return index >= 0 && index < static_cast<int>(places.size()) ? places[index] : DiscPlace{};
}

void COptionsDlg::ShowWhereFound(int disc)
{
    QLabel* line = found_[disc - 1];
    // The folder shown is the one with the data, so for a drive it is the data folder inside it
    // and not the root.
    const auto folder = discPlaces_.FoundIn(disc, ChosenPlace(disc));
    const QString text = folder
                             ? QStringLiteral("Found in %1").arg(QDir::toNativeSeparators(*folder))
                             : QStringLiteral("Not found");
    // A long folder keeps its start and its end; the whole of it is in the tip.
    line->setText(line->fontMetrics().elidedText(text, Qt::ElideMiddle, line->width()));
    line->setToolTip(folder ? text : QString());
}

// Nothing is stored here: the folder only becomes the box's selection, and OK writes it. A
// cancelled or refused choice leaves the box as it was.
void COptionsDlg::BrowseForDisc(int disc)
{
    const DiscPlace current = ChosenPlace(disc);
    // The any-drive place has no path, so the chooser then starts in the home folder.
    const QString start = current.path.isEmpty() ? QDir::homePath() : current.path;
    const QString folder = prompts_.ChooseFolder(this, kBrowseDiscTitle.arg(disc), start);
    if (folder.isEmpty())
        return;
    // The place may differ from the folder picked: choosing the parent of an "info_dat" folder
    // that holds the data yields that inner folder.
    const auto place = discPlaces_.Check(disc, folder);
    if (!place) {
        prompts_.Warn(kNotADiscFolder.arg(disc));
        return;
    }
    FillDiscBox(disc, *place);
}

// Puts a set of values into the controls. The edits' texts count as accepted without a check, so
// only a text that differs from the stored one is validated later.
void COptionsDlg::ShowValues(const OptionsValues& values)
{
    FillDiscBox(1, values.disc1);
    FillDiscBox(2, values.disc2);
    // The order must follow the Field enumeration, which indexes both accepted_ and edits_.
    accepted_ = {values.stickyNoteFolder, values.tempFolder, values.wordProcessor, values.maxPages};
    for (int field = 0; field < FieldCount; ++field)
        edits_[field]->setText(accepted_[field]);
    graphics_->setChecked(values.graphicsPrinting);
    limit_->setChecked(values.limitPrintLength);
    video_->setChecked(values.video);
    sound_->setChecked(values.soundClips);
    audio_->setChecked(values.automaticAudio);
    UpdatePageLimit();
}

// Disabling the edit only stops typing; accept still checks the page count and passes it on.
void COptionsDlg::UpdatePageLimit()
{
    const bool limited = limit_->isChecked();
    Edit(Pages)->setEnabled(limited);
    Control(kMaxPagesLabel)->setEnabled(limited);
}

// Watches the edits without consuming anything: the event goes on to the base class, and the edit
// handles its own loss of focus afterwards.
bool COptionsDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Only the reader moving on within the dialog checks an edit: a closing or inactive dialog
    // or a context menu leaves the check to OK.
    const auto leftWithin = [this, event] {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        return isVisible() && reason != Qt::ActiveWindowFocusReason &&
               reason != Qt::PopupFocusReason;
    };
    // The type test must stay first, because leftWithin casts the event to QFocusEvent.
    if (event->type() == QEvent::FocusOut && !checking_ && leftWithin()) {
        for (int field = 0; field < FieldCount; ++field) {
            if (watched == edits_[field])
                CheckField(static_cast<Field>(field));
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Each validator yields the text to keep, or nothing when it refuses. A text equal to the accepted
// one returns at once, so OK does not repeat questions already answered when the focus moved.
bool COptionsDlg::CheckField(Field field)
{
    QLineEdit* edit = Edit(field);
    const QString text = edit->text();
    if (text == accepted_[field])
        return true;
    // A message box takes the focus: that must not start a second check.
    checking_ = true;
    std::optional<QString> checked;
    switch (field) {
    case StickyNotes:
    case Temp:
        checked = options::ValidateFolder(text, prompts_);
        break;
    // ValidateProgram only says yes or no, so the text is kept exactly as typed.
    case Program:
        if (options::ValidateProgram(text, prompts_))
            checked = text;
        break;
    case Pages:
        checked = options::CheckPageCount(text);
        break;
    // FieldCount is the number of fields, not a field; callers loop below it.
    case FieldCount:
        break;
    }
    // The cases break instead of returning, so this line is reached each time; a flag left set
    // would turn off the focus checks for good.
    checking_ = false;
    if (checked)
        accepted_[field] = *checked;
    // Serves both outcomes: a passed text appears in the form the validator returned, a refused
    // one gives way to the previous text. With "20" accepted, a refused entry turns back into "20"
    // and the caller gets false.
    edit->setText(accepted_[field]);
    return checked.has_value();
}

// Fills a folder edit from the chooser. Text and accepted_ are set to the same string, so
// CheckField later finds nothing to check.
void COptionsDlg::BrowseForFolder(Field field)
{
    // The frame owns the folder browser; during start-up, before there is a frame (the disc
    // was not found), the dialog owns it.
    QWidget* frame = app_.GetBaseWindow();
    QString folder = prompts_.ChooseFolder(frame ? frame : this, kBrowseTitle, Edit(field)->text());
    if (folder.isEmpty())
        return;
    // A chosen folder may come without its final separator, while a root already ends in one and
    // must not get a second.
    if (!folder.endsWith(options::kSeparator))
        folder += options::kSeparator;
    Edit(field)->setText(folder);
    accepted_[field] = folder; // a folder the browser chose exists
}

// The choice is recorded as accepted, so ValidateProgram runs on it only if the reader edits the
// text afterwards.
void COptionsDlg::BrowseForProgram()
{
    const QString program = prompts_.ChooseProgram(this, Edit(Program)->text());
    if (program.isEmpty())
        return;
    Edit(Program)->setText(program);
    accepted_[Program] = program;
}

// Stores the settings only when every edit passes. The first refusal ends the loop, and fields
// that passed before it keep their newly accepted values.
void COptionsDlg::accept()
{
    for (int field = 0; field < FieldCount; ++field) {
        if (!CheckField(static_cast<Field>(field)))
            return; // the dialog stays open with the previous value back
    }
    // After the loop each edit shows its accepted text, so reading accepted_ gives exactly what
    // the reader sees.
    OptionsValues values;
    values.disc1 = ChosenPlace(1);
    values.disc2 = ChosenPlace(2);
    values.stickyNoteFolder = accepted_[StickyNotes];
    values.tempFolder = accepted_[Temp];
    values.wordProcessor = accepted_[Program];
    values.maxPages = accepted_[Pages];
    values.graphicsPrinting = graphics_->isChecked();
    values.limitPrintLength = limit_->isChecked();
    values.video = video_->isChecked();
    values.soundClips = sound_->isChecked();
    values.automaticAudio = audio_->isChecked();
    // Every change the settings file could not take (a full disc) is named at each OK.
    if (const QString lost = notSavedMessage(WriteOptions(app_, values, &shown_)); !lost.isEmpty())
        prompts_.Warn(lost);
    // Posted after the settings are written, so the receiver can read the new values. A dialog
    // without a parent has nobody to tell.
    if (QWidget* owner = parentWidget())
        postMessage(owner->window(), QMM_OPTIONSCHANGED, 0, 0);
    QDialog::accept();
}

// The provider is declared before the dialog, which keeps a reference to it, and so is destroyed
// after it.
bool RunOptionsDialog(AppServices& app, QWidget* parent)
{
    const SystemVolumeProvider volumes;
    COptionsDlg dialog(app, volumes, parent);
    return dialog.exec() == QDialog::Accepted;
}

// The qm:: prefix is needed: inside this class the plain name finds this method, which hides the
// two-argument function. Without application services the answer is false, the same as for a
// cancelled dialog.
bool DefaultFrameParts::RunOptionsDialog(QWidget* parent)
{
    AppServices* app = appServices();
    return app && qm::RunOptionsDialog(*app, parent);
}

} // namespace qm
