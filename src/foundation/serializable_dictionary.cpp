/*
 * Formats and throws the two errors of CopyTo, which keeps the message building out of the class
 * template.
 */
#include "foundation/serializable_dictionary.h"

#include <fmt/format.h>

namespace Qel::SerializableDictionaryDetail {

// An index equal to `length` does not get here: CopyTo accepts it, and it is enough for an empty
// map.
void ThrowCopyIndexOutOfRange(int index, int length)
{
    throw std::out_of_range(fmt::format("index = {0} array.Length = {1}", index, length));
}

void ThrowCopyTooSmall(int count, int length)
{
    throw std::invalid_argument(fmt::format("The number of elements in the dictionary ({0}) is greater than the "
                                            "available space from index to the end of the destination array {1}.",
                                            count, length));
}

} // namespace Qel::SerializableDictionaryDetail
