// The About box: the band, expanding to a section, switching, shrinking, the contributors
// command, and the band with a notice when disc 1's texts are missing.
#include "ShellFakes.h"
#include "media/ui/CMiniArtThumb.h"
#include "shell/credits/CCreditsWin.h"
#include "support/ArtKitHost.h"
#include "ui/CRollOverButton.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace shelltest;

namespace {

// A failed ASSERT leaves only this helper, not the calling test. The text is flushed when the file
// object goes out of scope.
void writeText(const QString& folder, const char* name, const char* text)
{
    QFile f(folder + QString::fromLatin1(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// Saves a picture only when the variable names a folder, so ordinary runs write nothing.
void shoot(QWidget& w, const char* name)
{
    if (const QByteArray dir = qgetenv("QM_SCREENSHOT_DIR"); !dir.isEmpty())
        w.grab().save(QString::fromLocal8Bit(dir) + "/" + name);
}

class CreditsTest : public ::testing::Test {
protected:
    // Has to come first, since the initialiser of `folder` reads its directory.
    FakeApp app;
    qmtest::ArtKitHost kit;
    QString folder = app.dir.path() + u'/';
    int screenHeight = QGuiApplication::primaryScreen()->geometry().height();
};

} // namespace

TEST_F(CreditsTest, ExpandsSwitchesAndShrinks)
{
    // One name is in capitals and one in small letters, and both have to be found whatever the
    // file system's rules on case.
    writeText(folder, "QM03CRD.HTM", "<B>Credits</B><P>Made by the Quillmark project.");
    writeText(folder, "qm03ack.htm", "<B>Acknowledgments</B><P>Thanks to everyone.");
    CCreditsWin credits;
    credits.Create(QStringLiteral("About Quillmark 2003"), QRect(0, 0, 100, 150));
    // The band has a fixed size; the 100 by 150 rectangle passed to Create does not change it.
    EXPECT_EQ(credits.size(), QSize(567, 160));
    EXPECT_FALSE(credits.IsExpanded());
    ASSERT_TRUE(credits.CreditsPane());
    ASSERT_TRUE(credits.AcknowledgmentsPane());
    EXPECT_TRUE(credits.CreditsPane()->IsReadOnly());
    EXPECT_EQ(credits.CreditsPane()->GetMarkup(),
              "<B>Credits</B><P>Made by the Quillmark project.");
    ASSERT_FALSE(app.lookups.empty());
    EXPECT_EQ(app.lookups.back().type, 11);
    EXPECT_EQ(app.lookups.back().disc, 1);
    // Child widgets report themselves visible only inside a shown window, so this precedes the
    // visibility checks.
    credits.show();
    EXPECT_FALSE(credits.Button(CCreditsWin::kShrink)->isVisible());
    // Three buttons evenly spaced across the band.
    const int a = credits.Button(CCreditsWin::kAcknowledgments)->x();
    const int c = credits.Button(CCreditsWin::kCredits)->x();
    const int x = credits.Button(CCreditsWin::kClose)->x();
    EXPECT_EQ(c - a, x - c);
    shoot(credits, "credits-band.png");

    credits.OnCommand(CCreditsWin::kAcknowledgments);
    EXPECT_TRUE(credits.IsExpanded());
    // An expanded box is 60 pixels shorter than the screen: 1020 on a screen 1080 high.
    EXPECT_EQ(credits.height(), screenHeight - 60);
    EXPECT_EQ(credits.SectionName(), "Acknowledgments");
    EXPECT_TRUE(credits.AcknowledgmentsPane()->isVisible());
    EXPECT_FALSE(credits.CreditsPane()->isVisible());
    EXPECT_TRUE(credits.Button(CCreditsWin::kShrink)->isVisible());
    EXPECT_TRUE(credits.PaneRect().contains(credits.AcknowledgmentsPane()->geometry()));

    credits.OnCommand(CCreditsWin::kCredits);
    // Switching sections keeps the height and only exchanges the panes.
    EXPECT_EQ(credits.height(), screenHeight - 60);
    EXPECT_EQ(credits.SectionName(), "Credits");
    EXPECT_TRUE(credits.CreditsPane()->isVisible());
    EXPECT_FALSE(credits.AcknowledgmentsPane()->isVisible());
    shoot(credits, "credits-expanded.png");

    credits.OnCommand(CCreditsWin::kContributors);
    // This section uses neither text pane, so both are hidden while the name changes.
    EXPECT_EQ(credits.SectionName(), "Contributors");
    EXPECT_FALSE(credits.CreditsPane()->isVisible());
    EXPECT_FALSE(credits.AcknowledgmentsPane()->isVisible());

    credits.OnCommand(CCreditsWin::kShrink);
    EXPECT_FALSE(credits.IsExpanded());
    EXPECT_EQ(credits.size(), QSize(567, 160));
    EXPECT_FALSE(credits.Button(CCreditsWin::kShrink)->isVisible());
    EXPECT_FALSE(credits.CreditsPane()->isVisible());

    // Expanding once more shows that shrinking left the box ready for use.
    credits.OnCommand(CCreditsWin::kAcknowledgments);
    EXPECT_EQ(credits.height(), screenHeight - 60);
}

TEST_F(CreditsTest, CloseEndsTheModalRun)
{
    writeText(folder, "qm03crd.htm", "Credits");
    writeText(folder, "qm03ack.htm", "Thanks");
    CCreditsWin credits;
    // DoModal blocks, so the click is queued beforehand and fires once its event loop runs. The
    // button is looked up inside the lambda because this test does not call Create itself.
    QTimer::singleShot(0, &credits, [&] { credits.Button(CCreditsWin::kClose)->click(); });
    EXPECT_EQ(credits.DoModal(), CGenericTabWinDialog::kCancel);
}

TEST_F(CreditsTest, WithoutItsTextsTheBandShowsANotice)
{
    // With disc 1 refused there are no texts to show: the section buttons are disabled, and Close
    // stays enabled so that the box can be left.
    app.refusedDiscs.insert(1);
    CCreditsWin credits;
    credits.Create(QStringLiteral("About Quillmark 2003"), QRect(0, 0, 100, 150));
    credits.show();
    EXPECT_EQ(credits.size(), QSize(567, 160));
    EXPECT_FALSE(credits.CreditsPane());
    EXPECT_FALSE(credits.Button(CCreditsWin::kCredits)->isEnabled());
    EXPECT_FALSE(credits.Button(CCreditsWin::kAcknowledgments)->isEnabled());
    EXPECT_TRUE(credits.Button(CCreditsWin::kClose)->isEnabled());
    shoot(credits, "credits-missing.png");
}
