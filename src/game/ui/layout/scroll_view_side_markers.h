// Markers at the ends of a scroll view that show where there is more to see.
#pragma once

#include "engine/scene/component.h"

namespace Qel {
class ScrollView;
}

namespace Qel::UI {

class ScrollViewSideMarker : public Component {
public:
    Ref<ScrollView> Target;

    /// Call it after filling the scroll view.
    void Initialize();

    void OnCreated() override;

protected:
    virtual void HideMarkers() = 0;
    /// `extra` is how much larger the content is than the viewport.
    virtual void ShowMarkers(Vec2 position, Vec2 extra) = 0;

private:
    void OnScrolled(Vec2 position);
};

class HorizontalScrollViewSideMarker : public ScrollViewSideMarker {
public:
    Ref<SceneObject> LeftMarker;
    Ref<SceneObject> RightMarker;
    /// A marker goes within this many units of its end.
    float LeftMarkerThreshold = 10;
    float RightMarkerThreshold = 10;

    /// What a tap on a marker does, since an arrow asks for one: the row glides along until the first item cut at
    /// that end, or wholly beyond it, stands whole at the other.
    void ShowMoreBefore();
    void ShowMoreAfter();

private:
    void HideMarkers() override;
    void ShowMarkers(Vec2 position, Vec2 extra) override;
};

class VerticalScrollViewSideMarker : public ScrollViewSideMarker {
public:
    Ref<SceneObject> TopMarker;
    Ref<SceneObject> BottomtMarker;
    /// Scroll positions, from 0 at the bottom to 1 at the top: the top marker shows below the first, and the bottom
    /// marker above the second.
    float TopThreshold = 0.9f;
    float BottomThreshold = 0.9f;

private:
    void HideMarkers() override;
    void ShowMarkers(Vec2 position, Vec2 extra) override;
};

} // namespace Qel::UI
