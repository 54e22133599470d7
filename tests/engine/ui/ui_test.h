// The fixture for tests of the interface layer: one canvas, on which a unit is a pixel.
#pragma once

#include "engine/ui/canvas.h"
#include "engine/ui/nodes.h"
#include "engine/ui/ui.h"
#include "support/engine_test.h"

namespace Qel::Testing {

class UiTest : public EngineTest, public Owner {
protected:
    void Show(const Node& tree)
    {
        tree.Spawn(Root);
        Step();
    }

    template <class T = RectTransform>
    T& Find(std::string_view path) const
    {
        return Ref<SceneObject>(Root->Find(path))->RequireComponent<T>();
    }

    Rect RectOf(std::string_view path) const { return Find(path).GetScreenRect(); }
    Vec2 Center(std::string_view path) const { return RectOf(path).Center(); }

    Ref<SceneObject> Root = Box("Canvas").With<CanvasScaler>().With<Canvas>().Spawn();
};

} // namespace Qel::Testing
