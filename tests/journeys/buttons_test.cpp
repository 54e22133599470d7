// Every button of every screen that a player reaches by taps from an established base has a handler, and a tap on it
// does something: the screen or what is on top changes, also only while the finger is down, the game logs or keeps
// something, or the scene changes. What is chosen already, an item slot locked on purpose and a text field are let be.
#include "drive/inspection.h"
#include "engine/platform/desktop.h"
#include "engine/scene/scenes.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/push_button.h"
#include "engine/ui/text_field.h"
#include "game/base/map/building_view.h"
#include "game/base/ui/floating/building_floating_ui.h"
#include "game/base/ui/placement_bars.h"
#include "game/base/ui/selected_building_ui.h"
#include "game/core/loading/scene_tracker.h"
#include "game/core/save/save_data.h"
#include "game/heroes/screens/item_widgets.h"
#include "game/liveops/player/player_avatar_customization_popup.h"
#include "game/ui/popups/base_popup_ui.h"
#include "game/ui/popups/popup_root.h"
#include "game/ui/widgets/tabs.h"
#include "services/local/local_services.h"
#include "support/journey.h"

#include <deque>
#include <set>

namespace Qel {
namespace {

/// A control as the crawl finds it again: its path, and which of the controls of that path it is.
struct ControlId {
    std::string Path;
    int Occurrence = 0;

    std::string Describe() const { return Occurrence == 0 ? Path : fmt::format("{}#{}", Path, Occurrence + 1); }
};

/// The taps from the base that open a screen.
struct Route {
    std::vector<ControlId> Taps;
    std::string Screen;

    std::string Describe() const
    {
        std::string taps;
        for (const ControlId& tap : Taps) {
            taps += (taps.empty() ? " after " : ", ") + tap.Describe();
        }
        return Screen + taps;
    }
};

/// Beyond this many taps from the base, screens are not opened for their own buttons.
constexpr std::size_t Deepest = 2;
/// A list's cards are one piece of code: the first of each path stands for the rest.
constexpr int TwinsTried = 1;
/// Long enough for a popup that a tap asks for to come, and for a list to fill.
constexpr float Settle = 0.5f;
/// How many more times a screen that is still moving is looked at before it is judged as it is.
constexpr int RestTries = 4;
/// Short of a long press.
constexpr float PressSeconds = 0.2f;

/// Without its digits, for a text with a clock in it.
std::string WithoutDigits(std::string text)
{
    std::ranges::replace_if(text, [](char c) { return c >= '0' && c <= '9'; }, '#');
    return text;
}

/// Whether the tap changed a text that, left alone over as long, stayed the same; or stayed the same but for its
/// digits, which a clock changes.
bool Differs(const std::string& before, const std::string& still, const std::string& after)
{
    if (before == still) {
        return after != still;
    }
    return WithoutDigits(before) == WithoutDigits(still) && WithoutDigits(after) != WithoutDigits(still);
}

bool HasClickHandler(const SceneObject& object)
{
    return std::ranges::any_of(object.GetAllComponents(), [](const auto& component) {
        return component->IsActiveAndEnabled() && dynamic_cast<ClickHandler*>(component.get());
    });
}

/// A control such as a switch hears the tap itself, beside the button that shows it pressed.
bool HasOwnClickHandler(const SceneObject& object)
{
    return std::ranges::any_of(object.GetAllComponents(), [](const auto& component) {
        return component->IsActiveAndEnabled() && dynamic_cast<ClickHandler*>(component.get()) &&
               !dynamic_cast<PushButton*>(component.get());
    });
}

/// A tab, a portrait or a frame that is chosen already, or an item slot that shows its lock for a hero whose gear
/// cannot change: a tap on it rightly does nothing.
bool IsLetBe(const SceneObject& object)
{
    const auto* tab = object.GetComponent<UI::TabUIBase>();
    const auto* avatar = object.GetComponent<UI::PlayerAvatarListEntryBase>();
    const auto* slot = object.GetComponentInParent<UI::ItemWidget>();
    return (tab && tab->Active && tab->Active->IsActive()) ||
           (avatar && avatar->CurrentState == UI::PlayerAvatarListEntryBase::State::Selected) ||
           (slot && slot->ForceLocked);
}

class EveryButton : public Journey {
protected:
    void Begin()
    {
        // Small, for quick pictures.
        Launch.Size = {800, 450};
        StartFrom("established", R"({"Ints": {"Premium": 100000, "Food": 100000, "Materials": 100000}})");
        PutOffLoginReward();
        Wait(1);
    }

