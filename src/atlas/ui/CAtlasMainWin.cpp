/*
 * Runs the atlas window: one map picture with its buttons, sticky-note icon and control pad, and
 * two panels, the map search and the distance calculator, which are made on first use and then
 * hidden and shown again. Opening a reference, restoring a state and zooming out all go through
 * LoadMap, which swaps document and picture together or leaves the old map in place. The overlay
 * title and its chosen flag live outside the window, so a restore must set them before LoadMap
 * reads them. SetMode lets one panel at most stay open, and Activate puts the window's helpers to
 * rest when the reader leaves.
 */
#include "atlas/ui/CAtlasMainWin.h"

#include "atlas/ui/AtlasSharedState.h"
#include "atlas/ui/CAtlasDistanceCalculator.h"
#include "atlas/ui/CAtlasMapSearch.h"
#include "atlas/ui/CAtlasStateObj.h"
#include "data/reference/Reference.h"
#include "data/reference/ReferenceList.h"
#include "media/CGrfDocument.h"
#include "notes/CStickyNoteWin.h"
#include "platform/Cp1252.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "platform/SettingsKeys.h"
#include "ui/AppServices.h"
#include "ui/AtlasOverlayState.h"
#include "ui/CDib.h"
#include "ui/CQMToolbar.h"
#include "ui/CRollOverButton.h"
#include "ui/UiKit.h"

#include <QMouseEvent>

using qm::atlas::atlasState;

namespace {

// The five buttons in the order they are made, with their faces: normal, pressed, focused,
// disabled, checked; then the hover face.
struct ButtonFaces {
    int command;
    std::array<unsigned, 5> faces;
    unsigned hover;
};
// A button's position here is also its index in buttons_, which GetButton relies on.
constexpr std::array<ButtonFaces, 5> kButtons = {{
    {CAtlasMainWin::kMapSearchButton, {7311, 7308, 7309, 7312, 7309}, 7310},
    {CAtlasMainWin::kMapArticleButton, {7291, 7288, 7289, 7292, 7289}, 7290},
    {CAtlasMainWin::kControlPadButton, {7326, 7323, 7324, 7327, 7324}, 7325},
    {CAtlasMainWin::kZoomOutButton, {8196, 8193, 8194, 8197, 8194}, 8195},
    {CAtlasMainWin::kCalculatorButton, {7276, 7273, 7274, 7277, 7274}, 7275},
}};

std::string titleOf(const CGrfDocument& document)
{
    return std::string(document.GetTitle());
}

} // namespace

CAtlasMainWin::CAtlasMainWin()
    : welcomeText_(
          QStringLiteral("Travel around the world as you click on the on-screen maps, "
                         "or use the Map Search button to find a specific place. How far "
                         "is it from here to there? Use Distance Calculator to find out! "))
{
    // The overlay title and flag are shared, so a new atlas window resets what an earlier one may
    // have left in them.
    qm::AtlasOverlayTitle() = QString::fromLatin1(qm::atlas::kPoliticalTitle);
    qm::AtlasOverlayChosen() = false;
}

CAtlasMainWin::~CAtlasMainWin()
{
    // The pad's list window may still hold the list; the shared state lets it go here.
    atlasState().overlayList.reset();
    // The picture goes while document_ still exists, since members are destroyed only after this
    // body. Deleting a null pointer does nothing, so a panel that was never opened needs no test.
    picture_.reset();
    delete mapSearch_;
    delete calculator_;
}

bool CAtlasMainWin::CreateFeatureWindow(const QRect& rect, QWidget* parent)
{
    if (!Create(QStringLiteral("Atlas Main Window"), rect, parent, qm::kFeatureAtlas))
        return false;
    return createChildren();
}

