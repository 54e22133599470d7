// What the localised text components share: the Text on their object, and writing it anew when the language changes.
#pragma once

#include "engine/scene/component.h"

namespace Qel {
class Text;
}

namespace Qel::Localization {

class LocalizedLabel : public Component {
public:
    /// Throws when the object has none.
    Qel::Text& GetLabel() const;

    void OnCreated() override;

protected:
    virtual void OnLanguageChanged() = 0;
};

} // namespace Qel::Localization
