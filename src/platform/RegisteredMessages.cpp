/*
 * Hands out message ids from one process-wide table, under a mutex so that threads may register
 * names concurrently.
 */
#include "platform/RegisteredMessages.h"

#include <QHash>
#include <QMutex>

namespace qm {

namespace {

constexpr int kFirstRegisteredMessage = 0xC000;

} // namespace

int RegisterMessage(const QString& name)
{
    static QMutex mutex;
    static QHash<QString, int> ids;
    const QMutexLocker lock(&mutex);
    const QString key = name.toCaseFolded();
    const auto it = ids.constFind(key);
    if (it != ids.constEnd())
        return *it;
    // Entries are never removed, so the size gives the next free id: 0xC000, then 0xC001.
    const int id = kFirstRegisteredMessage + static_cast<int>(ids.size());
    ids.insert(key, id);
    return id;
}

} // namespace qm
