// Shows what the workshop has made of an item: its picture, its old and new level, and its stats before and after.
// Several finished items are shown one after another.
#pragma once

#include "game/base/buildings/timed_action_information.h"
#include "game/ui/popups/base_popup_ui.h"

#include <memory>
#include <vector>

namespace Qel::GameData {
enum class ItemStatType : int;
}
namespace Qel::Item {
class BaseItem;
}
namespace Qel::Localization {
class LocalizedText;
}
namespace Qel {
class ClipPlayer;
class Image;
class ParticleSystem;
class Text;
} // namespace Qel

namespace Qel::UI {

class ItemStatInfo;

class ItemLeveledUpPopup : public BasePopupUI {
public:
    static constexpr std::string_view Address = "UI/Popups/ItemLeveledUpPopup";
    static constexpr std::string_view ClipName = "LevelupScreenItem";
    /// How far the particles are run on a skip, in seconds.
    static constexpr float ParticleSkipTime = 5;

    Ref<Localization::LocalizedText> ItemName;
    Ref<Image> ItemImage;
    Ref<Text> Level;
    Ref<Text> NextLevel;
    Ref<Image> RarityShield;
    Ref<ItemStatInfo> PrimaryStat;
    Ref<ItemStatInfo> SecondaryStat;
    std::vector<Ref<ParticleSystem>> AnimationParticles;
    Ref<ClipPlayer> Animation;
    Ref<SceneObject> AnimationSkipButton;
    Ref<SceneObject> SkipAllButton;

    /// Several, in turn.
    void InitMultiple(std::vector<Base::ItemEntry> items);

    /// The next item, or the end after the last.
    void Continue();
    void SkipAnimation();
    void SkipAll() { Close(); }
    /// The clip's cue as the continue button slides in.
    void OnButtonSlide();
    bool Hide(bool forceClose) override;

    const std::shared_ptr<Item::BaseItem>& GetShownItem() const { return ShownItem; }

private:
    void InitItem(std::shared_ptr<Item::BaseItem> item);
    void DisplayStatChecked(const Item::BaseItem& item, GameData::ItemStatType statType, ItemStatInfo& row);

    std::vector<Base::ItemEntry> Items;
    std::size_t ItemIndex = 0;
    std::shared_ptr<Item::BaseItem> ShownItem;
};

Node BuildTemplate(ItemLeveledUpPopup& popup);

} // namespace Qel::UI
