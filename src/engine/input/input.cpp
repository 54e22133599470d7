#include "engine/input/input.h"

#include "foundation/log.h"
#include "foundation/singleton.h"

#include <utility>

namespace Qel {
namespace {

unsigned BitOf(Key key)
{
    return 1u << static_cast<unsigned>(key);
}

} // namespace

Input& Input::Instance()
{
    return Singleton<Input>();
}

bool Input::WasKeyPressed(Key key) const
{
    return (ThisFrame.Keys & BitOf(key)) != 0;
}

bool Input::IsKeyHeld(Key key) const
{
    return (HeldKeys & BitOf(key)) != 0;
}

void Input::Push(InputEvent event)
{
    Queue.push_back(std::move(event));
}

void Input::Deliver()
{
    ThisFrame = {};
    if (Queue.empty()) {
        return;
    }
    for (const InputEvent& event : std::exchange(Queue, {})) {
        Guarded([&] { std::visit([this](const auto& kind) { Handle(kind); }, event); });
    }
}

void Input::Handle(const PointerInput& pointer)
{
    using enum PointerInput::Phase;
    if (pointer.Kind != Move) {
        const bool down = pointer.Kind == Down;
        // Presses and releases strictly alternate, whatever the desktop reports.
        if (std::exchange(PointerDown, down) == down) {
            return;
        }
        (down ? ThisFrame.Pressed : ThisFrame.Released) = true;
    }
    PointerPosition = pointer.Position;
    OnPointer.Emit(pointer);
}

void Input::Handle(const WheelInput& wheel)
{
    ThisFrame.Wheel += wheel.Notches;
    OnWheel.Emit(wheel);
}

void Input::ConsumeKey(Key key)
{
    ThisFrame.Keys &= ~BitOf(key);
}

void Input::Handle(Key key)
{
    ThisFrame.Keys |= BitOf(key);
    HeldKeys |= BitOf(key);
    OnKey.Emit(key);
}

void Input::Handle(KeyRelease release)
{
    HeldKeys &= ~BitOf(release.Released);
}

void Input::Handle(const TextInput& text)
{
    OnText.Emit(text);
}

} // namespace Qel
