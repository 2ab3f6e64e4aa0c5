// The sticky-note dialog with the program's button faces: in both views every control keeps a
// margin from the client area's edges and from its neighbours.

#include "ArticleWindowFixture.h"
#include "data/notes/StickyNotes.h"
#include "notes/CStickyNoteDlg.h"
#include "notes/CStickyNoteWin.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "ui/CDibButton.h"

#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

/// The visible controls of the dialog, each with its place in the dialog.
std::vector<std::pair<QString, QRect>> visibleControls(const CStickyNoteDlg& dialog)
{
    std::vector<std::pair<QString, QRect>> controls;
    for (QWidget* w : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w->isVisible())
            controls.emplace_back(w->objectName().isEmpty()
                                      ? QString::fromLatin1(w->metaObject()->className())
                                      : w->objectName(),
                                  w->geometry());
    }
    return controls;
}

void expectMargins(const CStickyNoteDlg& dialog, const char* view)
{
    SCOPED_TRACE(view);
    const int m = CStickyNoteDlg::kMargin;
    const QRect inside = dialog.clientRect().adjusted(m, m, -m, -m);
    const auto controls = visibleControls(dialog);
    EXPECT_GE(controls.size(), 5u); // four buttons and the edits or the list
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const auto& [name, place] = controls[i];
        EXPECT_TRUE(inside.contains(place)) << name.toStdString();
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const auto& [other, otherPlace] = controls[j];
            // Neighbours stay apart by at least three pixels each way.
            EXPECT_FALSE(place.adjusted(-3, -3, 3, 3).intersects(otherPlace))
                << name.toStdString() << " and " << other.toStdString();
        }
    }
}

} // namespace

TEST(StickyNoteDialogLayout, EveryControlKeepsItsMarginsInBothViews)
{
    for (int screenClass : {1, 2}) {
        SCOPED_TRACE(screenClass);
        articlewin::BundleKit kit(screenClass);
        QTemporaryDir dir;
        CStickyRecordSet store(dir.filePath(QStringLiteral("sticky.nte")));
        store.Load();
        QWidget owner;
        owner.resize(800, 600);
        CStickyNoteWin win;
        win.SetStore(&store);
        win.Create(&owner);
        win.QueryNotesForRin("Item", 1234);
        int runs = 0;
        win.SetDialogRunner([&](CStickyNoteDlg& dialog) {
            QTimer::singleShot(0, &dialog, [&] {
                ++runs;
                // The faces are the program's, not the text stand-ins.
                EXPECT_TRUE(dialog.Button(CStickyNoteDlg::kCancelButton)->text().isEmpty());
                expectMargins(dialog, "edit view");
                dialog.OnList();
                expectMargins(dialog, "list view");
                dialog.OnCancelButton();
            });
            return dialog.DoModal();
        });
        qm::sendMessage<CStickyPosition>(&win, qm::QMM_NOTEDISPLAY, -1,
                                         std::make_unique<CStickyPosition>(1, 2, 0, 3));
        EXPECT_EQ(runs, 1);
    }
}
