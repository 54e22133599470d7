// The buffs and debuffs that abilities, perks and items apply.
#pragma once

#include "engine/assets/text_key.h"
#include "game/gamedata/data_parser.h"
#include "game/gamedata/enums/status_type.h"
#include "game/ui/tooltip_data_source.h"

namespace Qel::GameData {

struct StatusEffectData : UI::ITooltipDataSource {
    using StatusType = GameData::StatusType;

    StatusType Type{};
    /// The strength, as a ratio.
    float Value = 0;
    /// Of each stack, in turns.
    int Duration = 0;
    int StackLimit = 0;
    TextKey Name;
    TextKey Description;
    TextKey TooltipDescription;
    std::string OppositeId;
    std::string Sprite;
    std::string Color;
    /// A buff.
    bool IsGood = false;
    QEL_JSON(Type, Value, Duration, StackLimit, Name, Description, TooltipDescription, OppositeId, Sprite, Color,
             IsGood)

    /// A status id; empty when the table has no buff.
    static std::string GetRandomBuff();

    /// The name in the player's language, as descriptions show it.
    std::string GetBoldName() const;

    RarityType GetRarity() const override { return RarityType::None; }
    std::string GetIcon() const override { return Sprite; }
    std::string GetTitle() const override { return Name; }
    std::string GetDescription() const override { return TooltipDescription; }
    std::vector<FormatArg> GetDescriptionValues() const override { return {Value * 100, Duration}; }
    bool ShouldShowFrame() const override { return false; }
};

class StatusEffectDataParser : public DictionaryDataParser<StatusEffectData> {
    using ByType = OrderedMap<StatusType, std::shared_ptr<StatusEffectData>>;
    ByType StoredByType;

public:
    using DictionaryDataParser::DictionaryDataParser;

    const ByType& DataByStatusType = StoredByType;

    /// The records that the ids name, each once. Empty and unknown ids are left out.
    DataList<UI::ITooltipDataSource> GetTooltipData(const std::vector<std::string>& statusIds) const;

    void BeginReply() override;

private:
    void Load(const Json& json) override;
};

} // namespace Qel::GameData
