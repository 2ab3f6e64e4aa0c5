#include "shell/SingleInstance.h"

#include <QMetaObject>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace qm;

namespace {

/// The reader a later start finds, in a thread of its own as if in its own process: it listens
/// and handles requests in its own event loop.
class RunningReader {
public:
    /// `endsOnRequest`: the reader is ending when the request comes, and stops listening then.
    RunningReader(const QString& key, bool endsOnRequest)
    {
        thread_.start();
        context_.moveToThread(&thread_);
        run([this, key, endsOnRequest] {
            instance_ = std::make_unique<SingleInstance>(key);
            instance_->HandOverToRunningInstance();
            QObject::connect(instance_.get(), &SingleInstance::activationRequested, instance_.get(),
                             [this, endsOnRequest] {
                                 ++activations;
                                 if (endsOnRequest)
                                     instance_->StopListening();
                             });
        });
    }
    ~RunningReader()
    {
        run([this] { instance_.reset(); });
        thread_.quit();
        thread_.wait();
    }

    std::atomic<int> activations{0};

private:
    void run(const std::function<void()>& work)
    {
        QMetaObject::invokeMethod(&context_, work, Qt::BlockingQueuedConnection);
    }

    QThread thread_;
    QObject context_;
    std::unique_ptr<SingleInstance> instance_;
};

} // namespace

// A later start ends only when the running reader took its request; a reader that is ending
// leaves the start to go on, so that a reader shows.
TEST(SingleInstanceTest, ALaterStartEndsOnlyWhenTheRunningReaderTookItsRequest)
{
    struct Case {
        const char* name;
        bool readerRuns;
        bool readerEnding;
        bool handedOver;
    };
    const Case cases[] = {
        {"a running reader comes to the front", true, false, true},
        {"a reader ending as the request comes", true, true, false},
        {"no reader (a socket left by a crash)", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString key = dir.filePath("quillmark");
        std::unique_ptr<RunningReader> running;
        if (c.readerRuns)
            running = std::make_unique<RunningReader>(key, c.readerEnding);

        SingleInstance later(key);
        EXPECT_EQ(later.HandOverToRunningInstance(), c.handedOver);
        if (running) {
            EXPECT_EQ(running->activations, 1);
        }
    }

    // A different program file is a different reader.
    QTemporaryDir dir;
    RunningReader running(dir.filePath("quillmark"), false);
    SingleInstance other(dir.filePath("elsewhere/quillmark"));
    EXPECT_FALSE(other.HandOverToRunningInstance());
    EXPECT_EQ(running.activations, 0);
}
