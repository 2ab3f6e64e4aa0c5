// The resource bundles are replaced, never rewritten in place: a reader still running maps the
// bundle it loaded, and a file truncated under its mapping crashes it.

#include "artgen/BundleWriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

TEST(BundleWriter, ARewriteLeavesTheMappedBundleAlone)
{
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    const qm::art::BundleOptions options{out.path(), QStringLiteral(QM_PALETTE_DIR),
                                         QStringLiteral(QM_RCC)};
    QString error;
    ASSERT_TRUE(qm::art::writeBundles(options, &error)) << error.toStdString();

    QFile loaded(out.filePath(QStringLiteral("qm_app.rcc")));
    ASSERT_TRUE(loaded.open(QIODevice::ReadOnly));
    const qint64 size = loaded.size();
    const uchar* mapped = loaded.map(0, size);
    ASSERT_NE(mapped, nullptr);
    const QByteArray before(reinterpret_cast<const char*>(mapped), size);

    ASSERT_TRUE(qm::art::writeBundles(options, &error)) << error.toStdString();

    struct stat held {
    }, now{};
    ASSERT_EQ(::fstat(loaded.handle(), &held), 0);
    ASSERT_EQ(::stat(QFile::encodeName(loaded.fileName()).constData(), &now), 0);
    EXPECT_NE(held.st_ino, now.st_ino) << "the bundle was rewritten in place";
    EXPECT_EQ(held.st_size, size);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(mapped), size), before);
    EXPECT_FALSE(QFile::exists(out.filePath(QStringLiteral("artgen-stage/app/qm_app.rcc"))));
}

} // namespace
