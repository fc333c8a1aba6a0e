// What an operation that can fail gives back: its value, or the reason it
// failed, and nothing else. Every core operation reports failure this way, so
// a caller reads one form whatever it calls; exceptions are kept for the
// boundary of a command handler.
#pragma once

#include <QString>

#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace orvanel::platform {

// Values whose own meaning is yes or no (see Result's operator bool).
template <class T>
inline constexpr bool valueReadsAsYesOrNo = std::is_same_v<T, bool>;
template <class T>
inline constexpr bool valueReadsAsYesOrNo<std::optional<T>> = true;

// The reason an operation failed, on its way into a Result.
template <class E>
struct Failure {
    E reason;
};

template <class E>
Failure<std::decay_t<E>> fail(E&& reason)
{
    return Failure<std::decay_t<E>>{std::forward<E>(reason)};
}

// The value an operation made (T), or why it could not (E: by default the
// reason in words the user can be shown). Reading the value of a failed result,
// or the reason of a successful one, is a fault in the caller.
template <class T, class E = QString>
class [[nodiscard]] Result {
public:
    Result(const T& value)
        : state_(std::in_place_index<0>, value)
    {
    }
    Result(T&& value)
        : state_(std::in_place_index<0>, std::move(value))
    {
    }
    Result(Failure<E> failure)
        : state_(std::in_place_index<1>, std::move(failure.reason))
    {
    }

    bool ok() const { return state_.index() == 0; }
    // Not offered where the value itself reads as yes or no (a bool, an
    // optional), so `if (result)` can never be taken for the value's meaning.
    explicit operator bool() const requires(!valueReadsAsYesOrNo<T>) { return ok(); }

    const T& value() const& { return std::get<0>(state_); }
    T& value() & { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    const T& operator*() const& { return value(); }
    T& operator*() & { return value(); }
    T&& operator*() && { return std::move(*this).value(); }
    const T* operator->() const { return &value(); }
    T* operator->() { return &value(); }
    // The value, or fallback when the operation failed.
    T valueOr(T fallback) const { return ok() ? value() : std::move(fallback); }

    const E& error() const { return std::get<1>(state_); }
    // The same failure, for a result of another value type.
    Failure<E> failure() const { return Failure<E>{error()}; }

private:
    std::variant<T, E> state_;
};

// An operation that makes nothing: it succeeded, or here is why not.
template <class E>
class [[nodiscard]] Result<void, E> {
public:
    Result() = default;
    Result(Failure<E> failure)
        : error_(std::move(failure.reason))
        , failed_(true)
    {
    }

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }

    const E& error() const { return error_; }
    Failure<E> failure() const { return Failure<E>{error_}; }

private:
    E error_{};
    bool failed_ = false;
};

} // namespace orvanel::platform
