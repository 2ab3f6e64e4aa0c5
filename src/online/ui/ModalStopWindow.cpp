/*
 * Forwards every stop-window call unchanged to the one CModalStopWnd that the constructor makes
 * and the object owns.
 */
#include "online/ui/ModalStopWindow.h"

#include "ui/CModalStopWnd.h"

ModalStopWindow::ModalStopWindow(QWidget* frame, QWidget* toolbar, CRollOverButton* stopButton,
                                 QWidget* statusLine)
    : window_(std::make_unique<CModalStopWnd>(frame, toolbar, stopButton, statusLine))
{
}

// Defined here because deleting through the unique_ptr needs the complete CModalStopWnd, which the
// header only declares.
ModalStopWindow::~ModalStopWindow() = default;

bool ModalStopWindow::PumpMessages()
{
    return window_->PumpMessages();
}

bool ModalStopWindow::WaitMessages(int maxWaitMs)
{
    return window_->WaitMessages(maxWaitMs);
}

bool ModalStopWindow::IsStopped() const
{
    return window_->stopped();
}

void ModalStopWindow::SetStatusText(const QString& text)
{
    window_->SetStatusText(text);
}

void ModalStopWindow::SetProgress(int percent)
{
    window_->SetProgress(percent);
}
