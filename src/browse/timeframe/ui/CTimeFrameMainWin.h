#pragma once

// Time Frame's main window ("Main Time Frame Window", feature 8006): the status strip across
// the top, the result grid below it and the time machine panel floating over the grid. It
// restores navigation states, pushes one when it becomes current, and runs the period of a
// "tf:" link (QMM_TIMEFRAMEGOTO) that the article text sends through the frame.

#include "ui/CQMMainWin.h"

#include <QRect>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class CReferenceList;
class CThumbView;
class CTimeMachineWnd;
class CTimeStatWnd;
class CTFStateObj;

namespace qm {
class ThumbnailMaker;
}

class CTimeFrameMainWin : public CQMMainWin {
    Q_OBJECT
public:
    static constexpr int kFeatureId = 8006;
    static constexpr int kStripHeight = 40;

    CTimeFrameMainWin();
    ~CTimeFrameMainWin() override;

    /// Options the window is built with; tests replace the search and the era file.
    struct Options {
        std::function<void(const QString&, CReferenceList&)> keywordSearch;
        std::function<std::optional<std::string>()> eraSource;
        qm::ThumbnailMaker* thumbnails = nullptr; ///< not owned; null: the application's
    };
    void SetOptions(Options options) { options_ = std::move(options); }

    bool CreateFeatureWindow(const QRect& rect, QWidget* parent) override;
    void Print() override;

    CTimeStatWnd* GetStrip() const { return strip_; }
    CTimeMachineWnd* GetPanel() const { return panel_; }
    CThumbView* GetGrid() const { return grid_; }

protected:
    bool OnPrivateMessage(qm::MessageEvent& message) override;
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    void OnRestoreState(std::unique_ptr<CTFStateObj> state);
    void OnActivate();
    void OnTimeFrameGoto(const QString* link);
    void ShowSelf();
    void LayOut();

    Options options_;
    CTimeStatWnd* strip_ = nullptr;
    CTimeMachineWnd* panel_ = nullptr;
    CThumbView* grid_ = nullptr;
    QSize laidOut_;
};
