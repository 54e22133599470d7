#include "engine/input/input.h"

#include "engine/render/display.h"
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
    // The events came while the window showed what its last frame left on screen.
    const bool frameHeld = Display::Instance().IsShownFrameHeld();
    for (const InputEvent& event : std::exchange(Queue, {})) {
        if (!IsUnseen(event, frameHeld)) {
            Guarded([&] { std::visit([this](const auto& kind) { Handle(kind); }, event); });
        }
    }
}

bool Input::IsUnseen(const InputEvent& event, bool frameHeld)
{
    using enum PointerInput::Phase;
    if (const auto* pointer = std::get_if<PointerInput>(&event)) {
        switch (pointer->Kind) {
        case Down:
            // A second press while one is down is no press at all (Handle).
            PressUnseen = PressUnseen || (frameHeld && !PointerDown);
            return PressUnseen;
        case Move:
            return PressUnseen || (frameHeld && !PointerDown);
        case Up:
        case Cancel:
            return std::exchange(PressUnseen, false);
        }
    }
    // A key let go of is never unseen, or it would stay held.
    return frameHeld && !std::holds_alternative<KeyRelease>(event);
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
