// Draws the dictionary tab over the sample discs' dictionary (GCIDE when Debian's dict-gcide
// is installed, else the built-in words), with the generated art, for a person to look at:
// QM_SCREENSHOT_DIR=/some/folder ctest -R test_dictionary_tab_picture (skipped without it).

#include "DictionaryTestSupport.h"
#include "builder/SampleDictionary.h"
#include "dictionary/DictionaryFormat.h"
#include "dictionary/DictionarySearchEngine.h"
#include "dictionary/ui/DictionaryTabWin.h"
#include "support/AppServicesStub.h"
#include "support/ArtKitHost.h"

#include <QDir>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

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

class SampleApp : public qmtest::AppServicesStub {
public:
    bool LocateDataPath(QString& path, int type, int disc, bool prompt) override
    {
        const auto found = folder.LocateDataPath(DataDirType(type), disc, prompt);
        path = found.value_or(QString());
        return found.has_value();
    }
    QString GetProgramDir() const override { return {}; }
    int GetScreenClass() const override { return 1; }
    int GetScreenWidth() const override { return 800; }
    int GetScreenHeight() const override { return 600; }
    QWidget* GetBaseWindow() const override { return nullptr; }
    bool ShowMainWin(int) override { return false; }
    CQMMainWin* GetCurrentMainWin() const override { return nullptr; }
    CDictionarySearchEngine* GetDictionaryEngine() const override { return engine.get(); }

    dicttest::DictionaryFolder folder;
    std::unique_ptr<CDictionarySearchEngine> engine;
};

} // namespace

TEST(DictionaryTabPicture, GlassOnTheSampleDiscs)
{
    const QString shots = qEnvironmentVariable("QM_SCREENSHOT_DIR");
    if (shots.isEmpty())
        GTEST_SKIP() << "QM_SCREENSHOT_DIR not set";
    QDir().mkpath(shots);
    ArtKit kit;
    SampleApp app;
    const QString folder = *app.folder.LocateDataPath(DATADIR_DICTIONARY, 1, false);
    qm::builder::writeSampleDictionary(folder, QStringLiteral("/usr/share/dictd"),
                                       [](const QString&) {});
    app.engine = std::make_unique<CDictionarySearchEngine>(app.folder.services());
    qm::setAppServices(&app);
    {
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
        tab->Toggle();
        EXPECT_TRUE(
            tab->grab().save(QDir(shots).filePath(QStringLiteral("dictionary-wordlist.png"))));
    }
    qm::setAppServices(nullptr);
    app.engine->CloseIndex();
}
