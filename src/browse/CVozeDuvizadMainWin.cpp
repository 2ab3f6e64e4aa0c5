/*
 * Builds the device window with its drop-downs, FIND list and result cards, and routes commands,
 * messages and timers to their handlers. The controls are made first and laid out after, and a
 * resize before then lays out nothing. Buttons and labels end in onCommand, while chosen items,
 * card clicks and restored states arrive through OnPrivateMessage. Layout fixes the device's
 * place, then fits the cards around it, and raises open lists last so that they stay on top.
 */
#include "browse/CVozeDuvizadMainWin.h"

#include "browse/VozeDuvizadChoices.h"
#include "browse/VozeDuvizadControls.h"
#include "browse/VozeDuvizadLayout.h"
#include "browse/VozeDuvizadListWin.h"
#include "browse/VozeDuvizadVirtualListContainer.h"
#include "data/db/VozeDuvizadSets.h"
#include "data/db/XDatabase.h"
#include "data/reference/Reference.h"
#include "media/ui/CAudioPopUpButton.h"
#include "media/ui/CAudioTextThumb.h"
#include "media/ui/CThumbnail.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "platform/RegisteredMessages.h"
#include "ui/AppServices.h"
#include "ui/CDib.h"
#include "ui/CQMToolbar.h"
#include "ui/CRollOverButton.h"
#include "ui/ListText.h"
#include "ui/UiKit.h"
#include "ui/WaitCursor.h"

#include <QApplication>
#include <QFontMetrics>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>
#include <algorithm>

using namespace qm;

namespace {

constexpr unsigned kWelcomeBandBitmap = 227; ///< the plate the welcome text is written on
constexpr int kLeastParagraphLeft = 239;     ///< where the welcome paragraph starts at the least
constexpr int kParagraphGap = 6;             ///< between the plate or title and the paragraph
constexpr unsigned kDeviceBitmap = 459;
constexpr int kBackgroundPaletteIndex = 30;
constexpr int kCloseStripPaletteIndex = 56;
constexpr int kListWidth = 232;
constexpr int kChoiceWidth = 96;
constexpr int kLabelHeight = 16;
constexpr int kCloseStripHeight = 26;
constexpr int kTitleListHeight = 100;

/// The plain panel behind the FIND list's Close button.
class CVozeDuvizadFillWnd : public QWidget {
public:
    explicit CVozeDuvizadFillWnd(QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("JL Close Window"));
        // The panel is a mere backdrop and takes no input of its own.
        setEnabled(false);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), uiKit().secondPaletteColor(kCloseStripPaletteIndex));
        painter.setPen(Qt::black);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

constexpr int kControlFontSize = 85; ///< tenths of a point

/// What a result takes up, relative to its top-left corner: its card (of the default size while
/// the slot is empty) and a sound card's speaker button beside it.
QRect resultArea(const CThumbnail* window)
{
    if (!window)
        return QRect(0, 0, CThumbnail::kDefaultWidth, CThumbnail::kDefaultHeight);
    QRect area(QPoint(0, 0), window->size());
    // The union makes placement leave room for the speaker button as well as the card.
    if (const auto* sound = dynamic_cast<const CAudioTextThumb*>(window))
        area |= sound->ButtonRect();
    return area;
}

QFont controlFont()
{
    return listQFont(ListFont{kControlFontSize, false});
}

/// A font of cell height `height` pixels: Liberation Sans stands for Arial, whose ascent and
/// descent together are 1.117 em.
QFont welcomeFont(int height, bool bold)
{
    QFont font(QStringLiteral("Liberation Sans"));
    // A height of 40 gives 40 / 1.117 = 35.8, so 36 pixels; 17 gives 15. The floor of 1 is there
    // because Qt rejects a pixel size of zero or less.
    font.setPixelSize(std::max(1, qRound(height / 1.117)));
    font.setBold(bold);
    return font;
}

} // namespace

