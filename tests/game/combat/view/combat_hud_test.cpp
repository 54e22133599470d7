/*
 * Builds the parts of the fight's HUD on a stage and checks them against the combat settings and
 * game data: health bars, floating texts, status icons, cooldown markers, the turn strip and the
 * info panel. Most tests spawn one widget, feed it by a direct call or a published event, let time
 * pass and read back sizes, sprites, colours or whether it shows. Expected values come from the
 * settings where they can, so retuning those does not break a test. Tests that stop time set the
 * global scale back themselves. The panel tests close one panel and wait for it to go before
 * opening the next.
 */
#include "engine/assets/catalogue.h"
#include "engine/motion/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/nodes.h"
#include "engine/ui/world_canvas.h"
#include "engine/world/flat_camera.h"
#include "engine/world/sprite_renderer.h"
#include "foundation/bus.h"
#include "foundation/frame_time.h"
#include "game/combat/rules/base_status_effect.h"
#include "game/combat/ui/ability_cooldown_widget.h"
#include "game/combat/ui/combat_queue_display.h"
#include "game/combat/ui/combatant_info_ui.h"
#include "game/combat/ui/floating_number_ui.h"
#include "game/combat/ui/hp_bar_ui.h"
#include "game/combat/ui/status_bar_ui.h"
#include "game/combat/view/combat_background.h"
#include "game/combat/view/combat_camera.h"
#include "game/combat/view/combat_character_graphic.h"
#include "game/combat/view/combat_layout.h"
#include "game/combat/view/combat_stage.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/status_effect_data.h"
#include "game/ui/settings/combat_settings.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/hero_defaults.h"
#include "game/ui/widgets/tooltips.h"
#include <numbers>

