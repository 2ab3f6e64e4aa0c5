// The reference-list tabs of the Browse Media window: the rows' texts and icons, the media
// list tab's filtering and order, opening an item by kind from a row and from a disc list, the
// tab sizes by screen class, the disc lists and the overview tab's picture requests.
#include "MediaPanesSupport.h"
#include "data/reference/ReferenceList.h"
#include "data/rin/Rin.h"
#include "media/ui/browse/CBrowseMediaListBox.h"
#include "media/ui/browse/CMediaListTab.h"
#include "media/ui/browse/CMediaOverviewWin.h"
#include "media/ui/browse/ReferenceRows.h"
#include "platform/MessageIds.h"
#include "ui/AtlasOverlayState.h"
#include "ui/CQMListWindow.h"
#include "ui/CRadioButton.h"

#include <QTest>
#include <gtest/gtest.h>

using qmtest::makeItem;

namespace {

// A kind outside the MEDIA_ names these tests use. It takes icon 4032, as pictures and articles
// do, and a double-click on such a row posts nothing, so it stands for the kinds no window opens.
constexpr std::uint32_t kTimeline = 0x200000;

// Fixture whose helpers read and drive a tab through its reference list. Both turn a row number
// into an item with GetItemAtRow at the moment of use, so no item handle is kept while a tab
// refills its rows.
class ReferenceTabs : public qmtest::PaneTest {
protected:
    /// The rows' texts, top to bottom.
    static QStringList rowTexts(const CReferenceTab& tab)
    {
        QStringList texts;
        const CQMListWindow* list = tab.referenceList();
        for (int row = 0; row < list->rowCount(); ++row)
            texts << list->GetItemText(list->GetItemAtRow(row));
        return texts;
    }

