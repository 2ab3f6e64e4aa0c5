// Thumbnail windows on the offscreen platform: the status line while hovered, the press and
// release messages, the cursor, and the text card's own size and face.
#include "data/reference/Reference.h"
#include "media/ui/CTextThumb.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "support/AppServicesStub.h"

#include <QEnterEvent>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

// Records the private messages a window receives, taking over their payloads.
class Recorder : public QWidget {
public:
    struct Received {
        int id;
        // Empty when the message carried no text, which is how a cleared status line is told apart
        // from one set to some text.
        std::optional<QString> text;
        std::unique_ptr<CReference> reference;
    };
    std::vector<Received> received;

    int count(int id) const
    {
        return static_cast<int>(std::count_if(received.begin(), received.end(),
                                              [id](const Received& r) { return r.id == id; }));
    }

protected:
    // Catches private messages before QWidget sees them and passes every other event on. The
    // payload is taken out of the event, because the event is gone once delivery ends while the
    // tests look at the record later.
    bool event(QEvent* e) override
    {
        if (e->type() != qm::MessageEvent::eventType())
            return QWidget::event(e);
        auto& message = static_cast<qm::MessageEvent&>(*e);
        Received r{message.id(), std::nullopt, nullptr};
        if (auto text = message.take<QString>())
            r.text = *text;
        r.reference = message.take<CReference>();
        // The reference is held by a unique_ptr, so the record can be moved but not copied.
        received.push_back(std::move(r));
        return true;
    }
};

class Services : public qmtest::AppServicesStub {
public:
    bool LocateDataPath(QString&, int, int, bool) override { return false; }
    QString GetProgramDir() const override { return {}; }
    int GetScreenClass() const override { return 1; }
    int GetScreenWidth() const override { return 800; }
    int GetScreenHeight() const override { return 600; }
    // The base window is where status texts arrive, while press and release messages go to the
    // card's parent. Two separate recorders keep the streams apart.
    QWidget* GetBaseWindow() const override { return frame; }
    bool ShowMainWin(int) override { return false; }
    CQMMainWin* GetCurrentMainWin() const override { return nullptr; }
    Recorder* frame = nullptr;
};

class OfflineReference : public CReference {
public:
    using CReference::CReference;
    bool IsAvailable() const override { return false; }
    // Keeps the class in a copy, so the copy also reports itself as unavailable.
    std::unique_ptr<CReference> Clone() const override
    {
        return std::make_unique<OfflineReference>(*this);
    }
};

class ThumbnailWindow : public ::testing::Test {
protected:
    ThumbnailWindow()
    {
        // The frame is set before the services are installed, so a card never finds them without a
        // base window.
        services.frame = &frame;
        qm::setAppServices(&services);
        parent.resize(500, 400);
        parent.show();
    }
    // Runs before the members are destroyed, so the global pointer is cleared while services still
    // exists. Cards are locals of the test bodies and are gone by then, having still had services
    // to use.
    ~ThumbnailWindow() override { qm::setAppServices(nullptr); }

    std::unique_ptr<CTextThumb> card(const CReference& item, const std::string& caption)
    {
        auto thumb = std::make_unique<CTextThumb>(&item, &caption, nullptr);
        thumb->CreateAt(&parent, next_, 10);
        // A step of 160 leaves a gap after a card 140 wide: the first starts at 10 and ends by
        // 150, the second starts at 170.
        next_ += 160;
        return thumb;
    }
    // Sends the event directly, so hovering does not depend on where the real pointer is.
    static void enter(QWidget* w)
    {
        QEnterEvent e(QPointF(5, 5), QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)));
        QCoreApplication::sendEvent(w, &e);
    }
    static void leave(QWidget* w)
    {
        QEvent e(QEvent::Leave);
        QCoreApplication::sendEvent(w, &e);
    }
    /// The status texts the frame has received since the last call (none = cleared).
    std::vector<std::optional<QString>> statusTexts()
    {
        // Status messages may still be queued, so the queue is run before the record is read.
        QCoreApplication::processEvents();
        std::vector<std::optional<QString>> texts;
        for (auto& r : frame.received) {
            if (r.id == qm::QMM_SETSTATUSTEXT)
                texts.push_back(r.text);
        }
        // Empties the whole record, including messages of other kinds, so the next call starts
        // from nothing.
        frame.received.clear();
        return texts;
    }

    Services services;
    Recorder frame;
    Recorder parent;
    CReference cat{1001, "Cat"};
    CReference dog{1002, "Dog"};
    int next_ = 10;
};