namespace Qel::UI {
namespace {

using Combat::CombatStage;
using Events::ShowFloatingCombatText;

using CombatHud = CombatStage;

TEST_F(CombatHud, AHealthBarJumpsTrailsAndFadesWithTheFall)
{
    // The bar is looked up with inactive objects included, so it is found whether or not it starts
    // hidden.
    SceneObject& slot = Node("Slot").Child(BuildHealthBar(true)).Spawn();
    auto& bar = *slot.GetComponentInChildren<HPBarUI>(true);
    bar.SetFillAmount(1);
    Wait(1);
    EXPECT_FLOAT_EQ(bar.GetHealthWidth(), bar.Width);

    bar.SetFillAmount(0.5f);
    // Long enough for the front bar to reach half, and too short for the trail behind it to have
    // moved.
    Wait(0.45f);
    EXPECT_NEAR(bar.GetHealthWidth(), bar.Width / 2, 1);
    EXPECT_FLOAT_EQ(bar.GetDamageWidth(), bar.Width) << "the trail waits one animation length";
    Wait(0.5f);
    EXPECT_NEAR(bar.GetDamageWidth(), bar.Width / 2, 1);

    // A thousandth of the width would be too thin to see, so the front bar stops at `MinValue` for
    // as long as the amount is above zero.
    bar.SetFillAmount(0.001f);
    Wait(1);
    EXPECT_FLOAT_EQ(bar.GetHealthWidth(), HPBarUI::MinValue) << "a living fighter keeps a sliver";

    // Exactly zero is the one amount that passes under the sliver, and after the fade the bar
    // switches its object off.
    bar.SetFillAmount(0);
    Wait(1.5f);
    EXPECT_FLOAT_EQ(bar.GetHealthWidth(), 0);
    EXPECT_FALSE(bar.GetObject().IsActive()) << "gone with its fighter";
    // The bar has to wake its own object within this call; no frame passes before the check.
    bar.SetFillAmount(0.5f);
    EXPECT_TRUE(bar.GetObject().IsActive()) << "back with a revival";
}

// A fighter raised above the tint takes its bar along, both by the orders that the combat settings give.
TEST_F(CombatHud, AHealthBarSortsWithItsFighter)
{
    using Combat::SortingStates;
    const auto& orders = GameSettingsHolder::Instance().CombatSettings.SortingOrders;
    const Ref<Combat::CombatCharacterGraphic> view = Stand(Hero("sefa"), {0, 0, 0});
    auto& controller =
        Node("HealthBars").With<HPBarsRenderOrderController>().Spawn().RequireComponent<HPBarsRenderOrderController>();
    // The bar hangs beside the view under the same slot, hence the way up through the parent.
    HPBarUI& bar = *view->GetObject().GetParent()->GetComponentInChildren<HPBarUI>(true);
    controller.HPBars.push_back(bar);
    Step(2);
    // Raised first and normal after, so the way back down is tested as well.
    for (const SortingStates state : {SortingStates::SelectableAlly, SortingStates::Normal}) {
        // The orders are compared with no step in between, so the bar must follow within the call
        // and not a frame later.
        view->SetSorting(state);
        EXPECT_EQ(bar.Canvas->Order, view->Renderer->Order);
        EXPECT_EQ(bar.Canvas->Order, orders.Item(state, {}).SortingOrder);
    }
    // If the two orders were equal, the loop above could pass without the bar having moved at all.
    EXPECT_GT(orders.Item(SortingStates::SelectableAlly, {}).SortingOrder,
              orders.Item(SortingStates::Normal, {}).SortingOrder);
}

TEST_F(CombatHud, FloatingTextsTakeTheColourOfWhatHappened)
{
    const auto& tuning = GameSettingsHolder::Instance().CombatSettings;
    auto status = std::make_shared<GameData::StatusEffectData>();
    status->Color = "#8040C0";
    // A text that is no colour makes the parser fail, and the fallback depends on the kind of
    // text: white for damage, the general status colour for a status.
    auto unparsable = std::make_shared<GameData::StatusEffectData>();
    unparsable->Color = "violet-ish";
    const Color violet = *Color::Parse("#8040C0");
    struct Case {
        const char* What;
        ShowFloatingCombatText Text;
        Color Expected;
    };
    // The rows fix which flag wins. Heal beats damage, a status behind the damage beats the
    // regular damage colour, and resisted beats the status's own colour. Fields left out are false
    // or empty, so `{}` is a plain miss.
    const Case cases[] = {
        {"a blow to an enemy", {.Damage = true}, tuning.EnemyFloatingTextColor.RegularDamageTextColorNumbers},
        {"a blow to a hero",
         {.Damage = true, .Player = true},
         tuning.PlayerFloatingTextColor.RegularDamageTextColorNumbers},
        {"a critical blow",
         {.Damage = true, .Critical = true},
         tuning.EnemyFloatingTextColor.CritDamageTextColorNumbers},
        {"a heal", {.Damage = true, .Heal = true}, tuning.HealColor},
        {"poison's damage", {.Damage = true, .EffectData = status}, violet},
        {"a damage status of no colour", {.Damage = true, .EffectData = unparsable}, Color::White()},
        {"a miss", {}, tuning.OtherStatusColor},
        {"a new status", {.EffectData = status}, violet},
        {"a resisted status", {.Resisted = true, .EffectData = status}, tuning.OtherStatusColor},
        {"a status of no colour", {.EffectData = unparsable}, tuning.OtherStatusColor},
    };
    for (const Case& c : cases) {
        // The choice is a static function of the text and the tuning, so no text has to be spawned
        // to check it.
        EXPECT_EQ(FloatingNumberUI::ChooseTextColor(c.Text, tuning), c.Expected) << c.What;
    }
}

TEST_F(CombatHud, FloatingTextsComeFromAPoolThatGrowsOnlyWhenAllAreBusy)
{
    SceneObject& hud = ScreenCanvas("Hud").Child(Node("Numbers").With<CombatDamageNumberSpawner>()).Spawn();
    auto& spawner = *hud.GetComponentInChildren<CombatDamageNumberSpawner>();
    spawner.Canvas = hud.RequireComponent<Canvas>();
    // Published before the spawner has lived through a frame. Had an object been made for it, the
    // count below would be 4 and not 3.
    Bus::Publish(ShowFloatingCombatText{.Text = "dropped"});
    Step(2);
    for (int i = 0; i < 3; ++i) {
        // Three at once: none is free for the next, so the pool has to make three objects.
        Bus::Publish(ShowFloatingCombatText{.Position = {float(i), 0, 0}, .Text = "60", .Damage = true});
    }
    Step();
    EXPECT_EQ(spawner.GetMadeCount(), 3);
    // Gives the texts time to finish and return to the pool, so the one that follows reuses an
    // object and the count stays at 3.
    Wait(1.5f);
    Bus::Publish(ShowFloatingCombatText{.Text = "88", .Damage = true, .Critical = true});
    Step();
    EXPECT_EQ(spawner.GetMadeCount(), 3);
}

// Sets up a full fight for a picture. Apart from waiting for the art to load, it compares no
// values; what it offers is the shot at the end.
TEST_F(CombatHud, FivePerSideStandOnTheStage)
{
    SceneObject& backdrop =
        Catalogue::Instance().Find(Combat::CombatBackgroundProvider::DefaultBackground).Build().Spawn();
    backdrop.RequireComponent<Combat::CombatBackground>().Setup(Camera->Camera->GetObject());
    SceneObject& hud = ScreenCanvas("Hud").Child(Node("Numbers").With<CombatDamageNumberSpawner>()).Spawn();
    hud.GetComponentInChildren<CombatDamageNumberSpawner>()->Canvas = hud.RequireComponent<Canvas>();
    const char* heroes[] = {"sefa", "brannoch", "roadronin", "aldous", "maelis"};
    const char* enemies[] = {"gloamcap", "cairn", "hexer", "sporeling", "archwarden"};
    std::vector<Ref<Combat::CombatCharacterGraphic>> views;
    // The name lists above are indexed by slot, so they need at least as many entries as a side
    // has slots.
    for (int i = 0; i < Combat::SlotsPerSide; ++i) {
        // Hero and enemy take turns in `views`: 0 is the first hero, 1 the first enemy, and 4 the
        // third hero. The indices used below rest on this order.
        for (const bool player : {true, false}) {
            SceneObject& slot = Combat::BuildFighterSlot(player, i).Spawn();
            const auto combatant = player ? Hero(heroes[i]) : Enemy(enemies[i]);
            auto& bar = *slot.GetComponentInChildren<HPBarUI>(true);
            const Ref<Combat::CombatCharacterGraphic> view =
                Catalogue::Instance()
                    .Find<Combat::CombatCharacterGraphic>(combatant->GetCombatViewAddress())
                    .Instantiate(slot);
            // Each view gets the same counter, which lets one wait below cover the whole stage.
            view->Init(combatant, &Loaded, bar, true);
            bar.SetHealthBarPosition(view->GetHealthBarHeight());
            slot.GetComponentInChildren<StatusBarUI>()->GetObject().SetLocalPosition(
                {0, view->GetHealthBarHeight() + 0.45f, 0});
            // Gives the bars different lengths: heroes fall from 0.9 to 0.3 and enemies rise from
            // 0.4 to 0.8.
            bar.SetFillAmount(player ? 0.9f - 0.15f * i : 0.4f + 0.1f * i);
            views.push_back(view);
        }
    }
    // Waits for both sides to report, so the picture cannot be taken with a fighter still missing.
    WaitUntil([&] { return Loaded.Get() >= 2 * Combat::SlotsPerSide; }, "the stills");
    // The first hero strikes the first enemy. The callback stands in for the rules at the moment
    // of the hit: it publishes the number and makes the target flinch.
    views[0]->StartMove(
        Combat::MoveSlot::Basic, views[1].Get(),
        [&](const Combat::AttackSoundInfo&, Combat::ParticleType, bool, bool) {
            Bus::Publish(ShowFloatingCombatText{
                .Position = views[1]->GetDamageSpawnPosition(), .Text = "1,284", .Damage = true, .Critical = true});
            views[1]->ShowDamagedEffect();
            return false;
        },
        {});
    // The pauses are short so that the blow, its critical number and the hero's own damage are all
    // still in the picture.
    Wait(0.3f);
    Bus::Publish(ShowFloatingCombatText{
        .Position = views[4]->GetDamageSpawnPosition(), .Text = "60", .Damage = true, .Player = true});
    Wait(0.12f);
    Shot("combat_stage");
}

TEST_F(CombatHud, StatusIconsFanOutOverTheBarAndRunOutGracefully)
{
    SceneObject& holder = BuildStatusBar().Spawn();
    auto& bar = holder.RequireComponent<StatusBarUI>();
    Combat::StatusMap statuses;
    const auto& data = GameData::Tables().StatusEffectData.Data;
    // Makes an effect from the first entry of the wanted type in the game's table, and throws when
    // there is none, so a change of data fails loudly instead of passing an empty status on.
    const auto record = [&](GameData::StatusType type) {
        for (const auto& [id, status] : data) {
            if (status->Type == type) {
                return Combat::BaseStatusEffect(id, status, 0, 0, false, "");
            }
        }
        throw std::logic_error("no such status");
    };
    // The bar shows a status only when the fighter has it, so both are put in the map before
    // anything is added to the bar.
    statuses.Set(GameData::StatusType::Shield, record(GameData::StatusType::Shield));
    statuses.Set(GameData::StatusType::Poison, record(GameData::StatusType::Poison));
    bar.Setup(statuses);
    const auto angles = [&] {
        std::vector<float> found;
        for (const auto& used : bar.GetUsed()) {
            // Dividing the offset by the two radii turns the ellipse back into a circle. With x as
            // the first argument of `atan2` the angle is counted from straight up, positive to the
            // right; rounding to whole degrees allows an exact comparison.
            const Vec2 at = used.View->GetRectTransform().GetAnchoredPosition() - bar.SpawnCenter;
            found.push_back(std::round(std::atan2(at.x / bar.SpawnRadiusX, at.y / bar.SpawnRadiusY) * 180 /
                                       std::numbers::pi_v<float>));
        }
        return found;
    };
    bar.AddStatus(GameData::StatusType::Shield, 1);
    EXPECT_EQ(angles(), std::vector<float>({0}));
    // One shield and two poisons make three icons, spread 20 degrees apart around the top.
    bar.AddStatus(GameData::StatusType::Poison, 2);
    EXPECT_EQ(angles(), std::vector<float>({-20, 0, 20}));
    // This asks for 12 icons in total, more than there are objects for. The surplus is left out.
    bar.AddStatus(GameData::StatusType::Poison, 9);
    EXPECT_EQ(bar.GetUsed().size(), bar.StatusIcons.size()) << "no more icons than objects";
    // Removing more than there are takes all of that status and leaves the shield, which moves
    // back to the middle.
    bar.RemoveStatus(GameData::StatusType::Poison, 20);
    EXPECT_EQ(angles(), std::vector<float>({0}));
    // Neither call may throw or change anything, as stun is not in the map.
    bar.RemoveStatus(GameData::StatusType::Stun, 1);
    bar.AddStatus(GameData::StatusType::Stun, 1);
    EXPECT_EQ(bar.GetUsed().size(), 1u) << "a status the fighter lacks";
}

TEST_F(CombatHud, ACooldownShowsOneMarkerATurnAndHidesAtNone)
{
    auto& widget =
        Template<AbilityCooldownWidget>::Own().Instantiate()->GetObject().RequireComponent<AbilityCooldownWidget>();
    widget.SetCooldown(3);
    EXPECT_EQ(widget.GetCooldown(), 3);
    // Counts active markers only, while the check with `true` further down includes the hidden
    // ones.
    const auto markers = [&] { return widget.GetObject().GetComponentsInChildren<Image>().size(); };
    EXPECT_EQ(markers(), 3u);
    // The two markers too many are hidden, not destroyed, so going back to 3 makes no new ones.
    widget.SetCooldown(1);
    EXPECT_EQ(markers(), 1u);
    widget.SetCooldown(3);
    EXPECT_EQ(widget.GetObject().GetComponentsInChildren<Image>(true).size(), 3u) << "made once, used again";
    widget.SetCooldown(0);
    EXPECT_FALSE(widget.GetObject().IsActive());
}

// In the turn strip a hero's frame says nothing of rarity, its ground does; an enemy, a boss too, wears the Gloam's.
TEST_F(CombatHud, TheTurnStripFramesHeroesAlikeAndEnemiesApart)
{
    using GameData::RarityType;
    const auto& defaults = GameSettingsHolder::Instance().HeroDefaults;
    const std::string& heroFrame = defaults.BorderAddresses[RarityType::Common];
    // If the two frames were the same picture, the comparison below could not tell the sides
    // apart.
    ASSERT_NE(defaults.EnemyBorderAddress, heroFrame);
    struct Case {
        std::shared_ptr<Combat::ICombatant> Fighter;
        bool Player;
        std::string Frame;
        std::string Ground;
    };
    // The two heroes differ in rarity, common and legendary, and share a frame while their grounds
    // differ. The two enemies must match in both.
    const Case cases[] = {
        {Hero("pim"), true, heroFrame, defaults.RarityBackgroundMaterials[RarityType::Common]},
        {Hero("isaude"), true, heroFrame, defaults.RarityBackgroundMaterials[RarityType::Legendary]},
        {Enemy("gloamcap"), false, defaults.EnemyBorderAddress, defaults.EnemyBackgroundAddress},
        {Enemy("mother_morel"), false, defaults.EnemyBorderAddress, defaults.EnemyBackgroundAddress},
    };
    // A single item serves all the rows, so anything a hero leaves behind would show up on the
    // enemies after it.
    Ref<CombatQueueItemUI> item;
    Show(Embed<CombatQueueItemUI>().As(item));
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.Fighter->GetId());
        item->Init({.Combatant = entry.Fighter, .IsPlayer = entry.Player});
        Step(3);
        EXPECT_EQ(item->Frame->GetSprite().GetAddress(), entry.Frame);
        EXPECT_EQ(item->BackgroundImage->GetSprite().GetAddress(), entry.Ground);
        EXPECT_FALSE(item->LevelText->GetObject().IsActiveInHierarchy()) << "no level in the strip";
    }
}

