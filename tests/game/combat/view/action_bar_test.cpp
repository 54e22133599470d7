/*
 * Shows the action bar on a stage and checks what a player sees and can do with a hero's moves.
 * Each test brings a move set into some state of charge, lock or disablement, hands it to the bar
 * with `SetActiveCharacter`, steps a few frames and then reads the scene or taps a button. Moves
 * have to be in their state before they are handed over, because the tests rely on that call to
 * draw them. Picks are collected in a list by the fixture, and events are recorded from before the
 * call that raises them.
 */
#include "drive/inspection.h"
#include "engine/audio/audio_mixer.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/nodes.h"
#include "engine/ui/rect_transform.h"
#include "foundation/bus.h"
#include "game/combat/rules/combat_move.h"
#include "game/combat/ui/combat_action_bar_ui.h"
#include "game/combat/view/combat_stage.h"
#include "game/core/audio/audio_settings.h"
#include "game/events/combat_events.h"
#include "game/gamedata/ability_data.h"
#include "game/gamedata/game_data_holder.h"
#include "support/lightness.h"

#include "foundation/enum_names.h"
#include "foundation/format.h"

#include <algorithm>

namespace Qel::UI {
namespace {

using Combat::MoveSlot;

// Holds the bar and the moves picked on it. No fight runs behind it, so a pick is written down and
// changes no move.
class ActionBar : public Combat::CombatStage {
protected:
    ActionBar()
    {
        // `As(Bar)` fills the reference while the node is built, so the callback below can be set
        // only after this.
        SceneObject& hud = Show(Node().Fill().Child(Embed<CombatActionBarUI>().As(Bar).Anchor(Align::BottomRight, 24)));
        (void)hud;
        Bar->OnMoveChosen = {*this, [this](MoveSlot slot) { Chosen.push_back(slot); }};
    }

    // The tests ask for a new set for each state they build, so that charge and locks do not carry
    // over between them.
    Combat::MoveSet Moves(const char* hero) { return Hero(hero)->GenerateMoves(); }

