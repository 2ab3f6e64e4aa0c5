#pragma once

// The Options dialog: where each disc is, the folders for sticky notes and highlights and for
// temporary files, the word processor, the printing limits and the multimedia switches of the
// product section. Its controls keep the ids and places of the dialog template, converted from
// dialog units with "Liberation Sans" 8; the "Video Playback Method" group is hidden and the
// dialog is shorter by its height.
//
// Each disc's box offers "Any CD-ROM drive" first, then the mounted volumes holding the disc
// (DiscPlaces); its Browse button takes a folder, which is kept only when it holds the disc's
// data. The line under the box says where the disc is found with the place chosen. Every
// Browse button works also while there is no frame, so that a reader whose settings point
// nowhere can name the discs' and the notes' folders at start-up.
//
// Each edit is checked when it loses the focus, and OK checks again every edit whose text has
// not passed its check, so Enter on the default button cannot store an unchecked value. OK
// writes the settings, names every change the settings file could not take (they hold for
// the run), posts QMM_OPTIONSCHANGED to the top-level parent and ends with Accepted; Cancel
// writes nothing.

#include "shell/options/OptionsChecks.h"
#include "shell/options/OptionsSettings.h"
#include "ui/DialogUnits.h"

#include <QDialog>
#include <QHash>
#include <array>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qm {

class AppServices;
class VolumeProvider;

/// What the dialog asks of the reader: message boxes and the folder and program choosers.
class OptionsDialogPrompts : public OptionsPrompts {
public:
    /// The folder the reader chose, or empty when cancelled.
    virtual QString ChooseFolder(QWidget* owner, const QString& title, const QString& start) = 0;
    /// The program the reader chose, or empty when cancelled.
    virtual QString ChooseProgram(QWidget* owner, const QString& start) = 0;
};

/// Message boxes and file dialogs of the desktop.
class DesktopOptionsPrompts final : public OptionsDialogPrompts {
public:
    explicit DesktopOptionsPrompts(QWidget* owner)
        : owner_(owner)
    {
    }
    void Warn(const QString& text) override;
    bool AskOkCancel(const QString& text) override;
    QString ChooseFolder(QWidget* owner, const QString& title, const QString& start) override;
    QString ChooseProgram(QWidget* owner, const QString& start) override;

private:
    QWidget* owner_;
};

class COptionsDlg : public QDialog {
    Q_OBJECT
public:
    enum ControlId : int {
        kOk = 1,
        kCancel = 2,
        kGraphicsPrinting = 1020,
        kDrive1 = 1053,
        kDrive2 = 1054,
        kStickyNoteFolder = 1055,
        kTempFolder = 1056,
        kBrowseStickyNotes = 1057,
        kBrowseTemp = 1058,
        kWordProcessor = 1059,
        kBrowseWordProcessor = 1060,
        kLimitPrintLength = 1061,
        kMaxPages = 1062,
        kVideo = 1063,
        kSoundClips = 1064,
        kAutomaticAudio = 1065,
        kMaxPagesLabel = 1066,
        kDrive1Label = 1078,
        kDrive2Label = 1079,
        kPlaybackGroup = 1085,
        kMultimediaGroup = 1086,
        kDvdVideo = 1087,
        kQuickTime = 1088,
        kBrowseDisc1 = 1089,
        kBrowseDisc2 = 1090,
        kDisc1Found = 1091,
        kDisc2Found = 1092,
    };

    /// The template's size and the height of the hidden group, in dialog units.
    static constexpr int kTemplateWidth = 226;
    static constexpr int kTemplateHeight = 300;
    static constexpr int kPlaybackGroupHeight = 25;
    static const QString kBrowseTitle; // "Choose a Sticky Note directory."
    /// The disc Browse button's chooser title and its refusal ("%1" is the disc number).
    static const QString kBrowseDiscTitle;
    static const QString kNotADiscFolder;

    /// `parent` null runs the dialog on its own (the start-up searches). `prompts` null uses
    /// the desktop's message boxes and file dialogs.
    COptionsDlg(AppServices& app, const VolumeProvider& volumes, QWidget* parent = nullptr,
                OptionsDialogPrompts* prompts = nullptr);
    ~COptionsDlg() override;

    /// The control with template id `id`, or null.
    QWidget* Control(int id) const { return controls_.value(id); }
    /// Pixels for a rectangle in dialog units of the dialog's font.
    QRect MapDialogRect(const QRect& units) const;

    void accept() override; ///< OK

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum Field { StickyNotes, Temp, Program, Pages, FieldCount };

    void BuildControls();
    template <class T> T* Add(int id, const QRect& units, T* control);
    void HidePlaybackGroup();
    void FillDiscBox(int disc, const DiscPlace& selected);
    /// The place chosen in the box of `disc` (1 or 2).
    DiscPlace ChosenPlace(int disc) const;
    void ShowWhereFound(int disc);
    void BrowseForDisc(int disc);
    void ShowValues(const OptionsValues& values);
    void UpdatePageLimit();
    /// Checks field `field` when its text changed since it last passed; false when refused
    /// (the previous text is back).
    bool CheckField(Field field);
    void BrowseForFolder(Field field);
    void BrowseForProgram();
    QLineEdit* Edit(Field field) const { return edits_[field]; }

    AppServices& app_;
    const VolumeProvider& volumes_;
    std::unique_ptr<DesktopOptionsPrompts> desktopPrompts_;
    OptionsDialogPrompts& prompts_;
    QHash<int, QWidget*> controls_;
    std::array<QLineEdit*, FieldCount> edits_{};
    std::array<QString, FieldCount> accepted_; ///< each edit's text that last passed its check
    OptionsValues shown_;                      ///< the values as the dialog opened with them
    DiscPlaces discPlaces_;
    std::array<QComboBox*, 2> discBoxes_{};
    std::array<QLabel*, 2> found_{};
    std::array<std::vector<DiscPlace>, 2> offered_; ///< the places in each disc box, in order
    QCheckBox* graphics_ = nullptr;
    QCheckBox* limit_ = nullptr;
    QCheckBox* video_ = nullptr;
    QCheckBox* sound_ = nullptr;
    QCheckBox* audio_ = nullptr;
    qm::DialogUnits units_{QFont()};
    bool checking_ = false;
};

/// Runs the Options dialog over the desktop's volumes; true when the reader confirmed it.
bool RunOptionsDialog(AppServices& app, QWidget* parent);

} // namespace qm