// The frame shows what fits of the strip; a tap widens it over the whole strip, gradually, and a second folds it.
TEST_F(CombatHud, ATapWidensTheTurnStripsFrameOverEveryFighterAndASecondFoldsIt)
{
    Ref<CombatQueueDisplay> display;
    Show(Embed<CombatQueueDisplay>().As(display));
    // The strip draws its items from a pool that is filled over some frames, and a prediction made
    // earlier would have nothing to show them with.
    WaitUntil([&display] { return display->IsReady.Get(); }, "the pool");
    std::vector<QueueCandidate> fighters;
    for (const char* id : {"pim", "isaude", "sefa", "pim", "isaude"}) {
        fighters.push_back({.Combatant = Hero(id), .IsPlayer = true, .Speed = 100});
    }
    for (const char* id : {"gloamcap", "sporeling", "bogwisp", "cairn", "hexer"}) {
        fighters.push_back({.Combatant = Enemy(id), .Speed = 90});
    }
    // The frame is the window whose width changes on a tap; the strip inside it is as wide as its
    // fighters need.
    const RectTransform& frame = display->QueueParent->RequireComponent<RectTransform>();
    const RectTransform& strip = display->SpawnRoot->RequireComponent<RectTransform>();
    const auto width = [&frame] { return frame.GetSizeDelta().x; };
    struct Case {
        std::size_t Fighters;
        float Folded;
    };
    // The 0 of the short strip is a placeholder that is never compared: with two fighters the
    // expected width is the strip's own.
    for (const Case& entry : {Case{2, 0}, Case{10, display->OriginalParentSize.x}}) {
        SCOPED_TRACE(entry.Fighters);
        display->Predict({fighters.begin(), fighters.begin() + static_cast<std::ptrdiff_t>(entry.Fighters)});
        Step(2);
        const float whole = strip.GetSize().x + display->ExpandXOffset;
        const float folded = entry.Fighters == 2 ? whole : entry.Folded;
        EXPECT_FLOAT_EQ(width(), folded) << "a short strip folds to its own width, a long one to the frame's";
        // Widening stops at the settings' limit, though the next check demands that ten fighters
        // stay within it.
        const float widened = std::min(whole, display->MaxExpandWidth);
        EXPECT_GE(display->MaxExpandWidth, whole) << "a full fight fits widened";
        display->OnQueueClicked();
        Wait(display->ExpandDuration / 2);
        // A short strip is already at its full width, so there is no way between the two to catch
        // it on.
        if (widened > folded) {
            EXPECT_GT(width(), folded);
            EXPECT_LT(width(), widened) << "on its way";
        }
        // Together with the half before, this is one and a half durations, so the movement is
        // surely over.
        Wait(display->ExpandDuration);
        EXPECT_FLOAT_EQ(width(), widened);
        display->OnQueueClicked();
        Wait(display->ExpandDuration * 1.5f);
        EXPECT_FLOAT_EQ(width(), folded);
    }
}

