#include "article/ui/CArticleMainWin.h"

#include "article/ArticleDoc.h"
#include "article/ui/ArticleReferences.h"
#include "article/ui/CArticleFilmStrip.h"
#include "article/ui/CArticleStateObj.h"
#include "article/ui/CArticleTextWin.h"
#include "data/article/ArticleRecordLoader.h"
#include "data/reference/HitList.h"
#include "data/reference/NotSupportedError.h"
#include "data/reference/OnlineReference.h"
#include "data/reference/ReferenceList.h"
#include "data/reference/ReferenceServices.h"
#include "data/rin/Rin.h"
#include "platform/Cp1252.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "platform/SettingsKeys.h"
#include "ui/AppServices.h"
#include "ui/CDib.h"
#include "ui/CGenericTabWin.h"
#include "ui/CRollOverButton.h"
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

constexpr int kTitleTop = 4;
constexpr int kTitleBottom = 38;
constexpr int kTitleStartHeight = 32;
constexpr int kTitleMaxTextHeight = 34;
constexpr int kTitleMinHeight = 15;
constexpr int kTitleStep = 4;
const QColor kBackground(255, 255, 231);
constexpr int kRecentMax = 5;
constexpr int kRestoreWParam = QMM_RESTORESTATE; // a push that keeps the forward list

QRect edges(int x1, int y1, int x2, int y2)
{
    return {x1, y1, x2 - x1, y2 - y1};
}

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

bool isTableSection(const CReference& r)
{
    const CHitList* hits = r.GetHitList();
    return hits && hits->GetCount() > 0 &&
           static_cast<int>(hits->GetAt(0)->GetParagraph()) >= CArticleMainWin::kFirstTableSection;
}

/// A copy of `r` whose hits are one position marker at the start of `section`.
void markPosition(CReference& r, int section)
{
    auto hits = std::make_unique<CHitList>();
    hits->Add(CHitLocation(static_cast<std::uint32_t>(section), 0, 0));
    r.SetHitList(std::move(hits));
    r.SetLinkString({});
}

} // namespace

// ---- Layout and title ----------------------------------------------------------------------

CArticleMainWin::Layout CArticleMainWin::ComputeLayout(int screenClass, QSize size, int stripWidth,
                                                       int toolbarRight)
{
    const int w = size.width();
    const int h = size.height();
    Layout l;
    l.client = QRect(QPoint(0, 0), size);
    switch (screenClass) {
    case 1:
        l.text = edges(255, 66, std::min(w, 790), h);
        l.filmStrip = edges(160, 38, 160 + stripWidth, h);
        l.outlineButton = edges(255, 42, 403, 61);
        l.relatedButton = edges(404, 42, 598, 61);
        l.onlineButton = edges(599, 42, 790, 61);
        l.leftColumn = edges(10, 10, 245, h - 10);
        l.leftTop = edges(10, 10, 245, 218);
        l.leftBottom = edges(10, 228, 245, h - 10);
        l.titleLeft = 255;
        break;
    case 2: {
        const int right = w <= 1025 ? std::min(w, 1014) : std::min(w, toolbarRight - 10);
        l.text = edges(320, 70, right, h);
        l.filmStrip = edges(225, 42, 225 + stripWidth, h);
        l.outlineButton = edges(320, 42, 500, 65);
        l.relatedButton = edges(512, 42, 761, 65);
        l.onlineButton = edges(764, 42, 1014, 65);
        l.leftColumn = edges(10, 10, 302, h - 10);
        l.leftTop = edges(10, 10, 302, 327);
        l.leftBottom = edges(10, 337, 302, h - 10);
        l.titleLeft = 320;
        break;
    }
    default:
        // Class 0, and any other class: the left column ends 10 pixels before the text pane.
        l.text = edges(257, 62, std::min(w, 630), h);
        l.filmStrip = edges(162, 36, 162 + stripWidth, h);
        l.outlineButton = edges(257, 42, 357, 57);
        l.relatedButton = edges(362, 42, 494, 57);
        l.onlineButton = edges(498, 42, 630, 57);
        l.leftColumn = edges(10, 10, l.text.left() - 10, h - 10);
        l.leftTop = edges(10, 10, l.text.left() - 10, 212);
        l.leftBottom = edges(10, 222, l.text.left() - 10, h - 10);
        l.titleLeft = 257;
        break;
    }
    return l;
}

