/*
 * Files components in creation order into one list of all, one per hook and one per query. Each
 * component belongs to a concrete class, which remembers its overridden hooks and matched queries,
 * so a query's test runs once per class, not per component. Add settles a class against queries
 * made earlier, AddQuery settles a new query against components already present, and Remove uses
 * the same class record to find the lists to leave.
 */
#include "engine/core/component_index.h"

namespace engine {

std::uint32_t ComponentIndex::ClassOf(const ComponentType& type) {
  if (const std::uint32_t id = _classIds.Find(type.key); id != TypeKeyMap::NONE) return id;
  // The id is the index the class is about to take in _classes, so every new id needs its
  // push_back.
  const auto id = static_cast<std::uint32_t>(_classes.size());
  _classIds.Insert(type.key, id);
  _classes.push_back({.overrides = {type.updates, type.lateUpdates, type.fixedUpdates}});
  return id;
}

void ComponentIndex::Add(Component& component, const ComponentType& type) {
  component._classId = ClassOf(type);
  component._creation = _nextCreation++;
  _all.Append(component, component._creation);
  ConcreteClass& concrete = _classes[component._classId];
  for (std::size_t hook = 0; hook < HOOK_COUNT; ++hook)
    if (concrete.overrides[hook]) _hooks[hook].Append(component, component._creation);
  // Queries made since the last component of this class are tested on this one.
  for (QueryId query = concrete.settled; query < _queries.size(); ++query) Matches(query, component);
  // Queries below this count now have a verdict for the class. Going from 3 to 5, for example,
  // means queries 3 and 4 were just tested and later components skip them.
  concrete.settled = static_cast<QueryId>(_queries.size());
  for (QueryId query : concrete.matched) _queries[query]->components.Append(component, component._creation);
}

void ComponentIndex::Remove(Component& component) {
  _all.Remove(component, component._creation);
  const ConcreteClass& concrete = _classes[component._classId];
  for (std::size_t hook = 0; hook < HOOK_COUNT; ++hook)
    if (concrete.overrides[hook]) _hooks[hook].Remove(component, component._creation);
  for (QueryId query : concrete.matched) _queries[query]->components.Remove(component, component._creation);
}

void ComponentIndex::Compact() {
  _all.Compact();
  for (CreationList& hook : _hooks) hook.Compact();
  for (auto& query : _queries) query->components.Compact();
}

bool ComponentIndex::Settle(QueryId query, Component& component) {
  ConcreteClass& concrete = _classes[component._classId];
  // Grows to cover all current queries at once; the new entries start as UNKNOWN and are tested
  // when first asked for.
  if (concrete.verdicts.size() <= query) concrete.verdicts.resize(_queries.size(), Verdict::UNKNOWN);
  Verdict& verdict = concrete.verdicts[query];
  if (verdict == Verdict::UNKNOWN) {
    // Every component of one class answers the same, so the first one tested speaks for all.
    verdict = _queries[query]->test(&component) ? Verdict::MATCH : Verdict::NO_MATCH;
    if (verdict == Verdict::MATCH) concrete.matched.push_back(query);
  }
  return verdict == Verdict::MATCH;
}

ComponentIndex::QueryId ComponentIndex::AddQuery(const void* key, Test test) {
  const auto query = static_cast<QueryId>(_queries.size());
  // Stored before the loop below, since Settle reads the query's test from _queries and sizes the
  // verdicts by its length.
  _queries.push_back(std::make_unique<Query>(Query{test, {}}));
  _queryIds.Insert(key, query);
  CreationList& components = _queries[query]->components;
  // Walking in creation order keeps the new list ordered as well. Matching also enters the query
  // in the class's matched list, which later calls of Add and Remove depend on.
  for (std::size_t i = 0; i < _all.Size(); ++i)
    if (Component* component = _all.At(i); component && Matches(query, *component))
      components.Append(*component, component->_creation);
  return query;
}

}  // namespace engine
