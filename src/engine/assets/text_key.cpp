/*
 * Checks text keys against the innermost TextsInForce as they are read; while none stands, any key
 * passes.
 */
#include "engine/assets/text_key.h"

#include "foundation/json_convert.h"

#include <fmt/format.h>

namespace Qel {
namespace {

const TextsInForce* InForce = nullptr;

} // namespace

void TextKey::Require(std::string_view key)
{
    if (InForce && !key.empty() && !InForce->Keys.contains(key)) {
        throw JsonError(fmt::format("\"{}\" is not one of the texts", key));
    }
}

void ReadJsonValue(const Json& json, TextKey& key)
{
    ReadJson(json, static_cast<std::string&>(key));
    TextKey::Require(key);
}

// Outer links to the set in force before, which the destructor puts back, so nested sets must end
// in reverse order.
TextsInForce::TextsInForce(std::set<std::string, std::less<>> keys) : Keys(std::move(keys)), Outer(InForce)
{
    InForce = this;
}

TextsInForce::~TextsInForce()
{
    InForce = Outer;
}

} // namespace Qel
