// Draws the main toolbar with the generated art at the three screen classes, for a person to
// look at: QM_SCREENSHOT_DIR=/some/folder ctest -R test_toolbar_picture (skipped without it).

#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "support/ArtKitHost.h"
#include "ui/CQMToolbar.h"
#include "ui/CRollOverButton.h"
#include "ui/UiKit.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

namespace {

class NoHost : public qm::ToolbarHost {
public:
    QWidget* searchTab() override { return nullptr; }
    QWidget* dictionaryTab() override { return nullptr; }
    void runCommand(int) override {}
    QObject* currentFeatureWindow() override { return nullptr; }
    void goHome() override {}
};

} // namespace

TEST(ToolbarPicture, WritesOnePictureForEachScreenClass)
{
    const QString folder = qEnvironmentVariable("QM_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "QM_SCREENSHOT_DIR not set";
    QDir().mkpath(folder);
    const int widths[] = {632, 792, 1016};
    for (int s = 0; s < 3; ++s) {
        qmtest::ArtKitHost kit(s);
        NoHost host;
        QWidget frame;
        frame.resize(widths[s], CQMToolbar::heightForClass(s));
        auto* toolbar = new CQMToolbar(host);
        ASSERT_TRUE(toolbar->Create(&frame));
        toolbar->resize(frame.width(), CQMToolbar::heightForClass(s));
        ASSERT_TRUE(toolbar->loadFaces(s));
        frame.show();
        qm::sendMessage(toolbar, qm::QMM_TOOLBARSELECT, qm::kFeatureArticle, 0);
        qm::sendMessage(toolbar, qm::QMM_ENABLESTOP, 0, 1);
        const QString path = QDir(folder).filePath(QStringLiteral("toolbar-class%1.png").arg(s));
        EXPECT_TRUE(frame.grab().save(path, "PNG")) << path.toStdString();
    }
}
