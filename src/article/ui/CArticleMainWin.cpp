#include "article/ui/CArticleMainWin.h"

#include "article/ArticleDoc.h"
#include "article/ui/ArticleReferences.h"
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
#include "ui/AppServices.h"
#include "ui/CDib.h"
#include "ui/CGenericTabWin.h"
#include "ui/CQMToolbar.h"
#include "ui/CRollOverButton.h"
#include "ui/TabDropTargets.h"
#include "ui/UiKit.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

using namespace qm;

namespace {

constexpr int kTitleTop = 4;
constexpr int kTitleBottom = 38;
const QColor kBackground(255, 255, 231);

int slotOf(CArticleMainWin::Pane pane)
{
    switch (pane) {
    case CArticleMainWin::kOutlinePane:
        return 0;
    case CArticleMainWin::kRelatedPane:
        return 1;
    case CArticleMainWin::kOnlinePane:
        return 2;
    default:
        return -1;
    }
}

} // namespace

// ---- Creation ------------------------------------------------------------------------------

CArticleMainWin::CArticleMainWin()
    : loader_(std::make_unique<ArticleRecordLoader>())
    , recent_(std::make_unique<CReferenceList>())
    , shownPosition_(std::make_shared<std::optional<TextTop>>())
{
}

CArticleMainWin::~CArticleMainWin()
{
    // Children go before the document they read.
    delete textWin_;
    if (hilites_)
        hilites_->Save();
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
    if (AddToRecent())
        postMessage<QStringList>(Frame(), QMM_RECENTLIST, GetRecentCount(),
                                 std::make_unique<QStringList>(GetRecentTitles()));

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
    CreateOutlinePane();
    if (app) {
        // The marks file lives in the sticky-note folder, worked out again at each save.
        const auto path = [] { return stickyNoteFilePath(QStringLiteral("hilite.dat")); };
        hilites_ = std::make_unique<qm::CHiliteRecordSet>(path());
        hilites_->SetPathSource(path);
        if (const QString message = hilites_->Load(); !message.isEmpty())
            QMessageBox::warning(this, QStringLiteral("Quillmark"), message);
    }

    layout_ = ComputeLayout(screenClass_, size(), filmStrip_->width(), width());
    filmStrip_->move(layout_.filmStrip.topLeft());
    filmStrip_->Fill(doc_.get());
    filmStrip_->hide();

    openPane_ = kNoPane;
    CreateRelatedPane();
    if (buttons_[0])
        buttons_[0]->setEnabled(true);
    if (buttons_[1])
        buttons_[1]->setEnabled(doc_ && doc_->GetRelatedCount() > 0);

    textWin_->setGeometry(layout_.text);
    textWin_->SetDocument(doc_.get());
    textWin_->show();
    filmStrip_->show();
    OnSize();
}

void CArticleMainWin::CreatePaneButtons()
{
    struct Faces {
        int id;
        const char* name;
        unsigned normal, pressed, focused, disabled, checked, hover;
    };
    static constexpr Faces kFaces[] = {
        {kOutlineButtonId, "Outline", 7223, 7220, 7221, 7224, 7221, 7222},
        {kRelatedButtonId, "Related", 7238, 7235, 7236, 7239, 7236, 7237},
        {kOnlineButtonId, "Online", 7253, 7250, 7251, 7254, 7251, 7252},
    };
    static constexpr Pane kPanes[] = {kOutlinePane, kRelatedPane, kOnlinePane};
    for (std::size_t i = 0; i < 3; ++i) {
        const Faces& f = kFaces[i];
        auto* button = new CRollOverButton(this);
        button->setObjectName(QString::fromLatin1(f.name));
        button->setProperty("childId", f.id);
        button->LoadBitmaps(f.normal, f.pressed, f.focused, f.disabled, f.checked);
        button->SetHoverBitmap(f.hover);
        button->move(width() / 3 - 36, 0);
        button->SizeToBitmap();
        button->hide();
        button->setEnabled(false);
        const Pane pane = kPanes[i];
        connect(button, &QAbstractButton::clicked, this, [this, pane] { OnPaneButton(pane); });
        buttons_[i] = button;
    }
}

