// The map of settings assets and screen templates: authored once, as a JSON object or a braced list, and then read.
//
// Unlike an OrderedMap, `[]` never adds: an absent key is a hole in the authored data, and throws with the key as its
// message. A key added after a removal takes the place that was freed last, and a walk is in slot order.
#pragma once

#include "foundation/ordered_map.h"

#include <algorithm>
#include <span>
#include <stdexcept>

namespace Qel {

namespace SerializableDictionaryDetail {
[[noreturn]] void ThrowCopyIndexOutOfRange(int index, int length);
[[noreturn]] void ThrowCopyTooSmall(int count, int length);
} // namespace SerializableDictionaryDetail

template <class Key, class Value>
class SerializableDictionary : private OrderedMap<Key, Value> {
    using Base = OrderedMap<Key, Value>;

public:
    using typename Base::const_iterator;
    using typename Base::iterator;
    using typename Base::key_type;
    using typename Base::KeyView;
    using typename Base::mapped_type;
    using typename Base::value_type;
    using KeyValuePair = std::pair<Key, Value>;
    /// Fails on the step after any change to the map, even one that only replaced a value.
    using Enumerator = const_iterator;

    using Base::Base;
    using Base::begin;
    using Base::end;
    using Base::Keys;
    using Base::Values;

    const Value& operator[](const KeyView& key) const { return Require(*this, key); }
    Value& operator[](const KeyView& key) { return Require(*this, key); }
    /// The value, or `defaultValue` when the key is absent.
    Value Item(const KeyView& key, Value defaultValue) const
    {
        const Value* value = this->Find(key);
        return value ? *value : defaultValue;
    }

    int Count() const { return static_cast<int>(this->size()); }
    static constexpr bool IsReadOnly() { return false; }

    bool ContainsKey(const KeyView& key) const { return this->contains(key); }
    /// Whether the key is present and holds an equal value.
    bool Contains(const KeyValuePair& pair) const
    {
        const Value* value = this->Find(pair.first);
        return value && *value == pair.second;
    }
    bool ContainsValue(const Value& value) const
    {
        return std::ranges::any_of(*this, [&value](const value_type& entry) { return entry.second == value; });
    }

    /// The value in place, or null: for a value that is large or that is wanted by address.
    using Base::Find;
    /// True and a copy of the key's value, or false and the value type's default.
    bool TryGetValue(const KeyView& key, Value& value) const
    {
        const Value* present = this->Find(key);
        value = present ? *present : Value{};
        return present != nullptr;
    }

    /// Throws std::invalid_argument when the key is taken.
    Value& Add(const KeyView& key, Value value)
    {
        if (ContainsKey(key)) {
            HashSlots::ThrowDuplicateKey(KeyText(key));
        }
        auto entry = std::make_unique<value_type>(Key(key), std::move(value));
        const auto slot = static_cast<std::size_t>(this->Slots.Reuse(Base::Hash(key)));
        this->Entries.resize(std::max(this->Entries.size(), slot + 1));
        this->Entries[slot] = std::move(entry);
        return this->Entries[slot]->second;
    }
    Value& Add(const KeyValuePair& pair) { return Add(pair.first, pair.second); }

    /// Adds or replaces. Either ends any walk under way.
    Value& Set(const KeyView& key, Value value)
    {
        Value* present = this->Find(key);
        if (!present) {
            return Add(key, std::move(value));
        }
        this->Slots.Touch();
        return *present = std::move(value);
    }

    bool Remove(const KeyView& key) { return this->erase(key); }
    /// Removes the key's entry whatever value it holds.
    bool Remove(const KeyValuePair& pair) { return Remove(pair.first); }
    void Clear() { this->clear(); }

    /// Writes the entries in slot order from `index` on.
    void CopyTo(std::span<KeyValuePair> array, int index) const
    {
        const int length = static_cast<int>(array.size());
        if (index < 0 || index > length) {
            SerializableDictionaryDetail::ThrowCopyIndexOutOfRange(index, length);
        }
        if (length - index < Count()) {
            SerializableDictionaryDetail::ThrowCopyTooSmall(Count(), length);
        }
        for (const value_type& entry : *this) {
            array[static_cast<std::size_t>(index++)] = {entry.first, entry.second};
        }
    }

    Enumerator GetEnumerator() const { return begin(); }

    OrderedMap<Key, Value> AsDictionary() const { return *this; }

private:
    template <class Self>
    static auto& Require(Self& self, const KeyView& key)
    {
        auto* value = self.Find(key);
        if (!value) {
            throw std::out_of_range(KeyText(key));
        }
        return *value;
    }
};

} // namespace Qel
