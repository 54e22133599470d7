#include "game/core/localization/localized_label.h"

#include "engine/ui/text.h"
#include "foundation/bus.h"
#include "foundation/log.h"
#include "game/events/core_events.h"

namespace Qel::Localization {

Text& LocalizedLabel::GetLabel() const
{
    return GetObject().RequireComponent<Text>();
}

void LocalizedLabel::OnCreated()
{
    // One faulty translation must not leave the other labels in the old language.
    Bus::Subscribe<Events::LanguageChanged>(*this, [this] { Guarded([this] { OnLanguageChanged(); }); });
}

} // namespace Qel::Localization
