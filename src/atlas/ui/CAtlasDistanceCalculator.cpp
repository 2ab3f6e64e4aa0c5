/*
 * Measures the distance between two places picked from lists and turns a globe to show them. A key
 * in an edit box arrives as a posted message and drops that place's list; after a short pause the
 * list moves to the typed text. Enter or a click on a row copies the row into places_, recomputes
 * the distance and starts the globe's turn, played frame by frame from a timer. Mouse moves step
 * the globe or measure to the point under the pointer. Places are numbered 1 and 2 in messages and
 * handlers but 0 and 1 in arrays, and forLocation_ holds the number used last.
 */
#include "atlas/ui/CAtlasDistanceCalculator.h"

#include "atlas/ui/CAtlasMainWin.h"
#include "atlas/ui/CAtlasTreeControl.h"
#include "data/reference/HitList.h"
#include "data/reference/Reference.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "platform/RectEdges.h"
#include "ui/CDibButton.h"
#include "ui/CRollOverButton.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <cstdlib>

using namespace qm::atlas::distance;
using qm::edges;

// Static, so the blink phases are shared by all calculators and outlive each of them.
std::array<bool, 2> CAtlasDistanceCalculator::s_blink{};

namespace {

constexpr int kFeatureAtlas = 8003;

// Client-area places of the controls, the same for every screen class.
const QRect kEditRects[2] = {edges(8, 32, 178, 50), edges(8, 159, 178, 177)};
// Each list starts where its edit box ends, at y 50 and 177, and lies over that place's clear and
// map buttons while it is down.
const QRect kListRects[2] = {QRect(6, 50, 187, 78), QRect(6, 177, 187, 78)};
const QPoint kListButtonAt[2] = {{178, 38}, {178, 164}};
const QPoint kClearAt[2] = {{142, 57}, {142, 184}};
const QPoint kShowMapAt[2] = {{38, 102}, {38, 228}};

// The left-hand panel (bitmap 444) with every field and label of the calculator.
constexpr QSize kPanelSize(197, 313);

// The list buttons' face: the drop-down mark the atlas's pad and Voze Duvizad show too.
constexpr unsigned kListButtonFace = 440;

// The client area: paints the panel, the globe and the drawings, and follows the mouse.
class CalculatorCanvas : public QWidget {
public:
    explicit CalculatorCanvas(CAtlasDistanceCalculator* owner)
        : QWidget(owner)
        , owner_(owner)
    {
        // Without tracking, Qt reports moves only while a mouse button is held.
        setMouseTracking(true);
        // Qt no longer clears the background before a paint, so PaintCanvas has to cover the whole
        // area being painted.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        owner_->PaintCanvas(painter);
    }
    void resizeEvent(QResizeEvent*) override { owner_->OnCanvasResize(size()); }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        owner_->OnCanvasMouseMove(event->position().toPoint());
    }

private:
    CAtlasDistanceCalculator* owner_;
};

} // namespace

// ---- The edit boxes ------------------------------------------------------------------------

CAtlasDistCalcEditBox::CAtlasDistCalcEditBox(int place, QWidget* calculator, QWidget* parent)
    : QLineEdit(parent)
    , place_(place)
    , calculator_(calculator)
{
    setFrame(true);
}

void CAtlasDistCalcEditBox::keyPressEvent(QKeyEvent* event)
{
    // The base class goes first so that the box already holds the new text when the calculator
    // handles the message.
    QLineEdit::keyPressEvent(event);
    // An ignored key would go on to the parents and reach the calculator's own keyPressEvent, so
    // one Escape could fold the list and then close the window.
    event->accept();
    // The place travels in the upper half of the last argument: place 2 is sent as 131072, and
    // event() shifts it back to 2.
    qm::postMessage(calculator_, qm::QMM_DCALCKEY, event->key(), qintptr(place_) << 16);
}

void CAtlasDistCalcEditBox::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Keeps forLocation_ in step with the box that has the keyboard, also when the reader changes
    // boxes without typing.
    qm::postMessage(calculator_, qm::QMM_DCALCFOCUS, 0, qintptr(place_) << 16);
}

// ---- Creation and layout -------------------------------------------------------------------

