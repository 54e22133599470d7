// The game's button: it sounds when tapped, hears taps while disabled, and can restyle its parts for each state.
#pragma once

#include "engine/ui/push_button.h"
#include "game/core/audio/sfx_type.h"
#include "game/ui/widgets/generic_button_colors.h"

#include <string_view>
#include <vector>

namespace Qel {
class Text;
}

namespace Qel::UI {

class IGenericButtonComponent {
public:
    virtual void SetNormal() = 0;
    virtual void SetPressed() = 0;
    virtual void SetDisabled() = 0;

protected:
    ~IGenericButtonComponent() = default;
};

/// A state without a sprite leaves the image as it is, colour included.
struct GenericButtonImageData {
    Sprite NormalSprite;
    Sprite PressedSprite;
    Sprite DisabledSprite;
    GenericButtonColors Colors = {};
};

struct GenericButtonImage final : IGenericButtonComponent {
    Ref<Image> ImageComponent;
    GenericButtonImageData ImageData;

    void SetImageData(const GenericButtonImageData& imageData) { ImageData = imageData; }
    void SetNormal() override { Show(ImageData.NormalSprite, ImageData.Colors.NormalColor); }
    void SetPressed() override { Show(ImageData.PressedSprite, ImageData.Colors.PressedColor); }
    void SetDisabled() override { Show(ImageData.DisabledSprite, ImageData.Colors.DisabledColor); }

private:
    void Show(const Sprite& sprite, Color color) const;
};

struct GenericButtonText final : IGenericButtonComponent {
    Ref<Text> TextComponent;
    GenericButtonColors Colors;

    void SetTextColors(const GenericButtonColors& colors) { Colors = colors; }
    void SetTextFontMaterial(std::string_view material) const;
    void SetNormal() override { Show(Colors.NormalColor); }
    void SetPressed() override { Show(Colors.PressedColor); }
    void SetDisabled() override { Show(Colors.DisabledColor); }

private:
    void Show(Color color) const;
};

/// Every control of the kit is one.
class GenericButton : public PushButton {
public:
    /// A tap while it is not interactable.
    Signal<> OnDisabledClick;
    SfxType EnabledClickSfx = SfxType::Tap;
    SfxType DisabledClickSfx = SfxType::InactiveButtonClicked;

    /// The children below take the place of the standard transition; with RequiresInit, only after Init.
    bool UseCustomTransition = false;
    bool RequiresInit = false;
    std::vector<GenericButtonImage> ChildImages;
    std::vector<GenericButtonText> ChildTexts;

    void Init();

    /// These three show at once, and do nothing for an index without a child.
    void UpdateImageStyle(const GenericButtonImageData& imageData, std::size_t imageIndex = 0);
    void UpdateTextColors(const GenericButtonColors& colors, std::size_t textIndex = 0);
    void UpdateTextFontMaterial(std::string_view fontMaterial, std::size_t textIndex = 0);

    void OnDisabled() override;
    void OnPointerClick(const PointerEvent& event) override;

protected:
    void DoStateTransition(State state, bool instant) override;

private:
    bool IsInitialized = false;
};

} // namespace Qel::UI
