#pragma once

// References the windows make themselves (recent articles, the fallback article, media items,
// contributors pages). They come from the application's reference factory; while no RIN link
// table is loaded, a RIN's kind is taken from its RIN type and its disc is disc 1, so that the
// items of the discs can still be opened.

#include <cstdint>
#include <memory>
#include <string>

class CReference;
class CReferenceFactory;

namespace qm {

/// The application's reference factory, or a plain one when the application has none.
const CReferenceFactory& referenceFactory();

/// A reference to `rin` titled `title`; null when the RIN fits no RIN type or is refused.
std::unique_ptr<CReference> makeReference(std::uint32_t rin, std::string title);

} // namespace qm
