// qmtool: inspects the reader's data from the command line. Each sub-command shows one file
// format or engine at work.
#include <QCoreApplication>

#include <cstdio>
#include <cstring>

int runArtSheet(int argc, char** argv);

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "artsheet") == 0)
        return runArtSheet(argc, argv);
    QCoreApplication app(argc, argv);
    std::fprintf(stderr, "usage: qmtool <command> [arguments]\n"
                         "  artsheet <screen class 0-2> <out.png>   sheet of the generated art\n");
    return 2;
}
