#pragma once
// How the logger turns a title or message of any type into text: text as it is, a missing value
// (nullptr, a null C string or pointer, an empty optional) as empty text, an object with a
// ToString() through it, anything else through its stream output (bools as "true" / "false").

#include <concepts>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace org::vandrel::framework::detail {

template <class T>
concept HasMemberToString = requires(const T& value) {
  { value.ToString() } -> std::convertible_to<std::string>;
};

template <class T>
concept Streamable = requires(std::ostream& out, const T& value) { out << value; };

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
std::string ToLogText(const T& value) {
  if constexpr (std::is_null_pointer_v<T> || std::is_same_v<T, std::nullopt_t>) {
    return {};
  } else if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
    return value ? std::string(value) : std::string();
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(std::string_view(value));
  } else if constexpr (IsOptional<T>::value) {
    return value ? ToLogText(*value) : std::string();
  } else if constexpr (std::is_pointer_v<T>) {
    if (!value) return {};
    using Pointee = std::remove_cv_t<std::remove_pointer_t<T>>;
    if constexpr (HasMemberToString<Pointee> || Streamable<Pointee>) {
      return ToLogText(*value);
    } else {
      std::ostringstream out;
      out << static_cast<const void*>(value);
      return out.str();
    }
  } else if constexpr (HasMemberToString<T>) {
    return std::string(value.ToString());
  } else {
    static_assert(Streamable<T>, "a log message needs ToString() or a stream output operator");
    std::ostringstream out;
    out << std::boolalpha << value;
    return out.str();
  }
}

}  // namespace org::vandrel::framework::detail
