// The one registry of app-wide objects. They are made on first use and torn down together, so that a test can restart
// the app in process. Main thread only.
#pragma once

#include <memory>
#include <type_traits>
#include <typeinfo>

namespace Qel {

namespace Detail {
struct SingletonSlot {
    void* Object = nullptr;
    bool IsBeingMade = false;
};

template <class T>
SingletonSlot& SlotOf()
{
    static constinit SingletonSlot slot;
    return slot;
}

template <class T>
void DeleteAs(void* object)
{
    delete static_cast<T*>(object);
}

void FillSlot(SingletonSlot& slot, void* object, void (*destroy)(void*));
void MakeSingleton(SingletonSlot& slot, const std::type_info& type, void* (*make)(), void (*destroy)(void*));
} // namespace Detail

/// The app's one T. A type that cannot be default-constructed must have been given with `ProvideSingleton`.
template <class T>
T& Singleton()
{
    Detail::SingletonSlot& slot = Detail::SlotOf<T>();
    if (!slot.Object) {
        void* (*make)() = nullptr;
        if constexpr (std::is_default_constructible_v<T>) {
            make = []() -> void* { return new T(); };
        }
        Detail::MakeSingleton(slot, typeid(T), make, &Detail::DeleteAs<T>);
    }
    return *static_cast<T*>(slot.Object);
}

/// The app's T if there is one already; for destructors, which should not bring it into being.
template <class T>
T* FindSingleton()
{
    return static_cast<T*>(Detail::SlotOf<T>().Object);
}

/// Makes `object` the app's T, destroying the one before it.
template <class T>
T& ProvideSingleton(std::unique_ptr<std::type_identity_t<T>> object)
{
    T& provided = *object;
    Detail::FillSlot(Detail::SlotOf<T>(), object.release(), &Detail::DeleteAs<T>);
    return provided;
}

/// Destroys every singleton, the newest first, so that what one used while it was being made outlives it.
void TearDownSingletons();

} // namespace Qel
