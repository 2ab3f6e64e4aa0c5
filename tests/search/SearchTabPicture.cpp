// Draws the search tab in both modes after a search, with the generated art, for a person to
// look at: QM_SCREENSHOT_DIR=/some/folder ctest -R test_search_tab_picture (skipped without it).

#include "SearchUiSupport.h"
#include "search/ui/SearchTabWin.h"
#include "support/ArtKitHost.h"
#include "ui/CGenericTabWinDialog.h"
#include "ui/UiKit.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// The generated art, with the palette colours of the tab's caption and faces.
class ArtKit : public qmtest::ArtKitHost {
public:
    QColor paletteColor(int index) override
    {
        switch (index) {
        case 56:
            return QColor(198, 198, 222);
        case 30:
            return QColor(231, 231, 247);
        case 58:
            return QColor(74, 74, 148);
        case 10:
            return Qt::white;
        default:
            return QColor(206, 181, 148);
        }
    }
};

} // namespace

TEST(SearchTabPicture, BothModesAfterASearch)
{
    const QString folder = qEnvironmentVariable("QM_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "QM_SCREENSHOT_DIR not set";
    QDir().mkpath(folder);
    ArtKit kit;
    qmtest::SearchDisc disc;
    qmtest::fillSample(disc);
    auto engines = disc.open();
    ASSERT_TRUE(engines);
    qmtest::FrameRecorder frame;
    frame.resize(600, 520);
    auto* tab = new CSearchTabWin;
    tab->SetSearchEngine(engines.get());
    ASSERT_TRUE(tab->Create(QPoint(10, 10), &frame));
    tab->resize(235, 500);
    frame.show();
    tab->show();
    tab->topicBox()->setEditText(QStringLiteral("planets"));
    tab->OnCommand(CSearchTabWin::kSearchButton);
    EXPECT_TRUE(tab->grab().save(QDir(folder).filePath(QStringLiteral("search-topic.png"))));

    qmtest::DialogDriver dialogs; // "planets" comes along into word mode and matches no word
    dialogs.onNext<CSmallMessageBox>([](CSmallMessageBox& box) { box.OnOK(); });
    tab->OnCommand(CSearchTabWin::kTopicModeButton);
    tab->wordBox(1)->setText(QStringLiteral("mars"));
    tab->OnCommand(CSearchTabWin::kSearchButton);
    EXPECT_TRUE(tab->grab().save(QDir(folder).filePath(QStringLiteral("search-word.png"))));
    qm::setReferenceServices({});
}
