// qmtool: inspects the reader's data from the command line. Each sub-command shows one file
// format or engine at work.
#include "Commands.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>

namespace {

const qmtool::Command kCommands[] = {
    {"store-list", "<store>", "list a store's keys and sizes (store = folder/name, no extension)",
     qmtool::storeList},
    {"store-extract", "<store> <key> [<file>]", "write one uncompressed record",
     qmtool::storeExtract},
    {"gr-show", "<store> <key>", "print a GR picture record's header and tables", qmtool::grShow},
};

int usage()
{
    std::fprintf(stderr, "usage: qmtool <command> [arguments]\n\ncommands:\n");
    for (const auto& c : kCommands)
        std::fprintf(stderr, "  %s %s\n      %s\n", c.name, c.arguments, c.summary);
    return 2;
}

} // namespace

namespace qmtool {

bool parseKey(const QString& text, std::uint32_t& key)
{
    bool ok = false;
    key = text.toUInt(&ok, 0);
    if (!ok)
        std::fprintf(stderr, "qmtool: not a key: %s\n", qPrintable(text));
    return ok;
}

} // namespace qmtool

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments();
    if (arguments.size() < 2)
        return usage();
    const QString name = arguments.at(1);
    arguments.remove(0, 2);
    for (const auto& c : kCommands) {
        if (name == QLatin1String(c.name))
            return c.run(arguments);
    }
    std::fprintf(stderr, "qmtool: unknown command %s\n", qPrintable(name));
    return usage();
}
