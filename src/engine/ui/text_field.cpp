/*
 * Edits a string of code points at a caret and mirrors it into a label. While focused, the field
 * listens for typed text, keys and presses through subscriptions held in one group, which Blur
 * clears. Every edit passes through Insert or Erase, which move the caret and then call Changed to
 * refresh the label and tell the listeners. LateUpdate places the caret from the label's own
 * layout.
 */
#include "engine/ui/text_field.h"

#include "engine/input/input.h"
#include "engine/platform/desktop.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/text.h"
#include "foundation/frame_time.h"
#include "foundation/string_utility.h"

#include <algorithm>
#include <cmath>

namespace Qel {
namespace {

constexpr double BlinkSeconds = 1;
constexpr float CaretWidth = 3;

} // namespace

std::string TextField::GetText() const
{
    return Utf8::Encode(Value);
}

void TextField::SetText(std::string_view text)
{
    // The caret must return to 0 along with the clearing, as Insert uses it as an offset into
    // Value. The character limit holds here too, and OnValueChanged is emitted as for typing.
    Value.clear();
    CaretIndex = 0;
    Insert(text);
}

void TextField::Focus()
{
    // A second call must not subscribe again, or each character would be inserted twice.
    if (std::exchange(Focused, true)) {
        return;
    }
    Input::Instance().OnText.Subscribe(WhileFocused, [this](const TextInput& input) { Insert(input.Text); });
    Input::Instance().OnKey.Subscribe(WhileFocused, [this](Key key) {
        // A key that types belongs to the field, not to the shortcuts of the game; the back key still leaves.
        if (key != Key::Back) {
            Input::Instance().ConsumeKey(key);
        }
        OnKey(key);
    });
    PointerRouter::Instance().Pressed.Subscribe(WhileFocused, [this](const SceneObject* pressed) {
        if (!pressed || !pressed->IsWithin(GetObject())) {
            Blur();
        }
    });
}

void TextField::Blur()
{
    // The flag falls before the signal goes out, so a listener that hides the field, and so calls
    // Blur again, does not end the edit twice.
    if (!std::exchange(Focused, false)) {
        return;
    }
    WhileFocused.Clear();
    OnEndEdit.Emit(GetText());
}

void TextField::OnCreated()
{
    UiComponent::OnCreated();
    // With tags left as plain characters, a caret index means the same place in the label as in
    // Value.
    Label->SetRichText(false);
    ShowValue();
}

void TextField::LateUpdate()
{
    if (!Caret) {
        return;
    }
    // Shown for the first half of each second since the caret last moved: at 0.3 it is visible, at
    // 0.7 hidden. Moving restarts the count, so it stays visible during typing.
    const double blink = std::fmod(Time::Elapsed(TimeMode::Unscaled) - CaretMovedAt, BlinkSeconds);
    Caret->SetEnabled(Focused && blink < BlinkSeconds / 2);
    if (Focused) {
        const Rect line = Label->GetCaret(CaretIndex);
        Caret->GetRectTransform().SetSizeDelta({CaretWidth, line.Height});
        Caret->GetObject().SetLocalPosition({line.Center(), 0});
    }
}

void TextField::OnPointerClick(const PointerEvent& event)
{
    const Vec2 point = Label->GetRectTransform().ScreenToLocal(event.Position);
    // The nearest line counts before the nearest column.
    const auto distanceTo = [&](int index) {
        const Vec2 offset = glm::abs(Label->GetCaret(index).Center() - point);
        // Pairs compare their first member first, so (4, 30) beats (28, 2).
        return std::pair(offset.y, offset.x);
    };
    int nearest = 0;
    // Runs up to and including the size, because the caret may stand after the last character.
    for (int index = 1; index <= std::ssize(Value); ++index) {
        if (distanceTo(index) < distanceTo(nearest)) {
            nearest = index;
        }
    }
    MoveCaret(nearest);
    Focus();
}

void TextField::Insert(std::string_view text)
{
    for (const char32_t code : Utf8::Decode(text)) {
        if (std::ssize(Value) < CharacterLimit) {
            // Control characters, such as a pasted line break, become spaces. Inserting "xy" at 2
            // in "abcd" gives "abxycd" with the caret at 4.
            Value.insert(Value.begin() + CaretIndex++, std::max(code, U' '));
        }
    }
    MoveCaret(CaretIndex);
    Changed();
}

void TextField::Erase(int index)
{
    // Backspace at the start asks for -1 and Delete at the end for the size; both do nothing.
    if (index < 0 || index >= std::ssize(Value)) {
        return;
    }
    Value.erase(index, 1);
    MoveCaret(index);
    Changed();
}

void TextField::OnKey(Key key)
{
    switch (key) {
    case Key::Enter:
        return Blur();
    case Key::Backspace:
        return Erase(CaretIndex - 1);
    case Key::Delete:
        return Erase(CaretIndex);
    case Key::Left:
        return MoveCaret(CaretIndex - 1);
    case Key::Right:
        return MoveCaret(CaretIndex + 1);
    case Key::Home:
        return MoveCaret(0);
    case Key::End:
        return MoveCaret(static_cast<int>(Value.size()));
    case Key::Paste:
        return Insert(Desktop::Instance().GetClipboard());
    default:
        return;
    }
}

void TextField::MoveCaret(int index)
{
    // Clamping here lets the arrow keys step past either end without a check of their own.
    CaretIndex = std::clamp(index, 0, static_cast<int>(Value.size()));
    CaretMovedAt = Time::Elapsed(TimeMode::Unscaled);
}

void TextField::Changed()
{
    ShowValue();
    OnValueChanged.Emit(GetText());
}

void TextField::ShowValue()
{
    Label->SetText(GetText());
    if (Placeholder) {
        Placeholder->SetActive(Value.empty());
    }
}

} // namespace Qel
