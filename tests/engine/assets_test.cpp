/*
 * Checks how templates, sprites and settings are found, loaded and delivered, using two small
 * components and files written to a temporary content folder. Resource hands back an instance at
 * once, while AddressableLoader only takes a request and answers through a callback during a later
 * Step, so the tests queue their loads first, step, and then look at the results. Each callback is
 * tied to an Owner, usually the fixture itself, and is dropped if that owner goes first. Instances
 * that arrive are collected in Made in the order of their requests.
 */
#include "engine/assets/addressable_loader.h"
#include "engine/assets/content.h"
#include "engine/assets/settings.h"
#include "engine/scene/scenes.h"
#include "foundation/files.h"
#include "support/engine_test.h"
#include "support/expected_errors.h"

namespace Qel::AssetTests {

class Wick : public Component {};

class Lantern : public Component {
public:
    static constexpr std::string_view Address = "Props/Lantern";

    Ref<Wick> Flame;
    Template<Wick> SpareTemplate;
    bool WasWiredWhenCreated = false;

    // The reference counts as true only once it points to a Wick, so this records whether the
    // child was wired before the call.
    void OnCreated() override { WasWiredWhenCreated = Flame; }
};

// The offset of (1, 2, 0) is what the test of parents below measures, so changing it changes the
// positions expected there.
Node BuildTemplate(Lantern& lantern)
{
    lantern.SpareTemplate = [](Wick&) { return Node("Spare"); };
    return Node().Position({1, 2, 0}).Child(Node("Flame").With<Wick>().As(lantern.Flame));
}

struct Tuning {
    // The default differs from the 3 in the good file, so a value that was never read would show.
    int Speed = 1;

    QEL_JSON(Speed)
};

// Being an Owner lets the fixture pass itself to callbacks, which then live as long as the test.
class Assets : public Testing::EngineTest, public Owner {
protected:
    // Folder is declared further down but is already built here, because members are initialized
    // before the constructor's body runs.
    Assets() { Content::SetRoot(Folder.GetPath() / "content"); }

    void Write(std::string_view file, std::string_view text) { Files::WriteAtomically(Folder.GetPath() / file, text); }

    Callback<Ref<Lantern>> Keep()
    {
        // Empty references are kept too, so a test can tell an answer with nothing in it from no
        // answer.
        return {*this, [this](Ref<Lantern> lantern) { Made.push_back(lantern); }};
    }

    static constexpr std::string_view Square = R"(<svg width="8" height="8"/>)";
    Files::TemporaryFolder Folder;
    std::vector<Ref<Lantern>> Made;
};

TEST_F(Assets, ATemplateIsWiredBeforeItIsCreatedAndCanBeCopied)
{
    const Ref<Lantern> lantern = Resource::Get<Lantern>();
    EXPECT_TRUE(lantern->WasWiredWhenCreated);
    EXPECT_NE(lantern->SpareTemplate.Instantiate(lantern), lantern->SpareTemplate.Instantiate(lantern));
    // Child 0 is the flame and the two copies made above follow it, so index 2 exists only if both
    // were placed under the lantern.
    EXPECT_EQ(lantern->GetObject().GetChild(2).GetPath(), "Lantern/Spare");
    EXPECT_EQ(Resource::GetPath<Wick>(), std::nullopt);
}

TEST_F(Assets, LoadsCompleteOnALaterFrameInRequestOrderEvenWhenCached)
{
    Write("content/art/fighters/sefa/idle.svg", Square);
    // Loads the sprite beforehand, so that the request below finds it cached and still has to wait
    // its turn.
    Sprite::Load("fighters/sefa[idle]");
    std::string order;
    AddressableLoader::GetInstance<Lantern>(nullptr, {*this, [&] { order += "instance "; }});
    AddressableLoader::Load<Sprite>("fighters/sefa[idle]",
                                    {*this, [&](Sprite sprite) { order += sprite.GetAddress(); }});
    AddressableLoader::Load<Lantern>({*this, [&](Template<Lantern> recipe) { order += recipe ? " template" : ""; }});
    // No callback may run inside the call that requests it.
    EXPECT_EQ(order, "");
    Step();
    EXPECT_EQ(order, "instance fighters/sefa[idle] template");
}

TEST_F(Assets, AnInstanceIsMadeUnderItsParentOrMovedThere)
{
    SceneObject& hook = Node("hook").Position({50, 0, 0}).Scale(2).Spawn();
    AddressableLoader::GetInstance<Lantern>(hook, Keep());
    AddressableLoader::GetInstance<Lantern>(hook, Keep(), true);
    AddressableLoader::GetInstance<Lantern>(Lantern::Address, hook, Keep(), true, false);
    Step();
    // The hook doubles its children, so the second lantern's 0.5 keeps its size in the world at 1.
    // All three stand at 50 + 2 × 1 = 52 and 2 × 2 = 4.
    const float scales[] = {1, 0.5f, 1};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Made.at(i)->GetObject().GetLocalScale().x, scales[i]);
        EXPECT_EQ(Made.at(i)->GetObject().GetPosition(), Vec3(52, 4, 0));
    }
}

