// The templates and scenes that can be asked for by an address in text.
#pragma once

#include "engine/scene/template.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Qel {

/// A class that declares where its own template lives, which is also the address it is loaded by:
/// `static constexpr std::string_view Address = "UI/Popups/InfoPopup";`
template <class T>
concept ResourceAttribute = requires { std::string_view(T::Address); };

/// A class that is only ever asked for by its type needs no entry: its own template is found through its header. An
/// entry is for an address that arrives as text, and it also replaces a class's own template.
class Catalogue {
public:
    /// Gives the template for an address of its family, or an empty one.
    using Family = std::function<Template<>(std::string_view address)>;

    static Catalogue& Instance();

    /// A later entry for the same address replaces the earlier one.
    void Add(std::string_view address, Template<> recipe);

    template <ResourceAttribute T>
    void Add()
    {
        Add(T::Address, Template<T>::Own());
    }

    /// Serves every address that starts with `prefix`, for templates that are made from content.
    void AddFamily(std::string prefix, Family family);

    /// Empty when the address is unknown.
    Template<> Find(std::string_view address) const;

    /// The same, but T's own template answers for T's own address.
    template <class T>
    Template<T> Find(std::string_view address) const
    {
        Template<T> found = Find(address);
        if constexpr (ResourceAttribute<T> && HasOwnTemplate<T>) {
            if (!found && address == T::Address) {
                return Template<T>::Own();
            }
        }
        return found;
    }

private:
    std::map<std::string, Template<>, std::less<>> Entries;
    std::vector<std::pair<std::string, Family>> Families;
};

} // namespace Qel