    static bool IsInBase() { return SceneTracker::Instance().ActiveScene == SceneTracker::Scene::BaseScene; }

    /// What takes the taps over the base: the top popup, or with none open one of the base's own bars, or the
    /// controls that float over a building. Null for the base itself.
    static SceneObject* TopLayer(std::string* name = nullptr)
    {
        const auto named = [name](SceneObject* layer, std::string text) {
            if (name) {
                *name = std::move(text);
            }
            return layer;
        };
        if (const UI::BasePopupUI* top = UI::PopupRoot::Instance().GetTop()) {
            return named(&top->GetObject(), top->GetPopupType());
        }
        for (SceneObject* root : Scenes::Instance().GetTopLevelObjects()) {
            for (const UI::BaseUI* bar : root->GetComponentsInChildren<UI::BaseUI>()) {
                const bool isBar = dynamic_cast<const UI::PlaceBuildingUI*>(bar) ||
                                   dynamic_cast<const UI::MoveBuildingUI*>(bar) ||
                                   dynamic_cast<const UI::SelectedBuildingUI*>(bar);
                if (isBar && Drive::IsShown(bar->GetObject())) {
                    return named(&bar->GetObject(), bar->GetTypeName());
                }
            }
            for (const auto* floating : root->GetComponentsInChildren<UI::BuildingSelectedFloatingUI>()) {
                if (Drive::IsShown(floating->GetObject())) {
                    const std::vector<std::string> texts = Drive::TextsWithin(floating->GetObject());
                    return named(&floating->GetObject(), "Floating " + (texts.empty() ? "" : texts.front()));
                }
            }
        }
        return named(nullptr, "Base");
    }

    /// "Base", the kind of what takes the taps over it, or "elsewhere" in another scene.
    static std::string TopScreen()
    {
        if (!IsInBase()) {
            return "elsewhere";
        }
        std::string name;
        TopLayer(&name);
        return name;
    }

    /// The controls that the top screen shows: those of its top layer, or on the bare base its bars' buttons and its
    /// buildings.
    static std::vector<std::pair<ControlId, SceneObject*>> Controls()
    {
        const SceneObject* layer = TopLayer();
        std::vector<SceneObject*> found;
        const std::function<void(SceneObject&)> collect = [&](SceneObject& object) {
            if (!Drive::IsShown(object)) {
                return;
            }
            if (HasClickHandler(object)) {
                const bool onTop = layer ? object.IsWithin(*layer)
                                         : !object.GetComponentInParent<UI::PopupRoot>() &&
                                               (object.GetComponent<PushButton>() ||
                                                object.GetComponentInParent<Base::BuildingView>());
                if (onTop) {
                    found.push_back(&object);
                }
            }
            for (const auto& child : object.GetChildren()) {
                collect(*child);
            }
        };
        for (SceneObject* root : Scenes::Instance().GetTopLevelObjects()) {
            collect(*root);
        }
        std::map<std::string, int> seen;
        std::vector<std::pair<ControlId, SceneObject*>> controls;
        for (SceneObject* object : found) {
            const std::string path = object->GetPath();
            controls.push_back({{path, seen[path]++}, object});
        }
        return controls;
    }

    static SceneObject* FindControl(const ControlId& id)
    {
        for (const auto& [each, object] : Controls()) {
            if (each.Path == id.Path && each.Occurrence == id.Occurrence) {
                return object;
            }
        }
        return nullptr;
    }

    /// Brings it into view, and gives where a finger would press it.
    std::optional<Vec2> Aim(SceneObject& object)
    {
        auto point = Drive::Reach(object).Point;
        if (!point) {
            Drive::ScrollIntoView(object);
            Wait(Settle);
            point = Drive::Reach(object).Point;
        }
        return point;
    }

