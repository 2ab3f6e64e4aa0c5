#pragma once

// RINs (resource identification numbers) name every content item. A RIN is read as nine decimal
// digits; a constant table of 17 patterns gives each RIN its kind, the file code that names the
// item on disc and online, and the icon lists show beside it. The second digit is the online
// mark: 10,000,000 added to a RIN names a copy of the item delivered online.

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

/// Content kind bits that a reference carries: one bit set, 0 = untyped (a heading in a list).
enum MediaType : std::uint32_t {
    MEDIA_ARTICLE = 0x100,
    MEDIA_ANIMATION = 0x200,
    MEDIA_VIDEO = 0x400,
    MEDIA_PICTURE = 0x800,
    MEDIA_PICTUREANDSOUND = 0x1000,
    MEDIA_SIMULATION = 0x2000,
    MEDIA_MAP = 0x4000,
    MEDIA_QTVR = 0x8000,
    MEDIA_SOUND = 0x10000,
    MEDIA_TABLE = 0x20000,
    MEDIA_PHOTOBUBBLES = 0x100000,
};

namespace qm {
/// Kinds without a name of their own.
inline constexpr std::uint32_t kMediaNoFile = 0x40000;      ///< a kind file operations refuse
inline constexpr std::uint32_t kMediaMiniArticle = 0x80000; ///< a mini-article
inline constexpr std::uint32_t kMediaTimeline = 0x200000;   ///< a timeline item

/// The file code of the monthly feature article of a month: "yb%01d%02d9%02d" with the year
/// divided by 1000, the year modulo 100 and the month (1-12).
std::string monthlyFeatureCode(int year, int month);
} // namespace qm

/// Thrown when a RIN or a file code fits no row of the RIN type table.
class CRinException : public std::exception {
public:
    enum Code {
        kFileCodeFitsNoRow = 0,
        kRinFitsNoRow = 1,
    };

    explicit CRinException(int code);
    int GetCode() const { return code_; }
    const char* what() const noexcept override;

private:
    int code_;
};

[[noreturn]] void ThrowRinException(int code);

/// The mask test shared by RIN and file-code masks: '#' stands for one decimal digit, any other
/// mask character must be equal; both strings must have the same length.
bool MatchRinMask(std::string_view text, std::string_view mask);

/// One RIN with the questions the type table answers. Every operation except the constructors,
/// GetRin and IsOnlineItem looks the RIN up in the table and throws CRinException
/// (kRinFitsNoRow) when no row fits.
class CRin {
public:
    static constexpr std::uint32_t kOnlineMark = 10'000'000;

    explicit CRin(std::uint32_t rin = 0)
        : rin_(rin)
    {
    }
    /// The RIN of a file code ("pc012345"); `online` adds the online mark. Throws CRinException
    /// (kFileCodeFitsNoRow) when the code fits no row; codes are lower case and compared exactly.
    CRin(std::string_view fileCode, bool online);

    std::uint32_t GetRin() const { return rin_; }

    /// Index (0-based) of the RIN's row in the type table.
    int FindTypeRow() const;
    /// The file code: the item number printed with the row's format ("pc012345").
    std::string GetFileCode() const;
    /// The row's number, 1 to 17 (1 = articles, 10 = timeline items).
    int GetTypeOrdinal() const;
    /// Id of the row's group-icon resource, 0 when the row has none.
    std::uint16_t GetIconId() const;

    bool IsArticle() const;
    bool IsMedia() const;
    bool IsPicture() const;
    bool IsMap() const;
    bool IsVideo() const;
    bool IsAudio() const;
    bool IsSimulation() const;
    bool IsWebSite() const;
    bool IsUpdate() const;
    bool IsQTVR() const;
    bool IsAnimation() const;
    /// Video, animation or QTVR.
    bool IsQuickTimeMovie() const;
    /// The online mark is set; no table look-up, never throws.
    bool IsOnlineItem() const { return (rin_ % 100'000'000) / kOnlineMark == 1; }

private:
    bool hasFlag(std::uint32_t flag) const;

    std::uint32_t rin_;
};