CAtlasDistanceCalculator::CAtlasDistanceCalculator(
    std::unique_ptr<qm::atlas::DistancePlaceSource> places1,
    std::unique_ptr<qm::atlas::DistancePlaceSource> places2)
    : sources_{std::move(places1), std::move(places2)}
{
    setObjectName(QStringLiteral("Distance Calculator"));
    // The idle and turn timers are left out: they repeat until they are stopped.
    for (QTimer* t : {&ringTimer_, &blinkTimer_, &typeAheadTimers_[0], &typeAheadTimers_[1]})
        t->setSingleShot(true);
    ringTimer_.setInterval(300);
    idleTimer_.setInterval(300);
    blinkTimer_.setInterval(900);
    for (QTimer& t : typeAheadTimers_)
        t.setInterval(300);
    // An interval of 0 fires whenever the event loop has nothing else waiting, so a turn runs as
    // fast as it can be drawn while clicks and keys still get through.
    turnTimer_.setInterval(0);
    connect(&ringTimer_, &QTimer::timeout, this, [this] { fireTimer(kRingTimer); });
    connect(&idleTimer_, &QTimer::timeout, this, [this] { fireTimer(kIdleSpinTimer); });
    connect(&blinkTimer_, &QTimer::timeout, this, [this] { fireTimer(kBlinkTimer); });
    connect(&typeAheadTimers_[0], &QTimer::timeout, this, [this] { fireTimer(kTypeAheadTimer1); });
    connect(&typeAheadTimers_[1], &QTimer::timeout, this, [this] { fireTimer(kTypeAheadTimer2); });
    connect(&turnTimer_, &QTimer::timeout, this, [this] { playNextFrame(); });
}

// The boxes, buttons and lists are children of the canvas. Left to the QWidget base they would be
// deleted after the members, when the sources the lists read from are already gone.
CAtlasDistanceCalculator::~CAtlasDistanceCalculator()
{
    // The controls go first, while the state their handlers reach is still whole.
    delete canvas_;
    canvas_ = nullptr;
}

QSize CAtlasDistanceCalculator::leastContentSize()
{
    return kPanelSize;
}

QSize CAtlasDistanceCalculator::sizeForScreenClass(int screenClass)
{
    switch (screenClass) {
    case 0:
        return {440, 340};
    case 2:
        return {596, 480};
    default:
        return {550, 436};
    }
}

// False when the window cannot be made or the globe's map cannot be loaded; the panel and the flat
// map are not checked. The first rendering comes before the controls exist, which renderAtTurn
// allows for by testing canvas_.
bool CAtlasDistanceCalculator::Create(QWidget* parent, int id)
{
    parent_ = parent;
    wantedSize_ = sizeForScreenClass(qm::uiKit().screenClass());
    if (!CGenericTabWin::Create(QStringLiteral("Distance Calculator"),
                                QRect(QPoint(0, 0), wantedSize_), parent, id, kCaptionIcon))
        return false;
    // The reader's drags stop at the least size; the atlas may place it smaller.
    setLeastDragSize(QSize(440, 340));
    try {
        globe_.LoadMap(qm::atlas::kEarthMapBitmap, [](int bitmap) {
            return qm::uiKit().bitmapData(qm::ResourceModule::Program, bitmap);
        });
    } catch (const std::exception&) {
        return false;
    }
    setTurnFromCoordinates();
    renderAtTurn(turn_);
    panel_ = CDib::TryLoad(kPanelBitmap);
    flatMap_ = CDib::TryLoad(kFlatMapBitmap);
    createControls();
    scroller_->setGeometry(clientRect());
    idleTimer_.start();
    // Whoever gives the calculator the focus gives it to the first box, so keys (Escape among
    // them) reach the calculator each time it is shown.
    setFocusProxy(edits_[0]);
    edits_[0]->setFocus();
    return true;
}

