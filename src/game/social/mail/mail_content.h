// What the sender of a mail supplies.
#pragma once

#include "foundation/enum_names.h"
#include "foundation/format.h"
#include "foundation/json.h"

#include <memory>
#include <string>
#include <vector>

namespace Qel::GameData {
struct MissionRewardsSet;
}

namespace Qel::MailSystem {

/// Also the tab of the inbox.
QEL_ENUM(MailTypes, Message, News);

struct MailContent {
    /// Each text is a localisation key, and null or an array of its values: `Json::Array({rankTitle})`.
    std::string HeaderKey;
    Json HeaderArgs = {};
    std::string DescriptionKey;
    Json DescriptionArgs = {};
    MailTypes Type = MailTypes::Message;
    /// Null for a plain message.
    std::shared_ptr<GameData::MissionRewardsSet> Rewards = {};

    std::vector<FormatArg> GetHeaderValues() const;
    std::vector<FormatArg> GetDescriptionValues() const;
};

void ReadJsonValue(const Json& json, MailContent& content);
Json WriteJsonValue(const MailContent& content);

} // namespace Qel::MailSystem
