// Applies a fight's outcome when the base scene starts after it, and opens the screen the player goes back to.
#pragma once

#include "engine/scene/component.h"
#include "foundation/owner.h"

#include <memory>
#include <string>
#include <vector>

namespace Qel {
class Image;
}
namespace Qel::Hero {
class BaseHero;
}
namespace Qel::Missions {
class Mission;
}

namespace Qel::Base {

class BaseBuilding;
class IntroCamera;

class BaseAfterCombatChecker : public Component {
public:
    Ref<IntroCamera> IntroCamera;
    /// The first-start story, which a return from a fight never shows.
    Ref<SceneObject> IntroCinematic;
    /// Holds the cover that hides the base while it comes up.
    Ref<SceneObject> AfterCombatRoot;
    Ref<Image> Fade;
    float FadeInDuration = 0.6f;
    /// The cover fades once the window has drawn all that it hides, or once it has stood so many seconds.
    float LongestCoverHold = 5;

    void Start() override;

    /// The chapter gallery, or the first chapter's map while the gallery is locked.
    static void OpenMissionScreen();
    /// Whether the way back from a story's or an event's fight shows who of the player's own fell in it, over the
    /// base; otherwise it leads to the missions (OpenMissionScreen). So its result screen's button says.
    static bool WayBackShowsTheFallen(bool isEvent);

private:
    void OnReturnedFromMission(const std::shared_ptr<Missions::Mission>& currentMission, bool wasCompleted);
    void OnReturnedFromEventMission(const std::shared_ptr<Missions::Mission>& currentMission, bool wasCompleted);
    /// What a story mission and an event mission share: the cover, the closing dialogue and the intro skip.
    void ReturnFromMissionFight(const std::shared_ptr<Missions::Mission>& mission, bool wasCompleted, bool isEvent);
    void CheckMissionEndDialog(const std::shared_ptr<Missions::Mission>& mission, bool wasCompleted);
    /// The closing story, half a fade after the screens that the return opens have come.
    void TellTheHomecoming();
    void ContinueAfterMission(bool isEvent);
    /// The popup of these fallen, or false where there are none.
    static bool ShowTheFallen(std::vector<std::shared_ptr<Hero::BaseHero>> downed);
    /// The infirmary's lesson, under way and begun again from its first step, which lives on the warning of the
    /// fallen: the warning shows those still hurt, and with nobody hurt any more the lesson ends without it.
    static void WarnOfTheFallenForTheLesson();
    void OnReturnedFromDungeon();
    void OnReturnedFromPvP();
    /// Covers the base and, two frames on, brings the camera onto the building the fight belonged to and fades in.
    void CoverAndFocusOn(bool arena);
    void FocusCameraOn(const BaseBuilding& building);
    void FadeAnimation();
    void FadeTheCover();

    /// A fight lost while the game was closed shows its fallen once the lessons that wait for them are listening.
    Subscription FallenShownOnceTheGuideListens;
    /// The infirmary's lesson begun again while the game runs shows its fallen as a start does.
    Subscription LessonBegunAgain;
    /// The level-up that the result reached stands over the screens that the return opens.
    Subscription LevelUpShownOnceTheScreensCame;
    /// The closing story that the return announced and has still to ask for.
    std::string Homecoming;
    /// The cover waits for the window to have drawn the base under it.
    Subscription CoverHold;
    float CoverHeld = 0;
};

Node BuildTemplate(BaseAfterCombatChecker& checker);

} // namespace Qel::Base
