#pragma once

#include <memory>
#include <new>
#include <typeinfo>
#include <utility>

namespace engine {

// Puts a T made from `args` in `slot`: in the place of the object there when
// that is a T (destroyed and made afresh, so exactly a new one, with nothing
// allocated), otherwise as a new object.
template <class T, class Base, class... Args>
T* MakeInPlace(std::unique_ptr<Base>& slot, Args&&... args) {
    if (Base* held = slot.get(); held && typeid(*held) == typeid(T)) {
        T* place = static_cast<T*>(slot.release());
        place->~T();
        slot.reset(new (place) T(std::forward<Args>(args)...));
    } else {
        slot = std::make_unique<T>(std::forward<Args>(args)...);
    }
    return static_cast<T*>(slot.get());
}

}  // namespace engine
