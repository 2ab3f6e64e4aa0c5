/*
 * Reads rich text in a single pass and writes it into a QTextDocument as formatted runs.
 * SetRtfDocument() resets the document, then drives a Reader: run() walks the bytes and finish()
 * writes whatever text is left. Characters gather in text_ and share the current format_, so
 * flush() has to come before each change of format or paragraph. Opening a shown group saves the
 * format on a stack and closing it brings that format back.
 */
#include "online/ui/RtfDocument.h"

#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <vector>

namespace qm {

namespace {

constexpr double kDefaultPoints = 10.0;

/// Control words a group may start with and still be shown.
constexpr std::array<std::string_view, 15> kKeptWords = {
    "rtf",  "ansi", "b", "i",  "ul",   "ulnone", "fs",     "plain",
    "pard", "par",  "f", "cf", "deff", "deftab", "deflang"};

// The match is exact and takes the word without its number, as peekWord() returns it.
bool isKept(std::string_view word)
{
    for (std::string_view kept : kKeptWords)
        if (kept == word)
            return true;
    return false;
}

// The defaults are also what "\plain" returns to.
struct Format {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    double points = kDefaultPoints;
};

class Reader {
public:
    Reader(QTextDocument& document, const QByteArray& rtf)
        : cursor_(&document)
        , rtf_(rtf)
    {
    }

    void run()
    {
        while (pos_ < rtf_.size()) {
            const char c = rtf_[pos_];
            if (c == '{') {
                ++pos_;
                openGroup();
            } else if (c == '}') {
                ++pos_;
                // Written out before the outer format comes back, or the group's last words would
                // lose their own formatting.
                flush();
                if (stack_.empty())
                    return; // the document's own group closed: nothing after it counts
                format_ = stack_.back();
                stack_.pop_back();
            } else if (c == '\\') {
                controlWord();
            } else if (c == '\r' || c == '\n') {
                // Raw line breaks only wrap the source; paragraphs come from "\par".
                ++pos_;
            } else {
                text_ += QChar::fromLatin1(c);
                ++pos_;
                // Text outside the Latin-1 range comes through \'hh; plain bytes are ASCII.
            }
        }
    }

private:
    // Called with pos_ just past the brace. A skipped group pushes no format, because skipGroup()
    // also consumes its closing brace and run() never sees it.
    void openGroup()
    {
        // A group whose first control word is outside the kept set is skipped whole.
        if (pos_ < rtf_.size() && rtf_[pos_] == '\\') {
            const std::string_view word = peekWord();
            if (!word.empty() && !isKept(word)) {
                skipGroup();
                return;
            }
            // "\*" has no letters, so its word is empty and the star needs its own test. A group
            // starting with an escape such as "\'e9" has an empty word too, but is shown.
            if (word.empty() && pos_ + 1 < rtf_.size() && rtf_[pos_ + 1] == '*') {
                skipGroup();
                return;
            }
        }
        flush();
        stack_.push_back(format_);
    }

    /// The letters of the control word at pos_ (which holds the backslash).
    std::string_view peekWord() const
    {
        // Stops at the first character that is not a letter: "\fs20" gives "fs".
        qsizetype end = pos_ + 1;
        while (end < rtf_.size() && std::isalpha(static_cast<unsigned char>(rtf_[end])))
            ++end;
        return std::string_view(rtf_.constData() + pos_ + 1, static_cast<size_t>(end - pos_ - 1));
    }

    /// Skips to the end of the group just opened, escapes included.
    void skipGroup()
    {
        // Starts at 1 for the brace already read. In "{\fonttbl{\f0 Arial;}}" the depth goes 1, 2,
        // 1, 0. The character after a backslash is stepped over, so "\}" closes nothing, and a
        // group that is never closed takes the rest of the input.
        int depth = 1;
        while (pos_ < rtf_.size() && depth > 0) {
            const char c = rtf_[pos_++];
            if (c == '\\')
                ++pos_;
            else if (c == '{')
                ++depth;
            else if (c == '}')
                --depth;
        }
    }

