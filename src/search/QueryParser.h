#pragma once

// The query parser of the keyword search. A word query with boolean and proximity operators,
// parentheses, quoted phrases and switches is checked and rewritten, as text, into the internal
// form the keyword engine evaluates: operands joined by operator codes, each with its scope
// and distance, every right operand in parentheses. For example, with the default scope
// sentence, "cat or dog and mouse" becomes "CAT&s0(MOUSE)|(DOG&s0(MOUSE))".
//
// Texts are Windows-1252 bytes.

#include <optional>
#include <string>
#include <string_view>

namespace qm {

/// Operator types; the value is the index of the internal code.
enum QpType : int {
    QpAndSentence = 0,
    QpAndParagraph,
    QpAndWord,
    QpAndHeading,
    QpAndArticle,
    QpNotSentence,
    QpNotParagraph,
    QpNotWord,
    QpNotHeading,
    QpNotArticle,
    QpAnd,
    QpNot,
    QpOr,
    QpSwitch,
};

/// The switch operator's code in the internal form.
inline constexpr char kQpSwitchCode = '\xED';

struct QpSplit {
    int type = 0;
    int distance = 0;
    std::string left;
    std::string right;
};

struct QpScope {
    int number = 0; ///< 0 negation, 1 word, 2 sentence, 3 paragraph, 4 heading, 5 article
    int distance = 0;
    std::string inside;
};

/// Upper case of Windows-1252 text, byte for byte.
std::string upperCp1252(std::string_view text);

class QueryParser {
public:
    static constexpr std::size_t kMaxText = 2047; ///< longest query and intermediate text

    /// The internal form of `query`, or nothing after a reported error.
    std::optional<std::string> parse(std::string_view query);

    /// Default scope of "and", "near", "&", "not", "without" and "!": 1 word, 2 sentence,
    /// 3 paragraph, 4 heading, 5 article.
    void setScope(int scope);
    int scope() const { return scope_; }

    /// Splits at the rightmost top-level operator of the user's operator words and symbols.
    std::optional<QpSplit> splitQuery(std::string_view text);
    /// Splits at the rightmost top-level operator code of the internal form.
    std::optional<QpSplit> split(std::string_view text);
    /// The scope wrapper that makes up the whole text, if it is one.
    static std::optional<QpScope> scopeOf(std::string_view text);
    /// Drops surrounding spaces and parentheses that enclose the whole text. The result views
    /// `text`, so it must not outlive what `text` points to.
    static std::string_view trim(std::string_view text);

private:
    std::optional<QpSplit> splitWith(std::string_view text, bool user);
    void error(const char* message);
    std::string pass1(std::string_view text);
    std::string pass2(std::string_view text);
    std::string pass3(std::string_view text);
    std::string wrapperPrefixOfScope() const;

    int scope_ = 2;
    bool errorReported_ = true; ///< only a parse reports, and only its first error
    bool tooLong_ = false;
};

} // namespace qm
