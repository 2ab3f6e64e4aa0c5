#pragma once

// One picture of the article's film strip: the media item's small picture in a frame of film.
// Its faces are drawn once: normal (frame 605), focus (frame 604, the picture two pixels
// smaller all round) and hot (frame 339, while the pointer is over it). A press tells the strip
// pane the item's index at once, a double-click likewise.

#include "ui/CCustomDibButton.h"

#include <QImage>
#include <array>

class CMediaListThumbnail : public CCustomDibButton {
    Q_OBJECT
public:
    enum class Look { Normal, Focus, Hot };
    static constexpr unsigned kNormalFrame = 605;
    static constexpr unsigned kLoadedFrame = 606; // loaded with the others, never drawn
    static constexpr unsigned kFocusFrame = 604;
    static constexpr unsigned kHotFrame = 339;

    /// Takes the picture; `index` is the picture's position, passed back with every click.
    CMediaListThumbnail(CDib picture, int index, QWidget* parent);

    static int GetCellWidth() { return 44; }
    static int GetCellHeight() { return 32; }
    int Position() const { return index_; }

    /// The face to show. Pressed faces are not drawn, so a pressed button (which has the
    /// focus) shows its focus face; the hot face only while neither pressed nor checked.
    static Look ChooseLook(bool pressed, bool focused, bool checked, bool hot);
    Look CurrentLook() const;
    const QImage& Face(Look look) const { return faces_[static_cast<std::size_t>(look)]; }

signals:
    void thumbnailClicked(int index);
    void thumbnailDoubleClicked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void renderFaces(const QImage& picture);

    std::array<QImage, 3> faces_;
    int index_;
    bool hot_ = false;
};
