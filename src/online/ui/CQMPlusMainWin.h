#pragma once

// The What's Online window ("Quillmark Plus Main Window", feature 8009). Its introduction
// screen shows the title, the month the updates reach, the animated Update Now button and six
// section buttons, each with its sentence. Five sections open a page over the whole window,
// made on first use and kept; Web Liner sends the reader to the product's web site after the
// leave popup. Pages are steps of the back/forward history (CQMPlusStateObj).

#include "online/UpdatedThrough.h"
#include "online/ui/CQMPlusPageWnd.h"
#include "online/ui/OnlinePageServices.h"
#include "ui/CQMMainWin.h"

#include <QPointer>
#include <array>
#include <functional>
#include <optional>

class CCloud;
class CQMPlusStateObj;
class CRollOverButton;
class CUpdateNowButton;

namespace qm {
struct PlusSection;
}

class CQMPlusMainWin : public CQMMainWin {
    Q_OBJECT
public:
    static constexpr int kFeatureId = 8009;
    static constexpr int kLeftMargin = 10;
    static constexpr int kPageCount = 5;
    static constexpr int kFirstPageId = 9;

    /// What the window reaches outside itself. Empty members take the program's own: the
    /// connection manager of the application services, the leave popup, message boxes.
    struct Options {
        /// The download folder and whether an ISP is configured (the "updated through" month).
        std::function<QString()> downloadFolder;
        std::function<bool()> ispConfigured;
        /// The connection manager's offline state.
        std::function<bool()> ispOffline;
        /// The leave popup: 1 for OK.
        std::function<int()> confirmLeave;
        std::function<bool(const QString&)> launchBrowser;
        std::function<void(const QString&)> showMessage;
        /// Update Now (command 1), the program's run when empty; the run reads and then clears
        /// the confirmation flag.
        std::function<void(CQMPlusMainWin&)> updateNow;
        /// Makes the page `pageId` (hidden, a child of the window), or null when it cannot.
        std::function<CQMPlusPageWnd*(int pageId, CQMPlusMainWin&)> makePage;
    };

    CQMPlusMainWin();
    ~CQMPlusMainWin() override;

    void SetOptions(Options options);

    bool CreateFeatureWindow(const QRect& rect, QWidget* parent) override;
    void Print() override;
    void Copy() override;
    bool OnUpdateCopy() const override;
    void SelectAll() override;
    bool OnUpdateSelectAll() const override;
    void Activate(bool becomingCurrent) override;
    void AdoptTabWindow(QWidget* tab) override;
    int OpenFeature(int featureId, int mode) override;

    /// Runs command `id`: 1 Update Now, 2 to 6 a section's page, 7 Web Liner.
    void OnCommand(int id);

    CUpdateNowButton* updateNowButton() const { return updateNow_; }
    /// The section button with command id `id` (2 to 7).
    CRollOverButton* sectionButton(int id) const;
    CQMPlusPageWnd* currentPage() const { return currentPage_; }
    /// The page `pageId` (9 to 13) if it was made.
    CQMPlusPageWnd* page(int pageId) const;

    /// The next Update Now run asks before it downloads.
    bool confirmUpdate() const { return confirmUpdate_; }
    void SetConfirmUpdate(bool confirm) { confirmUpdate_ = confirm; }

    std::optional<qm::YearMonth> updatedThrough() const { return updatedThrough_; }
    /// Looks for the newest month in brief again ("QM:UPDATE LASTUPDATE").
    void RefreshUpdatedThrough();

    /// The registered messages of the update processing and the downloads.
    static int UpdateFlagFileMessage();
    static int UpdateMiniArticlesMessage();
    static int UpdateLastUpdateMessage();
    static int ArticleDownloadedMessage();

protected:
    bool OnPrivateMessage(qm::MessageEvent& message) override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool CreateButtons();
    void LayOut();
    void PaintIntroduction(QPainter& painter);
    void PaintBackground(QPainter& painter);
    void OpenSection(const qm::PlusSection& section);
    void WebLiner();
    void RestoreState(std::unique_ptr<CQMPlusStateObj> state);
    void ShowPage(CQMPlusPageWnd* page);
    void HidePage();
    CQMPlusPageWnd* MakePage(int pageId);
    /// What the search pages reach: the window's own services.
    OnlinePageServices PageServices();
    int UpdateNowLeft() const;
    void ShowMessage(const QString& text);
    QWidget* Frame() const;
    CCloud* Cloud() const;
    QString DownloadFolder() const;
    CQMPlusPageWnd* MakeMonthInBriefPage(); // in CQMPlusMainWinMonth.cpp

    Options options_;
    CUpdateNowButton* updateNow_ = nullptr;
    std::array<CRollOverButton*, 6> sectionButtons_{};
    int screenClass_ = 1;
    QPointer<CQMPlusPageWnd> currentPage_;
    std::array<QPointer<CQMPlusPageWnd>, kPageCount> pages_{};
    bool confirmUpdate_ = false;
    bool updating_ = false;
    std::optional<qm::YearMonth> updatedThrough_;
};