    /// Double-clicks the row whose text starts with `text`.
    static void doubleClickRow(CReferenceTab& tab, const QString& text)
    {
        CQMListWindow* list = tab.referenceList();
        for (int row = 0; row < list->rowCount(); ++row)
            if (list->GetItemText(list->GetItemAtRow(row)).startsWith(text)) {
                // The selection must come first: the signal below carries an empty NMTreeView, so
                // the tab can learn which row was meant from the list's selection alone.
                list->SelectItem(list->GetItemAtRow(row));
                emit list->dblClicked(NMTreeView{});
                return;
            }
        // A recorded failure does not end the calling test, so the counts checked after this call
        // will usually fail as well; read this message first.
        ADD_FAILURE() << "no row " << text.toStdString();
    }
};

TEST(ReferenceRows, TextGetsTheDiscSuffixOnce)
{
    // The suffix is a space, the disc number in brackets and a trailing space. The trailing space
    // belongs to it, so expected row texts in these tests need it too.
    EXPECT_EQ(qm::referenceRowText("Mars", 2), "Mars (2) ");
    EXPECT_EQ(qm::referenceRowText("Mars (2) ", 2), "Mars (2) ");
    // Another disc's suffix is not this one.
    EXPECT_EQ(qm::referenceRowText("Mars (1) ", 2), "Mars (1)  (2) ");
    // An empty title is no special case: the suffix keeps its leading space, and the row text is
    // not empty.
    EXPECT_EQ(qm::referenceRowText("", 1), " (1) ");
}

TEST(ReferenceRows, IconByKind)
{
    struct Case {
        std::uint32_t kind;
        int icon;
    };
    // Several kinds share one icon: 187 serves sounds and pictures with sound, 4035 both bubble
    // kinds, 4032 pictures, articles and timelines. A map has 0.
    const Case cases[] = {
        {MEDIA_ANIMATION, 4030},      {MEDIA_VIDEO, 4031},        {MEDIA_PICTURE, 4032},
        {MEDIA_PICTUREANDSOUND, 187}, {MEDIA_SOUND, 187},         {MEDIA_SIMULATION, 4033},
        {MEDIA_QTVR, 4035},           {MEDIA_PHOTOBUBBLES, 4035}, {MEDIA_MAP, 0},
        {MEDIA_ARTICLE, 4032},        {kTimeline, 4032},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qm::referenceRowIcon(c.kind), c.icon) << c.kind;
}

TEST_F(ReferenceTabs, SizeByScreenClassKeepsClearOfTheParentsBottom)
{
    struct Case {
        int screenClass;
        int parentHeight;
        QSize size;
    };
    // The height is the smaller of the screen class's own and what the parent leaves below the
    // tab's top. With a parent 600 high the limit is 600 - 12 - 20 = 568, so 237, 297 and 401
    // stand; with 300 it is 268, which cuts 401 down. The width does not change.
    const Case cases[] = {
        {0, 600, {174, 237}},
        {1, 600, {174, 297}},
        {2, 600, {218, 401}},
        // 12 pixels above the bottom of a short parent: 300 - 12 - 20.
        {2, 300, {218, 268}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screenClass);
        // Set before Create, since the geometry is checked straight after that call with no resize
        // between.
        services.screenClass = c.screenClass;
        // Declared before the tab so that it is destroyed after it. A Qt parent deletes its
        // remaining children, and the tab lives on the stack.
        QWidget parent;
        parent.resize(800, c.parentHeight);
        CMediaListTab tab;
        ASSERT_TRUE(tab.Create(QStringLiteral("BROWSE MEDIA"), 5, 20, &parent, 15001));
        EXPECT_EQ(tab.geometry(), QRect(QPoint(5, 20), c.size));
        // The parent is not shown, so isVisible() would be false in any case. isVisibleTo() asks
        // whether the tab would appear with its parent, and so shows that Create leaves it hidden.
        EXPECT_FALSE(tab.isVisibleTo(&parent));
    }
}

TEST_F(ReferenceTabs, MediaListShowsOwnCopiesOfItsMediaSorted)
{
    CMediaListTab tab;
    ASSERT_TRUE(tab.Create(QStringLiteral("BROWSE MEDIA"), 0, 0, &frame, 15001));
    // Held by pointer so that the list can be destroyed halfway through the test, while the tab
    // still shows its rows.
    auto given = std::make_unique<CReferenceList>();
    given->AddTail(makeItem(101, MEDIA_ARTICLE, "Mars", 2));
    given->AddTail(makeItem(1'000'200, MEDIA_PICTURE, "Olympus Mons", 2));
    given->AddTail(makeItem(1'000'100, MEDIA_PICTURE, "Deimos", 2));
    tab.SetMediaList(given.get());
    // The article is left out, and the two pictures stand by title although Olympus Mons was added
    // first.
    EXPECT_EQ(rowTexts(tab), (QStringList{"Deimos (2) ", "Olympus Mons (2) "}));
    const CQMListWindow* list = tab.referenceList();
    EXPECT_EQ(list->GetItemImage(list->GetItemAtRow(0)), 4032);
    // The caller's references keep their titles, and the rows outlive the caller's list.
    EXPECT_EQ(given->GetAt(1)->GetTitle(), "Olympus Mons");
    // From here on the rows, and the message built from the double-clicked one, can rest on the
    // tab's own copies alone.
    given.reset();
    doubleClickRow(tab, QStringLiteral("Olympus"));
    const auto shown = frame.of(qm::QMM_SHOWMEDIALIST);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->display->GetCurrent()->GetRin(), 1'000'200u);
    // The tab shows its list already; the state carries it for the history.
    EXPECT_EQ(shown[0]->display->GetListShown(), 1);
    ASSERT_NE(shown[0]->display->GetMediaList(), nullptr);
    // Two, not three: the state carries the filtered list, so the article is missing there as
    // well.
    EXPECT_EQ(shown[0]->display->GetMediaList()->GetCount(), 2);

    // The tab's own rows filled again keep one suffix each.
    tab.FillList(&tab.listedReferences());
    EXPECT_EQ(rowTexts(tab), (QStringList{"Deimos (2) ", "Olympus Mons (2) "}));
}

