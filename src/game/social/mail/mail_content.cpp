#include "game/social/mail/mail_content.h"

#include "foundation/json_convert.h"
#include "game/core/localization/localization_manager.h"
#include "game/gamedata/mission_rewards_data.h"

namespace Qel::MailSystem {
namespace {

/// A text that names one of the game's texts, as a rank's title does, shows that text in the player's language: the
/// mail keeps the name, so that it reads in whatever language the player reads it.
std::vector<FormatArg> ToTextValues(const Json& args)
{
    std::vector<FormatArg> values;
    for (const Json& arg : args.Items()) {
        if (arg.GetKind() == Json::Kind::Integer) {
            values.emplace_back(arg.AsInt64());
        } else if (arg.IsNumber()) {
            values.emplace_back(arg.AsDouble());
        } else if (!arg.IsString()) {
            values.emplace_back(arg.Write());
        } else if (const std::string* text = LocalizationManager::Instance().FindText(arg.AsString())) {
            values.emplace_back(*text);
        } else {
            values.emplace_back(arg.AsString());
        }
    }
    return values;
}

Json ReadArgs(const Json& args)
{
    if (!args.IsNull() && !args.IsArray()) {
        throw JsonError("the values of a mail's text must be an array");
    }
    return args;
}

} // namespace

std::vector<FormatArg> MailContent::GetHeaderValues() const
{
    return ToTextValues(HeaderArgs);
}

std::vector<FormatArg> MailContent::GetDescriptionValues() const
{
    return ToTextValues(DescriptionArgs);
}

void ReadJsonValue(const Json& json, MailContent& content)
{
    content.HeaderKey = json["HK"].AsString();
    content.HeaderArgs = ReadArgs(json["HA"]);
    content.DescriptionKey = json["DK"].AsString();
    content.DescriptionArgs = ReadArgs(json["DA"]);
    content.Type = json["T"].IsNull() ? MailTypes::Message : FromJson<MailTypes>(json["T"]);
    content.Rewards = json["R"].IsNull() ? nullptr : std::make_shared<GameData::MissionRewardsSet>();
    for (const auto& [id, row] : json["R"]["Data"].Members()) {
        content.Rewards->AddItem(FromJson<GameData::MissionRewardsData>(row));
    }
}

Json WriteJsonValue(const MailContent& content)
{
    return Json::Object({{"HK", content.HeaderKey},
                         {"HA", content.HeaderArgs},
                         {"DK", content.DescriptionKey},
                         {"DA", content.DescriptionArgs},
                         {"T", static_cast<int>(content.Type)},
                         {"R", content.Rewards ? Json::Object({{"Data", ToJson(content.Rewards->Data)}}) : Json()}});
}

} // namespace Qel::MailSystem
