// The settings file: read keys of every kind from it, then write a key, delete one and
// change several, each write read back.
#include "platform/ProfileFile.h"
#include "support/FuzzSupport.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qmfuzz::quietReports();
    const auto parts = qmfuzz::splitParts(data, size, 2);
    qm::ProfileFile file(qmfuzz::writeScratch(QStringLiteral("quillmark.ini"), parts[0]));
    const QString key = QString::fromLatin1(parts[1].substr(0, 40));
    for (const char* section : {"Options", "ARTICLES", "Online", "Table Data"}) {
        (void)file.getString(QString::fromLatin1(section), QStringLiteral("1"));
        (void)file.getInt(QString::fromLatin1(section), key, 7);
    }
    if (!file.writeString(u"Options", u"SNL", QStringLiteral("/tmp/notes")) ||
        file.getString(u"Options", u"SNL") != QStringLiteral("/tmp/notes"))
        std::abort();
    if (!file.writeString(u"Options", u"SNL", std::nullopt) ||
        file.getInt(u"Options", u"SNL", -5) != -5)
        std::abort();
    if (!key.trimmed().isEmpty() && !key.contains(QLatin1Char('=')) &&
        !key.contains(QLatin1Char('[')) && !key.contains(QLatin1Char(';'))) {
        if (!file.writeStrings(u"ARTICLES", {{key, QStringLiteral("12")}}) ||
            file.getInt(u"ARTICLES", key.trimmed(), 0) != 12)
            std::abort();
    }
    return 0;
}
