#pragma once
// Live components indexed by type. Each concrete class gets a small id when its first component is
// added; each type asked for (a class, a base, an interface) gets a query with a kept list of its
// components in creation order. Whether a concrete class matches a query is learnt once, with one
// dynamic_cast on the first component of that class seen, so finding costs a lookup, not a walk.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/creation_list.h"
#include "engine/core/type_key_map.h"

namespace engine {

enum class FrameHook { UPDATE, LATE_UPDATE, FIXED_UPDATE };

class ComponentIndex {
 public:
  using QueryId = std::uint32_t;

  ComponentIndex() = default;
  ComponentIndex(const ComponentIndex&) = delete;
  ComponentIndex& operator=(const ComponentIndex&) = delete;

  void Add(Component& component, const ComponentType& type);
  // The component's slots turn null; Compact() removes them once no pass walks the lists.
  void Remove(Component& component);
  void Compact();

  const CreationList& All() const { return _all; }
  // How many components were ever added; their creation numbers run from 0 to this.
  std::uint64_t CreatedCount() const { return _nextCreation; }
  // The components whose class overrides `hook`.
  const CreationList& Overriding(FrameHook hook) const { return _hooks[static_cast<std::size_t>(hook)]; }

  // The query for T, made on first use with one walk of the live components.
  template <class T>
  QueryId QueryFor() {
    if (const QueryId query = _queryIds.Find(TypeKey<T>()); query != TypeKeyMap::NONE) return query;
    return AddQuery(TypeKey<T>(), [](Component* component) { return dynamic_cast<T*>(component) != nullptr; });
  }
  // Stays in place while queries are added, so a walk may hold it across calls that find more.
  const CreationList& Matching(QueryId query) const { return _queries[query]->components; }
  bool Matches(QueryId query, Component& component) {
    const std::vector<Verdict>& verdicts = _classes[component._classId].verdicts;
    if (query < verdicts.size() && verdicts[query] != Verdict::UNKNOWN) return verdicts[query] == Verdict::MATCH;
    return Settle(query, component);
  }

  // `component` must match T: a plain cast for a class derived from Component, a cross cast for an
  // interface.
  template <class T>
  static T* As(Component* component) {
    if constexpr (requires(Component* from) { static_cast<T*>(from); }) {
      return static_cast<T*>(component);
    } else {
      return dynamic_cast<T*>(component);
    }
  }

 private:
  using Test = bool (*)(Component*);
  enum class Verdict : std::int8_t { UNKNOWN, MATCH, NO_MATCH };

  struct Query {
    Test test;
    CreationList components;
  };
  static constexpr std::size_t HOOK_COUNT = 3;
  struct ConcreteClass {
    bool overrides[HOOK_COUNT];
    std::vector<Verdict> verdicts;  // by query; short or UNKNOWN until a component of it was tested
    std::vector<QueryId> matched;   // the queries it matches, as far as tested
    QueryId settled = 0;            // every query below this one is tested
  };

  QueryId AddQuery(const void* key, Test test);
  bool Settle(QueryId query, Component& component);
  std::uint32_t ClassOf(const ComponentType& type);

  std::uint64_t _nextCreation = 0;
  CreationList _all;
  CreationList _hooks[HOOK_COUNT];
  TypeKeyMap _classIds;
  std::vector<ConcreteClass> _classes;
  TypeKeyMap _queryIds;
  std::vector<std::unique_ptr<Query>> _queries;
};

}  // namespace engine