TEST_F(ReferenceTabs, PlainTabKeepsTheListOrderWithIconsByKind)
{
    CReferenceTab tab;
    ASSERT_TRUE(tab.Create(QStringLiteral("LIST"), 0, 0, &frame, 15003));
    CReferenceList given;
    given.AddTail(makeItem(4'020'001, MEDIA_VIDEO, "Volcano"));
    given.AddTail(makeItem(3'000'101, MEDIA_MAP, "Africa"));
    given.AddTail(makeItem(6'000'001, MEDIA_SOUND, "Birdsong"));
    tab.FillList(&given);
    // Africa stays second and the map is kept: sorting and filtering belong to the media list tab,
    // not to the plain one. makeItem without a disc number gives disc 1, hence "(1) ".
    EXPECT_EQ(rowTexts(tab), (QStringList{"Volcano (1) ", "Africa (1) ", "Birdsong (1) "}));
    const CQMListWindow* list = tab.referenceList();
    EXPECT_EQ(list->GetItemImage(list->GetItemAtRow(0)), 4031);
    EXPECT_EQ(list->GetItemImage(list->GetItemAtRow(1)), 0);
    EXPECT_EQ(list->GetItemImage(list->GetItemAtRow(2)), 187);
}

TEST_F(ReferenceTabs, DoubleClickOnARowOpensByKind)
{
    struct Case {
        std::uint32_t kind;
        int message; ///< 0: nothing is posted
        int feature;
        bool atlasFlag;
    };
    // Two roads: articles, tables and maps go out as QMM_OPENREFERENCE, bubbles and sounds as
    // QMM_SHOWMEDIALIST, and a timeline takes neither. The map is the one kind after which the
    // overlay's chosen flag is up.
    const Case cases[] = {
        {MEDIA_ARTICLE, qm::QMM_OPENREFERENCE, qm::kFeatureArticle, false},
        {MEDIA_TABLE, qm::QMM_OPENREFERENCE, qm::kFeatureArticle, false},
        {MEDIA_MAP, qm::QMM_OPENREFERENCE, qm::kFeatureAtlas, true},
        {MEDIA_PHOTOBUBBLES, qm::QMM_SHOWMEDIALIST, qm::kFeatureMedia, false},
        {MEDIA_SOUND, qm::QMM_SHOWMEDIALIST, qm::kFeatureMedia, false},
        {kTimeline, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The frame serves all the cases, so messages of the case before would spoil the count of
        // one below.
        frame.received.clear();
        // Starts raised so that a false afterwards shows that the double-click lowered it.
        qm::AtlasOverlayChosen() = true;
        CReferenceTab tab;
        ASSERT_TRUE(tab.Create(QStringLiteral("LIST"), 0, 0, &frame, 15003));
        CReferenceList given;
        given.AddTail(makeItem(1'000'300, c.kind, "Item", 2));
        tab.FillList(&given);
        doubleClickRow(tab, QStringLiteral("Item"));
        // No event loop runs in the test, so queued events are delivered here, before
        // frame.received is read directly.
        QCoreApplication::sendPostedEvents();
        // The title is written for all the kinds in the table, even for the timeline that posts
        // nothing, and it is the row's text with its suffix.
        EXPECT_EQ(qm::AtlasOverlayTitle(), QStringLiteral("Item (2) "));
        EXPECT_EQ(qm::AtlasOverlayChosen(), c.atlasFlag);
        if (c.message == 0) {
            EXPECT_TRUE(frame.received.empty());
            continue;
        }
        // Counts messages of every id, so this also shows that the other road was not taken as
        // well.
        ASSERT_EQ(frame.received.size(), 1u);
        const auto& posted = frame.received[0];
        EXPECT_EQ(posted.id, c.message);
        EXPECT_EQ(posted.wParam, c.feature);
        // The item travels in one of two places: as the display state's current item for a media
        // list, or as the bare reference for an article or a map.
        const CReference* item =
            posted.display ? posted.display->GetCurrent() : posted.reference.get();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetRin(), 1'000'300u);
    }
    // Title and flag are shared by the whole program, so they are set to fixed values for the
    // tests that run later.
    qm::AtlasOverlayTitle() = QStringLiteral("Political");
    qm::AtlasOverlayChosen() = false;
}