bool CAtlasMainWin::createChildren()
{
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        auto* button = new CRollOverButton(this);
        const auto& f = kButtons[i].faces;
        button->LoadBitmaps(f[0], f[1], f[2], f[3], f[4]);
        button->SetHoverBitmap(kButtons[i].hover);
        button->SizeToBitmap();
        button->setProperty("controlId", kButtons[i].command);
        button->hide();
        // The click handler runs long after the loop has ended, so it captures this copy by value
        // and not the loop index.
        const int command = kButtons[i].command;
        connect(button, &QAbstractButton::clicked, this, [this, command] {
            switch (command) {
            case kMapSearchButton:
                ToggleMapSearch();
                break;
            case kMapArticleButton:
                openMapArticle();
                break;
            case kControlPadButton:
                ToggleControlPad();
                break;
            case kZoomOutButton:
                ZoomOut();
                break;
            case kCalculatorButton:
                ToggleDistanceCalculator();
                break;
            }
        });
        buttons_[i] = button;
    }

    stickyIcon_ = new QLabel(this);
    stickyIcon_->setObjectName(QStringLiteral("Atlas Sticky Icon"));
    stickyIcon_->setProperty("controlId", kStickyIconId);
    stickyIcon_->setGeometry(0, 0, 26, 17);
    // Without the bitmap the label is still made, only without a picture, so code that shows,
    // hides or hit-tests it goes on working.
    if (const auto icon = CDib::TryLoad(kStickyIcon))
        stickyIcon_->setPixmap(QPixmap::fromImage(icon->image()));
    stickyIcon_->hide();

    notes_ = std::make_unique<CStickyNoteWin>();
    notes_->Create(this);
    pad_.Create(0, 0, this, kControlPadId);
    pad_.hide();
    // Comes last because LoadMap uses the buttons, icon, notes and pad made above. Its result does
    // not decide the return value: if the start map fails to load, the window exists with no
    // document or picture, a state the other methods test for.
    LoadMap(std::make_unique<CReference>(qm::atlas::kStartMapRin,
                                         std::string(qm::atlas::kStartMapTitle)));
    return true;
}

// Returns null for a command that is not in kButtons.
CRollOverButton* CAtlasMainWin::GetButton(int command) const
{
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        if (kButtons[i].command == command)
            return buttons_[i];
    }
    return nullptr;
}

bool CAtlasMainWin::IsStartMap() const
{
    return document_ && document_->GetRin() == qm::atlas::kStartMapRin;
}

// State messages go to the application's base window; the parent stands in when there is no
// application object or base window.
QWidget* CAtlasMainWin::frame() const
{
    auto* app = qm::appServices();
    QWidget* base = app ? app->GetBaseWindow() : nullptr;
    return base ? base : parentWidget();
}

// Takes ownership of the reference and returns true once the new map is in place. Everything that
// can report failure comes before the first change to the window, so a false return leaves map,
// title and panels untouched. It pushes no state; callers that want one do so afterwards.
bool CAtlasMainWin::LoadMap(std::unique_ptr<CReference> ref)
{
    if (!ref)
        return false;
    // The new document is made first: a map that cannot be loaded (the document has said so)
    // leaves the map on show as it was.
    auto document = std::make_unique<CGrfDocument>();
    bool loaded = false;
    try {
        loaded = document->Create(*ref, false);
    } catch (const std::bad_alloc&) {
        // Running out of memory while loading counts as an ordinary failed load, so the reader
        // keeps the current map.
        loaded = false;
    }
    if (!loaded)
        return false;

    if (mapSearch_)
        mapSearch_->hide();
    if (calculator_)
        calculator_->hide();
    if (picture_) {
        // The old picture is taken down before document_ is replaced below, so it never outlives
        // the document it was made for. Its area is marked for repainting while its geometry can
        // still be read.
        picture_->hide();
        update(picture_->geometry());
        picture_.reset();
    }
    mapRef_ = std::move(ref);
    document_ = std::move(document);
    UpdatePrintPermission();
    mapRin_ = mapRef_->GetRin();
    mapTitle_ = qm::fromCp1252(titleOf(*document_));
    // A title the reader chose, or one that RestoreState has just put back, must survive the load;
    // otherwise the title is derived from the new map's own title.
    if (!qm::AtlasOverlayChosen())
        qm::AtlasOverlayTitle() = qm::atlas::chooseThematicTitle(mapTitle_);

    // The legend is preferred and the locator is the fallback. With neither, the message still
    // goes out, carrying a null picture.
    std::unique_ptr<CDib> locator = document_->GetLegendPicture();
    if (!locator)
        locator = document_->GetLocatorPicture();
    qm::postMessage(&pad_, qm::QMM_SETLOCATOR, 0, std::move(locator));

    picture_ = std::make_unique<qm::atlas::AtlasPictureWin>(CGrfPictureWin::kAtlasBackground,
                                                            CGrfPictureWin::kAtlasAccent);
    PlacePicture(true);
    PlaceStickyIcon();

    // The query comes before the icon update. If a QMM_NOTERESULT later disagrees with the icon,
    // the handler in OnPrivateMessage updates it again.
    if (notes_)
        notes_->QueryNoteForRef(titleOf(*document_), CReference(document_->GetRin(), {}));
    UpdateStickyIcon();

    const bool start = IsStartMap();
    for (int command : {kMapArticleButton, kControlPadButton, kZoomOutButton}) {
        if (CRollOverButton* button = GetButton(command))
            button->setVisible(!start);
    }
    if (start) {
        pad_.hide();
    } else {
        // The button's check mark remembers whether the reader wants the pad. The start map hides
        // the pad but leaves the mark alone, so going from a map with the pad open to the start
        // map and on to another map brings the pad back.
        pad_.setVisible(pad_.parentWidget() == this &&
                        GetButton(kControlPadButton)->GetCheckState());
        atlasState().overlayList = std::shared_ptr<CReferenceList>(document_->GetOverlayList());
    }
    LayoutButtons();
    // Unchecks both panel buttons and gives the keyboard focus back to the atlas window.
    SetMode(kModeNone);
    PlaceControlPad();
    update();
    return true;
}

