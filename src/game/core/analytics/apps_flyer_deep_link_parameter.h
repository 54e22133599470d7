// Picks the fields of a deep link out of what the attribution service hands over.
#pragma once

#include "foundation/json.h"

#include <string>
#include <string_view>
#include <vector>

namespace Qel::Analytics::AppsFlyerDeepLinkParameter {

constexpr std::string_view MediaSource = "media_source";
constexpr std::string_view Link = "link";
constexpr std::string_view Campaign = "campaign";
constexpr std::string_view Custom = "af_sub";
constexpr int MaximumCustomParameterCount = 5;

/// Empty when the parameter is absent or no text.
inline std::string ExtractParameter(std::string_view parameterName, const Json& data)
{
    const Json& value = data[parameterName];
    return value.IsString() ? value.AsString() : std::string();
}

inline std::string ExtractMediaSource(const Json& data)
{
    return ExtractParameter(MediaSource, data);
}

inline std::string ExtractCampaign(const Json& data)
{
    return ExtractParameter(Campaign, data);
}

inline std::string ExtractLink(const Json& data)
{
    return ExtractParameter(Link, data);
}

/// Those of the numbered parameters that are present, in order.
inline std::vector<std::string> ExtractCustomParameters(const Json& data)
{
    std::vector<std::string> values;
    for (int number = 1; number <= MaximumCustomParameterCount; ++number) {
        if (const std::string name = std::string(Custom) + std::to_string(number); data.Contains(name)) {
            values.push_back(ExtractParameter(name, data));
        }
    }
    return values;
}

} // namespace Qel::Analytics::AppsFlyerDeepLinkParameter
