// Draws the dictionary tab over the sample discs' dictionary (GCIDE when Debian's dict-gcide
// is installed, else the built-in words), with the generated art, for a person to look at:
// QM_SCREENSHOT_DIR=/some/folder ctest -R test_dictionary_tab_picture (skipped without it).

#include "DictionaryUiSupport.h"
#include "builder/SampleDictionary.h"
#include "dictionary/DictionaryFormat.h"
#include "dictionary/DictionarySearchEngine.h"
#include "dictionary/ui/DictionaryDefnWin.h"
#include "dictionary/ui/DictionaryTabWin.h"
#include "support/ArtKitHost.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

// Two palette indexes get colours of their own and any other index falls to the default, so a
// request for an unlisted index still yields a usable colour.
class ArtKit : public qmtest::ArtKitHost {
public:
    QColor paletteColor(int index) override
    {
        switch (index) {
        case 56:
            return QColor(198, 198, 222);
        case 58:
            return QColor(74, 74, 148);
        default:
            return QColor(206, 181, 148);
        }
    }
};

} // namespace

TEST(DictionaryTabPicture, GlassOnTheSampleDiscs)
{
    const QString shots = qEnvironmentVariable("QM_SCREENSHOT_DIR");
    // GTEST_SKIP returns from the test, so without the variable no folder is made and no
    // dictionary is written.
    if (shots.isEmpty())
        GTEST_SKIP() << "QM_SCREENSHOT_DIR not set";
    // Saving a pixmap does not create folders, so the target and its missing parents must exist
    // first.
    QDir().mkpath(shots);
    ArtKit kit;
    dicttest::FolderApp app;
    // The files have to be in the folder before OpenEngine looks for them. The callback drops its
    // messages.
    qm::builder::writeSampleDictionary(app.FolderPath(), QStringLiteral("/usr/share/dictd"),
                                       [](const QString&) {});
    app.OpenEngine();
    {
        // The inner scope destroys the frame while the app and the art kit, declared outside it,
        // are still alive.
        QWidget frame;
        frame.resize(600, 560);
        auto* tab = new CDictionaryTabWin;
        tab->SetServices(app.folder.services());
        ASSERT_TRUE(tab->Create(QPoint(10, 10), &frame));
        tab->resize(235, 520);
        frame.show();
        tab->show();
        tab->edit()->setText(QStringLiteral("glass"));
        tab->Go();
        EXPECT_TRUE(tab->grab().save(QDir(shots).filePath(QStringLiteral("dictionary-glass.png"))));
        // A drag over two lines of the definition: the words between are selected.
        auto* defn = tab->definitionPane();
        // Rows are aimed at by their middle: with a line height of 16, row 7 is hit at y = 7 * 16
        // + 8 = 120.
        const int h = defn->lineHeight();
        // The last argument is the set of buttons held after the event, which is why the release
        // passes NoButton while the press and moves pass LeftButton.
        const auto mouse = [defn](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
            QMouseEvent event(type, QPointF(at), defn->mapToGlobal(QPointF(at)), Qt::LeftButton,
                              buttons, Qt::NoModifier);
            QCoreApplication::sendEvent(defn, &event);
        };
        mouse(QEvent::MouseButtonPress, QPoint(60, 7 * h + h / 2), Qt::LeftButton);
        mouse(QEvent::MouseMove, QPoint(60, 7 * h + h / 2), Qt::LeftButton);
        // Going from the middle of row 7 to the middle of row 9 takes in row 8 from end to end.
        mouse(QEvent::MouseMove, QPoint(90, 9 * h + h / 2), Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, QPoint(90, 9 * h + h / 2), Qt::NoButton);
        EXPECT_TRUE(
            tab->grab().save(QDir(shots).filePath(QStringLiteral("dictionary-selection.png"))));
        tab->Toggle();
        EXPECT_TRUE(
            tab->grab().save(QDir(shots).filePath(QStringLiteral("dictionary-wordlist.png"))));
    }
}
