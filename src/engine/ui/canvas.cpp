/*
 * Works out how many pixels a unit takes from the screen and the root canvas's optional scaler, so
 * nested canvases share one scale. A root is sized in units and scaled by that same factor, which
 * makes it cover the screen.
 */
#include "engine/ui/canvas.h"

#include "engine/render/display.h"
#include "engine/ui/push_button.h"
#include "engine/ui/ui.h"

#include <cmath>

namespace Qel {
namespace {

Canvas* FindCanvasAbove(const SceneObject& object)
{
    return object.GetParent() ? object.GetParent()->GetComponentInParent<Canvas>() : nullptr;
}

Vec2 GetScreenSize()
{
    // At least one pixel each way keeps the scale above zero, since sizes are divided by it.
    return glm::max(Display::Instance().GetSize(), Vec2(1));
}

} // namespace

bool Canvas::IsRoot() const
{
    return !FindCanvasAbove(GetObject());
}

Canvas& Canvas::GetRoot()
{
    Canvas* above = FindCanvasAbove(GetObject());
    return above ? above->GetRoot() : *this;
}

float Canvas::GetScaleFactor()
{
    const auto* scaler = GetRoot().GetComponent<CanvasScaler>();
    return scaler ? CanvasScaler::ScaleFor(GetScreenSize(), scaler->ReferenceSize, scaler->GetMatchWidthOrHeight())
                  : CanvasScaler::ScaleFor(GetScreenSize());
}

void Canvas::FitToScreen()
{
    const float scale = GetScaleFactor();
    // On a screen of 2560 by 1440 with the default reference the scale is 4/3, so the canvas
    // measures 1920 by 1080 units.
    GetRectTransform().SetSizeDelta(GetScreenSize() / scale);
    if (GetObject().GetLocalScale() != Vec3(scale)) {
        GetObject().SetLocalScale(scale);
    }
    if (const Vec3 center(GetScreenSize() / 2.f, 0); GetObject().GetLocalPosition() != center) {
        GetObject().SetLocalPosition(center);
    }
}

void Canvas::OnCreated()
{
    UiComponent::OnCreated();
    Ui::AddCanvas(*this);
    if (IsRoot()) {
        FitToScreen();
    }
}

float CanvasScaler::ScaleFor(Vec2 screen, Vec2 reference, std::optional<float> match)
{
    const Vec2 ratio = screen / reference;
    // The match blends the ratios as powers: for ratios of 1 and 2, a match of 0.5 gives about
    // 1.41, while no match takes the smaller, 1.
    return match ? std::pow(ratio.x, 1 - *match) * std::pow(ratio.y, *match) : std::min(ratio.x, ratio.y);
}

void CanvasGroup::SetInteractable(bool interactable)
{
    // Stored first, so that the buttons refresh with the new value in place.
    Interactable = interactable;
    for (PushButton* button : GetObject().GetComponentsInChildren<PushButton>()) {
        button->RefreshState();
    }
}

void SafeAreaPadding::UpdateLayout()
{
    const SafeInsets insets = Display::Instance().GetSafeInsets();
    // Insets become shares of the screen: 96 pixels on the left of 1920 put the left anchor at
    // 0.05.
    GetRectTransform().SetAnchors(Vec2(insets.Left, insets.Bottom) / GetScreenSize(),
                                  1.f - Vec2(insets.Right, insets.Top) / GetScreenSize());
}

void SafeAreaPadding::OnCreated()
{
    UpdateLayout();
}

} // namespace Qel
