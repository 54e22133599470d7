// The arena's card in the chapter gallery, with the time until the season ends.
#pragma once

#include "game/arena/season_chapter_card.h"

namespace Qel::Base {
class PvPArenaBuilding;
}

namespace Qel::UI {

class ArenaChaptersGalleryUIItem : public SeasonChaptersGalleryUIItem {
public:
    static constexpr std::string_view Address = "UI/ArenaChaptersGalleryUIItem";

    void Initialize(std::shared_ptr<Missions::Chapter> chapter) override;
    void Clicked() override;

private:
    std::shared_ptr<Base::PvPArenaBuilding> ArenaBuilding;
};

Node BuildTemplate(ArenaChaptersGalleryUIItem& card);

} // namespace Qel::UI