TEST_F(CombatHud, TheInfoPanelTellsAFighterAndHidesTheFightWhileOpen)
{
    // Recording starts before the panel opens, as opening is what hides the fight.
    const auto& shown = Record<Events::CombatUIShow>();
    const auto gloamcap = Enemy("gloamcap");
    // Leaves less than one point of health. The panel has to read 1 and not 0, since the fighter
    // still lives.
    gloamcap->SetHealth(0.4f);
    const Ref<CombatantInfoUI> info = Open<CombatantInfoUI>(
        {[](CombatantInfoUI& panel, std::shared_ptr<Combat::ICombatant> combatant) { panel.Init(combatant, true); },
         std::shared_ptr<Combat::ICombatant>(gloamcap)});
    Until("CombatantInfoUI/Ability");
    EXPECT_EQ(TextOf("CombatantInfoUI/Health"), fmt::format("1/{}", gloamcap->GetMaxHealth()));
    ASSERT_FALSE(shown.empty());
    EXPECT_FALSE(shown.back().Show);
    // The press is kept down until `Release`, because the tooltip is there only while the ability
    // is held.
    PressAt(Find("CombatantInfoUI/Ability#2").RequireComponent<RectTransform>().GetScreenRect().Center());
    Step(3);
    EXPECT_TRUE(info->MultipleTooltip->GetObject().IsActiveInHierarchy()) << "Spore Puff tells of its poison";
    Shot("combat_info_tooltip");
    Release();
    // Its sheet takes a colour, and an alpha that keeps the colour.
    info->SetBackgroundColor(Color::Hex(0x336699));
    // Changing the alpha after the colour must leave the colour as it was set.
    info->SetBackgroundAlpha(0.5f);
    EXPECT_EQ(info->Background->GetColor(), Color::Hex(0x336699).WithAlpha(0.5f));
    EXPECT_EQ(&info->Background->GetObject(), &Find("CombatantInfoUI/Sheet"));
    info->Close();
    Step(3);
    EXPECT_TRUE(shown.back().Show);
    // Health above the maximum is cut to it in the text: 150 of 120 reads "120/120".
    EXPECT_EQ(CombatantStatUI::HealthText(150, 120), "120/120");
    // The share uses the exact health, not the rounded text: 37.2 / 120 = 0.31.
    EXPECT_FLOAT_EQ(CombatantStatUI::HealthShare(37.2f, 120), 0.31f);
}

