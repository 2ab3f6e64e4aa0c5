// Draws the kit's lists, edits and combo boxes with the generated art, for a person to look
// at: a tree list of headings and entries, a virtual list over the sample database's titles,
// an open combo of each kind and the filtering edits.
// QM_SCREENSHOT_DIR=/some/folder ctest -R test_lists_picture (skipped without it).

#include "DbFixture.h"
#include "builder/ContentReader.h"
#include "builder/ContentRows.h"
#include "data/listdata/QMDBVirtualData.h"
#include "support/ArtKitHost.h"
#include "ui/CQMListWindow.h"
#include "ui/CQMVListWnd.h"
#include "ui/CustomCombo.h"
#include "ui/FilterEdits.h"

#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class TitleList : public CQMDBVirtualData {
public:
    explicit TitleList(CXDatabase* db)
        : set(db)
    {
        set.OpenSet(QString(), true);
        SetRecordset(&set);
    }
    TitleSet set;
};

HTREEITEM add(CQMListWindow& list, HTREEITEM parent, const QString& text, int image,
              std::uintptr_t value = 0, bool bold = false)
{
    TVInsertStruct s;
    s.hParent = parent;
    s.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_PARAM | TVIF_STATE;
    s.item.text = text;
    s.item.image = image;
    s.item.lParam = value;
    s.item.state = bold ? TVIS_BOLD : 0;
    s.item.stateMask = TVIS_BOLD;
    return list.InsertItem(s);
}

void label(QWidget& parent, const QString& text, int x, int y)
{
    auto* l = new QLabel(text, &parent);
    l->move(x, y);
}

/// The tree list of headings and entries, planets expanded and an entry chosen.
struct TreePart {
    CQMListWindow* tree = nullptr;
    HTREEITEM rivers = 0;
};

TreePart addTreeList(QWidget& window)
{
    label(window, "Tree list", 10, 4);
    auto* tree = new CQMListWindow;
    tree->Create(0, QRect(10, 22, 300, 250), &window, 101);
    const HTREEITEM planets = add(*tree, TVI_ROOT, "Planets of the solar system", 138);
    add(*tree, planets, "Mars", 323, 101, true);
    add(*tree, planets, "Jupiter, the largest planet, with its many moons and its great red spot",
        323, 102);
    add(*tree, planets, "Map of Mars", 143, 3'000'001);
    add(*tree, planets, "Saturn (online update)", 323, 10'000'103);
    const HTREEITEM rivers = add(*tree, TVI_ROOT, "Rivers", 138);
    add(*tree, rivers, "Nile", 323);
    add(*tree, TVI_ROOT, "Video of a volcano", 4031, 4'020'001);
    add(*tree, TVI_ROOT, "    Indented by four blanks", 0);
    tree->Expand(planets, TVE_EXPAND);
    tree->CheckOnlineItem(tree->GetItemAtRow(4));
    tree->SelectItem(tree->GetItemAtRow(2));
    return {tree, rivers};
}

/// A combo box and an edit combo (returned, to open their lists) and the filtering edits.
std::pair<CCustomComboFrame*, CCustomEditCombo*> addCombosAndEdits(QWidget& window)
{
    label(window, "Combo box", 10, 285);
    auto* frame = new CCustomComboFrame;
    frame->Create(0, QRect(10, 303, 180, 80), &window, 301);
    for (const char* text : {"All articles", "Pictures", "Maps"})
        frame->AddString(text);
    frame->SetCurSel(0);

    label(window, "Edit combo", 210, 285);
    auto* edit = new CCustomEditCombo;
    edit->Create(0, QRect(210, 303, 180, 120), &window, 302);
    for (const char* text : {"river", "river delta", "rivers of Africa"})
        edit->AddString(text);
    edit->SetText("river");

    label(window, "Year, digits, find", 420, 285);
    auto* year = new CYearEdit(nullptr, &window);
    year->setGeometry(420, 303, 60, 22);
    year->SetValue(1969);
    auto* digits = new CDigitEdit(&window);
    digits->setGeometry(490, 303, 60, 22);
    digits->setText("42");
    auto* find = new CQMEdit(&window);
    find->setGeometry(420, 333, 130, 22);
    find->setText("volcano");

    return {frame, edit};
}

} // namespace

TEST(ListsPicture, TreeListVirtualListCombosAndEdits)
{
    const QString folder = qEnvironmentVariable("QM_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "QM_SCREENSHOT_DIR not set";
    QDir().mkpath(folder);
    qmtest::ArtKitHost kit;

    // The sample database, built from the content of the sample discs.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto book = qm::content::ContentReader::readFolder(QStringLiteral(QM_CONTENT_ROOT));
    qm::builder::writeContentDatabase(book,
                                      dir.filePath(QString::fromLatin1(qm::kDatabaseFileName)));
    CQMDatabase db;
    ASSERT_TRUE(db.OpenDatabase(dir.path()));
    TitleList titles(&db);
    ASSERT_GT(titles.GetCount(), 10);

    QWidget window;
    window.resize(640, 470);
    window.setAutoFillBackground(true);
    window.setPalette(QColor(206, 181, 148));

    const auto [tree, rivers] = addTreeList(window);
    label(window, "Virtual list over the sample database (icon form)", 320, 4);
    auto* vlist = new CQMVListWnd(&titles);
    ASSERT_TRUE(
        vlist->Create(CQMVListWnd::WS_VSCROLL, 0, QRect(320, 22, 310, 250), &window, 160002));

    const auto [frame, edit] = addCombosAndEdits(window);

    window.show();
    // Open both drop lists.
    QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(frame->width() - 3, 10));
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 3, 10));
    const QString path = QDir(folder).filePath(QStringLiteral("kit-lists.png"));
    EXPECT_TRUE(window.grab().save(path, "PNG")) << path.toStdString();

    vlist->OnVScroll(CQMVListWnd::SB_PAGEDOWN);
    tree->Expand(rivers, TVE_EXPAND);
    tree->resize(220, 250); // narrower: every row re-measured and wrapped
    const QString paged = QDir(folder).filePath(QStringLiteral("kit-lists-paged.png"));
    EXPECT_TRUE(window.grab().save(paged, "PNG")) << paged.toStdString();
}
