/*
 * Keeps the search period the user composes in `selection_` and shows it through buttons, tiles,
 * drop-down lists and a year field. Buttons, tiles and the field's command signal arrive in
 * OnCommand(); date spans go on to SetDateSpan(), which shares SetSpanType() with the era span.
 * List picks and the AD/BC choice only update the selection and its display; GO runs the query.
 * The arrows bypass OnCommand(): a press steps one digit and starts a timer that repeats the step.
 * Create() must succeed before these handlers run, since they use many controls unchecked.
 */
#include "browse/timeframe/ui/CTimeMachineWnd.h"

#include "browse/timeframe/DateTerms.h"
#include "browse/timeframe/ui/CThumbView.h"
#include "browse/timeframe/ui/CTimeFrameChoiceWnd.h"
#include "browse/timeframe/ui/CTimeStatWnd.h"
#include "ui/CDibButton.h"
#include "ui/CQMListWindow.h"
#include "ui/CRollOverButton.h"
#include "ui/FilterEdits.h"
#include "ui/UiKit.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

using namespace qm;
using namespace qm::timeframe;

namespace {

// The span buttons by span (Year, Decade, Century, Millennium, Era).
constexpr std::array<int, 5> kSpanButtons = {CTimeMachineWnd::kYear, CTimeMachineWnd::kDecade,
                                             CTimeMachineWnd::kCentury,
                                             CTimeMachineWnd::kMillennium, CTimeMachineWnd::kEra};

QStringList categoryItems()
{
    QStringList items;
    for (int c = 0; c < kCategoryCount; ++c)
        items << CategoryName(c);
    return items;
}

} // namespace

CTimeMachineWnd::CTimeMachineWnd(QWidget* parent)
    : QWidget(parent)
{
    selection_.m_bIntro = 1;
    selection_.m_nDateSpan = timeframe::kDecade;
    selection_.m_nSpanButton = timeframe::kDecade;
    selection_.m_strTitle = QStringLiteral("Time Frame");
    repeat_.setInterval(100);
    connect(&repeat_, &QTimer::timeout, this, &CTimeMachineWnd::OnRepeatTick);
}

CTimeMachineWnd::~CTimeMachineWnd()
{
    // An open list lives in the window the panel floats in.
    delete eraList_.data();
    delete categoryList_.data();
}

void CTimeMachineWnd::Attach(CTimeStatWnd* strip, CThumbView* grid)
{
    strip_ = strip;
    grid_ = grid;
}

bool CTimeMachineWnd::Create(QWidget* parent, const QRect& rect)
{
    // The era list is filled from the loaded sections, so the file comes before the controls.
    if (!LoadEraFile())
        return false;
    setParent(parent);
    setObjectName(QStringLiteral("TimeMachine"));
    setGeometry(rect);
    if (auto picture = CDib::TryLoad(541))
        background_ = std::move(*picture);
    if (!CreateControls())
        return false;
    show();
    return true;
}

// Makes a button, sizes it to its bitmap and routes its click to OnCommand(id). Up to eight faces
// may be given, the size of the array; those left out are 0, as for the grey categories picture,
// which passes only 312. With no focus policy, a click leaves the keyboard focus where it was.
CDibButton* CTimeMachineWnd::AddButton(int id, QPoint at, std::initializer_list<unsigned> faces)
{
    CDibButton* button = id == kGo ? new CRollOverButton(this) : new CDibButton(1, this);
    std::array<unsigned, 8> f{};
    std::copy(faces.begin(), faces.end(), f.begin());
    button->LoadBitmaps(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7]);
    button->SizeToBitmap();
    button->move(at);
    button->setProperty("controlId", id);
    button->setFocusPolicy(Qt::NoFocus);
    buttons_[id] = button;
    connect(button, &QAbstractButton::clicked, this, [this, id] { OnCommand(id); });
    return button;
}