TEST_F(Assets, ALoadThatOutlivesItsOwnerOrItsParentMakesNothing)
{
    // A separate owner, since the fixture cannot be destroyed in the middle of a test. The second
    // load has a living owner and loses only its parent.
    auto owner = std::make_unique<Owner>();
    SceneObject& hook = SceneObject::Create("hook");
    AddressableLoader::GetInstance<Lantern>(nullptr, {*owner, [] { FAIL(); }});
    AddressableLoader::GetInstance<Lantern>(hook, Keep());
    owner.reset();
    hook.DestroyAtOnce();
    Step(2);
    EXPECT_TRUE(Made.empty());
    // Made alone would not show a lantern created without its parent and left at the top level.
    EXPECT_TRUE(Scenes::Instance().GetTopLevelObjects().empty());
}

TEST_F(Assets, TheCatalogueServesFamiliesAndARootWithoutTheComponentGivesAnEmptyRef)
{
    Catalogue::Instance().AddFamily("Props/", [](std::string_view address) {
        return address.ends_with("Rock") ? Template<>([] { return Node("Rock"); }) : Template<>();
    });
    AddressableLoader::GetInstance<Lantern>("Props/Rock", nullptr, Keep());
    AddressableLoader::GetInstance<Lantern>(nullptr, Keep());
    Step();
    // The rock has no Lantern, so its answer is an empty reference. The second lantern loads by
    // its own address, though the family gives no template for it.
    EXPECT_THAT(Made, testing::ElementsAre(testing::IsFalse(), testing::IsTrue()));
}

TEST_F(Assets, AFailedLoadIsLoggedAndNeverAnswers)
{
    // The file exists where the address leads from content/art, so the load must fail because the
    // path leaves the content folder, not because nothing is there.
    Write("secret.svg", Square);
    Write("content/art/square.svg", Square);
    const Testing::ExpectedErrors errors("Failed to ");
    AddressableLoader::Load<Sprite>("../../secret", {*this, [] { FAIL(); }});
    AddressableLoader::GetInstance<Lantern>("Props/Torch", nullptr, Keep());
    AddressableLoader::GetInstance("Props/Torch", {*this, [] { FAIL(); }});
    Step();
    using testing::HasSubstr;
    EXPECT_THAT(errors.Seen(), testing::ElementsAre(HasSubstr("load: ../../secret"), HasSubstr("load: Props/Torch"),
                                                    HasSubstr("instantiate: Props/Torch")));
    EXPECT_TRUE(Made.empty());
}

TEST_F(Assets, BadSettingsNameTheirFileAndEntry)
{
    Write("content/settings/good.json", R"({"Speed": 3})");
    Write("content/settings/bad.json", R"({"Speed": "fast"})");
    EXPECT_EQ(Settings::Read<Tuning>("good").Speed, 3);
    EXPECT_THAT([] { Settings::Read<Tuning>("bad"); },
                testing::ThrowsMessage<AssetError>(testing::HasSubstr("settings/bad.json: Speed")));
}

} // namespace Qel::AssetTests
