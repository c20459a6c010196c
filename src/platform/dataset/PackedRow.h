#pragma once
// A record's values as a dataset keeps them once read: one block of bytes,
// each value its type and then only what it holds (a whole number in as few
// bytes as it needs, a text or bytes their length and contents, nothing for
// a null), so that a long list costs about what its data weighs.
//
//   PackedRow row(values);          // from the values of a row, in field order
//   Variant v = row.At(3);           // null past the last value
//   std::vector<Variant> all = row.Unpacked();
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/dataset/FieldTypes.h"

namespace duvka::dataset {

class PackedRow {
 public:
  PackedRow() = default;
  explicit PackedRow(const std::vector<Variant>& values);
  PackedRow(const PackedRow& other);
  PackedRow& operator=(const PackedRow& other);
  PackedRow(PackedRow&& other) noexcept;
  PackedRow& operator=(PackedRow&& other) noexcept;
  ~PackedRow() = default;

  // No values (a row of no fields, or none kept).
  bool Empty() const { return count_ == 0; }
  std::size_t Count() const { return count_; }
  // The bytes the values take, beside the object itself.
  std::size_t Bytes() const { return size_; }
  Variant At(std::size_t index) const;
  std::vector<Variant> Unpacked() const;

 private:
  std::unique_ptr<std::uint8_t[]> bytes_;
  std::uint32_t size_ = 0;
  std::uint32_t count_ = 0;
};

}  // namespace duvka::dataset