    /// Taps it where a finger would. False when it cannot be reached.
    bool TapControl(SceneObject& object)
    {
        const auto point = Aim(object);
        if (!point) {
            return false;
        }
        TapAt(*point);
        Wait(Settle);
        return true;
    }

    /// What a tap may change: the screen's outline, its picture where nothing on it moves by itself, what the game
    /// logs and what it keeps, and the pages that it opens in the browser.
    struct Look {
        std::string Outline;
        Bitmap Picture;
        /// The events that the game has logged and the pages that it has opened.
        std::size_t Logged = 0;
        std::string Kept;
    };

    /// Without a picture, for a look while the finger is down, when every button shows itself pressed.
    Look TakeLook(bool pictured = true)
    {
        std::string kept;
        for (const auto& [key, record] : SaveData::Instance().GenerateDataForUploading()) {
            kept += key + "=" + record + "\n";
        }
        return {Drive::DescribeScreen(), pictured ? Picture() : Bitmap(),
                Services::LocalServices::Instance().Events.Read().size() + Desktop::Instance().GetOpenedUrls().size(),
                kept};
    }

    /// Back to the base with no popup, by the back key, or by a new start when that does not get there.
    void Home()
    {
        const auto isHome = [this] { return TopScreen() == "Base" && CanTap("BuildButton"); };
        for (int tries = 0; tries < 8 && !isHome(); ++tries) {
            if (IsInBase()) {
                Back();
            }
            Wait(Settle);
        }
        if (!isHome()) {
            Quit();
            Begin();
        }
    }

    bool Open(const Route& route)
    {
        Home();
        for (const ControlId& tap : route.Taps) {
            SceneObject* control = FindControl(tap);
            if (!control || !TapControl(*control)) {
                return false;
            }
        }
        return TopScreen() == route.Screen;
    }

    /// Back from what a tap opened to the screen of the route, or open it again.
    bool Return(const Route& route)
    {
        for (int tries = 0; tries < 3 && IsInBase() && TopScreen() != route.Screen && TopScreen() != "Base"; ++tries) {
            Back();
            Wait(Settle);
        }
        return TopScreen() == route.Screen || Open(route);
    }

    /// Every screen reached from the base by a first tap on a control whose path holds one of `firstTaps`.
    void Crawl(const std::vector<std::string_view>& firstTaps);

