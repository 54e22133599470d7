// The crash-reporting service.
#pragma once

#include "foundation/callback.h"

#include <string>

namespace Qel::Services {

struct DependencyStatus {
    bool Available = false;
    std::string Name;
};

class ICrashReports {
public:
    virtual ~ICrashReports() = default;

    virtual void CheckAndFixDependencies(Callback<const DependencyStatus&> onDone) = 0;
    /// These may come before the check has finished.
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetCustomKey(const std::string& key, const std::string& value) = 0;
};

} // namespace Qel::Services
