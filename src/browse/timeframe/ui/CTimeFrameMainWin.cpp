/*
 * Builds the three child widgets, wires them together and answers the frame's messages. The panel
 * holds the current selection: activation posts a copy of it to the frame, a restored state is
 * written into it, and a link runs its term through it. Restoring, activation and a link that runs
 * also bring this feature forward through ShowSelf(). The child pointers stay null until
 * CreateFeatureWindow() has run, and the panel's is null again if its creation fails, so the
 * handlers test it before use.
 */
#include "browse/timeframe/ui/CTimeFrameMainWin.h"

#include "browse/timeframe/DateTerms.h"
#include "browse/timeframe/EraTable.h"
#include "browse/timeframe/ui/CThumbView.h"
#include "browse/timeframe/ui/CTimeFrameChoiceWnd.h"
#include "browse/timeframe/ui/CTimeMachineWnd.h"
#include "browse/timeframe/ui/CTimeStatWnd.h"
#include "browse/timeframe/ui/TFStateObj.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "ui/AppServices.h"
#include "ui/CDibButton.h"
#include "ui/CQMToolbar.h"
#include "ui/FilterEdits.h"
#include "ui/MessageBoxes.h"

#include <QPainter>

using namespace qm;

namespace {

constexpr ColorRef kBackground = 0x02E7FFFF; // PALETTERGB(255, 255, 231)

} // namespace

CTimeFrameMainWin::CTimeFrameMainWin() = default;

CTimeFrameMainWin::~CTimeFrameMainWin() = default;

bool CTimeFrameMainWin::CreateFeatureWindow(const QRect& rect, QWidget* parent)
{
    if (!Create(QStringLiteral("Main Time Frame Window"), rect, parent, kFeatureId))
        return false;
    const QRect client(QPoint(0, 0), rect.size());
    grid_ = new CThumbView(this);
    grid_->SetThumbnailMaker(options_.thumbnails);
    grid_->Create(this, client.adjusted(0, kStripHeight, 0, 0));
    strip_ = new CTimeStatWnd(this);
    strip_->Create(this, QRect(0, 0, client.width(), kStripHeight));
    panel_ = new CTimeMachineWnd(this);
    panel_->SetKeywordSearch(options_.keywordSearch);
    panel_->SetEraSource(options_.eraSource);
    panel_->Attach(strip_, grid_);
    // The era source is set before this call because Create() loads the era file. On failure the
    // panel is deleted and its pointer cleared, which the `if (panel_)` tests elsewhere rely on.
    if (!panel_->Create(this, QRect(10, 10, CTimeMachineWnd::kWidth, CTimeMachineWnd::kHeight))) {
        delete panel_;
        panel_ = nullptr;
        return false;
    }
    connect(strip_, &CTimeStatWnd::newTimeFrame, panel_, [this] { panel_->show(); });
    panel_->raise();
    laidOut_ = rect.size();
    return true;
}

void CTimeFrameMainWin::Print()
{
    qm::showWarningBox(this, QStringLiteral("Print not implemented for the Time Frame window."));
}

void CTimeFrameMainWin::ShowSelf()
{
    if (AppServices* app = appServices())
        app->ShowMainWin(kFeatureId);
}

bool CTimeFrameMainWin::OnPrivateMessage(MessageEvent& message)
{
    switch (message.id()) {
    case QMM_RESTORESTATE: {
        auto state = message.take<CQMStateObj>();
        // Ownership passes on only once the cast has succeeded; a state of another kind stays with
        // `state` and is destroyed at the end of the block. The result is 1 in both cases.
        if (auto* tf = dynamic_cast<CTFStateObj*>(state.get())) {
            state.release();
            OnRestoreState(std::unique_ptr<CTFStateObj>(tf));
        }
        message.setResult(1);
        return true;
    }
    case QMM_ACTIVATE:
        OnActivate();
        message.setResult(1);
        return true;
    case QMM_TIMEFRAMEGOTO: {
        const std::unique_ptr<QString> link = message.take<QString>();
        OnTimeFrameGoto(link.get());
        message.setResult(0);
        return true;
    }
    default:
        return CQMMainWin::OnPrivateMessage(message);
    }
}

