/*
 * Packs a record's values into one block of bytes and reads them back. Each value is a type byte
 * followed by its content: a variable-length integer, the eight raw bytes of a float or date, or a
 * length and the bytes of a text or blob. The block holds no offsets, so At steps over the earlier
 * values while Unpacked reads them all in one pass. Pack, Unpack and Skip must agree on the layout
 * of every type.
 */
#include "platform/dataset/PackedRow.h"

#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

namespace duvka::dataset {
namespace {

using sql::ValueType;

// Seven bits to a byte, lowest first, with the high bit set while more follow: 300 is written as
// AC 02.
void PutVarint(std::vector<std::uint8_t>& out, std::uint64_t value) {
  while (value >= 0x80) {
    out.push_back(static_cast<std::uint8_t>(value | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<std::uint8_t>(value));
}

// There is no end check; `at` must stand on a number that PutVarint wrote.
std::uint64_t TakeVarint(const std::uint8_t*& at) {
  std::uint64_t value = 0;
  for (int shift = 0;; shift += 7) {
    const std::uint8_t byte = *at++;
    value |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
    if (!(byte & 0x80)) return value;
  }
}

// Small negative numbers take as few bytes as small positive ones.
std::uint64_t ZigZag(std::int64_t value) {
  // The sign moves to the lowest bit: -1 becomes 1, 1 becomes 2 and -2 becomes 3.
  return (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
}
std::int64_t UnZigZag(std::uint64_t value) {
  return static_cast<std::int64_t>(value >> 1) ^ -static_cast<std::int64_t>(value & 1);
}

void PutDouble(std::vector<std::uint8_t>& out, double value) {
  std::uint8_t bytes[sizeof value];
  std::memcpy(bytes, &value, sizeof value);
  out.insert(out.end(), bytes, bytes + sizeof value);
}

double TakeDouble(const std::uint8_t*& at) {
  double value;
  // Copied and not read through a cast pointer, because a value may start at any address in the
  // block.
  std::memcpy(&value, at, sizeof value);
  at += sizeof value;
  return value;
}

void PutBytes(std::vector<std::uint8_t>& out, const void* data, std::size_t size) {
  PutVarint(out, size);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out.insert(out.end(), bytes, bytes + size);
}

void Pack(std::vector<std::uint8_t>& out, const Variant& value) {
  out.push_back(static_cast<std::uint8_t>(value.Type()));
  switch (value.Type()) {
    case ValueType::Null:
      return;
    case ValueType::Integer:
      return PutVarint(out, ZigZag(value.AsInteger()));
    case ValueType::Float:
      return PutDouble(out, value.AsFloat());
    case ValueType::Date:
      return PutDouble(out, value.AsDate());
    case ValueType::Text: {
      const std::string text = value.AsText();
      return PutBytes(out, text.data(), text.size());
    }
    case ValueType::Blob:
      return PutBytes(out, value.AsBlob().data(), value.AsBlob().size());
  }
}

// The value at `at`, moving `at` past it.
Variant Unpack(const std::uint8_t*& at) {
  switch (static_cast<ValueType>(*at++)) {
    case ValueType::Null:
      return {};
    case ValueType::Integer:
      return Variant::Integer(UnZigZag(TakeVarint(at)));
    case ValueType::Float:
      return Variant::Float(TakeDouble(at));
    case ValueType::Date:
      return Variant::Date(TakeDouble(at));
    case ValueType::Text: {
      const std::size_t size = TakeVarint(at);
      // Taken after the length is read, when `at` stands on the first character.
      const char* text = reinterpret_cast<const char*>(at);
      at += size;
      return Variant::Text(std::string(text, size));
    }
    case ValueType::Blob: {
      const std::size_t size = TakeVarint(at);
      const std::uint8_t* bytes = at;
      at += size;
      return Variant::Blob(sql::Bytes(bytes, bytes + size));
    }
  }
  return {};
}

// Moves `at` past the value there.
void Skip(const std::uint8_t*& at) {
  switch (static_cast<ValueType>(*at++)) {
    case ValueType::Null:
      return;
    case ValueType::Integer:
      TakeVarint(at);
      return;
    case ValueType::Float:
    case ValueType::Date:
      at += sizeof(double);
      return;
    case ValueType::Text:
    case ValueType::Blob: {
      // Only the length is read, so passing over a large blob copies nothing.
      const std::size_t size = TakeVarint(at);
      at += size;
      return;
    }
  }
}

std::unique_ptr<std::uint8_t[]> CopyOfBytes(const std::uint8_t* bytes, std::size_t size) {
  // A row without values has no block at all, only a null pointer and size 0.
  if (!size) return nullptr;
  auto copy = std::make_unique_for_overwrite<std::uint8_t[]>(size);
  std::memcpy(copy.get(), bytes, size);
  return copy;
}

}  // namespace

PackedRow::PackedRow(const std::vector<Variant>& values) {
  // Written here first, then copied to a block of its exact size.
  constexpr std::size_t kScratchKept = 64 * 1024;
  // Keeps its capacity between rows, which spares most of them the growing; being per thread, it
  // needs no lock.
  static thread_local std::vector<std::uint8_t> out;
  out.clear();
  for (const Variant& value : values) Pack(out, value);
  // Must come before the casts below, which would cut a larger size down to 32 bits.
  if (out.size() > std::numeric_limits<std::uint32_t>::max())
    throw std::length_error("a record's values take more than 4 GB");
  bytes_ = CopyOfBytes(out.data(), out.size());
  size_ = static_cast<std::uint32_t>(out.size());
  count_ = static_cast<std::uint32_t>(values.size());
  // A record holding a picture does not keep its room for every later one.
  if (out.capacity() > kScratchKept) std::vector<std::uint8_t>().swap(out);
}

PackedRow::PackedRow(const PackedRow& other)
    : bytes_(CopyOfBytes(other.bytes_.get(), other.size_)), size_(other.size_), count_(other.count_) {}

PackedRow& PackedRow::operator=(const PackedRow& other) {
  // The copy is made in full before it is moved in, so a failed allocation leaves this row as it
  // was.
  if (this != &other) *this = PackedRow(other);
  return *this;
}

// The source is left with a count of 0, so reading it gives nulls and does not follow the pointer
// it gave away.
PackedRow::PackedRow(PackedRow&& other) noexcept
    : bytes_(std::move(other.bytes_)),
      size_(std::exchange(other.size_, 0)),
      count_(std::exchange(other.count_, 0)) {}

PackedRow& PackedRow::operator=(PackedRow&& other) noexcept {
  bytes_ = std::move(other.bytes_);
  size_ = std::exchange(other.size_, 0);
  count_ = std::exchange(other.count_, 0);
  return *this;
}

Variant PackedRow::At(std::size_t index) const {
  // An index past the end reads as null, not as an error.
  if (index >= count_) return {};
  const std::uint8_t* at = bytes_.get();
  // The cost grows with the index; to read many values of a row, Unpacked saves the repeated
  // walks.
  for (std::size_t i = 0; i < index; ++i) Skip(at);
  return Unpack(at);
}

std::vector<Variant> PackedRow::Unpacked() const {
  std::vector<Variant> values;
  values.reserve(count_);
  const std::uint8_t* at = bytes_.get();
  for (std::uint32_t i = 0; i < count_; ++i) values.push_back(Unpack(at));
  return values;
}

}  // namespace duvka::dataset
