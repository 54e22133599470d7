// Turns a story dialogue's authored lines into lines ready to play: who speaks (the guide, a hero, an enemy, or a hero
// of the mission party standing in for a generic talker), with which picture, and on which side of the screen.
// It keeps nothing between calls.
#pragma once

#include "foundation/enum_names.h"
#include "foundation/ordered_map.h"
#include "foundation/singleton.h"
#include "game/gamedata/dialogue_data.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Qel::GameData {
struct HeroData;
}

namespace Qel::Dialogue {

QEL_ENUM(DialogueCharacterSide, Left, Right, Center, Narrator);

/// One line, ready to play.
struct ProcessedDialogueData {
    GameData::DialogueData RawData;
    /// A localisation key, or the talker's own words when it names nobody known.
    std::string NameKey;
    std::string Sprite;
    bool IsNarrator = false;
    DialogueCharacterSide Side = DialogueCharacterSide::Left;

    bool FlipSprite() const { return RawData.FlipSprite; }
    const std::string& Text() const { return RawData.Text; }
    bool IsSameTalker(const ProcessedDialogueData* other) const
    {
        return other && other->RawData.Talker == RawData.Talker;
    }
};

using HeroRecords = std::vector<std::shared_ptr<GameData::HeroData>>;
using AssignedHeroes = OrderedMap<std::string, std::shared_ptr<GameData::HeroData>>;

class DialogueManager {
public:
    static constexpr std::string_view NarratorID = "narrator";
    static constexpr std::string_view VeskID = "tutorial";
    static constexpr std::string_view VeskNameKey = "tutorial.name";
    /// Talkers whose ids start with it are played by a hero of the mission party.
    static constexpr std::string_view RandomHeroPrefix = "ch";
    /// Who plays such a talker when the party has nobody left.
    static constexpr std::string_view RandomHeroIDFallback = "roadronin";

    static DialogueManager& Intance() { return Singleton<DialogueManager>(); }

    bool IsValidDialogueId(std::string_view id) const;
    /// One per line, in order. Ask IsValidDialogueId first.
    std::vector<ProcessedDialogueData> GetProcessedDialogueData(std::string_view id) const;

    std::string GetTalkerName(const GameData::DialogueData& data, HeroRecords& availableRandomHeroes,
                              AssignedHeroes& assignedRandomHeroes) const;
    std::string GetSprite(const GameData::DialogueData& data, const AssignedHeroes& assignedRandomHeroes) const;
    static bool IsNarrator(const GameData::DialogueData& data) { return data.Talker == NarratorID; }
    static DialogueCharacterSide GetUISide(bool isNarrator, GameData::DialogueSide side, int talkerIndex,
                                           int talkerCount);
    static DialogueCharacterSide GetUISideByIndex(int talkerIndex, int talkerCount);

    /// Nothing to forget.
    void CleanUp() {}
};

} // namespace Qel::Dialogue
