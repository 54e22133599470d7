#include "game/social/mail/mail_content.h"

#include "foundation/json_convert.h"
#include "game/core/localization/localization_manager.h"
#include "game/gamedata/mission_rewards_data.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace Qel::MailSystem {
namespace {

/// The game's own mail texts whose values are names of its texts: an arena rank's title, which the mail keeps by its
/// name, so that it reads in whatever language the player reads it.
constexpr std::array<std::string_view, 3> TextsThatTakeTextNames = {"mail.arenabody", "mail.arenarankbody",
                                                                    "mail.arenaseasonrankbody"};

/// What the operator writes for a value that names one of the game's texts, in a mail of any text: {"Text": name}.
constexpr std::string_view TextNameMember = "Text";

/// A value is shown as the text that it names only where the game or the operator says that it names one: any other
/// may be anyone's words, and is shown as it stands, also when it reads like a name of a text.
std::vector<FormatArg> ToTextValues(std::string_view textKey, const Json& args)
{
    const bool takesTextNames = std::ranges::find(TextsThatTakeTextNames, textKey) != TextsThatTakeTextNames.end();
    const auto named = [](const std::string& name) {
        const std::string* text = LocalizationManager::Instance().FindText(name);
        return text ? *text : name;
    };
    std::vector<FormatArg> values;
    for (const Json& arg : args.Items()) {
        if (arg.GetKind() == Json::Kind::Integer) {
            values.emplace_back(arg.AsInt64());
        } else if (arg.IsNumber()) {
            values.emplace_back(arg.AsDouble());
        } else if (arg.IsObject() && arg.Members().size() == 1 && arg[TextNameMember].IsString()) {
            values.emplace_back(named(arg[TextNameMember].AsString()));
        } else if (!arg.IsString()) {
            values.emplace_back(arg.Write());
        } else if (takesTextNames) {
            values.emplace_back(named(arg.AsString()));
        } else {
            values.emplace_back(arg.AsString());
        }
    }
    return values;
}

/// The key's text, filled with the values, in the player's language.
bool CanShow(std::string_view key, const std::vector<FormatArg>& values)
{
    const std::string* text = LocalizationManager::Instance().FindText(key);
    if (!text) {
        return false;
    }
    try {
        FormatList(*text, values);
        return true;
    } catch (const FormatError&) {
        return false;
    }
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
    return ToTextValues(HeaderKey, HeaderArgs);
}

std::vector<FormatArg> MailContent::GetDescriptionValues() const
{
    return ToTextValues(DescriptionKey, DescriptionArgs);
}

bool MailContent::ShowsHeader() const
{
    return CanShow(HeaderKey, GetHeaderValues());
}

bool MailContent::ShowsDescription() const
{
    return CanShow(DescriptionKey, GetDescriptionValues());
}

MailText MailContent::ShownHeader() const
{
    return ShowsHeader() ? MailText{HeaderKey, GetHeaderValues()} : MailText{std::string(UntitledKey), {}};
}

MailText MailContent::ShownDescription() const
{
    return ShowsDescription() ? MailText{DescriptionKey, GetDescriptionValues()} : MailText{};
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