void CArticleMainWin::CreateRelatedPane()
{
    auto* related = new CRelatedArticlesWin;
    if (!related->Create(QStringLiteral("RELATED INFO: CD-ROM"), layout_.leftColumn, this, 0)) {
        delete related;
        return;
    }
    related->LoadForArticle(doc_.get());
    SetPane(kRelatedPane, related);
}

void CArticleMainWin::SetPane(Pane pane, CGenericTabWin* window)
{
    const int slot = slotOf(pane);
    if (slot < 0)
        return;
    delete panes_[static_cast<std::size_t>(slot)];
    panes_[static_cast<std::size_t>(slot)] = window;
    if (window) {
        window->setParent(this);
        window->setGeometry(layout_.leftColumn);
        window->hide();
        window->installEventFilter(this);
    }
}

void CArticleMainWin::CreateOutlinePane()
{
    auto* outline = new CArticleOutlineWin;
    outline->Create(QStringLiteral("ARTICLE OUTLINE"), layout_.leftColumn, this, kOutlineButtonId);
    SetPane(kOutlinePane, outline);
    // The close box hides the pane: no pane is open then, and the text takes the focus.
    connect(outline, &CArticleOutlineWin::closed, this, [this] {
        openPane_ = kNoPane;
        if (CRollOverButton* b = GetPaneButton(kOutlinePane))
            b->SetCheckState(false);
        update();
        if (textWin_)
            textWin_->setFocus();
    });
}

CArticleOutlineWin* CArticleMainWin::GetOutline() const
{
    return qobject_cast<CArticleOutlineWin*>(GetPane(kOutlinePane));
}

CGenericTabWin* CArticleMainWin::GetPane(Pane pane) const
{
    const int slot = slotOf(pane);
    return slot < 0 ? nullptr : panes_[static_cast<std::size_t>(slot)];
}

CRollOverButton* CArticleMainWin::GetPaneButton(Pane pane) const
{
    const int slot = slotOf(pane);
    return slot < 0 ? nullptr : buttons_[static_cast<std::size_t>(slot)];
}

// ---- Size, panes, painting -----------------------------------------------------------------

void CArticleMainWin::resizeEvent(QResizeEvent* event)
{
    CQMMainWin::resizeEvent(event);
    OnSize();
}

void CArticleMainWin::OnSize()
{
    if (!textWin_)
        return;
    layout_ = ComputeLayout(screenClass_, size(), filmStrip_->width(), width());
    filmStrip_->move(layout_.filmStrip.topLeft());
    for (CGenericTabWin* pane : panes_) {
        if (pane)
            pane->setGeometry(layout_.leftColumn);
    }
    textWin_->setGeometry(layout_.text);
    const QRect places[] = {layout_.outlineButton, layout_.relatedButton, layout_.onlineButton};
    for (std::size_t i = 0; i < 3; ++i) {
        if (!buttons_[i])
            continue;
        buttons_[i]->move(places[i].topLeft());
        buttons_[i]->show();
        buttons_[i]->SizeToBitmap();
    }
}

void CArticleMainWin::OnPaneButton(Pane pane)
{
    CGenericTabWin* chosen = GetPane(pane);
    if (!chosen)
        return; // the pane is not there: nothing to toggle
    auto* app = appServices();
    QWidget* frame = app ? app->GetBaseWindow() : nullptr;
    for (QWidget* tab : tabs_) {
        if (tab && tab->parentWidget() == this)
            tab->hide();
    }
    sendMessage(frame, QMM_TOOLBARRELEASE, 0, 3);

    const bool closing = openPane_ == pane;
    for (Pane other : {kOutlinePane, kRelatedPane, kOnlinePane}) {
        if (other == pane)
            continue;
        if (CGenericTabWin* w = GetPane(other))
            w->hide();
        if (CRollOverButton* b = GetPaneButton(other))
            b->SetCheckState(false);
    }
    if (closing) {
        openPane_ = kNoPane;
        chosen->hide();
        GetPaneButton(pane)->SetCheckState(false);
        if (textWin_)
            textWin_->setFocus();
    } else {
        openPane_ = pane;
        chosen->show();
        chosen->raise();
        chosen->setFocus();
        GetPaneButton(pane)->SetCheckState(true);
    }
    RaisePanes(false);
}

