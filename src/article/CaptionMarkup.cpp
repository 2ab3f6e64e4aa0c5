/*
 * Turns a caption's control bytes into paragraph and style tags in one pass, carrying the open
 * styles and the number of returns so far from byte to byte.
 */
#include "article/CaptionMarkup.h"

namespace qm {

std::string captionToMarkup(std::string_view caption)
{
    constexpr char kReturn = 13;
    constexpr unsigned char kStyleOff = 128, kItalicOn = 129, kBoldOn = 130;
    std::string markup;
    bool italic = false;
    bool bold = false;
    int returns = 0;
    for (const char c : caption) {
        if (c == '\0')
            break;
        const auto byte = static_cast<unsigned char>(c);
        if (c == kReturn) {
            markup += ++returns % 2 == 1 ? "</P>" : "<P>";
        } else if (byte == kItalicOn) {
            markup += "<I>";
            italic = true;
        } else if (byte == kBoldOn) {
            markup += "<STRONG>";
            bold = true;
        } else if (byte == kStyleOff) {
            // With nothing open this byte adds nothing, and clearing both flags keeps a second one
            // from closing the same style again.
            if (italic)
                markup += "</I>";
            if (bold)
                markup += "</STRONG>";
            italic = bold = false;
        } else {
            markup += c;
        }
    }
    return markup + "<P>";
}

} // namespace qm