TEST_F(CombatHud, AStatusRowOfThePanelNamesItsStatusAndWhatItDoes)
{
    const auto data = GameData::Tables().StatusEffectData.Data.at("status.shield");
    const Combat::BaseStatusEffect shield("status.shield", data, 1, 0, false, "test");
    Ref<CombatantStatusEffectUI> row;
    // Showing the row fills the reference, so `Setup` can come only afterwards.
    Show(Embed<CombatantStatusEffectUI>().As(row));
    row->Setup(shield);
    Step(3);
    EXPECT_EQ(TextOf("Status/Title"), "Shield");
    EXPECT_EQ(TextOf("Status/Description"), "Raises armour.");
    EXPECT_EQ(row->Icon->GetSprite().GetAddress(), data->Sprite);
}

// A pose stands on the floor of its room at its own size, a boss made smaller to fit; the smallest stand higher.
TEST_F(CombatHud, TheInfoPanelStandsAPoseAtItsOwnSizeAndTheSmallestHigher)
{
    struct Case {
        std::string EnemyId;
        bool Small;
    };
    for (const Case& entry : {Case{"sporeling", true}, Case{"gloamcap", false}, Case{"vesper", false}}) {
        SCOPED_TRACE(entry.EnemyId);
        const Ref<CombatantInfoUI> info = Open<CombatantInfoUI>(
            {[](CombatantInfoUI& panel, std::shared_ptr<Combat::ICombatant> combatant) { panel.Init(combatant, true); },
             std::shared_ptr<Combat::ICombatant>(Enemy(entry.EnemyId))});
        // The image is enabled only once its sprite has arrived, and measuring before that would
        // read the wrong size.
        WaitUntil([&info] { return info->CombatantGraphic->IsEnabled(); }, "the pose");
        Step(1);
        const RectTransform& pose = *info->CombatantGraphicRect;
        const Sprite& sprite = info->CombatantGraphic->GetSprite();
        const Vec2 room = pose.GetParentRect()->GetSize();
        // The cap of 1 keeps small art from being blown up. A sprite of 800 by 1200 in a room of
        // 600 by 900 gives min(1, 0.75, 0.75) = 0.75 and is drawn at 600 by 900, while one of 300
        // by 400 keeps its size.
        const float scale = std::min({1.f, room.x / sprite.GetSize().x, room.y / sprite.GetSize().y});
        EXPECT_FLOAT_EQ(pose.GetSize().y, sprite.GetSize().y * scale);
        EXPECT_FLOAT_EQ(pose.GetSize().x, sprite.GetSize().x * scale);
        // The pose takes over the sprite's pivot, so the point the art stands on meets the floor
        // whatever its size.
        EXPECT_EQ(pose.GetPivot(), sprite.GetPivot());
        EXPECT_EQ(pose.GetAnchoredPosition().y, entry.Small ? info->SmallCharacterPosY : 0);
        // Being small is decided by the height as drawn, after scaling, and not by the enemy's
        // kind.
        EXPECT_EQ(pose.GetSize().y <= info->SmallCharacterSizeThreshold, entry.Small);
        info->Close();
        // The next panel has the same name, so the old one has to be gone before anything is
        // looked up again.
        UntilGone("CombatantInfoUI");
    }
}

