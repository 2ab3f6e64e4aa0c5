// qmtool settings: reads or writes one value of a settings file.
#include "Commands.h"

#include "platform/ProfileFile.h"

#include <cstdio>

namespace qmtool {

// FILE comes before the verb, so args[1] decides between get and set. A wrong verb or a wrong
// number of arguments falls through to the usage text and status 2.
int runSettings(const QStringList& args)
{
    if (args.size() == 4 && args[1] == QLatin1String("get")) {
        const qm::ProfileFile file(args[0]);
        // This control character is the default handed to getString, which tells an absent key
        // from one with an empty value: the latter prints a blank line and returns 0.
        const QString missing = QStringLiteral("\x01");
        const QString value = file.getString(args[2], args[3], missing);
        if (value == missing) {
            std::fprintf(stderr, "no key \"%s\" in section \"%s\"\n", qPrintable(args[3]),
                         qPrintable(args[2]));
            return 1;
        }
        std::printf("%s\n", value.toLocal8Bit().constData());
        return 0;
    }
    if ((args.size() == 4 || args.size() == 5) && args[1] == QLatin1String("set")) {
        qm::ProfileFile file(args[0]);
        // With four arguments the value is nullopt, which deletes the key; an empty fifth argument
        // is still passed on as a value.
        const std::optional<QString> value =
            args.size() == 5 ? std::optional<QString>(args[4]) : std::nullopt;
        if (!file.writeString(args[2], args[3], value)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(args[0]));
            return 1;
        }
        return 0;
    }
    std::fprintf(stderr, "usage: qmtool settings FILE get SECTION KEY\n"
                         "       qmtool settings FILE set SECTION KEY [VALUE]  (no VALUE deletes)\n");
    return 2;
}

} // namespace qmtool