void CTimeFrameMainWin::OnRestoreState(std::unique_ptr<CTFStateObj> incoming)
{
    if (!panel_)
        return;
    // A local copy, because `incoming` is moved away or destroyed below while `selection`, a
    // reference into the copy, is still read for the tiles.
    CTFStateObj state;
    state.Assign(*incoming);
    const CTFSelection& selection = state.GetSelection();
    QWidget* frame = appServices() ? appServices()->GetBaseWindow() : nullptr;
    if (!panel_->GetSelection().Differs(selection)) {
        // The view on show is the state's: the frame takes the same state back.
        postState(frame, QMM_PUSHSTATE, QMM_RESTORESTATE, std::move(incoming));
        ShowSelf();
        return;
    }
    panel_->SetSelection(selection);
    if (!selection.m_bIntro) {
        panel_->GoToTerm(selection.m_strTerm, CTimeMachineWnd::kRestoreOrigin);
        incoming.reset();
    } else {
        grid_->ShowIntro();
        // Choosing Year normalises the year field and may fill an empty one, so the field is
        // cleared after it, not before.
        panel_->OnCommand(CTimeMachineWnd::kYear);
        panel_->YearField()->clear();
        panel_->show();
        panel_->YearField()->setFocus();
        strip_->HideAll();
        postState(frame, QMM_PUSHSTATE, QMM_RESTORESTATE, std::move(incoming));
    }
    panel_->EraTile()->SetCaption(selection.m_nEra == 0
                                      ? QStringLiteral("No ERAs")
                                      : FormatEraCaption(panel_->GetEraTitle(selection.m_nEra)));
    panel_->CategoryTile()->SetCaption(timeframe::ShortCategoryName(selection.m_nCategory));
    panel_->EraTile()->update();
    panel_->CategoryTile()->update();
    ShowSelf();
}

void CTimeFrameMainWin::OnActivate()
{
    QWidget* frame = appServices() ? appServices()->GetBaseWindow() : nullptr;
    if (panel_)
        postState(frame, QMM_PUSHSTATE, 0, std::make_unique<CTFStateObj>(panel_->GetSelection()));
    ShowSelf();
    // Of the tool palette only the wizards serve here.
    if (ToolPalette* palette = frameToolPalette())
        palette->EnableTools(false, false, false, true, true);
    if (panel_ && panel_->isVisible())
        panel_->YearField()->setFocus();
}

void CTimeFrameMainWin::OnTimeFrameGoto(const QString* link)
{
    if (!panel_ || !link)
        return;
    const QString term = timeframe::TermOfLink(*link);
    // A link whose term breaks the grammar runs nothing.
    if (term.isEmpty() || !panel_->GoToTerm(term, 0))
        return;
    ShowSelf();
}

void CTimeFrameMainWin::LayOut()
{
    const int w = width();
    const int h = height();
    // A window 300 high leaves the grid 260; one lower than the strip's 40 gives it height 0, not
    // a negative one.
    if (grid_)
        grid_->setGeometry(0, kStripHeight, w, std::max(0, h - kStripHeight));
    if (strip_)
        strip_->resize(w, strip_->height());
    if (panel_)
        panel_->move(10, 10);
}

void CTimeFrameMainWin::resizeEvent(QResizeEvent*)
{
    // CreateFeatureWindow() records the size it laid out for, so a resize event that brings the
    // same size does no work.
    if (size() == laidOut_)
        return;
    laidOut_ = size();
    LayOut();
}

void CTimeFrameMainWin::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kitColor(kBackground));
}

void CTimeFrameMainWin::mousePressEvent(QMouseEvent*)
{
    // Once PlaceList() has moved them, the drop-down lists are children of this window, not of the
    // panel, so a press beside them closes them from here.
    if (panel_)
        panel_->CloseLists();
}
