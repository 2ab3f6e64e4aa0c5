/*
 * Parses the text form of pictures and maps into Picture and DrawCommand values. readPictureKey()
 * takes one key and its value at a time, offers it to readClipKey() first and then tries the
 * general keys; readDrawCommand() turns one drawing line into a command. Some keys count only for
 * maps or certain clip kinds, so pic.map and pic.clip.kind must be set before those keys are read.
 * Input that breaks a rule tested here throws std::invalid_argument.
 */
#include "builder/PictureSyntax.h"

#include "builder/ContentReader.h"
#include "builder/ContentSyntax.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

namespace qm::content {

using namespace syntax;

namespace {

HotSpot hotSpot(std::string_view value)
{
    auto words = splitWords(value);
    // Six words is the least for every kind: four edges, the kind and at least one word for it.
    // Link and sound take exactly one, a caption the rest of the line.
    if (words.size() < 6)
        throw std::invalid_argument("hotspot wants LEFT TOP RIGHT BOTTOM link|caption|sound ...");
    HotSpot h;
    h.left = toInt(words[0], "left");
    h.top = toInt(words[1], "top");
    h.right = toInt(words[2], "right");
    h.bottom = toInt(words[3], "bottom");
    if (h.right <= h.left || h.bottom <= h.top)
        throw std::invalid_argument("hotspot rectangle is empty");
    if (words[4] == "link" && words.size() == 6) {
        h.kind = HotSpot::Kind::Link;
        h.target = words[5];
        if (!articleNumber(h.target))
            mediaCode(h.target);
    } else if (words[4] == "caption") {
        h.kind = HotSpot::Kind::Caption;
        h.text = rest(value, words[5]);
    } else if (words[4] == "sound" && words.size() == 6) {
        h.kind = HotSpot::Kind::Sound;
        const int sound = toInt(words[5], "sound number");
        if (sound <= 0)
            throw std::invalid_argument("a sound number is above 0");
        h.sound = static_cast<std::uint32_t>(sound);
    } else {
        throw std::invalid_argument("hotspot kind is link, caption or sound");
    }
    return h;
}

// One `caption:` line: bold and italic runs; an empty line ends a paragraph.
void addCaptionLine(Picture& pic, std::string_view value)
{
    if (value.empty()) {
        // A break is the caption's length at that point. Empty lines before any text or after
        // another empty line add none, so a break is never recorded twice.
        if (!pic.caption.empty() &&
            (pic.captionBreaks.empty() || pic.captionBreaks.back() != pic.caption.size()))
            pic.captionBreaks.push_back(pic.caption.size());
        return;
    }
    const RichText line = ContentReader::parseRichText(value);
    if (!line.links.empty())
        throw std::invalid_argument("a caption holds no links");
    // Lines are joined by a space, also across a break: "One", an empty line and "Two" give "One
    // Two" with a break at 3.
    if (!pic.caption.empty())
        pic.caption += ' ';
    for (Run run : line.runs) {
        if (run.style != Style::Bold && run.style != Style::Italic)
            throw std::invalid_argument("a caption has bold and italic runs only");
        // Runs count from the start of their line, so they move by what stands before it, the
        // joining space included: in the case above by 4. This must happen before the line's text
        // is appended.
        run.start += pic.caption.size();
        pic.captionRuns.push_back(run);
    }
    pic.caption += line.text;
}

// `CODE Name it is listed under`
ListMember listMember(std::string_view value)
{
    const auto words = splitWords(value);
    if (words.size() < 2)
        throw std::invalid_argument("a list member wants CODE and a name");
    ListMember m{std::string(words[0]), std::string(rest(value, words[1]))};
    if (!articleNumber(m.code))
        mediaCode(m.code);
    return m;
}

// `NOTE[:BEATS] ...`: a note name with its octave (A4 = 440 Hz; "#" or "b" after the name),
// or "-" for a rest.
std::vector<Note> notes(std::string_view value)
{
    // A letter's place in this string is its semitone above C: C 0, D 2, E 4, F 5, G 7, A 9, B 11.
    // The spaces stand for the black keys, which are reached with # or b.
    static constexpr std::string_view kNames = "C D EF G A B";
    std::vector<Note> out;
    for (std::string_view word : splitWords(value)) {
        Note n;
        // The beats are cut off first, so a rest can have them too: "-:2" is a rest of two beats.
        const auto colon = word.find(':');
        if (colon != std::string_view::npos) {
            n.beats = toInt(word.substr(colon + 1), "beats");
            if (n.beats < 1 || n.beats > 16)
                throw std::invalid_argument("a note lasts 1 to 16 beats");
            word = word.substr(0, colon);
        }
        if (word != "-") {
            const auto name = word.empty() ? std::string_view::npos : kNames.find(word[0]);
            if (name == std::string_view::npos || word[0] == ' ')
                throw std::invalid_argument("bad note \"" + std::string(word) + "\"");
            int semitone = int(name);
            word.remove_prefix(1);
            if (!word.empty() && (word[0] == '#' || word[0] == 'b')) {
                semitone += word[0] == '#' ? 1 : -1;
                word.remove_prefix(1);
            }
            const int octave = toInt(word, "octave");
            if (octave < 1 || octave > 7)
                throw std::invalid_argument("a note's octave is 1 to 7");
            // A4 is 9 semitones above C4, so its exponent is 0 and it gives 440 Hz. C5 gives (0 -
            // 9 + 12) / 12 = 0.25, about 523 Hz. A flat on C makes semitone -1, which is the B of
            // the octave below.
            n.hz = 440.0 * std::pow(2.0, (semitone - 9 + 12 * (octave - 4)) / 12.0);
        }
        out.push_back(n);
    }
    if (out.empty())
        throw std::invalid_argument("notes wants at least one note");
    return out;
}

// False means that the key is no clip key for this kind of clip. readPictureKey() then tries its
// own keys, so `scene` on a picture that is no movie ends as an unknown key. A matching key with a
// bad value throws instead.
bool readClipKey(Picture& pic, std::string_view key, std::string_view value)
{
    const bool movie = pic.clip.kind == Clip::Kind::Animation || pic.clip.kind == Clip::Kind::Video;
    if (key == "scene" && movie) {
        const auto words = splitWords(value);
        if (words.size() != 2)
            throw std::invalid_argument("scene wants NAME SECONDS");
        pic.clip.scene = words[0];
        pic.clip.seconds = toInt(words[1], "seconds");
        if (pic.clip.seconds < 1 || pic.clip.seconds > 20)
            throw std::invalid_argument("a movie lasts 1 to 20 seconds");
    } else if (key == "module" && pic.clip.kind == Clip::Kind::Simulation) {
        pic.clip.module = std::string(value);
    } else if (key == "notes" && pic.clip.kind != Clip::Kind::None) {
        pic.clip.notes = notes(value);
    } else if (key == "beat" && pic.clip.kind != Clip::Kind::None) {
        pic.clip.beatMs = toInt(value, "beat");
        if (pic.clip.beatMs < 50 || pic.clip.beatMs > 2000)
            throw std::invalid_argument("a beat is 50 to 2000 ms");
    } else {
        return false;
    }
    return true;
}

} // namespace

// A repeated group, overlay, hotspot or caption key adds to what is there; the other keys replace
// the earlier value.
void readPictureKey(Picture& pic, std::string_view key, std::string_view value)
{
    if (readClipKey(pic, key, value))
        return;
    if (key == "title") {
        pic.title = value;
    } else if (key == "panorama") {
        pic.panorama = value;
    } else if (key == "disc") {
        pic.disc = toInt(value, "disc");
        if (pic.disc != 1 && pic.disc != 2)
            throw std::invalid_argument("disc is 1 or 2");
    } else if (key == "article") {
        pic.article = articleRef(value);
    } else if (key == "size") {
        auto words = splitWords(value);
        if (words.size() != 2)
            throw std::invalid_argument("size wants width and height");
        pic.width = toInt(words[0], "width");
        pic.height = toInt(words[1], "height");
        if (pic.width < 16 || pic.height < 16 || pic.width > 2000 || pic.height > 2000)
            throw std::invalid_argument("size out of range (16 to 2000)");
    } else if (key == "caption") {
        addCaptionLine(pic, value);
    } else if (key == "credit") {
        pic.credit = value;
    } else if (key == "print") {
        if (value != "yes" && value != "no")
            throw std::invalid_argument("print is yes or no");
        pic.printable = value == "yes";
    } else if (key == "copy") {
        if (value != "yes" && value != "no")
            throw std::invalid_argument("copy is yes or no");
        pic.copyable = value == "yes";
    } else if (key == "group") {
        pic.group.push_back(listMember(value));
    } else if (key == "overlay") {
        pic.overlays.push_back(listMember(value));
    } else if (key == "hotspot") {
        pic.hotSpots.push_back(hotSpot(value));
    } else if (key == "zoomout" && pic.map) {
        pic.zoomOut = mediaCode(value);
    } else if (key == "area" && pic.map) {
        auto words = splitWords(value);
        if (words.size() != 4)
            throw std::invalid_argument("area wants WEST NORTH EAST SOUTH");
        std::array<double, 4> a{};
        for (int k = 0; k < 4; ++k)
            a[k] = toDouble(words[k], "area");
        // The drawer's mapPoint() divides by both differences, so neither may be 0, and the order
        // keeps west at the left and north at the top.
        if (a[0] >= a[2] || a[1] <= a[3])
            throw std::invalid_argument("area must have WEST < EAST and NORTH > SOUTH");
        pic.area = a;
    } else {
        throw std::invalid_argument("unknown picture key \"" + std::string(key) + "\"");
    }
}

DrawCommand readDrawCommand(std::string_view l, bool map)
{
    DrawCommand d;
    // A quoted label ends the line.
    const std::size_t quote = l.find('"');
    // For example, text 10 20 12 #000000 "Rome" sets d.text to Rome and leaves five words to be
    // matched below. The length test refuses a lone quote mark that would both open and close the
    // label.
    if (quote != std::string_view::npos) {
        if (l.back() != '"' || l.size() - quote < 2)
            throw std::invalid_argument("label must be one quoted text at the end");
        d.text = l.substr(quote + 1, l.size() - quote - 2);
        l = trim(l.substr(0, quote));
    }
    auto words = splitWords(l);
    d.op = words[0];
    // Accepts "none" or # and six hex digits. The cast is needed because isxdigit() is undefined
    // for negative char values.
    auto colour = [&](std::string_view w) {
        if (w != "none" &&
            !(w.size() == 7 && w[0] == '#' && std::all_of(w.begin() + 1, w.end(), [](char c) {
                  return std::isxdigit(static_cast<unsigned char>(c));
              })))
            throw std::invalid_argument("bad colour \"" + std::string(w) + "\"");
        d.colours.emplace_back(w);
    };
    auto numbers = [&](std::size_t from, std::size_t count) {
        for (std::size_t k = from; k < from + count; ++k)
            d.numbers.push_back(toDouble(words[k], "number"));
    };
    // Each X,Y word becomes two numbers in a row, which the drawer reads back as pairs.
    auto points = [&](std::size_t from) {
        if (words.size() - from < 2)
            throw std::invalid_argument(d.op + " wants at least two points");
        for (std::size_t k = from; k < words.size(); ++k) {
            const std::size_t comma = words[k].find(',');
            if (comma == std::string_view::npos)
                throw std::invalid_argument("point wants X,Y");
            d.numbers.push_back(toDouble(words[k].substr(0, comma), "x"));
            d.numbers.push_back(toDouble(words[k].substr(comma + 1), "y"));
        }
    };
    const std::size_t n = words.size();
    // The number of words is part of each match, so a known op with too few or too many ends in
    // the error at the bottom.
    if (d.op == "background" && n == 2) {
        colour(words[1]);
    } else if ((d.op == "rect" || d.op == "ellipse") && n >= 6 && n <= 8) {
        numbers(1, 4);
        // Words 5 and 6 are fill and outline. A width is word 7 and therefore needs both colours;
        // it becomes the fifth number, where the drawer looks for it.
        for (std::size_t k = 5; k < std::min<std::size_t>(n, 7); ++k)
            colour(words[k]);
        if (n == 8)
            numbers(7, 1);
    } else if (d.op == "line" && (n == 6 || n == 7)) {
        numbers(1, 4);
        colour(words[5]);
        if (n == 7)
            numbers(6, 1);
    } else if (d.op == "polygon" && n >= 4) {
        colour(words[1]);
        points(2);
    } else if (d.op == "polyline" && n >= 5) {
        colour(words[1]);
        // The width goes in before the points, so it is number 0 and the first point is numbers 1
        // and 2.
        numbers(2, 1);
        points(3);
    } else if (d.op == "text" && (n == 5 || (n == 6 && words[5] == "bold")) && !d.text.empty()) {
        numbers(1, 3);
        colour(words[4]);
        d.bold = n == 6;
    } else if (d.op == "label" && map && n == 5 && !d.text.empty()) {
        numbers(1, 3);
        colour(words[4]);
    } else if (d.op == "graticule" && map && n == 3) {
        colour(words[1]);
        numbers(2, 1);
    } else if (d.op == "places" && map && (n == 2 || (n == 3 && words[2] == "unnamed"))) {
        colour(words[1]);
        d.bold = n == 2; // names shown
    } else {
        throw std::invalid_argument("bad drawing command \"" + std::string(l) + "\"");
    }
    return d;
}

} // namespace qm::content
