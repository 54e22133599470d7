#include "drive/inspection.h"

#include "engine/render/display.h"
#include "engine/scene/scenes.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/may_leave_screen.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/push_button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "engine/world/camera.h"
#include "engine/world/hit_area.h"
#include "foundation/random.h"
#include "game/base/buildings/building_manager.h"
#include "game/combat/managers/combat_manager.h"
#include "game/combat/managers/combat_manager_spawner.h"
#include "game/tutorial/dialogue_ui.h"
#include "game/tutorial/tutorial_chapter.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/tutorial/tutorial_overlay_ui.h"
#include "game/ui/kit/buttons.h"
#include "game/ui/kit/panels.h"
#include "game/ui/popups/base_popup_ui.h"
#include "game/ui/popups/popup_root.h"
#include "game/ui/widgets/lockable.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <span>

namespace Qel::Drive {
namespace {

using Objects = std::vector<const SceneObject*>;

/// Where a control is tried, as fractions of its size from its middle.
constexpr Vec2 Probes[] = {{0, 0}, {0, -0.3f}, {0, 0.3f}, {-0.3f, 0}, {0.3f, 0}, {-0.45f, -0.45f}, {0.45f, 0.45f}};
/// The same in the world, where a shape's size is taken to be this share of the screen's height.
constexpr float WorldProbeSpan = 0.12f;

Rect GetScreen()
{
    return Rect::FromCorners({0, 0}, Display::Instance().GetSize());
}

template <class Handler>
bool Has(const SceneObject& object)
{
    return std::ranges::any_of(object.GetAllComponents(), [](const auto& component) {
        return component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component.get());
    });
}

bool IsControl(const SceneObject& object)
{
    return Has<ClickHandler>(object) || Has<PressHandler>(object) || Has<DragHandler>(object);
}

const SceneObject* NearestControl(const SceneObject* object)
{
    return !object || IsControl(*object) ? object : NearestControl(object->GetParent());
}

void CollectClickables(const SceneObject& object, Objects& found)
{
    if (IsShown(object)) {
        if (Has<ClickHandler>(object)) {
            found.push_back(&object);
        }
        for (const auto& child : object.GetChildren()) {
            CollectClickables(*child, found);
        }
    }
}

Objects AllClickables()
{
    Objects found;
    for (const SceneObject* top : Scenes::Instance().GetTopLevelObjects()) {
        CollectClickables(*top, found);
    }
    return found;
}

/// The parts of the screen where the object may take the pointer; none when it is off screen or clipped away.
std::vector<Rect> AreasOf(const SceneObject& object, const std::vector<UiElement>& elements)
{
    std::vector<Rect> areas;
    if (const RectTransform* box = RectTransform::Of(object)) {
        for (const UiElement& element : elements) {
            if (element.Box == box) {
                areas.push_back(box->GetScreenRect().Intersection(element.Clip));
            }
        }
    }
    if (const Camera* camera = Camera::Main()) {
        for (const HitArea* shape : object.GetComponentsInChildren<HitArea>()) {
            const Vec2 centre = shape->GetScreenCentre(camera->GetView());
            const Rect around = Rect::FromCorners(centre, centre).Expanded(GetScreen().Height * WorldProbeSpan / 2);
            areas.push_back(around.Intersection(GetScreen()));
        }
    }
    std::erase_if(areas, [](const Rect& area) { return area.IsEmpty(); });
    return areas;
}

/// A point on `object` whose press goes to `receiver` itself or, failing that, to something within `object`. The
/// elements are those that the interface shows now.
Approach Probe(const SceneObject& object, const SceneObject* receiver, std::span<const Vec2> probes = Probes,
               const std::vector<UiElement>& elements = Ui::GetElements())
{
    Approach result{.Obstacle = "it is off screen, or has no area"};
    for (const Rect& area : AreasOf(object, elements)) {
        for (const Vec2 probe : probes) {
            const Vec2 point = area.Center() + area.Size() * probe;
            const SceneObject* hit = PointerRouter::Instance().FindTargetAt(point);
            if (receiver && NearestControl(hit) == receiver) {
                return {point};
            }
            if (hit && hit->IsWithin(object)) {
                result.Point = result.Point.value_or(point);
            } else if (probe == Probes[0]) {
                const bool isCovered = hit && !object.IsWithin(*hit);
                result.Obstacle = isCovered ? "it is covered by " + hit->GetPath() : "it does not take the pointer";
            }
        }
    }
    return result;
}

float SizeOnScreen(const SceneObject* object)
{
    const RectTransform* box = RectTransform::Of(*object);
    return box ? box->GetScreenRect().Width * box->GetScreenRect().Height : 0;
}

std::string DescribeControl(const SceneObject& object)
{
    if (!IsControl(object)) {
        return "";
    }
    const Approach approach = Reach(object);
    const auto* button = object.GetComponent<PushButton>();
    const char* kind = !Has<ClickHandler>(object) ? "drag" : button && !button->IsInteractable() ? "disabled" : "tap";
    return approach.Point                                   ? fmt::format(" [{}]", kind)
           : approach.Obstacle.starts_with("it is covered") ? " [covered]"
                                                            : " [out of reach]";
}

std::string Outline(const SceneObject& object, int depth)
{
    if (!IsShown(object)) {
        return "";
    }
    std::string own = DescribeControl(object);
    if (const auto text = OwnText(object); text && !text->empty()) {
        own += fmt::format(" \"{}\"", *text);
    }
    const bool getsLine = !own.empty() || !object.GetName().empty();
    std::string below;
    for (const auto& child : object.GetChildren()) {
        below += Outline(*child, depth + getsLine);
    }
    if (!getsLine || (own.empty() && below.empty())) {
        return below;
    }
    const std::string line = object.GetName().empty() ? own.substr(1) : object.GetName() + own;
    return fmt::format("{:{}}{}\n{}", "", 2 * depth, line, below);
}

/// Such as "shop.buy_button". Numbers and abbreviations ("1.5K", "v1.2", "a.m.") are not keys.
bool LooksLikeKey(std::string_view text)
{
    const auto isLetter = [](unsigned char c) { return std::isalpha(c) != 0; };
    const auto isKeyCharacter = [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '.'; };
    const std::size_t dot = text.find('.');
    return dot != std::string_view::npos && dot >= 2 && std::islower(static_cast<unsigned char>(text[0])) &&
           isLetter(text[1]) && !text.ends_with('.') && std::ranges::all_of(text, isKeyCharacter);
}

bool IsLostOffScreen(const SceneObject& control)
{
    const RectTransform* box = RectTransform::Of(control);
    if (!box || control.GetComponentInParent<ScrollView>() || control.GetComponentInParent<MayLeaveScreen>()) {
        return false;
    }
    // A backdrop that overhangs the screen is as it should be.
    const Rect bounds = box->GetScreenRect();
    const Rect room = GetScreen().Expanded(1);
    const auto fits = [&](int axis) {
        return (bounds.Min()[axis] >= room.Min()[axis] && bounds.Max()[axis] <= room.Max()[axis]) ||
               (bounds.Min()[axis] <= 1 && bounds.Max()[axis] >= GetScreen().Max()[axis] - 1);
    };
    return !fits(0) || !fits(1);
}

/// The order in which a branch is drawn and hit: that of the nearest canvas over it that sorts on its own.
int SortingOrderOf(const SceneObject& object)
{
    for (const SceneObject* above = &object; above; above = above->GetParent()) {
        if (const auto* canvas = above->GetComponent<Canvas>();
            canvas && (canvas->IsRoot() || canvas->OverrideSorting)) {
            return canvas->SortingOrder;
        }
    }
    return 0;
}

/// What the step lights comes back into sight as the player opens or closes a screen: one over it, one on its way, a
/// story told over it, or its own, which the player may leave and open again as it should be, such as the party's
/// without the fight that a step waits for. What the base itself shows comes back by none of these, nor what a screen
/// on top has hidden for a step that does not wait for that screen, such as a training's finish once it has run out.
bool MayComeBack(const SceneObject& lit, const Onboarding::TutorialStep& step)
{
    const UI::PopupRoot* popups = UI::PopupRoot::Find();
    const UI::BasePopupUI* top = popups ? popups->GetTop() : nullptr;
    // A building on its way to a plot takes the bottom bar's place until the player puts it down or stops.
    if ((popups && popups->IsAnyOpening()) || UI::DialogueUI::IsAnyDialogueShowing() ||
        Base::BuildingManager::Instance().IsBuildModeActive) {
        return true;
    }
    // What lies under every screen comes back as they close, and so does what lies on a screen under another.
    const UI::BasePopupUI* holder = lit.GetComponentInParent<UI::BasePopupUI>();
    if (!holder) {
        return top != nullptr;
    }
    if (holder != top) {
        return top && popups->Contains(*holder);
    }
    // On the screen on top, which shows it no more: a step that waits for a screen of its own goes back to waiting
    // for it as the player leaves; any other stays on for good, and holds back every lesson after it.
    return step.WaitsForAScreen();
}

/// What is under way may yet bring a target that the guide looks for in vain: a screen opening or closing, a story
/// told, her own pause, or the turns of a fight that are not the player's to take. A player left with none of these
/// has nothing to go on: she stands aside and says nothing, and her step waits for what never comes.
bool AnythingUnderWay(const UI::TutorialOverlayUI& overlay)
{
    const UI::PopupRoot* popups = UI::PopupRoot::Find();
    const Combat::CombatManager* fight =
        overlay.CombatManagerSpawner ? overlay.CombatManagerSpawner->CombatManager.Get() : nullptr;
    return (popups && popups->IsAnyOpening()) || UI::DialogueUI::IsAnyDialogueShowing() || overlay.IsInputPaused() ||
           (fight && !fight->PlayerTurn);
}

/// What the element draws, or null where it draws nothing that shows, such as a clear box that only stops the pointer.
const Graphic* PaintingGraphic(const UiElement& element)
{
    const auto* graphic = element.Box->GetObject().GetComponent<Graphic>();
    const auto* image = dynamic_cast<const Image*>(graphic);
    const bool paints = graphic && graphic->IsEnabled() && (!image || image->Solid || image->GetSprite());
    return paints && element.Alpha * graphic->GetAlpha() > 0 ? graphic : nullptr;
}

/// What the element draws over the whole screen, or null where it leaves some of it bare or draws nothing.
const Graphic* CoveringGraphic(const UiElement& element)
{
    const Rect shown = element.Box->GetScreenRect().Intersection(element.Clip);
    return shown.Expanded(1).Contains(GetScreen()) ? PaintingGraphic(element) : nullptr;
}

/// A see-through veil of the night's colours, such as the one that dims the scene under a dialog.
bool IsShade(const UiElement& element, const Graphic& graphic)
{
    constexpr float DarkestLight = 0.3f;
    const Color color = graphic.GetColor();
    const float light = 0.3f * color.R + 0.59f * color.G + 0.11f * color.B;
    return element.Alpha * color.A < 1 && light < DarkestLight;
}

/// A popup that says that it leaves the scene beneath in reach must do so: nothing dims that scene, and somewhere
/// beside the popup a tap goes past it.
std::optional<std::string> FindBlockedSceneBeside(const UI::PopupRoot& root, const SceneObject& popup,
                                                  const std::vector<UiElement>& elements)
{
    for (const UiElement& element : elements) {
        const SceneObject& object = element.Box->GetObject();
        const Graphic* covering = CoveringGraphic(element);
        if (covering &&
            (&object == &root.Background->GetObject() || (object.IsWithin(popup) && IsShade(element, *covering)))) {
            return fmt::format("{} leaves the scene beneath in reach, yet {} dims it", popup.GetPath(),
                               object.GetPath());
        }
    }
    constexpr int Columns = 8;
    constexpr int Rows = 5;
    const Rect screen = GetScreen();
    for (int column = 0; column < Columns; ++column) {
        for (int row = 0; row < Rows; ++row) {
            const Vec2 point{screen.X + screen.Width * (static_cast<float>(column) + 0.5f) / Columns,
                             screen.Y + screen.Height * (static_cast<float>(row) + 0.5f) / Rows};
            const SceneObject* reached = PointerRouter::Instance().FindUiAt(point);
            if (!reached || !reached->IsWithin(popup)) {
                return std::nullopt;
            }
        }
    }
    return fmt::format("{} leaves the scene beneath in reach, yet takes every tap over it", popup.GetPath());
}

/// What lies bare round a dialog looks as if it could still be touched, and a scene dimmed twice is darker than any
/// dialog leaves it.
std::optional<std::string> FindUndimmedPopup(const std::vector<UiElement>& elements)
{
    const UI::PopupRoot* root = UI::PopupRoot::Find();
    const UI::BasePopupUI* top = root ? root->GetTop() : nullptr;
    if (!top || !IsShown(top->GetObject())) {
        return std::nullopt;
    }
    const SceneObject& popup = top->GetObject();
    // What it stands beside is meant to be touched.
    if (top->LeavesWhatIsBeneathInReach) {
        return FindBlockedSceneBeside(*root, popup, elements);
    }
    // The last thing laid over the whole screen before the popup's own content starts.
    const UiElement* under = nullptr;
    for (const UiElement& element : elements) {
        const bool inPopup = element.Box->GetObject().IsWithin(popup);
        if (CoveringGraphic(element)) {
            under = &element;
        } else if (inPopup && PaintingGraphic(element)) {
            break;
        }
    }
    if (!under || (!under->Box->GetObject().IsWithin(popup) && !IsShade(*under, *CoveringGraphic(*under)))) {
        return fmt::format("{} stands over a scene that nothing dims{}", popup.GetPath(),
                           under ? ": " + under->Box->GetObject().GetPath() : "");
    }
    // A shade of its own over the root's would dim the scene twice as dark as a dialog does.
    const SceneObject& rootShade = root->Background->GetObject();
    const bool ownShade = under->Box->GetObject().IsWithin(popup) && IsShade(*under, *CoveringGraphic(*under));
    const bool rootDims = std::ranges::any_of(elements, [&](const UiElement& element) {
        return &element.Box->GetObject() == &rootShade && CoveringGraphic(element);
    });
    if (ownShade && rootDims) {
        return fmt::format("{} brings a shade of its own over the popup root's, which dims the scene twice",
                           popup.GetPath());
    }
    return std::nullopt;
}

/// A sheet's title ribbon stands out of its top, and may rise into the header band of the screen beneath it, over the
/// band's gold rule or the balances on it. Each such ribbon, by its path.
std::vector<std::string> FindRibbonsOverABand(const std::vector<UiElement>& elements)
{
    std::vector<const SceneObject*> ribbons;
    std::vector<const SceneObject*> bands;
    for (const UiElement& element : elements) {
        const SceneObject& object = element.Box->GetObject();
        if (element.Alpha <= 0) {
            continue;
        }
        if (object.GetName() == Kit::RibbonName) {
            ribbons.push_back(&object);
        } else if (object.GetName() == Kit::HeaderBandName) {
            bands.push_back(&object);
        }
    }
    std::vector<std::string> faults;
    for (const SceneObject* ribbon : ribbons) {
        const Rect shown = RectTransform::Of(*ribbon)->GetScreenRect();
        for (const SceneObject* band : bands) {
            if (shown.Overlaps(RectTransform::Of(*band)->GetScreenRect())) {
                faults.push_back(fmt::format("a ribbon lies over the band of a header: {} over {}", ribbon->GetPath(),
                                             band->GetPath()));
            }
        }
    }
    return faults;
}

/// A dialog that opens over another leaves the other in sight under the shade, its ribbon and its close button reading
/// as those of the one beneath; or it hides them, by its own sheet, ribbon or button or by a backdrop over the screen.
/// Where the one on top covers only part of such a ribbon or button, by its ribbon, its button, its sheet or anything
/// else that it draws, two titles or two ways out lie one over the other. Each such, by its path.
std::vector<std::string> FindFramesPartlyUnderTheTop(const std::vector<UiElement>& elements)
{
    const UI::PopupRoot* root = UI::PopupRoot::Find();
    const UI::BasePopupUI* top = root ? root->GetTop() : nullptr;
    if (!top || !IsShown(top->GetObject())) {
        return {};
    }
    const SceneObject& upper = top->GetObject();
    // Less than this much of a mark under the top, a gold rim's edge on a corner, is not seen as covering it.
    constexpr float Touch = 4;
    std::vector<const SceneObject*> marks;
    std::vector<std::pair<Rect, const SceneObject*>> drawn;
    std::vector<Rect> grounds;
    for (const UiElement& element : elements) {
        const SceneObject& object = element.Box->GetObject();
        if (element.Alpha <= 0) {
            continue;
        }
        if (!object.IsWithin(upper)) {
            if ((object.GetName() == Kit::RibbonName || object.GetName() == Kit::CloseButtonName) &&
                root->IsUnderTheTop(object)) {
                marks.push_back(&object);
            }
            continue;
        }
        const Graphic* painted = PaintingGraphic(element);
        if (!painted) {
            continue;
        }
        const Rect shown = element.Box->GetScreenRect().Intersection(element.Clip);
        const Graphic* covering = CoveringGraphic(element);
        // A sheet hides what lies wholly under it, and so do a ribbon and a close button of their own kind.
        const bool isMark = object.GetName() == Kit::RibbonName || object.GetName() == Kit::CloseButtonName;
        if (isMark || object.GetComponent<Kit::Framed>() || (covering && !IsShade(element, *covering))) {
            grounds.push_back(shown);
        }
        if (!covering) {
            drawn.emplace_back(shown, &object);
        }
    }
    std::vector<std::string> faults;
    for (const SceneObject* mark : marks) {
        const Rect beneath = RectTransform::Of(*mark)->GetScreenRect();
        if (std::ranges::any_of(grounds, [&](const Rect& ground) { return ground.Contains(beneath); })) {
            continue;
        }
        for (const auto& [shown, object] : drawn) {
            const Rect both = shown.Intersection(beneath);
            if (both.Width > Touch && both.Height > Touch) {
                faults.push_back(fmt::format("{} of a dialog beneath lies partly under {} of the one on top",
                                             mark->GetPath(), object->GetPath()));
                break;
            }
        }
    }
    return faults;
}

/// Whether the object itself is at the point: its rectangle on the interface, its outline in the world.
bool IsAt(const SceneObject& object, Vec2 point)
{
    if (const RectTransform* box = RectTransform::Of(object)) {
        return box->GetScreenRect().Contains(point);
    }
    const Camera* camera = Camera::Main();
    return camera && std::ranges::any_of(object.GetComponentsInChildren<HitArea>(), [&](const HitArea* shape) {
               return shape->Contains(camera->GetView(), point);
           });
}

/// What stands under the guide over what she lights and takes a tap there, through her light, that is meant for it.
/// Her own words, and what stands over her, are hers and the player's to see to.
const SceneObject* FindTapTakenFromTheLit(const UI::TutorialOverlayUI& overlay, const SceneObject& lit)
{
    if (!overlay.HighlightMaskRect) {
        return nullptr;
    }
    const Rect light = overlay.HighlightMaskRect->GetScreenRect();
    const int overlayOrder = SortingOrderOf(overlay.GetObject());
    for (const Rect& area : AreasOf(lit, Ui::GetElements())) {
        for (const Vec2 probe : Probes) {
            const Vec2 point = area.Center() + area.Size() * probe;
            if (!light.Contains(point) || !IsAt(lit, point)) {
                continue;
            }
            const SceneObject* hit = PointerRouter::Instance().FindTargetAt(point);
            if (hit && !hit->IsWithin(lit) && !lit.IsWithin(*hit) && !hit->IsWithin(overlay.GetObject()) &&
                SortingOrderOf(*hit) <= overlayOrder) {
                return hit;
            }
        }
    }
    return nullptr;
}

// A holder that a row or column placed, with no layout of its own, takes no size from what hangs in it: where it was
// laid out with no room along an axis, what it holds stands over its neighbours.
std::optional<std::string> FindHolderWithoutRoom(RectTransform& holder, const std::vector<RectTransform*>& shown)
{
    constexpr float NoRoom = 1;
    if (holder.GetParts().Layout || !holder.IsPlacedByGroup()) {
        return std::nullopt;
    }
    const Vec2 room = holder.GetSize();
    std::optional<std::string> fault;
    RectTransform::ForEachBelow(holder.GetObject(), false, [&](const RectTransform& held) {
        const Vec2 size = held.GetSize();
        const bool spills = (room.x < NoRoom && size.x >= NoRoom) || (room.y < NoRoom && size.y >= NoRoom);
        if (!fault && spills && std::ranges::find(shown, &held) != shown.end()) {
            fault =
                fmt::format("{} hangs from a holder that its row or column gave no room", held.GetObject().GetPath());
        }
    });
    return fault;
}

} // namespace

