// Test main for engine and format tests: a QCoreApplication, so that Qt's event loop and
// posted events are available.
#include "support/OwnRuntimeFolder.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    const qmtest::OwnRuntimeFolder runtime;
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
