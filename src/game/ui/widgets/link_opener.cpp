/*
 * Looks up the link at the position of a click in its own object's text, and opens it; a click
 * beside the links does nothing.
 */
#include "game/ui/widgets/link_opener.h"

#include "engine/platform/desktop.h"
#include "engine/ui/text.h"

namespace Qel::UI {

void LinkOpener::OnPointerClick(const PointerEvent& event)
{
    if (const auto link = GetObject().RequireComponent<Text>().FindLink(event.Position)) {
        Desktop::Instance().OpenUrl(*link);
    }
}

} // namespace Qel::UI