void CAtlasDistanceCalculator::createControls()
{
    // The canvas fills the client area and never gets lower than the panel: with less room
    // it scrolls.
    scroller_ = new QScrollArea(this);
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setWidgetResizable(true);
    scroller_->setFocusPolicy(Qt::NoFocus);
    canvas_ = new CalculatorCanvas(this);
    canvas_->setMinimumSize(leastContentSize());
    scroller_->setWidget(canvas_);
    const int editIds[2] = {kEdit1, kEdit2};
    const int clearIds[2] = {kClear1, kClear2};
    const int mapIds[2] = {kShowMap1, kShowMap2};
    const int listButtonIds[2] = {kListButton1, kListButton2};
    const int listIds[2] = {kList1, kList2};
    const unsigned clearFaces[2] = {433, 434};
    const unsigned mapFaces[2] = {439, 435};
    for (int i = 0; i < 2; ++i) {
        const int n = i + 1;
        if (i == 0)
            edits_[i] = new CAtlasDistCalcEditBox1(this, canvas_);
        else
            edits_[i] = new CAtlasDistCalcEditBox2(this, canvas_);
        edits_[i]->setProperty("controlId", editIds[i]);

        clearButtons_[i] = new CRollOverButton(canvas_);
        clearButtons_[i]->LoadBitmaps(clearFaces[i], 430, 431, 433);
        clearButtons_[i]->SetHoverBitmap(432);
        mapButtons_[i] = new CRollOverButton(canvas_);
        mapButtons_[i]->LoadBitmaps(mapFaces[i], 436, 437, 439);
        mapButtons_[i]->SetHoverBitmap(438);
        listButtons_[i] = new CDibButton(1, canvas_);
        listButtons_[i]->LoadBitmaps(kListButtonFace, kListButtonFace, kListButtonFace,
                                     kListButtonFace);
        // The size is taken from the faces, so they have to be loaded by now.
        for (CDibButton* b : {static_cast<CDibButton*>(clearButtons_[i]),
                              static_cast<CDibButton*>(mapButtons_[i]), listButtons_[i]})
            b->SizeToBitmap();
        clearButtons_[i]->setProperty("controlId", clearIds[i]);
        mapButtons_[i]->setProperty("controlId", mapIds[i]);
        listButtons_[i]->setProperty("controlId", listButtonIds[i]);
        connect(clearButtons_[i], &QAbstractButton::clicked, this, [this, n] { ClearPlace(n); });
        connect(mapButtons_[i], &QAbstractButton::clicked, this, [this, n] { ShowPlaceOnMap(n); });
        connect(listButtons_[i], &QAbstractButton::clicked, this, [this, n] { ToggleList(n); });

        // A virtual list: it reads only the rows it shows from the place source.
        lists_[i] = new CAtlasTreeControl(&sources_[i]->listData(), canvas_);
        lists_[i]->setBordered(true);
        lists_[i]->setProperty("controlId", listIds[i]);
        // The keyboard stays in the edit box when a row is clicked, so typing can go on while the
        // list is down.
        lists_[i]->setFocusPolicy(Qt::NoFocus);
        // The rectangle is only a start; layoutControls sets the real one when the canvas gets its
        // size.
        lists_[i]->Create(CQMVListWnd::WS_VISIBLE | CQMVListWnd::WS_VSCROLL, 0,
                          QRect(0, 0, 200, 400), canvas_, listIds[i]);
        lists_[i]->Relayout();
        // The list reports through one signal with a code, and only a click picks a place. n is
        // captured by value because the loop variable is gone by then.
        connect(lists_[i], &CQMVListWnd::command, this, [this, n](int, int code) {
            if (code == CQMVListWnd::kClickCode)
                PickPlace(n);
        });
        lists_[i]->hide();
    }
    setTabOrder(edits_[0], edits_[1]);
}

void CAtlasDistanceCalculator::resizeEvent(QResizeEvent* event)
{
    CGenericTabWin::resizeEvent(event);
    // Only a size the reader dragged is remembered as wanted; sizes set by the program leave
    // wantedSize_ as it was.
    if (resizingByDrag())
        wantedSize_ = size();
    // A resize can arrive while the base class is creating the window, before there is a scroller.
    if (scroller_)
        scroller_->setGeometry(clientRect());
}

void CAtlasDistanceCalculator::OnCanvasResize(const QSize& size)
{
    // Before the controls exist the size is not recorded either, so the same size is still laid
    // out when it is reported again.
    if (size == lastSize_ || !edits_[0])
        return;
    lastSize_ = size;
    layoutControls();
    // The order matters: the view bitmap takes its rectangle from the new layout, the rendering
    // needs that bitmap, and the inset depends on the globe's new centre.
    layout_ = LayoutGlobe(size);
    globe_.CreateViewBitmap(layout_.view, QColor(192, 192, 192));
    globe_.RenderView();
    inset_ = InsetRect(size, layout_.centre);
    canvas_->update();
}

