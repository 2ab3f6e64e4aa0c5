#pragma once

// The program's stop window for online requests: the window kit's modal stop window over the
// frame, its Stop button over the toolbar's and its status line over the frame's.

#include "online/StopWindow.h"

#include <memory>

class CModalStopWnd;
class CRollOverButton;
class QWidget;

class ModalStopWindow : public qm::StopWindow {
public:
    ModalStopWindow(QWidget* frame, QWidget* toolbar, CRollOverButton* stopButton,
                    QWidget* statusLine);
    ~ModalStopWindow() override;

    bool PumpMessages() override;
    bool WaitMessages(int maxWaitMs) override;
    bool IsStopped() const override;
    void SetStatusText(const QString& text) override;
    void SetProgress(int percent) override;

private:
    std::unique_ptr<CModalStopWnd> window_;
};