// Records the current map and overlay choice with the frame. The flag is cleared only after the
// state has copied it; the other way round, each state would say that no overlay was chosen.
void CAtlasMainWin::pushState()
{
    auto state = std::make_unique<CAtlasStateObj>(mapRin_, mapTitle_, qm::AtlasOverlayChosen(),
                                                  qm::AtlasOverlayTitle());
    qm::AtlasOverlayChosen() = false;
    qm::postState(frame(), qm::QMM_PUSHSTATE, 0, std::move(state));
}

// Returns 0 whether or not the map loads; the difference is that only a loaded map is recorded and
// brought to the front.
int CAtlasMainWin::OpenMapReference(std::unique_ptr<CReference> ref)
{
    if (!LoadMap(std::move(ref))) {
        qm::AtlasOverlayChosen() = false;
        return 0;
    }
    pushState();
    if (auto* app = qm::appServices())
        app->ShowMainWin(qm::kFeatureAtlas);
    return 0;
}

int CAtlasMainWin::RestoreState(std::unique_ptr<CQMStateObj> state)
{
    // A null state or one of another kind gives null here, and nothing has been changed yet.
    auto* atlas = dynamic_cast<CAtlasStateObj*>(state.get());
    if (!atlas)
        return 0;
    // Both values must be set before LoadMap, which replaces the title whenever the flag is clear.
    // The flag holds for this one load and is cleared on either outcome.
    qm::AtlasOverlayChosen() = atlas->IsOverlayChosen();
    qm::AtlasOverlayTitle() = atlas->GetOverlayTitle();
    if (!LoadMap(std::make_unique<CReference>(atlas->GetMapRin(), std::string()))) {
        qm::AtlasOverlayChosen() = false;
        return 0;
    }
    qm::AtlasOverlayChosen() = false;
    // Hands the same state on, with QMM_RESTORESTATE as the parameter where pushState passes 0, so
    // the receiver can tell a restored state from a new one. The atlas pointer must not be used
    // after this move.
    qm::postState(frame(), qm::QMM_PUSHSTATE, qm::QMM_RESTORESTATE, std::move(state));
    if (auto* app = qm::appServices())
        app->ShowMainWin(qm::kFeatureAtlas);
    return 1;
}

// Records and shows the map already loaded, without loading another. It returns 1 even when the
// map search cannot be made.
int CAtlasMainWin::OpenFeature(int /*featureId*/, int withSearch)
{
    pushState();
    if (auto* app = qm::appServices())
        app->ShowMainWin(qm::kFeatureAtlas);
    UpdatePrintPermission();
    if (withSearch) {
        if (!mapSearch_)
            mapSearch_ = CreateMapSearch();
        if (!mapSearch_) {
            // The atlas stays open without its map search.
            qm::uiKit().showWarningMessage(QString::fromLatin1(kMapSearchFailed));
            return 1;
        }
        // The panel gets its place first, because SetMode is what makes it visible.
        PlaceMapSearch();
        SetMode(kModeMapSearch);
    }
    return 1;
}

// If the document offers no wider map, the current one stays; the activate message is posted
// either way.
void CAtlasMainWin::ZoomOut()
{
    if (document_) {
        if (std::unique_ptr<CReference> out = document_->CreateZoomOutReference())
            LoadMap(std::move(out));
    }
    qm::postMessage(this, qm::QMM_ACTIVATE, 0, 0);
}

