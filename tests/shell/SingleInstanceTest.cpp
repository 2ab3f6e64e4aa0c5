#include "shell/SingleInstance.h"

#include "support/EnvironmentScope.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QMetaObject>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <barrier>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace qm;

namespace {

/// The reader a later start finds, in a thread of its own as if in its own process: it listens
/// and handles requests in its own event loop.
class RunningReader {
public:
    /// `endsOnRequest`: the reader is ending when the request comes: it stops listening then,
    /// and its process ends `endsAfterMs` later (the lock goes with it).
    RunningReader(const QString& key, bool endsOnRequest, int endsAfterMs = 300)
    {
        thread_.start();
        context_.moveToThread(&thread_);
        run([this, key, endsOnRequest, endsAfterMs] {
            instance_ = std::make_unique<SingleInstance>(key);
            role = instance_->Claim();
            QObject::connect(instance_.get(), &SingleInstance::activationRequested, &context_,
                             [this, endsOnRequest, endsAfterMs] {
                                 ++activations;
                                 if (!endsOnRequest)
                                     return;
                                 instance_->StopListening();
                                 QTimer::singleShot(endsAfterMs, &context_, [this] {
                                     ended = true;
                                     instance_.reset();
                                 });
                             });
        });
    }
    ~RunningReader()
    {
        run([this] { instance_.reset(); });
        thread_.quit();
        thread_.wait();
    }

    SingleInstance::Outcome role = SingleInstance::Outcome::StillHeld;
    std::atomic<int> activations{0};
    std::atomic<bool> ended{false};

private:
    void run(const std::function<void()>& work)
    {
        QMetaObject::invokeMethod(&context_, work, Qt::BlockingQueuedConnection);
    }

    QThread thread_;
    QObject context_;
    std::unique_ptr<SingleInstance> instance_;
};

/// Every case runs under a runtime folder of its own, where the readers' locks and sockets go,
/// taken away at its end.
class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override { environment.set("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path())); }

    QTemporaryDir runtime;
    qmtest::EnvironmentScope environment;
};

} // namespace

// A later start ends only when the running reader took its request; a start made while a
// reader ends waits until it has ended and then becomes the reader, so that a reader shows.
TEST_F(SingleInstanceTest, ALaterStartEndsOnlyWhenTheRunningReaderTookItsRequest)
{
    using Outcome = SingleInstance::Outcome;
    struct Case {
        const char* name;
        bool readerRuns;
        bool readerEnding;
        Outcome outcome;
    };
    const Case cases[] = {
        {"a running reader comes to the front", true, false, Outcome::HandedOver},
        {"a reader ending as the request comes", true, true, Outcome::Reader},
        {"no reader", false, false, Outcome::Reader},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString key = dir.filePath("quillmark");
        std::unique_ptr<RunningReader> running;
        if (c.readerRuns) {
            running = std::make_unique<RunningReader>(key, c.readerEnding);
            ASSERT_EQ(running->role, Outcome::Reader);
        }

        SingleInstance later(key);
        EXPECT_EQ(later.Claim(), c.outcome);
        if (running) {
            EXPECT_EQ(running->activations, 1);
            // Not while the ending reader still lives: it may still be saving.
            EXPECT_EQ(running->ended, c.readerEnding);
        }
    }

    // While an ending reader lives, a start that may wait no longer is neither handed over
    // nor a reader.
    QTemporaryDir dir;
    RunningReader ending(dir.filePath("quillmark"), true, 5000);
    SingleInstance impatient(dir.filePath("quillmark"));
    EXPECT_EQ(impatient.Claim(QDeadlineTimer(300)), Outcome::StillHeld);
    EXPECT_FALSE(ending.ended);

    // A different program file is a different reader.
    RunningReader running(dir.filePath("other/quillmark"), false);
    SingleInstance other(dir.filePath("elsewhere/quillmark"));
    EXPECT_EQ(other.Claim(), Outcome::Reader);
    EXPECT_EQ(running.activations, 0);
}

// Starts made at the same moment give one reader: the others are handed over to it.
TEST_F(SingleInstanceTest, StartsAtTheSameMomentGiveOneReader)
{
    using Outcome = SingleInstance::Outcome;
    constexpr int kRounds = 40;
    constexpr int kStarts = 3;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        QTemporaryDir dir;
        const QString key = dir.filePath("quillmark");
        std::barrier together(kStarts);
        std::atomic<int> readers{0};
        std::atomic<int> handedOver{0};
        std::atomic<int> settled{0};
        std::vector<std::unique_ptr<QThread>> starts;
        for (int i = 0; i < kStarts; ++i) {
            starts.emplace_back(QThread::create([&] {
                SingleInstance start(key);
                together.arrive_and_wait();
                // The reader answers the others from its event loop while they wait.
                const Outcome outcome = start.Claim(QDeadlineTimer(20000));
                readers += outcome == Outcome::Reader;
                handedOver += outcome == Outcome::HandedOver;
                ++settled;
                if (outcome == Outcome::Reader) {
                    QEventLoop loop;
                    const QDeadlineTimer bound(30000);
                    while (settled < kStarts && !bound.hasExpired())
                        loop.processEvents(QEventLoop::AllEvents, 10);
                }
            }));
            starts.back()->start();
        }
        for (auto& t : starts)
            t->wait();
        EXPECT_EQ(readers, 1);
        EXPECT_EQ(handedOver, kStarts - 1);
    }
}

// The reader's place does not follow TMPDIR: starts from two folders, with a temporary folder
// that does not exist or with two different ones, give one reader, and leave nothing in the
// folders they were started from.
TEST_F(SingleInstanceTest, OneReaderWhateverTheTemporaryFolder)
{
    using Outcome = SingleInstance::Outcome;
    QTemporaryDir dir;
    const QByteArray missing = QFile::encodeName(dir.filePath("missing"));
    const struct {
        const char* name;
        QByteArray readersTmpdir;
        QByteArray latersTmpdir;
    } cases[] = {
        {"a temporary folder that does not exist", missing, missing},
        {"two temporary folders", QFile::encodeName(dir.filePath("a")),
         QFile::encodeName(dir.filePath("b"))},
    };
    const QString startedIn = QDir::currentPath();
    const std::shared_ptr<void> backWhereStarted(nullptr,
                                                 [&](void*) { QDir::setCurrent(startedIn); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* folder : {"a", "b", "first", "second"})
            QDir(dir.path()).mkpath(QString::fromLatin1(folder));
        const QString key = dir.filePath("quillmark");
        environment.set("TMPDIR", c.readersTmpdir);
        QDir::setCurrent(dir.filePath("first"));
        RunningReader reader(key, false);
        ASSERT_EQ(reader.role, Outcome::Reader);

        environment.set("TMPDIR", c.latersTmpdir);
        QDir::setCurrent(dir.filePath("second"));
        SingleInstance later(key);
        EXPECT_EQ(later.Claim(QDeadlineTimer(2000)), Outcome::HandedOver);
        EXPECT_EQ(reader.activations, 1);
        QDir::setCurrent(startedIn);
        for (const char* folder : {"a", "b", "first", "second"})
            EXPECT_TRUE(QDir(dir.filePath(folder)).isEmpty()) << folder;
    }
}
