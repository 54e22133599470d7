// What the player does, before anything has decided whom it is meant for.
#pragma once

#include "foundation/geometry.h"
#include "foundation/signal.h"

#include <string>
#include <variant>
#include <vector>

namespace Qel {

/// The one finger, or the mouse with its left button. Moves are also reported while it is up.
struct PointerInput {
    enum class Phase {
        Down,
        Move,
        Up,
        /// The press ends without counting as a tap: the window went away under it.
        Cancel,
    };

    Phase Kind;
    /// Screen pixels, y up from the bottom left.
    Vec2 Position;
};

/// A scroll or a pinch at the pointer, in notches; y is positive away from the player.
struct WheelInput {
    Vec2 Notches;
};

enum class Key { Back, Enter, Backspace, Delete, Left, Right, Home, End, Paste, P };

struct KeyRelease {
    Key Released;
};

/// Typed characters, in UTF-8.
struct TextInput {
    std::string Text;
};

using InputEvent = std::variant<PointerInput, WheelInput, Key, KeyRelease, TextInput>;

/// The window or a test pushes events; they are delivered in order early in the next frame. Listen to the signals, or
/// ask about the current frame from Update.
///
/// What the player does is done on the frame that the window shows. While it holds one that the game has moved on
/// from, as it does while the pictures of the next are being made (Display::IsShownFrameHeld), what the player begins
/// there would land on a screen that has changed beneath, unseen: a press is dropped with its moves and its release,
/// and so are a turn of the wheel, a key pressed, typed text and the pointer's moves while it is up. A press begun on a
/// frame that the player saw goes on to its end, its drag and its release as ever: it already reached what the player
/// pressed, and the release taps that only while it is still under the finger.
class Input {
public:
    static Input& Instance();

    Signal<const PointerInput&> OnPointer;
    Signal<const WheelInput&> OnWheel;
    Signal<Key> OnKey;
    Signal<const TextInput&> OnText;

    Vec2 GetPointerPosition() const { return PointerPosition; }
    bool IsPointerDown() const { return PointerDown; }
    bool WasPointerPressed() const { return ThisFrame.Pressed; }
    bool WasPointerReleased() const { return ThisFrame.Released; }
    Vec2 GetWheel() const { return ThisFrame.Wheel; }
    bool WasKeyPressed(Key key) const;
    /// For an OnKey handler that has dealt with the press: WasKeyPressed no longer reports it.
    void ConsumeKey(Key key);
    bool IsKeyHeld(Key key) const;

    void Push(InputEvent event);
    /// Called by the frame loop.
    void Deliver();

private:
    /// Whether the event is lost with a frame that the window holds.
    bool IsUnseen(const InputEvent& event, bool frameHeld);
    void Handle(const PointerInput& pointer);
    void Handle(const WheelInput& wheel);
    void Handle(Key key);
    void Handle(KeyRelease release);
    void Handle(const TextInput& text);

    struct FrameState {
        bool Pressed = false;
        bool Released = false;
        Vec2 Wheel{0, 0};
        unsigned Keys = 0;
    };

    std::vector<InputEvent> Queue;
    FrameState ThisFrame;
    Vec2 PointerPosition{0, 0};
    bool PointerDown = false;
    /// The press down now began on a frame held, and is dropped to its release.
    bool PressUnseen = false;
    unsigned HeldKeys = 0;
};

} // namespace Qel
