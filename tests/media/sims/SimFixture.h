#pragma once

// Discs for simulation tests in a temporary folder: disc 1's "Sims" folder holds the sample
// pendulum module, a link to a copy outside it, a Windows-style file and a plugin of another
// interface version; copies of the pendulum also lie in a folder of no disc and in the
// download folder. Picture records for each item, and a data locator that finds the folders.

#include "PictureRecords.h"
#include "data/reference/DataDirType.h"
#include "data/reference/Reference.h"
#include "data/reference/ReferenceServices.h"
#include "data/rin/Rin.h"
#include "media/CGrfDocument.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace simtest {

constexpr std::uint32_t kPendulum = 4'030'001, kOutsideLink = 4'030'002, kNotPlugin = 4'030'003,
                        kOtherVersion = 4'030'004, kOnline = 14'030'001;

class Folders : public qm::DataFolderLocator {
public:
    QString root;
    std::optional<QString> LocateDataPath(DataDirType type, int disc, bool) override
    {
        return QStringLiteral("%1/disc%2/%3/")
            .arg(root)
            .arg(disc)
            .arg(type == DATADIR_SIMS ? QStringLiteral("Sims") : QStringLiteral("Data"));
    }
};

class SimDiscs : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = dir.path();
        for (const char* folder : {"disc1/Sims", "disc1/Data", "other", "outside", "download"})
            ASSERT_TRUE(QDir(root).mkpath(QString::fromLatin1(folder)));
        const QString pendulum = QStringLiteral(QM_PENDULUM_MODULE_FILE);
        ASSERT_TRUE(QFile::copy(pendulum, sims("si000001.dll")));
        ASSERT_TRUE(QFile::copy(pendulum, path("other/si000001.dll")));
        ASSERT_TRUE(QFile::copy(pendulum, path("download/si000001.dll")));
        ASSERT_TRUE(QFile::copy(pendulum, path("outside/si000002.dll")));
        ASSERT_TRUE(QFile::link(path("outside/si000002.dll"), sims("si000002.dll")));
        QFile windows(sims("si000003.dll"));
        ASSERT_TRUE(windows.open(QIODevice::WriteOnly));
        windows.write(QByteArray("MZ\x90\0\3\0\0\0", 8) + QByteArray(56, '\0') +
                      "This program cannot be run in DOS mode.");
        windows.close();
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(QM_OTHER_VERSION_MODULE_FILE), sims("si000004.dll")));

        folders.root = root;
        qm::setReferenceServices({nullptr, &folders, {}});
        const auto gif = stores.addComponent(1, qmtest::solidGif(240, 180));
        for (std::uint32_t rin : {kPendulum, kOutsideLink, kNotPlugin, kOtherVersion, kOnline}) {
            qmtest::HandRecord r;
            r.rin = rin;
            r.title = "A swinging pendulum";
            r.components[3] = gif;
            stores.add(1, rin, r.build());
        }
        stores.install();
    }
    void TearDown() override { qm::setReferenceServices({}); }

    QString path(const char* relative) const { return root + '/' + QLatin1String(relative); }
    QString sims(const char* name) const { return root + "/disc1/Sims/" + QLatin1String(name); }

    std::unique_ptr<CReference> reference(std::uint32_t rin) const
    {
        auto ref = std::make_unique<CReference>(rin, "A swinging pendulum");
        ref->SetMediaType(MEDIA_SIMULATION);
        ref->SetDisc(1);
        return ref;
    }
    std::unique_ptr<CGrfDocument> document(std::uint32_t rin) const
    {
        auto doc = std::make_unique<CGrfDocument>();
        EXPECT_TRUE(doc->Create(*reference(rin), false));
        return doc;
    }

    QTemporaryDir dir;
    QString root;
    Folders folders;
    qmtest::MediaStoresFixture stores;
};

} // namespace simtest
