/*
 * Keeps cell ids in order across chunks, adding at the back and removing anywhere. Locate turns a
 * flat index into a cursor, and RemoveAt takes out the entry it names. A removal can erase or
 * merge chunks, so cursors taken before it no longer hold.
 */
#include "game/stage/visible_cell_list.h"

void VisibleCellList::PushBack(CellId cell) {
  if (_chunks.empty() || _chunks.back().size() >= CHUNK) {
    _chunks.emplace_back();
    _chunks.back().reserve(CHUNK);
  }
  _chunks.back().push_back(cell);
  ++_size;
}

void VisibleCellList::Clear() {
  _chunks.clear();
  _chunks.shrink_to_fit();
  _size = 0;
}

// Skips whole chunks by their sizes: with chunks of 2048 and 100 entries, index 2050 gives chunk
// 1, offset 2. An index past the end gives the same cursor as index 0.
VisibleCellList::Cursor VisibleCellList::Locate(std::size_t index) const {
  std::size_t base = 0;
  for (std::size_t c = 0; c < _chunks.size(); ++c) {
    if (index < base + _chunks[c].size()) return {index, c, index - base};
    base += _chunks[c].size();
  }
  return {};
}

void VisibleCellList::RemoveAt(const Cursor& at) {
  std::vector<CellId>& chunk = _chunks[at.chunk];
  chunk.erase(chunk.begin() + static_cast<std::ptrdiff_t>(at.offset));
  --_size;
  const auto position = _chunks.begin() + static_cast<std::ptrdiff_t>(at.chunk);
  if (chunk.empty()) {
    _chunks.erase(position);
    return;
  }
  // Fold a thin chunk into a neighbour with room, so walks do not slow down over thin chunks.
  if (chunk.size() > CHUNK / 4) return;
  // Both merges append the later chunk to the earlier one, which keeps the list's order.
  if (at.chunk > 0 && _chunks[at.chunk - 1].size() + chunk.size() <= CHUNK) {
    std::vector<CellId>& previous = _chunks[at.chunk - 1];
    previous.insert(previous.end(), chunk.begin(), chunk.end());
    _chunks.erase(position);
  } else if (at.chunk + 1 < _chunks.size() && _chunks[at.chunk + 1].size() + chunk.size() <= CHUNK) {
    std::vector<CellId>& following = _chunks[at.chunk + 1];
    chunk.insert(chunk.end(), following.begin(), following.end());
    _chunks.erase(position + 1);
  }
}

std::size_t VisibleCellList::MemoryBytes() const {
  std::size_t bytes = _chunks.capacity() * sizeof(std::vector<CellId>);
  for (const auto& chunk : _chunks) bytes += chunk.capacity() * sizeof(CellId);
  return bytes;
}
