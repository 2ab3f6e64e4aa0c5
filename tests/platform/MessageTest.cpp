/*
 * Checks how messages reach a receiver, either at once or through the event queue, and that the
 * payload they carry is freed on each tested path. Receiver answers with wParam plus one and takes
 * the payload only while takePayload is set; the live count of TrackedPayload then shows when the
 * payload went away.
 */
#include "platform/Message.h"
#include "platform/MessageIds.h"

#include <QCoreApplication>
#include <QObject>

#include <gtest/gtest.h>

namespace {

/// Counts its live instances, so a test can see that a payload was freed.
struct TrackedPayload {
    // Shared by the tests and compared with absolute numbers, so each test must leave it at zero.
    static inline int alive = 0;
    int value;
    explicit TrackedPayload(int v)
        : value(v)
    {
        ++alive;
    }
    ~TrackedPayload() { --alive; }
};

class Receiver : public QObject {
public:
    bool takePayload = true;
    int lastId = 0;
    int takenValue = -1;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() != qm::MessageEvent::eventType())
            return QObject::event(e);
        auto* m = static_cast<qm::MessageEvent*>(e);
        lastId = m->id();
        if (takePayload) {
            // p owns the payload and frees it when this statement ends, before the sender gets its
            // answer.
            if (auto p = m->take<TrackedPayload>())
                takenValue = p->value;
        }
        m->setResult(m->wParam() + 1);
        return true;
    }
};

} // namespace

TEST(Message, SendDeliversAndReturnsTheAnswer)
{
    Receiver r;
    EXPECT_EQ(qm::sendMessage(&r, qm::QMM_QUERYDISC, 41, std::make_unique<TrackedPayload>(7)), 42);
    EXPECT_EQ(r.lastId, qm::QMM_QUERYDISC);
    EXPECT_EQ(r.takenValue, 7);
    EXPECT_EQ(TrackedPayload::alive, 0);
    EXPECT_EQ(qm::sendMessage(nullptr, qm::QMM_QUERYDISC), 0);
}

TEST(Message, APayloadNobodyTakesIsFreed)
{
    {
        Receiver r;
        r.takePayload = false;
        qm::postMessage(&r, qm::QMM_OPENREFERENCE, qm::kFeatureArticle,
                        std::make_unique<TrackedPayload>(1));
        EXPECT_EQ(TrackedPayload::alive, 1);
        // Delivers the queued event and destroys it, and the payload that was not taken goes with
        // it.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(r.lastId, qm::QMM_OPENREFERENCE);
        EXPECT_EQ(TrackedPayload::alive, 0);

        // Still queued when the receiver goes away.
        qm::postMessage(&r, qm::QMM_OPENREFERENCE, 0, std::make_unique<TrackedPayload>(2));
        EXPECT_EQ(TrackedPayload::alive, 1);
    }
    EXPECT_EQ(TrackedPayload::alive, 0);

    // With no receiver there is nothing to queue for, so the payload is freed before the call
    // returns.
    qm::postMessage(nullptr, qm::QMM_OPENREFERENCE, 0, std::make_unique<TrackedPayload>(3));
    EXPECT_EQ(TrackedPayload::alive, 0);
}

TEST(Message, TakeOfTheWrongTypeLeavesThePayload)
{
    qm::MessageEvent e(qm::QMM_PUSHSTATE, 0, 0, std::make_unique<TrackedPayload>(5));
    // A type that does not match gives null and must not empty the event, or the peek below would
    // find nothing.
    EXPECT_EQ(e.take<int>(), nullptr);
    ASSERT_NE(e.peek<TrackedPayload>(), nullptr);
    EXPECT_EQ(e.peek<TrackedPayload>()->value, 5);
}

TEST(Message, DiscAnswerPacksDiscLowAndTypeHigh)
{
    EXPECT_EQ(qm::kDefaultDiscAnswer, 0x00010001);
    // Type 5 goes into the upper 16 bits and disc 2 into the lower: 5 * 0x10000 + 2.
    EXPECT_EQ(qm::makeDiscAnswer(2, 5), 0x00050002);
}
