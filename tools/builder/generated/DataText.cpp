/*
 * Reads a whole data file into memory as raw bytes, line ends included, and lower-cases text byte
 * by byte, so its length never changes.
 */
#include "builder/generated/DataText.h"

#include <QFile>
#include <cctype>
#include <stdexcept>

namespace qm::generated {

std::string readDataFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return file.readAll().toStdString();
}

std::string lowerCase(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

} // namespace qm::generated
