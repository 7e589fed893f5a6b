#pragma once
// Small records kept for the skins a game may sell; nothing in Corvath uses them yet.

#include <string>
#include <utility>

namespace org::vandrel::framework::models {

struct BaseSkinData {};

struct SaveSkinData {
  SaveSkinData(std::string name, bool isOpen) : Name(std::move(name)), IsOpen(isOpen) {}
  std::string Name;
  bool IsOpen;
};

// A marker for fields that must be set in the records; it matches nothing.
struct ValidatorNonNull {
  template <class T>
  bool Match(const T&) const {
    return false;
  }
};

}  // namespace org::vandrel::framework::models
