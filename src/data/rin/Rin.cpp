/*
 * Translates between RINs and file codes and answers questions about a RIN's kind, all from one
 * constant table. A file code is matched against the code masks, and its number plus the row's
 * base gives the RIN. In the other direction the RIN is printed as nine digits, matched against
 * the RIN masks, and its remainder by the row's modulus gives the item number. Nothing is cached,
 * so each question searches the table again.
 */
#include "data/rin/Rin.h"

#include <array>
#include <cstdio>

namespace {

struct RinTypeRow {
    const char* rinMask;
    const char* codeMask;
    const char* format; // one integer conversion, used to print and to scan the item number
    std::uint32_t base;
    std::uint32_t modulus;
    std::uint16_t iconId;
    std::uint32_t flags;
};

// Bits of the table's own flags column, with values unlike those of MediaType, so the two must not
// be mixed.
enum RinFlag : std::uint32_t {
    kArticle = 0x1,
    kMedia = 0x2,
    kPicture = 0x4,
    kMap = 0x8,
    kVideo = 0x10,
    kAudio = 0x20,
    kSimulation = 0x40,
    kWebSite = 0x80,
    kUpdate = 0x100,
    kTimeline = 0x200,
    kQtvr = 0x400,
    kBubble = 0x800,
    kAnimation = 0x1000,
};

// Searched in order, first match wins. The '#' in the second position of every RIN mask covers
// the online mark, so an online copy has the row of its disc item.
constexpr std::array<RinTypeRow, 17> kRinTypes = {{
    {"0#0######", "######", "%06d", 0, 1'000'000, 0, kArticle},
    {"0#1######", "pc######", "pc%06d", 1'000'000, 1'000'000, 4032, kMedia | kPicture},
    {"0#2######", "lr######", "lr%06d", 2'000'000, 1'000'000, 4032, kMedia | kPicture},
    {"0#3######", "mp######", "mp%06d", 3'000'000, 1'000'000, 143, kPicture | kMap},
    {"0#401####", "am00####", "am00%04d", 4'010'000, 10'000, 4030, kMedia | kAnimation},
    {"0#402####", "vd00####", "vd00%04d", 4'020'000, 10'000, 4031, kMedia | kVideo},
    {"0#403####", "si00####", "si00%04d", 4'030'000, 10'000, 4033, kMedia | kSimulation},
    {"0#404####", "qr00####", "qr00%04d", 4'040'000, 10'000, 4035, kMedia | kQtvr},
    {"0#405####", "bu00####", "bu00%04d", 4'050'000, 10'000, 4035, kMedia | kBubble},
    {"0#406####", "tm00####", "tm00%04d", 4'060'000, 10'000, 330, kTimeline},
    {"0#5######", "yb######", "yb%06d", 5'000'000, 1'000'000, 0, kArticle},
    {"0#6######", "au######", "au%06d", 6'000'000, 1'000'000, 187, kMedia | kAudio},
    {"0#7######", "sy######", "sy%06d", 7'000'000, 1'000'000, 0, kArticle},
    {"0#8######", "ma######", "ma%06d", 8'000'000, 1'000'000, 0, kArticle},
    {"0#9######", "in######", "in%06d", 9'000'000, 1'000'000, 0, kPicture},
    {"1#0######", "ws######", "ws%06d", 100'000'000, 1'000'000, 0, kWebSite},
    {"1#1######", "up######", "up%06d", 101'000'000, 1'000'000, 0, kUpdate},
}};

const RinTypeRow& rowOf(std::uint32_t rin)
{
    // FindTypeRow throws when no row fits, so the index is always within the table.
    return kRinTypes[static_cast<std::size_t>(CRin(rin).FindTypeRow())];
}

} // namespace

CRinException::CRinException(int code)
    : code_(code)
{
}

const char* CRinException::what() const noexcept
{
    return code_ == kFileCodeFitsNoRow ? "file code fits no RIN type" : "RIN fits no RIN type";
}

void ThrowRinException(int code)
{
    throw CRinException(code);
}

std::string qm::monthlyFeatureCode(int year, int month)
{
    char code[32];
    // The hundreds digit of the year is lost: 1998 and month 5 give "yb198905", 2003 and month 5
    // give "yb203905". The fixed 9 fills the code up to the six digits its mask asks for.
    std::snprintf(code, sizeof code, "yb%01d%02d9%02d", year / 1000, year % 100, month);
    return code;
}

bool MatchRinMask(std::string_view text, std::string_view mask)
{
    // Equal lengths also keep the mask index below in range.
    if (text.size() != mask.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (mask[i] == '#' ? (c < '0' || c > '9') : c != mask[i])
            return false;
    }
    return true;
}

CRin::CRin(std::string_view fileCode, bool online)
    : rin_(0)
{
    for (const RinTypeRow& row : kRinTypes) {
        if (!MatchRinMask(fileCode, row.codeMask))
            continue;
        // The mask guarantees digits where the format converts, so the scan cannot fail.
        const std::string code(fileCode);
        int number = 0;
        if (std::sscanf(code.c_str(), row.format, &number) != 1)
            ThrowRinException(CRinException::kFileCodeFitsNoRow);
        // For "am000012" the scan gives 12. Adding the base 4,010,000 makes 4,010,012, and the
        // online mark makes it 14,010,012.
        rin_ = static_cast<std::uint32_t>(number) + row.base + (online ? kOnlineMark : 0);
        return;
    }
    ThrowRinException(CRinException::kFileCodeFitsNoRow);
}

int CRin::FindTypeRow() const
{
    char digits[16];
    // Zero padding puts every digit where the masks expect it: RIN 12 becomes "000000012" and fits
    // the first row. A RIN above 999,999,999 prints ten digits and fits none.
    std::snprintf(digits, sizeof digits, "%09lu", static_cast<unsigned long>(rin_));
    for (std::size_t i = 0; i < kRinTypes.size(); ++i) {
        if (MatchRinMask(digits, kRinTypes[i].rinMask))
            return static_cast<int>(i);
    }
    // Gaps between the rows end here too, such as 4,000,000 or 4,070,000.
    ThrowRinException(CRinException::kRinFitsNoRow);
}

std::string CRin::GetFileCode() const
{
    const RinTypeRow& row = rowOf(rin_);
    char code[16];
    // The bases and the online mark are multiples of the modulus, so the remainder is the bare
    // item number. Both 4,010,012 and 14,010,012 give 12 and print "am000012".
    std::snprintf(code, sizeof code, row.format, static_cast<int>(rin_ % row.modulus));
    return code;
}

int CRin::GetTypeOrdinal() const
{
    return FindTypeRow() + 1;
}
std::uint16_t CRin::GetIconId() const
{
    return rowOf(rin_).iconId;
}

bool CRin::hasFlag(std::uint32_t flag) const
{
    // A RIN without a row throws here instead of answering false, and so do the questions built on
    // it.
    return (rowOf(rin_).flags & flag) != 0;
}

bool CRin::IsArticle() const
{
    // Four rows carry this flag: the plain six-digit codes and those starting with yb, sy and ma.
    return hasFlag(kArticle);
}
bool CRin::IsMedia() const
{
    return hasFlag(kMedia);
}
bool CRin::IsPicture() const
{
    // Also true for maps and for the "in" row, neither of which counts as media.
    return hasFlag(kPicture);
}
bool CRin::IsMap() const
{
    return hasFlag(kMap);
}
bool CRin::IsVideo() const
{
    return hasFlag(kVideo);
}
bool CRin::IsAudio() const
{
    return hasFlag(kAudio);
}
bool CRin::IsSimulation() const
{
    return hasFlag(kSimulation);
}
bool CRin::IsWebSite() const
{
    return hasFlag(kWebSite);
}
bool CRin::IsUpdate() const
{
    return hasFlag(kUpdate);
}
bool CRin::IsQTVR() const
{
    return hasFlag(kQtvr);
}
bool CRin::IsAnimation() const
{
    return hasFlag(kAnimation);
}
bool CRin::IsQuickTimeMovie() const
{
    // Bubble items are left out although they share the QTVR icon.
    return IsVideo() || IsAnimation() || IsQTVR();
}