void CAtlasDistanceCalculator::layoutControls()
{
    for (int i = 0; i < 2; ++i) {
        edits_[i]->setGeometry(kEditRects[i]);
        listButtons_[i]->move(kListButtonAt[i]);
        clearButtons_[i]->move(kClearAt[i]);
        clearButtons_[i]->show();
        mapButtons_[i]->move(kShowMapAt[i]);
        lists_[i]->setGeometry(kListRects[i]);
        lists_[i]->Relayout();
        for (QWidget* w : std::initializer_list<QWidget*>{edits_[i], listButtons_[i],
                                                          clearButtons_[i], mapButtons_[i]})
            w->raise();
        // Raised after the buttons, which would otherwise show through a list that is down.
        if (lists_[i]->isVisible())
            lists_[i]->raise();
    }
}

// ---- Messages, keys and timers -------------------------------------------------------------

bool CAtlasDistanceCalculator::event(QEvent* event)
{
    if (event->type() != qm::MessageEvent::eventType())
        return CGenericTabWin::event(event);
    auto& message = static_cast<qm::MessageEvent&>(*event);
    switch (message.id()) {
    case qm::QMM_DCALCKEY:
        forLocation_ = int((message.lParam() >> 16) & 0xFFFF);
        onKeyDown(int(message.wParam()));
        break;
    case qm::QMM_DCALCFOCUS:
        forLocation_ = int((message.lParam() >> 16) & 0xFFFF);
        break;
    case qm::QMM_STOP:
        Stop();
        break;
    default:
        return CGenericTabWin::event(event);
    }
    message.setResult(0);
    return true;
}

// Handles a key typed in the box of forLocation_. Escape folds the lists or closes the window,
// Enter accepts the selected row, and each other key drops the list and puts off the search.
void CAtlasDistanceCalculator::onKeyDown(int key)
{
    if (forLocation_ != 1 && forLocation_ != 2)
        return;
    const int i = forLocation_ - 1;
    if (key == Qt::Key_Escape) {
        escape();
        return;
    }
    lists_[i]->raise();
    lists_[i]->show();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        turningAllowed_ = true;
        // Enter came before the pause was over, so the selection still belongs to older text. The
        // search runs now, before the selected row is judged.
        if (typeAheadTimers_[i].isActive()) {
            typeAheadTimers_[i].stop();
            runTypeAhead(forLocation_);
        }
        // On a refused name the list stays down and the place keeps its earlier values.
        if (!typedNameIsListed(forLocation_))
            return;
        places_[i].marked = true;
        lists_[i]->hide();
        chooseSelectedRow(forLocation_);
        // The focus message this posts makes the other place current, but only after
        // chooseSelectedRow has used forLocation_ for the turn.
        edits_[1 - i]->setFocus();
        return;
    }
    // Starting a running timer begins its wait again: three letters typed 100 ms apart cause one
    // search, 300 ms after the last.
    typeAheadTimers_[i].start();
}

bool CAtlasDistanceCalculator::typedNameIsListed(int n)
{
    const int i = n - 1;
    const QString typed = edits_[i]->text();
    // selection() counts from 1 with 0 for none, so no selection gives -1 here.
    const int row = lists_[i]->selection() - 1;
    if (row < 0 || row >= sources_[i]->rowCount())
        return true; // nothing to take the place of the typed name
    const QString listed = qm::atlas::placeNameOf(sources_[i]->placeAt(row).name);
    if (qm::atlas::typedNameLeadsTo(typed, listed))
        return true;
    // The nearest place would be measured in its stead: the list stays down at the places
    // around the name, and the reader is told.
    qm::uiKit().showWarningMessage(qm::atlas::notListedMessage(typed));
    // The message took the keyboard, so it goes back to the name to be corrected.
    edits_[i]->setFocus();
    return false;
}

void CAtlasDistanceCalculator::runTypeAhead(int n)
{
    const int i = n - 1;
    const QString text = edits_[i]->text().left(99);
    const int row = sources_[i]->findByText(text);
    // A negative row means there is nothing to show, and the list stays where it is.
    if (row >= 0)
        lists_[i]->SetTopIndex(row + 1); // its top row, and the one Enter accepts
    stopIdleSpin();
}

QTimer* CAtlasDistanceCalculator::timer(int id)
{
    switch (id) {
    case kRingTimer:
        return &ringTimer_;
    case kTypeAheadTimer1:
        return &typeAheadTimers_[0];
    case kTypeAheadTimer2:
        return &typeAheadTimers_[1];
    case kIdleSpinTimer:
        return &idleTimer_;
    case kBlinkTimer:
        return &blinkTimer_;
    default:
        return nullptr;
    }
}

