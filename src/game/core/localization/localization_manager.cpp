#include "game/core/localization/localization_manager.h"

#include "foundation/singleton.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/localization_data.h"

namespace Qel::Localization {

LocalizationManager& LocalizationManager::Instance()
{
    return Singleton<LocalizationManager>();
}

void LocalizationManager::Setup() {}

std::string LocalizationManager::GetText(std::string_view key) const
{
    const auto* texts = GameData::Tables().LocalizationData.Data.Find(LangKey);
    return texts ? texts->GetOr(key, std::string(key)) : std::string(key);
}

} // namespace Qel::Localization
