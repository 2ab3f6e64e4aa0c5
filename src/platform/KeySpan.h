#pragma once

// The span search shared by the indexes whose keys name blocks of words (the keyword index's
// pages, the dictionary's blocks): bisect the ascending keys for the word, then take the run
// from the lowest key not below the word through the first key above it.

#include <functional>
#include <utility>

namespace qm {

/// `compare(i)` compares the word with key i (0 to `highest`, at least 0): negative when the
/// word is below the key, positive when above, 0 when it matches. Returns (first, last): the
/// lowest key not below the word through the first key above it, or through `highest` when no
/// key lies above the word.
std::pair<int, int> findKeySpan(int highest, const std::function<int(int)>& compare);

} // namespace qm
