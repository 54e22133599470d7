// Filters over sequences that keep the order of their elements.
#pragma once

#include <functional>
#include <type_traits>
#include <unordered_set>
#include <vector>

namespace Qel::ListExtensions {

/// The first element for each key, in the order of `source`. `keySelector` is a function or a member pointer.
template <class Sequence, class KeySelector>
auto DistinctBy(const Sequence& source, KeySelector keySelector)
{
    using Element = std::remove_cvref_t<decltype(*std::begin(source))>;
    std::unordered_set<std::remove_cvref_t<std::invoke_result_t<KeySelector&, const Element&>>> seen;
    std::vector<Element> distinct;
    for (const Element& element : source) {
        if (seen.insert(std::invoke(keySelector, element)).second) {
            distinct.push_back(element);
        }
    }
    return distinct;
}

} // namespace Qel::ListExtensions
