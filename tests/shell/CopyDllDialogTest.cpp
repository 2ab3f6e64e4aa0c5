/*
 * Runs the copy window modally on a temporary folder and checks that the source bundle replaces an
 * older destination file. The test sends no input, so exec returns Accepted only if the window
 * copies and closes by itself.
 */
#include "shell/CopyDllDialog.h"

#include "support/TestData.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(CopyDllDialog, CopiesOverTheOldFileAndCloses)
{
    QTemporaryDir temp;
    const QString source = temp.path() + QStringLiteral("/Resource/qm_res1.rcc");
    const QString destination = temp.path() + QStringLiteral("/qm_res1.rcc");
    qmtest::writeFile(source, "new bundle");
    qmtest::writeFile(destination, "old");

    CCopyDLL window(QStringLiteral("qm_res1.rcc"), source, destination);
    EXPECT_EQ(window.windowTitle(), "Quillmark 2003");
    EXPECT_EQ(window.size(), QSize(445, 150));
    EXPECT_EQ(window.exec(), QDialog::Accepted);
    QFile copied(destination);
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), "new bundle");
}

} // namespace
