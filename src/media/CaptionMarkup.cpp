#include "media/CaptionMarkup.h"

#include "data/reference/HitList.h"

namespace qm {

namespace {

/// The hits of one field in list order, from the field's first hit on; the marking ends at the
/// first hit of another field after it.
class FieldHits {
public:
    FieldHits(const CHitList* hits, int field)
        : hits_(hits)
        , count_(hits ? hits->GetCount() : 0)
        , field_(field)
    {
        while (next_ < count_ && !hit_) {
            const CHitLocation* h = hits_->GetAt(std::uint32_t(next_++));
            if (int(h->GetParagraph()) == field_)
                hit_ = h;
        }
    }
    const CHitLocation* current() const { return hit_; }
    void advance()
    {
        hit_ = next_ < count_ ? hits_->GetAt(std::uint32_t(next_++)) : nullptr;
        if (hit_ && int(hit_->GetParagraph()) != field_)
            hit_ = nullptr;
    }

private:
    const CHitList* hits_;
    int count_;
    int field_;
    int next_ = 0;
    const CHitLocation* hit_ = nullptr;
};

} // namespace

std::string buildCaptionMarkup(std::string_view caption, const CHitList* hits, int field)
{
    FieldHits marks(hits, field);
    std::string out;
    out.reserve(caption.size() + 32);
    bool red = false;
    bool italic = false;
    bool bold = false;
    bool paragraphClose = true; // the first carriage return closes, the second opens
    std::size_t i = 0;
    for (; i < caption.size() && caption[i] != '\0'; ++i) {
        // A hit closes at its end; the next one may open at the same place. A hit of no
        // length marks nothing.
        for (const CHitLocation* hit = marks.current(); hit; hit = marks.current()) {
            const std::size_t start = hit->GetStart();
            const std::size_t end = start + hit->GetLength();
            if (red && i == end) {
                out += "</RED>";
                red = false;
                marks.advance();
            } else if (!red && i == start && end > start) {
                out += "<RED>";
                red = true;
                break;
            } else if (!red && end <= start && i >= start) {
                marks.advance();
            } else {
                break;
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
    if (red)
        out += "</RED>"; // a hit that reaches the end of the text closes there
    out += "<P>";
    return out;
}

} // namespace qm