// Adds a lookup file for each disc, with kind, RIN, disc and title parted by tabs. One row on disc
// 1 against three on disc 2 lets a count tell which list is current.
class DiscLists : public ReferenceTabs {
protected:
    void SetUp() override
    {
        ReferenceTabs::SetUp();
        services.writeFile(QStringLiteral("Jlookcd1.dat"), "Pic\t1000100\t1\tDeimos\n");
        services.writeFile(QStringLiteral("Jlookcd2.dat"),
                           "Map\t3000101\t2\tAfrica\nPic\t1000200\t2\tOlympus Mons\n"
                           "Vid\t4020001\t2\tVolcano\n");
    }

    /// Double-clicks the row of the shown disc list that holds `text`.
    void doubleClickDiscRow(CReferenceTab& tab, const QString& text)
    {
        CVozeDuvizadTreeControl* list = tab.browseList()->GetCurrentList();
        // Holds the rows now laid out in the list, so a row scrolled out of view is not found and
        // ends in the failure below.
        const CVirtualVisibleRectArray& rows = list->visibleRows();
        for (int i = 0; i < rows.GetSize(); ++i) {
            ListItemInfo info;
            // The row number is the question put to GetItemInfo, which answers by filling in the
            // text. The text is read only when that call succeeds.
            info.row = rows.GetAt(i).row;
            if (tab.browseList()->GetCurrentData()->GetItemInfo(info) &&
                info.text.startsWith(text)) {
                // A real mouse event at the row's centre, so the tab must be shown first.
                // Returning at once keeps `rows` from being used after the click may have changed
                // it.
                QTest::mouseDClick(list, Qt::LeftButton, {}, rows.GetAt(i).rect.center());
                return;
            }
        }
        ADD_FAILURE() << "no disc row " << text.toStdString();
    }
};

TEST_F(DiscLists, SwitchingShowsOneListAtATime)
{
    CBrowseMediaListBox box;
    ASSERT_TRUE(box.Create(QRect(0, 0, 160, 200), &frame, CReferenceTab::kBrowseListId));
    // The box itself is not shown here, so the lists are asked for their visibility relative to
    // it.
    EXPECT_TRUE(box.disc1List()->isVisibleTo(&box));
    EXPECT_FALSE(box.disc2List()->isVisibleTo(&box));
    EXPECT_EQ(box.disc1List()->childId(), CReferenceTab::kBrowseListId);
    EXPECT_TRUE(box.disc1List()->isIconList());
    box.ShowDisc2List();
    EXPECT_FALSE(box.disc1List()->isVisibleTo(&box));
    EXPECT_TRUE(box.disc2List()->isVisibleTo(&box));
    // GetCurrentData follows the switch together with GetCurrentList: three rows come from the
    // second file, one from the first.
    EXPECT_EQ(box.GetCurrentData()->GetCount(), 3);
    box.ShowDisc1List();
    EXPECT_EQ(box.GetCurrentList(), box.disc1List());
    EXPECT_EQ(box.GetCurrentData()->GetCount(), 1);
}

TEST_F(DiscLists, DoubleClickOnTheSecondDiscsListOpensTheItem)
{
    CMediaListTab tab;
    ASSERT_TRUE(tab.Create(QStringLiteral("BROWSE MEDIA"), 0, 0, &frame, 15001));
    tab.show();
    tab.SelectSource(CReferenceTab::kAllDisc2);
    EXPECT_TRUE(tab.sourceButton(CReferenceTab::kAllDisc2)->GetCheck());
    EXPECT_FALSE(tab.sourceButton(CReferenceTab::kCurrent)->GetCheck());
    EXPECT_TRUE(tab.browseList()->isVisible());
    EXPECT_FALSE(tab.referenceList()->isVisible());

    doubleClickDiscRow(tab, QStringLiteral("Africa"));
    auto opened = frame.of(qm::QMM_OPENREFERENCE);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]->wParam, qm::kFeatureAtlas);
    EXPECT_EQ(opened[0]->reference->GetRin(), 3'000'101u);

    doubleClickDiscRow(tab, QStringLiteral("Volcano"));
    const auto shown = frame.of(qm::QMM_SHOWMEDIALIST);
    // One message after two double-clicks: the map before it did not post a media list too.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->wParam, qm::kFeatureMedia);
    EXPECT_EQ(shown[0]->display->GetCurrent()->GetRin(), 4'020'001u);
    // The kind comes from the file's "Vid", so the disc lists take the same roads by kind as the
    // reference rows.
    EXPECT_EQ(shown[0]->display->GetCurrent()->GetMediaType(), std::uint32_t(MEDIA_VIDEO));

    // Back to CURRENT.
    tab.SelectSource(CReferenceTab::kCurrent);
    EXPECT_FALSE(tab.browseList()->isVisible());
    EXPECT_TRUE(tab.referenceList()->isVisible());
}