TEST_F(ThumbnailWindow, StatusTextPassesFromOneThumbnailToAnotherAndClearsOnLeaving)
{
    auto first = card(cat, "Cat, a small furry animal.");
    auto second = card(dog, "A loyal companion.");
    enter(first.get());
    EXPECT_EQ(CThumbnail::HoveredThumbnail(), first.get());
    EXPECT_EQ(statusTexts(),
              (std::vector<std::optional<QString>>{QStringLiteral("Cat, a small furry animal.")}));

    // Moving onto the second replaces the text; the first one's leave then clears nothing.
    QMouseEvent move(QEvent::MouseMove, QPointF(6, 6), second->mapToGlobal(QPointF(6, 6)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // The second card gets a move and no enter event, and gets it before the first card's leave. A
    // move alone must be enough to take over the hover.
    QCoreApplication::sendEvent(second.get(), &move);
    leave(first.get());
    EXPECT_EQ(CThumbnail::HoveredThumbnail(), second.get());
    EXPECT_EQ(statusTexts(),
              (std::vector<std::optional<QString>>{QStringLiteral("A loyal companion.")}));

    leave(second.get());
    EXPECT_EQ(CThumbnail::HoveredThumbnail(), nullptr);
    // Exactly one message without text: the card that still owns the hover clears the line once.
    EXPECT_EQ(statusTexts(), (std::vector<std::optional<QString>>{std::nullopt}));
}

TEST_F(ThumbnailWindow, DestroyingTheHoveredThumbnailClearsTheStatusLine)
{
    auto thumb = card(cat, "Cat, a small furry animal.");
    enter(thumb.get());
    // Discards the text from entering, so the next call shows what destruction alone sends.
    statusTexts();
    thumb.reset();
    // The hovered pointer is shared by all thumbnails and would dangle if the destructor left it
    // set.
    EXPECT_EQ(CThumbnail::HoveredThumbnail(), nullptr);
    EXPECT_EQ(statusTexts(), (std::vector<std::optional<QString>>{std::nullopt}));

    // A thumbnail that is not the hovered one leaves the line alone.
    auto other = card(dog, "A loyal companion.");
    other.reset();
    EXPECT_TRUE(statusTexts().empty());
}

TEST_F(ThumbnailWindow, PressAndReleaseEachDeliverTheirOwnCopy)
{
    auto thumb = card(cat, "Cat, a small furry animal.");
    QTest::mousePress(thumb.get(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(thumb.get(), Qt::LeftButton, {}, QPoint(5, 5));
    // The release message need not arrive at once, so events are run for up to 3000 ms until it
    // does.
    QTRY_COMPARE_WITH_TIMEOUT(parent.count(qm::QMM_THUMBRELEASED), 1, 3000);
    ASSERT_EQ(parent.received.size(), 2u);
    EXPECT_EQ(parent.received[0].id, qm::QMM_THUMBCLICKED);
    EXPECT_EQ(parent.received[1].id, qm::QMM_THUMBRELEASED);
    for (const auto& r : parent.received) {
        ASSERT_NE(r.reference, nullptr);
        EXPECT_EQ(r.reference->GetRin(), 1001u);
        EXPECT_NE(r.reference.get(), thumb->GetReference());
    }
    // Both copies are still held in the record, so different addresses mean two distinct objects.
    EXPECT_NE(parent.received[0].reference.get(), parent.received[1].reference.get());
}

TEST_F(ThumbnailWindow, ADoubleClickGivesTwoPressesAndTwoReleases)
{
    auto thumb = card(cat, "Cat, a small furry animal.");
    QTest::mousePress(thumb.get(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(thumb.get(), Qt::LeftButton, {}, QPoint(5, 5));
    // Qt delivers the second press of a double click as this event and not as another press, so
    // the card must treat it as one.
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(5, 5),
                            thumb->mapToGlobal(QPointF(5, 5)), Qt::LeftButton, Qt::LeftButton,
                            Qt::NoModifier);
    QCoreApplication::sendEvent(thumb.get(), &doubleClick);
    QTest::mouseRelease(thumb.get(), Qt::LeftButton, {}, QPoint(5, 5));
    QCoreApplication::processEvents();
    // Both presses are in after one run of the queue; they do not wait for the delayed release.
    EXPECT_EQ(parent.count(qm::QMM_THUMBCLICKED), 2);
    // The second release comes a second after the first, without the program waiting.
    QTRY_COMPARE_WITH_TIMEOUT(parent.count(qm::QMM_THUMBRELEASED), 2, 4000);
}

TEST_F(ThumbnailWindow, WithoutAReferenceNothingIsPosted)
{
    CTextThumb thumb;
    thumb.CreateAt(&parent, 10, 10);
    QTest::mousePress(&thumb, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(&thumb, Qt::LeftButton, {}, QPoint(5, 5));
    // There is no message to wait for, so events run for a fixed 50 ms before the record is
    // checked.
    QTest::qWait(50);
    EXPECT_TRUE(parent.received.empty());
    EXPECT_EQ(thumb.CursorId(), CThumbnail::kHandCursor);
    EXPECT_EQ(thumb.CloneReference(), nullptr);
    // The empty card is sized for the diagnostic line: more than one line, 140 wide.
    EXPECT_EQ(thumb.width(), 140);

    // A moved card keeps the place and size it was given through its next paint.
    thumb.Move(QRect(30, 40, 120, 90));
    // Grabbing renders the card at once, so the paint has run before the geometry is compared.
    thumb.grab();
    EXPECT_EQ(thumb.geometry(), QRect(30, 40, 120, 90));
}

TEST_F(ThumbnailWindow, TheSharedFontsLiveFromTheFirstCardToTheLast)
{
    // Holds when no text card from an earlier test is still alive.
    EXPECT_FALSE(qm::CardFonts::exist());
    auto first = std::make_unique<CTextThumb>();
    auto second = std::make_unique<CTextThumb>();
    EXPECT_TRUE(qm::CardFonts::exist());
    EXPECT_TRUE(first->SharedFont(qm::kCardBold).bold());
    EXPECT_TRUE(first->SharedFont(qm::kCardUnderlined).underline());
    // One of two cards goes and the fonts must stay, so they cannot belong to the card that was
    // created first.
    first.reset();
    EXPECT_TRUE(qm::CardFonts::exist());
    second.reset();
    EXPECT_FALSE(qm::CardFonts::exist());
}

TEST_F(ThumbnailWindow, AnOnlineItemNotDownloadedShowsCursor260)
{
    // Apart from its RIN and title, this item differs from cat in its answer from IsAvailable, and
    // that answer decides the cursor.
    const OfflineReference online(6001, "Stored title");
    auto offline = card(online, "A new item.");
    auto onDisc = card(cat, "Cat.");
    EXPECT_EQ(offline->CursorId(), CThumbnail::kUnavailableCursor);
    EXPECT_EQ(onDisc->CursorId(), CThumbnail::kHandCursor);
}

TEST_F(ThumbnailWindow, TheCardSizesItselfAndPaintsYellowWithTheTitle)
{
    auto small = card(cat, "A pet.");
    EXPECT_LT(small->width(), 140);
    auto big = card(dog, "A loyal companion of people for many thousands of years, bred in "
                         "hundreds of kinds for work and company.");
    // The longer caption stops at 140 and makes the card taller, while the short one above stays
    // narrower than that.
    EXPECT_EQ(big->width(), 140);
    EXPECT_GT(big->height(), small->height());

    const QImage face = big->grab().toImage();
    // Samples the middle column 8 pixels above the bottom edge for the card's yellow; the corner
    // pixel checked next belongs to the dark edge.
    EXPECT_EQ(face.pixelColor(face.width() / 2, face.height() - 8), QColor(255, 255, 231));
    EXPECT_EQ(face.pixelColor(0, 0), QColor(40, 4, 72));
    // Saves the picture for viewing when the variable names a folder. The test result does not
    // depend on it.
    if (const QByteArray dir = qgetenv("QM_SCREENSHOT_DIR"); !dir.isEmpty())
        face.save(QString::fromLocal8Bit(dir) + QStringLiteral("/text-card.png"));
}

} // namespace
