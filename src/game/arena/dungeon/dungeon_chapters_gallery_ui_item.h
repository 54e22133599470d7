// The dungeon's card in the chapter gallery: how many heroes are still standing, how deep the run is, and when it
// resets. It follows a new run within a frame.
#pragma once

#include "game/arena/season_chapter_card.h"

namespace Qel::Base {
class DungeonBuilding;
}

namespace Qel::UI {

class DungeonChaptersGalleryUIItem : public SeasonChaptersGalleryUIItem {
public:
    static constexpr std::string_view Address = "UI/DungeonChaptersGalleryUIItem";

    Ref<Localization::LocalizedText> HeroesLeftText;
    Ref<Localization::LocalizedText> CurrentRunText;

    void Initialize(std::shared_ptr<Missions::Chapter> chapter) override;
    void Clicked() override;
    void Update() override;

private:
    std::shared_ptr<Base::DungeonBuilding> DungeonBuilding;
    int ActiveSeed = 0;
};

Node BuildTemplate(DungeonChaptersGalleryUIItem& card);

} // namespace Qel::UI