void CAtlasDistanceCalculator::fireTimer(int id)
{
    switch (id) {
    case kRingTimer:
        ringTimer_.stop();
        OnCanvasMouseMove(QPoint(0, 0));
        break;
    case kTypeAheadTimer1:
    case kTypeAheadTimer2:
        timer(id)->stop();
        runTypeAhead(id == kTypeAheadTimer1 ? 1 : 2);
        break;
    case kIdleSpinTimer:
        // No mouse position is involved in an idle step, so the point is a fixed one and the flag
        // is what tells StepDirectionAt how to move.
        if (idleSpin_)
            stepGlobe(QPoint(0, 0));
        break;
    case kBlinkTimer:
        blink();
        break;
    default:
        break;
    }
}

void CAtlasDistanceCalculator::stopIdleSpin()
{
    idleSpin_ = false;
    idleTimer_.stop();
}

// Halts everything that moves. The globe stays at the last frame drawn, because endTurn drops the
// remaining frames without going to finalTurn_.
void CAtlasDistanceCalculator::Stop()
{
    stopIdleSpin();
    ringTimer_.stop();
    blinkTimer_.stop();
    for (QTimer& t : typeAheadTimers_)
        t.stop();
    turningAllowed_ = false;
    if (turnTimer_.isActive())
        endTurn();
}

void CAtlasDistanceCalculator::keyPressEvent(QKeyEvent* event)
{
    // Keys the focused button or the panel leave reach the calculator here.
    if (event->key() != Qt::Key_Escape) {
        CGenericTabWin::keyPressEvent(event);
        return;
    }
    event->accept();
    escape();
}

void CAtlasDistanceCalculator::escape()
{
    // From a box or from anywhere else in the window: a dropped list goes up first, however
    // it was dropped (typing, or its button); with none down the calculator closes.
    if (!foldLists())
        close();
}

// Puts both lists up and tells whether one was down, which decides between folding and closing in
// escape(). If a box held Paris and the reader typed Lon, it shows Paris again; a box without a
// chosen place is emptied.
bool CAtlasDistanceCalculator::foldLists()
{
    bool folded = false;
    for (int i = 0; i < 2; ++i) {
        // Stopped even when the list is already up, so that no search runs after the fold.
        typeAheadTimers_[i].stop();
        if (!lists_[i] || lists_[i]->isHidden())
            continue;
        lists_[i]->hide();
        folded = true;
        // The box shows the place it holds again in place of what was typed.
        if (edits_[i]->text() != places_[i].name)
            edits_[i]->setText(places_[i].name);
    }
    return folded;
}

void CAtlasDistanceCalculator::closeEvent(QCloseEvent* event)
{
    foldLists(); // a drop-down list does not wait for the window's next showing
    Stop();
    event->accept();
    hide();
    if (parent_) {
        parent_->update();
        parent_->setFocus();
        // The cast fails for a parent that is not the atlas window, which then has no button to
        // switch off.
        if (auto* atlas = qobject_cast<CAtlasMainWin*>(parent_)) {
            if (CRollOverButton* button = atlas->GetButton(CAtlasMainWin::kCalculatorButton))
                button->SetCheckState(false);
        }
    }
}

// ---- Places --------------------------------------------------------------------------------

void CAtlasDistanceCalculator::PickPlace(int n)
{
    stopIdleSpin();
    places_[n - 1].marked = true;
    // A click on a list gives its box no focus message, so the place is set here, before turnGlobe
    // reads it.
    forLocation_ = n;
    lists_[n - 1]->hide();
    chooseSelectedRow(n);
    // The keyboard goes to the other box: place 1 leads to index 1, place 2 to index 0.
    edits_[2 - n]->setFocus();
}

