// A test that a gallery puts its heroes or items to.
#pragma once

#include <memory>
#include <vector>

namespace Qel::UI {

template <class FilterTarget>
class ISelectionFilter {
public:
    virtual ~ISelectionFilter() = default;

    virtual bool IsApplicable(const FilterTarget& target) const = 0;
};

/// How several filters combine is up to the gallery.
template <class FilterTarget>
using SelectionFilters = std::vector<std::shared_ptr<const ISelectionFilter<FilterTarget>>>;

} // namespace Qel::UI
