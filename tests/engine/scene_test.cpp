/*
 * Runs scene objects through frames and checks which hooks were called, in what order, and which
 * timers, fixed steps and scene loads took effect. Witness reports its hooks to Note, which
 * appends to the one shared Diary; Noted hands the lines over and empties it, so an expectation
 * covers what happened since the last reading. Spawning and switching objects on or off report at
 * once, while Start, a deferred destroy and scene loads need a Step first.
 */
#include "engine/assets/catalogue.h"
#include "engine/platform/application.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scenes.h"
#include "foundation/frame_time.h"
#include "foundation/singleton.h"
#include "foundation/timer.h"
#include "support/engine_test.h"
#include "support/expected_errors.h"

#include <limits>

namespace Qel::SceneTests {

using testing::ElementsAre;
using testing::IsEmpty;

struct Diary {
    std::vector<std::string> Lines;
};

void Note(std::string line)
{
    Singleton<Diary>().Lines.push_back(std::move(line));
}

std::vector<std::string> Noted()
{
    return std::exchange(Singleton<Diary>().Lines, {});
}

class Witness : public Component {
    void OnCreated() override { Say("created"); }
    void OnEnabled() override { Say("enabled"); }
    void Start() override { Say("start"); }
    void OnDisabled() override { Say("disabled"); }
    void OnDestroyed() override { Say("destroyed"); }
    void OnApplicationPause(bool paused) override { Say(paused ? "paused" : "resumed"); }
    void OnApplicationQuit() override { Say("quit"); }