CQMListWindow* CTimeMachineWnd::AddList(int id, const QRect& rect, const QStringList& items)
{
    auto* list = new CQMListWindow(this);
    if (!list->Create(0, rect, this, id)) {
        delete list;
        return nullptr;
    }
    list->SetFontPointSize(85);
    list->ResetFrame();
    for (int i = 0; i < items.size(); ++i) {
        TVInsertStruct insert;
        insert.item.mask = TVIF_TEXT | TVIF_PARAM;
        insert.item.text = items[i];
        // The row index is the value the pick handlers read back: in the era list row 0 is "None
        // Selected" and row 3 gives era 3.
        insert.item.lParam = std::uintptr_t(i);
        list->InsertItem(insert);
    }
    list->hide();
    return list;
}

bool CTimeMachineWnd::CreateControls()
{
    font_ = QFont(QStringLiteral("Arial"));
    font_.setPointSizeF(8.5);

    AddButton(kGo, {36, 172}, {308, 307, 0, 0, 308, 307});
    static_cast<CRollOverButton*>(buttons_[kGo])->SetHoverBitmap(306);
    AddButton(kEra, {15, 32}, {536, 536, 0, 0, 537, 536});
    AddButton(kMillennium, {55, 32}, {532, 532, 0, 0, 533, 532});
    AddButton(kCentury, {15, 50}, {528, 528, 0, 0, 529, 528});
    AddButton(kDecade, {76, 50}, {530, 530, 0, 0, 531, 530})->SetCheckState(true);
    AddButton(kYear, {16, 66}, {538, 538, 0, 0, 539, 538});
    AddButton(kAD, {17, 92}, {524, 524, 0, 524, 525, 524, 0, 524})->SetCheckState(true);
    AddButton(kBC, {17, 105}, {526, 526, 0, 526, 527, 526, 0, 526});
    // Arrow presses are worked in mousePressEvent(), which needs the press itself in order to
    // repeat; OnCommand() has no case for these ids.
    for (const int id : {int(kUpArrow), int(kDownArrow)}) {
        const unsigned face = id == kUpArrow ? 314 : 313;
        CDibButton* arrow =
            AddButton(id, {119, id == kUpArrow ? 96 : 106}, {face, face, 0, 0, face, face});
        arrow->SetForwardMouse();
    }
    AddButton(kClose, {136, 5}, {310, 309, 0, 0, 310, 309});
    AddButton(kGreyCategories, {15, 131}, {312})->hide();

    yearField_ = new CYearEdit(&font_, this);
    yearField_->setObjectName(QStringLiteral("YearField"));
    yearField_->SetLimit(4);
    yearField_->setGeometry(QRect(QPoint(44, 92), QPoint(115, 115)));
    connect(yearField_, &CFilteringEdit::command, this, [this](int id) { OnCommand(id); });
    connect(yearField_, &QLineEdit::textChanged, this, [this] { yearPlaceholder_ = false; });

    // A list that cannot be made fails the panel: the controls after it would be missing.
    QStringList eraItems{QStringLiteral("None Selected")};
    for (const CEraSection& section : eras_.sections())
        eraItems << section.title;
    eraList_ = AddList(kEraList, QRect(QPoint(15, 92), QPoint(132, 183)), eraItems);
    if (!eraList_)
        return false;
    connect(eraList_, &CQMListWindow::selChanged, this, &CTimeMachineWnd::OnEraPicked);
    eraTile_ = new CTimeFrameChoiceWnd(this);
    eraTile_->Create(QRect(QPoint(15, 92), QPoint(132, 117)), this, kEraTile);
    eraTile_->SetCaption(QStringLiteral("None Selected"));
    eraTile_->hide();
    connect(eraTile_, &CTimeFrameChoiceWnd::pressed, this, &CTimeMachineWnd::OnCommand);

    categoryList_ =
        AddList(kCategoryList, QRect(QPoint(16, 145), QPoint(132, 193)), categoryItems());
    if (!categoryList_)
        return false;
    connect(categoryList_, &CQMListWindow::selChanged, this, &CTimeMachineWnd::OnCategoryPicked);
    categoryTile_ = new CTimeFrameChoiceWnd(this);
    categoryTile_->Create(QRect(QPoint(16, 145), QPoint(132, 160)), this, kCategoryTile);
    categoryTile_->SetCaption(QStringLiteral("All Categories"));
    connect(categoryTile_, &CTimeFrameChoiceWnd::pressed, this, &CTimeMachineWnd::OnCommand);
    return true;
}

