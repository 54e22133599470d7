// Draws the screens that belong to the local services, over whatever the game shows.
#pragma once

#include "engine/input/input.h"
#include "engine/scene/node.h"

namespace Qel::Services {
class Sheet;
}

namespace Qel::Sheets {

/// The base of the four sheets. The service decides when one goes; the sheet only passes on what the player chose.
class ServiceSheet : public Component {
public:
    /// What the close button and the back key do.
    virtual void Dismiss() = 0;

    void OnCreated() override;

private:
    void OnKey(Key key);
};

/// A dialog on a shade, for a sheet's template.
Node SheetFrame(ServiceSheet& sheet, std::string_view titleKey, const Node& content);

/// Outlives its scene.
class ServiceSheets : public Component {
public:
    void OnCreated() override;

private:
    template <class View>
    void Follow(Services::Sheet& sheet);
};

Node BuildTemplate(ServiceSheets& sheets);

} // namespace Qel::Sheets