    void Say(const std::string& what) const { Note(GetObject().GetName() + " " + what); }
};

class Ticker : public Component {
public:
    // Does nothing by default, since Update calls it unchecked and an empty std::function would
    // throw; the clock tests set no handler.
    std::function<void()> OnUpdate = [] {};
    int FixedSteps = 0;

private:
    void FixedUpdate() override { ++FixedSteps; }
    void Update() override { OnUpdate(); }
};

static_assert(FrameHooks::Of<Ticker>().Update && !FrameHooks::Of<Ticker>().LateUpdate);
static_assert(!FrameHooks::Of<Witness>().Update);

Node Watched(std::string name)
{
    return Node(std::move(name)).With<Witness>();
}

class Scene : public Testing::EngineTest, public Owner {};

TEST_F(Scene, HooksRunInOrderThroughAnObjectsLife)
{
    // Children are created and enabled before their parent. The cellar is created although it is
    // inactive, but it is not enabled.
    const Ref<SceneObject> house = Watched("house").Children(Watched("door"), Watched("cellar").Inactive()).Spawn();
    EXPECT_THAT(Noted(),
                ElementsAre("door created", "cellar created", "house created", "door enabled", "house enabled"));
    Step();
    EXPECT_THAT(Noted(), ElementsAre("door start", "house start"));

    house->SetActive(false);
    // Switching the cellar on under a house that is off notes nothing. It is enabled along with
    // the house and starts in the step after; the door and the house have started once and do not
    // start again.
    house->Find("cellar")->SetActive(true);
    EXPECT_THAT(Noted(), ElementsAre("door disabled", "house disabled"));
    house->SetActive(true);
    Step();
    EXPECT_THAT(Noted(), ElementsAre("door enabled", "cellar enabled", "house enabled", "cellar start"));

    const Ref<Witness> door = house->Find("door")->GetComponent<Witness>();
    EXPECT_EQ(door->GetTypeName(), "Qel.SceneTests.Witness");
    // Destroy only marks the house: the refs hold and no hook runs until the step. The whole
    // branch is then disabled, children first, before the destroyed hooks run, parent first.
    house->Destroy();
    EXPECT_TRUE(door);
    EXPECT_THAT(Noted(), IsEmpty());
    Step();
    EXPECT_THAT(Noted(), ElementsAre("door disabled", "cellar disabled", "house disabled", "house destroyed",
                                     "door destroyed", "cellar destroyed"));
    EXPECT_FALSE(house || door);
    // A Ref whose target is gone throws on use instead of reaching for it.
    EXPECT_THROW(door->IsEnabled(), std::logic_error);
}

TEST_F(Scene, AHandlerMayDestroyItsOwnObjectAndRunOn)
{
    for (const auto destroy : {&SceneObject::Destroy, &SceneObject::DestroyAtOnce}) {
        Ticker& ticker = SceneObject::Create("popup").AddComponent<Ticker>();
        const Ref<Ticker> ref = ticker;
        // The handler goes on using the ticker and its object through plain references after the
        // destroy, so both must stay in memory until it returns.
        ticker.OnUpdate = [&] {
            (ticker.GetObject().*destroy)();
            Timer::NextFrame(ticker, [] { Note("too late"); });
            Note(ticker.GetObject().GetName());
        };
        // Three steps but one note: the handler does not run in a later frame, and the timer it
        // asked for after the destroy never fires.
        Step(3);
        EXPECT_FALSE(ref);
        EXPECT_THAT(Noted(), ElementsAre("popup"));
    }
}

/// Keeps timers in a group of its own, as a fighter's slot keeps those of whoever stands in it.
class Holder : public Component {
public:
    DisposableGroup Part{*this};
};

TEST_F(Scene, AComponentsGroupsHoldNothingOnceItIsDestroyedThoughItsMemoryStaysToTheFramesEnd)
{
    Holder& holder = SceneObject::Create("slot").AddComponent<Holder>();
    holder.Part.Add(Timer::NextFrame(holder.Part, [] { Note("fell"); }));
    // Between frames, as a stage taken down after a fight: the memory goes at the end of the next frame, after its
    // timers have run.
    holder.GetObject().DestroyAtOnce();
    // The group can still be called, but it must drop what it is given now that its component is
    // destroyed.
    holder.Part.Add(Timer::NextFrame(holder.Part, [] { Note("too late"); }));
    Step(2);
    EXPECT_THAT(Noted(), IsEmpty());
}

TEST_F(Scene, AnErrorInOneComponentIsLoggedWithItsPlaceAndTheFrameGoesOn)
{
    // The place is the path of parents down to the object, here base/mill.
    const Testing::ExpectedErrors errors("Qel.SceneTests.Ticker on base/mill: jammed");
    SceneObject& base = SceneObject::Create("base");
    SceneObject::Create("mill", base).AddComponent<Ticker>().OnUpdate = [] { throw std::runtime_error("jammed"); };
    base.AddComponent<Ticker>().OnUpdate = [] { Note("still running"); };
    Step();
    EXPECT_THAT(Noted(), ElementsAre("still running"));
}

TEST_F(Scene, FixedStepsFollowTheTimeScale)
{
    const Ticker& ticker = SceneObject::Create("clock").AddComponent<Ticker>();
    Wait(1);
    // Fifty steps a second means 0.02 s of game time each. At double scale the next second adds
    // 100, which makes 150.
    EXPECT_EQ(ticker.FixedSteps, 50);
    Time::SetScale(2);
    Wait(1);
    EXPECT_EQ(ticker.FixedSteps, 150);
}

// A steady clock set back while the game runs (as a tool that fakes it does) makes a frame of less than no time: it
// must hold back no timer or fixed step until the clock has caught up.
TEST_F(Scene, AFrameOfTimeGoneBackHoldsNothingBack)
{
    // NaN needs a case of its own: a check for less than zero is false for it and would let it
    // through.
    for (const float gone :
         {-3600.0f, -1e30f, -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(gone);
        const Ticker& ticker = SceneObject::Create("clock").AddComponent<Ticker>();
        int fired = 0;
        // Declared after fired and so destroyed before it, because the timer's callback writes to
        // fired by reference.
        Owner timers;
        Timer::Every(timers, 1, [&fired] { ++fired; }, TimeMode::Unscaled);
        Wait(1);
        const double before = Time::Elapsed(TimeMode::Unscaled);
        FrameLoop::Instance().Step(gone);
        EXPECT_GE(Time::Elapsed(TimeMode::Unscaled), before) << "the frame's time went back";
        EXPECT_EQ(Time::UnscaledDelta(), 0);
        // One second before the bad frame and two after it make 3 firings and 3 * 50 fixed steps,
        // as if that frame had not been.
        Wait(2);
        EXPECT_EQ(fired, 3) << "the timers stood";
        EXPECT_EQ(ticker.FixedSteps, 150) << "the fixed steps stood";
    }
}

TEST_F(Scene, ReparentingKeepsEitherTheLocalOrTheWorldPlace)
{
    SceneObject& wheel = Node("wheel").Position({10, 0, 1}).Rotation(90).Scale(2).Spawn();
    SceneObject& nail = Node("nail").Position({1, 0, 3}).Spawn(wheel);
    const auto expectAt = [&nail](Vec3 place) { EXPECT_LT(glm::distance(nail.GetPosition(), place), 1e-4f); };
    // The nail's {1, 0, 3} doubled is {2, 0, 6}, turned by 90 degrees {0, 2, 6}, and moved by the
    // wheel's place {10, 2, 7}. Scale reaches the depth as well.
    expectAt({10, 2, 7});
    wheel.SetLocalPosition({20, 0, 1});
    expectAt({20, 2, 7});

    // Keeping the world place writes the wheel's scale and turn into the nail's own local values.
    nail.SetParent(nullptr, true);
    expectAt({20, 2, 7});
    EXPECT_FLOAT_EQ(nail.GetLocalScale().x, 2);
    EXPECT_FLOAT_EQ(nail.GetLocalRotation(), 90);
    // Without the flag the local values stay and the place changes: {20, 2, 7} doubled is {40, 4,
    // 14}, turned {-4, 40, 14}, and moved {16, 40, 15}.
    nail.SetParent(wheel);
    expectAt({16, 40, 15});
    EXPECT_THROW(wheel.SetParent(nail), std::logic_error);
}

TEST_F(Scene, SiblingsKeepTheOrderTheyAreGiven)
{
    SceneObject& row = Node().Children(Node("a"), Node("b"), Node("c").Child(Node("a"))).Spawn();
    // An index past the end means last: a b c becomes b c a, and moving b to 1 then gives c b a.
    row.GetChild(0).SetSiblingIndex(99);
    row.Find("b")->SetSiblingIndex(1);
    EXPECT_EQ(row.GetChild(0).GetName() + row.GetChild(1).GetName() + row.GetChild(2).GetName(), "cba");
    EXPECT_EQ(row.Find("c/a"), &row.GetChild(0).GetChild(0));
    // A path is followed name by name, so the other objects called "a" are no match under "b".
    EXPECT_EQ(row.Find("b/a"), nullptr);
}

TEST_F(Scene, LoadsReplaceJoinOrWaitAndKeptObjectsSurviveThem)
{
    Scenes& scenes = Scenes::Instance();
    for (const std::string name : {"loading", "base", "combat"}) {
        // The name is captured by value because the factory is used by loads that run after this
        // loop has ended.
        Catalogue::Instance().Add(name, [name] { return Watched(name); });
    }
    const Ref<SceneObject> music = SceneObject::Create("music");
    scenes.KeepAcrossLoads(*music);

    SceneHandle loading;
    SceneHandle base;
    scenes.Load("loading", SceneMode::Single, {*this, [&](SceneHandle scene) { loading = scene, Note("loaded"); }});
    // A held scene creates nothing yet: no line of base's is noted until Activate and the step
    // after it.
    scenes.Load("base", SceneMode::Held, {*this, [&](SceneHandle scene) { base = scene; }});
    EXPECT_THAT(Noted(), IsEmpty());
    Step();
    EXPECT_THAT(Noted(), ElementsAre("loading created", "loading enabled", "loaded", "loading start"));

    scenes.Activate(base);
    Step();
    // Made while base is the active scene, the stray belongs to it: it outlives the unloading of
    // the other scene and goes when combat replaces base.
    const Ref<SceneObject> stray = SceneObject::Create("stray");
    scenes.Unload(loading);
    Step();
    EXPECT_THAT(Noted(),
                ElementsAre("base created", "base enabled", "base start", "loading disabled", "loading destroyed"));
    EXPECT_TRUE(stray);

    scenes.Load("combat");
    Step();
    EXPECT_THAT(Noted(),
                ElementsAre("base disabled", "base destroyed", "combat created", "combat enabled", "combat start"));
    EXPECT_FALSE(stray);
    EXPECT_TRUE(music);

    const Testing::ExpectedErrors errors("Failed to load: nowhere");
    // Single would replace combat, but a load that fails must leave the running scene in place.
    scenes.Load("nowhere", SceneMode::Single, {*this, [&](SceneHandle scene) { base = scene; }});
    Step();
    EXPECT_FALSE(base);
    EXPECT_TRUE(scenes.IsLoaded("combat"));
}

TEST_F(Scene, PauseResumeAndQuitReachRunningComponents)
{
    Watched("awake").Child(Watched("asleep").Inactive()).Spawn();
    // Drops the lines of the spawn, so that the list below begins with the pause.
    Noted();
    // Pausing what is already paused tells the components nothing, so the two calls give one line.
    for (const bool paused : {true, true, false}) {
        Application::Instance().SetPaused(paused);
    }
    Application::Instance().ShutDown();
    // The sleeper was never enabled, so it hears no pause or quit and is not disabled, yet it is
    // destroyed with the rest.
    EXPECT_THAT(Noted(), ElementsAre("awake paused", "awake resumed", "awake quit", "awake disabled", "awake destroyed",
                                     "asleep destroyed"));
}

} // namespace Qel::SceneTests
