/*
 * Finds a template by address, looking through the exact entries first and then the families in
 * the order they were added.
 */
#include "engine/assets/catalogue.h"

#include "foundation/singleton.h"

namespace Qel {

Catalogue& Catalogue::Instance()
{
    return Singleton<Catalogue>();
}

void Catalogue::Add(std::string_view address, Template<> recipe)
{
    Entries[std::string(address)] = std::move(recipe);
}

void Catalogue::AddFamily(std::string prefix, Family family)
{
    Families.emplace_back(std::move(prefix), std::move(family));
}

Template<> Catalogue::Find(std::string_view address) const
{
    if (const auto entry = Entries.find(address); entry != Entries.end()) {
        return entry->second;
    }
    for (const auto& [prefix, family] : Families) {
        // A family that returns an empty template does not end the search: the next one with a
        // matching prefix is asked.
        if (Template<> found = address.starts_with(prefix) ? family(address) : Template<>()) {
            return found;
        }
    }
    return {};
}

} // namespace Qel
