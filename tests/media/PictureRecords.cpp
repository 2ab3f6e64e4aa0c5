/*
 * Builds picture records byte by byte and puts them into media stores on disk for the tests to
 * read back. A test first stores its pictures with addComponent(), copies the returned places into
 * a HandRecord, and passes the result of build() to add(). Both calls only collect in memory;
 * install() writes the index and data files and makes the stores the current media services.
 * Anything added later therefore needs another install(). The fixture's destructor withdraws the
 * global services and window kit.
 */
#include "PictureRecords.h"

#include "builder/GifWriter.h"
#include "data/StoreTestSupport.h"

#include <QImage>
#include <gtest/gtest.h>

namespace qmtest {

// Works in two passes: the first adds up sizes to fix every offset, the second writes in the same
// order. A field changed in one pass must be changed in the other; the two size checks catch a
// mismatch.
QByteArray HandRecord::build() const
{
    // Sizes of the parts after the header, to know every offset before writing.
    const auto textSize = [](const std::string& s) { return std::uint32_t(s.size() + 1); };
    // With the title "Red planet" and no caption or credit, the title takes 11 bytes with its
    // zero, so the caption is at 147, the credit at 148 and the hot spots at 149.
    std::uint32_t pos = 136;
    const std::uint32_t titleAt = pos;
    pos += textSize(title);
    const std::uint32_t captionAt = pos;
    pos += textSize(caption);
    const std::uint32_t creditAt = pos;
    pos += textSize(credit);
    const std::uint32_t hotSpotsAt = pos;
    pos += 16 * std::uint32_t(hotSpots.size());
    const std::uint32_t namedAt = pos;
    pos += 8 * std::uint32_t(namedItems.size());
    const std::uint32_t textTableAt = pos;
    pos += 8 * std::uint32_t(texts.size());
    const std::uint32_t groupTableAt = pos;
    pos += 12 * std::uint32_t(groups.size());
    // The tables come before the texts and groups they point to, so these positions must be known
    // before the tables are written.
    std::vector<std::uint32_t> textAt, groupAt;
    for (const std::string& t : texts) {
        textAt.push_back(pos);
        pos += textSize(t);
    }
    for (const auto& group : groups) {
        groupAt.push_back(pos);
        for (const auto& member : group)
            pos += textSize(member.first) + 4;
    }

    Bytes b;
    b.text("GR").u32be(rin).u32be(article).u32be(0).u8(std::uint8_t(permission)).u8(0);
    b.u32be(titleAt).u32be(0);
    // The length leaves out the terminating zero, which the offsets do count.
    b.u32be(captionAt).u32be(std::uint32_t(caption.size()));
    b.u32be(creditAt).u32be(std::uint32_t(credit.size()));
    b.u32be(hotSpotsAt).u32be(0).u32be(std::uint32_t(hotSpots.size()));
    b.u32be(namedAt).u32be(0).u32be(std::uint32_t(namedItems.size()));
    b.u32be(textTableAt).u32be(0).u32be(std::uint32_t(texts.size()));
    b.u32be(groupTableAt).u32be(0).u32be(std::uint32_t(groups.size()));
    // The file holds the components in the order 3, 4, 1, 2, while the array is in the order 1 to
    // 4. The triples fill bytes 88 to 135: 88 + 4 * 12 = 136.
    for (int c : {3, 4, 1, 2}) {
        for (std::uint32_t v : components[std::size_t(c - 1)])
            b.u32be(v);
    }
    EXPECT_EQ(b.size(), 136u);
    b.cstr(title.c_str()).cstr(caption.c_str()).cstr(credit.c_str());
    for (const HandHotSpot& h : hotSpots) {
        // Negative coordinates keep their bits in the cast and are written as two's complement.
        b.u16be(std::uint16_t(h.top)).u16be(std::uint16_t(h.left));
        b.u16be(std::uint16_t(h.bottom)).u16be(std::uint16_t(h.right));
        b.u32be(h.value).u8(0).u8(0).u16be(h.kind);
    }
    for (const HandNamedItem& n : namedItems)
        b.u8(0).u8(0).u16be(n.kind).u32be(n.value);
    for (std::size_t i = 0; i < texts.size(); ++i)
        b.u32be(textAt[i]).u16be(0).zeros(2);
    for (std::size_t i = 0; i < groups.size(); ++i)
        b.u32be(groupAt[i]).u32be(0).u32be(std::uint32_t(groups[i].size()));
    for (const std::string& t : texts)
        b.cstr(t.c_str());
    for (const auto& group : groups) {
        for (const auto& [name, memberRin] : group)
            b.cstr(name.c_str()).u32be(memberRin);
    }
    // A string with a zero inside fails here, as its full size was counted but only the part
    // before the zero is written.
    EXPECT_EQ(b.size(), pos);
    return b.data();
}

class MediaStoresFixture::Kit : public qm::UiKitHost {
public:
    // Holds a reference to the fixture's list, which is declared before the kit and so outlives
    // it.
    explicit Kit(QStringList& messages)
        : messages_(messages)
    {
    }
    void showMessage(const QString& text) override { messages_ << text; }

private:
    QStringList& messages_;
};

struct MediaStoresFixture::Disc {
    DataFile data;
    std::vector<IndexEntry> entries;
};

// Only discs 1 and 2 exist; the other methods use at(), which throws for any other number.
MediaStoresFixture::MediaStoresFixture()
    : kit_(std::make_unique<Kit>(kitMessages))
{
    discs_[1] = std::make_unique<Disc>();
    discs_[2] = std::make_unique<Disc>();
    qm::setUiKitHost(kit_.get());
}

// Runs before the members are destroyed, so no global pointer is left to the stores or the kit.
MediaStoresFixture::~MediaStoresFixture()
{
    qm::setMediaServices({});
    qm::setUiKitHost(nullptr);
}

void MediaStoresFixture::add(int disc, std::uint32_t key, const QByteArray& record)
{
    Disc& d = *discs_.at(disc);
    d.entries.push_back(d.data.add(key, record));
}

std::array<std::uint32_t, 3> MediaStoresFixture::addComponent(int disc, const QByteArray& data)
{
    // The index entry is not kept, so the picture can be reached only through the returned offset
    // and sizes.
    const IndexEntry e = discs_.at(disc)->data.add(0, data);
    return {e.offset, e.uncompressedSize, e.compressedSize};
}

void MediaStoresFixture::install(qm::OnlineItemDownloader* downloader)
{
    for (auto& [number, disc] : discs_) {
        auto entries = disc->entries;
        // Keys are ordered as signed numbers: 0xFFFFFFFF counts as -1 and comes before 1.
        std::sort(entries.begin(), entries.end(), [](const IndexEntry& a, const IndexEntry& b) {
            return std::int32_t(a.key) < std::int32_t(b.key);
        });
        // Both markers take the same number, giving "/disc1/CompressedMedia1" for disc 1.
        const QString base = dir_.path() + QStringLiteral("/disc%1/CompressedMedia%1").arg(number);
        writeFile(base + ".idx", indexFile(entries));
        writeFile(base + ".dat", disc->data.bytes());
    }
    const QString root = dir_.path();
    stores_ = std::make_unique<CMediaStores>([root](int disc) -> std::optional<QString> {
        return root + QStringLiteral("/disc%1/").arg(disc);
    });
    qm::setMediaServices({stores_.get(), downloader, [this](const QString& t) { warnings << t; }});
}

QByteArray solidGif(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(200, 40, 40));
    const std::vector<std::uint8_t> gif = qm::builder::encodeGif(image, qm::builder::gifPalette());
    // Copies the bytes, as the vector ends with this function.
    return QByteArray(reinterpret_cast<const char*>(gif.data()), qsizetype(gif.size()));
}

} // namespace qmtest
