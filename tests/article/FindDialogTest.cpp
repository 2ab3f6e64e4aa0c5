// The Find box with a stub search: an empty word does nothing, a word not found says so and
// keeps the box open, a found word ends it with the reference.

#include "article/ui/FindDialog.h"
#include "data/reference/Reference.h"
#include "ui/FilterEdits.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

struct Stub {
    std::vector<std::pair<QString, std::uint32_t>> asked;
    std::vector<QString> messages;
    QString knownWord = QStringLiteral("comet");
};

void wire(CFindWin& find, Stub& stub)
{
    find.SetArticleRin(42);
    find.SetFinder([&stub](const QString& word, std::uint32_t rin) -> std::unique_ptr<CReference> {
        stub.asked.emplace_back(word, rin);
        return word == stub.knownWord ? std::make_unique<CReference>() : nullptr;
    });
    find.SetNotifier([&stub](const QString& message, const QPoint&) { stub.messages.push_back(message); });
}

} // namespace

TEST(FindDialog, EmptyWordNotFoundAndFound)
{
    CFindWin find;
    Stub stub;
    wire(find, stub);
    int steps = 0;
    // Drives the modal loop: each step types a word and presses Find.
    QTimer::singleShot(0, &find, [&] {
        ++steps;
        find.OnFind(); // an empty edit: nothing
        EXPECT_TRUE(stub.asked.empty());
        find.edit()->setText(QStringLiteral("nebula"));
        find.OnFind();
        EXPECT_EQ(stub.messages, std::vector<QString>{QStringLiteral("Text not found.")});
        EXPECT_TRUE(find.isVisible()) << "the box stays open";
        EXPECT_TRUE(find.isEnabled());
        find.edit()->setText(QStringLiteral("comet"));
        find.OnFind();
    });
    EXPECT_EQ(find.DoModal(), CFindWin::kFound);
    EXPECT_EQ(steps, 1);
    ASSERT_EQ(stub.asked.size(), 2u);
    EXPECT_EQ(stub.asked[1], std::make_pair(QStringLiteral("comet"), std::uint32_t{42}));
    EXPECT_NE(find.GetFoundReference(), nullptr);
    EXPECT_EQ(find.GetFoundReference(), nullptr) << "handed over once";
}

TEST(FindDialog, CancelEndsWithTwo)
{
    CFindWin find;
    Stub stub;
    wire(find, stub);
    QTimer::singleShot(0, &find, [&] { find.OnCancel(); });
    EXPECT_EQ(find.DoModal(), CGenericTabWinDialog::kCancel);
    EXPECT_EQ(find.size(), CFindWin::kSize);
    EXPECT_EQ(find.GetFoundReference(), nullptr);
}
