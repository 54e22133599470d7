// The messages of the popup stack, the back key and the notification dots.
#pragma once

#include "engine/scene/ref.h"

#include <string>

namespace Qel::UI {
class BackButtonHandler;
enum class UINotificationType : int;
} // namespace Qel::UI

namespace Qel::Events {

/// A screen, popup or widget was shown; the text is its qualified type name.
struct OnUIShow {
    std::string typeString;
};

struct ShowSettingsButton {
    bool Show = false;
};

struct ShowNavigationButtons {
    bool Show = false;
};

struct ShowResourceBar {
    bool Show = false;
};

/// A popup was closed. One close may announce itself twice.
struct UICloseClicked {
    std::string typeString;
};

struct AnyPopupsOpen {
    bool IsAnyOpen = false;
};

/// The back key was pressed in a fight, with nothing open to close.
struct CombatBackButtonClicked {
    Ref<UI::BackButtonHandler> handler;
};

/// The same in the base.
struct BaseBackButtonClicked {
    Ref<UI::BackButtonHandler> handler;
};

struct UpdateUINotification {
    UI::UINotificationType Type{};
};

struct HasUnequippedItems {
    bool HasItems = false;
};

} // namespace Qel::Events
