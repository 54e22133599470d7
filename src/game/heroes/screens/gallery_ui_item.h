// A cell of a gallery of heroes or items: face, rarity ground and frame, type badge and level.
#pragma once

#include "engine/scene/component.h"
#include "game/gamedata/enums/rarity_type.h"
#include "game/gamedata/enums/slot_type.h"

#include <string>

namespace Qel {
class Image;
class Text;
} // namespace Qel

namespace Qel::UI {

class UINotification;
namespace Animations {
class GalleryUIItemAnimations;
}

class GalleryUIItem : public Component {
public:
    enum class SlotSizeType { Small, Big };

    Ref<Image> Icon;
    Ref<Image> Background;
    Ref<Image> Frame;
    Ref<Image> ItemTypeBadge;
    Ref<Image> RankBadge;
    SlotSizeType SlotSize = SlotSizeType::Small;
    /// May be absent.
    Ref<UINotification> NewItemNotification;
    Ref<Text> CurrentLevel;
    /// May be absent.
    Ref<Animations::GalleryUIItemAnimations> AnimationsController;
    bool IsInitialized = false;

    virtual std::string Sprite() const = 0;
    virtual GameData::RarityType Rarity() const = 0;
    virtual GameData::SlotType Type() const = 0;
    /// Counted from 0.
    virtual int Level() const = 0;
    virtual void LoadTypeBadge();
    virtual void Select() = 0;
    virtual void Refresh() = 0;

    /// Fills the cell from the properties above.
    void Initialize();
    void UpdateLevel();

    void OnEnabled() override;
};

} // namespace Qel::UI
