// The article window's creation, painting and message dispatch. The panes of the left column
// and the update pop-up are in CArticleMainWinPanes.cpp, the commands the frame passes on in
// CArticleMainWinCommands.cpp, the opening roads in CArticleMainWinOpen.cpp.

#include "article/ui/CArticleMainWin.h"

#include "article/ArticleDoc.h"
#include "article/ui/ArticleThumbnails.h"
#include "article/ui/CArticleFilmStrip.h"
#include "article/ui/CArticleOutlineWin.h"
#include "article/ui/CArticleStateObj.h"
#include "article/ui/CArticleTextWin.h"
#include "article/ui/CMiniArticlePane.h"
#include "article/ui/CRelatedArticlesWin.h"
#include "article/ui/SoundCaptionView.h"
#include "data/article/ArticleRecordLoader.h"
#include "data/db/DatabaseError.h"
#include "data/db/TableSets.h"
#include "data/db/XDatabase.h"
#include "data/reference/HitList.h"
#include "data/reference/NotSupportedError.h"
#include "data/reference/OnlineReference.h"
#include "data/reference/ReferenceFactory.h"
#include "data/reference/ReferenceList.h"
#include "data/reference/ReferenceServices.h"
#include "data/rin/Rin.h"
#include "platform/Cp1252.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "platform/SettingsKeys.h"
#include "search/ui/SearchTabWin.h"
#include "ui/AppReferences.h"
#include "ui/AppServices.h"
#include "ui/CDib.h"
#include "ui/CGenericTabWin.h"
#include "ui/CQMToolbar.h"
#include "ui/CRollOverButton.h"
#include "ui/MessageBoxes.h"
#include "ui/TabDropTargets.h"
#include "ui/UiKit.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

using namespace qm;

namespace {

const QColor kBackground(255, 255, 231);

} // namespace

// ---- Creation ------------------------------------------------------------------------------

CArticleMainWin::CArticleMainWin()
    : loader_(std::make_unique<ArticleRecordLoader>())
    , recent_(std::make_unique<CReferenceList>())
    , onlineList_(std::make_unique<CReferenceList>())
    , shownPosition_(std::make_shared<std::optional<TextTop>>())
{
}

CArticleMainWin::~CArticleMainWin()
{
    // The children's focus leaves as they go: no word of it may reach this half-destroyed window.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    // Children go before the document they read.
    delete textWin_;
    // The marks are saved at every change; this save follows a changed "SNL" folder or a save
    // that failed, and writes nothing when the file already holds the marks. The frame is
    // going, so the message stands alone.
    if (hilites_) {
        if (const QString message = hilites_->SaveChanges(); !message.isEmpty())
            showFailedSave(message);
    }
    delete filmStrip_;
    for (CGenericTabWin* pane : panes_)
        delete pane;
}

bool CArticleMainWin::CreateFeatureWindow(const QRect& rect, QWidget* parent)
{
    if (!Create(QStringLiteral("Main Article Window"), rect, parent, kFeatureArticle))
        return false;
    OnCreate();
    return true;
}

QObject* CArticleMainWin::Frame() const
{
    auto* app = appServices();
    return app ? app->GetBaseWindow() : nullptr;
}

