#pragma once

// The speaker button of an audio thumbnail: a click plays the thumbnail's sound clip in a hidden
// clip window, a second click stops it. One clip window serves every speaker button of the
// program, so at most one clip plays: a click on any button stops the clip that plays.
// The "DSC" setting ("Y") turns the buttons off.

#include "ui/CDibButton.h"

#include <QPointer>
#include <QString>
#include <functional>

class CQTAudioWin;

class CAudioPopUpButton : public CDibButton {
    Q_OBJECT
public:
    static constexpr int kPlayingCursor = 261;

    explicit CAudioPopUpButton(QWidget* parent = nullptr);
    ~CAudioPopUpButton() override;

    void SetClipPath(const QString& path) { clipPath_ = path; }
    QString ClipPath() const { return clipPath_; }

    /// Stops the clip that plays (whichever button started it), or starts this button's clip.
    void Toggle();

    /// The clip window of all speaker buttons, or null when no clip plays.
    static CQTAudioWin* SharedClipWindow();

    /// Shows a message box owned by `owner` with `caption`, `text` and an OK button.
    using MessageBoxFn =
        std::function<void(QWidget* owner, const QString& caption, const QString& text)>;
    /// Replaces the message box (tests); empty restores the standard one.
    static void SetMessageBox(MessageBoxFn show);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void stopSharedClip();

    QString clipPath_;
};
