// The foundation and engine headers that most of the game includes; see precompiled.cmake. A change to any of them, or
// to what they include, recompiles the whole game.
#include "engine/assets/addressable_loader.h"
#include "engine/motion/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/nodes.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/text.h"
#include "foundation/bus.h"
#include "foundation/date_time.h"
#include "foundation/format.h"
#include "foundation/json_convert.h"
#include "foundation/log.h"
#include "foundation/numbers.h"
#include "foundation/ordered_map.h"
#include "foundation/singleton.h"
#include "foundation/timer.h"

namespace Qel::Detail {
/// Never called. It instantiates, once, the templates that most files would otherwise each instantiate for themselves.
inline auto InstantiateCommonTemplates()
{
    struct {
        std::optional<std::vector<FormatArg>> Arguments;
        std::optional<std::string> Text;
        std::optional<int> Whole;
        std::optional<float> Fraction;
        std::optional<DateTime> Date;
        std::vector<std::string> Texts;
        std::vector<int> Wholes;
        std::vector<float> Fractions;
        std::vector<Node> Nodes;
        std::vector<Ref<SceneObject>> Objects;
        OrderedMap<std::string, int> WholesByName;
        OrderedMap<std::string, float> FractionsByName;
        OrderedMap<std::string, std::string> TextsByName;
        Callback<> Done{AppOwner(), [] {}};
        Callback<bool> Answered{AppOwner(), [] {}};
        Callback<Sprite> Loaded{AppOwner(), [] {}};
    } all;
    all.Arguments = {1, 1.0f, std::to_string(1) + fmt::format("{}", 1)};
    all.Nodes.push_back(Node());
    all.Texts.push_back({});
    all.Done();
    auto copy = all;
    copy = all;
    return copy;
}
} // namespace Qel::Detail