    std::vector<std::string> Faults;
    std::set<std::string> Visited;
    int Tapped = 0;
};

void EveryButton::Crawl(const std::vector<std::string_view>& firstTaps)
{
    const auto isFirstTap = [&firstTaps](const ControlId& id) {
        return std::ranges::any_of(firstTaps,
                                   [&id](std::string_view taps) { return id.Path.find(taps) != std::string::npos; });
    };
    Begin();
    std::deque<Route> routes{{{}, "Base"}};
    Visited.insert("Base");
    while (!routes.empty()) {
        const Route route = routes.front();
        routes.pop_front();
        if (!Open(route)) {
            continue;
        }
        // Lists fill and cards come in.
        Wait(1);
        std::vector<ControlId> ids;
        for (const auto& [id, object] : Controls()) {
            ids.push_back(id);
        }
        for (const ControlId& id : ids) {
            if (id.Occurrence >= TwinsTried || (route.Taps.empty() && !isFirstTap(id))) {
                continue;
            }
            if (TopScreen() != route.Screen && !Return(route)) {
                break;
            }
            SceneObject* control = FindControl(id);
            if (!control) {
                continue;
            }
            const auto* button = control->GetComponent<PushButton>();
            if (button && button->OnClick.Count() + button->OnHold.Count() == 0 && !HasOwnClickHandler(*control)) {
                Faults.push_back(fmt::format("{}: {} has no handler", route.Describe(), id.Describe()));
                continue;
            }
            if ((button && !button->IsInteractable()) || IsLetBe(*control)) {
                continue;
            }
            if (control->GetComponent<TextField>()) {
                continue;
            }
            auto point = Aim(*control);
            if (!point) {
                // What the last tap opened on this screen may cover it.
                control = Open(route) ? FindControl(id) : nullptr;
                point = control ? Aim(*control) : std::nullopt;
            }
            if (!point) {
                continue;
            }
            // A list that has just been scrolled to the control may still glide: the screen is judged from when its
            // outline holds.
            Look before = TakeLook();
            Wait(Settle / 2);
            Look still = TakeLook();
            for (int tries = 0; tries < RestTries && still.Outline != before.Outline; ++tries) {
                before = std::move(still);
                Wait(Settle / 2);
                still = TakeLook();
            }
            // What shows while the finger is down counts too: a locked entry answers with its tooltip. On the map a
            // press that lasts picks the building up, so a building is tapped at once.
            const bool isOnTheMap = control->GetComponentInParent<Base::BuildingView>() != nullptr;
            PressAt(*point);
            Wait(isOnTheMap ? 0 : PressSeconds);
            const Look pressed = isOnTheMap ? still : TakeLook(false);
            Release();
            Wait(Settle);
            ++Tapped;
            const Look after = TakeLook();
            const std::string reached = TopScreen();
            const auto differs = [&](const Look& look) {
                return Differs(before.Outline, still.Outline, look.Outline) ||
                       Differs(before.Kept, still.Kept, look.Kept) ||
                       (before.Logged == still.Logged && look.Logged != still.Logged) ||
                       (!look.Picture.Pixels.empty() && still.Picture.Pixels == before.Picture.Pixels &&
                        look.Picture.Pixels != still.Picture.Pixels);
            };
            const bool changed = !IsInBase() || reached != route.Screen || differs(pressed) || differs(after);
            if (!changed) {
                Faults.push_back(fmt::format("{}: a tap on {} does nothing", route.Describe(), id.Describe()));
            }
            if (const auto undimmed = Drive::FindUndimmedPopup(); undimmed && !Visited.contains(reached)) {
                Faults.push_back(fmt::format("{}: a tap on {} opens {}", route.Describe(), id.Describe(), *undimmed));
            }
            if (route.Taps.size() < Deepest && reached != "elsewhere" && Visited.insert(reached).second) {
                Route next = route;
                next.Taps.push_back(id);
                next.Screen = reached;
                routes.push_back(std::move(next));
            }
        }
    }
    EXPECT_THAT(Faults, testing::IsEmpty());
    std::string screens;
    for (const std::string& screen : Visited) {
        screens += " " + screen;
    }
    RecordProperty("screens", screens);
    RecordProperty("taps", Tapped);
}

/// The buildings of the "established" estate, in parts that each take a test's time.
struct Buildings {
    std::vector<std::string_view> Slots;
    /// The base, each building's controls, and the screens that they open.
    std::size_t Screens;
};

class EveryButtonOfTheBuildings : public EveryButton, public testing::WithParamInterface<Buildings> {};

TEST_P(EveryButtonOfTheBuildings, AndWhatTheyOpenHasAHandlerAndATapOnItDoesSomething)
{
    Crawl(GetParam().Slots);
    EXPECT_GE(Visited.size(), GetParam().Screens) << "the crawl reaches the buildings' screens";
}

INSTANTIATE_TEST_SUITE_P(Districts, EveryButtonOfTheBuildings,
                         testing::Values(Buildings{{"/Districts/meadow/meadow_0", "/Districts/meadow/meadow_1"}, 8},
                                         Buildings{{"/Districts/meadow/meadow_2", "/Districts/meadow/meadow_3"}, 8},
                                         Buildings{{"/Districts/orchard/", "/Districts/quarry/"}, 8}));

TEST_F(EveryButton, OfTheBottomBarAndWhatItOpensHasAHandlerAndATapOnItDoesSomething)
{
    Crawl({"/BottomBar/"});
    EXPECT_GE(Visited.size(), 8U);
}

TEST_F(EveryButton, OfTheTopBarAndWhatItOpensHasAHandlerAndATapOnItDoesSomething)
{
    Crawl({"/TopBar/"});
    EXPECT_GE(Visited.size(), 8U);
}

} // namespace
} // namespace Qel