void CArticleMainWin::OnCreate()
{
    auto* app = appServices();
    screenClass_ = app ? app->GetScreenClass() : uiKit().screenClass();
    LoadRecentArticles();
    LoadMonthlyFeature();
    UpdateRecent(false); // the month's feature, or the fallback, is no choice of the reader's

    CreatePaneButtons();

    filmStrip_ = new CArticleFilmStrip(this);
    filmStrip_->SetArticleWindow(this);
    textWin_ = new CArticleTextWin(this, std::clamp(screenClass_, 0, 2));
    textWin_->setObjectName(QStringLiteral("Article Text"));
    textWin_->SetFrame(Frame());
    textWin_->SetPointingServices(pointingServices());
    textWin_->SetThumbnailMaker(factoryThumbnailMaker([this] { return doc_.get(); }));
    textWin_->SetAutoPlay([this](std::uint32_t rin, int line) {
        textWin_->PlaySoundClip(static_cast<long>(rin), line);
    });
    textWin_->SetCaptionViewMaker(
        [](QWidget* parent) { return std::make_unique<MiniArtCaptionView>(parent); });
    connect(qApp, &QApplication::focusChanged, this, &CArticleMainWin::OnFocusChanged);
    // The idle layout asks for disc 1's content folder without a prompt: while the disc is
    // out it pauses, so no idle step reaches a road that would ask for the disc.
    textWin_->SetContentCheck([] {
        QString folder;
        AppServices* services = appServices();
        return !services || services->LocateDataPath(folder, DATADIR_CONTENT, 1, false);
    });
    CreateOutlinePane();
    if (CArticleOutlineWin* outline = GetOutline())
        outline->Build(doc_.get()); // the first article's outline, as every later open builds it
    if (app) {
        // The marks file lives in the sticky-note folder, worked out again at each save.
        const auto path = [] { return stickyNoteFilePath(QStringLiteral("hilite.dat")); };
        hilites_ = std::make_unique<qm::CHiliteRecordSet>(path());
        hilites_->SetPathSource(path);
        if (const QString message = hilites_->Load(); !message.isEmpty())
            uiKit().showErrorMessage(message);
    }

    layout_ = ComputeLayout(screenClass_, size(), filmStrip_->width(), width());
    filmStrip_->move(layout_.filmStrip.topLeft());
    filmStrip_->Fill(doc_.get());
    filmStrip_->hide();

    openPane_ = kNoPane;
    CreateRelatedPane();
    CreateOnlinePane();
    LoadOnlineExtras();
    if (buttons_[0])
        buttons_[0]->setEnabled(true);
    if (buttons_[1])
        buttons_[1]->setEnabled(doc_ && doc_->GetRelatedCount() > 0);

    textWin_->setGeometry(layout_.text);
    // The first article came before the text window and the marks: it gets them now, as every
    // later article does when it is shown.
    showDocument();
    textWin_->show();
    filmStrip_->show();
    OnSize();
}

// ---- Painting ------------------------------------------------------------------------------

void CArticleMainWin::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), kBackground);
    if (hasFocus() && textWin_)
        textWin_->setFocus();
    const bool focused = textWin_ && textHasFocus();

    const CReference* shown = ShownReference();
    CDib category;
    try {
        if (const int band = CategoryBitmap(shown ? shown->GetCategory() : 0); band != 0) {
            category.LoadFromResource(static_cast<unsigned>(band));
            categoryRect_ = QRect(QPoint(0, 0), category.image().size());
            if (!leftColumnCovers(categoryRect_))
                category.Draw(p, 0, 0);
        }
    } catch (const std::exception&) {
    }
    if (!doc_ || !doc_->IsLoaded())
        return;
    for (Pane pane : {kOutlinePane, kRelatedPane, kOnlinePane}) {
        if (CRollOverButton* b = GetPaneButton(pane))
            b->SetCheckState(openPane_ == pane);
    }
    const QString title = fromCp1252(doc_->GetTitle());
    const QRect band(QPoint(layout_.titleLeft, kTitleTop), QPoint(width() - 1, kTitleBottom - 1));
    const auto measure = [&title](int pixelHeight, int width) {
        const QFontMetrics metrics(TitleFont(pixelHeight));
        if (width <= 0)
            return metrics.horizontalAdvance(title) > 0
                       ? QSize(metrics.horizontalAdvance(title), metrics.height())
                       : QSize();
        return metrics.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, title).size();
    };
    const TitleFit fit = FitTitle(title, band, measure);
    p.setFont(TitleFont(fit.pixelHeight));
    p.setPen(focused ? QColor(0, 0, 0) : QColor(128, 128, 128));
    p.drawText(fit.rect, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, title);
}

void CArticleMainWin::OnFocusChanged(QWidget* previous, QWidget* now)
{
    if (!textWin_)
        return;
    // The window passes its focus on to the text; the title follows the text's focus.
    if (now == this) {
        textWin_->setFocus();
        return;
    }
    const auto inText = [this](QWidget* w) {
        return w && (w == textWin_ || textWin_->isAncestorOf(w));
    };
    if (inText(previous) != inText(now))
        update(TitleBand());
}

QRect CArticleMainWin::TitleBand() const
{
    return QRect(QPoint(255, kTitleTop), QPoint(width(), kTitleBottom));
}

void CArticleMainWin::showDocument()
{
    textWin_->SetDocument(doc_.get());
    textWin_->SetHighlightStore(hilites_.get(), GetCurrentRin());
    if (hilites_ && doc_ && doc_->IsLoaded())
        hilites_->NameArticle(GetCurrentRin(), fromCp1252(doc_->GetTitle()));
    textWin_->LoadHighlights();
    enablePaletteTools();
}

