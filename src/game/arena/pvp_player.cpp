/*
 * Writes a party as the JSON team record, and turns such a record, or the text of a logged party,
 * back into heroes that can fight. A fetched record passes from FetchTeamData through OnTeamRecord
 * to DeserializeTeamDataJson, where ReadTeam makes a BasePvPEnemy for each usable element. Entries
 * that are merely unknown are dropped one by one, while a malformed structure raises JsonError,
 * which OnTeamRecord turns into a false answer. The getters at the end hide whether the opponent
 * is a bot or a leaderboard entry.
 */
#include "game/arena/pvp_player.h"

#include "foundation/debug_logger.h"
#include "foundation/json_convert.h"
#include "foundation/log.h"
#include "foundation/numbers.h"
#include "foundation/string_utility.h"
#include "game/arena/pvp/pvp_arena_building.h"
#include "game/arena/pvp/pvp_parties.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/combat_party.h"
#include "game/core/save/save_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/hero_data.h"
#include "game/gamedata/item_data.h"
#include "game/gamedata/pvp_bot_data.h"
#include "game/heroes/item/base_item.h"
#include "game/heroes/item_slot_type_extensions.h"
#include "services/backend.h"
#include "services/services.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <iterator>

namespace Qel::PvP {
namespace {

// Names the record both in the request and in the lookup of the answer, so the two cannot drift
// apart.
constexpr std::string_view TeamKey = "PvPTeam";

/// One hero of a team record.
struct PvPHeroData {
    std::string Id;
    int LvL = 0;
    int Rank = 0;
    OrderedMap<Hero::ItemSlotType, int> Items;
    // The field names become the JSON keys, and the reading side looks up the same names as string
    // literals. Renaming a field here without changing those would leave the value unread.
    QEL_JSON(Id, LvL, Rank, Items)
};

// `Items` holds the worn items of all the heroes by instance id, and the heroes refer to them by
// that id alone.
struct PvPTeamData {
    std::vector<std::shared_ptr<PvPHeroData>> Heroes;
    OrderedMap<int, std::shared_ptr<Item::BaseItem>> Items;
    QEL_JSON(Heroes, Items)
};

// Treats a missing member, a null one and a record that is not an object alike. The result may
// refer to `fallback` itself, so a caller that keeps the reference must keep the fallback in a
// variable; a temporary such as `Json(0)` will do only when the value is read in the same
// expression.
const Json& MemberOr(const Json& record, std::string_view name, const Json& fallback)
{
    const Json* member = record.IsObject() ? record.Find(name) : nullptr;
    return member && !member->IsNull() ? *member : fallback;
}

} // namespace

BasePvPEnemy::BasePvPEnemy(const Json& heroData, PvPPlayer& player,
                           std::span<const std::shared_ptr<BasePvPEnemy>> readBefore)
{
    FlipParticles = true;
    const std::string id = heroData.At("Id").AsString();
    const Json noItems = Json::Object();
    EquippedItemIds = FromJson<OrderedMap<ItemSlotType, int>>(MemberOr(heroData, "Items", noItems));
    // An item is worn in the one slot its kind fits, and by one hero: the first who names it keeps it.
    const auto table = GameData::Tables().HeroData.Data.GetOr(id);
    // The hero's class takes part in the comparison because the item kind a slot accepts can
    // depend on it. An id that is absent from the player's items fails here too, so a hero never
    // keeps a reference to an item the record did not supply.
    const auto fits = [&](ItemSlotType slot, int instanceId) {
        const auto* item = player.Items.Find(instanceId);
        if (!item || !table ||
            (*item)->Data->GetSlotType() != ItemSlotUITypeExtensions::ToGameDataSlotType(slot, table->Class)) {
            return false;
        }
        // `readBefore` holds only heroes already finished, not the one being built. If the first
        // hero wears item 7 and the second names 7 as well, the second loses it.
        return std::ranges::none_of(readBefore, [instanceId](const auto& hero) {
            return std::ranges::any_of(hero->EquippedItemIds,
                                       [instanceId](const auto& worn) { return worn.second == instanceId; });
        });
    };
    // `erase` returns the next entry, so the loop steps forward itself only when the item stays.
    for (auto worn = EquippedItemIds.begin(); worn != EquippedItemIds.end();) {
        worn = fits(worn->first, worn->second) ? std::next(worn) : EquippedItemIds.erase(worn);
    }
    // The record has no field for this, so it is derived from whether a class item is left after
    // the filter above.
    ClassSlotUnlocked = EquippedItemIds.contains(ItemSlotType::ClassSpecific);
    const int rank = MemberOr(heroData, "Rank", Json(0)).AsInt();
    if (!table) {
        throw JsonError(fmt::format("there is no hero \"{}\"", id));
    }
    Setup(id, player);
    // A rank outside the table is pulled to the nearest end: with a `MaxRank` of 5, a recorded 9
    // becomes 5 and -1 becomes 0.
    Rank = Clamp(rank, 0, Data->MaxRank);
    SetLevel(MemberOr(heroData, "LvL", Json(0)).AsInt());
    UpdateHeroStatsAfterItemChange();
    // Comes last, so that the fighter starts with full health by the maximum that its level, rank
    // and items give.
    SetHealth(static_cast<float>(GetMaxHealth()));
}

std::string PvPPlayer::SerializeTeamDataToJson(const std::vector<std::shared_ptr<Hero::BaseHero>>* party)
{
    PvPTeamData team;
    if (party) {
        const SaveData& save = SaveData::Instance();
        for (const auto& hero : *party) {
            if (!hero) {
                // A null element keeps the later heroes at their positions: a party of A, nobody,
                // B is written as three elements.
                team.Heroes.emplace_back();
                continue;
            }
            team.Heroes.push_back(std::make_shared<PvPHeroData>(
                PvPHeroData{hero->Id, hero->GetLevel(), hero->Rank, hero->EquippedItemIds}));
            for (const auto& [slot, instanceId] : hero->EquippedItemIds) {
                // An item the save does not hold is left out of `Items`, though its id stays with
                // the hero; reading the record back then takes it off.
                if (const auto item = save.ReadDataItem(instanceId)) {
                    team.Items.Set(instanceId, item);
                }
            }
        }
    }
    return WriteJson(team);
}

std::string PvPPlayer::SerializeAttackingPartyToJson()
{
    const auto arena = Base::BuildingManager::GetArenaBuilding();
    return SerializeTeamDataToJson(arena ? &arena->AttackingParty->GetParty() : nullptr);
}

std::string PvPPlayer::SerializeDefensivePartyToJson()
{
    const auto arena = Base::BuildingManager::GetArenaBuilding();
    const auto defence = arena ? arena->GetDefensiveParty() : nullptr;
    return SerializeTeamDataToJson(defence ? &defence->GetParty() : nullptr);
}

// Parsing and converting work on local values, so an error there leaves the current team
// untouched. Only the swap below touches the player before the heroes are known to be usable.
void PvPPlayer::DeserializeTeamDataJson(std::string_view json)
{
    const Json record = Json::Parse(json);
    if (!record.IsObject()) {
        throw JsonError("a team is an object");
    }
    const Json empty = Json::Object();
    auto items = FromJson<OrderedMap<int, std::shared_ptr<Item::BaseItem>>>(MemberOr(record, "Items", empty));
    const auto& itemTable = GameData::Tables().ItemData.Data;
    for (auto entry = items.begin(); entry != items.end();) {
        // Null entries and items missing from the table go first, since the calls below need an
        // item to work on.
        if (!entry->second || !itemTable.contains(entry->second->ItemId)) {
            entry = items.erase(entry);
            continue;
        }
        entry->second->KeepRollsInRange();
        entry->second->Setup(entry->first);
        ++entry;
    }
    // The heroes find their items through this player, so the items are in place before the heroes are made, and
    // put back should the record turn out to be unusable.
    std::swap(Items, items);
    try {
        // `Heroes` is assigned only once ReadTeam has returned, so after an exception only the
        // items need to be put back.
        Heroes = ReadTeam(record);
    } catch (...) {
        std::swap(Items, items);
        throw;
    }
    // What nobody wears is of no use to the team, however many the record lists.
    for (auto entry = Items.begin(); entry != Items.end();) {
        const int id = entry->first;
        const auto isWorn = [id](const auto& hero) {
            return std::ranges::any_of(hero->EquippedItemIds, [id](const auto& worn) { return worn.second == id; });
        };
        entry = std::ranges::any_of(Heroes, isWorn) ? std::next(entry) : Items.erase(entry);
    }
}

std::vector<std::shared_ptr<BasePvPEnemy>> PvPPlayer::ReadTeam(const Json& record)
{
    std::vector<std::shared_ptr<BasePvPEnemy>> heroes;
    const Json noHeroes = Json::Array();
    const Json& slots = MemberOr(record, "Heroes", noHeroes);
    if (!slots.IsArray()) {
        throw JsonError("\"Heroes\" is an array");
    }
    int position = 0;
    for (const Json& slot : slots.Items()) {
        // One element a position: those beyond the largest party are no part of it.
        if (position++ == Base::ICombatParty::MaxPartySize) {
            break;
        }
        if (slot.IsNull()) {
            continue;
        }
        if (!slot.IsObject()) {
            throw JsonError("a hero is an object or null");
        }
        const Json* id = slot.Find("Id");
        if (!id || id->IsNull()) {
            continue;
        }
        const std::string heroId = id->AsString();
        // A hero that this game does not know, or one that stands twice, is left out.
        const bool isKnown = GameData::Tables().HeroData.Data.contains(heroId);
        if (!isKnown || std::ranges::any_of(heroes, [&heroId](const auto& hero) { return hero->Id == heroId; })) {
            continue;
        }
        // The new hero is complete before it joins the list, so the list it receives holds only
        // the heroes ahead of it.
        heroes.push_back(std::make_shared<BasePvPEnemy>(slot, *this, heroes));
    }
    return heroes;
}

void PvPPlayer::FetchTeamData(OnTeamFetched onDone)
{
    // The callbacks hold `self`, which keeps the player alive while the request is out. The player
    // must therefore already be owned by a shared_ptr, or shared_from_this throws.
    const auto self = shared_from_this();
    Services::Get().Backend.GetUserData(
        {.PlayFabId = GetPlayerId(), .Keys = {std::string(TeamKey)}},
        {*this, [self, onDone](const Services::UserData& records) { self->OnTeamRecord(records, onDone); }},
        {*this, [self, onDone](const Services::BackendError& error) {
             onDone(false, self);
             DebugLogger::Log("Failted to featch pvp team: " + error.ErrorMessage);
         }});
}

void PvPPlayer::OnTeamRecord(const Services::UserData& records, const OnTeamFetched& onDone)
{
    const std::string* team = records.Find(TeamKey);
    if (!team) {
        DebugLogger::Log("Missing pvp team user data");
        onDone(false, shared_from_this());
        return;
    }
    try {
        DeserializeTeamDataJson(*team);
    } catch (const JsonError& error) {
        // Another player wrote it: it costs that player's card and nothing else.
        Log::Warning("Unusable pvp team of {}: {}", GetPlayerId(), error.what());
        // A failed read keeps the earlier team, so it is cleared here lest the player still seem
        // to have heroes after a false answer.
        Heroes.clear();
        onDone(false, shared_from_this());
        return;
    }
    if (!HasHeroes()) {
        // Nobody to fight, which would be a win for nothing.
        DebugLogger::Log(fmt::format("The pvp team of {} has no hero that this game knows", GetPlayerId()));
        onDone(false, shared_from_this());
        return;
    }
    onDone(true, shared_from_this());
}

std::vector<std::shared_ptr<Hero::BaseHero>> ReadLoggedParty(std::string_view party)
{
    std::vector<std::shared_ptr<Hero::BaseHero>> heroes;
    if (party.empty()) {
        return heroes;
    }
    for (const std::string& piece : Split(party, ',')) {
        // Counts the heroes accepted, not the pieces read, so a malformed or unknown piece does
        // not use up a place.
        if (heroes.size() == Base::ICombatParty::MaxPartySize) {
            break;
        }
        const std::vector<std::string> parts = Split(piece, ':');
        if (parts.size() != 3) {
            continue;
        }
        const auto data = GameData::Tables().HeroData.Data.GetOr(parts[0]);
        if (!data) {
            continue;
        }
        // A level or rank that is not a number reads as 0, so the hero still appears; only a wrong
        // number of parts or an unknown id drops it.
        auto hero = std::make_shared<Hero::BaseHero>(data, ReadLoggedCount(parts[1]),
                                                     Clamp(ReadLoggedCount(parts[2]), 0, data->MaxRank), parts[0]);
        // A new hero also gains the ranks of the evolutions below its level, which may take it past the last.
        hero->Rank = Clamp(hero->Rank, 0, data->MaxRank);
        heroes.push_back(std::move(hero));
    }
    return heroes;
}

// The whole text must be a number: "12" gives 12, while "12a", an empty text and a value too large
// for an int give 0. "-4" parses but is raised to 0.
int ReadLoggedCount(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? std::max(value, 0) : 0;
}

// Bot data wins while it is still alive. With neither a bot nor a leaderboard entry the name is
// empty, and the avatar and points fall back in the same way.
std::string PvPPlayer::GetName() const
{
    if (const auto bot = BotData.lock()) {
        return bot->Name;
    }
    return LeaderboardEntry ? LeaderboardEntry->DisplayName : std::string();
}

std::string PvPPlayer::GetAvatar() const
{
    if (const auto bot = BotData.lock()) {
        return bot->Avatar;
    }
    return LeaderboardEntry ? LeaderboardEntry->Profile.AvatarUrl : std::string();
}

int PvPPlayer::GetPoints() const
{
    if (const auto bot = BotData.lock()) {
        return bot->RankPoints;
    }
    return LeaderboardEntry ? LeaderboardEntry->StatValue : 0;
}

} // namespace Qel::PvP