void CArticleMainWin::PaneClosed(CGenericTabWin* pane)
{
    for (Pane p : {kOutlinePane, kRelatedPane, kOnlinePane}) {
        if (GetPane(p) != pane)
            continue;
        if (openPane_ == p)
            openPane_ = kNoPane;
        if (CRollOverButton* b = GetPaneButton(p))
            b->SetCheckState(false);
    }
    update();
    setFocus();
}

void CArticleMainWin::AdoptTabWindow(QWidget* tab)
{
    CQMMainWin::AdoptTabWindow(tab);
    if (tab && std::find(tabs_.begin(), tabs_.end(), tab) == tabs_.end()) {
        tabs_.emplace_back(tab);
        tab->installEventFilter(this);
    }
}

void CArticleMainWin::SelectAll()
{
    if (textWin_ && doc_ && doc_->IsLoaded())
        textWin_->SelectAll();
}

void CArticleMainWin::RaisePanes(bool showStrip)
{
    if (showStrip && filmStrip_)
        filmStrip_->show();
    for (CGenericTabWin* pane : panes_) {
        if (pane && pane->isVisible()) {
            pane->raise();
            pane->RedrawCaption();
        }
    }
    for (QWidget* tab : tabs_) {
        if (tab && tab->parentWidget() == this && tab->isVisible())
            tab->raise();
    }
    repaint(QRect(QPoint(255, kTitleTop), QPoint(width(), kTitleBottom)));
}

void CArticleMainWin::OnTabShown()
{
    CloseAllPanes();
    update();
}

void CArticleMainWin::CloseAllPanes()
{
    openPane_ = kNoPane;
    for (Pane pane : {kOutlinePane, kRelatedPane, kOnlinePane}) {
        if (CGenericTabWin* w = GetPane(pane))
            w->hide();
        if (CRollOverButton* b = GetPaneButton(pane))
            b->SetCheckState(false);
    }
}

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

// ---- Commands ------------------------------------------------------------------------------

void CArticleMainWin::Activate(bool becomingCurrent)
{
    if (!ShownReference())
        return;
    if (becomingCurrent) {
        CQMMainWin::Activate(true);
        postMessage(Frame(), QMM_SETSTATUSTEXT, 0, 0);
        repaint();
    } else {
        OnStop();
        RememberPosition();
        CQMMainWin::Activate(false);
    }
}

int CArticleMainWin::OnIdle(int count)
{
    return textWin_ && textWin_->LayOutNextSection(count) ? 1 : 0;
}

bool CArticleMainWin::CanSelectAll() const
{
    return textWin_ && !textWin_->IsBusy() && textHasFocus();
}

bool CArticleMainWin::textHasFocus() const
{
    return textWin_->hasFocus() || textWin_->isAncestorOf(QApplication::focusWidget());
}

bool CArticleMainWin::HasHighlights() const
{
    return textWin_ && textWin_->HasHighlights();
}

void CArticleMainWin::showDocument()
{
    textWin_->SetDocument(doc_.get());
    textWin_->SetHighlightStore(hilites_.get(), GetCurrentRin());
    textWin_->LoadHighlights();
    // Print, the highlighter and the wizards always; notes only on the discs' articles.
    if (ToolPalette* palette = frameToolPalette())
        palette->EnableTools(true, GetCurrentRin() < kOnlineRinMark, true, true, true);
}

CArticleTextWin::PointingServices CArticleMainWin::pointingServices()
{
    CArticleTextWin::PointingServices services;
    services.copy = [this] { Copy(); };
    // A followed link opens the article at the linked section.
    services.openLink = [this](int link) {
        if (textWin_->OpenLink(link))
            fromRelated_ = true;
    };
    services.openLeadPicture = [this] { textWin_->OpenLeadPicture(); };
    services.openIconLine = [this](int line) { textWin_->OpenIconLine(line); };
    services.highlighterTip = [](bool on) {
        if (ToolPalette* palette = frameToolPalette())
            palette->SetHighlighterTip(on);
    };
    services.warn = [this](const QString& message) {
        QMessageBox::warning(this, QStringLiteral("Quillmark"), message);
    };
    // A double-clicked word is looked up in the frame's dictionary tab, made on first use.
    services.lookUp = [](const QString& word) { lookUpInDictionaryTab(word, true); };
    // A selection dropped on the toolbar's Search or Dictionary button, or in the search or
    // dictionary tab, is searched for or looked up.
    services.dropText = [](QWidget* target, const QString& text) {
        return dropTextOnTabs(target, text);
    };
    services.linkStatus = [this](int link) { return LinkFirstLine(link); };
    return services;
}

