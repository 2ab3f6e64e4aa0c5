#pragma once

// One reader per program file and user. The first start listens on a local socket named after
// the program; a later start connects, asks the first to come to the front and ends, once the
// first has answered that it did. A reader that is ending stops listening first and answers no
// request, so a start made while it ends starts the reader anew instead of ending with it.

#include <QLocalServer>
#include <QObject>

namespace qm {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    /// `key` tells programs apart (the program file's path).
    explicit SingleInstance(const QString& key, QObject* parent = nullptr);
    ~SingleInstance() override;

    /// True when another instance answered that it came to the front (or took the request and
    /// is too busy to answer yet). Otherwise, also when that instance ended without taking it,
    /// this instance starts listening for later starts and false is returned.
    bool HandOverToRunningInstance();
    /// Called when the program begins to end: later starts are no longer handed over here, and
    /// requests not yet answered are dropped, so those starts go on by themselves.
    void StopListening();

signals:
    /// A later start asked this instance to come to the front; it is told it did once the
    /// connected slots have run, unless one of them stopped the listening.
    void activationRequested();

private:
    QString name_;
    QLocalServer server_;
};

} // namespace qm