// A map opened from either disc list shows its own overlay title in the atlas's control pad
// ("Population density" over a density map, "Political" over the others), never the one the
// map before left: the road leaves the chosen flag down, so the atlas takes the title from the
// map's own title.
TEST_F(DiscLists, AMapFromEitherDiscListTakesItsOverlayTitleFromItself)
{
    // Replaces the file SetUp wrote. It has to be in place before the tabs below are created, or
    // their disc 1 list would lack the map.
    services.writeFile(QStringLiteral("Jlookcd1.dat"),
                       "Map\t3000270\t1\tPopulation density of Europe\n"
                       "Pic\t1000100\t1\tDeimos\n");
    struct Case {
        int source;
        const char* row;
        std::uint32_t rin;
        const char* leftTitle; ///< the overlay title the map before left
        bool leftChosen;       ///< and its chosen flag (an overlay opened but not yet loaded)
    };
    // Each left title is one the opened map would not show, and both states of the flag are tried:
    // raised shows that it gets lowered, lowered shows that it is not raised.
    const Case cases[] = {
        {CReferenceTab::kAllDisc1, "Population density", 3'000'270, "Political", false},
        {CReferenceTab::kAllDisc1, "Population density", 3'000'270, "Political", true},
        {CReferenceTab::kAllDisc2, "Africa", 3'000'101, "Population density", false},
        {CReferenceTab::kAllDisc2, "Africa", 3'000'101, "Population density", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row) + (c.leftChosen ? ", chosen" : ""));
        frame.received.clear();
        CMediaListTab tab;
        ASSERT_TRUE(tab.Create(QStringLiteral("BROWSE MEDIA"), 0, 0, &frame, 15001));
        tab.show();
        tab.SelectSource(c.source);
        // Set after SelectSource, right before the double-click, so that nothing but the click can
        // account for the flag checked below.
        qm::AtlasOverlayTitle() = QString::fromLatin1(c.leftTitle);
        qm::AtlasOverlayChosen() = c.leftChosen;
        doubleClickDiscRow(tab, QString::fromLatin1(c.row));
        const auto opened = frame.of(qm::QMM_OPENREFERENCE);
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0]->wParam, qm::kFeatureAtlas);
        EXPECT_EQ(opened[0]->reference->GetRin(), c.rin);
        // Here a map leaves the flag down, whereas a map opened from a reference row leaves it up
        // (see DoubleClickOnARowOpensByKind).
        EXPECT_FALSE(qm::AtlasOverlayChosen());
    }
    qm::AtlasOverlayTitle() = QStringLiteral("Political");
    qm::AtlasOverlayChosen() = false;
}

TEST_F(DiscLists, HiddenAndShownAgainATabKeepsTheListItShowed)
{
    CMediaListTab tab;
    ASSERT_TRUE(tab.Create(QStringLiteral("BROWSE MEDIA"), 0, 0, &frame, 15001));
    CReferenceList given;
    given.AddTail(makeItem(1'000'100, MEDIA_PICTURE, "Deimos"));
    tab.SetMediaList(&given);
    tab.show();
    tab.SelectSource(CReferenceTab::kAllDisc1);
    tab.hide();
    // Showing the tab again must not fall back to CURRENT, although that list has an item to show;
    // source, buttons and lists have to agree afterwards.
    tab.show();
    EXPECT_EQ(tab.GetSource(), CReferenceTab::kAllDisc1);
    EXPECT_TRUE(tab.sourceButton(CReferenceTab::kAllDisc1)->GetCheck());
    EXPECT_FALSE(tab.sourceButton(CReferenceTab::kCurrent)->GetCheck());
    EXPECT_FALSE(tab.referenceList()->isVisible());
    EXPECT_TRUE(tab.browseList()->isVisible());
}

