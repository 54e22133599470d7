// A handle on a scene object or a component that reads as empty once its target is gone.
#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace Qel {

/// The base of everything that a Ref can point at.
class RefTarget {
public:
    RefTarget(const RefTarget&) = delete;
    RefTarget& operator=(const RefTarget&) = delete;

protected:
    RefTarget() = default;
    ~RefTarget() { EmptyRefs(); }

    void EmptyRefs() { *Exists = false; }

private:
    template <class>
    friend class Ref;

    std::shared_ptr<bool> Exists = std::make_shared<bool>(true);
};

[[noreturn]] void ThrowEmptyRef();

/// Owns nothing. It converts to a plain pointer, so it is tested and compared like one; `->` and `*` throw when it is
/// empty. A forward declaration of T is enough to hold, copy and test one.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}

    template <class U>
        requires std::derived_from<U, RefTarget> && std::convertible_to<U*, T*>
    Ref(U& target) : Target(&target), Exists(static_cast<const RefTarget&>(target).Exists)
    {
    }

    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(U* target)
    {
        if (target) {
            *this = Ref(*target);
        }
    }

    template <class U>
        requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
    Ref(const Ref<U>& other) : Target(other.Get()), Exists(other.Exists)
    {
    }

    T* Get() const { return Target && *Exists ? Target : nullptr; }
    operator T*() const { return Get(); }
    T* operator->() const { return &**this; }

    T& operator*() const
    {
        T* target = Get();
        if (!target) {
            ThrowEmptyRef();
        }
        return *target;
    }

    /// The same target as a U; empty when it is not one.
    template <class U>
    Ref<U> As() const
    {
        Ref<U> result;
        result.Target = dynamic_cast<U*>(Get());
        result.Exists = Exists;
        return result;
    }

private:
    template <class>
    friend class Ref;

    T* Target = nullptr;
    std::shared_ptr<const bool> Exists;
};

class Component;
class SceneObject;

} // namespace Qel
