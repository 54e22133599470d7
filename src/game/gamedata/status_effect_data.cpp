/*
 * Loads the status effects and answers lookups on them: a random buff, a bold name, and the
 * tooltip records for a list of ids. The table by id and the index by type share the same records,
 * and both must be renewed together.
 */
#include "game/gamedata/status_effect_data.h"

#include "foundation/random.h"
#include "game/core/localization/localization_manager.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/table_reading.h"

#include <algorithm>

namespace Qel::GameData {

std::string StatusEffectData::GetRandomBuff()
{
    std::vector<std::string> buffs;
    for (const auto& [id, status] : Tables().StatusEffectData.Data) {
        if (status->IsGood) {
            buffs.push_back(id);
        }
    }
    return buffs.empty() ? "" : Random::Shared().Pick(buffs);
}

std::string StatusEffectData::GetBoldName() const
{
    return "<b>" + Localization::LocalizationManager::Instance().GetText(Name) + "</b>";
}

DataList<UI::ITooltipDataSource> StatusEffectDataParser::GetTooltipData(const std::vector<std::string>& statusIds) const
{
    DataList<UI::ITooltipDataSource> sources;
    for (const std::string& id : statusIds) {
        const std::shared_ptr<UI::ITooltipDataSource> status = Data.GetOr(id);
        // The search through the results keeps the order in which ids first appear: a, b, a gives
        // a, b.
        if (status && !id.empty() && std::ranges::find(sources, status) == sources.end()) {
            sources.push_back(status);
        }
    }
    return sources;
}

void StatusEffectDataParser::BeginReply()
{
    DictionaryDataParser::BeginReply();
    // Otherwise the index would still hold records of the previous reply.
    StoredByType.clear();
}

void StatusEffectDataParser::Load(const Json& json)
{
    DataMap<StatusEffectData> statuses = ReadRecords<StatusEffectData>(json);
    // Filled apart from StoredByType, so an error in an entry leaves the member untouched and
    // nothing published.
    ByType byType;
    for (const auto& [id, status] : statuses) {
        InEntry(id, [&] { byType.Add(status->Type, status); });
    }
    StoredByType = std::move(byType);
    Publish(std::move(statuses));
}

} // namespace Qel::GameData
