// The map of settings assets and screen templates: authored once, as a JSON object or a braced list, and then read.
//
// Unlike an OrderedMap, `[]` never adds: an absent key is a hole in the authored data, and throws. A key added after
// a removal takes the place that was freed last.
#pragma once

#include "foundation/ordered_map.h"

#include <algorithm>

namespace Qel {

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

    using Base::at;
    using Base::Base;
    using Base::begin;
    using Base::clear;
    using Base::contains;
    using Base::empty;
    using Base::end;
    using Base::erase;
    using Base::Find;
    using Base::find;
    using Base::GetOr;
    using Base::Keys;
    using Base::size;
    using Base::Values;

    Value& operator[](const KeyView& key) { return at(key); }
    const Value& operator[](const KeyView& key) const { return at(key); }

    /// Throws std::invalid_argument when the key is taken.
    Value& Add(const KeyView& key, Value value)
    {
        if (contains(key)) {
            HashSlots::ThrowDuplicateKey(KeyText(key));
        }
        auto entry = std::make_unique<value_type>(Key(key), std::move(value));
        const auto slot = static_cast<std::size_t>(this->Slots.Reuse(Base::Hash(key)));
        this->Entries.resize(std::max(this->Entries.size(), slot + 1));
        this->Entries[slot] = std::move(entry);
        return this->Entries[slot]->second;
    }

    /// Adds or replaces. Either ends any walk under way.
    Value& Set(const KeyView& key, Value value)
    {
        Value* present = Find(key);
        if (!present) {
            return Add(key, std::move(value));
        }
        this->Slots.Touch();
        return *present = std::move(value);
    }

    OrderedMap<Key, Value> AsDictionary() const { return *this; }
};

} // namespace Qel