// Null for an id that AddButton() has not registered. Callers here use the result unchecked, so
// they may ask only for buttons CreateControls() makes.
CDibButton* CTimeMachineWnd::Button(int id) const
{
    const auto it = buttons_.find(id);
    return it == buttons_.end() ? nullptr : it->second;
}

QString CTimeMachineWnd::GetEraTitle(int section) const
{
    const CEraSection* s = eras_.GetSection(section);
    return s ? s->title : QString();
}

// ---- Commands -------------------------------------------------------------------------------

void CTimeMachineWnd::OnCommand(int id)
{
    switch (id) {
    case kGo:
        RunQuery();
        break;
    case kEra:
        SetSpanType(timeframe::kEra);
        selection_.m_bEraMode = 1;
        break;
    case kMillennium:
        SetDateSpan(timeframe::kMillennium);
        break;
    case kCentury:
        SetDateSpan(timeframe::kCentury);
        break;
    case kDecade:
        SetDateSpan(timeframe::kDecade);
        break;
    case kYear:
        SetDateSpan(timeframe::kYear);
        break;
    case kAD:
    case kBC:
        CloseLists();
        Button(kAD)->SetCheckState(id == kAD);
        Button(kBC)->SetCheckState(id == kBC);
        selection_.m_bAD = id == kAD ? 1 : 0;
        break;
    case kEraTile:
        ToggleList(eraList_);
        break;
    case kCategoryTile:
    case kCategoryCommand:
        ToggleList(categoryList_);
        break;
    // hide() closes the open lists through hideEvent(); the strip then sums up the selection in
    // the panel's place.
    case kClose:
        hide();
        FillStrip();
        break;
    default:
        break;
    }
}

// digitIndex_ is set first because NormaliseYearField() works by it. Digits after it become 0: an
// index of 2 clears only m_nDigit[3], an index of 3 clears none. SetSpanType() does not touch
// m_bEraMode, so era mode is ended here.
void CTimeMachineWnd::SetDateSpan(int span)
{
    digitIndex_ = timeframe::SignificantDigit(span);
    SetSpanType(span);
    selection_.m_nDateSpan = span;
    selection_.m_bEraMode = 0;
    for (int i = digitIndex_ + 1; i < 4; ++i)
        selection_.m_nDigit[std::size_t(i)] = 0;
    NormaliseYearField(true);
    // The year is typed next: typing replaces the field's text.
    if (yearField_) {
        yearField_->setFocus();
        yearField_->selectAll();
    }
}

// Normalises the field's text for the current span's digit or, without `clearDigits`, for the last
// digit, index 3. setText() is skipped when nothing changes, which spares the cursor and the
// selection. An empty field has its year marked as a placeholder, until the next change of text
// removes the mark.
void CTimeMachineWnd::NormaliseYearField(bool clearDigits)
{
    if (!yearField_)
        return;
    const QString text = yearField_->text();
    const QString year =
        clearDigits ? NormaliseYearText(text, digitIndex_) : NormaliseYearText(text, 3);
    if (year != text)
        yearField_->setText(year);
    if (text.isEmpty())
        yearPlaceholder_ = true; // after setText, whose change clears the mark
}

