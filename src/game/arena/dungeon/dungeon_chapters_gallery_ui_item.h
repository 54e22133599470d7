// The dungeon's card in the chapter gallery: how many heroes are still standing, how deep the run is, and when it
// resets. It follows a new run within a frame.
#pragma once

#include "foundation/date_time.h"
#include "game/missions/screens/chapters_ui.h"

namespace Qel::Base {
class DungeonBuilding;
}

namespace Qel::UI {

class DungeonChaptersGalleryUIItem : public ChaptersGalleryUIItem {
public:
    static constexpr std::string_view Address = "UI/DungeonChaptersGalleryUIItem";

    Ref<Localization::LocalizedText> HeroesLeftText;
    Ref<Localization::LocalizedText> CurrentRunText;
    Ref<Localization::LocalizedText> ResetText;

    void Initialize(std::shared_ptr<Missions::Chapter> chapter) override;
    void Clicked() override;
    TabCategory GetTabCategory() const override { return TabCategory::Events; }
    void Update() override;

private:
    std::shared_ptr<Base::DungeonBuilding> DungeonBuilding;
    DateTime RefreshTime;
    int ActiveSeed = 0;
    long long ShownSeconds = 0;
    bool IsCountingDown = false;
};

Node BuildTemplate(DungeonChaptersGalleryUIItem& card);

} // namespace Qel::UI