// Copies the selected row into places_ and brings the box, the distance and the globe up to date.
// With no valid selection nothing changes.
void CAtlasDistanceCalculator::chooseSelectedRow(int n)
{
    const int i = n - 1;
    const int row = lists_[i]->selection() - 1;
    if (row < 0 || row >= sources_[i]->rowCount())
        return; // nothing is selected: nothing to choose
    const qm::atlas::DistancePlace record = sources_[i]->placeAt(row);
    latitudeText_ = record.latitudeText;
    longitudeText_ = record.longitudeText;
    Place& place = places_[i];
    place.name = qm::atlas::placeNameOf(record.name);
    place.itemData = record.itemData;
    place.mapLocation = record.mapLocation;
    // atof stops at the first character that does not fit and gives 0 for text without a number; a
    // text of -33.87 gives that value.
    place.latitude = std::atof(latitudeText_.toLatin1().constData());
    place.longitude = std::atof(longitudeText_.toLatin1().constData());
    place.caption = PlaceCaptionText(latitudeText_, longitudeText_);
    // Filled before the test below, so the place just chosen counts as present.
    edits_[i]->setText(place.name);
    if (edits_[0]->text().isEmpty() || edits_[1]->text().isEmpty()) {
        bothChosen_ = false;
        distance_ = {};
        updateDistanceRects();
    } else {
        bothChosen_ = true;
        computeDistance(places_[0], places_[1]);
        canvas_->update(inset_.adjusted(-5, -5, 5, 5));
    }
    canvas_->update();
    // Comes last because the turn depends on bothChosen_ and on both places' coordinates.
    turnGlobe();
}

void CAtlasDistanceCalculator::computeDistance(const Place& a, const Place& b)
{
    distance_ = ComputeDistance(a.latitude, a.longitude, b.latitude, b.longitude);
    updateDistanceRects();
}

void CAtlasDistanceCalculator::updateDistanceRects()
{
    // There is no canvas before createControls and none once the destructor has deleted it.
    if (!canvas_)
        return;
    canvas_->update(edges(6, 288, 73, 303));
    canvas_->update(edges(100, 288, 160, 303));
}

void CAtlasDistanceCalculator::ClearPlace(int n)
{
    const int i = n - 1;
    stopIdleSpin();
    turningAllowed_ = true;
    bothChosen_ = false;
    Place& place = places_[i];
    place.marked = false;
    place.label = QRect();
    // An empty mark makes blink() pass over the place.
    place.mark = QRect();
    forLocation_ = n;
    distance_ = {};
    place.hover.clear();
    place.caption.clear();
    place.name.clear();
    edits_[i]->clear();
    canvas_->update();
}

void CAtlasDistanceCalculator::ShowPlaceOnMap(int n)
{
    turningAllowed_ = true;
    forLocation_ = n;
    const Place& place = places_[n - 1];
    // ClearPlace leaves itemData as it was, so it is the empty box that tells a cleared place from
    // a chosen one.
    if (edits_[n - 1]->text().isEmpty() || place.itemData == 0 || !parent_)
        return;
    auto hits = std::make_unique<CHitList>();
    hits->Add(CHitLocation(place.mapLocation[0], place.mapLocation[1], place.mapLocation[2]));
    auto reference = std::make_unique<CReference>(place.itemData, std::string());
    reference->SetHitList(std::move(hits));
    // The message owns the reference from here on.
    qm::postMessage(parent_, qm::QMM_OPENREFERENCE, kFeatureAtlas, std::move(reference));
}

void CAtlasDistanceCalculator::ToggleList(int n)
{
    turningAllowed_ = true;
    forLocation_ = n;
    CAtlasTreeControl* list = lists_[n - 1];
    if (list->isVisible()) {
        list->hide();
    } else {
        list->raise();
        list->show();
    }
}

// ---- The globe -----------------------------------------------------------------------------

void CAtlasDistanceCalculator::setTurnFromCoordinates()
{
    // Both texts belong to the row chosen last, so the globe faces that place whichever box it
    // came from.
    turn_.latitude = TurnFromCoordinateText(latitudeText_);
    turn_.longitude = TurnFromCoordinateText(longitudeText_);
}

void CAtlasDistanceCalculator::renderAtTurn(const Turn& turn)
{
    globe_.SetRotation(turn.latitude, turn.longitude);
    // Records the turn the bitmap now shows.
    rendered_ = turn;
    globe_.RenderView();
    if (canvas_)
        canvas_->update(layout_.view);
}

void CAtlasDistanceCalculator::turnGlobe()
{
    turnTimer_.stop(); // a new choice replaces a running turn
    renderAtTurn(turn_);
    // Two equal names leave no path to follow, so the globe stays as it is.
    if (places_[0].name == places_[1].name)
        return;
    // With one place there is nothing to travel between: the globe goes to it in a single step.
    if (!bothChosen_) {
        setTurnFromCoordinates();
        renderAtTurn(turn_);
        return;
    }
    const PlacePair pair{places_[0].latitude, places_[0].longitude, places_[1].latitude,
                         places_[1].longitude};
    // All frames are worked out beforehand, from the present turn, the two places and the one
    // chosen last; finalTurn_ receives the turn to end with.
    frames_ = TurnFrames(turn_, pair, forLocation_, &finalTurn_);
    nextFrame_ = 0;
    turnTimer_.start();
}

