#pragma once

// A hidden movie window that plays one sound clip and tells its parent when the clip has ended:
// MM_MCINOTIFY with MCI_NOTIFY_SUCCESSFUL when it ends by itself or is finished, with
// MCI_NOTIFY_FAILURE when the player finds out late that the clip cannot be played.

#include "media/ui/CQTWin.h"

class CQTAudioWin : public CQTWin {
    Q_OBJECT
public:
    explicit CQTAudioWin(QWidget* parent = nullptr);
    /// Tells the frame that nothing plays any more and finishes the clip.
    ~CQTAudioWin() override;

    /// The hidden window "QTAudioWin" in `parent`; false when the player is not ready.
    bool Create(QWidget* parent);
    /// Opens and starts the clip: 0 when it plays, 1 when it cannot be opened.
    int Play(const QString& path);
    /// Stops the clip and tells the frame and the parent.
    void Finish();

    bool IsClipPlaying() const { return clipPlaying_; }

protected:
    void PlayingChanged(bool playing) override;
    void OpenFailed() override;
    bool event(QEvent* event) override;

private:
    void endClip(int notify);

    bool clipPlaying_ = false;
};
