/*
 * Keeps one icon for each status stack by moving icons between the free stack and the used list.
 * Setup must come first: it frees every icon, then adds what the map already holds. AddStatus
 * looks the sprite up in that map, so a status must be in it before its icons are added. Adding
 * and removing both end by spreading the used icons evenly again.
 */
#include "game/combat/ui/status_bar_ui.h"

#include "engine/assets/addressable_loader.h"
#include "engine/motion/tweens.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/gamedata/status_effect_data.h"

#include <cmath>
#include <numbers>

namespace Qel::UI {
namespace {

constexpr float DegreesToRadians = std::numbers::pi_v<float> / 180;

} // namespace

void StatusBarUI::Setup(const Combat::StatusMap& effects)
{
    Effects = &effects;
    UnusedStatusImages.clear();
    UsedStatusImages.clear();
    for (const Ref<Image>& icon : StatusIcons) {
        // A fade left running would go on changing the alpha of an icon that is about to be
        // reused.
        Tweens::Kill(*icon);
        icon->GetObject().SetActive(false);
        UnusedStatusImages.push_back(icon);
    }
    for (const auto& [type, status] : effects) {
        AddStatus(type, status.GetCount());
    }
}

void StatusBarUI::AddStatus(StatusType type, int count)
{
    const auto* status = Effects ? Effects->Find(type) : nullptr;
    if (!status) {
        return;
    }
    const std::string address = status->Data ? status->Data->Sprite : std::string();
    // Stacks beyond the free icons are dropped without notice: with 6 free and a count of 8, 6 are
    // shown.
    for (int i = 0; i < count && !UnusedStatusImages.empty(); ++i) {
        const Ref<Image> icon = UnusedStatusImages.back();
        UnusedStatusImages.pop_back();
        icon->GetObject().SetActive(true);
        // Hidden until its sprite has loaded. Without an address it stays hidden, yet still takes
        // its place on the arc.
        icon->SetEnabled(false);
        UsedStatusImages.push_back({icon, type});
        if (!address.empty()) {
            AddressableLoader::Load<Sprite>(address, {*icon, [this, icon](Sprite sprite) {
                                                          icon->SetSprite(sprite);
                                                          icon->SetEnabled(true);
                                                          icon->SetAlpha(0);
                                                          Tweens::Fade(*icon, 1, FadeDuration);
                                                      }});
        }
    }
    Reposition();
}

void StatusBarUI::RemoveStatus(StatusType type, int count)
{
    for (int i = 0; i < count; ++i) {
        // Finds the oldest icon of this type; asking for more than are shown just ends the loop.
        const auto used = std::ranges::find(UsedStatusImages, type, &StatusView::Type);
        if (used == UsedStatusImages.end()) {
            break;
        }
        const Ref<Image> icon = used->View;
        UnusedStatusImages.push_back(icon);
        Tweens::Kill(*icon);
        Tweens::Fade(*icon, 0, FadeDuration);
        UsedStatusImages.erase(used);
    }
    Reposition();
}

void StatusBarUI::Reposition()
{
    const int count = static_cast<int>(UsedStatusImages.size());
    for (int i = 0; i < count; ++i) {
        // Centres the fan: three icons at 20 degrees apart stand at -20, 0 and 20, and a single
        // one at 0.
        const float degrees =
            AnglePerItem * static_cast<float>(i) - AnglePerItem * static_cast<float>(count - 1) * 0.5f;
        const Vec2 at = GetPosOnEllipsis(degrees * DegreesToRadians, SpawnCenter);
        UsedStatusImages[static_cast<std::size_t>(i)].View->GetRectTransform().SetAnchoredPosition(at);
    }
}

Vec2 StatusBarUI::GetPosOnEllipsis(float angle, Vec2 center) const
{
    // The angle runs from straight up, positive to the right: with radii 150 and 40, 20 degrees
    // lies about 51 right of the centre and 38 above it.
    return {center.x + SpawnRadiusX * std::sin(angle), center.y + SpawnRadiusY * std::cos(angle)};
}

} // namespace Qel::UI
