#pragma once
// A value or the one clear message that says why there is none. Expected failures (a missing file,
// a malformed field) travel as a Result instead of an exception.

#include <string>
#include <utility>
#include <variant>

namespace engine {

struct Failure {
  std::string message;
};

template <class T>
class Result {
 public:
  Result(T value) : _state(std::move(value)) {}
  Result(Failure failure) : _state(std::move(failure)) {}

  bool Ok() const { return std::holds_alternative<T>(_state); }
  explicit operator bool() const { return Ok(); }
  T& Value() { return std::get<T>(_state); }
  const T& Value() const { return std::get<T>(_state); }
  T* operator->() { return &Value(); }
  T& operator*() { return Value(); }
  // Empty when Ok().
  const std::string& Error() const {
    static const std::string none;
    return Ok() ? none : std::get<Failure>(_state).message;
  }

 private:
  std::variant<T, Failure> _state;
};

}  // namespace engine