QString CArticleMainWin::LinkFirstLine(int link) const
{
    // Read from the database's first lines until the thumbnail factory serves them.
    auto* app = appServices();
    CQMDatabase* database = app ? app->GetDatabase() : nullptr;
    const auto targets = doc_ ? doc_->GetLinkTargets() : std::nullopt;
    if (!database || !targets || link < 0 || link >= static_cast<int>(targets->size()))
        return {};
    try {
        const auto reference =
            referenceFactory().CreateReferenceFromLink((*targets)[static_cast<std::size_t>(link)]);
        return reference ? FirstLineOf(database, reference->GetRin()) : QString();
    } catch (const NotSupportedError&) {
    } catch (const CRinException&) {
    } catch (const DatabaseError&) {
    }
    return {};
}

CMiniArticlePane* CArticleMainWin::FocusedMiniArticlePane() const
{
    QWidget* focus = QApplication::focusWidget();
    for (CMiniArticlePane* pane : findChildren<CMiniArticlePane*>()) {
        if (pane->isVisible() && focus && (pane == focus || pane->isAncestorOf(focus)))
            return pane;
    }
    return nullptr;
}

void CArticleMainWin::Copy()
{
    // A mini-article pane with the focus copies its own selection.
    if (CMiniArticlePane* pane = FocusedMiniArticlePane(); pane && pane->HasText()) {
        pane->CopyText();
        return;
    }
    // Otherwise only the text pane's selection, and only while the focus is there: the panes
    // and tabs that hold the focus copy their own.
    if (!textWin_ || !textHasFocus())
        return;
    const std::string text = textWin_->GetSelectedText();
    if (text.empty())
        return;
    QApplication::clipboard()->setText(fromCp1252(text));
}

bool CArticleMainWin::OnUpdateCopy() const
{
    if (CMiniArticlePane* pane = FocusedMiniArticlePane(); pane && pane->HasText())
        return true;
    return textWin_ && textWin_->HasSelection();
}

void CArticleMainWin::OnSaveAs()
{
    if (!doc_ || !doc_->IsLoaded())
        return;
    QString path;
    if (saveAsChooser_) {
        path = saveAsChooser_();
    } else {
        QFileDialog dialog(this, QString(), QStringLiteral("article.txt"),
                           QStringLiteral("Text file (*.txt)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("txt"));
        dialog.setFileMode(QFileDialog::AnyFile);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            path = dialog.selectedFiles().front();
    }
    if (path.isEmpty())
        return;
    if (!doc_->SaveAsText(path))
        uiKit().showMessage(QStringLiteral("Error writing file.  File not saved."));
}

void CArticleMainWin::OnStop()
{
    if (textWin_)
        textWin_->StopSound();
    if (filmStrip_)
        filmStrip_->Stop();
}

std::uint32_t CArticleMainWin::GetCurrentRin() const
{
    const CReference* r = doc_ ? doc_->GetReference() : nullptr;
    return r ? r->GetRin() : 0;
}

std::uint32_t CArticleMainWin::GetCurrentArticleNumber() const
{
    const std::uint32_t rin = GetCurrentRin();
    return rin < kOnlineRinMark ? rin : 0;
}

// ---- Messages ------------------------------------------------------------------------------

bool CArticleMainWin::OnPrivateMessage(MessageEvent& message)
{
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
    case QMM_ARTICLEGOTO:
        if (w != 2 && textWin_) {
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
    case QMM_SAVEAS:
        OnSaveAs();
        break;
    case QMM_SELECTALL:
        SelectAll();
        break;
    case QMM_STOP:
        OnStop();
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
        return CQMMainWin::OnPrivateMessage(message);
    }
    message.setResult(0);
    return true;
}
