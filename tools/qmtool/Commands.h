#pragma once

// The sub-commands of qmtool. Each takes the arguments after its name and returns the exit
// code; each lives in a file of its own. To add one, declare it here and list it in main.cpp.

#include <QStringList>

namespace qmtool {

struct Command {
    const char* name;
    const char* arguments; ///< shown in the usage text
    const char* summary;
    int (*run)(const QStringList& arguments);
};

/// Keys and sizes of a compressed record store.
int storeList(const QStringList& arguments);
/// One uncompressed record of a store, to a file or to standard output.
int storeExtract(const QStringList& arguments);
/// A "GR" picture record's header and tables.
int grShow(const QStringList& arguments);

/// A key given in decimal or, with "0x", in hexadecimal; prints an error when it is not one.
bool parseKey(const QString& text, std::uint32_t& key);

} // namespace qmtool