CVozeDuvizadMainWin::CVozeDuvizadMainWin()
    : randomSource_(vd::MakeSeededRandomSource())
{
    auto* app = appServices();
    // Without application services the pointer is null, and both sets are still made with it.
    CQMDatabase* database = app ? app->GetDatabase() : nullptr;
    stats_ = std::make_unique<CVozeDuvizadStatsSet>(database);
    randomSet_ = std::make_unique<CVozeDuvizadRandomSet>(database);
}

CVozeDuvizadMainWin::~CVozeDuvizadMainWin()
{
    // The result cards go first, while the window and its members still exist.
    DeleteResultWindows();
}

bool CVozeDuvizadMainWin::CreateFeatureWindow(const QRect& rect, QWidget* parent)
{
    if (!Create(QString::fromLatin1(kWindowName), rect, parent, kFeatureVozeDuvizad))
        return false;
    // Input stays off until the controls exist and have their places. A failed Create has already
    // returned, so no path leaves the window disabled.
    setEnabled(false);
    {
        WaitCursor wait;
        createControls();
        layOut(width(), height());
    }
    setEnabled(true);
    return true;
}

void CVozeDuvizadMainWin::createControls()
{
    // Measured before createLists, which uses it for the category list's first size.
    rowHeight_ = QFontMetrics(controlFont()).height();
    createDeviceButtons();

    find_ = new CVozeDuvizadChoiceWnd(this);
    find_->Create(QRect(0, 0, 227, kLabelHeight), this, kFindId);
    find_->SetCaption(QStringLiteral("FIND"));
    allCategories_ = new CVozeDuvizadChoiceWnd(this);
    allCategories_->Create(QRect(0, 0, kChoiceWidth, kLabelHeight), this, kAllCategoriesId);
    allCategories_->SetCaption(QStringLiteral("All Categories"));
    allContent_ = new CVozeDuvizadChoiceWnd(this);
    allContent_->Create(QRect(0, 0, kChoiceWidth, kLabelHeight), this, kAllContentId);
    allContent_->SetCaption(QStringLiteral("All Content"));
    for (CVozeDuvizadChoiceWnd* label : {find_, allCategories_, allContent_})
        connect(label, &CVozeDuvizadChoiceWnd::command, this,
                [this](int id, int) { onCommand(id); });

    createLists();
    // Both calls reach into the lists, the entry field and the Close button, so they come after
    // everything is made. The window then starts with its lists closed.
    hideDropDowns();
    HideFindList();
}

void CVozeDuvizadMainWin::createDeviceButtons()
{
    struct Face {
        // A reference to the member pointer, so the loop stores each new button straight into
        // random_ or clear_.
        CRollOverButton*& button;
        const char* text;
        unsigned normal, pressed, hover;
        int id;
    };
    for (const Face& face : {Face{random_, "Random", 458, 456, 457, kRandomId},
                             Face{clear_, "Clear", 455, 453, 454, kClearId}}) {
        face.button = new CRollOverButton(this);
        face.button->setText(QString::fromLatin1(face.text));
        face.button->LoadBitmaps(face.normal, face.pressed);
        face.button->SetHoverBitmap(face.hover);
        face.button->SizeToBitmap();
        // Copied out because face ends with its turn of the loop, while the lambda lives as long
        // as the connection.
        const int id = face.id;
        connect(face.button, &QAbstractButton::clicked, this, [this, id] { onCommand(id); });
    }
    close_ = new CDibButton(1, this);
    close_->setText(QStringLiteral("Close"));
    close_->LoadBitmaps(595, 595);
    close_->SizeToBitmap();
    connect(close_, &QAbstractButton::clicked, this, [this] { onCommand(kCloseId); });
    closeStrip_ = new CVozeDuvizadFillWnd(this);
    closeStrip_->resize(kListWidth, kCloseStripHeight);
}

