#pragma once

// The movie of a picture document, with the document's hot spots live on top of it. A click on
// a link hot spot opens its target through the frame's parent chain; the pointer over a hot spot
// shows the hand. Hot spots are tested in the movie's own coordinates, scaled from the size it
// is shown at, so they stay on their places when the movie is enlarged or reduced.

#include "media/ui/CQTWin.h"

#include <QRect>
#include <optional>

class CGrfDocument;

class CGrfQTWin : public CQTWin {
    Q_OBJECT
public:
    static constexpr int kHotSpotCursor = 262;

    struct CreateParams {
        CGrfDocument* document = nullptr; // not owned
        QWidget* parent = nullptr;
        QRect rect;
    };

    explicit CGrfQTWin(QWidget* parent = nullptr);

    /// Opens the document's movie from its media folder (asking for the disc). False when the
    /// folder is not found (silently) or the movie cannot be shown ("Unable to create movie
    /// window.").
    bool Create(const CreateParams& params);

    /// The movie's colour file: its path with "rgb" for the last three characters.
    QString ColorFilePath() const { return colorPath_; }
    /// The point of the movie under window point `pos`.
    QPoint ToMovie(QPoint pos) const;
    /// The feature window that opens a hot-spot target of `kind`; none for other kinds.
    static std::optional<int> FeatureForKind(std::uint32_t kind);

protected:
    void OpenFailed() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void openHotSpot(int hot);

    CGrfDocument* document_ = nullptr;
    QString colorPath_;
    bool capturing_ = false;
};
