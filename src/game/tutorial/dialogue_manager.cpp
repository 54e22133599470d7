/*
 * Resolves a dialogue in two passes: the first numbers the talkers in order of appearance, and the
 * second builds a ready line from each authored one. The second pass shares a pool of party heroes
 * and a map of those already cast, so a generic talker keeps one hero throughout the dialogue.
 * GetTalkerName fills that map and GetSprite reads it, which fixes their order.
 */
#include "game/tutorial/dialogue_manager.h"

#include "foundation/random.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/team_selection_building.h"
#include "game/gamedata/enemy_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/hero_data.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/hero/hero_manager.h"

#include <algorithm>

namespace Qel::Dialogue {
namespace {

// Empty seats and heroes without data are left out. With no team building the list is empty, and
// generic talkers get the fallback hero.
HeroRecords HeroesInParty()
{
    HeroRecords heroes;
    if (const auto party = Base::BuildingManager::Instance().GetTeamSelectionBuilding()) {
        for (const auto& hero : party->GetParty()) {
            if (hero && hero->Data) {
                heroes.push_back(hero->Data);
            }
        }
    }
    return heroes;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to)
{
    // An empty pattern is found at every position, so the loop would never end.
    if (from.empty()) {
        return text;
    }
    // The search goes on behind the inserted text, so a replacement that contains the pattern is
    // not replaced again: "ch1_ch1" with "ch1" turned into "ch12" gives "ch12_ch12".
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

} // namespace

bool DialogueManager::IsValidDialogueId(std::string_view id) const
{
    return !id.empty() && GameData::Tables().DialogueData.Data.contains(id);
}

std::vector<ProcessedDialogueData> DialogueManager::GetProcessedDialogueData(std::string_view id) const
{
    const std::vector<GameData::DialogueData>& lines = GameData::Tables().DialogueData.Data.at(id);

    // The narrator takes no index of its own, but counts among the talkers.
    OrderedMap<std::string, int> talkerIndices;
    int speakers = 0;
    for (const auto& line : lines) {
        // For a narrator, then A, then B, the indices are 0, 0 and 1, and the talker count is 3.
        if (!talkerIndices.contains(line.Talker)) {
            talkerIndices[line.Talker] = speakers;
            speakers += IsNarrator(line) ? 0 : 1;
        }
    }
    const int talkerCount = static_cast<int>(talkerIndices.size());

    HeroRecords available = HeroesInParty();
    AssignedHeroes assigned;
    std::vector<ProcessedDialogueData> processed;
    processed.reserve(lines.size());
    for (const auto& line : lines) {
        ProcessedDialogueData& entry = processed.emplace_back();
        entry.RawData = line;
        // Must come before GetSprite, which looks up the hero cast here.
        entry.NameKey = GetTalkerName(line, available, assigned);
        entry.Sprite = GetSprite(line, assigned);
        entry.IsNarrator = IsNarrator(line);
        entry.Side = GetUISide(entry.IsNarrator, line.Side, talkerIndices.at(line.Talker), talkerCount);
    }
    return processed;
}

std::string DialogueManager::GetTalkerName(const GameData::DialogueData& data, HeroRecords& availableRandomHeroes,
                                           AssignedHeroes& assignedRandomHeroes) const
{
    const std::string& talker = data.Talker;
    // The order of the checks matters: a known hero or enemy whose id happens to start with the
    // generic prefix is still named as itself.
    if (talker == VeskID) {
        return std::string(VeskNameKey);
    }
    const Hero::HeroManager& heroes = Hero::HeroManager::Instance();
    if (heroes.IsValidHeroID(talker)) {
        return heroes.GetHero(talker)->Name;
    }
    if (const auto enemy = GameData::Tables().EnemyData.Data.GetOr(talker)) {
        return enemy->Name;
    }
    if (!talker.starts_with(RandomHeroPrefix)) {
        return talker;
    }
    if (const auto assigned = assignedRandomHeroes.GetOr(talker)) {
        return assigned->Name;
    }
    if (availableRandomHeroes.empty()) {
        const auto fallback = heroes.GetHero(RandomHeroIDFallback);
        // The fallback is recorded too, so that GetSprite finds it. Several talkers may share it.
        assignedRandomHeroes[talker] = fallback;
        return fallback->Name;
    }
    const int pick = Random::Shared().Range(0, static_cast<int>(availableRandomHeroes.size()));
    // Copied out before the erase, which removes the element and keeps this hero from playing a
    // second talker.
    const auto hero = availableRandomHeroes[static_cast<std::size_t>(pick)];
    availableRandomHeroes.erase(availableRandomHeroes.begin() + pick);
    assignedRandomHeroes[talker] = hero;
    return hero->Name;
}

std::string DialogueManager::GetSprite(const GameData::DialogueData& data,
                                       const AssignedHeroes& assignedRandomHeroes) const
{
    if (const auto hero = assignedRandomHeroes.GetOr(data.Talker)) {
        // The talker's id inside the sprite name gives way to the hero's atlas: for talker "ch1"
        // cast with atlas "fox", "ch1_smile" becomes "fox_smile".
        return ReplaceAll(data.Sprite, data.Talker, hero->PoseAtlas);
    }
    return data.Sprite;
}

DialogueCharacterSide DialogueManager::GetUISide(bool isNarrator, GameData::DialogueSide side, int talkerIndex,
                                                 int talkerCount)
{
    if (isNarrator) {
        return DialogueCharacterSide::Narrator;
    }
    switch (side) {
    case GameData::DialogueSide::Left:
        return DialogueCharacterSide::Left;
    case GameData::DialogueSide::Right:
        return DialogueCharacterSide::Right;
    case GameData::DialogueSide::Center:
        return DialogueCharacterSide::Center;
    default:
        // A line with no side of its own is placed by its talker's order of appearance.
        return GetUISideByIndex(talkerIndex, talkerCount);
    }
}

DialogueCharacterSide DialogueManager::GetUISideByIndex(int talkerIndex, int talkerCount)
{
    // Talkers alternate: index 0 goes left, 1 right, 2 left again. A count of zero gives left.
    return talkerIndex % 2 == 1 && talkerCount != 0 ? DialogueCharacterSide::Right : DialogueCharacterSide::Left;
}

} // namespace Qel::Dialogue