    Ref<CombatActionBarUI> Bar;
    std::vector<MoveSlot> Chosen;
};

TEST_F(ActionBar, ShowsTheHerosMovesAndUsesTheOneTapped)
{
    const auto& ready = Record<Events::PlayerActionReady>();
    auto moves = Moves("sefa");
    // Use empties the charge and one tick gives back a single turn, so the special is part way
    // through its cooldown and must refuse a tap.
    moves.at(MoveSlot::Special)->Use();
    moves.at(MoveSlot::Special)->AddCooldownTick();
    Bar->SetActiveCharacter(moves, 0);
    Step(3);
    Tap("ActionBar/Basic/Button");
    Tap("ActionBar/Special/Button");
    EXPECT_EQ(Chosen, std::vector<MoveSlot>({MoveSlot::Basic})) << "a move that is recharging does nothing";
    EXPECT_GE(ready.size(), 1u);
    const auto& special = *Bar->ActionButtons[MoveSlot::Special];
    // There is a marker for each turn of the cooldown, charged or not, while the next check counts
    // the filled ones.
    EXPECT_EQ(special.CountShown(), moves.at(MoveSlot::Special)->GetCooldown());
    EXPECT_EQ(special.CountCharged(), 1);
    Shot("combat_action_bar");
}

TEST_F(ActionBar, AMoveShowsPlainlyHowFarItHasCharged)
{
    const int cooldown = Moves("sefa").at(MoveSlot::Special)->GetCooldown();
    // Below 2 the case with one turn charged would be the same as the full one.
    ASSERT_GE(cooldown, 2);
    for (const int charged : {0, 1, cooldown}) {
        auto moves = Moves("sefa");
        const auto& special = moves.at(MoveSlot::Special);
        special->Use();
        for (int tick = 0; tick < charged; ++tick) {
            special->AddCooldownTick();
        }
        Bar->SetActiveCharacter(moves, 0);
        Step(3);
        const Bitmap picture = Shot(Format("combat_charge_{0}", charged));
        // Markers fill from the first on. With a cooldown of 3 and one turn charged, marker 1 is
        // full, 2 and 3 are empty, and the number over the icon reads 2.
        for (int marker = 1; marker <= cooldown; ++marker) {
            const std::string path = Format("ActionBar/Special/Pip#{0}", marker);
            // A gem of gold for a turn charged, a dark socket for one to come: told apart by shape and fill, not hue.
            EXPECT_EQ(Find(path).GetComponent<Image>()->GetSprite().GetAddress(),
                      marker <= charged ? "ui/charge_full" : "ui/charge_empty")
                << path << " with " << charged << " charged";
        }
        // The turns still to wait, large over the move's greyed icon, for as long as it cannot be used.
        const bool waits = charged < cooldown;
        ASSERT_EQ(IsShown("ActionBar/Special/TurnsLeft"), waits) << charged << " charged";
        if (waits) {
            EXPECT_EQ(TextOf("ActionBar/Special/TurnsLeft"), std::to_string(cooldown - charged));
            // Legibility is measured in the picture itself, so it covers the number together with
            // whatever lies beneath it.
            const std::vector<float> lightness =
                Testing::LightnessesIn(picture, ScreenRectOf("ActionBar/Special/TurnsLeft"));
            EXPECT_GT(Testing::Contrast(Testing::LightnessAt(lightness, 0.98f), Testing::LightnessAt(lightness, 0.5f)),
                      3);
        }
    }
}

// Each state of a move reads as itself at a glance: gold markers only for a charge that a tap could spend, the icon in
// colour only where the tap would use it, the padlock alone on a move that the hero's level locks, and the turns to
// wait only while it charges. A tap on any other says no by the sound of a refused tap, and uses nothing.
TEST_F(ActionBar, EveryStateOfAMoveReadsAsItselfAndOnlyAReadyOneIsUsedByATap)
{
    struct Case {
        const char* State;
        MoveSlot Slot;
        /// Turns charged since the move was last used, of its cooldown; -1 is the whole cooldown.
        int Charged;
        bool LockedByLevel;
        bool DisabledByAStatus;
        // What shows.
        int GoldMarkers;
        // Whether any marker is greyed; how many are is not compared.
        bool GreyMarkers;
        bool Padlock;
        bool Colour;
        bool TurnsLeft;
    };
    // A status that disables a move takes the gold from its markers even at full charge, yet shows
    // no number, as there is no turn left to wait. A lock outranks both: neither markers in gold
    // or grey nor a number, just the padlock.
    const Case cases[] = {
        {"locked, however charged", MoveSlot::Ultimate, -1, true, false, 0, false, true, false, false},
        {"locked, charging", MoveSlot::Ultimate, 1, true, false, 0, false, true, false, false},
        {"charging", MoveSlot::Special, 1, false, false, 1, false, false, false, true},
        {"charged", MoveSlot::Special, -1, false, false, -1, false, false, true, false},
        {"charged, but blinded", MoveSlot::Special, -1, false, true, 0, true, false, false, false},
        {"charging and blinded", MoveSlot::Special, 1, false, true, 0, true, false, false, true},
        {"a move with no cooldown", MoveSlot::Basic, 0, false, false, 0, false, false, true, false},
    };
    // Counts over the whole audio history, which keeps growing through the cases, so a tap is
    // judged by the difference before and after it.
    const auto refusals = [] {
        const std::string& refused = Settings::AudioSettings::Instance().SfxClips[SfxType::InactiveButtonClicked].Get();
        return std::ranges::count(AudioMixer::Instance().GetHistory(), refused);
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.State);
        auto moves = Moves("pim");
        const auto& move = moves.at(test.Slot);
        const int cooldown = move->GetCooldown();
        // A basic move may have no cooldown. The others need 2 or more, or "charging" with one
        // turn would already be charged.
        ASSERT_TRUE(test.Slot == MoveSlot::Basic || cooldown >= 2);
        move->Use();
        for (int tick = 0; tick < (test.Charged < 0 ? cooldown : test.Charged); ++tick) {
            move->AddCooldownTick();
        }
        // Both flags are set after the charging and before the bar is given the moves, since
        // nothing later in the case draws them again.
        move->SetLocked(test.LockedByLevel);
        move->SetDisabled(test.DisabledByAStatus);
        Bar->SetActiveCharacter(moves, 0);
        Step(3);
        std::string picture = Format("combat_move_{0}", test.State);
        // Makes the state usable as a picture's name: "charged, but blinded" ends up as
        // "charged__but_blinded".
        std::ranges::replace_if(picture, [](char c) { return c == ' ' || c == ','; }, '_');
        Shot(picture);

        const std::string button = Format("ActionBar/{0}", EnumName(test.Slot));
        int gold = 0;
        int grey = 0;
        for (const Image* marker : Find(button).GetComponentsInChildren<Image>()) {
            if (marker->GetObject().GetName() == "Pip" && Drive::IsShown(marker->GetObject())) {
                const bool charged = marker->GetSprite().GetAddress() == "ui/charge_full";
                // A full gem drawn in grey does not count as gold. That is how a blinded move with
                // one turn charged comes to 0 in gold and more than 0 in grey.
                gold += charged && marker->Effect == SpriteEffect::None;
                grey += marker->Effect == SpriteEffect::Grey;
            }
        }
        EXPECT_EQ(gold, test.GoldMarkers < 0 ? cooldown : test.GoldMarkers) << "markers in gold";
        EXPECT_EQ(grey > 0, test.GreyMarkers) << "markers in grey";
        EXPECT_EQ(IsShown(button + "/Lock"), test.Padlock);
        // The greying is an image laid over the icon, so colour shows when that image is disabled.
        EXPECT_EQ(!Find(button + "/Inactive").GetComponent<Image>()->IsEnabled(), test.Colour) << "the icon in colour";
        EXPECT_EQ(IsShown(button + "/TurnsLeft"), test.TurnsLeft);

        // The fixture's list lasts through the loop, so the pick of the case before has to go.
        Chosen.clear();
        const auto refusedBefore = refusals();
        Tap(button + "/Button");
        Step(2);
        EXPECT_EQ(Chosen.size(), test.Colour ? 1u : 0u) << "a tap uses the move that shows in colour, and only that";
        EXPECT_EQ(refusals() - refusedBefore, test.Colour ? 0 : 1) << "any other tap sounds refused";
    }
}

TEST_F(ActionBar, AChargedMoveThatTheHerosLevelLocksIsNotAnnouncedAsReady)
{
    auto& ready = Record<Events::PlayerActionReady>();
    auto moves = Moves("pim");
    const auto& ultimate = moves.at(MoveSlot::Ultimate);
    for (int tick = 0; tick < ultimate->GetCooldown(); ++tick) {
        ultimate->AddCooldownTick();
    }
    // Checked before any lock is set: by its charge the move is ready, so silence in the locked
    // round can come from the lock alone.
    ASSERT_TRUE(ultimate->CanUse());
    for (const bool locked : {true, false}) {
        ultimate->SetLocked(locked);
        // Drops what the previous round announced, which would otherwise count for this one.
        ready.clear();
        Bar->SetActiveCharacter(moves, 0);
        // Other moves of the hero may be announced too, so the search is for the ultimate and not
        // for an empty list.
        const bool announced = std::ranges::any_of(
            ready, [](const Events::PlayerActionReady& each) { return each.actionType == MoveSlot::Ultimate; });
        EXPECT_EQ(announced, !locked) << (locked ? "locked" : "unlocked");
    }
}

TEST_F(ActionBar, HoldingAButtonExplainsItAndUsesNothing)
{
    Bar->SetActiveCharacter(Moves("sefa"), 0);
    const auto& inspected = Record<Events::CombatActionInspected>();
    // With scaled time stopped, a hold measured on the fight's clock would never be reached.
    Time::SetScale(0);
    Hold("ActionBar/Basic/Button", 1.2f);
    EXPECT_EQ(inspected.size(), 1u) << "the hold counts in real time";
    EXPECT_TRUE(Chosen.empty());
    // Time scale is shared by the whole program and goes back to normal for later tests.
    Time::SetScale(1);
}

} // namespace
} // namespace Qel::UI
