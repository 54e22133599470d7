// Lets a record list the fields that JSON reads and writes. Light enough for any header: the work is in
// json_convert.h, which only the files that read or write include.
//
//     struct Hero {
//         int Level = 1;
//         int StartingLevel = 1;
//         QEL_JSON(Level, JsonAs("SL", StartingLevel))
//     };
#pragma once

#include <string_view>

/// Goes in the public part of a record. Members are written in the order given; the fields may be private.
#define QEL_JSON(...)                                                                                                  \
    template <class Fields>                                                                                            \
    void DescribeJson(Fields& fields)                                                                                  \
    {                                                                                                                  \
        fields.Add(#__VA_ARGS__, __VA_ARGS__);                                                                         \
    }

/// The same for a record that adds fields to those of its base.
#define QEL_JSON_DERIVED(Base, ...)                                                                                    \
    template <class Fields>                                                                                            \
    void DescribeJson(Fields& fields)                                                                                  \
    {                                                                                                                  \
        Base::DescribeJson(fields);                                                                                    \
        fields.Add(#__VA_ARGS__, __VA_ARGS__);                                                                         \
    }

namespace Qel {

class Json;

/// A field under a JSON name of its own.
template <class T>
struct JsonAs {
    JsonAs(std::string_view name, T& field) : Name(name), Field(&field) {}

    /// Leaves the member out while it is null, false, zero or an empty text.
    JsonAs OmitDefault() const
    {
        JsonAs omitting = *this;
        omitting.OmitsDefault = true;
        return omitting;
    }

    std::string_view Name;
    T* Field;
    bool OmitsDefault = false;
};

} // namespace Qel