void CAtlasMainWin::ToggleControlPad()
{
    CRollOverButton* button = GetButton(kControlPadButton);
    if (pad_.parentWidget() != this)
        return; // the pad has no background picture: there is no pad to show
    if (pad_.isVisible()) {
        // The pad's drop-down list is closed before the pad itself is hidden, so it is not left
        // open without its pad.
        pad_.CloseOverlayList();
        pad_.hide();
        button->SetCheckState(false);
        setFocus();
    } else {
        pad_.show();
        pad_.raise();
        button->SetCheckState(true);
    }
    PlaceMapSearch();
}

// The first use makes the panel and later ones reuse it: one call shows it, the next hides it, and
// a third shows the same window again.
void CAtlasMainWin::ToggleMapSearch()
{
    if (mapSearch_ && mapSearch_->isVisible()) {
        mapSearch_->hide();
        return;
    }
    if (!mapSearch_)
        mapSearch_ = CreateMapSearch();
    if (!mapSearch_)
        return;
    PlaceMapSearch();
    SetMode(kModeMapSearch);
}

// Works like ToggleMapSearch. Hiding does not destroy the calculator, so its places and distance
// are there at the next showing.
void CAtlasMainWin::ToggleDistanceCalculator()
{
    if (calculator_ && calculator_->isVisible()) {
        calculator_->hide();
        return;
    }
    if (!calculator_)
        calculator_ = CreateDistanceCalculator();
    if (!calculator_)
        return;
    PlaceDistanceCalculator();
    SetMode(kModeCalculator);
}

// Unchecks both panel buttons, then shows one panel and checks its button. A panel that was never
// made is skipped, so callers create and place it first. An unknown mode unchecks the buttons but
// leaves the panels as they are.
void CAtlasMainWin::SetMode(int mode)
{
    CRollOverButton* search = GetButton(kMapSearchButton);
    CRollOverButton* calc = GetButton(kCalculatorButton);
    if (search)
        search->SetCheckState(false);
    if (calc)
        calc->SetCheckState(false);
    switch (mode) {
    case kModeNone:
        if (mapSearch_)
            mapSearch_->hide();
        if (calculator_)
            calculator_->hide();
        setFocus();
        break;
    case kModeMapSearch:
        if (calculator_)
            calculator_->hide();
        if (mapSearch_) {
            mapSearch_->show();
            mapSearch_->setFocus();
        }
        if (search)
            search->SetCheckState(true);
        break;
    case kModeCalculator:
        if (mapSearch_)
            mapSearch_->hide();
        if (calculator_) {
            calculator_->raise();
            calculator_->show();
            calculator_->setFocus();
        }
        if (calc)
            calc->SetCheckState(true);
        break;
    default:
        break;
    }
    update();
}

// Combines the document's own permission with the profile setting and keeps the answer for Print.
// It must run again whenever either changes, hence the calls from LoadMap and on
// QMM_OPTIONSCHANGED.
void CAtlasMainWin::UpdatePrintPermission()
{
    QString dgp;
    if (auto* app = qm::appServices())
        dgp = app->GetProfileValue(qm::settings::kSectionProduct,
                                   qm::settings::kKeyDisableGraphicsPrinting, QString());
    printAllowed_ = qm::atlas::printAllowed(document_ && document_->CanPrint(), dgp);
    if (qm::ToolPalette* palette = qm::frameToolPalette())
        palette->EnableTools(printAllowed_, true, false, true, true);
}

void CAtlasMainWin::UpdateStickyIcon()
{
    // Index 0 is a valid note, so the test is for 0 or more; a negative index means there is none.
    hasNote_ = document_ && notes_ && notes_->FindNoteIndexForRin(document_->GetRin()) >= 0;
    if (stickyIcon_)
        stickyIcon_->setVisible(hasNote_);
}

void CAtlasMainWin::SaveChildPositions(bool restore)
{
    if (mapSearch_) {
        mapSearchSaved_ = mapSearch_->geometry();
        mapSearchRestore_ = restore;
    }
    if (picture_) {
        pictureSaved_ = picture_->geometry();
        pictureRestore_ = restore;
    }
    SetCalculatorRestoreFlag(restore ? 1 : 0);
}

