/*
 * Wraps the template search for callers that hold a std::function.
 */
#include "platform/KeySpan.h"

namespace qm {

std::pair<int, int> findKeySpan(int highest, const std::function<int(int)>& compare)
{
    return findKeySpanBy(highest, compare);
}

} // namespace qm