void CVozeDuvizadMainWin::createLists()
{
    const QFont font = controlFont();
    titleList_ = new VozeDuvizadVirtualListContainer(this);
    titleList_->Create(QRect(0, 0, kListWidth, kTitleListHeight), this, kTitleListId);
    // RunTypeAhead returns at once while this count is zero, so it is taken as soon as the list
    // exists.
    listCount_ = titleList_->GetCount();

    searchEdit_ = new CVozeDuvizadEditListSearch(this);
    searchEdit_->setFrame(false);
    searchEdit_->setFont(font);
    searchEdit_->resize(kListWidth, kLabelHeight);
    connect(searchEdit_, &CVozeDuvizadEditListSearch::keyDown, this,
            [this](int key) { onSearchKey(key); });

    contentList_ = new CVozeDuvizadListWin(this);
    contentList_->Create(qm::WS_VISIBLE, QRect(0, 0, kChoiceWidth, 10), this, kContentListId);
    contentList_->SetFontPointSize(kControlFontSize);
    contentList_->DeleteAllItems();
    contentRowCount_ = 0;
    for (int row = 0; row < vd::kContentRowCount; ++row) {
        TVInsertStruct insert;
        insert.item.mask = TVIF_TEXT | TVIF_PARAM;
        insert.item.text = vd::ContentRowText(row);
        // The row number is stored with the item; OnContentChanged reads it back to find the
        // content value and the caption.
        insert.item.lParam = std::uintptr_t(row);
        // The count covers the rows that were really inserted.
        if (contentList_->InsertItem(insert))
            ++contentRowCount_;
    }
    // Connected after the rows are in, so filling the list cannot be taken for the reader's
    // choice.
    connect(contentList_, &CQMListWindow::selChanged, this,
            [this](const NMTreeView& notify) { onContentSelChanged(notify); });

    categoryList_ = new VozeDuvizadListContainer(this);
    // A provisional height: a row height of 14 gives 130. The measured height replaces it below.
    categoryList_->Create(QRect(0, 0, kChoiceWidth, 9 * rowHeight_ + 4), this, kCategoryListId);
    // The strings go in by category number, because OnCategoryChanged takes the list's row as the
    // category.
    for (int category = 0; category < vd::kCategoryCount; ++category)
        categoryList_->AddString(vd::CategoryText(category));
    // Set before the rows are measured, since their height depends on the font.
    categoryList_->listBox()->setFont(font);
    // Nine text rows plus the frame, as the rows really measure: every category shows.
    categoryList_->resize(kChoiceWidth, categoryList_->HeightForAllRows());
}

void CVozeDuvizadMainWin::resizeEvent(QResizeEvent* event)
{
    CQMMainWin::resizeEvent(event);
    // Creating the window can resize it before any control exists; random_ is the first one made,
    // so it tells whether there is something to lay out.
    if (random_)
        layOut(width(), height());
}

