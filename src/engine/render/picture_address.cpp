/*
 * Checks picture addresses as they are read from JSON, but only while a PicturesInForce exists;
 * otherwise Require accepts any text.
 */
#include "engine/render/picture_address.h"

#include "engine/assets/content.h"
#include "engine/render/sprite.h"
#include "foundation/json_convert.h"

#include <fmt/format.h>

namespace Qel {
namespace {

// A count and not a flag, so that overlapping guards keep the check on until the last one goes.
int InForce = 0;

} // namespace

void PictureAddress::Require(std::string_view address)
{
    if (InForce == 0 || address.empty()) {
        return;
    }
    if (!Sprite::Exists(address)) {
        throw JsonError(fmt::format("\"{}\" is not one of the pictures", address));
    }
    try {
        // Called only for the AssetError it may throw, which is passed on as a JsonError.
        Sprite::Measure(address);
    } catch (const AssetError& error) {
        throw JsonError(error.what());
    }
}

void ReadJsonValue(const Json& json, PictureAddress& address)
{
    ReadJson(json, static_cast<std::string&>(address));
    PictureAddress::Require(address);
}

PicturesInForce::PicturesInForce()
{
    ++InForce;
}

PicturesInForce::~PicturesInForce()
{
    --InForce;
}

} // namespace Qel
