/*
 * Resolves a path to scene objects one step at a time. FindAll starts with the top-level trees and
 * searches them whole for the first step; the children of what it finds are the trees for the
 * next. A step may therefore match at any depth below the one before, but never the same object.
 */
#include "drive/paths.h"

#include "drive/inspection.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "foundation/string_utility.h"

#include <algorithm>

namespace Qel::Drive {
namespace {

using Objects = std::vector<SceneObject*>;

bool Matches(const SceneObject& object, std::string_view name)
{
    return name.starts_with('=') ? OwnText(object) == name.substr(1) : object.GetName() == name;
}

void Collect(SceneObject& object, std::string_view name, Objects& found)
{
    // When a match lies inside another match, their trees overlap and the next step meets the same
    // objects twice. Keeping each once also keeps the numbering right.
    if (Matches(object, name) && std::ranges::find(found, &object) == found.end()) {
        found.push_back(&object);
    }
    for (const auto& child : object.GetChildren()) {
        Collect(*child, name, found);
    }
}

Objects FindStep(const Objects& trees, std::string_view step)
{
    // "HeroCard#2" splits into the name HeroCard and the number 2. In "Row#x" no number follows,
    // so the whole step is taken as the name.
    const std::size_t hash = step.rfind('#');
    const std::optional<int> number =
        hash == std::string_view::npos ? std::nullopt : TryParseInt(step.substr(hash + 1));
    // In a text step a # belongs to the text.
    const bool isNumbered = number && !step.starts_with('=');
    Objects found;
    for (SceneObject* tree : trees) {
        Collect(*tree, isNumbered ? step.substr(0, hash) : step, found);
    }
    if (!isNumbered) {
        return found;
    }
    // Inactive objects are dropped before counting, and only for a numbered step. Numbers start at
    // 1; 0, or one past the last, finds nothing.
    std::erase_if(found, [](const SceneObject* object) { return !object->IsActiveInHierarchy(); });
    return *number >= 1 && *number <= std::ssize(found) ? Objects{found[*number - 1]} : Objects{};
}

} // namespace

Objects FindAll(std::string_view path)
{
    Objects trees = Scenes::Instance().GetTopLevelObjects();
    while (true) {
        // A text step takes all that is left, so "=1/2" looks for the text 1/2 and does not split
        // at the slash.
        const std::size_t slash = path.starts_with('=') ? std::string_view::npos : path.find('/');
        const Objects found = FindStep(trees, path.substr(0, slash));
        if (slash == std::string_view::npos) {
            return found;
        }
        path.remove_prefix(slash + 1);
        trees.clear();
        for (const SceneObject* object : found) {
            for (const auto& child : object->GetChildren()) {
                trees.push_back(child.get());
            }
        }
    }
}

} // namespace Qel::Drive