    void controlWord()
    {
        ++pos_; // the backslash
        if (pos_ >= rtf_.size())
            return;
        const char c = rtf_[pos_];
        if (c == '\\' || c == '{' || c == '}') {
            text_ += QChar::fromLatin1(c);
            ++pos_;
            return;
        }
        if (c == '\'') {
            hexCharacter();
            return;
        }
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++pos_; // control symbols such as "\~" or "\-" are dropped
            return;
        }
        const qsizetype start = pos_;
        while (pos_ < rtf_.size() && std::isalpha(static_cast<unsigned char>(rtf_[pos_])))
            ++pos_;
        const std::string_view word(rtf_.constData() + start, static_cast<size_t>(pos_ - start));
        bool hasNumber = false;
        int number = 0;
        const bool negative = pos_ < rtf_.size() && rtf_[pos_] == '-';
        if (negative)
            ++pos_;
        while (pos_ < rtf_.size() && std::isdigit(static_cast<unsigned char>(rtf_[pos_]))) {
            hasNumber = true;
            // The cap keeps a long run of digits from overflowing: the largest value before
            // clamping is 100000 * 10 + 9.
            number = std::min(number * 10 + (rtf_[pos_] - '0'), 100000);
            ++pos_;
        }
        if (negative)
            number = -number;
        // Only one blank is taken; a second one is text.
        if (pos_ < rtf_.size() && rtf_[pos_] == ' ')
            ++pos_; // the delimiting blank belongs to the word
        apply(word, hasNumber, number);
    }

    void hexCharacter()
    {
        ++pos_; // the quote
        // Both digits must be present. If they are not valid hex, pos_ stays on them and they are
        // read as ordinary text.
        if (pos_ + 2 > rtf_.size())
            return;
        bool ok = false;
        const int value = rtf_.mid(pos_, 2).toInt(&ok, 16);
        if (!ok)
            return;
        pos_ += 2;
        const char byte = static_cast<char>(value);
        // Windows-1252 differs from Latin-1 between 80 and 9f: "\'92" is a curly apostrophe,
        // U+2019. Where Qt has no such decoder, the value itself serves as the code point.
        QStringDecoder decoder("windows-1252");
        text_ += decoder.isValid() ? decoder(QByteArray(1, byte)) : QString(QChar(value));
    }

    void apply(std::string_view word, bool hasNumber, int number)
    {
        // A bare switch or a nonzero number turns the attribute on: "\b" and "\b1" start bold,
        // "\b0" ends it.
        const bool on = !hasNumber || number != 0;
        Format next = format_;
        if (word == "par") {
            // Pending text belongs to the paragraph now ending, so it goes in before the new
            // block.
            flush();
            cursor_.insertBlock();
            return;
        }
        if (word == "tab") {
            text_ += u'\t';
            return;
        }
        if (word == "b")
            next.bold = on;
        else if (word == "i")
            next.italic = on;
        else if (word == "ul")
            next.underline = on;
        else if (word == "ulnone")
            next.underline = false;
        else if (word == "fs" && hasNumber && number >= 2 && number <= 400)
            next.points = number / 2.0;
        else if (word == "plain")
            next = Format{};
        else
            return; // every other control word is dropped
        // The gathered text still has the old format and must be written before format_ changes.
        flush();
        format_ = next;
    }

    void flush()
    {
        if (text_.isEmpty())
            return;
        QTextCharFormat format;
        format.setFontWeight(format_.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(format_.italic);
        format.setFontUnderline(format_.underline);
        format.setFontPointSize(format_.points);
        cursor_.insertText(text_, format);
        text_.clear();
    }

public:
    void finish() { flush(); }

private:
    QTextCursor cursor_;
    // Held by reference, so the bytes must outlive the reader.
    const QByteArray& rtf_;
    qsizetype pos_ = 0;
    Format format_;
    std::vector<Format> stack_;
    QString text_;
};

} // namespace

void SetRtfDocument(QTextDocument& document, const QByteArray& rtf)
{
    document.clear();
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(kDefaultPoints);
    // flush() sets weight, slant, underline and size but no family, so the typeface comes from
    // this default.
    document.setDefaultFont(font);
    Reader reader(document, rtf);
    reader.run();
    reader.finish();
}

} // namespace qm
