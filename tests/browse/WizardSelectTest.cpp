/*
 * Checks the dialog that offers five wizards, from button to posted message. A click closes the
 * dialog and posts the wizard's message to the frame, which receives it only when the event queue
 * runs; cancelling closes it and posts nothing. The services stub records sounds and passes
 * messages to the recording frame, so each test reads the outcome from these two.
 */
#include "TimeFrameFixture.h"
#include "browse/wizard/CWizardSelectDlg.h"
#include "platform/MessageIds.h"
#include "ui/CDibButton.h"

#include <QDir>
#include <QLabel>

using namespace qm;
using namespace tftest;

namespace {

class SoundServices : public Services {
public:
    std::vector<int> sounds;
    bool PlaySound(int id, bool loop) override
    {
        EXPECT_FALSE(loop);
        sounds.push_back(id);
        return true;
    }
};

class WizardSelectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The services need the frame before they are installed, and TearDown takes them out again
        // because they end with the fixture.
        services.frame = &frame;
        setAppServices(&services);
    }
    void TearDown() override { setAppServices(nullptr); }

    Kit kit;
    SoundServices services;
    RecordingFrame frame;
};

} // namespace

TEST_F(WizardSelectTest, EachWizardPostsItsMessageAndCloses)
{
    const std::pair<int, int> table[] = {{1048, QMM_WIZARD_REPORT},
                                         {1050, QMM_WIZARD_CHART},
                                         {1049, QMM_WIZARD_TIMELINE},
                                         {1052, QMM_WIZARD_WEBPAGE},
                                         {1071, QMM_WIZARD_QUIZ}};
    for (const auto& [command, message] : table) {
        CWizardSelectDlg dialog;
        dialog.show();
        CDibButton* button = dialog.WizardButton(command);
        ASSERT_TRUE(button) << command;
        button->click();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), 0);
        // The message is posted, not sent, so the queue must run before the frame is read.
        QCoreApplication::sendPostedEvents();
        ASSERT_FALSE(frame.messages.empty());
        EXPECT_EQ(frame.messages.back().id, message) << command;
    }
    EXPECT_EQ(frame.messages.size(), 5u);
}

TEST_F(WizardSelectTest, ButtonsStandBesideTheirTitlesAndCancelStartsNothing)
{
    CWizardSelectDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), "Select a Wizard");
    CDibButton* report = dialog.WizardButton(1048);
    CDibButton* chart = dialog.WizardButton(1050);
    ASSERT_TRUE(report && chart);
    EXPECT_EQ(report->pos(), QPoint(50, 78));
    EXPECT_EQ(report->width() % 4, 0);
    // The second button stands 9 pixels below the first, whatever the height of the picture.
    EXPECT_EQ(chart->y(), 78 + report->height() + 9);
    EXPECT_EQ(dialog.Static(1070)->text(),
              "The Quiz Wizard helps you create your own quiz questions and use them to "
              "prepare for a test.");
    dialog.show();
    dialog.OnCommand(CWizardSelectDlg::kCancel);
    EXPECT_FALSE(dialog.isVisible());
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(frame.messages.empty());
}

TEST_F(WizardSelectTest, TheSoundPlaysOnTheFirstPaintOnly)
{
    CWizardSelectDlg dialog;
    // Creating the dialog is silent; each grab paints it, and only the first plays.
    EXPECT_TRUE(services.sounds.empty());
    dialog.grab();
    dialog.grab();
    EXPECT_EQ(services.sounds, std::vector<int>{9032});
    // Saves a picture only when the variable names a folder, so ordinary runs write no file.
    const QString folder = qEnvironmentVariable("QM_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        dialog.grab().save(folder + QStringLiteral("/wizard-chooser.png"));
    }
}
