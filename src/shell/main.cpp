#include "ui/AppReferences.h"
#include "data/reference/Reference.h"
#include "data/rin/Rin.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "platform/TerminationSignals.h"
#include "shell/CBaseWindow.h"
#include "shell/CQMApp.h"

#include <QApplication>
#include <QTimer>

namespace {

/// "--article NUMBER" opens that article once the reader has started; a number with the online
/// mark (10,000,000 added) names the article's online copy, downloaded first.
std::uint32_t articleToOpen(const QStringList& arguments)
{
    const qsizetype at = arguments.indexOf(QStringLiteral("--article"));
    if (at < 0 || at + 1 >= arguments.size())
        return 0;
    bool ok = false;
    const uint number = arguments[at + 1].toUInt(&ok);
    return ok && number < 2 * CRin::kOnlineMark ? number : 0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    qm::quitOnTerminationSignals();
    CQMApp::Options options;
    // A desktop entry or shortcut may ask for the reader to start minimised.
    options.startMinimized = QCoreApplication::arguments().contains(QStringLiteral("--minimized"));
    // The article opens before the start menu's choice, which then shows over it.
    if (const std::uint32_t article = articleToOpen(QCoreApplication::arguments())) {
        options.beforeChoice = [article](QWidget* frame) {
            if (auto reference = qm::makeReference(article, {}))
                qm::sendMessage<CReference>(frame, qm::QMM_OPENREFERENCE, qm::kFeatureArticle,
                                            std::move(reference));
        };
    }
    CQMApp reader(std::move(options));
    // Start-up runs inside the event loop, so that a quit request ends it even while one of
    // its message boxes is up.
    QTimer::singleShot(0, &reader, [&reader] {
        if (!reader.InitInstance()) {
            QCoreApplication::exit(reader.GetExitCode());
            return;
        }
        // Exit, the start menu's delayed exit and closing the frame all end the program; a
        // frame closed while start-up was still under way has ended it already.
        CBaseWindow* frame = reader.GetFrame();
        if (frame->IsClosed()) {
            QCoreApplication::exit(0);
            return;
        }
        QObject::connect(frame, &CBaseWindow::frameClosed, qApp, [] { QCoreApplication::exit(0); });
    });
    const int code = QApplication::exec();
    reader.ExitInstance();
    // A start made now waits until nothing of this reader runs any more.
    reader.KeepPlaceUntilProcessEnds();
    return code;
}
