#include "game/combat/ui/ability_cooldown_widget.h"

#include "engine/ui/nodes.h"

namespace Qel::UI {

void AbilityCooldownWidget::SetCooldown(int value)
{
    value = std::max(value, 0);
    GetObject().SetActive(value != 0);
    while (GetCooldown() > value) {
        const Ref<SceneObject> marker = Items.back();
        Items.pop_back();
        marker->SetActive(false);
        Resting.push_back(marker);
    }
    while (GetCooldown() < value) {
        Ref<SceneObject> marker;
        if (!Resting.empty()) {
            marker = Resting.back();
            Resting.pop_back();
        } else {
            marker = cooldownImage.Build().Spawn(GetObject());
        }
        marker->SetActive(true);
        marker->SetAsLastSibling();
        Items.push_back(marker);
    }
}

Node BuildTemplate(AbilityCooldownWidget& widget)
{
    constexpr float MarkerSize = 28;
    // The fight's own mark of a turn of charge, outlined so that it reads on the pale cards that describe a move.
    widget.cooldownImage = [] { return Picture("ui/charge_full").Size(MarkerSize).Name("Marker"); };
    return Row().Name("Cooldown").Gap(4);
}

} // namespace Qel::UI
