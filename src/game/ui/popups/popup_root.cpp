#include "game/ui/popups/popup_root.h"

#include "engine/motion/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "foundation/bus.h"
#include "foundation/log.h"
#include "foundation/singleton.h"
#include "foundation/timer.h"
#include "game/base/map/render_and_disable_camera.h"
#include "game/events/tutorial_events.h"
#include "game/events/ui_events.h"
#include "game/tutorial/dialogue_ui.h"
#include "game/ui/kit/panels.h"
#include "game/ui/popups/popup_event_handler.h"

#include <algorithm>
#include <ranges>
#include <stdexcept>
#include <utility>

namespace Qel::UI {
namespace {

/// There are two while the base is loaded over the loading scene.
struct LiveRoots {
    std::vector<Ref<PopupRoot>> OldestFirst;
};

} // namespace

PopupRoot* PopupRoot::Find()
{
    const auto* roots = FindSingleton<LiveRoots>();
    return roots && !roots->OldestFirst.empty() ? roots->OldestFirst.back().Get() : nullptr;
}

PopupRoot& PopupRoot::Instance()
{
    PopupRoot* root = Find();
    if (!root) {
        throw std::logic_error("The scene has no popup root");
    }
    return *root;
}

void PopupRoot::OnCreated()
{
    DefaultBackgroundColor = BackgroundColor();
    PopupEventHandler::Instance().Initialize();
    if (Find()) {
        Log::Info("Tryint to create a new popop root with one already existing");
    }
    Singleton<LiveRoots>().OldestFirst.emplace_back(*this);
    Bus::Subscribe<Events::DialogueCompleted>(*this, [this] { ShowWhatWaitedForTheStory(); });
}

void PopupRoot::OnDestroyed()
{
    if (auto* roots = FindSingleton<LiveRoots>()) {
        std::erase(roots->OldestFirst, this);
    }
    if (auto* handler = FindSingleton<PopupEventHandler>(); handler && !Find()) {
        handler->Dispose();
    }
}

void PopupRoot::LoadPopup(std::function<Built()> build, Initializer initFunction, bool isParentHidden)
{
    HideParentIfNeeded(isParentHidden);
    ++OpeningCount;
    Timer::NextFrame(*this, [this, build = std::move(build), initFunction = std::move(initFunction), isParentHidden] {
        --OpeningCount;
        BasePopupUI* popup = nullptr;
        try {
            const Built built = build();
            built.Tree.Spawn(*this);
            popup = &built.Popup;
        } catch (...) {
            if (isParentHidden && IsAnyShowing()) {
                GetTop()->SetActive(true);
            }
            throw;
        }
        Bus::Publish(Events::ShowSettingsButton{false});
        popup->TookThePlaceOfTheOneBeneath = isParentHidden;
        InitializePopup(*popup, initFunction);
    });
}

void PopupRoot::HideParentIfNeeded(bool isParentHidden)
{
    // A full screen waits to see what comes: only another full screen takes its place.
    if (isParentHidden && IsAnyShowing() && !HidesAllBeneath(*GetTop())) {
        GetTop()->SetActive(false);
    }
}

void PopupRoot::TakeThePlaceOfAFullScreen(BasePopupUI& popup)
{
    const Popups topDown = GetTopDown();
    if (!popup.TookThePlaceOfTheOneBeneath || topDown.size() < 2 || topDown.front().Get() != &popup) {
        return;
    }
    BasePopupUI& beneath = *topDown[1];
    if (!beneath.IsActive()) {
        return;
    }
    // A dialog stands over the screen that it was opened from, in the shade, as over the base: the list that the
    // player chose from, such as the items under an item's page, stays in sight rather than give way to the base.
    if (HidesAllBeneath(popup)) {
        beneath.SetActive(false);
    } else {
        popup.TookThePlaceOfTheOneBeneath = false;
    }
}

bool PopupRoot::HidesAllBeneath(const BasePopupUI& popup)
{
    const auto grounds = popup.GetObject().GetComponentsInChildren<Kit::HidesWhatIsBeneath>();
    return std::ranges::any_of(grounds, [](const Kit::HidesWhatIsBeneath* ground) {
        return ground->IsEnabled() && ground->GetObject().IsActiveInHierarchy();
    });
}

void PopupRoot::InitializePopup(BasePopupUI& popup, const Initializer& initFunction)
{
    popup.GetObject().SetLocalScale(1);
    std::erase(ActivePopups, nullptr);
    ActivePopups.emplace_back(popup);

    popup.Init();
    initFunction(popup);
    // Its set-up may have closed it again, and says whether it dims what is beneath.
    if (!Contains(popup)) {
        return;
    }
    TakeThePlaceOfAFullScreen(popup);
    TakeThePlaceOfWhatItCoversInPart(popup);
    PlaceBackground();
    FadeBackgroundIn();
    ShowOnTop(popup);
    if (WorldCamera && popup.HideWorldCamera && Contains(popup)) {
        WorldCamera->Disable();
    }
}

void PopupRoot::LateUpdate()
{
    // A sheet on top that grows once it is in, such as one whose rewards come in after a skip, or moves, is looked at
    // again: what stands in its room is found once for each popup that comes on top.
    BasePopupUI* top = GetTop();
    if (top != WatchedTop.Get()) {
        WatchedTop = top;
        const auto held =
            top ? top->GetObject().GetComponentsInChildren<Kit::InSheetRoom>() : std::vector<Kit::InSheetRoom*>{};
        WatchedSheet = held.empty() ? nullptr : RectTransform::Of(held.front()->GetObject());
        WatchedSheetWas = {};
    }
    if (!top || !WatchedSheet || !WatchedSheet->GetObject().IsActiveInHierarchy()) {
        return;
    }
    if (const Rect shown = WatchedSheet->GetScreenRect(); shown != WatchedSheetWas) {
        WatchedSheetWas = shown;
        TakeThePlaceOfWhatItCoversInPart(*top);
    }
}

void PopupRoot::TakeThePlaceOfWhatItCoversInPart(BasePopupUI& popup)
{
    if (&popup != GetTop()) {
        return;
    }
    // Those still in sight: one that it took the place of is hidden, but another under that may show.
    const Popups topDown = GetTopDown();
    const auto shownBeneath = [](const Ref<BasePopupUI>& beneath) { return beneath->IsActive(); };
    if (std::ranges::none_of(topDown | std::views::drop(1), shownBeneath)) {
        return;
    }
    Ui::ForceLayout();
    for (const Ref<BasePopupUI>& beneath : topDown | std::views::drop(1) | std::views::filter(shownBeneath)) {
        if (Kit::CoversPartOfTheFrameOf(popup.GetObject(), beneath->GetObject())) {
            beneath->SetActive(false);
            popup.TookThePlaceOfTheOneBeneath = popup.TookThePlaceOfTheOneBeneath || beneath.Get() == topDown[1].Get();
        }
    }
}

bool PopupRoot::PopCurrent()
{
    const Ref<BasePopupUI> top = GetTop();
    if (!top || top->CloseOpenLayer() || !top->Hide(false)) {
        return false;
    }
    // By identity: whoever heard of the hide may have changed the stack.
    std::erase(ActivePopups, top.Get());
    if (BasePopupUI* next = GetTop()) {
        ShowOnTop(*next);
        PlaceBackground();
    } else {
        OnAllActivePopupsClosed();
    }
    return true;
}

void PopupRoot::GoBack()
{
    PopCurrent();
    Bus::Publish(Events::AnyPopupsOpen{IsAnyShowing()});
}

void PopupRoot::GoHome()
{
    Clear();
    Bus::Publish(Events::AnyPopupsOpen{IsAnyShowing()});
}

void PopupRoot::Clear()
{
    while (BasePopupUI* top = GetTop()) {
        Drop(top);
    }
    OnAllActivePopupsClosed();
}

void PopupRoot::CloseAllButCurrent()
{
    const BasePopupUI* current = GetTop();
    for (const Ref<BasePopupUI>& popup : GetTopDown()) {
        if (popup != current) {
            Drop(popup);
        }
    }
}

void PopupRoot::CloseAllOfTypeButCurrent(std::string_view popupType)
{
    const BasePopupUI* current = GetTop();
    for (const Ref<BasePopupUI>& popup : Popups(ActivePopups)) {
        if (popup && popup != current && popup->GetPopupType() == popupType) {
            Drop(popup);
        }
    }
}

void PopupRoot::CloseAllButType(std::string_view popupType)
{
    if (!IsAnyShowing()) {
        return;
    }
    const BasePopupUI* former = GetTop();
    for (const Ref<BasePopupUI>& popup : GetTopDown()) {
        if (popup && popup->GetPopupType() != popupType) {
            Drop(popup);
        }
    }
    std::ranges::reverse(ActivePopups);

    BasePopupUI* top = GetTop();
    if (!top) {
        OnAllActivePopupsClosed();
        return;
    }
    // Back on top, as after a pop: what it asks of the bars, such as the home and back buttons, holds again.
    if (top != former || !top->IsActive()) {
        ShowOnTop(*top);
    }
    top->GetObject().SetAsLastSibling();
    PlaceBackground();
}

void PopupRoot::BringToTop(BasePopupUI& popup)
{
    BasePopupUI* former = GetTop();
    if (!Contains(popup) || former == &popup) {
        return;
    }
    former->SetActive(false);
    MoveToStackTop(popup);
    popup.GetObject().SetAsLastSibling();
    ShowOnTop(popup);
    PlaceBackground();
}

void PopupRoot::ShowOnTop(BasePopupUI& popup)
{
    // A story is told over the screen that stands, such as the map that the return from a fight opens, or a map that
    // tells one as it opens. What would come over that screen, such as the next mission's briefing, waits for the
    // story's end, so that the story is read first and never stands over controls that it hides. A question or a
    // celebration that the player must answer is the exception: the story waits for it, and it waits only for one
    // already told.
    const bool waits = popup.MustBeAnswered() ? DialogueUI::IsAnyDialogueShowing()
                                              : DialogueUI::IsAnyDialogueDue() && ComesOverAnother(popup);
    if (waits) {
        popup.SetActive(false);
        WaitingForTheStory = popup;
        return;
    }
    popup.Show();
}

bool PopupRoot::ComesOverAnother(const BasePopupUI& popup) const
{
    // It is the top: any other of the stack lies beneath it.
    return !popup.TookThePlaceOfTheOneBeneath &&
           std::ranges::any_of(ActivePopups, [&](const BasePopupUI* open) { return open && open != &popup; });
}

void PopupRoot::ShowWhatWaitedForTheStory()
{
    const Ref<BasePopupUI> waiting = std::exchange(WaitingForTheStory, {});
    // It may have closed, or another come over it, while the story was told. A story that follows on from the one that
    // ended, asked for as it ended, is on screen already: then it waits again, for that one.
    if (waiting && waiting.Get() == GetTop()) {
        ShowOnTop(*waiting);
        PlaceBackground();
    }
}

void PopupRoot::MoveToStackTop(BasePopupUI& popup)
{
    if (IsAnyShowing()) {
        std::erase(ActivePopups, &popup);
        ActivePopups.emplace_back(popup);
    }
}

void PopupRoot::Drop(const Ref<BasePopupUI>& popup)
{
    if (popup && std::erase(ActivePopups, popup.Get()) > 0) {
        popup->Hide(true);
    }
}

void PopupRoot::OnAllActivePopupsClosed()
{
    DisableBackground();
    Bus::Publish(Events::ShowSettingsButton{true});
    Bus::Publish(Events::ShowNavigationButtons{false});
    OverrideBackgroundSorting(false, Layer::OverBars);
    if (WorldCamera) {
        WorldCamera->Enable();
    }
}

PopupRoot::Popups PopupRoot::GetTopDown() const
{
    Popups popups(ActivePopups.rbegin(), ActivePopups.rend());
    std::erase(popups, nullptr);
    return popups;
}

BasePopupUI* PopupRoot::GetTop() const
{
    const auto top = std::find_if(ActivePopups.rbegin(), ActivePopups.rend(), std::identity());
    return top == ActivePopups.rend() ? nullptr : top->Get();
}

BasePopupUI* PopupRoot::FindPopup(const std::type_info& type) const
{
    for (BasePopupUI* popup : GetTopDown()) {
        if (typeid(*popup) == type) {
            return popup;
        }
    }
    return nullptr;
}

bool PopupRoot::IsWorldCovered() const
{
    return WorldCamera && WorldCamera->IsFrozen();
}

bool PopupRoot::Contains(const BasePopupUI& popup) const
{
    return std::ranges::any_of(ActivePopups, [&](const BasePopupUI* open) { return open == &popup; });
}

bool PopupRoot::IsUnderTheTop(const SceneObject& object) const
{
    const BasePopupUI* top = GetTop();
    if (!top || object.IsWithin(top->GetObject())) {
        return false;
    }
    return std::ranges::any_of(ActivePopups,
                               [&](const BasePopupUI* open) { return open && object.IsWithin(open->GetObject()); });
}

bool PopupRoot::IsHiddenUnderAScreen(const SceneObject& object) const
{
    bool hidden = false;
    for (const auto& popup : GetTopDown()) {
        if (object.IsWithin(popup->GetObject())) {
            return hidden;
        }
        hidden = hidden || HidesAllBeneath(*popup);
    }
    return false;
}

void PopupRoot::BackgroundClick()
{
    if (IsAnyShowing() && GetTop()->AllowsCloseOnBackgroundTap) {
        GoBack();
    }
}

bool PopupRoot::CanMoveCamera() const
{
    return !IsAnyShowing() || GetTop()->CanMoveCamera;
}

SceneObject* PopupRoot::GetObjectForTutorial(std::string_view stepID, std::string_view highlightID) const
{
    for (BasePopupUI* popup : GetTopDown()) {
        if (SceneObject* object = popup->GetObjectForTutorial(stepID, highlightID)) {
            return object;
        }
    }
    return nullptr;
}

void PopupRoot::PlaceBackground()
{
    // Counting the stack would not do: popups that closed in this frame are still among the children.
    if (const BasePopupUI* top = GetTop()) {
        Background->GetObject().SetAsLastSibling();
        Background->GetObject().SetSiblingIndex(top->GetObject().GetSiblingIndex());
        if (top->DimsWhatIsBeneath) {
            ResetBackgroundColor();
        } else {
            BackgroundColor(Color::Clear());
        }
        Background->SetActive(!top->LeavesWhatIsBeneathInReach);
    }
}

void PopupRoot::FadeBackgroundIn()
{
    // A fade that is still running would hand on a goal that is too pale.
    Tweens::Complete(*Background);
    if (!Background->IsActive()) {
        return;
    }
    const float goal = Background->GetAlpha();
    Background->SetAlpha(0);
    Tweens::Fade(*Background, goal, BackgroundFadeInDuration).SetUnscaled();
}

Color PopupRoot::BackgroundColor() const
{
    return Background->GetColor();
}

void PopupRoot::BackgroundColor(Color color)
{
    Tweens::Kill(*Background);
    Background->SetColor(color);
}

void PopupRoot::ResetBackgroundColor()
{
    BackgroundColor(DefaultBackgroundColor);
}

void PopupRoot::DisableBackground()
{
    Background->SetActive(false);
}

void PopupRoot::OverrideBackgroundSorting(bool overrideSorting, int order)
{
    BackgroundCanvas->OverrideSorting = overrideSorting;
    BackgroundCanvas->SortingOrder = order;

    // The popup that lifts the background must rise with it, and sink again when another covers it.
    for (BasePopupUI* popup : GetTopDown()) {
        if (popup->OverrideBackgroundSorting) {
            Canvas& canvas = popup->GetObject().GetOrAddComponent<Canvas>();
            canvas.OverrideSorting = overrideSorting && popup == GetTop();
            canvas.SortingOrder = order;
        }
    }
}

} // namespace Qel::UI
