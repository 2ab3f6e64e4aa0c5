#pragma once

// One reader per program file and user. The reader holds a lock file for as long as its
// process lives, and listens on a local socket named after the program, both in the user's
// runtime folder (platform/RuntimeFolder.h), whatever TMPDIR says; only the start that
// takes the lock becomes the reader, so two starts at the same moment give one reader. A later
// start asks the reader through the socket to come to the front and ends once the reader has
// answered that it did. A reader that is ending stops listening and answers no request but
// keeps the lock until its process has ended (its last saves done): a start made then waits,
// and becomes the reader once the ending one is gone.

#include "platform/InstanceLock.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QObject>

namespace qm {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    /// What a start became.
    enum class Outcome {
        HandedOver, ///< the running reader came to the front (or took the request and is too
                    ///< busy to answer yet): this start ends
        Reader,     ///< this start is the reader and listens for later starts
        StillHeld,  ///< another reader still holds the place, taking no requests (it is
                    ///< ending, or starting and not yet listening), when the wait ran out or
                    ///< the program was asked to quit meanwhile
    };

    /// `key` tells programs apart (the program file's path).
    explicit SingleInstance(const QString& key, QObject* parent = nullptr);
    ~SingleInstance() override;

    /// Settles what this start is; while another reader holds the place and takes no request,
    /// waits for it (running the event loop) up to `wait`.
    Outcome Claim(QDeadlineTimer wait = QDeadlineTimer(QDeadlineTimer::Forever));
    /// True when this start goes no further: handed over to the running reader (or the program
    /// was asked to quit while it waited). False when it is the reader.
    bool HandOverToRunningInstance() { return Claim() != Outcome::Reader; }
    /// Called when the program begins to end: later starts are no longer handed over here, and
    /// requests not yet answered are dropped, so those starts wait for this reader to end.
    void StopListening();
    /// The place of the reader stays taken until the process has ended, also after this object
    /// has gone: a later start does not become a reader while anything of this one runs.
    void KeepPlaceUntilProcessEnds() { lock_.KeepUntilProcessEnds(); }

signals:
    /// A later start asked this instance to come to the front; it is told it did once the
    /// connected slots have run, unless one of them stopped the listening.
    void activationRequested();

private:
    /// True when the reader listening now took the request.
    bool AskRunningReader();
    void Listen();

    QString name_;
    QLocalServer server_;
    InstanceLock lock_;
};

} // namespace qm
