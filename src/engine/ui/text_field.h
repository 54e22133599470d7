// A box that the player types into.
#pragma once

#include "engine/ui/pointer_handlers.h"
#include "engine/ui/ui_component.h"
#include "foundation/signal.h"

#include <string>
#include <string_view>

namespace Qel {

class Image;
class Text;
enum class Key;

/// A tap starts the editing. Enter, a press elsewhere or hiding the field ends it. What is typed is never markup.
class TextField : public UiComponent, public ClickHandler {
public:
    Ref<Text> Label;
    /// Shown while the field is empty. May be absent.
    Ref<SceneObject> Placeholder;
    /// A child of the label. May be absent.
    Ref<Image> Caret;
    /// In code points.
    int CharacterLimit = 200;

    Signal<const std::string&> OnValueChanged;
    Signal<const std::string&> OnEndEdit;

    std::string GetText() const;
    void SetText(std::string_view text);

    void Focus();
    void Blur();

    void OnCreated() override;
    void OnDisabled() override { Blur(); }
    void LateUpdate() override;
    void OnPointerClick(const PointerEvent& event) override;

private:
    void Insert(std::string_view text);
    void Erase(int index);
    void OnKey(Key key);
    void MoveCaret(int index);
    void Changed();
    void ShowValue();

    std::u32string Value;
    int CaretIndex = 0;
    double CaretMovedAt = 0;
    bool Focused = false;
    DisposableGroup WhileFocused{*this};
};

} // namespace Qel
