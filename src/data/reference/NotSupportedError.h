#pragma once

#include <stdexcept>
#include <string>

namespace qm {

/// Thrown for input an operation refuses (a link of another scheme, a kind without a file).
/// Most refusals are silent; when `userMessage` is set the catcher shows it to the reader
/// before abandoning the operation.
class NotSupportedError : public std::runtime_error {
public:
    explicit NotSupportedError(const std::string& what, std::string userMessage = {})
        : std::runtime_error(what)
        , userMessage_(std::move(userMessage))
    {
    }
    const std::string& userMessage() const { return userMessage_; }

private:
    std::string userMessage_;
};

} // namespace qm
