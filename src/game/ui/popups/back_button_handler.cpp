#include "game/ui/popups/back_button_handler.h"

#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/scene/scenes.h"
#include "engine/ui/graphic.h"
#include "foundation/bus.h"
#include "foundation/singleton.h"
#include "foundation/timer.h"
#include "game/core/loading/scene_tracker.h"
#include "game/events/ui_events.h"
#include "game/tutorial/dialogue_ui.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/tutorial/tutorial_overlay_ui.h"
#include "game/ui/kit/panels.h"
#include "game/ui/kit/theme.h"
#include "game/ui/popups/generic_two_button_popup.h"
#include "game/ui/popups/popup_root.h"

namespace Qel::UI {
namespace {

struct LiveHandler {
    Ref<BackButtonHandler> Handler;
};

/// A step that has stood aside for a screen over what it lights leaves the back key to that screen; the screen that
/// holds what it lights stays, or she would light nothing.
bool IsTutorialInCharge()
{
    const TutorialOverlayUI* overlay = TutorialOverlayUI::Find();
    return (overlay && overlay->GetCurrentStep() && !overlay->StandsAsideForAScreen()) ||
           Onboarding::TutorialManager::Instance().IsPaused();
}

} // namespace

void BackButtonHandler::OnCreated()
{
    Ref<BackButtonHandler>& live = Singleton<LiveHandler>().Handler;
    if (live) {
        SetEnabled(false);
        DestroyObject();
        return;
    }
    live = *this;
    Scenes::Instance().KeepAcrossLoads(GetObject());
}

void BackButtonHandler::Update()
{
    if (Input::Instance().WasKeyPressed(Key::Back)) {
        OnBackButtonClicked();
    }
}

void BackButtonHandler::OnBackButtonClicked()
{
    PopupRoot* popups = PopupRoot::Find();
    const BasePopupUI* top = popups ? popups->GetTop() : nullptr;
    const SceneTracker::Scene scene = SceneTracker::Instance().ActiveScene;
    if (AppClosePopup) {
        AppClosePopup->HandleButton1Click();
    } else if (DialogueUI::IsAnyDialogueShowing()) {
        // A story is told over every popup and every cover: the back key is the story's, as in the scenes, and never
        // closes a popup unseen under it.
        ShowAppCloseConfirmation();
    } else if (top ? Kit::IsUnderACover(top->GetObject()) : Kit::AnyCoverStands()) {
        // A cover takes the key, as it takes the taps, for all that lies under it: neither the screen on top nor the
        // scene, such as the fight under its opening dark, hears of it, and the guide stands aside meanwhile.
    } else if (IsTutorialInCharge()) {
        ShowAppCloseConfirmation();
    } else if (top) {
        popups->GoBack();
    } else if (scene == SceneTracker::Scene::CombatScene) {
        Bus::Publish(Events::CombatBackButtonClicked{*this});
    } else if (scene == SceneTracker::Scene::BaseScene) {
        Bus::Publish(Events::BaseBackButtonClicked{*this});
    } else {
        ShowAppCloseConfirmation();
    }
}

void BackButtonHandler::ShowAppCloseConfirmation()
{
    if (IsLoadingAppClosePopup || AppClosePopup) {
        return;
    }
    IsLoadingAppClosePopup = true;

    const auto onCreate = [](GenericTwoButtonPopup& popup, Ref<BackButtonHandler> handler) {
        handler->AppClosePopup = popup;
        // The close button would close the top of the stack instead.
        popup.IsCloseButtonShown(false);
        popup.Background->GetObject().RequireComponent<Graphic>().SetColor(Kit::Palette::Dim);
    };
    GenericTwoButtonPopup::CreateWithoutPopupRoot(
        AppCloseConfirmationSettings, {*this, [this] { AppClosePopup = nullptr; }},
        {*this, [] { Application::Instance().Quit(); }}, {onCreate, Ref<BackButtonHandler>(*this)});
    // This runs right after the load, however that ends.
    Timer::NextFrame(*this, [this] { IsLoadingAppClosePopup = false; });
}

Node BuildTemplate(BackButtonHandler& handler)
{
    // Quitting leaves what is under way, such as a fight, unfinished.
    handler.AppCloseConfirmationSettings = {.Title = "quit.title",
                                            .Description = "quit.question",
                                            .Btn1Title = "quit.stay",
                                            .Btn2Title = "quit.leave",
                                            .Loses = LosingAnswer::Second};
    return Node();
}

} // namespace Qel::UI
