// What must be completed before a mission or a chapter opens.
#pragma once

#include <memory>
#include <vector>

namespace Qel::Missions {

class IPrerequisite {
public:
    virtual ~IPrerequisite() = default;

    virtual bool IsCompleted() const = 0;
};

/// Holds its prerequisites weakly, since missions may name each other. One that has gone no longer counts.
class MissionPrerequisitesChecker {
public:
    void Add(std::weak_ptr<IPrerequisite> prerequisite) { Prerequisites.push_back(std::move(prerequisite)); }

    bool IsMet() const { return GetIncompletePrerequisites<IPrerequisite>().empty(); }

    /// Those of type T, in the order in which they were added.
    template <class T>
    std::vector<std::shared_ptr<T>> GetIncompletePrerequisites() const
    {
        std::vector<std::shared_ptr<T>> incomplete;
        for (const auto& link : Prerequisites) {
            if (auto prerequisite = std::dynamic_pointer_cast<T>(link.lock());
                prerequisite && !prerequisite->IsCompleted()) {
                incomplete.push_back(std::move(prerequisite));
            }
        }
        return incomplete;
    }

private:
    std::vector<std::weak_ptr<IPrerequisite>> Prerequisites;
};

} // namespace Qel::Missions
