#pragma once

// One reader per program file and user. The first start listens on a local socket named after
// the program; a later start connects, asks the first to come to the front and ends.

#include <QLocalServer>
#include <QObject>

namespace qm {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    /// `key` tells programs apart (the program file's path).
    explicit SingleInstance(const QString& key, QObject* parent = nullptr);
    ~SingleInstance() override;

    /// True when another instance answered and was asked to come to the front. Otherwise this
    /// instance starts listening for later starts and false is returned.
    bool HandOverToRunningInstance();

signals:
    /// A later start asked this instance to come to the front.
    void activationRequested();

private:
    QString name_;
    QLocalServer server_;
};

} // namespace qm