// Holding the perk tells of the statuses it names; motes of the rarity rise behind a fighter above the common, also
// while the panel holds the fight's time.
TEST_F(CombatHud, TheInfoPanelsPerkIsHeldForItsStatusesAndItsRaritySparkles)
{
    struct Case {
        std::string HeroId;
        bool Sparkles;
    };
    for (const Case& entry : {Case{"isaude", true}, Case{"breacher", false}}) {
        SCOPED_TRACE(entry.HeroId);
        const Ref<CombatantInfoUI> info = Open<CombatantInfoUI>(
            {[](CombatantInfoUI& panel, std::shared_ptr<Combat::ICombatant> combatant) { panel.Init(combatant, true); },
             Hero(entry.HeroId)});
        Until("CombatantInfoUI/Perk");
        // Stopped once the panel has opened. The motes must still rise during the wait, and the
        // tooltip must still come and go, on unscaled time.
        Time::SetScale(0);
        Wait(1);
        // Hidden objects are included in the search, so the motes are found for the common hero
        // too, where they exist but must not show.
        const ParticleSystem& motes = *info->GetObject().GetComponentInChildren<ParticleSystem>(true);
        EXPECT_EQ(motes.GetObject().IsActiveInHierarchy() && motes.GetParticleCount() > 0, entry.Sparkles);

        PressAt(Find("CombatantInfoUI/Perk").RequireComponent<RectTransform>().GetScreenRect().Center());
        Step(3);
        // The list is empty until a first tooltip is made, and a tooltip may stay in it while
        // hidden, so both are checked.
        const auto tooltipShown = [&info] {
            const auto& tips = info->MultipleTooltip->SpawnedTooltips;
            return !tips.empty() && tips.front()->Canvas->GetObject().IsActiveInHierarchy();
        };
        EXPECT_TRUE(tooltipShown());
        if (entry.Sparkles) {
            Shot("combat_info_perk_tooltip");
        }
        Release();
        Wait(1);
        EXPECT_FALSE(tooltipShown()) << "gone on release, though the fight's time is held";
        // Back to normal before the panel closes, and so that the next case and later tests start
        // with time running.
        Time::SetScale(1);
        info->Close();
        UntilGone("CombatantInfoUI");
    }
}

} // namespace
} // namespace Qel::UI
