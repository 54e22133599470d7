// The small square that shows one reward: its rarity's frame and ground, its icon, its count and a level, and its
// tooltip while it is held. The animated kind appears with a pop and a glow, for the reveals after a mission or a
// new player level.
#pragma once

#include "engine/scene/node.h"
#include "engine/ui/pointer_handlers.h"
#include "foundation/format.h"
#include "game/gamedata/enums/rarity_type.h"

#include <memory>
#include <string>
#include <vector>

namespace Qel {
class CanvasGroup;
class Image;
class Sprite;
class Text;
} // namespace Qel

namespace Qel::Missions {
class IMissionReward;
}

namespace Qel::UI {

class ITooltipRoot;

class RewardItemUI : public Component, public LookHandler {
public:
    enum class BackgroundMaterialType { Light = 0, Dark = 1 };

    Ref<Image> Frame;
    Ref<Image> Background;
    Ref<Image> IconBig;
    Ref<Image> IconSmall;
    Ref<Qel::Text> Count;
    Ref<Qel::Text> Level;
    /// What shows the level, the pill around it as the inventory's cards have; the text itself where absent.
    Ref<SceneObject> LevelHolder;
    /// The star of a reward that only the first win of a mission gives; may be absent.
    Ref<SceneObject> FirstMarker;
    BackgroundMaterialType BgMaterialType = BackgroundMaterialType::Light;

    void OnPointerDown(const PointerEvent& eventData) override;
    void OnPointerUp(const PointerEvent& eventData) override;
    /// `tooltip` hosts the tile, so it outlives it; it may be null for a tile without a tooltip.
    virtual void Show(std::shared_ptr<Missions::IMissionReward> missionReward, ITooltipRoot* tooltip);
    /// The same with a count of the caller's own.
    void Show(std::shared_ptr<Missions::IMissionReward> missionReward, ITooltipRoot* tooltip, int count);
    /// A line of the screen's own under the tooltip's description, such as when the reward is paid; an empty key none.
    void SetTooltipNote(std::string key, std::vector<FormatArg> values = {});
    virtual void ShowLevel();
    virtual void OnSmallIconLoaded();

    const std::shared_ptr<Missions::IMissionReward>& GetReward() const { return MissionReward; }
    bool IsTooltipShown = false;

protected:
    /// Shows `level`, or hides it for 0.
    void ShowLevelOf(int level);

    ITooltipRoot* Tooltip = nullptr;
    std::shared_ptr<Missions::IMissionReward> MissionReward;
    std::string TooltipNote;
    std::vector<FormatArg> TooltipNoteValues;
};

/// For briefings and lists: an icon no taller than a limit.
class RewardItemUISmall : public RewardItemUI {
public:
    float MaxHeight = 100;

    void ShowLevel() override;
    void OnSmallIconLoaded() override;
};

/// Pops in after a delay, with a glow in its rarity's colour.
class RewardItemUIAnimated : public RewardItemUI {
public:
    static constexpr std::string_view Address = "UI/RewardItemUIAnimated";

    float MainDuration = 0.3f;
    Ref<CanvasGroup> MainGroup;
    Vec3 MainFromScale{1.6f, 1.6f, 1};
    Ref<Image> GlowParticle;
    float GlowDelay = 0.1f;
    float GlowDuration = 0.6f;
    GameData::RarityType Rarity = GameData::RarityType::Common;

    void SetRarity(GameData::RarityType rarity) { Rarity = rarity; }
    void Animate(float delay);
    /// Shows the tile at once, for good.
    void SkipAnimation();

private:
    void Appear();
    void Glow();

    std::vector<Subscription> Disposables;
    bool Skipped = false;
};

/// The layers of a tile, from the ground up, for a kind of tile with a template of its own. A first-time reward
/// wears the same star wherever it shows, so that it is told apart from the ordinary reward of the same kind.
Node RewardTileLayers(RewardItemUI& tile);

Node BuildTemplate(RewardItemUISmall& tile);
Node BuildTemplate(RewardItemUIAnimated& tile);

} // namespace Qel::UI
