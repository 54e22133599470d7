// Adds items to the player's store and answers questions about it.
#pragma once

namespace Qel::Item {

// TODO(items): only what the tables ask for is here so far.
class ItemManager {
public:
    static ItemManager& Instance();

    bool HasItemsOfAllTypes() const { return false; }
};

} // namespace Qel::Item
