#pragma once

#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/StaticState.h"

namespace engine {

// A class-wide, ordered list of handlers, each a method bound to its object.
//
// - Subscribe appends a handler.
// - Unsubscribe removes the last entry equal to the given one (same method, same
//   object), searching from the back; an absent handler is ignored.
// - Raise calls the handlers synchronously in subscription order; with no
//   handlers it does nothing.
// - The list is copy-on-write: a raise keeps the list it started with, so a
//   handler added or removed during a raise takes effect from the next raise,
//   and a raise allocates nothing.
// - A handler whose object is an engine object already marked for destruction
//   is skipped, so a raise never reaches a dying behaviour.
template <class... Args>
class StaticEvent {
public:
    // Every event registers its Clear with the static reset: a fresh process has no subscribers.
    StaticEvent() { RegisterReset(); }
    StaticEvent(const StaticEvent& other) : handlers_(other.handlers_) { RegisterReset(); }
    StaticEvent& operator=(const StaticEvent& other) {
        handlers_ = other.handlers_;
        return *this;
    }
    ~StaticEvent() { StaticState::Unregister(this); }

    template <auto Method, class T>
    void Subscribe(T* target) {
        auto next = handlers_ ? std::make_shared<List>(*handlers_) : std::make_shared<List>();
        next->push_back(MakeHandler<Method>(target));
        handlers_ = std::move(next);
    }

    template <auto Method, class T>
    void Unsubscribe(T* target) {
        if (!handlers_) return;
        const Handler wanted = MakeHandler<Method>(target);
        for (auto it = handlers_->rbegin(); it != handlers_->rend(); ++it) {
            if (it->thunk == wanted.thunk && it->target == wanted.target) {
                auto next = std::make_shared<List>(*handlers_);
                next->erase(next->begin() + (std::distance(it, handlers_->rend()) - 1));
                handlers_ = next->empty() ? nullptr : std::shared_ptr<const List>(std::move(next));
                return;
            }
        }
    }

    void Raise(Args... args) const {
        const std::shared_ptr<const List> snapshot = handlers_;
        if (!snapshot) return;
        for (const Handler& handler : *snapshot) {
            if (handler.aliveId.generation != 0 && !Object::Resolve(handler.aliveId)) continue;
            handler.thunk(handler.target, args...);
        }
    }

    bool HasSubscribers() const { return handlers_ && !handlers_->empty(); }
    size_t SubscriberCount() const { return handlers_ ? handlers_->size() : 0; }
    // A fresh process starts with no subscribers; tests use this to start over.
    void Clear() { handlers_.reset(); }

private:
    void RegisterReset() {
        StaticState::Register(this, [this] { Clear(); });
    }

    struct Handler {
        void (*thunk)(void*, Args...);
        void* target;
        ObjectId aliveId;
    };
    using List = std::vector<Handler>;

    // One address per (method, class) in the whole program, which makes
    // handlers comparable.
    template <auto Method, class T>
    static void Thunk(void* object, Args... args) {
        (static_cast<T*>(object)->*Method)(args...);
    }

    template <auto Method, class T>
    static Handler MakeHandler(T* target) {
        Handler handler{&Thunk<Method, T>, target, ObjectId{}};
        if constexpr (std::is_base_of_v<Object, T>) handler.aliveId = target->Id();
        return handler;
    }

    std::shared_ptr<const List> handlers_;
};

}  // namespace engine
