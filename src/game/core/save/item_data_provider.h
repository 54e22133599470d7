// Where a hero finds the items that it wears.
#pragma once

#include <memory>

namespace Qel::Item {
class BaseItem;
}

namespace Qel {

class IItemDataProvider {
public:
    IItemDataProvider() = default;
    IItemDataProvider(const IItemDataProvider&) = delete;
    IItemDataProvider& operator=(const IItemDataProvider&) = delete;
    virtual ~IItemDataProvider() = default;

    /// By instance id; null when there is none.
    virtual std::shared_ptr<Item::BaseItem> GetItem(int id) const = 0;
    virtual bool AllowItemEquip() const = 0;

    /// A link that empties with the provider, however that is held: a screen may keep a hero for longer.
    std::weak_ptr<IItemDataProvider> GetLink() const { return Self; }

private:
    std::shared_ptr<IItemDataProvider> Self{this, [](IItemDataProvider*) {}};
};

} // namespace Qel