// True when a date search has no year from the user; the field is then focused and selected, with
// a beep. Normalising first gives an empty field its placeholder mark; once the user edits the
// text, textChanged clears the mark and this returns false. Era mode needs no year.
bool CTimeMachineWnd::YearStillToBeTyped()
{
    if (selection_.m_bEraMode || !yearField_)
        return false;
    NormaliseYearField(true);
    if (!yearPlaceholder_)
        return false;
    yearField_->setFocus();
    yearField_->selectAll();
    uiKit().beep();
    return true;
}

// Switches between era and date controls: for an era, its tile and the grey picture show, the year
// field and category tile hide, and AD and BC are disabled. In the selection only m_nSpanButton
// changes; the callers set the era mode and date span.
void CTimeMachineWnd::SetSpanType(int span)
{
    selection_.m_nSpanButton = span;
    CloseLists();
    const bool era = span == timeframe::kEra;
    eraTile_->setVisible(era);
    eraTile_->setEnabled(era);
    categoryTile_->setVisible(!era);
    categoryTile_->setEnabled(!era);
    Button(kGreyCategories)->setVisible(era);
    yearField_->setVisible(!era);
    (era ? static_cast<QWidget*>(eraTile_) : categoryTile_)->raise();
    // The span's value is the index into kSpanButtons, so the table's order must follow the span
    // constants.
    for (int s = 0; s < int(kSpanButtons.size()); ++s)
        Button(kSpanButtons[std::size_t(s)])->SetCheckState(s == span);
    Button(kAD)->setEnabled(!era);
    Button(kBC)->setEnabled(!era);
}

void CTimeMachineWnd::CloseLists()
{
    if (eraList_)
        eraList_->hide();
    if (categoryList_)
        categoryList_->hide();
}

void CTimeMachineWnd::ToggleList(CQMListWindow* list)
{
    if (!list)
        return;
    if (list->isHidden()) {
        // Placed before show(), because PlaceList() may change the parent, and Qt hides a widget
        // when its parent is set.
        PlaceList(*list, list == eraList_ ? static_cast<QWidget*>(eraTile_) : categoryTile_);
        list->show();
        list->raise();
        list->setFocus();
    } else {
        list->hide();
    }
}

void CTimeMachineWnd::PlaceList(CQMListWindow& list, const QWidget* tile)
{
    // The list opens over the window the panel floats in, so that it may be wider than the
    // panel: as wide as its rows need to stand on one line, within that window.
    QWidget* host = parentWidget() ? parentWidget() : this;
    if (list.parentWidget() != host)
        list.setParent(host);
    const QRect at(tile->mapTo(host, QPoint(0, 0)), tile->size());
    // The larger value keeps the upper bound of std::clamp from falling below the lower one, which
    // it does not allow.
    const int room = std::max(at.width(), host->width() - at.left());
    list.resize(std::clamp(list.WidthForOneLineRows(), at.width(), room), list.height());
    // Down from the tile while every row fits above GO, else the way with more room; up, it
    // ends at the tile's bottom. Either way GO stays clear.
    const int wanted = list.HeightForAllRows();
    const int below = Button(kGo)->mapTo(host, QPoint(0, 0)).y() - kListGap - at.top();
    const int above = at.bottom() + 1;
    // With the panel at (10, 10), the era tile spans y 102 to 127 and GO starts at 182, so there
    // are 80 pixels less kListGap below and 128 above. Rows needing 100 do not fit below, so the
    // list opens upwards, from y 28 to 127.
    if (wanted <= below || below >= above) {
        list.move(at.topLeft());
        list.resize(list.width(), std::min(wanted, below));
    } else {
        const int height = std::min(wanted, above);
        list.setGeometry(at.left(), at.bottom() + 1 - height, list.width(), height);
    }
}

void CTimeMachineWnd::hideEvent(QHideEvent* event)
{
    CloseLists(); // they may lie outside the panel
    QWidget::hideEvent(event);
}

