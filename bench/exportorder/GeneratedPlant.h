#pragma once
// A plant with years of orders for the benchmarks: the demo plant plus
// generated export orders of company 1 (open, with contract, so the list
// shows them at start), each with 20 items, 2 invoices and 4 containers,
// and one more order of 500 items on top (the highest number), each made by
// the head office. The orders are copies of demo order 700 and its rows,
// written set-based in one transaction.
//
//   std::filesystem::path folder = bench::GeneratedPlant(10000);  // a demo folder
//
// A plant may also hold generated direct purchase orders of company 1
// (PurchaseOrders): recent ones, issued over the last two weeks, that the
// purchase list shows at start, and older ones, issued over the years
// before, that it does not; copies of demo purchase order 901 and its items.
//
// Each size is made once and kept in the build tree (the benchmarks copy it
// before they change it); `duvka-bench-plant ORDERS FOLDER [RECENT OLDER]`
// makes one where a person wants it, e.g. as the demo host's folder.
#include <cstdint>
#include <filesystem>

namespace duvka::sql {
class Connection;
}

namespace duvka::bench {

inline constexpr int kItemsPerOrder = 20;
inline constexpr int kInvoicesPerOrder = 2;
inline constexpr int kContainersPerOrder = 4;
inline constexpr int kItemsOfTheLargeOrder = 500;

// The number of the first generated order; the large order is the last.
inline constexpr std::int64_t kFirstGeneratedOrder = 1000000;
std::int64_t LargeOrder(int orders);

struct PurchaseOrders {
  int recent = 0;
  int older = 0;
};

// Adds the purchase orders to the demo database of `connection` and moves
// the sequence of purchase items past them.
void AddPurchaseOrders(sql::Connection& connection, PurchaseOrders purchases);
// Removes the older ones of the purchase orders added, with their items.
void RemoveOlderPurchaseOrders(sql::Connection& connection, PurchaseOrders purchases);

// Adds the orders to the demo database of `connection` and moves the
// sequences of orders, items, invoices and containers past them.
void AddOrders(sql::Connection& connection, int orders);

// Inserts order `copy`, a copy of the row of order `order` (none of its items).
void CopyOrderRow(sql::Connection& connection, std::int64_t order, std::int64_t copy);

// A demo folder ("duvka.conf", "demo.db") with `orders` generated orders
// and `purchases`,
// made in `folder` when it does not hold one made since the server's schema
// or the program last changed; a folder that is not empty and holds no plant
// is refused.
void MakePlant(const std::filesystem::path& folder, int orders, PurchaseOrders purchases = {});

// The cached plant of `orders` orders (and `purchases`) in the build tree.
std::filesystem::path GeneratedPlant(int orders, PurchaseOrders purchases = {});

}  // namespace duvka::bench
