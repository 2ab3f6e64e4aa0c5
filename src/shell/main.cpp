#include "platform/TerminationSignals.h"
#include "shell/CQMApp.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    qm::quitOnTerminationSignals();
    CQMApp reader(CQMApp::Options{});
    // Start-up runs inside the event loop, so that a quit request ends it even while one of
    // its message boxes is up.
    QTimer::singleShot(0, &reader, [&reader] {
        if (!reader.InitInstance())
            QCoreApplication::exit(reader.GetExitCode());
    });
    const int code = QApplication::exec();
    reader.ExitInstance();
    return code;
}