CArticleMainWin::TitleFit
CArticleMainWin::FitTitle(const QString& title, const QRect& band,
                          const std::function<QSize(int pixelHeight, int width)>& measure)
{
    TitleFit fit;
    int height = kTitleStartHeight;
    if (title.contains(QLatin1Char(' '))) {
        QSize text = measure(height, band.width());
        while (text.height() > kTitleMaxTextHeight && height >= kTitleMinHeight) {
            height -= kTitleStep;
            text = measure(height, band.width());
        }
        fit.rect = band;
        if (band.top() + text.height() < band.bottom() + 1)
            fit.rect.setTop(band.bottom() + 1 - text.height());
    } else {
        while (measure(height, 0).width() > band.width() && height >= kTitleMinHeight)
            height -= kTitleStep;
        fit.rect = band;
    }
    fit.pixelHeight = height;
    return fit;
}

QFont CArticleMainWin::TitleFont(int pixelHeight)
{
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(pixelHeight);
    font.setWeight(QFont::DemiBold);
    return font;
}

QString CArticleMainWin::MonthlyFeatureCode(const QDate& date)
{
    return QString::asprintf("yb%01d%02d9%02d", date.year() / 1000, date.year() % 100,
                             date.month());
}

int CArticleMainWin::CategoryBitmap(std::uint32_t category)
{
    switch (category) {
    case 0:
        return 0; // no article, or one without a subject: no band
    case 1:
        return 224;
    case 2:
        return 221;
    case 4:
        return 225;
    case 8:
        return 226;
    case 32:
        return 231;
    case 64:
        return 232;
    case 128:
        return 233;
    default:
        return 228;
    }
}

// ---- Creation ------------------------------------------------------------------------------

CArticleMainWin::CArticleMainWin()
    : loader_(std::make_unique<ArticleRecordLoader>())
    , recent_(std::make_unique<CReferenceList>())
{
}

CArticleMainWin::~CArticleMainWin()
{
    // Children go before the document they read.
    delete textWin_;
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

    layout_ = ComputeLayout(screenClass_, size(), filmStrip_->width(), width());
    filmStrip_->move(layout_.filmStrip.topLeft());
    filmStrip_->Fill(doc_.get());
    filmStrip_->hide();

    openPane_ = kNoPane;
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
    }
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

void CArticleMainWin::AdoptTabWindow(QWidget* tab)
{
    CQMMainWin::AdoptTabWindow(tab);
    if (tab && std::find(tabs_.begin(), tabs_.end(), tab) == tabs_.end())
        tabs_.emplace_back(tab);
}