void CAtlasMainWin::SetCalculatorRestoreFlag(std::uint8_t flag)
{
    // The cast gives null when no calculator has been made, so that case needs no test of its own.
    if (auto* calculator = dynamic_cast<CAtlasDistanceCalculator*>(calculator_))
        calculator->SetRestoreFlag(flag);
}

void CAtlasMainWin::Print()
{
    if (picture_ && printAllowed_)
        picture_->Print();
}

// Asks the document at each call, whereas Print goes by the stored printAllowed_.
void CAtlasMainWin::Copy()
{
    if (document_ && picture_ && document_->CanCopy())
        picture_->CopyToClipboard();
}

bool CAtlasMainWin::OnUpdateCopy() const
{
    return document_ && document_->CanCopy();
}

void CAtlasMainWin::Activate(bool becomingCurrent)
{
    if (becomingCurrent) {
        UpdateStickyIcon();
        // The lists get their data files back before the calculator is shown again.
        if (auto* calculator = dynamic_cast<CAtlasDistanceCalculator*>(calculator_))
            calculator->ReopenListFiles();
        if (calculator_ && calculatorWasVisible_) {
            calculator_->raise();
            calculator_->show();
        }
        if (picture_)
            picture_->show();
    }
    if (auto* search = qobject_cast<CAtlasMapSearch*>(mapSearch_))
        search->OnActivate(becomingCurrent);
    if (!becomingCurrent)
        pad_.CloseOverlayList(); // a drop-down list does not wait for the reader's return
    if (!becomingCurrent && calculator_) {
        // Sent, not posted, so a running turn is stopped before the list files are closed below.
        qm::sendMessage(calculator_, qm::QMM_STOP);
        if (auto* calculator = dynamic_cast<CAtlasDistanceCalculator*>(calculator_))
            calculator->CloseListFiles();
        // Must be read before hide, or it would always be false and the calculator would not come
        // back on return.
        calculatorWasVisible_ = calculator_->isVisible();
        calculator_->hide();
    }
    CQMMainWin::Activate(becomingCurrent);
}

void CAtlasMainWin::showStickyNote()
{
    if (notes_)
        qm::postMessage(notes_.get(), qm::QMM_SHOWNOTE, -1, 0);
}

void CAtlasMainWin::openMapArticle()
{
    if (!document_)
        return;
    // Posted to the top-level window with the article feature's id; this window's own handler
    // would take QMM_OPENREFERENCE as a map to load.
    if (std::unique_ptr<CReference> article = document_->CreateArticleReference())
        qm::postMessage(window(), qm::QMM_OPENREFERENCE, qm::kFeatureArticle, std::move(article));
}

// A QLabel leaves mouse events it does not use to its parent, so clicks on the icon arrive here.
// Position and icon geometry are both in this window's coordinates.
void CAtlasMainWin::mouseReleaseEvent(QMouseEvent* event)
{
    if (stickyIcon_ && stickyIcon_->isVisible() &&
        stickyIcon_->geometry().contains(event->position().toPoint()))
        showStickyNote();
}

// Messages handled here return true and do not reach the base class. take moves the reference or
// state out of the message, so the called method becomes its owner.
bool CAtlasMainWin::OnPrivateMessage(qm::MessageEvent& message)
{
    switch (message.id()) {
    case qm::QMM_OPENREFERENCE:
        message.setResult(OpenMapReference(message.take<CReference>()));
        return true;
    case qm::QMM_RESTORESTATE:
        message.setResult(RestoreState(message.take<CQMStateObj>()));
        return true;
    case qm::QMM_ZOOMOUT:
        ZoomOut();
        return true;
    case qm::QMM_TOGGLEPAD:
        ToggleControlPad();
        return true;
    case qm::QMM_PLACESTICKYNOTE:
        showStickyNote();
        return true;
    case qm::QMM_NOTERESULT:
        // Compares whether a note exists with whether the icon shows, and looks the note up again
        // only when they differ.
        if ((message.wParam() != 0) != (stickyIcon_ && stickyIcon_->isVisible()))
            UpdateStickyIcon();
        return true;
    case qm::QMM_OPTIONSCHANGED:
        UpdatePrintPermission();
        return true;
    case qm::QMM_STOP:
        if (calculator_)
            qm::sendMessage(calculator_, qm::QMM_STOP);
        return true;
    default:
        return CQMMainWin::OnPrivateMessage(message);
    }
}