void CVozeDuvizadMainWin::layOut(int cx, int cy)
{
    device_ = vd::DeviceRect(cx, cy);
    nextSlot_ = 0;

    const QPoint origin = device_.topLeft();
    // Offsets count from the device's top-left corner. Each control is raised as it is placed, so
    // a later one lies above an earlier one.
    const auto place = [&](QWidget* control, QPoint offset) {
        control->move(origin + offset);
        control->raise();
    };
    place(random_, vd::kRandomOffset);
    // Random stands between the two drop-down labels and never reaches over the content one.
    random_->resize(std::min(random_->width(), vd::kContentOffset.x() - vd::kRandomOffset.x()),
                    random_->height());
    place(clear_, vd::kClearOffset);
    place(find_, vd::kFindOffset);
    place(titleList_, vd::kTitleListOffset);
    place(closeStrip_, vd::kCloseStripOffset);
    place(close_, vd::kCloseOffset);
    // The list and its label share one offset and the label, placed second, covers the list's top;
    // raiseOpenLists later brings an open list back above it.
    place(categoryList_, vd::kCategoryOffset);
    place(allCategories_, vd::kCategoryOffset);
    // The content list shows as many of its rows whole as fit, by their measured heights; when
    // all of them fit they take the whole width, as no scroll bar comes.
    const int listTop = origin.y() + vd::kContentOffset.y();
    // A lambda rather than a value, because the row heights have to be measured again after the
    // row width changes.
    const auto rowsThatFit = [&] {
        std::vector<int> heights;
        for (int row = 0; row < contentList_->rowCount(); ++row)
            heights.push_back(contentList_->rowHeight(row));
        return vd::ContentListRows(listTop, heights, contentList_->HeightForRows(0), cy);
    };
    // Full width is tried first. When some rows do not fit, a scroll bar takes part of the width,
    // so the rows are narrowed and the fit is worked out a second time with the new heights.
    contentList_->SetFullWidthRows(true);
    int rows = rowsThatFit();
    if (rows < contentList_->rowCount()) {
        contentList_->SetFullWidthRows(false);
        rows = rowsThatFit();
    }
    contentList_->setGeometry(
        QRect(origin + vd::kContentOffset, QSize(kChoiceWidth, contentList_->HeightForRows(rows))));
    allContent_->setGeometry(QRect(origin + vd::kContentOffset, QSize(kChoiceWidth, kLabelHeight)));
    place(searchEdit_, vd::kSearchEditOffset);
    // Comes last because it needs device_ as set above, and because it ends by raising the open
    // lists over everything just placed.
    placeResultWindows();
}

void CVozeDuvizadMainWin::placeResultWindows()
{
    // Every slot keeps room for its card (an empty one for a card of the default size), so no
    // result covers another or runs past the edge; slots without room are not used.
    std::vector<QRect> cards;
    const int designed = vd::SlotCount(width(), height());
    for (int i = 0; i < designed; ++i) {
        // A slot past the end of the vector and an emptied slot are treated alike: both count as a
        // card of the default size.
        const CThumbnail* window =
            std::size_t(i) < resultWindows_.size() ? resultWindows_[std::size_t(i)].get() : nullptr;
        cards.push_back(resultArea(window));
    }
    slotPositions_ = vd::CardPositions(size(), device_, cards);
    // This can be less than the designed count. With 6 designed slots and 4 positions, the cards
    // at indexes 4 and 5 are hidden but kept, so a larger window can show them again.
    slotCount_ = int(slotPositions_.size());
    for (std::size_t i = 0; i < resultWindows_.size(); ++i) {
        CThumbnail* window = resultWindows_[i].get();
        if (!window)
            continue;
        if (int(i) < slotCount_) {
            window->move(slotPositions_[i]);
            window->raise();
            window->show();
        } else {
            window->hide();
        }
    }
    raiseOpenLists();
}

// The order of the parts is their stacking order, with the FIND list's field, strip and Close
// button above its rows. isVisibleTo looks at a part's own state, so an open list counts even
// while the window itself is hidden.
void CVozeDuvizadMainWin::raiseOpenLists()
{
    // A card placed or added goes to the top; a list open over it stays on top, so a click on
    // the list (a double-click's second click among them) never reaches the card beneath.
    for (QWidget* part : std::initializer_list<QWidget*>{titleList_, searchEdit_, closeStrip_,
                                                         close_, categoryList_, contentList_})
        if (part && part->isVisibleTo(this))
            part->raise();
}

void CVozeDuvizadMainWin::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), uiKit().paletteColor(kBackgroundPaletteIndex));
    // When the bitmap cannot be loaded the plain background stays and the controls still work.
    if (const auto device = CDib::TryLoad(kDeviceBitmap))
        device->Draw(painter, device_.left(), device_.top());
    // Painted after the device, so the plate and text lie over it where they meet.
    if (welcome_)
        paintWelcome(painter);
}

