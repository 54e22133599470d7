/*
 * Enters the scenes and templates in the catalogue under the names by which they are looked up.
 * The four scenes are handed over as builder functions, not as built nodes, so AddScenes itself
 * creates none of them. The templates for combat, the base map, offers, daily rewards and shop
 * entries are added to the same catalogue by functions of their own.
 */
#include "app/scenes.h"

#include "app/base_scene.h"
#include "app/combat_scene.h"
#include "app/sheets/service_sheets.h"
#include "engine/assets/catalogue.h"
#include "engine/ui/device_change.h"
#include "game/base/map/base_map.h"
#include "game/combat/view/combat_templates.h"
#include "game/core/loading/boot.h"
#include "game/core/loading/initialize.h"
#include "game/liveops/daily/daily_rewards_popup.h"
#include "game/social/notifications/local_notification_manager.h"
#include "game/store/offers/iap_info_content.h"
#include "game/store/shop_entry_ui.h"
#include "game/ui/popups/back_button_handler.h"

namespace Qel {
namespace {

/// All but Boot itself outlives this scene.
Node BuildBootScene()
{
    return Node("BootScene")
        .Children(Node("Boot").With<Loading::Boot>(), Embed<UI::BackButtonHandler>(), Embed<Sheets::ServiceSheets>(),
                  Node("LocalNotificationManager").With<LocalNotifications::LocalNotificationManager>(),
                  Node("DeviceChange").With<NotchHandling::DeviceChange>());
}

// Embeds the template of Initialize and renames its root, so that the node bears the same name as
// its key in AddScenes.
Node BuildLoadingScene()
{
    return Embed<Loading::Initialize>().Name("LoadingScene");
}

} // namespace

void AddScenes(Catalogue& catalogue)
{
    catalogue.Add(FirstScene, BuildBootScene);
    catalogue.Add("LoadingScene", BuildLoadingScene);
    catalogue.Add("BaseScene", BuildBaseScene);
    catalogue.Add("CombatScene", BuildCombatScene);
    Combat::AddCombatTemplates(catalogue);
    Base::AddBaseMapTemplates(catalogue);
    UI::AddOfferInfoTemplates(catalogue);
    UI::AddDailyRewardTemplates(catalogue);
    UI::AddShopEntryTemplates(catalogue);
}

} // namespace Qel
