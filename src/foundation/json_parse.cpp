// The only file that sees simdjson.
#include "foundation/json.h"

#include <simdjson.h>

#include <algorithm>
#include <string>

namespace Qel {
namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// Copies simdjson's tree into Json values that own their data. The element points into its parser,
// so this must run while that parser lives. The recursion goes no deeper than the Json::MaxDepth
// that ParseInto allocates. The unsafe getters skip the type check, which the switch has already
// made.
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
    // simdjson reports UINT64 for whole numbers too large for a signed 64-bit one. They become
    // doubles and lose their low digits: 18446744073709551615 turns into 18446744073709551616.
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

/// Reads every value below `value`, so that the reader stops where the text goes wrong; no deeper than Parse reads.
simdjson::error_code ReadThrough(simdjson::ondemand::value value, int depth = 1)
{
    using simdjson::ondemand::json_type;
    // The root counts as depth 1. With a MaxDepth of 3, a value inside two nested arrays would
    // already be refused, which also bounds this recursion.
    if (depth >= Json::MaxDepth) {
        return simdjson::DEPTH_ERROR;
    }
    json_type type{};
    // The type is told from the first character alone, so tru still passes as a boolean here. The
    // getters at the end of the switch find such faults by reading the whole value.
    if (const simdjson::error_code error = value.type().get(type)) {
        return error;
    }
    switch (type) {
    case json_type::object:
        for (auto member : value.get_object()) {
            simdjson::ondemand::value inner;
            if (const simdjson::error_code error = member.value().get(inner)) {
                return error;
            }
            // The first error ends the walk at once, since reading on would move the document away
            // from the place that FaultPlace asks for.
            if (const simdjson::error_code error = ReadThrough(inner, depth + 1)) {
                return error;
            }
        }
        return simdjson::SUCCESS;
    case json_type::array:
        for (auto item : value.get_array()) {
            simdjson::ondemand::value inner;
            if (const simdjson::error_code error = item.get(inner)) {
                return error;
            }
            if (const simdjson::error_code error = ReadThrough(inner, depth + 1)) {
                return error;
            }
        }
        return simdjson::SUCCESS;
    case json_type::number:
        return value.get_number().error();
    case json_type::string:
        return value.get_string().error();
    case json_type::boolean:
        return value.get_bool().error();
    case json_type::null:
        return value.is_null().error();
    }
    return simdjson::SUCCESS;
}

/// Where the text first goes wrong, as " at line L, column C", or nothing where that cannot be told: a text nested too
/// deep goes wrong nowhere in particular.
std::string FaultPlace(const simdjson::padded_string& padded, simdjson::error_code error)
{
    // The last two codes concern the parser's room and memory, not a character of the text.
    if (error == simdjson::DEPTH_ERROR || error == simdjson::CAPACITY || error == simdjson::MEMALLOC) {
        return {};
    }
    // The DOM parser gives an error code but no place, so the text is read again with the
    // on-demand parser, which keeps its position. This second pass is paid for only when parsing
    // has failed.
    simdjson::ondemand::parser parser;
    simdjson::ondemand::document document;
    if (parser.iterate(padded).get(document)) {
        return {};
    }
    simdjson::ondemand::value root;
    if (!document.get_value().get(root)) {
        // The result is dropped because only the position that the walk leaves in the document
        // matters.
        ReadThrough(root);
    }
    const char* place = nullptr;
    // A place one past the last character is accepted, for a text that ends too early. One in the
    // padding beyond it is not.
    if (document.current_location().get(place) || place < padded.data() || place > padded.data() + padded.size()) {
        return {};
    }
    const std::string_view before(padded.data(), static_cast<std::size_t>(place - padded.data()));
    const std::size_t line = static_cast<std::size_t>(std::ranges::count(before, '\n')) + 1;
    const std::size_t lineStart = before.rfind('\n');
    const std::size_t column = before.size() - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
    return " at line " + std::to_string(line) + ", column " + std::to_string(column);
}

/// Parses into `parser`, and throws JsonError, saying where it can, when the text is no JSON.
simdjson::dom::element ParseInto(simdjson::dom::parser& parser, std::string_view text)
{
    if (text.starts_with(ByteOrderMark)) {
        text.remove_prefix(ByteOrderMark.size());
    }
    // simdjson reads a little past the end of its input, so the text is copied with room behind
    // it. The copy may go when this returns, because the elements refer to the parser's own
    // buffers.
    const simdjson::padded_string padded(text);
    simdjson::dom::element root;
    // Allocating first is what sets the nesting limit. A failure here skips the parse and is
    // reported in the same way.
    simdjson::error_code error = parser.allocate(text.size(), Json::MaxDepth);
    if (!error) {
        error = parser.parse(padded).get(root);
    }
    if (error) {
        throw JsonError("not valid JSON" + FaultPlace(padded, error) + ": " + simdjson::error_message(error));
    }
    return root;
}

} // namespace

Json Json::Parse(std::string_view text)
{
    // Named here so that it outlives the elements that ToTree copies from.
    simdjson::dom::parser parser;
    return ToTree(ParseInto(parser, text));
}

void Json::Check(std::string_view text)
{
    simdjson::dom::parser parser;
    ParseInto(parser, text);
}

} // namespace Qel