// Draws one frame per timer tick. With 12 frames, ticks 1 to 12 draw and tick 13 stores finalTurn_
// and ends the turn. If turning has been forbidden meanwhile, turn_ keeps the last frame drawn.
void CAtlasDistanceCalculator::playNextFrame()
{
    if (!turningAllowed_ || nextFrame_ >= frames_.size()) {
        if (turningAllowed_)
            turn_ = finalTurn_;
        endTurn();
        return;
    }
    turn_ = frames_[nextFrame_++];
    renderAtTurn(turn_);
}

void CAtlasDistanceCalculator::endTurn()
{
    turnTimer_.stop();
    frames_.clear();
    nextFrame_ = 0;
    // A ban on turning lasts for one turn only; the next may run again.
    turningAllowed_ = true;
}

void CAtlasDistanceCalculator::finishTurn()
{
    // The loop ends because playNextFrame stops the timer once the frames run out or turning is
    // forbidden.
    while (turnTimer_.isActive())
        playNextFrame();
}

void CAtlasDistanceCalculator::stepGlobe(const QPoint& point)
{
    turn_ = StepTurn(turn_, StepDirectionAt(layout_, point, idleSpin_));
    renderAtTurn(turn_);
}

void CAtlasDistanceCalculator::OnCanvasMouseMove(const QPoint& point)
{
    if (layout_.ringRegion.contains(point)) {
        // Before the step, since stepGlobe passes idleSpin_ on and a step by mouse must find it
        // false.
        stopIdleSpin();
        stepGlobe(point);
        ringTimer_.start();
        return;
    }
    if (!layout_.disc.contains(point))
        return;
    stopIdleSpin();
    const bool empty1 = edits_[0]->text().isEmpty();
    const bool empty2 = edits_[1]->text().isEmpty();
    // With both boxes filled the measured distance stands, and moving over the globe must not
    // change it.
    if (!empty1 && !empty2)
        return;
    double latitude = 0, longitude = 0;
    showHoverCoordinates(point, &latitude, &longitude);
    if (empty1 != empty2) {
        // Measure from the chosen place to the point under the mouse.
        Place& open = places_[empty1 ? 0 : 1];
        // The empty place lends its coordinates to the pointer; choosing a row later overwrites
        // them. With both boxes empty only the coordinates under the pointer are shown.
        open.latitude = latitude;
        open.longitude = longitude;
        computeDistance(places_[0], places_[1]);
    }
}

void CAtlasDistanceCalculator::showHoverCoordinates(const QPoint& point, double* latitude,
                                                    double* longitude)
{
    // The globe takes points relative to its centre: with the centre at (350, 200), the mouse at
    // (360, 190) becomes (10, -10).
    const QPoint p = point - layout_.centre;
    *latitude = globe_.PointToLatitude(p);
    *longitude = globe_.PointToLongitude(p);
    const int i = forLocation_ == 2 ? 1 : 0;
    places_[i].hover = HoverText(*latitude, *longitude);
    // A list that is down covers this field, so there is nothing to repaint.
    if (!lists_[i]->isVisible())
        canvas_->update(i == 0 ? edges(6, 59, 141, 79) : edges(6, 186, 141, 206));
}

void CAtlasDistanceCalculator::blink()
{
    blinkTimer_.stop();
    for (bool& phase : s_blink)
        phase = !phase;
    // The rectangle is widened by kMarkMargin on each side, so whatever is drawn just outside the
    // mark is repainted too.
    for (const Place& place : places_) {
        if (!place.mark.isEmpty())
            canvas_->update(
                place.mark.adjusted(-kMarkMargin, -kMarkMargin, kMarkMargin, kMarkMargin));
    }
}

// The disc-backed source skips a close when its files are closed and a reopen when they are open,
// so calls to this and ReopenListFiles need not balance.
void CAtlasDistanceCalculator::CloseListFiles()
{
    for (const auto& source : sources_)
        if (source)
            source->closeFiles();
}

void CAtlasDistanceCalculator::ReopenListFiles()
{
    for (const auto& source : sources_)
        if (source)
            source->reopenFiles();
}
