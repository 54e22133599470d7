// A hash set that is walked in insertion order, with the guarantees of OrderedMap.
#pragma once

#include "foundation/ordered_map.h"

namespace Qel {

// A map whose keys are the members; its bool values carry no meaning. Order, lookup and the check
// against changes during a walk all come from the map.
template <class Key>
class OrderedSet {
    using Map = OrderedMap<Key, bool>;

public:
    using key_type = Key;
    using value_type = Key;
    using KeyView = typename Map::KeyView;

    // Wraps the map's const iterator and shows only the key, so members cannot be altered in
    // place, which would put them out of step with their hashes.
    struct iterator {
        using iterator_category = std::forward_iterator_tag;
        using value_type = Key;
        using difference_type = std::ptrdiff_t;
        using pointer = const Key*;
        using reference = const Key&;

        const Key& operator*() const { return Entry->first; }
        // The map iterator returns its old position, which is wrapped again as the result.
        iterator operator++(int) { return {Entry++}; }
        bool operator==(const iterator&) const = default;

        iterator& operator++()
        {
            ++Entry;
            return *this;
        }

        typename Map::const_iterator Entry;
    };
    using const_iterator = iterator;

    OrderedSet() = default;
    OrderedSet(std::initializer_list<Key> keys)
    {
        for (const Key& key : keys) {
            // Unlike a map's list, repeats are passed over and the first one keeps its place: {3,
            // 1, 3} walks as 3, 1.
            insert(key);
        }
    }

    iterator begin() const { return {Members.begin()}; }
    iterator end() const { return {Members.end()}; }
    std::size_t size() const { return Members.size(); }
    bool empty() const { return Members.empty(); }
    bool contains(const KeyView& key) const { return Members.contains(key); }

    /// Whether the key is new.
    bool insert(const KeyView& key) { return Members.try_emplace(key).second; }
    bool erase(const KeyView& key) { return Members.erase(key); }
    void clear() { Members.clear(); }

    std::vector<Key> ToVector() const { return Members.Keys(); }
    // Order counts, as in the map: {1, 2} differs from {2, 1}.
    bool operator==(const OrderedSet&) const = default;

private:
    Map Members;
};

} // namespace Qel
