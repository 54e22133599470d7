// Where a hero finds the items that it wears.
#pragma once

#include <memory>

namespace Qel::Item {
class BaseItem;
}

namespace Qel {

class IItemDataProvider {
public:
    virtual ~IItemDataProvider() = default;

    /// By instance id; null when there is none.
    virtual std::shared_ptr<Item::BaseItem> GetItem(int id) const = 0;
    virtual bool AllowItemEquip() const = 0;
};

} // namespace Qel
