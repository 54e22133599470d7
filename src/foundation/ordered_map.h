// A hash map that is walked in insertion order.
//
// It speaks the standard containers' vocabulary, with these differences:
// - A reference to a value stays good until that entry is erased.
// - Adding or erasing during a walk makes the walk throw, except through `erase(iterator)`.
// - `[]` on a const map throws for an absent key, as `at` does; both name the key.
#pragma once

#include "foundation/enum_names.h"
#include "foundation/hash_slots.h"

#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Qel {

/// A key as it is written in JSON and in error messages.
template <class Key>
std::string KeyText(const Key& key)
{
    // Tested first because a named enum also satisfies the next branch, which would print its
    // number.
    if constexpr (NamedEnum<Key>) {
        return EnumName(key);
    } else if constexpr (std::is_enum_v<Key> || std::is_integral_v<Key>) {
        return std::to_string(static_cast<long long>(key));
    } else if constexpr (std::is_constructible_v<std::string, Key>) {
        return std::string(key);
    } else {
        return "(unnamed)";
    }
}

// Slots finds a slot number by hash, and Entries holds the pair at that number, so the two must
// change together. New entries go at the end and an erased one leaves a null: after adding a, b, c
// and erasing b, Entries is a, null, c and a walk gives a, c. Each pair has its own allocation, so
// growing or packing Entries moves pointers and leaves references to values good.
template <class Key, class Value>
class OrderedMap {
public:
    using key_type = Key;
    using mapped_type = Value;
    using value_type = std::pair<const Key, Value>;
    using KeyView = std::conditional_t<std::is_same_v<Key, std::string>, std::string_view, Key>;

    // Holds a slot number rather than a pointer, together with the map's version at the time it
    // was made.
    template <class Entry>
    class Enumerator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::remove_const_t<Entry>;
        using difference_type = std::ptrdiff_t;
        using pointer = Entry*;
        using reference = Entry&;

        Enumerator() = default;
        // Starting on a freed slot moves on to the next entry, so begin() works when the first
        // entries have been erased, and erase can return an iterator to the slot it has just
        // emptied.
        Enumerator(const OrderedMap& map, std::size_t slot) : Map(&map), Slot(slot), Version(map.Slots.GetVersion())
        {
            SkipFreedSlots();
        }

        // On end() the slot equals the size of Entries, so `at` throws std::out_of_range.
        Entry& operator*() const { return *Map->Entries.at(Slot); }
        Entry* operator->() const { return &**this; }
        // Compares slots alone, so it means something only between iterators of the same map.
        bool operator==(const Enumerator& other) const { return Slot == other.Slot; }

        Enumerator& operator++()
        {
            // Checked before moving, because a change may have renumbered the slots and the next
            // number could then belong to another entry.
            Map->Slots.CheckVersion(Version);
            ++Slot;
            SkipFreedSlots();
            return *this;
        }

        Enumerator operator++(int)
        {
            Enumerator before = *this;
            ++*this;
            return before;
        }

    private:
        friend OrderedMap;

        void SkipFreedSlots()
        {
            // The bound is tested first. With nothing left the slot stops at the size of Entries,
            // which is what end() holds.
            while (Slot < Map->Entries.size() && !Map->Entries[Slot]) {
                ++Slot;
            }
        }

