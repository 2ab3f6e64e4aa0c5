#include "platform/TerminationSignals.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    qm::quitOnTerminationSignals();
    QMainWindow frame;
    frame.setWindowTitle(QStringLiteral("Quillmark 2003 (Select)"));
    frame.resize(800, 600);
    frame.show();
    return app.exec();
}
