#include "game/combat/ui/ability_cooldown_widget.h"

#include "engine/ui/nodes.h"
#include "game/core/named_content.h"

namespace Qel::UI {

AbilityCooldownWidget::AbilityCooldownWidget()
{
    Markers.Create = [this] { return CreateInstance(); };
    Markers.OnRent = [](const Ref<SceneObject>& marker) {
        marker->SetActive(true);
        marker->SetAsLastSibling();
    };
    Markers.OnReturn = [](const Ref<SceneObject>& marker) { marker->SetActive(false); };
}

Ref<SceneObject> AbilityCooldownWidget::CreateInstance()
{
    return cooldownImage.Build().Spawn(GetObject());
}

void AbilityCooldownWidget::SetCooldown(int value)
{
    value = std::max(value, 0);
    GetObject().SetActive(value != 0);
    while (GetCooldown() > value) {
        Markers.Return(Items.back());
        Items.pop_back();
    }
    while (GetCooldown() < value) {
        Items.push_back(Markers.Rent());
    }
}

Node BuildTemplate(AbilityCooldownWidget& widget)
{
    constexpr float MarkerSize = 28;
    // The fight's own mark of a turn of charge, outlined so that it reads on the pale cards that describe a move.
    widget.cooldownImage = [] { return Picture("ui/charge_full"_picture).Size(MarkerSize).Name("Marker"); };
    return Row().Name("Cooldown").Gap(4);
}

} // namespace Qel::UI
