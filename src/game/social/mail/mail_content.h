// What the sender of a mail supplies.
#pragma once

#include "foundation/enum_names.h"
#include "foundation/format.h"
#include "foundation/json.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Qel::GameData {
struct MissionRewardsSet;
}

namespace Qel::MailSystem {

/// Also the tab of the inbox.
QEL_ENUM(MailTypes, Message, News);

/// A text as a mail shows it: a localisation key and its values.
struct MailText {
    std::string Key;
    std::vector<FormatArg> Values;
};

struct MailContent {
    /// The box's own word for a mail, the title of one whose sender's title cannot be shown.
    static constexpr std::string_view UntitledKey = "mail.title";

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

    /// Whether the sender's title is shown: its key names one of the game's texts, and its values fill that text. The
    /// keys are anyone's words, the backend's mail being written by hand.
    bool ShowsHeader() const;
    bool ShowsDescription() const;
    /// The sender's title where it is shown, else the box's own word for a mail.
    MailText ShownHeader() const;
    /// The sender's body where it is shown, else none.
    MailText ShownDescription() const;
};

void ReadJsonValue(const Json& json, MailContent& content);
Json WriteJsonValue(const MailContent& content);

} // namespace Qel::MailSystem
