#pragma once

// The place of the Browse Media window until it arrives: besides its name it shows the title of
// the item it is asked to show and plays that item's movie (with the movie's bar) or sound clip,
// so the discs' movies and clips can be seen and heard from the article's media strip and the
// search results. The toolbar's Stop, hiding the window or another item stops what plays.

#include "shell/StandInWindows.h"

#include <memory>

class CGrfDocument;
class CGrfQTWin;
class CQTAudioWin;
class CReference;

namespace qm {

class StandInMediaWin : public StandInFeatureWin {
    Q_OBJECT
public:
    StandInMediaWin();
    ~StandInMediaWin() override;

    CGrfQTWin* Movie() const { return movie_.get(); }
    CQTAudioWin* Clip() const { return clip_.get(); }

protected:
    bool OnPrivateMessage(MessageEvent& message) override;
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void showItem(const CReference& item);
    void stopItem();

    QString itemTitle_;
    std::unique_ptr<CGrfDocument> document_;
    std::unique_ptr<CGrfQTWin> movie_;
    std::unique_ptr<CQTAudioWin> clip_;
};

} // namespace qm
