/*
 * Runs a table of environment settings through runtimeFolder() and compares each answer with the
 * folder its row expects. Every row fixes both XDG_RUNTIME_DIR and TMPDIR before the call, so
 * neither is left to the environment the tests run in.
 */
#include "platform/RuntimeFolder.h"

#include "support/EnvironmentScope.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qm;

// The place of the reader's lock and socket: the user's runtime folder when it is one, else the
// system's temporary folder, whatever TMPDIR says; never the current folder.
TEST(RuntimeFolderTest, TheUsersRuntimeFolderElseTheSystemsTemporaryFolder)
{
    QTemporaryDir runtime;
    // A folder that exists, so the rows expecting "/tmp" show that even a usable TMPDIR is passed
    // over.
    QTemporaryDir temporary;
    const QByteArray existing = QFile::encodeName(runtime.path());
    const QByteArray missing = existing + "/missing";
    const struct {
        const char* name;
        // nullopt removes the variable, while "" sets it to an empty value; the table has a row
        // for each.
        std::optional<QByteArray> xdgRuntimeDir;
        std::optional<QByteArray> tmpdir;
        QString folder;
    } cases[] = {
        {"the runtime folder", existing, std::nullopt, runtime.path()},
        {"the runtime folder, with a slash at its end", existing + '/', std::nullopt,
         runtime.path()},
        {"the runtime folder, TMPDIR elsewhere", existing, QFile::encodeName(temporary.path()),
         runtime.path()},
        {"no runtime folder", std::nullopt, std::nullopt, "/tmp"},
        {"no runtime folder, TMPDIR elsewhere", std::nullopt, QFile::encodeName(temporary.path()),
         "/tmp"},
        {"no runtime folder, TMPDIR missing", std::nullopt, missing, "/tmp"},
        {"a runtime folder that does not exist", missing, missing, "/tmp"},
        {"a runtime folder named by a relative path", "runtime", std::nullopt, "/tmp"},
        {"an empty runtime folder variable", "", std::nullopt, "/tmp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qmtest::EnvironmentScope environment;
        for (const auto& [name, value] :
             {std::pair{"XDG_RUNTIME_DIR", c.xdgRuntimeDir}, std::pair{"TMPDIR", c.tmpdir}}) {
            // Skipping a nullopt instead would let an inherited XDG_RUNTIME_DIR answer the "no
            // runtime folder" rows.
            if (value)
                environment.set(name, *value);
            else
                environment.unset(name);
        }
        // Compares the exact text, so the row ending in '/' also requires the slash to be dropped.
        EXPECT_EQ(runtimeFolder(), c.folder);
    }
}
