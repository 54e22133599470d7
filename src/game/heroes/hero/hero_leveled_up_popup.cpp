#include "game/heroes/hero/hero_leveled_up_popup.h"

#include "engine/motion/clip_player.h"
#include "engine/motion/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/base/ui/base_builder_root_ui.h"
#include "game/combat/character_state.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/localization/localized_text.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/screens/hero_info_widgets.h"
#include "game/ui/layout/rect_transform_extensions.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/hero_defaults.h"
#include "game/ui/widgets/image_loading.h"

namespace Qel::UI {
namespace {

/// Long enough for every sparkle of the reveal to have burst and settled.
constexpr float SettledParticleTime = 5;

void SetHudShown(bool shown)
{
    if (BaseBuilderRootUI* root = BaseBuilderRootUI::Find()) {
        shown ? root->ShowUI() : root->HideUI();
    }
}

} // namespace

void HeroLeveledUpPopup::Prepare(bool showBgTint)
{
    BgTint->SetActive(showBgTint);
    // Its own shade, where it shows, stands for the popup root's.
    DimsWhatIsBeneath = !showBgTint;
    SetHudShown(false);
    RectTransformExtensions::FillParent(GetObject().RequireComponent<RectTransform>());
}

void HeroLeveledUpPopup::InitMultiple(std::vector<Base::HeroEntry> heroes, bool showBgTint)
{
    Prepare(showBgTint);
    SkipAllButton->SetActive(heroes.size() > 1);
    Heroes = std::move(heroes);
    Continue();
}

void HeroLeveledUpPopup::Continue()
{
    if (Heroes && HeroIndex < static_cast<int>(Heroes->size())) {
        ShowHero((*Heroes)[static_cast<std::size_t>(HeroIndex)]->Reference);
        ++HeroIndex;
        return;
    }
    Close();
}

void HeroLeveledUpPopup::ShowHero(std::shared_ptr<Hero::BaseHero> hero)
{
    Shown = std::move(hero);
    AnimationSkipButton->SetActive(true);
    Animation->Play(RevealClip);
    HeroName->ChangeKey(Shown->GetName());
    // The hero has already risen, so its level counted from 0 is the level that the player saw before.
    Level->SetText(std::to_string(Shown->GetLevel()));
    NextLevel->SetText(std::to_string(Shown->GetLevel() + 1));
    RarityShield->SetEnabled(false);
    LoadInto(*RarityShield, GameSettingsHolder::Instance().HeroDefaults.RarityAddresses[Shown->GetRarity()]);
    HeroImage->SetEnabled(false);
    LoadInto(*HeroImage, Shown->GetStateImageAddress(Combat::CharacterState::Victory));
    for (const Ref<HeroStatInfo>& stat : Stats) {
        // Each row compares the level before with the new one. A hero who has just reached the top still has both,
        // so the row is never cut down to one value here.
        stat->Setup(*Shown, stat->HeroStatType, false, true);
    }
}

void HeroLeveledUpPopup::SkipAnimation()
{
    Animation->JumpToEnd();
    for (const Ref<SceneObject>& sparkle : AnimationParticles) {
        if (const auto particles = sparkle->GetComponent<ParticleSystem>()) {
            particles->SetTime(SettledParticleTime);
        }
    }
}

void HeroLeveledUpPopup::OnHeroSlide()
{
    AudioManager::Instance().PlaySfx(SfxType::HeroLvlUpSlide);
}

void HeroLeveledUpPopup::OnButtonSlide()
{
    AudioManager::Instance().PlaySfx(SfxType::HeroLvlUpButtonSlide);
    AnimationSkipButton->SetActive(false);
}

SceneObject* HeroLeveledUpPopup::GetObjectForTutorial(std::string_view stepID, std::string_view /*highlightID*/)
{
    if (stepID == "TrainHero_07") {
        return &*StatsRoot;
    }
    if (stepID == "TrainHero_08") {
        return &*ContinueButton;
    }
    return nullptr;
}

bool HeroLeveledUpPopup::Hide(bool forceClose)
{
    SetHudShown(true);
    return BasePopupUI::Hide(forceClose);
}

} // namespace Qel::UI
