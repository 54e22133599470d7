/*
 * Fills a reward tile from its mission reward, shows its tooltip while it is held, and plays the
 * pop and glow of the animated kind. Show stores the reward before anything else reads it, then
 * calls the virtual ShowLevel and, once a small icon has loaded, OnSmallIconLoaded, where the
 * small tile applies its own rules. The animation is a chain of timers, each kept in Disposables
 * so that SkipAnimation can stop it at any stage.
 */
#include "game/economy/rewards/reward_item_ui.h"

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "foundation/easing.h"
#include "foundation/timer.h"
#include "game/core/audio/audio_manager.h"
#include "game/gamedata/mission_rewards_data.h"
#include "game/missions/rewards/mission_reward.h"
#include "game/ui/settings/color_settings.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/hero_defaults.h"
#include "game/ui/tooltip_data_source.h"
#include "game/ui/widgets/image_loading.h"
#include "game/ui/widgets/tooltip_root.h"

namespace Qel::UI {

// Every tile

void RewardItemUI::Show(std::shared_ptr<Missions::IMissionReward> missionReward, ITooltipRoot* tooltip)
{
    MissionReward = std::move(missionReward);
    Tooltip = tooltip;
    const auto& defaults = GameSettingsHolder::Instance().HeroDefaults;
    const GameData::RarityType rarity = MissionReward->GetRarity();
    LoadInto(*Frame, defaults.BorderAddresses[rarity]);
    const auto& grounds = BgMaterialType == BackgroundMaterialType::Dark ? defaults.RarityBackgroundMaterialsDark
                                                                         : defaults.RarityBackgroundMaterials;
    LoadInto(*Background, grounds[rarity]);
    const std::string icon = MissionReward->GetIcon();
    // Every kind says how many it gives: an item, a chest or a hero as plainly as a currency, or a bun with no number
    // beside the food's bread reads as food that forgot its amount.
    Count->SetText(MissionReward->DisplayedCount());
    Count->GetObject().SetActive(true);
    // The big icon is switched on at once, the small one only from its load callback, because its
    // size may depend on the loaded sprite.
    if (MissionReward->ShowSmallRewardIcon()) {
        IconBig->SetActive(false);
        if (!icon.empty()) {
            LoadInto(*IconSmall, icon, {*this, [this] { OnSmallIconLoaded(); }});
        }
    } else {
        IconSmall->SetActive(false);
        IconBig->SetActive(true);
        if (!icon.empty()) {
            LoadInto(*IconBig, icon);
        }
    }
    ShowLevel();
    if (FirstMarker) {
        FirstMarker->SetActive(!MissionReward->IsOrdinary());
    }
}

void RewardItemUI::Show(std::shared_ptr<Missions::IMissionReward> missionReward, ITooltipRoot* tooltip, int count)
{
    // The full Show writes the reward's own count, so the caller's must be set after it.
    Show(std::move(missionReward), tooltip);
    Count->SetText(std::to_string(count));
}

void RewardItemUI::SetTooltipNote(std::string key, std::vector<FormatArg> values)
{
    TooltipNote = std::move(key);
    TooltipNoteValues = std::move(values);
}

void RewardItemUI::ShowLevel()
{
    // The row's own level decides, so an item whose level was rolled from a row of 0 shows none.
    ShowLevelOf(MissionReward->GetData().Level >= 1 ? MissionReward->GetLevel() : 0);
}

void RewardItemUI::ShowLevelOf(int level)
{
    Level->SetText(std::to_string(level));
    (LevelHolder ? *LevelHolder : Level->GetObject()).SetActive(level > 0);
}

void RewardItemUI::OnSmallIconLoaded()
{
    IconSmall->SetActive(true);
}

void RewardItemUI::OnPointerDown(const PointerEvent&)
{
    if (Tooltip && MissionReward) {
        IsTooltipShown = true;
        if (TooltipNote.empty()) {
            Tooltip->ShowTooltip(*MissionReward, GetObject());
        } else {
            Tooltip->ShowTooltip(NotedTooltipSource(*MissionReward, TooltipNote, TooltipNoteValues), GetObject());
        }
    }
}

void RewardItemUI::OnPointerUp(const PointerEvent&)
{
    // The flag keeps a release without a shown tooltip from hiding one that another tile opened on
    // the same host.
    if (IsTooltipShown && Tooltip) {
        Tooltip->HideTooltip();
    }
    IsTooltipShown = false;
}

// Small tiles

void RewardItemUISmall::ShowLevel()
{
    if (MissionReward->ShowLevelInBriefing()) {
        RewardItemUI::ShowLevel();
    } else {
        // A tile of the pool may have shown a level for the reward before.
        ShowLevelOf(0);
    }
}

void RewardItemUISmall::OnSmallIconLoaded()
{
    RewardItemUI::OnSmallIconLoaded();
    // Only the height is limited, and the width follows in proportion: with a limit of 100, a
    // sprite of 300 by 150 becomes 200 by 100. A lower sprite keeps its own size and isn't
    // enlarged.
    const Vec2 size = IconSmall->GetSprite().GetSize();
    RectTransform& rect = IconSmall->GetRectTransform();
    if (size.y > MaxHeight) {
        rect.SetSizeDelta({MaxHeight / size.y * size.x, MaxHeight});
    } else {
        rect.SetSizeDelta(size);
    }
}

// Tiles that appear

void RewardItemUIAnimated::Animate(float delay)
{
    // Skipped is never reset, so a later call can't hide a tile that was already shown for good.
    if (Skipped) {
        return;
    }
    MainGroup->SetAlpha(0);
    // The colour comes from SetRarity, not from the reward given to Show, so SetRarity has to be
    // called before this. A rarity without a colour glows white.
    GlowParticle->SetColor(GameSettingsHolder::Instance().ColorSettings.RarityColors.Item(Rarity, Color::White()));
    Disposables.push_back(Timer::After(*this, delay, [this] { Appear(); }));
}

void RewardItemUIAnimated::Appear()
{
    AudioManager::Instance().PlaySfx(SfxType::LootboxRewardAppearAfter);
    SceneObject& group = MainGroup->GetObject();
    // Scale and alpha share one eased value. Halfway through, OutQuad gives 0.75, so a scale from
    // 1.6 stands at 1.15 and alpha at 0.75.
    Disposables.push_back(Timer::During(*this, MainDuration, [this, &group](float share) {
        const float eased = Easing::OutQuad(share);
        group.SetLocalScale(MainFromScale + (Vec3(1) - MainFromScale) * eased);
        MainGroup->SetAlpha(eased);
    }));
    // Counted from the start of the pop: by default the glow comes on at 0.1 s, while the tile is
    // still shrinking, and goes off at about 0.7 s.
    Disposables.push_back(Timer::After(*this, GlowDelay, [this] { Glow(); }));
}

void RewardItemUIAnimated::Glow()
{
    GlowParticle->SetActive(true);
    Disposables.push_back(Timer::After(*this, GlowDuration, [this] { GlowParticle->SetActive(false); }));
}

void RewardItemUIAnimated::SkipAnimation()
{
    Skipped = true;
    // The pending steps must go first, or a waiting Appear would still play its sound and restart
    // the pop. The final look is then set by hand, as a stopped pop leaves scale and alpha
    // partway.
    for (Subscription& subscription : std::exchange(Disposables, {})) {
        subscription.Dispose();
    }
    MainGroup->GetObject().SetLocalScale(1);
    MainGroup->SetAlpha(1);
    GlowParticle->SetActive(false);
}

} // namespace Qel::UI
