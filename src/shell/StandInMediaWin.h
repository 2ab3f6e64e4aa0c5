#pragma once

// The place of the Browse Media window until it arrives: besides its name it shows the title of
// the item it is asked to show and shows that item's picture in the picture window (live hot
// spots, print and copy), or plays its movie (with the movie's bar) or sound clip, so the discs'
// pictures, movies and clips can be seen and heard from the article's media strip and the
// search results. The toolbar's Stop, hiding the window or another item stops what plays.

#include "shell/StandInWindows.h"

#include <memory>

class CGrfDocument;
class CGrfPictureWin;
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
    /// The picture window while a picture is shown, else null.
    CGrfPictureWin* Picture() const;

    void Print() override;
    bool CanPrint() const override;
    void Copy() override;
    bool OnUpdateCopy() const override;

protected:
    bool OnPrivateMessage(MessageEvent& message) override;
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showItem(const CReference& item);
    void stopItem();
    bool showPicture();
    void placePicture();

    QString itemTitle_;
    std::unique_ptr<CGrfDocument> document_;
    std::unique_ptr<CGrfQTWin> movie_;
    std::unique_ptr<CQTAudioWin> clip_;
    std::unique_ptr<CGrfPictureWin> picture_; // kept hidden between pictures
};

} // namespace qm