void CVozeDuvizadMainWin::paintWelcome(QPainter& painter)
{
    // The plate goes with the welcome: left behind, it would be an empty frame under the
    // results.
    int plateRight = kLeastParagraphLeft;
    if (const auto band = CDib::TryLoad(kWelcomeBandBitmap)) {
        band->Draw(painter, 0, 0);
        // A plate narrower than the least paragraph position does not pull the paragraph to the
        // left.
        plateRight = std::max(plateRight, band->image().width());
    }
    const QFont small = welcomeFont(17, false);
    painter.setFont(small);
    painter.setPen(Qt::black);
    painter.drawText(45, QFontMetrics(small).ascent(), QStringLiteral("WELCOME TO"));

    const QFont big = welcomeFont(40, true);
    const QFontMetrics bigMetrics(big);
    const QString title = QStringLiteral("Voze Duvizad");
    painter.setFont(big);
    // The black copy, two pixels right and down, is the shadow of the green title drawn over it
    // next.
    painter.drawText(22, 10 + bigMetrics.ascent(), title);
    painter.setPen(QColor(41, 140, 57));
    painter.drawText(20, 8 + bigMetrics.ascent(), title);
    // The last 2 is the shadow's offset. A title 300 wide ends at 322, so with a plate ending at
    // 239 the paragraph starts at 328; a plate ending at 400 would move it to 406. The paragraph's
    // right side is at least 600, so a narrow window cuts the text off instead of squeezing it.
    const int titleRight = 20 + bigMetrics.horizontalAdvance(title) + 2;

    // The paragraph starts a gap right of the title and of the plate behind it.
    const QRect paragraph(QPoint(std::max(titleRight, plateRight) + kParagraphGap, 28),
                          QPoint(std::max(width(), 600), height()));
    painter.setFont(small);
    painter.setPen(Qt::black);
    painter.drawText(paragraph, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                     QStringLiteral("The device below will allow you to browse the entire "
                                    "Quillmark Encyclopedia at random.  Or you can customize "
                                    "your journey by selecting a category and/or content type.  "
                                    "Take your time and enjoy your trip. "));
}

// A press on the bare window closes the two drop-downs but leaves the FIND list open.
void CVozeDuvizadMainWin::mousePressEvent(QMouseEvent* event)
{
    hideDropDowns();
    CQMMainWin::mousePressEvent(event);
}

void CVozeDuvizadMainWin::onCommand(int id)
{
    switch (id) {
    case kRandomId:
        MakeRandomList();
        break;
    case kClearId:
        ClearResults();
        break;
    case kFindId:
        ShowFindList();
        break;
    case kCloseId:
        HideFindList();
        break;
    // The label and the button of a drop-down have separate ids and act the same.
    case kAllContentId:
    case kContentButtonId:
        ToggleContentList();
        break;
    case kAllCategoriesId:
    case kCategoryButtonId:
        ToggleCategoryList();
        break;
    default:
        break;
    }
}

bool CVozeDuvizadMainWin::OnPrivateMessage(MessageEvent& message)
{
    switch (message.id()) {
    case QMM_JLCATEGORYCHANGED:
        OnCategoryChanged();
        message.setResult(1);
        return true;
    case QMM_JLITEMCHOSEN:
        // The lParam is the value onSearchKey got from LoadChosenRow.
        AddChosenItem(int(message.lParam()));
        message.setResult(1);
        return true;
    case QMM_THUMBCLICKED:
        // take moves the reference out of the message, so the handler owns it from here.
        onThumbClicked(message.take<CReference>());
        message.setResult(1);
        return true;
    case QMM_THUMBRELEASED:
        onThumbReleased(message.take<CReference>());
        message.setResult(1);
        return true;
    case QMM_RESTORESTATE:
        // Peeking leaves the state in the message until its type is known, so a state of another
        // kind is not taken out.
        if (auto* state = message.peek<CQMStateObj>()) {
            if (auto* ours = dynamic_cast<CVozeDuvizadStateObj*>(state)) {
                // The frame keeps the state on its back list: it goes back with QMM_PUSHSTATE.
                const CVozeDuvizadStateObj copy = *ours;
                postMessage(frame(), QMM_PUSHSTATE, QMM_RESTORESTATE, message.take<CQMStateObj>());
                RestoreState(copy);
            }
        }
        // The message counts as handled even when the state was of another kind.
        message.setResult(1);
        return true;
    case QMM_DISCWAIT:
        message.setResult(OpenFeature(int(message.wParam()), int(message.lParam())));
        return true;
    default:
        // A registered message gets its id at run time, so it cannot be a case label. The queued
        // call has this window as its context, and Qt drops it if the window is destroyed first.
        if (message.id() == RegisterMessage(QString::fromLatin1(kUpdateFlagFileMessage))) {
            // Update Now tells every window of the frame in one pass; the lists, whose reading
            // replaces a window, are read once that pass is over.
            QMetaObject::invokeMethod(
                this, [this] { ReloadTitles(); }, Qt::QueuedConnection);
            message.setResult(1);
            return true;
        }
        return CQMMainWin::OnPrivateMessage(message);
    }
}

