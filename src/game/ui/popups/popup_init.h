// What the opener of a popup wants done to it once it exists.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Qel::UI {

namespace Detail {
/// How an argument waits for its popup: a text is copied, whatever it came as.
template <class Arg>
using Kept =
    std::conditional_t<std::is_same_v<Arg, std::string_view> || std::is_same_v<Arg, const char*>, std::string, Arg>;
} // namespace Detail

/// A function of the popup, followed by its further arguments:
///
///     {&HeroPopup::Setup, hero}
///     {[](ShopUI& shop, Ref<TopBarUI> bar) { ... }, Ref<TopBarUI>(*this)}
///
/// It runs a frame later, and openers often close themselves meanwhile, so unlike a Callback it has no owner and always
/// runs. In return it cannot hold a bare `this`: the way back to the opener is a Ref, which throws when it is used
/// after the opener has gone, or a Callback, which then does nothing.
template <class Popup>
class PopupInit {
public:
    PopupInit() = default;

    template <class Function, class... Args>
        requires std::is_invocable_v<const Function&, Popup&, Detail::Kept<Args>&...>
    PopupInit(Function function, Args... args)
        : Run([function, ... kept = Detail::Kept<Args>(std::move(args))](Popup& popup) mutable {
              std::invoke(function, popup, kept...);
          })
    {
        static_assert(std::is_empty_v<Function> || std::is_scalar_v<Function>,
                      "A popup's init function may not capture: pass what it needs as further arguments");
        static_assert((!std::is_pointer_v<Detail::Kept<Args>> && ...),
                      "A pointer may dangle before the popup opens: pass a Ref or a shared_ptr");
    }

    void operator()(Popup& popup) const
    {
        if (Run) {
            Run(popup);
        }
    }

private:
    std::function<void(Popup&)> Run;
};

} // namespace Qel::UI
