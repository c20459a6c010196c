// Functions that need the session: USER, sequences (NEXTVAL, CURRVAL),
// native server routines, the LISTAGG and scalar-subquery aggregates and the
// CONNECT BY guard.
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/sql/Connection.h"
#include "platform/sql/Database.h"
#include "platform/sql/functions/Functions.h"
#include "platform/sql/functions/SqliteValues.h"

namespace duvka::sql {
namespace {

using fn::Conn;

// What one LISTAGG group collects. The arguments are text, separator, then pairs of sort key and
// descending flag, so keys[k] of every item belongs to descending[k].
struct ListAgg {
  struct Item {
    std::vector<Value> keys;
    std::string text;
  };
  std::vector<Item> items;
  std::vector<bool> descending;
  std::string separator;
};

// The state of ora_single, zeroed by SQLite.
struct Single {
  // A copy owned by this state; the final step frees it.
  sqlite3_value* value;
  int rows;
};

// Orders two sort keys, with null after everything else and two nulls equal. A descending key
// reverses the result, which puts nulls first. Numbers compare as doubles; when either side is not
// a number, both compare as text.
int Compare(const Value& a, const Value& b) {
  if (a.IsNull() || b.IsNull()) return a.IsNull() == b.IsNull() ? 0 : a.IsNull() ? 1 : -1;
  if (a.IsNumber() && b.IsNumber()) return a.AsFloat() < b.AsFloat() ? -1 : a.AsFloat() > b.AsFloat();
  std::string x = a.AsText(), y = b.AsText();
  return x < y ? -1 : x > y;
}

}  // namespace

// Functions given `conn` reach the connection through SQLite's user data, so it must outlive their
// registration. The two aggregates keep their state in memory that SQLite hands out per group.
void RegisterSessionFunctions(sqlite3* db, Connection& conn) {
  fn::Add(db, "ora_user", 0, [](sqlite3_context* ctx, int, sqlite3_value**) {
    fn::ResultText(ctx, Conn(ctx).GetSession().user);
  }, &conn);
  fn::Add(db, "ora_nextval", 1, [](sqlite3_context* ctx, int, sqlite3_value** argv) {
    Connection& c = Conn(ctx);
    // Not deterministic, as it is registered with `conn`: SQLite must not reuse one result for
    // several calls.
    sqlite3_result_int64(ctx, c.Sequences().Next(c.Handle(), *fn::Text(argv[0])));
  }, &conn);
  fn::Add(db, "ora_currval", 1, [](sqlite3_context* ctx, int, sqlite3_value** argv) {
    std::string sequence = *fn::Text(argv[0]);
    if (const auto current = Conn(ctx).Sequences().Current(sequence)) return sqlite3_result_int64(ctx, *current);
    // The message leaves out the part before the dot: "S.SEQ" gives "SEQ". Without a dot, find
    // returns npos and npos + 1 wraps to 0, so the whole name stays.
    throw OracleError(8002, "sequence " + sequence.substr(sequence.find('.') + 1) + ".CURRVAL is not yet defined in this session");
  }, &conn);
  // Takes any number of arguments: the first names the routine and the rest become its parameters
  // in order. An unknown name raises ORA-06550.
  fn::Add(db, "ora_call", -1, [](sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    Connection& c = Conn(ctx);
    std::string name = *fn::Text(argv[0]);
    const Routine* routine = c.Db().Routines().Find(name);
    if (!routine) throw OracleError(6550, "PLS-00201: identifier '" + name + "' must be declared");
    std::vector<Value> args;
    for (int i = 1; i < argc; ++i) args.push_back(fn::ToValue(argv[i]));
    CallContext call(c);
    fn::ResultValue(ctx, (*routine)(call, args));
  }, &conn);
  fn::Add(db, "ora_connect_level", 1, [](sqlite3_context* ctx, int, sqlite3_value** argv) {
    std::int64_t level = sqlite3_value_int64(argv[0]);
    // Level 10000 still passes and 10001 raises, which ends a recursion that cyclic data would
    // keep going.
    if (level > 10000) throw OracleError(1436, "CONNECT BY loop in user data");
    sqlite3_result_int64(ctx, level);
  });
  // The value of a scalar subquery: its one row's; a second row is ORA-01427.
  fn::AddAggregate(db, "ora_single", 1,
      [](sqlite3_context* ctx, int, sqlite3_value** argv) {
        auto* state = static_cast<Single*>(sqlite3_aggregate_context(ctx, sizeof(Single)));
        if (!state) return sqlite3_result_error_nomem(ctx);
        // The memory starts zeroed, so rows is 0 on the first row. The count rises even on the
        // failing row, which tells the final step not to give a result.
        if (state->rows++ > 0) {
          sqlite3_result_error(ctx, OracleError(1427, "single-row subquery returns more than one row").what(), -1);
          return;
        }
        // SQLite's argument is valid only during this call, so the value must be duplicated to
        // last until the final step.
        state->value = sqlite3_value_dup(argv[0]);
      },
      [](sqlite3_context* ctx) {
        // Size 0 asks for the state without creating it; a subquery with no rows has none and
        // gives null.
        auto* state = static_cast<Single*>(sqlite3_aggregate_context(ctx, 0));
        if (!state || !state->value) return sqlite3_result_null(ctx);
        // SQLite runs the final step even after a failed one, so the copy is freed in both cases,
        // but only a single row sets a result. sqlite3_result_value copies, so freeing afterwards
        // is correct.
        if (state->rows == 1) sqlite3_result_value(ctx, state->value);
        sqlite3_value_free(state->value);
      });
  fn::AddAggregate(db, "ora_listagg", -1,
      [](sqlite3_context* ctx, int argc, sqlite3_value** argv) {
        // SQLite releases this memory without running destructors, so it holds only a pointer and
        // the ListAgg lives on the heap until the final step.
        auto** state = static_cast<ListAgg**>(sqlite3_aggregate_context(ctx, sizeof(ListAgg*)));
        if (!state) throw OracleError(4030, "out of process memory");
        if (!*state) {
          *state = new ListAgg;
          (*state)->separator = fn::Text(argv[1]).value_or("");
          // The separator and directions are read from the first row only. With two keys, the keys
          // are arguments 2 and 4 and their flags 3 and 5.
          for (int i = 3; i < argc; i += 2) (*state)->descending.push_back(sqlite3_value_int(argv[i]) != 0);
        }
        auto text = fn::Text(argv[0]);
        // Null texts are skipped and add no separator. The state already exists, so a group of
        // nulls reaches the final step with no items and gives null.
        if (!text) return;
        ListAgg::Item item{{}, *text};
        for (int i = 2; i < argc; i += 2) item.keys.push_back(fn::ToValue(argv[i]));
        (*state)->items.push_back(std::move(item));
      },
      [](sqlite3_context* ctx) {
        auto** state = static_cast<ListAgg**>(sqlite3_aggregate_context(ctx, 0));
        if (!state || !*state) return sqlite3_result_null(ctx);
        // Takes ownership, so the list is deleted even when ResultText throws for a text over the
        // limit.
        std::unique_ptr<ListAgg> agg(*state);
        // The first key that differs decides. Rows equal in every key keep the order in which they
        // arrived, which is why the sort is stable.
        std::stable_sort(agg->items.begin(), agg->items.end(), [&](const ListAgg::Item& a, const ListAgg::Item& b) {
          for (std::size_t k = 0; k < a.keys.size(); ++k) {
            int c = Compare(a.keys[k], b.keys[k]);
            if (c != 0) return agg->descending[k] ? c > 0 : c < 0;
          }
          return false;
        });
        std::string out;
        for (std::size_t i = 0; i < agg->items.size(); ++i) out += (i ? agg->separator : "") + agg->items[i].text;
        fn::ResultText(ctx, out);
      });
}

}  // namespace duvka::sql
