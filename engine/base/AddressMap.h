// A hash map from an object's address to a small record of what an engine
// service holds for that object (its timers, its actions, its touch entry),
// so per-object calls cost the same however many objects there are. Its
// nodes come from a pool of its own: once it has held as many objects as it
// will, adding and erasing allocate nothing. Engine thread only.
#pragma once

#include <cstddef>
#include <memory_resource>
#include <unordered_map>

namespace engine {

template <class Record>
class AddressMap {
 public:
  AddressMap() : map_(&memory_) { map_.reserve(64); }
  AddressMap(const AddressMap&) = delete;
  AddressMap& operator=(const AddressMap&) = delete;

  Record* find(const void* address) {
    auto it = map_.find(address);
    return it == map_.end() ? nullptr : &it->second;
  }
  const Record* find(const void* address) const { return const_cast<AddressMap*>(this)->find(address); }
  // The record, added (value-initialised) when there is none. References stay
  // valid until the record is erased.
  Record& operator[](const void* address) { return map_[address]; }
  void erase(const void* address) { map_.erase(address); }
  void clear() { map_.clear(); }
  size_t size() const { return map_.size(); }

 private:
  std::pmr::unsynchronized_pool_resource memory_;
  std::pmr::unordered_map<const void*, Record> map_;
};

}  // namespace engine