void CArticleMainWin::enablePaletteTools()
{
    // Print, the highlighter and the wizards always; notes only on the discs' articles.
    if (ToolPalette* palette = frameToolPalette())
        palette->EnableTools(true, GetCurrentRin() < kOnlineRinMark, true, true, true);
}

// ---- Messages ------------------------------------------------------------------------------

bool CArticleMainWin::OnPrivateMessage(MessageEvent& message)
{
    if (OnTextPaneMessage(message))
        return true;
    const qintptr w = message.wParam();
    const qintptr l = message.lParam();
    switch (message.id()) {
    case QMM_OPENREFERENCE:
        OnOpenReference(static_cast<int>(w), message.take<CReference>());
        break;
    case QMM_OPENWITHHITS:
        OnOpenWithHits(message.take<CReference>());
        break;
    case QMM_OPENUPDATEDARTICLE:
        OnOpenReference(kModeReload, message.take<CReference>());
        break;
    case QMM_SHOWCONTRIBUTORS:
        message.setResult(OnShowContributors(l));
        return true;
    case QMM_RESTORESTATE: {
        auto state = message.take<CQMStateObj>();
        auto* article = dynamic_cast<CArticleStateObj*>(state.get());
        if (article) {
            state.release();
            OnRestoreState(std::unique_ptr<CArticleStateObj>(article));
        }
        break;
    }
    case QMM_OPENRECENT:
        OnOpenRecent(l);
        break;
    case QMM_OPENTABLE:
        OnOpenTable(w, l);
        break;
    case QMM_TABSHOWN:
        OnTabShown();
        break;
    case QMM_SAVEAS:
        OnSaveAs();
        break;
    case QMM_SELECTALL:
        SelectAll();
        break;
    case QMM_STOP:
        OnStop();
        break;
    default:
        return CQMMainWin::OnPrivateMessage(message);
    }
    message.setResult(0);
    return true;
}

// The messages the article text pane answers: places to go to, sounds, the font size, notes,
// highlights and Find next.
bool CArticleMainWin::OnTextPaneMessage(MessageEvent& message)
{
    const qintptr w = message.wParam();
    const qintptr l = message.lParam();
    switch (message.id()) {
    case QMM_ARTICLEGOTO:
        if (w == 2) {
            ShowArticleUpdate(static_cast<int>(l));
        } else if (textWin_) {
            const bool inTextMedia = l >= 6'000'000 && l <= 6'999'999;
            textWin_->GoToItem(static_cast<int>(w),
                               inTextMedia ? static_cast<long>(l) : static_cast<long>(l & 0xFFFF));
            textWin_->Refresh();
        }
        break;
    case QMM_PLAYCLIP:
        if (textWin_)
            textWin_->PlaySoundClip(static_cast<long>(l), -1);
        break;
    case QMM_OPENTIMEFRAMEITEM:
        if (textWin_)
            textWin_->OpenTimeFrameItem(static_cast<unsigned>(l));
        break;
    case QMM_OUTLINESELECT:
        if (CArticleOutlineWin* outline = GetOutline())
            outline->SelectHeading(static_cast<int>(l));
        break;
    case QMM_SETFONTSIZE:
        if (textWin_) {
            textWin_->SetFontSize(static_cast<int>(std::clamp<qintptr>(l, 0, 2)));
            textWin_->Relayout(false);
            textWin_->Refresh();
        }
        break;
    case QMM_PLACESTICKYNOTE:
        if (GetCurrentRin() >= kOnlineRinMark) {
            message.setResult(0); // notes belong to the articles of the discs
            return true;
        }
        [[fallthrough]];
    case QMM_TOGGLEHIGHLIGHTER:
    case QMM_NOTECHANGED:
    case QMM_CLEARARTICLEHIGHLIGHTS:
    case QMM_CLEARALLHIGHLIGHTS:
    case QMM_FINDNEXT:
        // Passed to the text window and the outline, which answer them as they arrive.
        if (textWin_) {
            MessageEvent forwarded(message.id(), w, l);
            forwarded.takePayloadFrom(message);
            message.setResult(sendMessageEvent(textWin_, forwarded));
        }
        return true;
    default:
        return false;
    }
    message.setResult(0);
    return true;
}