bool IsShown(const SceneObject& object)
{
    return Ui::IsShown(object);
}

std::optional<std::string> OwnText(const SceneObject& object)
{
    const Text* text = object.GetComponent<Text>();
    return text && text->IsEnabled() ? std::optional(text->GetShownText()) : std::nullopt;
}

std::vector<std::string> TextsWithin(const SceneObject& object)
{
    std::vector<std::string> texts;
    for (const Text* text : object.GetComponentsInChildren<Text>()) {
        if (text->IsEnabled() && text->GetCharacterCount() > 0 && IsShown(text->GetObject())) {
            texts.push_back(text->GetShownText());
        }
    }
    return texts;
}

Approach Reach(const SceneObject& object)
{
    Ui::ForceLayout();
    const SceneObject* control = NearestControl(&object);
    if (control != &object) {
        // A card stands for the largest button on it.
        Objects inner;
        CollectClickables(object, inner);
        if (!inner.empty()) {
            const SceneObject* largest = std::ranges::max(inner, {}, SizeOnScreen);
            return Probe(*largest, largest);
        }
    }
    return Probe(object, control);
}

void ScrollIntoView(const SceneObject& object)
{
    const RectTransform* box = RectTransform::Of(object);
    for (const SceneObject* above = object.GetParent(); box && above; above = above->GetParent()) {
        // A player can move only a list that a finger can get at.
        if (auto* list = above->GetComponent<ScrollView>(); list && list->IsEnabled() && Reach(*above).Point) {
            list->ScrollIntoView(*box);
        }
    }
}

