// The game's window, and the loop that runs frames in it.
#pragma once

#include "engine/platform/surface.h"
#include "engine/render/presenter.h"

union SDL_Event;

namespace Qel {

/// The mouse is a finger, Escape the back key; minimising pauses the application and closing quits it.
class Window {
public:
    /// `size` is in points. Throws, with a line fit for the player, when no window can be had.
    explicit Window(Vec2 size);

    void SetIcon(const Sprite& icon);

    /// Runs frames at the target rate, sleeping in between, until the application asks to quit or a quit signal comes
    /// (QuitSignals).
    void Run();

    /// Paints the display and shows it, unless it would look as it did. Returns whether anything was drawn.
    /// `frameBegan` is when the frame's work began.
    bool Show(std::chrono::steady_clock::time_point frameBegan = std::chrono::steady_clock::now());

    /// How long to sleep after a frame that began at `began`, at `now`, for frames `period` apart: until the next is
    /// due, and never longer than one period, whatever a steady clock that went back (as only a tool that fakes it
    /// makes one) says is due.
    static std::chrono::steady_clock::duration SleepAfterFrame(std::chrono::steady_clock::time_point began,
                                                               std::chrono::steady_clock::time_point now,
                                                               std::chrono::steady_clock::duration period);

private:
    void Handle(const SDL_Event& event);
    void HandleWindowEvent(int kind);
    void MeasureDisplay();
    Vec2 ToPixels(int x, int y) const;

    Surface Screen;
    /// With QEL_TRACE_WINDOW in the environment, sizes and presses are logged for tools/click_in_window.
    bool Traces;
    Presenter Frames;
};

} // namespace Qel
