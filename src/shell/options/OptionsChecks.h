#pragma once

// The checks the Options dialog runs on what the reader typed: folders (name, existence,
// creation on request), the word processor and the maximum number of pages. They speak to the
// reader through OptionsPrompts, which the dialog answers with message boxes and tests with a
// script.

#include <QString>
#include <optional>

namespace qm {

class OptionsPrompts {
public:
    virtual ~OptionsPrompts() = default;
    /// A warning with an OK button.
    virtual void Warn(const QString& text) = 0;
    /// A question with OK and Cancel; true for OK.
    virtual bool AskOkCancel(const QString& text) = 0;
};

namespace options {

inline constexpr QChar kSeparator = u'/';

extern const QString kPathEmpty;    // "Path cannot be empty."
extern const QString kInvalidPath;  // string 124 with the list of forbidden characters
extern const QString kAskCreate;    // string 125
extern const QString kCannotCreate; // string 126
extern const QString kFileNotFound; // string 127

/// Whether `folder` avoids the forbidden characters and holds no colon after its first.
bool IsValidPathName(const QString& folder);
/// Whether `folder` exists as a folder (a file of that name does not count).
bool FolderExists(const QString& folder);
/// The checked folder with its trailing separator, or nothing when `folder` was refused (the
/// reader has been told why). A missing folder is created, one level, when the reader agrees.
std::optional<QString> ValidateFolder(const QString& folder, OptionsPrompts& prompts);
/// Whether the word processor `path` exists; tells the reader when it does not.
bool ValidateProgram(const QString& path, OptionsPrompts& prompts);
/// The page count as it is kept: nothing when `text` is refused (empty, longer than five
/// characters or not all decimal digits), values above 65535 as "65535", others as typed.
std::optional<QString> CheckPageCount(const QString& text);

} // namespace options
} // namespace qm
