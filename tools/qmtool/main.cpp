// qmtool: inspects the reader's data from the command line. Each sub-command shows one file
// format or engine at work.
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::fprintf(stderr, "usage: qmtool <command> [arguments]\n");
    return 2;
}
