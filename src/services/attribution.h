// The install-attribution service.
#pragma once

#include "foundation/callback.h"
#include "foundation/json.h"
#include "foundation/ordered_map.h"

#include <string>

namespace Qel::Services {

using AttributionValues = OrderedMap<std::string, std::string>;

/// The data are JSON objects; the failures get a description.
struct AttributionListener {
    // Success and failure have separate callbacks, here and for the app-open pair below.
    Callback<const Json&> OnConversionData;
    Callback<const std::string&> OnConversionDataFailure;
    Callback<const Json&> OnAppOpenAttribution;
    Callback<const std::string&> OnAppOpenAttributionFailure;
};

class IAttribution {
public:
    virtual ~IAttribution() = default;

    virtual void SetDebug(bool enabled) = 0;
    // Takes the listener apart from Start, so that the callbacks can be in place before the
    // service runs.
    virtual void Initialize(const std::string& developerKey, AttributionListener listener) = 0;
    virtual void Start() = 0;

    virtual void SetCustomerUserId(const std::string& userId) = 0;
    virtual void SetAdditionalData(const AttributionValues& data) = 0;
    // Names and values are both text, so the caller formats numbers and chooses their notation.
    virtual void SendEvent(const std::string& name, const AttributionValues& values) = 0;
};

} // namespace Qel::Services