// Back chooses the restored item's row in the list shown; the keys move the choice in a long
// disc list.
TEST_F(DiscLists, TheItemsRowIsChosenInViewAndTheKeysMoveTheChoice)
{
    // Sixty rows, the number padded to two digits so that order by title equals order by number:
    // unpadded, "Picture 10" would come before "Picture 2". Row i thus holds RIN 1'000'100 + i.
    QByteArray rows;
    for (int i = 1; i <= 60; ++i)
        rows += QStringLiteral("Pic\t%1\t1\tPicture %2\n")
                    .arg(1'000'100 + i)
                    .arg(i, 2, 10, QChar('0'))
                    .toLatin1();
    services.writeFile(QStringLiteral("Jlookcd1.dat"), rows);
    CMediaListTab tab;
    ASSERT_TRUE(tab.Create(QStringLiteral("BROWSE MEDIA"), 0, 0, &frame, 15001));
    tab.show();
    tab.SelectSource(CReferenceTab::kAllDisc1);
    CVozeDuvizadTreeControl& list = *tab.browseList()->GetCurrentList();
    // True when the row is laid out and its bottom edge is within the client area. A row cut off
    // at the bottom counts as not whole.
    const auto whole = [&list](int row) {
        const CVirtualVisibleRectArray& shown = list.visibleRows();
        for (int i = 0; i < shown.GetSize(); ++i)
            if (shown.GetAt(i).row == row)
                return shown.GetAt(i).rect.bottom() <= list.clientRect().bottom();
        return false;
    };
    // Guards the premise: if row 45 fitted without scrolling, the checks after ChooseItemRow would
    // say nothing.
    ASSERT_FALSE(whole(45)) << "the list is longer than its box";

    tab.ChooseItemRow(*makeItem(1'000'145, MEDIA_PICTURE, "Picture 45"));
    // Disc list rows count from 1, so 0, as expected further down, means that no row is chosen.
    EXPECT_EQ(list.clickedRow(), 45);
    EXPECT_TRUE(whole(45));
    EXPECT_FALSE(whole(1));
    tab.resize(tab.width(), tab.height() - 60); // the pane fitted above the caption
    EXPECT_TRUE(whole(45)) << "a new size keeps the chosen row in view";
    // The title matches row 45 but the RIN does not, so the title alone is not enough, and the
    // earlier choice is dropped rather than kept.
    tab.ChooseItemRow(*makeItem(1'000'999, MEDIA_PICTURE, "Picture 45")); // not listed
    EXPECT_EQ(list.clickedRow(), 0);
    // A link's item comes without a title: the one shown with it finds the row.
    tab.ChooseItemRow(*makeItem(1'000'130, MEDIA_PICTURE, ""), QStringLiteral("Picture 30"));
    EXPECT_EQ(list.clickedRow(), 30);

    struct Key {
        Qt::Key key;
        int row;
    };
    // The order matters, as each key starts from the row the one before reached: Down goes from 1
    // to 2, and the second End is there so that Up goes from 60 to 59.
    for (const Key& k : {Key{Qt::Key_End, 60}, Key{Qt::Key_Home, 1}, Key{Qt::Key_Down, 2},
                         Key{Qt::Key_End, 60}, Key{Qt::Key_Up, 59}}) {
        QTest::keyClick(&list, k.key);
        EXPECT_EQ(list.clickedRow(), k.row) << k.key;
        EXPECT_TRUE(whole(k.row)) << k.key;
    }

    // The CURRENT list chooses the item's row too.
    CReferenceList given;
    given.AddTail(makeItem(1'000'100, MEDIA_PICTURE, "Deimos"));
    given.AddTail(makeItem(1'000'101, MEDIA_PICTURE, "Phobos"));
    tab.SetMediaList(&given);
    tab.SelectSource(CReferenceTab::kCurrent);
    tab.ChooseItemRow(*makeItem(1'000'101, MEDIA_PICTURE, "Phobos"));
    // The reference list counts its rows from 0, unlike the disc lists, so 1 is the second row,
    // Phobos.
    EXPECT_EQ(tab.referenceList()->currentRow(), 1);
}