std::vector<Vec2> FindControlPoints()
{
    std::vector<Vec2> points;
    for (const SceneObject* control : AllClickables()) {
        if (const auto point = Reach(*control).Point) {
            points.push_back(*point);
        }
    }
    return points;
}

std::optional<Vec2> FindAnyControlPoint(Random& random)
{
    // Only the middle of each is tried: a control that is covered there is taken to be covered.
    const std::span middle(Probes, 1);
    const std::vector<UiElement> elements = Ui::GetElements();
    Objects controls = AllClickables();
    while (!controls.empty()) {
        const std::size_t at = random.Index(controls.size());
        if (const auto point = Probe(*controls[at], controls[at], middle, elements).Point) {
            return point;
        }
        controls[at] = controls.back();
        controls.pop_back();
    }
    return std::nullopt;
}

/// The player stands in the base with nothing over it and nothing under way: whatever the guide has to teach next, she
/// says it now, or points the way to the screen where she will.
std::optional<std::string> FindSilentGuide(const UI::TutorialOverlayUI& overlay)
{
    const UI::PopupRoot* popups = UI::PopupRoot::Find();
    const Onboarding::TutorialManager& manager = Onboarding::TutorialManager::Instance();
    const bool clear = Scenes::Instance().IsLoaded("BaseScene") && !Scenes::Instance().IsLoaded("CombatScene") &&
                       popups && !popups->IsAnyShowing() && !popups->IsAnyOpening() && !popups->IsWorldCovered() &&
                       !UI::DialogueUI::IsAnyDialogueShowing() && !overlay.IsInputPaused() && !manager.IsPaused() &&
                       !manager.ArePopupsExpected();
    if (!clear) {
        return std::nullopt;
    }
    for (const auto& chapter : manager.TutorialChapters) {
        if (chapter->WaitsWithoutAWay()) {
            return fmt::format("the guide is silent over the base, though her step {} waits for a screen that nothing "
                               "points the way to",
                               chapter->GetNextWaitingStep());
        }
    }
    return std::nullopt;
}

