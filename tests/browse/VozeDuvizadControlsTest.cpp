// The small Voze Duvizad controls pass every action up and change nothing themselves.

#include "browse/VozeDuvizadControls.h"

#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "ui/FakeKit.h"

#include <QCoreApplication>
#include <QDir>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

/// Counts the category notices sent to it.
class Parent : public QWidget {
public:
    // Private messages of other ids are swallowed by event() without being counted, so a test sees
    // category notices alone.
    int categoryChanges = 0;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == qm::MessageEvent::eventType()) {
            if (static_cast<qm::MessageEvent*>(e)->id() == qm::QMM_JLCATEGORYCHANGED)
                ++categoryChanges;
            return true;
        }
        return QWidget::event(e);
    }
};

} // namespace

TEST(VozeDuvizadControls, CategoryBoxSendsANoticePerSelectionChange)
{
    // Declared before the box so that it is destroyed after it and can receive notices for as long
    // as the box lives.
    Parent parent;
    VozeDuvizadListContainer box;
    box.Create(QRect(0, 0, 120, 100), &parent);
    EXPECT_EQ(box.objectName(), QStringLiteral("VozeDuvizadListContainer"));
    EXPECT_EQ(box.id(), 14004);
    for (const char* text : {"All Categories", "Geography", "History"})
        box.AddString(QString::fromLatin1(text));
    box.listBox()->setCurrentRow(2);
    EXPECT_EQ(parent.categoryChanges, 1); // sent, so already there
    // Row 2 is already current, so the selection does not change and the count has to stay at 1.
    box.listBox()->setCurrentRow(2);
    EXPECT_EQ(parent.categoryChanges, 1);
    box.listBox()->setCurrentRow(0);
    EXPECT_EQ(parent.categoryChanges, 2);
}

TEST(VozeDuvizadControls, EditPassesEveryKeyAfterItsOwnHandling)
{
    CVozeDuvizadEditListSearch edit;
    edit.show();
    QString textWhenPassed;
    // Records the edit's text at the moment the signal comes. It would still be empty if the key
    // were passed on before the edit had inserted the letter.
    QObject::connect(&edit, &CVozeDuvizadEditListSearch::keyDown,
                     [&](int) { textWhenPassed = edit.text(); });
    QSignalSpy keys(&edit, &CVozeDuvizadEditListSearch::keyDown);
    QTest::keyClick(&edit, Qt::Key_A);
    EXPECT_EQ(keys.count(), 0); // posted
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(keys.count(), 1);
    EXPECT_EQ(keys.at(0).at(0).toInt(), int(Qt::Key_A));
    EXPECT_EQ(textWhenPassed, QStringLiteral("a"));
}

TEST(VozeDuvizadControls, ChoiceLabelReportsAPressAndCentresItsCaption)
{
    qmtest::FakeKit kit;
    kit.addFace(440, 10, 10, Qt::red);
    QWidget parent;
    CVozeDuvizadChoiceWnd label;
    label.Create(QRect(0, 0, 200, 20), &parent, 14010);
    label.SetCaption(QStringLiteral("GEOGRAPHY"));
    QSignalSpy commands(&label, &CVozeDuvizadChoiceWnd::command);
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(5, 5));
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(commands.count(), 1);
    EXPECT_EQ(commands.at(0).at(0).toInt(), 14010);
    EXPECT_EQ(commands.at(0).at(1).toInt(), 0);

    // The bitmap at the right edge, centred vertically; the caption centred across the label.
    const QImage image = label.grab().toImage();
    // QColor::rgb() has 0xFF in its alpha byte, so the mask leaves only the colour. A face 10 wide
    // and 10 high in a 200 by 20 label covers x 190 to 199 and y 5 to 14: (195, 10) lies in it,
    // (195, 2) above it.
    EXPECT_EQ(qmtest::rgbAt(image, 195, 10), QColor(Qt::red).rgb() & 0xFFFFFF);
    EXPECT_EQ(qmtest::rgbAt(image, 195, 2), 0xFFFFFFu);
    int left = -1, right = -1;
    // Stops before the bitmap because pure red would count as dark: qGray gives 255 * 11 / 32 =
    // 87, which is below 128.
    for (int x = 0; x < 190; ++x)
        for (int y = 0; y < 20; ++y)
            if (qGray(image.pixel(x, y)) < 128) {
                // Columns are scanned from left to right, so the first dark pixel fixes the left
                // end and each later one moves the right end.
                if (left < 0)
                    left = x;
                right = x;
            }
    ASSERT_GE(left, 0);
    EXPECT_NEAR((left + right) / 2.0, 100.0, 3.0);

    // In the label's own size a longer caption keeps clear of the bitmap.
    label.resize(96, 16);
    label.SetCaption(QStringLiteral("All Categories"));
    const QImage narrow = label.grab().toImage();
    // Red is left out by colour here, not by column, so that text running into the bitmap's
    // columns would still be found.
    int textRight = -1;
    for (int x = 0; x < narrow.width(); ++x)
        for (int y = 0; y < narrow.height(); ++y)
            if (qmtest::rgbAt(narrow, x, y) != (QColor(Qt::red).rgb() & 0xFFFFFF) &&
                qGray(narrow.pixel(x, y)) < 128)
                textRight = x;
    EXPECT_GT(textRight, 0);
    // The bitmap takes x 86 to 95 of the 96 pixels, so the last dark column must be below 86.
    EXPECT_LT(textRight, 96 - 10);
    EXPECT_TRUE(label.toolTip().isEmpty());
    if (const QString folder = qEnvironmentVariable("QM_SCREENSHOT_DIR"); !folder.isEmpty())
        image.save(QDir(folder).filePath(QStringLiteral("vd-choice-label.png")));
}
