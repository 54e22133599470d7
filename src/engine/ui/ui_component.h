// The base of the components that fill or arrange an interface object's rectangle.
#pragma once

#include "engine/ui/rect_transform.h"

namespace Qel {

class UiComponent : public Component {
public:
    /// The object is given one if it has none.
    RectTransform& GetRectTransform() const;

    /// The room that this content wants. The rectangle asks for enough to hold all of its components.
    virtual Extent MeasureWidth() { return {}; }
    virtual Extent MeasureHeight(float /*width*/) { return {}; }

    void OnCreated() override { GetRectTransform().MarkLayoutDirty(); }

protected:
    /// For the setters of whatever the layout depends on. Returns whether the value changed.
    template <class T>
    bool SetLayoutProperty(T& field, const T& value)
    {
        if (field == value) {
            return false;
        }
        field = value;
        GetRectTransform().MarkLayoutDirty();
        return true;
    }

private:
    mutable RectTransform* OwnRect = nullptr;
};

inline RectTransform& UiComponent::GetRectTransform() const
{
    if (!OwnRect) {
        OwnRect = &GetObject().GetOrAddComponent<RectTransform>();
    }
    return *OwnRect;
}

} // namespace Qel
