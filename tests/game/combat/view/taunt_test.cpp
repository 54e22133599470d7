/*
 * Checks the speech bubble's timing, its hold on the HUD and the event that tells of its end. A
 * taunt, with or without an answer, hides the HUD and raises the event when it is over; a reaction
 * does neither. Lines run in game time, so the tests wait for sums of the interface's own
 * durations and then look at the bubble, the text or the recorded events.
 */
#include "engine/ui/canvas.h"
#include "engine/ui/nodes.h"
#include "engine/ui/text.h"
#include "game/combat/rules/combat_character.h"
#include "game/combat/ui/taunt_ui.h"
#include "game/combat/view/combat_stage.h"
#include "game/events/combat_events.h"
#include "support/frames.h"

#include <functional>

namespace Qel::UI {
namespace {

class Taunts : public Combat::CombatStage {
protected:
    Taunts()
    {
        // Spawning the canvas is what fills `Taunt`, so it comes before the lines that use it. The
        // typing time is then fixed at one second, which lets tests work out how much of a line
        // should be visible.
        SceneObject& canvas = ScreenCanvas("TauntCanvas").Child(Embed<TauntUI>().As(Taunt)).Spawn();
        SceneObject& hud = ScreenCanvas("Hud").With<CanvasGroup>().Spawn();
        Taunt->Canvas = canvas.RequireComponent<Canvas>();
        Taunt->MainUIGroup = hud.RequireComponent<CanvasGroup>();
        Taunt->TextAppearDuration = 1;
        Enemy1 = Fighter("hexer", {3, -3, 0});
        Enemy2 = Fighter("gloamcap", {5, -3, 0});
    }

    Ref<Combat::CombatCharacter> Fighter(const char* id, Vec3 position)
    {
        SceneObject& slot = Node(id).Position(position).With<Combat::CombatCharacter>().Spawn();
        auto& fighter = slot.RequireComponent<Combat::CombatCharacter>();
        fighter.Combatant = Enemy(id);
        return fighter;
    }

    std::string Line() const { return Taunt->TextComponent->GetText(); }

