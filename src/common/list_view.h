// A list handed out for walking and for editing its elements, but not for adding or removing them.
#pragma once

#include <cstddef>
#include <list>

namespace mirewick {

/// The owner of the list keeps positions into it (signals point at nodes, the name index at
/// signals): an element erased behind its back would leave them dangling. This view gives the
/// positions and element access of the list itself, and leaves insertion and removal to the
/// owner's operations, which keep those positions current.
template <class T>
class ListView {
 public:
  using iterator = typename std::list<T>::iterator;
  using const_iterator = typename std::list<T>::const_iterator;
  using reverse_iterator = typename std::list<T>::reverse_iterator;

  explicit ListView(std::list<T>& elements) : list(&elements) {}

  iterator begin() const { return list->begin(); }
  iterator end() const { return list->end(); }
  reverse_iterator rbegin() const { return list->rbegin(); }
  reverse_iterator rend() const { return list->rend(); }
  T& front() const { return list->front(); }
  T& back() const { return list->back(); }
  std::size_t size() const { return list->size(); }
  bool empty() const { return list->empty(); }

  /// Read-only use as the list itself.
  operator const std::list<T>&() const { return *list; }

 private:
  std::list<T>* list;
};

}  // namespace mirewick
