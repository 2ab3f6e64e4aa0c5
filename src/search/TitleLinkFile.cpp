#include "search/TitleLinkFile.h"

#include "platform/ByteReader.h"

namespace qm {

bool TitleLinkFile::open(const QString& path)
{
    file_.close();
    file_.setFileName(path);
    return file_.open(QIODevice::ReadOnly);
}

std::optional<TitleLink> TitleLinkFile::read(std::uint16_t t)
{
    if (!file_.isOpen() || !file_.seek(qint64(t) * qint64(kTitleLinkSlot)))
        return std::nullopt;
    const QByteArray bytes = file_.read(qint64(kTitleLinkHeader + kTitleLinkTextRead));
    try {
        ByteReader reader(bytes.constData(), std::size_t(bytes.size()), kTitleLinkFile);
        TitleLink link;
        link.link = reader.u32le();
        link.parent = reader.u16le();
        const std::size_t rest = reader.remaining();
        const char* text = bytes.constData() + kTitleLinkHeader;
        std::size_t n = 0;
        while (n < rest && text[n] != '\n' && text[n] != '\0')
            ++n;
        link.title.assign(text, n);
        return link;
    } catch (const FormatError&) {
        return std::nullopt;
    }
}

std::optional<std::uint16_t> TitleLinkFile::readParent(std::uint16_t t)
{
    const std::optional<TitleLink> link = read(t);
    if (!link)
        return std::nullopt;
    return link->parent;
}

} // namespace qm
