// Draws the main toolbar with the generated art at the three screen classes, for a person to
// look at: QM_SCREENSHOT_DIR=/some/folder ctest -R test_toolbar_picture (skipped without it).

#include "artgen/ArtKit.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "support/ArtKitHost.h"
#include "ui/CQMToolbar.h"
#include "ui/CRollOverButton.h"
#include "ui/UiKit.h"

#include <QDir>
#include <QImage>
#include <QPainter>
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

TEST(ArtLabels, NeverSmallerThanEightPixelsAndNeverCut)
{
    // A long label in a face 40 pixels wide and 12 high, the smallest screen class's size.
    QImage image(80, 12, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        qm::art::fitText(p, QRect(20, 0, 40, 12), QStringLiteral("DICTIONARY"), Qt::black);
    }
    int top = image.height(), bottom = -1, left = image.width(), right = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                top = std::min(top, y), bottom = std::max(bottom, y);
                left = std::min(left, x), right = std::max(right, x);
            }
        }
    }
    ASSERT_GE(bottom, 0) << "nothing drawn";
    // Capitals of an 8-pixel font leave 5 dark rows; those of 6 pixels, 4.
    EXPECT_GE(bottom - top + 1, 5);
    EXPECT_GE(left, 20);
    EXPECT_LT(right, 60);
}

TEST(ArtLabels, ATallFaceSetsItsLabelUnderTheSymbolLargeEnoughToRead)
{
    // The wizard chooser's faces: 80 x 56, a symbol and a label of up to eight letters.
    using qm::art::LabelPlace;
    const QSize size(80, 56);
    const auto labels = {QStringLiteral("Report"), QStringLiteral("Timeline"),
                         QStringLiteral("Web Page")};
    const int beside =
        qm::art::sharedLabelPixels(size, qm::art::Symbol::Note, labels, LabelPlace::BesideSymbol);
    const int under =
        qm::art::sharedLabelPixels(size, qm::art::Symbol::Note, labels, LabelPlace::UnderSymbol);
    EXPECT_GE(under, 12);
    EXPECT_GT(under, beside);
}