void CVozeDuvizadMainWin::timerEvent(QTimerEvent* event)
{
    // Other timers belong to the base class.
    if (event->timerId() != searchTimer_.timerId())
        return CQMMainWin::timerEvent(event);
    // A basic timer goes on firing until it is stopped; stopping it here makes each delay run the
    // search once.
    searchTimer_.stop();
    RunTypeAhead();
}

void CVozeDuvizadMainWin::Print()
{
    uiKit().showMessage(QString::fromLatin1(kNoPrint));
}

void CVozeDuvizadMainWin::Activate(bool becomingCurrent)
{
    // Input is off during the switch, so no click reaches controls that are being closed.
    setEnabled(false);
    CQMMainWin::Activate(becomingCurrent);
    if (!becomingCurrent) {
        HideFindList();
        hideDropDowns();
        // Leaving the feature closes the random set, so it does not stay open while another
        // feature is current.
        if (randomSet_->IsOpen())
            randomSet_->Close();
    }
    setEnabled(true);
}

// Both arguments are ignored: the window opens its own feature with mode 0, whatever the message
// carried.
int CVozeDuvizadMainWin::OpenFeature(int /*featureId*/, int /*mode*/)
{
    PushState();
    const int shown = CQMMainWin::OpenFeature(kFeatureVozeDuvizad, 0);
    setEnabled(true);
    // Of the tool palette only the wizards serve here.
    if (ToolPalette* palette = frameToolPalette())
        palette->EnableTools(false, false, false, true, true);
    return shown;
}

QWidget* CVozeDuvizadMainWin::frame() const
{
    auto* app = appServices();
    QWidget* base = app ? app->GetBaseWindow() : nullptr;
    // Without application services or a base window, messages meant for the frame go to the parent
    // widget.
    return base ? base : parentWidget();
}

// The FIND list is closed separately by HideFindList. Both lists must exist, so this cannot run
// before createLists.
void CVozeDuvizadMainWin::hideDropDowns()
{
    categoryList_->hide();
    contentList_->hide();
}

void CVozeDuvizadMainWin::clearWelcome()
{
    // Returning early spares a repaint for each result added after the welcome has gone.
    if (!welcome_)
        return;
    welcome_ = false;
    update();
}

void CVozeDuvizadMainWin::SetRandomSource(std::unique_ptr<vd::RandomSource> random)
{
    // The window takes ownership, and the former source is destroyed here.
    randomSource_ = std::move(random);
}

std::vector<CThumbnail*> CVozeDuvizadMainWin::resultWindows() const
{
    std::vector<CThumbnail*> windows;
    // Empty slots are kept as null, so an index here is the same as in resultWindows_ and callers
    // must check each pointer. The cards stay owned by the window.
    for (const auto& window : resultWindows_)
        windows.push_back(window.get());
    return windows;
}