TEST_F(ReferenceTabs, MediaListTabReportsItsVisibility)
{
    CMediaListTab tab;
    ASSERT_TRUE(tab.Create(QStringLiteral("BROWSE MEDIA"), 0, 0, &frame, 15001));
    tab.show();
    tab.close(); // the close box hides it while no pane toggle is connected
    EXPECT_FALSE(tab.isVisible());
    const auto reports = frame.of(qm::QMM_TABVISIBLE);
    // One report for show (1) and one for the close box's hide (0). lParam carries the tab's
    // address, which tells the frame which tab is meant.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0]->wParam, 1);
    EXPECT_EQ(reports[1]->wParam, 0);
    EXPECT_EQ(reports[0]->lParam, reinterpret_cast<qintptr>(&tab));

    int toggles = 0;
    // With a command set, closing calls it and leaves the tab visible; hiding is then up to
    // whoever set the command.
    tab.SetCloseCommand([&] { ++toggles; });
    tab.show();
    tab.close();
    EXPECT_EQ(toggles, 1);
    EXPECT_TRUE(tab.isVisible());
}

TEST_F(ReferenceTabs, OverviewAsksForPicturesOnly)
{
    QWidget* parent = &frame;
    CMediaOverviewWin tab;
    ASSERT_TRUE(tab.Create(QStringLiteral("OVERLAYS"), 0, 0, parent, 15004));
    // This tab has no source buttons, so the pointer must be tested before use on a tab of unknown
    // type.
    EXPECT_EQ(tab.sourceButton(CReferenceTab::kCurrent), nullptr);
    CReferenceList given;
    given.AddTail(makeItem(4'020'001, MEDIA_VIDEO, "Volcano"));
    given.AddTail(makeItem(1'000'100, MEDIA_PICTURE, "Deimos"));
    given.AddTail(makeItem(1'000'400, MEDIA_PICTUREANDSOUND, "Surf"));
    tab.FillList(&given);
    CQMListWindow* list = tab.referenceList();

    list->SelectItem(list->GetItemAtRow(0)); // the video
    EXPECT_TRUE(frame.of(qm::QMM_SHOWMEDIALIST).empty());
    list->SelectItem(list->GetItemAtRow(1));
    list->SelectItem(list->GetItemAtRow(2));
    auto asked = frame.of(qm::QMM_SHOWMEDIALIST);
    ASSERT_EQ(asked.size(), 2u);
    // -1 instead of a feature number marks a picture asked for by selecting its row.
    EXPECT_EQ(asked[0]->wParam, -1);
    EXPECT_EQ(asked[0]->display->GetCurrent()->GetRin(), 1'000'100u);
    // The state carries the whole list, video included, though the video itself asks for nothing
    // when selected.
    EXPECT_EQ(asked[0]->display->GetMediaList()->GetCount(), 3);
    EXPECT_EQ(asked[0]->display->GetListShown(), 1);
    EXPECT_EQ(asked[1]->display->GetCurrent()->GetRin(), 1'000'400u);

    // A double-click opens nothing.
    frame.received.clear();
    // The picture with sound is still selected, an item that did ask when selected, so the silence
    // is not for want of a suitable row.
    emit list->dblClicked(NMTreeView{});
    EXPECT_TRUE(frame.of(qm::QMM_SHOWMEDIALIST).empty());
    EXPECT_TRUE(frame.of(qm::QMM_OPENREFERENCE).empty());
}

} // namespace