std::optional<std::string> FindGuideDeadEnd()
{
    const UI::TutorialOverlayUI* overlay = UI::TutorialOverlayUI::Find();
    const Onboarding::TutorialStep* shown = overlay ? overlay->GetCurrentStep() : nullptr;
    if (!shown) {
        return overlay ? FindSilentGuide(*overlay) : std::nullopt;
    }
    const std::string& step = shown->GetStepID();
    const SceneObject* lit = overlay->GetLitTarget();
    // She stands aside while what she waits for is out of sight, for it to come back as a screen over it closes or
    // its own opens again; what the base shows with nothing over it never comes back so, and she is silent for good.
    if (lit && overlay->StandsAsideForAScreen() && !IsShown(*lit) && !MayComeBack(*lit, *shown)) {
        return fmt::format("the guide's step {} waits for {}, which is out of sight with no screen over it", step,
                           lit->GetPath());
    }
    if (overlay->LooksInVain() && !AnythingUnderWay(*overlay)) {
        return fmt::format("the guide's step {} looks in vain for what it lights, with nothing under way that could "
                           "bring it",
                           step);
    }
    if (!overlay->HoldsTheScreen()) {
        return std::nullopt;
    }
    // What stands over the guide, such as the question whether to quit, takes the taps rather than she; what her
    // cut-out lets through at that point lies under her all the same.
    const SceneObject* onTop = PointerRouter::Instance().FindUiAt(GetScreen().Center());
    if (onTop && SortingOrderOf(*onTop) > SortingOrderOf(overlay->GetObject())) {
        return std::nullopt;
    }
    if (shown->IsTapAnywhereToContinue()) {
        if (!overlay->TapAnywhereRoot || !Reach(*overlay->TapAnywhereRoot).Point) {
            return fmt::format("the guide's step {} goes on at a tap anywhere, yet no tap reaches her", step);
        }
        return std::nullopt;
    }
    if (!lit || !IsShown(*lit)) {
        return fmt::format("the guide's step {} lights nothing, and takes every tap", step);
    }
    const Approach approach = Reach(*lit);
    if (!approach.Point) {
        return fmt::format("the guide's step {} lights {}, where no tap reaches: {}", step, lit->GetPath(),
                           approach.Obstacle);
    }
    if (const SceneObject* taker = FindTapTakenFromTheLit(*overlay, *lit)) {
        return fmt::format("the guide's step {} lights {}, yet {} over it takes the tap meant for it", step,
                           lit->GetPath(), taker->GetPath());
    }
    // A tap that reaches a greyed button does nothing.
    const SceneObject* reached = NearestControl(PointerRouter::Instance().FindTargetAt(*approach.Point));
    if (const auto* button = reached ? reached->GetComponent<PushButton>() : nullptr;
        button && !button->IsInteractable()) {
        return fmt::format("the guide's step {} lights {}, which is greyed out", step, reached->GetPath());
    }
    // Nor may what she asks to be tapped look locked, as if the tap would fail, where it goes through.
    for (const UI::LockableUIItem* look : lit->GetComponentsInChildren<UI::LockableUIItem>()) {
        if (look->IsLocked()) {
            return fmt::format("the guide's step {} lights {}, which wears the locked look of {}", step, lit->GetPath(),
                               look->GetObject().GetPath());
        }
    }
    return std::nullopt;
}

