// The settings file: read keys of every kind from it, then write a key, delete it and change a
// key of another section, each write read back.
#include "platform/ProfileFile.h"
#include "support/FuzzSupport.h"

#include <QRegularExpression>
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
    // A write changes the first key of that name; a delete removes it, which may bring a
    // later key of the same name to light (the profile semantics), but never the value
    // written.
    const QString written = QStringLiteral("/tmp/qm-fuzz-7f3a9c");
    if (!file.writeString(u"Options", u"SNL", written) ||
        file.getString(u"Options", u"SNL") != written)
        std::abort();
    if (!file.writeString(u"Options", u"SNL", std::nullopt) ||
        file.getString(u"Options", u"SNL") == written)
        std::abort();
    static const QRegularExpression plainKey(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9 _-]*$"));
    if (plainKey.match(key).hasMatch()) {
        if (!file.writeStrings(u"ARTICLES", {{key.trimmed(), QStringLiteral("12")}}) ||
            file.getInt(u"ARTICLES", key.trimmed(), 0) != 12)
            std::abort();
    }
    return 0;
}