void CArticleMainWin::SelectAll()
{
    if (!textWin_ || !doc_ || !doc_->IsLoaded() || doc_->GetSectionCount() == 0)
        return;
    const int last = doc_->GetSectionCount() - 1;
    const auto section = doc_->GetSection(last);
    textWin_->SetSelection({0, 0}, {last, static_cast<int>(section->GetText().size())});
    textWin_->Refresh();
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
    const bool focused =
        textWin_ && (textWin_->hasFocus() || textWin_->isAncestorOf(QApplication::focusWidget()));

    const CReference* shown = ShownReference();
    CDib category;
    try {
        if (const int band = CategoryBitmap(shown ? shown->GetCategory() : 0); band != 0) {
            category.LoadFromResource(static_cast<unsigned>(band));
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
        CQMMainWin::Activate(false);
    }
}

int CArticleMainWin::OnIdle(int count)
{
    return textWin_ && textWin_->LayOutNextSection(count) ? 1 : 0;
}

bool CArticleMainWin::CanSelectAll() const
{
    return textWin_ && !textWin_->IsBusy() &&
           (textWin_->hasFocus() || textWin_->isAncestorOf(QApplication::focusWidget()));
}

void CArticleMainWin::Print()
{
    PrintOffer offer;
    offer.related = buttons_[1] && buttons_[1]->isEnabled();
    offer.online = buttons_[2] && buttons_[2]->isEnabled();
    offer.selectedParagraphs = textWin_ && !textWin_->GetSelectedText().empty();
    auto* app = appServices();
    QWidget* frame = app ? app->GetBaseWindow() : nullptr;
    const auto tab = [frame](int id) -> QWidget* {
        if (!frame)
            return nullptr;
        for (QWidget* w : frame->findChildren<QWidget*>()) {
            if (w->property("tabId").toInt() == id)
                return w;
        }
        return nullptr;
    };
    QWidget* search = tab(kFeatureSearchTab);
    offer.searchResults =
        search && search->isVisible() && sendMessage(search, QMM_HASSEARCHRESULTS, 0, 0) != 0;
    QWidget* dictionary = tab(kFeatureDictionaryTab);
    offer.dictionary = dictionary && dictionary->isVisible();
    // Until the print choice arrives, Print prints the entire article.
    const int choices = printChooser_ ? printChooser_(offer) : kPrintEntireArticle;
    PrintChoices(choices);
}

void CArticleMainWin::PrintChoices(int choices)
{
    if (choices == 0 || choices == 2)
        return;
    for (int bit :
         {kPrintEntireArticle, kPrintCurrentSection, kPrintCurrentPage, kPrintSelectedText}) {
        if (choices & bit)
            sendMessage(textWin_, QMM_PRINTARTICLETEXT, 0, bit);
    }
    // The panes print themselves when they are there; the search and dictionary tabs are
    // asked through their messages.
    const std::pair<int, Pane> panePrints[] = {
        {kPrintOutline, kOutlinePane}, {kPrintRelated, kRelatedPane}, {kPrintOnline, kOnlinePane}};
    for (const auto& [bit, pane] : panePrints) {
        if ((choices & bit) && GetPane(pane))
            sendMessage(GetPane(pane), QMM_PRINTARTICLETEXT, 0, bit);
    }
    if (choices & kPrintSearchResults) {
        for (QWidget* w : findChildren<QWidget*>()) {
            if (w->property("tabId").toInt() == kFeatureSearchTab)
                sendMessage(w, QMM_PRINTSEARCHRESULTS, 0, 0);
        }
    }
}

void CArticleMainWin::Copy()
{
    if (!textWin_)
        return;
    const std::string text = textWin_->GetSelectedText();
    if (text.empty())
        return;
    QApplication::clipboard()->setText(fromCp1252(text));
}

bool CArticleMainWin::OnUpdateCopy() const
{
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
    case QMM_PLAYCLIP:
    case QMM_OPENTIMEFRAMEITEM:
    case QMM_OUTLINESELECT:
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

// ---- Opening articles ----------------------------------------------------------------------

const CReference* CArticleMainWin::ShownReference() const
{
    return doc_ && doc_->IsLoaded() ? doc_->GetReference() : nullptr;
}

bool CArticleMainWin::SameArticleShown(const CReference& r) const
{
    const CReference* shown = ShownReference();
    return shown && shown->GetRin() == r.GetRin() && !isTableSection(r);
}

void CArticleMainWin::OnOpenReference(int mode, std::unique_ptr<CReference> r)
{
    OnStop();
    foundText_ = false;
    if (!r || opening_)
        return; // a request that arrives while an article loads is dropped with its reference

    if (mode == kModeFoundText) {
        foundText_ = true;
        if (ShownReference()) {
            doc_->SetReference(std::move(r));
            textWin_->Relayout(false);
            textWin_->Refresh();
        }
        return;
    }
    if (mode != kModeReload && SameArticleShown(*r)) {
        if (textWin_->isEnabled() && textWin_->isVisible()) {
            const CHitList* hits = r->GetHitList();
            const int section =
                hits && hits->GetCount() > 0 ? static_cast<int>(hits->GetAt(0)->GetParagraph()) : 0;
            markPosition(*r, doc_->MapSectionNumber(static_cast<std::uint8_t>(section)));
            doc_->SetReference(std::move(r));
            textWin_->Relayout(true);
            textWin_->Refresh();
        } else {
            OpenFeature(kFeatureArticle, 0);
        }
        return;
    }
    OpenArticle(std::move(r), Road::Open);
}

void CArticleMainWin::OnOpenWithHits(std::unique_ptr<CReference> r)
{
    OnStop();
    foundText_ = false;
    if (!r || opening_)
        return;
    OpenArticle(std::move(r), Road::WithHits);
}

bool CArticleMainWin::LoadDocument(std::unique_ptr<CReference> r)
{
    // Nothing may keep pointing into the document that goes.
    if (textWin_) {
        textWin_->SetDocument(nullptr);
        textWin_->ResetArticle();
    }
    if (filmStrip_)
        filmStrip_->Fill(nullptr);
    doc_.reset();
    auto doc = std::make_unique<CArticleDoc>(
        CArticleDoc::Services{loader_.get(), &referenceFactory(), {}});
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool loaded = doc->Open(std::move(r));
    QApplication::restoreOverrideCursor();
    doc_ = std::move(doc);
    return loaded;
}

void CArticleMainWin::OpenArticle(std::unique_ptr<CReference> r, Road road)
{
    if (r->GetMediaType() != MEDIA_ARTICLE)
        return;
    try {
        if (!r->IsAvailable())
            return; // an online article that was not downloaded: no connection to fetch it
        if (road == Road::Open && !r->GetDirectory(true))
            return;
        if (r->GetFilePath().size() < 6)
            return;
    } catch (const NotSupportedError&) {
        return;
    }

    opening_ = true;
    textWin_->setEnabled(false);
    std::unique_ptr<CReference> previous = ShownReference() ? ShownReference()->Clone() : nullptr;
    if (!LoadDocument(std::move(r))) {
        // Show the previous article again, or the fallback article. When that fails too the
        // window keeps an empty document and still takes the next request.
        auto fallback = previous ? std::move(previous) : makeReference(kFallbackArticle, {});
        if (fallback)
            LoadDocument(std::move(fallback));
        textWin_->SetDocument(doc_.get());
        textWin_->setEnabled(true);
        textWin_->Refresh();
        filmStrip_->Fill(doc_.get());
        opening_ = false;
        update();
        return;
    }

    if (road == Road::Open && fromRelated_ && doc_->GetHitList()) {
        auto copy = doc_->GetReference()->Clone();
        markPosition(*copy,
                     doc_->MapSectionNumber(static_cast<std::uint8_t>(doc_->GetFirstHitSection())));
        doc_->SetReference(std::move(copy));
    }
    fromRelated_ = false;

    RefillPanes(road);
    if (road == Road::WithHits)
        postMessage(Frame(), QMM_SHOWSEARCHTAB);

    if (road == Road::Restore) {
        if (doc_->GetFirstHitSection() >= kFirstTableSection)
            OnOpenTable(1, doc_->GetFirstHitSection());
        else if (auto* app = appServices())
            app->ShowMainWin(kFeatureArticle);
    } else if (doc_->GetFirstHitSection() >= kFirstTableSection) {
        OnOpenTable(0, doc_->GetFirstHitSection());
    } else {
        RecordState(0);
        if (auto* app = appServices())
            app->ShowMainWin(kFeatureArticle);
        UpdateRecent();
    }
    opening_ = false;
    update();
    RaisePanes(true);
    if (road == Road::Open)
        postMessage(Frame(), QMM_ENABLESTOP, 0, 0);
}

void CArticleMainWin::RefillPanes(Road road)
{
    filmStrip_->hide();
    filmStrip_->Fill(doc_.get());
    textWin_->SetDocument(doc_.get());
    textWin_->setEnabled(true);
    textWin_->Refresh();
    if (buttons_[0])
        buttons_[0]->setEnabled(true);
    if (buttons_[1])
        buttons_[1]->setEnabled(doc_->GetRelatedCount() > 0);
    if (buttons_[2])
        buttons_[2]->setEnabled(false);
    if (road != Road::Open)
        return;
    if (openPane_ == kRelatedPane || openPane_ == kOnlinePane) {
        CloseAllPanes();
        OnPaneButton(kOutlinePane);
    } else if (openPane_ == kNoPane) {
        textWin_->setFocus();
    }
}

void CArticleMainWin::RecordState(qintptr wParam)
{
    const CReference* shown = ShownReference();
    if (!shown)
        return;
    postState(Frame(), QMM_PUSHSTATE, wParam, std::make_unique<CArticleStateObj>(shown->Clone()));
}

void CArticleMainWin::UpdateRecent()
{
    if (AddToRecent())
        postMessage<QStringList>(Frame(), QMM_RECENTLIST, GetRecentCount(),
                                 std::make_unique<QStringList>(GetRecentTitles()));
}

void CArticleMainWin::OnRestoreState(std::unique_ptr<CArticleStateObj> state)
{
    if (!state || !state->GetReference() || opening_)
        return;
    auto copy = state->GetReference()->Clone();
    if (SameArticleShown(*copy)) {
        OpenFeature(kFeatureArticle, kRestoreWParam);
        return;
    }
    UpdateRecent();
    postState(Frame(), QMM_PUSHSTATE, kRestoreWParam, std::move(state));
    OnStop();
    OpenArticle(std::move(copy), Road::Restore);
}

int CArticleMainWin::OnShowContributors(qintptr page)
{
    if (page < 1 || page > 4)
        return 1;
    const auto rin = kFirstContributorsPage + static_cast<std::uint32_t>(page - 1);
    auto reference = makeReference(rin, {});
    if (!reference)
        return 0;
    special_ = reference->Clone();
    OnOpenReference(kModeOpen, std::move(reference));
    return 0;
}

void CArticleMainWin::OnOpenRecent(qintptr index)
{
    const int count = recent_->GetCount();
    if (index < 0 || index >= count)
        return; // no such entry: the menu and the list disagree
    const CReference* entry = recent_->GetAt(count - 1 - static_cast<int>(index));
    if (entry)
        postMessage<CReference>(Frame(), QMM_OPENREFERENCE, kFeatureArticle, entry->Clone());
}

void CArticleMainWin::OnOpenTable(qintptr w, qintptr n)
{
    if (!doc_ || !doc_->IsLoaded())
        return;
    const int count = doc_->GetTableCount();
    int index = 0;
    if (n >= 230) {
        index = count;
        const auto* record = doc_->GetRecord();
        for (int i = 0; i < count; ++i) {
            if (record->tableEntries()[static_cast<std::size_t>(i)].number == n - 230)
                index = i;
        }
    } else if (n >= kFirstTableSection) {
        index = static_cast<int>(n - kFirstTableSection);
    } else {
        index = doc_->MapTableNumber(static_cast<int>(n));
    }
    if (count == 0 || index < 0 || index >= count)
        return;
    doc_->SetCurrentTable(index);
    if (w == 0) {
        auto copy = doc_->GetReference()->Clone();
        markPosition(*copy, kFirstTableSection + index);
        const auto title = doc_->GetTableTitle(index);
        copy->SetTitle(title ? std::string(title->substr(0, 63)) : std::string("Table"));
        postState(Frame(), QMM_PUSHSTATE, 0, std::make_unique<CArticleStateObj>(std::move(copy)));
        UpdateRecent();
    }
    // The table window reads the document's current table while the message is delivered.
    sendMessage(Frame(), QMM_OPENREFERENCE, kFeatureTable, reinterpret_cast<qintptr>(doc_.get()));
}

int CArticleMainWin::OpenFeature(int /*featureId*/, int mode)
{
    foundText_ = false;
    if (mode == 1) {
        auto previous = ShownReference() ? ShownReference()->Clone() : nullptr;
        LoadMonthlyFeature();
        firstActivation_ = false;
        if (!ShownReference()) {
            // Neither the month's feature nor the fallback article could be read: the article
            // shown before comes back, and 0 tells the caller so.
            if (previous)
                OnOpenReference(kModeReload, std::move(previous));
            return 0;
        }
        OnOpenReference(kModeReload, ShownReference()->Clone());
        return 1;
    }
    const CReference* shown = ShownReference();
    if (!shown) {
        // Nothing could be loaded yet: the window is shown empty and waits for a request.
        if (auto* app = appServices())
            app->ShowMainWin(kFeatureArticle);
        firstActivation_ = false;
        return 1;
    }
    auto* app = appServices();
    if (firstActivation_) {
        if (app)
            app->ShowMainWin(kFeatureArticle);
        update();
    } else {
        filmStrip_->hide();
    }
    auto copy = shown->Clone();
    if (!firstActivation_ && isTableSection(*copy))
        copy->SetHitList(nullptr);
    postState(Frame(), QMM_PUSHSTATE, mode, std::make_unique<CArticleStateObj>(std::move(copy)));
    if (!firstActivation_) {
        if (app)
            app->ShowMainWin(kFeatureArticle);
        RaisePanes(true);
    }
    UpdateRecent();
    firstActivation_ = false;
    textWin_->update();
    textWin_->setEnabled(true);
    return 1;
}

void CArticleMainWin::LoadMonthlyFeature()
{
    const QString code = MonthlyFeatureCode(QDate::currentDate());
    std::unique_ptr<CReference> reference;
    try {
        const CRin rin(code.toStdString(), true);
        QString fileName = code + QStringLiteral(".rcv");
        const QString folder =
            referenceServices().downloadFolder ? referenceServices().downloadFolder() : QString();
        if (!folder.isEmpty()) {
            const QStringList found =
                QDir(folder).entryList({code + QStringLiteral(".*")}, QDir::Files, QDir::Name);
            if (!found.isEmpty())
                fileName = found.front();
        }
        auto online = std::make_unique<COnlineReference>(rin, fileName);
        online->SetMediaType(MEDIA_ARTICLE);
        special_ = online->Clone();
        if (online->IsAvailable())
            reference = std::move(online);
    } catch (const CRinException&) {
    }
    if (!reference) {
        reference = makeReference(kFallbackArticle, {});
        postMessage(Frame(), QMM_ENABLESTOP, 0, 0);
    }
    if (reference)
        LoadDocument(std::move(reference));
    if (textWin_) {
        textWin_->SetDocument(doc_.get());
        textWin_->Refresh();
    }
}

// ---- Recent articles -----------------------------------------------------------------------

void CArticleMainWin::LoadRecentArticles()
{
    auto* app = appServices();
    if (!app)
        return;
    for (int key = kRecentMax; key >= 1; --key) {
        const QString value =
            app->GetProfileValue(settings::kSectionArticles, QString::number(key));
        const qsizetype space = value.indexOf(QLatin1Char(' '));
        if (value.isEmpty() || space < 0)
            continue;
        bool ok = false;
        const long number = value.left(space).toLong(&ok);
        if (!ok || number <= 0)
            continue;
        if (auto reference =
                makeReference(static_cast<std::uint32_t>(number), toCp1252(value.mid(space + 1))))
            recent_->AddTail(std::move(reference));
    }
}

bool CArticleMainWin::AddToRecent()
{
    const CReference* shown = ShownReference();
    if (!shown || !recent_)
        return false;
    for (int i = 0; i < recent_->GetCount(); ++i) {
        if (recent_->GetAt(i)->GetRin() == shown->GetRin()) {
            recent_->DeleteAt(i);
            break;
        }
    }
    if (recent_->GetCount() >= kRecentMax)
        recent_->DeleteAt(0);
    recent_->AddTail(shown->Clone());

    auto* app = appServices();
    if (!app)
        return true;
    // The five keys change together, in one write of the settings file.
    AppServices::ProfileChanges changes;
    int key = 1;
    for (int i = recent_->GetCount() - 1; i >= 0; --i) {
        const CReference* entry = recent_->GetAt(i);
        if (entry->GetRin() >= static_cast<std::uint32_t>(settings::kRecentArticleNumberLimit))
            continue;
        const QString value =
            QStringLiteral("%1 %2").arg(entry->GetRin()).arg(fromCp1252(entry->GetTitle()));
        changes.emplace_back(QString::number(key++), value);
    }
    for (; key <= kRecentMax; ++key)
        changes.emplace_back(QString::number(key), QString());
    app->WriteProfileValues(settings::kSectionArticles, changes);
    return true;
}

int CArticleMainWin::GetRecentCount() const
{
    return recent_ ? recent_->GetCount() : 0;
}

QStringList CArticleMainWin::GetRecentTitles() const
{
    QStringList titles;
    if (!ShownReference() || !recent_)
        return titles;
    for (int i = recent_->GetCount() - 1; i >= 0; --i)
        titles.push_back(fromCp1252(recent_->GetAt(i)->GetTitle()));
    return titles;
}