std::optional<std::string> FindTheLitInReachUnderACover()
{
    const UI::TutorialOverlayUI* overlay = UI::TutorialOverlayUI::Find();
    const Onboarding::TutorialStep* shown = overlay ? overlay->GetCurrentStep() : nullptr;
    const SceneObject* lit = overlay ? overlay->GetLitTarget() : nullptr;
    if (!shown || !lit || !overlay->HighlightMaskRect || !Kit::AnyCoverStands()) {
        return std::nullopt;
    }
    const Rect light = overlay->HighlightMaskRect->GetScreenRect();
    const SceneObject* reached = light.IsEmpty() ? nullptr : PointerRouter::Instance().FindTargetAt(light.Center());
    if (!reached || !(reached->IsWithin(*lit) || lit->IsWithin(*reached))) {
        return std::nullopt;
    }
    return fmt::format("a tap on the guide's light at her step {} reaches {} under the cover over the screen",
                       shown->GetStepID(), reached->GetPath());
}

std::optional<TapOnTheLit> SeeATapOnTheLit(const SceneObject& clicked)
{
    UI::TutorialOverlayUI* overlay = UI::TutorialOverlayUI::Find();
    const Onboarding::TutorialStep* step = overlay ? overlay->GetCurrentStep() : nullptr;
    SceneObject* lit = overlay ? overlay->GetLitTarget() : nullptr;
    if (!step || !lit || !overlay->HoldsTheScreen() || step->IsTapAnywhereToContinue() || step->AsksForAHold() ||
        !(clicked.IsWithin(*lit) || lit->IsWithin(clicked))) {
        return std::nullopt;
    }
    const UI::PopupRoot* popups = UI::PopupRoot::Find();
    UI::BasePopupUI* top = popups ? popups->GetTop() : nullptr;
    return TapOnTheLit{.Step = step->GetStepID(),
                       .LitPath = lit->GetPath(),
                       .Lit = lit,
                       .Overlay = &overlay->GetObject(),
                       .Top = top ? &top->GetObject() : nullptr,
                       .AnyOnTop = top != nullptr};
}

