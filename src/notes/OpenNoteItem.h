#pragma once

// Opens the item a sticky note belongs to, by the item's kind: an article or a table at the
// note's place, a map, a media item through the Browse Media window. What is opened is posted
// to the frame, which owns it.

#include <QString>

struct CStickyNote;
class QObject;

#include <cstdint>
#include <memory>

class CReference;

namespace qm {

/// The reference of item `rin` from the application's factory; null when it is refused.
std::unique_ptr<CReference> NoteItemReference(std::uint32_t rin);

/// Posts the request for `note`'s item to `frame`. Answers the reader's message when the item
/// cannot be opened ("Bad Media Type in Topic " and the item's link), else empty.
QString OpenNoteItem(const CStickyNote& note, QObject* frame);

} // namespace qm
