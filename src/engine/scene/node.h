// A tree of objects under construction: what a template function builds and returns.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/align.h"
#include "foundation/callback.h"
#include "foundation/color.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Qel {

/// A handle on an object that is not in a scene yet, so none of its components' hooks have run. Copies share the
/// object. Every modifier acts at once and returns the node:
///
///     Node("Lantern").With<Glow>().As(lamp.Light).Inactive()
class Node {
public:
    explicit Node(std::string name = {});

    /// The name by which tests and the tutorial find the object.
    Node& Name(std::string name);
    Node& Inactive(bool inactive = true);
    Node& Position(Vec3 localPosition);
    Node& Scale(float scale);
    Node& Scale(Vec3 scale);
    Node& Rotation(float degrees);

    Node& Child(const Node& child);
    Node& Child(const std::vector<Node>& children);

    /// Each argument is a node or a vector of nodes.
    template <class... Nodes>
    Node& Children(const Nodes&... children)
    {
        (Child(children), ...);
        return *this;
    }

    /// Makes sure that the object has a T.
    template <class T>
    Node& With()
    {
        Object->GetOrAddComponent<T>();
        return *this;
    }

    /// The same, and hands the T to `configure`.
    template <class T, class Configure>
    Node& With(Configure&& configure)
    {
        configure(Object->GetOrAddComponent<T>());
        return *this;
    }

    /// Wires a field to the object, or to its component of the field's type. Throws when there is no such component.
    template <class T>
    Node& As(Ref<T>& field)
    {
        field = Get<T>();
        return *this;
    }

    /// The same for a named descendant: `Button("Buy").Price(icon).As("Price", shop.Cost)`.
    template <class Field>
    Node& As(std::string_view part, Field& field)
    {
        Part(part).As(field);
        return *this;
    }

    /// The first descendant of that name or path. Throws when there is none.
    Node Part(std::string_view path) const;

    /// Appends to a list field.
    template <class T>
    Node& As(std::vector<Ref<T>>& list)
    {
        return As(list.emplace_back());
    }

    template <class T>
    T& Get() const
    {
        if constexpr (std::same_as<T, SceneObject>) {
            return *Object;
        } else {
            return Object->RequireComponent<T>();
        }
    }

    SceneObject& GetObject() const { return *Object; }

    /// Puts the tree into a scene, under `parent` or at the top: its components are created and enabled.
    SceneObject& Spawn(ObjectArg parent = nullptr) const;

    // Layout and widgets; these are defined in engine/ui, and docs/ui.md shows them at work.

    /// Without a size, an object is as large as its content, and stretches across the row, column or stack it is in.
    Node& Size(float width, float height);
    Node& Size(float side) { return Size(side, side); }
    Node& Width(float width);
    Node& Height(float height);
    Node& MinSize(float width, float height);
    Node& MaxWidth(float width);
    Node& MaxHeight(float height);
    /// Takes a share of the spare room along its row or column.
    Node& Grow(float weight = 1);
    /// Keeps its own size, at this place, instead of stretching; Stretch undoes it.
    Node& AlignSelf(Qel::Align place);
    Node& Stretch();

    /// For rows, columns, stacks and grids.
    Node& Padding(float left, float top, float right, float bottom);
    Node& Padding(float horizontal, float vertical) { return Padding(horizontal, vertical, horizontal, vertical); }
    Node& Padding(float all) { return Padding(all, all); }
    Node& Gap(float horizontal, float vertical);
    Node& Gap(float gap) { return Gap(gap, gap); }
    /// Gathers the children at this place, each at its own size. On a text, it aligns the words.
    Node& Align(Qel::Align place);
    /// The same, but the children go on stretching across.
    Node& Justify(Qel::Align place);
    Node& Columns(int count);
    Node& CellSize(float width, float height);
    /// A grid's short row stands in its middle (GridLayout::SetCentresShortRows).
    Node& CentresShortRows();
    /// A scrolling list that its viewport holds whole stands in its middle (ScrollView::SetCentresShortContent).
    Node& CentresShortContent();

    /// These take the object out of its parent's layout. An offset runs right and up; a margin runs inwards.
    Node& Anchor(Qel::Align place, Vec2 offset);
    Node& Anchor(Qel::Align place, float margin = 0);
    /// Runs along the whole of one edge.
    Node& Dock(Qel::Align edge, float margin = 0);
    Node& Fill(float left, float top, float right, float bottom);
    Node& Fill(float margin = 0) { return Fill(margin, margin, margin, margin); }
    /// The point that it scales and turns about. After Anchor, also the point of it that lies on the anchor.
    Node& Pivot(Qel::Align place);

    /// An Image behind the children, which blocks the pointer.
    Node& Background(std::string_view address);
    Node& Background(Color color);
    /// The colour of the object's own image or text.
    Node& Tint(Color color);
    /// Fades the whole branch, through a CanvasGroup.
    Node& Alpha(float alpha);
    Node& Clip();
    /// Draws the branch out of turn, through a Canvas of its own.
    Node& SortingOrder(int order);

    /// For texts.
    Node& FontSize(float size);
    Node& Wrap();
    Node& NoMarkup();

    Node& BlocksPointer();
    /// Blocks the pointer, but for the presses that only look at what lies behind (`Graphic::LetsLooksThrough`).
    Node& LetsLooksThrough();
    /// The pointer passes through the whole branch.
    Node& IgnoresPointer();
    /// Makes the object a PushButton unless it is one.
    Node& OnClick(const Callback<>& callback);
    template <class Receiver, class Handler>
    Node& OnClick(Receiver& owner, Handler handler)
    {
        return OnClick({owner, std::move(handler)});
    }

private:
    std::shared_ptr<SceneObject> Object;
};

} // namespace Qel