bool HasAnswered(const TapOnTheLit& tap)
{
    UI::TutorialOverlayUI* overlay = UI::TutorialOverlayUI::Find();
    const Onboarding::TutorialStep* step = overlay ? overlay->GetCurrentStep() : nullptr;
    if (!step || step->GetStepID() != tap.Step || &overlay->GetObject() != tap.Overlay.Get() ||
        !overlay->HoldsTheScreen() || !tap.Lit || overlay->GetLitTarget() != tap.Lit.Get()) {
        return true;
    }
    const UI::PopupRoot* popups = UI::PopupRoot::Find();
    UI::BasePopupUI* top = popups ? popups->GetTop() : nullptr;
    const bool sameTop = top ? &top->GetObject() == tap.Top.Get() : !tap.AnyOnTop;
    return !sameTop || AnythingUnderWay(*overlay) || Scenes::Instance().IsLoaded("LoadingScene");
}

std::string DescribeScreen()
{
    std::string outline;
    for (const SceneObject* top : Scenes::Instance().GetTopLevelObjects()) {
        outline += Outline(*top, 0);
    }
    return outline;
}

std::optional<std::string> FindUndimmedPopup()
{
    return FindUndimmedPopup(Ui::GetElements());
}

std::vector<std::string> FindPictureFaults()
{
    std::vector<std::string> faults;
    for (Text* text : Ui::GetVisibleTexts()) {
        const std::string shown = text->GetShownText();
        if (text->Overflows()) {
            faults.push_back(fmt::format("\"{}\" overflows its box: {}", shown, text->GetObject().GetPath()));
        }
        if (LooksLikeKey(shown)) {
            faults.push_back(fmt::format("\"{}\" is a raw text key: {}", shown, text->GetObject().GetPath()));
        }
    }
    const std::vector<UiElement> elements = Ui::GetElements();
    for (const UiElement& element : elements) {
        const SceneObject& object = element.Box->GetObject();
        if (element.Alpha > 0 && element.TakesPointer && Has<ClickHandler>(object) && IsLostOffScreen(object)) {
            faults.push_back(fmt::format("a control is off screen: {}", object.GetPath()));
        }
    }
    std::vector<RectTransform*> shown;
    for (const UiElement& element : elements) {
        if (element.Alpha > 0) {
            shown.push_back(element.Box);
        }
    }
    for (RectTransform* box : shown) {
        if (auto roomless = FindHolderWithoutRoom(*box, shown)) {
            faults.push_back(std::move(*roomless));
        }
    }
    if (auto undimmed = FindUndimmedPopup(elements)) {
        faults.push_back(std::move(*undimmed));
    }
    for (std::string& ribbon : FindRibbonsOverABand(elements)) {
        faults.push_back(std::move(ribbon));
    }
    for (std::string& frame : FindFramesPartlyUnderTheTop(elements)) {
        faults.push_back(std::move(frame));
    }
    return faults;
}

} // namespace Qel::Drive
