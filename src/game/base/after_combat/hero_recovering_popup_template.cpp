/*
 * Lays the popup out as a prompt with a message, a row for the fallen and two choices, and binds
 * the parts that the popup's own methods need.
 */
#include "game/base/after_combat/hero_recovering_popup.h"
#include "game/core/named_content.h"
#include "game/ui/kit/kit.h"

namespace Qel::UI {

using namespace Kit;

Node BuildTemplate(HeroRecoveringPopup& popup)
{
    // Starts empty; Init fills it through HeroSpawnRoot.
    const Node cards = Row().Name("Fallen").Gap(Space::Normal).As(popup.HeroSpawnRoot);
    const Node missions = Button("Missions", Style::Secondary)
                              .Label("recovering.missions")
                              .OnClick(popup, &HeroRecoveringPopup::OpenMissionsUI);
    // Bound because the tutorial step Heal_02 points at this button.
    const Node hospital = Button("Hospital", Style::Primary)
                              .Label("recovering.hospital")
                              .Icon("icons/hospital"_picture)
                              .OnClick(popup, &HeroRecoveringPopup::OpenHospital)
                              .As(popup.HospitalButton);
    return Prompt(popup, "recovering.title",
                  Column(Message("recovering.text"), cards, Choices(missions, hospital)).Gap(Space::Wide));
}

} // namespace Qel::UI
