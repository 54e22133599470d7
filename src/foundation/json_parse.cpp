// The only file that sees simdjson.
#include "foundation/json.h"

#include <simdjson.h>

namespace Qel {
namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

Json ToTree(simdjson::dom::element element)
{
    using simdjson::dom::element_type;
    switch (element.type()) {
    case element_type::ARRAY: {
        const simdjson::dom::array source = element.get_array().value_unsafe();
        Json array;
        array.Items().reserve(source.size());
        for (const simdjson::dom::element item : source) {
            array.Append(ToTree(item));
        }
        return array;
    }
    case element_type::OBJECT: {
        const simdjson::dom::object source = element.get_object().value_unsafe();
        Json object;
        object.Members().reserve(source.size());
        for (const auto [name, value] : source) {
            object.Members().push_back({std::string(name), ToTree(value)});
        }
        return object;
    }
    case element_type::INT64:
        return element.get_int64().value_unsafe();
    case element_type::UINT64:
    case element_type::DOUBLE:
        return element.get_double().value_unsafe();
    case element_type::STRING:
        return element.get_string().value_unsafe();
    case element_type::BOOL:
        return element.get_bool().value_unsafe();
    case element_type::NULL_VALUE:
        break;
    }
    return nullptr;
}

} // namespace

Json Json::Parse(std::string_view text)
{
    if (text.starts_with(ByteOrderMark)) {
        text.remove_prefix(ByteOrderMark.size());
    }
    const simdjson::padded_string padded(text);
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    simdjson::error_code error = parser.allocate(text.size(), MaxDepth);
    if (!error) {
        error = parser.parse(padded).get(root);
    }
    if (error) {
        throw JsonError(std::string("not valid JSON: ") + simdjson::error_message(error));
    }
    return ToTree(root);
}

} // namespace Qel
