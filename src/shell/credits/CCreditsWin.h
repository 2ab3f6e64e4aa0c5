#pragma once

// The About box ("About Quillmark 2003"): a 567 x 160 band with the product title, the
// maker's legal notice and three picture buttons. Acknowledgments or Credits stretches the
// window to the screen height less 60 pixels and shows that text, read from disc 1
// ("qm03ack.htm", "qm03crd.htm"), in a framed read-only mini-article view under the band;
// Shrink goes back to the band, Close ends the window. When the texts cannot be read the band
// still shows, with a notice in place of the buttons that have no text.

#include "ui/CGenericTabWinDialog.h"

#include <QRect>
#include <QString>
#include <array>
#include <string>

class CMiniArtThumb;
class CRollOverButton;

class CCreditsWin : public CGenericTabWinDialog {
    Q_OBJECT
public:
    enum Command : int {
        kAcknowledgments = 11041,
        kCredits = 11042,
        kClose = 11043,
        kShrink = 11044,
        kContributors = 11050,
    };
    static constexpr int kBandWidth = 567;
    static constexpr int kBandHeight = 160;
    static constexpr int kTopMargin = 15;
    static constexpr int kSideMargin = 25;
    static constexpr int kButtonSizeBitmap = 189;
    static constexpr const char* kCreditsFile = "qm03crd.htm";
    static constexpr const char* kAcknowledgmentsFile = "qm03ack.htm";
    static const QString kLegalNotice;
    static const QString kMissingTextsNotice;

    CCreditsWin();
    ~CCreditsWin() override;

    bool InitDialog() override;
    /// Carries out command `id` (the buttons' and 11050).
    void OnCommand(int id);

    bool IsExpanded() const { return expanded_; }
    const QString& SectionName() const { return sectionName_; }
    CMiniArtThumb* CreditsPane() const { return credits_; }
    CMiniArtThumb* AcknowledgmentsPane() const { return acknowledgments_; }
    CRollOverButton* Button(int id) const;
    QRect PaneRect() const { return paneRect_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createButtons();
    /// Reads `file` of disc 1 into `text` and makes its pane; none when it cannot be read.
    CMiniArtThumb* loadPane(const char* file, std::string& text, const QString& folder);
    void layoutChildren();
    void showSection(int id);
    void shrink();
    void centreOnScreen();
    QRect screenRect() const;

    std::array<CRollOverButton*, 4> buttons_{};
    QSize buttonSize_;
    QRect sectionNameRect_;
    QString sectionName_;
    QRect paneRect_;
    bool expanded_ = false;
    CMiniArtThumb* acknowledgments_ = nullptr;
    CMiniArtThumb* credits_ = nullptr;
    std::string creditsText_;
    std::string acknowledgmentsText_;
};
