// The messages about currencies.
#pragma once

namespace Qel::Currency {
enum class CurrencyType : int;
}

namespace Qel::Events {

/// A balance changed. The display waits when icons are still flying to it.
struct CurrencyUpdated {
    Currency::CurrencyType Type{};
    bool IgnoreDisplayUpdate = false;
};

/// A currency's cap changed.
struct StorageUpdated {
    Currency::CurrencyType Type{};
};

/// A collected icon has reached its counter.
struct PlayCurrencyUpdateAnimation {
    Currency::CurrencyType Type{};
};

/// The shortage offer has closed, so the building panel below it may show again.
struct CheckOpenBuildingUI {};

} // namespace Qel::Events
