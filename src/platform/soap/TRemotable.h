#pragma once
// The base of every message class. A message holds its members with a
// specified flag each; it owns its object members (decimal and date-time
// values included) and every object in its arrays, and frees them when it is
// destroyed. Messages are not copied.
#include <algorithm>
#include <vector>

#include "platform/soap/TypeInfo.h"

namespace duvka::soap {

class TRemotable {
 public:
  TRemotable() = default;
  TRemotable(const TRemotable&) = delete;
  TRemotable& operator=(const TRemotable&) = delete;
  virtual ~TRemotable() = default;

  // The description of the object's own class.
  virtual const ClassInfo& GetClassInfo() const = 0;
};

// The invokable base of the port interfaces.
class IInvokable {
 public:
  virtual ~IInvokable() = default;
};

// Stores an owned object in `slot`, freeing the one it held before.
template <typename T>
void ReplaceOwned(T*& slot, T* value) {
  if (slot == value) return;
  T* previous = slot;
  slot = value;
  delete previous;
}

// Stores `value` in the owned array `slot`, freeing every object of the old
// array that the new one does not hold.
template <typename T>
void ReplaceOwnedArray(std::vector<T*>& slot, std::vector<T*> value) {
  std::vector<T*> previous = std::move(slot);
  slot = std::move(value);
  for (T*& item : previous) {
    if (std::find(slot.begin(), slot.end(), item) != slot.end()) continue;
    T* object = item;
    item = nullptr;
    delete object;
  }
}

// Frees every object of an owned array in order, clearing each slot before
// its object goes, and empties the array.
template <typename T>
void ReleaseOwnedArray(std::vector<T*>& slot) {
  for (T*& item : slot) {
    T* object = item;
    item = nullptr;
    delete object;
  }
  slot.clear();
}

// Frees an owned object, clearing the slot before the object goes.
template <typename T>
void ReleaseOwned(T*& slot) {
  T* object = slot;
  slot = nullptr;
  delete object;
}

}  // namespace duvka::soap