        const OrderedMap* Map = nullptr;
        std::size_t Slot = 0;
        unsigned Version = 0;
    };
    using iterator = Enumerator<value_type>;
    using const_iterator = Enumerator<const value_type>;

    OrderedMap() = default;
    OrderedMap(OrderedMap&&) noexcept = default;
    OrderedMap& operator=(OrderedMap&&) noexcept = default;
    // Adds the entries one by one, so the copy has pairs of its own and no freed slots.
    OrderedMap(const OrderedMap& other) { AddAll(other); }
    // The copy is complete before it is moved in, so a failure while copying leaves this map as it
    // was, and assigning a map to itself works.
    OrderedMap& operator=(const OrderedMap& other) { return *this = OrderedMap(other); }
    OrderedMap(std::initializer_list<value_type> entries) { AddAll(entries); }

    iterator begin() { return {*this, 0}; }
    iterator end() { return {*this, Entries.size()}; }
    const_iterator begin() const { return {*this, 0}; }
    const_iterator end() const { return {*this, Entries.size()}; }

    std::size_t size() const { return static_cast<std::size_t>(Slots.GetCount()); }
    bool empty() const { return Slots.GetCount() == 0; }
    bool contains(const KeyView& key) const { return FindIndex(key) != HashSlots::NoSlot; }
    iterator find(const KeyView& key) { return {*this, IndexOrEnd(key)}; }
    const_iterator find(const KeyView& key) const { return {*this, IndexOrEnd(key)}; }

    Value& at(const KeyView& key) { return Require(key); }
    const Value& at(const KeyView& key) const { return Require(key); }
    const Value& operator[](const KeyView& key) const { return Require(key); }
    // An absent key is added with a value-initialized value, so use Find or contains for a mere
    // look.
    Value& operator[](const KeyView& key) { return try_emplace(key).first->second; }

    /// The value of a key, or null.
    Value* Find(const KeyView& key) { return Lookup(key); }
    const Value* Find(const KeyView& key) const { return Lookup(key); }

    /// A copy of the value of a key, or the fallback.
    Value GetOr(const KeyView& key, Value fallback = {}) const
    {
        const Value* value = Lookup(key);
        return value ? *value : fallback;
    }

    template <class... Args>
    std::pair<iterator, bool> try_emplace(const KeyView& key, Args&&... args)
    {
        // When the key is present, the arguments are not moved from and the value stays as it is.
        if (const int slot = FindIndex(key); slot != HashSlots::NoSlot) {
            return {iterator(*this, slot), false};
        }
        // Built before the map is touched, so a constructor that throws leaves the map unchanged.
        std::unique_ptr<value_type> entry(new value_type(Key(key), Value(std::forward<Args>(args)...)));
        // Packing happens only here, on adding. Both lists must drop their free slots together, or
        // the numbers in Slots would point at the wrong pairs.
        if (Slots.IsMostlyFree()) {
            Slots.Compact();
            std::erase(Entries, nullptr);
        }
        Entries.push_back(std::move(entry));
        // The number from Append must be the index of the pair just pushed. The iterator is
        // constructed after Append has run, so it carries the version that includes this addition.
        return {iterator(*this, Slots.Append(Hash(key))), true};
    }

    /// Adds an entry, or replaces its value in place.
    Value& Set(const KeyView& key, Value value)
    {
        // A replaced value keeps its place in the walk; only a new key goes to the end.
        Value* present = Lookup(key);
        return present ? (*present = std::move(value)) : Add(key, std::move(value));
    }

    /// Adds an entry; throws std::invalid_argument when the key is taken.
    Value& Add(const KeyView& key, Value value)
    {
        const auto [entry, added] = try_emplace(key, std::move(value));
        if (!added) {
            HashSlots::ThrowDuplicateKey(KeyText(key));
        }
        return entry->second;
    }

    bool erase(const KeyView& key)
    {
        const iterator entry = find(key);
        if (entry == end()) {
            return false;
        }
        erase(entry);
        return true;
    }

    // To erase during a walk, go on from the returned iterator: it carries the new version and
    // stands on the next entry. Erasing slot 1 of a, b, c returns one that starts at 1, finds null
    // and moves to c at 2.
    iterator erase(iterator entry)
    {
        // The value's destructor may look at this map, so it runs last.
        const auto doomed = std::move(Entries.at(entry.Slot));
        Slots.Free(static_cast<int>(entry.Slot));
        return {*this, entry.Slot};
    }

    void clear()
    {
        // Held until the function returns, so the destructors of the values find the map already
        // empty.
        const auto doomed = std::exchange(Entries, {});
        Slots.Clear();
    }

    std::vector<Key> Keys() const
    {
        std::vector<Key> keys;
        for (const value_type& entry : *this) {
            keys.push_back(entry.first);
        }
        return keys;
    }

    std::vector<Value> Values() const
    {
        std::vector<Value> values;
        for (const value_type& entry : *this) {
            values.push_back(entry.second);
        }
        return values;
    }

    /// Equal maps hold equal entries in the same order.
    bool operator==(const OrderedMap& other) const { return Keys() == other.Keys() && Values() == other.Values(); }

protected:
    // Hashes the view, so a map with string keys is searched without building a std::string.
    static std::size_t Hash(const KeyView& key) { return std::hash<KeyView>()(key); }

    HashSlots Slots;
    /// By slot; null where the slot is free.
    std::vector<std::unique_ptr<value_type>> Entries;

private:
    int FindIndex(const KeyView& key) const
    {
        // Different keys can hash alike, so a candidate counts only once its key compares equal.
        int slot = Slots.First(Hash(key));
        while (slot != HashSlots::NoSlot && !(Entries[slot]->first == key)) {
            slot = Slots.Next(slot);
        }
        return slot;
    }

    // Turns a missing key into the slot number of end(), which is how find reports it.
    std::size_t IndexOrEnd(const KeyView& key) const
    {
        const int slot = FindIndex(key);
        return slot == HashSlots::NoSlot ? Entries.size() : static_cast<std::size_t>(slot);
    }

    // Const yet gives a mutable value, since a const unique_ptr does not make its target const.
    // The public const overloads add the const back.
    Value* Lookup(const KeyView& key) const
    {
        const int slot = FindIndex(key);
        return slot == HashSlots::NoSlot ? nullptr : &Entries[slot]->second;
    }

    Value& Require(const KeyView& key) const
    {
        Value* value = Lookup(key);
        if (!value) {
            // Must not return, since the null pointer would be dereferenced next.
            HashSlots::ThrowMissingKey(KeyText(key));
        }
        return *value;
    }

    template <class Range>
    void AddAll(const Range& entries)
    {
        for (const value_type& entry : entries) {
            // Goes through Add, so a key repeated in an initializer list throws instead of
            // replacing the earlier value.
            Add(entry.first, entry.second);
        }
    }
};

} // namespace Qel
