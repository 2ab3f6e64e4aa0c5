#pragma once

// Picture records laid out byte by byte from the record table (independent of the builder's
// writer), the media stores they are kept in, and the fakes a picture document talks to.

#include "data/store/CompressedGraphic.h"
#include "media/MediaServices.h"
#include "ui/UiKit.h"

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qmtest {

struct HandHotSpot {
    int top, left, bottom, right;
    std::uint32_t value;
    std::uint16_t kind;
};

struct HandNamedItem {
    std::uint16_t kind;
    std::uint32_t value;
};

/// The fields of one record; `build()` lays them out after the 136-byte header in the order
/// title, caption, credit, hot spots, named items, text table, group table, texts, members.
struct HandRecord {
    std::uint32_t rin = 1'000'100;
    std::uint32_t article = 101;
    char permission = 'Y';
    std::string title = "Red planet";
    std::string caption;
    std::string credit;
    std::vector<HandHotSpot> hotSpots;
    std::vector<HandNamedItem> namedItems;
    std::vector<std::string> texts;
    std::vector<std::vector<std::pair<std::string, std::uint32_t>>> groups;
    /// Components 1 to 4: offset, uncompressed size, compressed size in the data file.
    std::array<std::array<std::uint32_t, 3>, 4> components{};

    QByteArray build() const;
};

/// Header offsets of the record's fields, for damaging them.
namespace at {
inline constexpr int kTitle = 16, kCaption = 24, kCaptionLength = 28, kCredit = 32,
                     kCreditLength = 36, kHotSpots = 40, kHotSpotCount = 48, kNamedItems = 52,
                     kNamedItemCount = 60, kTexts = 64, kTextCount = 72, kGroups = 76,
                     kGroupCount = 84;
}

/// The media stores of two discs in a temporary folder ("disc1/", "disc2/"), written when
/// installed; installs them, a recording warning sink and `downloader` as the media services
/// and a window kit that records its messages, for the object's life.
class MediaStoresFixture {
public:
    MediaStoresFixture();
    ~MediaStoresFixture();

    /// Adds a record to the store of `disc`.
    void add(int disc, std::uint32_t key, const QByteArray& record);
    /// Adds a compressed picture to the data file of `disc`; returns where it lies.
    std::array<std::uint32_t, 3> addComponent(int disc, const QByteArray& data);
    /// Writes both stores and installs them (again).
    void install(qm::OnlineItemDownloader* downloader = nullptr);

    QStringList warnings;    ///< texts of the media warning sink
    QStringList kitMessages; ///< texts the window kit showed

private:
    class Kit;
    struct Disc;
    QTemporaryDir dir_;
    std::map<int, std::unique_ptr<Disc>> discs_;
    std::unique_ptr<CMediaStores> stores_;
    std::unique_ptr<Kit> kit_;
};

/// A one-colour GIF of the given size, from the builder's encoder.
QByteArray solidGif(int width, int height);

} // namespace qmtest