    Ref<TauntUI> Taunt;
    Ref<Combat::CombatCharacter> Enemy1;
    Ref<Combat::CombatCharacter> Enemy2;
};

// The tap comes 1.5 seconds in, with the first line showing. It must end the answer too, so the
// event is counted again after a further 6 seconds, by which time an answer left waiting would
// have raised a second one.
TEST_F(Taunts, ATapEndsTheWholeExchangeOnce)
{
    const auto& ended = Record<Events::OnTauntsEnded>();
    Taunt->ShowTaunt(TauntInfo{Enemy1, "taunt.01_03.call"}, TauntInfo{Enemy2, "taunt.01_03.answer"});
    Wait(1.5f);
    EXPECT_TRUE(IsShown("Taunts/Layer/TauntPivot/Bubble"));
    EXPECT_FALSE(Line().empty());
    EXPECT_FLOAT_EQ(Taunt->MainUIGroup->GetAlpha(), 0) << "the HUD gives way";
    TapAt({100, 100});
    Step(2);
    EXPECT_EQ(ended.size(), 1u);
    EXPECT_FALSE(IsShown("Taunts/Layer"));
    Wait(1);
    EXPECT_FLOAT_EQ(Taunt->MainUIGroup->GetAlpha(), 1);
    Wait(5);
    EXPECT_EQ(ended.size(), 1u) << "the answer never comes";
}

TEST_F(Taunts, TheLineIsTypedOut)
{
    Taunt->NoTauntFadeIn();
    Taunt->ShowTaunt(TauntInfo{Enemy1, "taunt.01_03.call"}, std::nullopt);
    // The bubble opens, then the typing takes one second.
    Wait(Taunt->DialogExpandDuration + 0.5f);
    const int count = Taunt->TextComponent->GetCharacterCount();
    ASSERT_GT(count, 10);
    // Half a second into one second of typing, about half the characters should show. For a line
    // of 40 that is 20, give or take 8. The check for more than 10 characters keeps the tolerance
    // from shrinking to almost nothing.
    EXPECT_NEAR(Taunt->TextComponent->GetVisibleCharacters(), count / 2, count / 5);
}

TEST_F(Taunts, OneReactionOfThoseQueuedIsShownAndTheRestDropped)
{
    const auto& ended = Record<Events::OnTauntsEnded>();
    Taunt->NoTauntFadeIn();
    for (const char* key : {"reaction.a", "reaction.b", "reaction.c"}) {
        Taunt->AddReaction({Enemy1, key});
    }
    Taunt->ShowLastReaction();
    EXPECT_FALSE(Taunt->HasAnyReactions());
    Step(2);
    EXPECT_TRUE(Taunt->IsPlaying());
    EXPECT_FLOAT_EQ(Taunt->MainUIGroup->GetAlpha(), 1) << "a reaction leaves the HUD alone";
    // The taunt cuts in on the reaction that is playing. One event in all shows that neither the
    // reaction's start nor its interruption was reported as the end of a taunt.
    Taunt->ShowTaunt(TauntInfo{Enemy2, "taunt.01_03.call"}, std::nullopt);
    Wait(6);
    EXPECT_EQ(ended.size(), 1u) << "only the taunt's own end tells";

    Taunt->AddReaction({Enemy1, "reaction.a"});
    // Whether the speaker lives is judged when the reaction is shown, not when it is queued: this
    // one was added while the enemy was alive.
    Enemy1->Combatant->SetHealth(0);
    Taunt->ShowLastReaction();
    EXPECT_FALSE(Taunt->IsPlaying()) << "the fallen say nothing";
}

// A line lasts its opening, typing and pauses in time, not in frames: where the frames come slowly, it shows for fewer
// of them and no longer.
TEST_F(Taunts, ALineLastsAsLongWhateverTheLengthOfTheFrames)
{
    const auto& ended = Record<Events::OnTauntsEnded>();
    Taunt->NoTauntFadeIn();
    Wait(1);
    const float line =
        Taunt->DialogExpandDuration + Taunt->TextAppearDuration + Taunt->CenterCameraDelay + Taunt->NextTauntDelay;
    for (const float frame : {1.f / 60, 1.f / 4}) {
        SCOPED_TRACE(frame);
        const std::size_t before = ended.size();
        Taunt->ShowTaunt(TauntInfo{Enemy1, "taunt.01_03.call"}, std::nullopt);
        float shown = 0;
        // The bound of three times the expected length makes a line that never ends fail the check
        // below instead of looping forever.
        for (; ended.size() == before && shown < 3 * line; shown += frame) {
            Testing::StepFrames(1, frame);
        }
        // The tolerance is two frames: a thirtieth of a second at 60 frames a second, but half a
        // second at four. Counting frames instead of time would miss by far more in the slow case.
        EXPECT_NEAR(shown, line, 2 * frame);
    }
}

// A line that starts while another still shows takes the bubble over: the old line's end leaves it up.
TEST_F(Taunts, ALineThatCutsInOnAnotherIsShownInTheBubble)
{
    Taunt->NoTauntFadeIn();
    const auto react = [this](const char* key) {
        return [this, key] {
            Taunt->AddReaction({Enemy2, key});
            Taunt->ShowLastReaction();
        };
    };
    const auto taunt = [this](const char* key) {
        return [this, key] { Taunt->ShowTaunt(TauntInfo{Enemy2, key}, std::nullopt); };
    };
    struct Case {
        std::string Name;
        std::function<void()> First;
        std::function<void()> Second;
    };
    const Case cases[] = {
        {"a reaction on a reaction", react("taunt.01_03.call"), react("taunt.01_03.answer")},
        {"a taunt on a reaction", react("taunt.01_03.call"), taunt("taunt.01_03.answer")},
        {"a reaction on a taunt", taunt("taunt.01_03.call"), react("taunt.01_03.answer")},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.Name);
        entry.First();
        // By now the first line is open and fully typed but still in its closing pauses, so its
        // own end is yet to come when the second line starts.
        Wait(Taunt->DialogExpandDuration + Taunt->TextAppearDuration);
        const std::string first = Line();
        ASSERT_TRUE(IsShown("Taunts/Layer/TauntPivot/Bubble"));
        entry.Second();
        Wait(Taunt->DialogExpandDuration + Taunt->TextAppearDuration);
        EXPECT_TRUE(IsShown("Taunts/Layer/TauntPivot/Bubble"));
        // A visible bubble alone could still be holding the old words, so the text has to have
        // changed as well.
        EXPECT_NE(Line(), first);
        // Long enough for the second line to finish, so the next case starts with no bubble
        // showing.
        Wait(10);
        EXPECT_FALSE(IsShown("Taunts/Layer")) << "and goes when the line has been said";
    }
}

} // namespace
} // namespace Qel::UI
