#include "media/CaptionMarkup.h"

#include "data/reference/HitList.h"

namespace qm {

std::string buildCaptionMarkup(std::string_view caption, const CHitList* hits, int field)
{
    // The first hit of this field; the walk goes on through the list from there.
    int next = 0;
    const CHitLocation* hit = nullptr;
    const int count = hits ? hits->GetCount() : 0;
    while (next < count) {
        const CHitLocation* h = hits->GetAt(std::uint32_t(next++));
        if (int(h->GetParagraph()) == field) {
            hit = h;
            break;
        }
    }

    std::string out;
    out.reserve(caption.size() + 32);
    bool italic = false;
    bool bold = false;
    bool paragraphClose = true; // the first carriage return closes, the second opens
    for (std::size_t i = 0; i < caption.size() && caption[i] != '\0'; ++i) {
        if (hit) {
            if (i == hit->GetStart()) {
                out += "<RED>";
            } else if (i == std::size_t(hit->GetStart()) + hit->GetLength()) {
                out += "</RED>";
                hit = next < count ? hits->GetAt(std::uint32_t(next++)) : nullptr;
                if (hit && int(hit->GetParagraph()) != field)
                    hit = nullptr; // another field's hits end the marking
            }
        }
        switch (static_cast<unsigned char>(caption[i])) {
        case 13:
            out += paragraphClose ? "</P>" : "<P>";
            paragraphClose = !paragraphClose;
            break;
        case 129:
            out += "<I>";
            italic = true;
            break;
        case 130:
            out += "<STRONG>";
            bold = true;
            break;
        case 128:
            if (italic)
                out += "</I>";
            if (bold)
                out += "</STRONG>";
            italic = bold = false;
            break;
        default:
            out += caption[i];
            break;
        }
    }
    out += "<P>";
    return out;
}

} // namespace qm
