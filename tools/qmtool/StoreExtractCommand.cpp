/*
 * Looks up one record of a store by its key and writes the bytes that Lookup returns to standard
 * output or to a named file. Errors go to standard error, so piped output holds nothing but the
 * record.
 */
#include "Commands.h"
#include "StoreCommandSupport.h"

#include <QFile>
#include <QSaveFile>

#include <cstdio>

namespace qmtool {

int runStoreExtract(const QStringList& arguments)
{
    std::uint32_t key = 0;
    if (arguments.size() < 2 || arguments.size() > 3) {
        std::fprintf(stderr, "usage: qmtool store-extract STORE KEY [FILE]\n");
        return 2;
    }
    if (!parseKey(arguments.at(1), key))
        return 2;
    const auto store = openStore(arguments.at(0));
    if (!store)
        return 1;
    const auto record = store->Lookup(key);
    if (!record) {
        std::fprintf(stderr, "qmtool: no readable record %u\n", key);
        return 1;
    }
    const auto* bytes = reinterpret_cast<const char*>(record->data());
    const auto size = static_cast<qint64>(record->size());
    if (arguments.size() == 2) {
        QFile out;
        if (!out.open(stdout, QIODevice::WriteOnly) || out.write(bytes, size) != size)
            return 1;
        return 0;
    }
    // QSaveFile collects the data in a temporary file and replaces the target only on commit, so a
    // failed write leaves an existing file as it was.
    QSaveFile out(arguments.at(2));
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes, size) != size || !out.commit()) {
        std::fprintf(stderr, "qmtool: %s: %s\n", qPrintable(arguments.at(2)),
                     qPrintable(out.errorString()));
        return 1;
    }
    return 0;
}

} // namespace qmtool
