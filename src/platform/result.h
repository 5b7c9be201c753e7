#pragma once
// How a call that can fail says so.
//
// - File-service calls return `plat::fs::Status` (the entry that failed and
//   why).
// - Other calls whose caller needs to know why return `plat::Result<T>`: a
//   value, or the reason it could not be had, in words the student can read
//   ("没有权限"). `Result<>` carries no value, only success or the reason.
// - Plain `bool` is kept where no caller needs a reason.
//
// Every such result is [[nodiscard]]. A caller that deliberately goes on
// after a failure says so with `ignoreFailure`, with why it does not matter
// there; the failure is logged with that reason.
//
//     plat::Result<QStringList> r = readList(path);
//     if (!r) { msgOk(r.error()); return; }
//     for (const QString& line : *r) ...
//
//     plat::Result<> save() { ...; if (!written) return plat::failure(msg::kDiskFull); return plat::Ok; }
#include <QString>
#include <QtGlobal>

#include <optional>
#include <ostream>
#include <type_traits>
#include <utility>

namespace plat {

// What `failure()` makes: turns into a failed Result of any type.
struct Failure {
    QString reason;
};

// A failed result with its reason in the student's words.
inline Failure failure(QString reason) { return Failure{std::move(reason)}; }

// Success of a `Result<>` (no value): `return plat::Ok;`.
struct OkTag {
    explicit constexpr OkTag() = default;
};
inline constexpr OkTag Ok{};

template <typename T = void>
class [[nodiscard]] Result {
    static_assert(!std::is_reference_v<T>, "a Result holds a value");

public:
    Result(T value) : value_(std::move(value)) {}  // NOLINT: a value is a success
    Result(Failure f) : reason_(std::move(f.reason)) {}  // NOLINT: a failure is a result

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }

    // The value; only to be asked for after `ok()`. Asked of a failure, a
    // debug build (the tests') stops at once with an assertion that says so.
    T& value() & { return *checked(); }
    const T& value() const& { return *checked(); }
    T&& value() && { return std::move(*checked()); }
    T& operator*() & { return *checked(); }
    const T& operator*() const& { return *checked(); }
    T&& operator*() && { return std::move(*checked()); }
    T* operator->() { return &*checked(); }
    const T* operator->() const { return &*checked(); }

    // The value, or `fallback` after a failure.
    T valueOr(T fallback) const& { return ok() ? *value_ : std::move(fallback); }

    // Why it failed; empty after a success.
    const QString& error() const { return reason_; }

private:
    std::optional<T>& checked()
    {
        Q_ASSERT_X(value_.has_value(), "plat::Result", "value of a failed result asked for without testing it first");
        return value_;
    }
    const std::optional<T>& checked() const
    {
        Q_ASSERT_X(value_.has_value(), "plat::Result", "value of a failed result asked for without testing it first");
        return value_;
    }

    std::optional<T> value_;
    QString reason_;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result(OkTag) : ok_(true) {}  // NOLINT: plat::Ok is a success
    Result(Failure f) : reason_(std::move(f.reason)) {}  // NOLINT: a failure is a result

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    const QString& error() const { return reason_; }

private:
    bool ok_ = false;
    QString reason_;
};

void ignoreFailure(bool succeeded, const char* why);
// Logs the reason with `why`.
void ignoreFailure(bool succeeded, const QString& reason, const char* why);

template <typename T>
void ignoreFailure(const Result<T>& r, const char* why)
{
    ignoreFailure(r.ok(), r.error(), why);
}

// Test output: "ok" or "failed: <reason>".
template <typename T>
void PrintTo(const Result<T>& r, std::ostream* os)
{
    if (r.ok()) *os << "ok";
    else *os << "failed: " << r.error().toStdString();
}

}  // namespace plat
