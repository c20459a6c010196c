#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/dataset/PackedRow.h"

namespace duvka::dataset {
namespace {

// Every kind of value, at the edges of how it is written: numbers of one to
// ten bytes, negative ones, texts empty and long, with a zero byte and
// accents, bytes that look like lengths.
std::vector<Variant> EveryKindOfValue() {
  return {
      Variant{},
      Variant::Integer(0),
      Variant::Integer(1),
      Variant::Integer(-1),
      Variant::Integer(63),
      Variant::Integer(-64),
      Variant::Integer(64),
      Variant::Integer(1000000),
      Variant::Integer(std::numeric_limits<std::int64_t>::max()),
      Variant::Integer(std::numeric_limits<std::int64_t>::min()),
      Variant::Float(0.5),
      Variant::Float(-0.0),
      Variant::Float(1e300),
      Variant::Date(45000.75),
      Variant::Date(0),
      Variant::Text(""),
      Variant::Text("E"),
      Variant::Text("Açougue São João"),
      Variant::Text(std::string("a\0b", 3)),
      Variant::Text(std::string(500, 'x')),
      Variant::Text(std::string(70000, 'y')),
      Variant::Blob({}),
      Variant::Blob({0x80, 0xff, 0x00, 0x7f}),
      Variant{},
  };
}

TEST(PackedRowTest, GivesBackEveryValueAsItWasByPositionAndAllTogether) {
  const std::vector<Variant> values = EveryKindOfValue();
  const PackedRow row(values);
  ASSERT_EQ(row.Count(), values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(row.At(i), values[i]);
    EXPECT_EQ(row.At(i).Type(), values[i].Type());
  }
  EXPECT_EQ(row.Unpacked(), values);
  EXPECT_TRUE(std::signbit(row.At(11).AsFloat()));
  EXPECT_TRUE(row.At(values.size()).IsNull());
  EXPECT_TRUE(row.At(values.size() + 100).IsNull());
}

TEST(PackedRowTest, CopiesAndMovesKeepTheValuesAndLeaveTheSourceEmpty) {
  const std::vector<Variant> values = EveryKindOfValue();
  PackedRow row(values);
  PackedRow copy = row;
  EXPECT_EQ(copy.Unpacked(), values);
  PackedRow& same = copy;
  copy = same;
  EXPECT_EQ(copy.Unpacked(), values);

  PackedRow moved = std::move(row);
  EXPECT_EQ(moved.Unpacked(), values);
  EXPECT_TRUE(row.Empty());  // NOLINT(bugprone-use-after-move): a moved row is empty
  EXPECT_TRUE(row.Unpacked().empty());

  PackedRow other({Variant::Integer(7)});
  other = std::move(moved);
  EXPECT_EQ(other.Unpacked(), values);
  other = PackedRow{};
  EXPECT_TRUE(other.Empty());
  EXPECT_TRUE(other.At(0).IsNull());
}

TEST(PackedRowTest, ARowOfNullsOrOfNoValuesIsKeptAsSuch) {
  const PackedRow nulls(std::vector<Variant>(3));
  EXPECT_FALSE(nulls.Empty());
  EXPECT_EQ(nulls.Unpacked(), std::vector<Variant>(3));
  const PackedRow none(std::vector<Variant>{});
  EXPECT_TRUE(none.Empty());
  EXPECT_EQ(PackedRow(none).Count(), 0u);
}

// A list of orders holds its rows in about what their data weighs: a row of
// 100 values, half of them null, the rest short codes, numbers and dates,
// and one text of 500 characters, takes under 1 KB (as 100 values of their
// own it took about 5 KB).
TEST(PackedRowTest, ARowTakesAboutWhatItsDataWeighs) {
  std::vector<Variant> values;
  for (int i = 0; i < 50; ++i) values.emplace_back();
  for (int i = 0; i < 20; ++i) values.push_back(Variant::Integer(1000000 + i));
  for (int i = 0; i < 20; ++i) values.push_back(Variant::Text("COD" + std::to_string(i)));
  for (int i = 0; i < 9; ++i) values.push_back(Variant::Date(45000 + i));
  values.push_back(Variant::Text(std::string(500, 'p')));
  const PackedRow row(values);
  const std::vector<Variant> back = row.Unpacked();
  EXPECT_EQ(back, values);
  EXPECT_LT(sizeof row + row.Bytes(), 1024u);
}

}  // namespace
}  // namespace duvka::dataset
