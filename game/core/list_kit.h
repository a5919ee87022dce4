#pragma once

#include <vector>

namespace game {

class ListKit {
 public:
  // Exchanges two entries. An index outside the list throws
  // std::out_of_range before anything is stored.
  template <typename T>
  static void swap(std::vector<T>& list, int index1, int index2) {
    T first = list.at(static_cast<std::size_t>(index1));
    T second = list.at(static_cast<std::size_t>(index2));
    list[static_cast<std::size_t>(index1)] = second;
    list[static_cast<std::size_t>(index2)] = first;
  }
};

}  // namespace game
