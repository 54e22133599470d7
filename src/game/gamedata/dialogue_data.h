// The dialogues of the story.
#pragma once

#include "engine/assets/text_key.h"
#include "game/gamedata/data_parser.h"
#include "game/gamedata/enums/dialogue_side.h"

namespace Qel::GameData {

/// One line.
struct DialogueData {
    /// "narrator", "tutorial" for the guide, a hero or enemy id, "ch..." for someone of the party, or a name's key.
    std::string Talker;
    std::string Sprite;
    DialogueSide Side{};
    bool FlipSprite = false;
    TextKey Text;
    QEL_JSON(Talker, Sprite, Side, FlipSprite, Text)
};

class DialoguesDataParser : public DataParser<OrderedMap<std::string, std::vector<DialogueData>>> {
public:
    using DataParser::DataParser;

private:
    void Load(const Json& json) override;
};

} // namespace Qel::GameData
