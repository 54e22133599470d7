// A whole array as the JSON object {"Items": [...]}, for places that want an object at the root.
#pragma once

#include "foundation/json_convert.h"

namespace Qel::JsonUtilityArrays {

template <class T>
struct Wrapper {
    std::vector<T> Items;
    QEL_JSON(Items)
};

template <class T>
std::vector<T> FromJson(std::string_view json)
{
    return ParseJson<Wrapper<T>>(json).Items;
}

template <class T>
std::string ToJson(std::vector<T> array, bool prettyPrint = false)
{
    const Json json = Qel::ToJson(Wrapper<T>{std::move(array)});
    return prettyPrint ? json.WriteIndented() : json.Write();
}

} // namespace Qel::JsonUtilityArrays
