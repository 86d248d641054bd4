#pragma once

#include <optional>
#include <string>
#include <utility>

#include "engine/core/Assert.h"

namespace engine {

// Why a code path failed, on its way into a Result.
struct Failure {
    std::string message;
};

// `return Fail("cannot open " + path);` from any function returning a Result.
inline Failure Fail(std::string message) {
    return Failure{std::move(message)};
}

// What a code path that can fail returns: a value, or the message that says why there is none.
// Bad data (a level, a template, a save) keeps its ContentError list; this is for a file that
// would not open, a shader that would not link, an argument that would not parse.
template <class T = void>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Failure failure) : error_(std::move(failure.message)) {}

    bool Ok() const { return value_.has_value(); }
    explicit operator bool() const { return Ok(); }

    // Reading the value of a failed result is a programming error.
    T& Value() & {
        PD_ASSERT(Ok());
        return *value_;
    }
    const T& Value() const& {
        PD_ASSERT(Ok());
        return *value_;
    }
    T&& Value() && {
        PD_ASSERT(Ok());
        return std::move(*value_);
    }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }
    T& operator*() & { return Value(); }
    const T& operator*() const& { return Value(); }

    T ValueOr(T fallback) const& { return Ok() ? *value_ : std::move(fallback); }
    T ValueOr(T fallback) && { return Ok() ? std::move(*value_) : std::move(fallback); }

    // Empty when Ok.
    const std::string& Error() const { return error_; }

private:
    std::optional<T> value_;
    std::string error_;
};

// A code path with nothing to hand back: `return {};` on success.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : ok_(false), error_(std::move(failure.message)) {}

    bool Ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    // Empty when Ok.
    const std::string& Error() const { return error_; }

private:
    bool ok_ = true;
    std::string error_;
};

}  // namespace engine
