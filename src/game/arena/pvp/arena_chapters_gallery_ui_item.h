// The arena's card in the chapter gallery, with the time until the season ends.
#pragma once

#include "foundation/date_time.h"
#include "game/missions/screens/chapters_ui.h"

namespace Qel::Base {
class PvPArenaBuilding;
}

namespace Qel::UI {

class ArenaChaptersGalleryUIItem : public ChaptersGalleryUIItem {
public:
    static constexpr std::string_view Address = "UI/ArenaChaptersGalleryUIItem";

    Ref<Localization::LocalizedText> ResetText;

    void Initialize(std::shared_ptr<Missions::Chapter> chapter) override;
    void Clicked() override;
    TabCategory GetTabCategory() const override { return TabCategory::Events; }
    void Update() override;

private:
    std::shared_ptr<Base::PvPArenaBuilding> ArenaBuilding;
    DateTime RefreshTime;
    long long ShownSeconds = 0;
    bool IsCountingDown = false;
};

Node BuildTemplate(ArenaChaptersGalleryUIItem& card);

} // namespace Qel::UI
