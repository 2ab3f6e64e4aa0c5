#pragma once

// "Select a Wizard": the modal chooser of the five homework wizards (report, chart, timeline,
// web page, quiz). Each wizard's picture button posts its message to the main window and
// closes the dialog; the main window starts the program after the dialog has gone. Cancel and
// the close box start nothing. The dialog's sound plays on its first paint only.

#include "ui/CDib.h"
#include "ui/DialogUnits.h"

#include <QDialog>
#include <array>

class CDibButton;
class QLabel;

class CWizardSelectDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kCancel = 1044;
    static constexpr int kSound = 9032;
    static constexpr unsigned kHeadingBitmap = 594;

    struct Wizard {
        const char* text;
        int command;
        unsigned normal;
        unsigned pressed;
        int message;
    };
    /// The five wizards, top to bottom.
    static const std::array<Wizard, 5> kWizards;

    explicit CWizardSelectDlg(QWidget* parent = nullptr);
    ~CWizardSelectDlg() override;

    /// The button of wizard `command`, or none when it could not be made.
    CDibButton* WizardButton(int command) const;
    /// The static of template id `id`.
    QLabel* Static(int id) const;
    /// Presses a control by id: a wizard button or Cancel.
    void OnCommand(int id);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QRect MapDialogRect(const QRect& units) const;
    void BuildTemplate();
    void CreateWizardButtons();
    void SetFonts();

    qm::DialogUnits units_{QFont()};
    bool soundPending_ = true;
    bool fontsSet_ = false;
    CDib heading_;
    std::array<CDibButton*, 5> buttons_{};
    std::array<QLabel*, 10> statics_{};
};