void CTimeMachineWnd::OnEraPicked(const NMTreeView& notify)
{
    if (!notify.item)
        return;
    eraList_->hide();
    // 0 means no era; another value is a section number. Only the selection and the tile change,
    // as the query waits for GO.
    const int value = int(eraList_->GetItemParam(notify.item));
    if (value == selection_.m_nEra)
        return;
    selection_.m_nEra = value;
    eraTile_->SetCaption(value == 0 ? QStringLiteral("None Selected")
                                    : FormatEraCaption(GetEraTitle(value)));
    eraTile_->update();
}

void CTimeMachineWnd::OnCategoryPicked(const NMTreeView& notify)
{
    categoryList_->hide();
    if (!notify.item)
        return;
    const int value = int(categoryList_->GetItemParam(notify.item));
    if (value == selection_.m_nCategory)
        return;
    selection_.m_nCategory = value;
    categoryTile_->SetCaption(ShortCategoryName(value));
    categoryTile_->update();
}

void CTimeMachineWnd::FillStrip()
{
    if (!strip_)
        return;
    strip_->ShowAll();
    // In era mode the category tile is hidden, so the strip names category 0 instead of the stored
    // one, which is kept for the next date span.
    const bool era = selection_.m_bEraMode != 0;
    strip_->GetLabel(1)->SetText(era ? FormatEraCaption(selection_.m_strTitle)
                                     : selection_.m_strTitle);
    strip_->GetLabel(2)->SetText(era ? ShortCategoryName(0)
                                     : ShortCategoryName(selection_.m_nCategory));
    strip_->GetLabel(0)->SetText(SpanName(selection_.m_nSpanButton));
    strip_->update();
}

// ---- The year arrows ------------------------------------------------------------------------

void CTimeMachineWnd::StepYear(bool up)
{
    if (up)
        yearField_->IncrementDigit(digitIndex_);
    else
        yearField_->DecrementDigit(digitIndex_);
}

void CTimeMachineWnd::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    const QPoint global = e->globalPosition().toPoint();
    // The rectangles are taken in global coordinates at each press, since the window may have
    // moved and OnRepeatTick() compares them with the global cursor position.
    upRect_ = QRect(Button(kUpArrow)->mapToGlobal(QPoint(0, 0)), Button(kUpArrow)->size());
    downRect_ = QRect(Button(kDownArrow)->mapToGlobal(QPoint(0, 0)), Button(kDownArrow)->size());
    repeatCount_ = 0;
    const bool up = upRect_.contains(global);
    if (up || downRect_.contains(global)) {
        // The first step comes at once, on the press; the count of 1 then marks the repeat as live
        // for the timer.
        NormaliseYearField(false);
        repeat_.start();
        repeatCount_ = 1;
        repeatUp_ = up;
        StepYear(up);
        return;
    }
    CloseLists();
}

void CTimeMachineWnd::mouseReleaseEvent(QMouseEvent*)
{
    // Zeroing the count is enough: the next tick sees it and stops the timer.
    repeatCount_ = 0;
}

void CTimeMachineWnd::OnRepeatTick()
{
    // The pointer leaving both arrows stops the repeat, as the button's release does.
    const QPoint cursor = QCursor::pos();
    if (repeatCount_ != 0 && !upRect_.contains(cursor) && !downRect_.contains(cursor))
        repeatCount_ = 0;
    if (repeatCount_ == 0) {
        repeat_.stop();
        return;
    }
    // Were kRepeatDelayTicks 4, ticks one to three would bring the count from 1 to 4, and the
    // fourth, about 400 ms after the press, to 5, the first to step; later ticks then step too.
    // The direction stays that of the press even if the pointer slides to the other arrow.
    if (++repeatCount_ > kRepeatDelayTicks)
        StepYear(repeatUp_);
}

void CTimeMachineWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!background_.isEmpty())
        background_.Draw(painter, 0, 0);
    else
        painter.fillRect(rect(), QColor(198, 198, 222));
}
