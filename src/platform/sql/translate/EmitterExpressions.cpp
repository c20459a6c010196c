// Expressions: names, operators and Oracle's functions as SQLite text.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "platform/sql/OracleError.h"
#include "platform/sql/TypeRules.h"
#include "platform/sql/translate/Chains.h"
#include "platform/sql/translate/Emitter.h"
#include "platform/sql/translate/RowCounts.h"

namespace duvka::sql {

using namespace ast;

namespace {

// Sets only the kind; the rest of the type keeps its defaults. Code that must keep a column's full
// type, such as MIN, MAX or a scalar subquery, assigns `type` as a whole afterwards.
Typed Of(std::string sql, ColumnKind kind) {
  Typed t;
  t.sql = std::move(sql);
  t.type.kind = kind;
  return t;
}

// Gives the dotted key the routine registry is searched by: the parts PKG and F become "PKG.F".
std::string Joined(const Name& name) {
  std::string out;
  for (const std::string& part : name) out += (out.empty() ? "" : ".") + part;
  return out;
}

bool IsNumeric(ColumnKind k) { return k == ColumnKind::Number; }

// Oracle compares a date with a text by reading the text as a date (in the
// session's format; ISO text and date binds stay as they are), and a number
// with a text (any text, or a bind) by reading the text as a number ("1,5"
// with ',' as the decimal character; ORA-01722 when it is none).
void Align(Typed& a, const ast::Expr& aExpr, Typed& b, const ast::Expr& bExpr) {
  // Unknown counts as text here, so a bind or a routine result beside a date is read as a date.
  // FixedText and Clob don't count and stay as they are.
  auto textual = [](const Typed& t) { return t.Kind() == ColumnKind::Text || t.Kind() == ColumnKind::Unknown; };
  // Narrower than the date test: of the operands of unknown type only a bind is converted. A
  // routine result, also Unknown, is compared with a number unchanged.
  auto asNumber = [](const Typed& t, const ast::Expr& e) {
    return t.Kind() == ColumnKind::Text || t.Kind() == ColumnKind::FixedText || e.kind == ExprKind::Bind;
  };
  // A bind is read once per run of the statement, not once per row it compares.
  auto convert = [](Typed& t, const ast::Expr& e, const char* function) {
    t.sql = e.kind == ExprKind::Bind ? std::string("(SELECT ") + function + "(" + t.sql + "))"
                                     : std::string(function) + "(" + t.sql + ")";
  };
  // Covers the NULL keyword and the empty string literal, which Expr also writes as NULL but with
  // kind Text. Without this test the latter would be wrapped in a conversion call.
  if (a.sql == "NULL" || b.sql == "NULL") return;
  // At most one side is converted, and the date cases come first. Two operands of the same kind,
  // two binds, or a date beside a number pass through unchanged.
  if (a.Kind() == ColumnKind::Date && textual(b)) convert(b, bExpr, "ora_to_date");
  else if (b.Kind() == ColumnKind::Date && textual(a)) convert(a, aExpr, "ora_to_date");
  else if (a.Kind() == ColumnKind::Number && asNumber(b, bExpr)) convert(b, bExpr, "ora_to_number");
  else if (b.Kind() == ColumnKind::Number && asNumber(a, aExpr)) convert(a, aExpr, "ora_to_number");
}

// Oracle functions whose SQLite counterpart takes the same arguments.
struct Mapping {
  // Compared exactly with the name in the tree, so it has to be written in upper case.
  const char* oracle;
  // An empty string means there is no function to call: the argument's own text is the result, as
  // for TO_CLOB.
  const char* sqlite;
  // Both bounds are inclusive; a count outside them raises ORA-00909. The lower bound must stay at
  // 1 or more, because Call reads the first argument's type without a further check.
  int minArgs, maxArgs;
  ColumnKind result;  // Unknown: the type of the first argument
};

// Searched from the top by Call, and the first entry with the name decides. GREATEST and LEAST
// need their minimum of two arguments: with a single one, SQLite's max and min are aggregates over
// rows instead of functions of their arguments.
constexpr std::array kMappings = {
    Mapping{"NVL", "coalesce", 2, 2, ColumnKind::Unknown},
    Mapping{"COALESCE", "coalesce", 2, 99, ColumnKind::Unknown},
    Mapping{"NULLIF", "nullif", 2, 2, ColumnKind::Unknown},
    Mapping{"GREATEST", "max", 2, 99, ColumnKind::Unknown},
    Mapping{"LEAST", "min", 2, 99, ColumnKind::Unknown},
    Mapping{"ABS", "abs", 1, 1, ColumnKind::Number},
    Mapping{"SIGN", "ora_sign", 1, 1, ColumnKind::Number},
    Mapping{"FLOOR", "ora_floor", 1, 1, ColumnKind::Number},
    Mapping{"CEIL", "ora_ceil", 1, 1, ColumnKind::Number},
    Mapping{"POWER", "ora_power", 2, 2, ColumnKind::Number},
    Mapping{"SQRT", "ora_sqrt", 1, 1, ColumnKind::Number},
    Mapping{"MOD", "ora_mod", 2, 2, ColumnKind::Number},
    Mapping{"UPPER", "ora_upper", 1, 1, ColumnKind::Text},
    Mapping{"LOWER", "ora_lower", 1, 1, ColumnKind::Text},
    Mapping{"INITCAP", "ora_initcap", 1, 1, ColumnKind::Text},
    Mapping{"SUBSTR", "ora_substr", 2, 3, ColumnKind::Text},
    Mapping{"INSTR", "ora_instr", 2, 4, ColumnKind::Number},
    Mapping{"LPAD", "ora_lpad", 2, 3, ColumnKind::Text},
    Mapping{"RPAD", "ora_rpad", 2, 3, ColumnKind::Text},
    Mapping{"TRIM", "ora_trim", 1, 1, ColumnKind::Text},
    Mapping{"LTRIM", "ora_ltrim", 1, 2, ColumnKind::Text},
    Mapping{"RTRIM", "ora_rtrim", 1, 2, ColumnKind::Text},
    Mapping{"REPLACE", "ora_replace", 2, 3, ColumnKind::Text},
    Mapping{"TRANSLATE", "ora_translate", 3, 3, ColumnKind::Text},
    Mapping{"LENGTH", "ora_length", 1, 1, ColumnKind::Number},
    Mapping{"CHR", "ora_chr", 1, 1, ColumnKind::Text},
    Mapping{"ASCII", "ora_ascii", 1, 1, ColumnKind::Number},
    Mapping{"TO_NUMBER", "ora_to_number", 1, 2, ColumnKind::Number},
    Mapping{"TO_DATE", "ora_to_date", 1, 2, ColumnKind::Date},
    Mapping{"ADD_MONTHS", "ora_add_months", 2, 2, ColumnKind::Date},
    Mapping{"LAST_DAY", "ora_last_day", 1, 1, ColumnKind::Date},
    Mapping{"MONTHS_BETWEEN", "ora_months_between", 2, 2, ColumnKind::Number},
    Mapping{"TO_CLOB", "", 1, 1, ColumnKind::Clob},
    Mapping{"HEXTORAW", "ora_hextoraw", 1, 1, ColumnKind::Blob},
    Mapping{"TO_CHAR", "ora_to_char", 1, 3, ColumnKind::Text},
    Mapping{"ROUND", "ora_round", 1, 2, ColumnKind::Unknown},
    Mapping{"TRUNC", "ora_trunc", 1, 2, ColumnKind::Unknown},
};

// These work both as plain aggregates and with OVER. Call tests for them before it looks at
// kMappings.
constexpr std::array kAggregates = {"COUNT", "SUM", "AVG", "MIN", "MAX"};
// Accepted only with OVER. Without it such a name matches no built-in case in Call and ends as a
// registered routine or as ORA-00904.
constexpr std::array kWindowOnly = {"ROW_NUMBER", "RANK", "DENSE_RANK", "LAG", "LEAD", "FIRST_VALUE", "LAST_VALUE", "NTILE"};

template <typename List>
bool Contains(const List& list, const std::string& name) {
  // `name == s` compares the characters, since one side is a std::string; comparing two const
  // char* would compare addresses.
  return std::find_if(list.begin(), list.end(), [&](const char* s) { return name == s; }) != list.end();
}

}  // namespace

// Writes the arguments in order, separated by commas. When `typed` is given it receives one entry
// per argument in the same order, which lets callers choose a function or a result type by the
// first argument.
std::string Emitter::Args(const ast::Expr& call, Scope& scope, std::vector<Typed>* typed) {
  std::string out;
  for (const ExprPtr& a : call.args) {
    Typed t = Expr(*a, scope);
    out += (out.empty() ? "" : ", ") + t.sql;
    if (typed) typed->push_back(std::move(t));
  }
  return out;
}

// Tries the name as written, then under the default schema: with default schema APP, PKG.F is
// looked up as "PKG.F" and then as "APP.PKG.F". The name that was found goes into the ora_call
// text as a literal, followed by the arguments. An empty result is no error here; ColumnRef and
// Call raise ORA-00904 themselves.
std::optional<Typed> Emitter::Routine(const Name& name, const std::vector<std::string>& args) {
  std::string full = Joined(name);
  if (!routines_.Find(full)) {
    full = catalog_.DefaultSchema() + "." + full;
    if (!routines_.Find(full)) return std::nullopt;
  }
  std::string sql = "ora_call(" + QuoteLiteral(full);
  for (const std::string& a : args) sql += ", " + a;
  // The result is Unknown, so arithmetic on it with + or - is left to functions that decide at run
  // time.
  return Of(sql + ")", ColumnKind::Unknown);
}

// Resolves a name by trying its meanings in a fixed order: sequence, ROWID, select-list alias,
// column, pseudo-column, name of the enclosing block, routine without arguments. The order decides
// which meaning wins when a name has several, so moving a step changes what existing statements
// mean.
Typed Emitter::ColumnRef(const ast::Expr& e, Scope& scope) {
  const Name& n = e.name;
  const std::string& last = n.back();
  // A sequence reference needs at least one part before NEXTVAL or CURRVAL. That part, with a
  // schema if there is one, is all that goes to the catalog: APP.SEQ.NEXTVAL looks up APP.SEQ.
  if (n.size() >= 2 && (last == "NEXTVAL" || last == "CURRVAL")) {
    std::optional<std::string> sequence = catalog_.ResolveSequence(Name(n.begin(), n.end() - 1));
    if (!sequence) throw OracleError(2289, "sequence does not exist");
    return Of(std::string(last == "NEXTVAL" ? "ora_nextval(" : "ora_currval(") + QuoteLiteral(*sequence) + ")", ColumnKind::Number);
  }
  // ROWID: the row's address in its table, usable in WHERE to find it again.
  if (last == "ROWID" && n.size() <= 2) {
    // A bare ROWID is taken only when the scope has exactly one source, since otherwise it
    // wouldn't say which table is meant. This has to come before the column search, which would
    // reject T.ROWID as an unknown column of T.
    for (const Source& source : scope.sources)
      if (n.size() == 1 ? scope.sources.size() == 1 : source.exposed == n[0]) return Of(source.qualifier + ".rowid", ColumnKind::Unknown);
  }
  // A select-list alias named by ORDER BY.
  if (n.size() == 1 && scope.output) {
    // An alias wins over a source column of the same name, as Oracle's ORDER BY has it. It is
    // written without a qualifier because it names a result column and not a table's column.
    for (const Column& c : *scope.output) {
      if (c.name != last) continue;
      Typed t;
      t.sql = QuoteName(c.name);
      t.type = c.type;
      return t;
    }
  }
  // Columns of the sources in scope, nearest scope first.
  for (const Scope* s = &scope; s; s = s->parent) {
    // Starts empty for each scope, so the same column name in an inner and an outer query is no
    // ambiguity: the inner one hides the outer.
    std::optional<Typed> found;
    for (const Source& source : s->sources) {
      bool qualified = n.size() >= 2;
      // Only the part just before the column is compared with the source. In APP.EMP.ID that is
      // EMP, and the schema part plays no role in the match.
      if (qualified && source.exposed != n[n.size() - 2]) continue;
      if (n.size() > 3) continue;
      for (const Column& c : source.columns) {
        if (c.name != last) continue;
        // Reached only by an unqualified name, because a qualified one stops at the first source
        // it matches. With ID in both A and B, plain ID raises ORA-00918 while A.ID does not.
        if (found) throw OracleError(918, "column ambiguously defined");
        Typed t;
        t.sql = source.qualifier + "." + QuoteName(c.name);
        t.type = c.type;
        found = t;
        break;
      }
      // Once the qualifier names a source, the column must be in it. The search doesn't go on to
      // an outer query or to a routine with the same qualifier.
      if (qualified && !found) throw OracleError(904, "\"" + n[n.size() - 2] + "\".\"" + last + "\": invalid identifier");
      if (qualified) break;
    }
    if (found) return *found;
  }
  // These words are tried after the columns, so a source column named USER or LEVEL is found
  // first. LEVEL outside CONNECT BY isn't an error yet and goes on to the block names and
  // routines.
  if (n.size() == 1) {
    if (last == "SYSDATE") return Of("ora_sysdate()", ColumnKind::Date);
    if (last == "USER") return Of("ora_user()", ColumnKind::Text);
    if (last == "ROWNUM") {
      // An empty `rownumSql` means that the clause being written has no row number to offer.
      // ROWNUM is then refused instead of being passed on as an ordinary name.
      if (scope.rownumSql.empty()) throw Unsupported("ROWNUM here");
      return Of(scope.rownumSql, ColumnKind::Number);
    }
    if (last == "LEVEL" && !scope.levelSql.empty()) return Of(scope.levelSql, ColumnKind::Number);
  }
  // The resolver is optional, and calling an empty std::function would throw. As it comes after
  // the columns, a column hides a variable of the same name, which is PL/SQL's rule too.
  if (blockNames_) {
    if (std::optional<BlockName> b = blockNames_(n)) return Of(binds_.Placeholder(b->bind), b->kind);
  }
  // Oracle lets a function without arguments be called without parentheses, so a name left over at
  // this point may be such a call.
  if (std::optional<Typed> routine = Routine(n, {})) return *routine;
  std::string shown;
  for (const std::string& part : n) shown += (shown.empty() ? "\"" : ".\"") + part + "\"";
  throw OracleError(904, shown + ": invalid identifier");
}

namespace {

// Recognises a NULL written in the statement, by its text. A column or bind that turns out null at
// run time isn't covered.
bool IsNull(const Typed& t) { return t.sql == "NULL"; }
bool IsTextual(ColumnKind k) { return k == ColumnKind::Text || k == ColumnKind::FixedText || k == ColumnKind::Clob; }

// An operand of * and /, or of + and - beside a number: text is read as a
// number in the session's format (ORA-01722 when it is none).
std::string AsNumber(const Typed& t) {
  // Unknown operands, such as binds, are wrapped as well, since their type shows only at run time.
  // A date is rejected while the statement is being translated.
  if (t.Kind() == ColumnKind::Number || IsNull(t)) return t.sql;
  if (t.Kind() == ColumnKind::Date) throw OracleError(932, "inconsistent datatypes: expected NUMBER got DATE");
  return "ora_to_number(" + t.sql + ")";
}

// An operand of ||: a date in the session's date format, a number with the
// session's decimal character.
std::string AsText(const Typed& t) {
  // Text and operands of unknown type go in unchanged; only a kind known to be a date or a number
  // gets a conversion.
  if (t.Kind() == ColumnKind::Date) return "ora_to_char_date(" + t.sql + ")";
  if (t.Kind() == ColumnKind::Number && !IsNull(t)) return "ora_to_char(" + t.sql + ")";
  return t.sql;
}

// True for an empty list of operators as well.
bool AllOf(const std::vector<std::string>& ops, std::initializer_list<std::string_view> set) {
  return std::all_of(ops.begin(), ops.end(), [&](const std::string& op) { return std::find(set.begin(), set.end(), op) != set.end(); });
}

// One operation of a chain that mixes dates, or operands whose type is
// known only at run time.
Typed Operation(const Typed& l, const std::string& op, const Typed& r) {
  // Concatenation can stand in a chain with + and -. For 1 + 2 || 'X' the first step gives (1 +
  // 2), a number, and this one gives ora_concat(ora_to_char((1 + 2)), 'X').
  if (op == "||") return Of("ora_concat(" + AsText(l) + ", " + AsText(r) + ")", ColumnKind::Text);
  if (op == "/") return Of("ora_div(" + AsNumber(l) + ", " + AsNumber(r) + ")", ColumnKind::Number);
  if (op == "*") return Of("(" + AsNumber(l) + " * " + AsNumber(r) + ")", ColumnKind::Number);
  // Text counts as a number when the case is chosen, so '2' + SYSDATE takes the date branch and
  // becomes ora_date_add(ora_sysdate(), ora_to_number('2')). The real kinds stay in `l` and `r`,
  // which AsNumber needs in order to wrap the text.
  ColumnKind lk = IsTextual(l.Kind()) ? ColumnKind::Number : l.Kind(), rk = IsTextual(r.Kind()) ? ColumnKind::Number : r.Kind();
  if (IsNumeric(lk) && IsNumeric(rk)) return Of("(" + AsNumber(l) + " " + op + " " + AsNumber(r) + ")", ColumnKind::Number);
  if (op == "+") {
    // With a date on one side of +, an operand of unknown type is taken as a number of days.
    // Subtraction can't settle it that way, since a date may be taken from a date.
    if (lk == ColumnKind::Date) return Of("ora_date_add(" + l.sql + ", " + AsNumber(r) + ")", ColumnKind::Date);
    // Addition may have the date on the right; the operands are swapped because ora_date_add takes
    // the date first.
    if (rk == ColumnKind::Date) return Of("ora_date_add(" + r.sql + ", " + AsNumber(l) + ")", ColumnKind::Date);
    // No date is known here and at least one side is Unknown, for instance :A + 1. Whether the sum
    // is a date or a number is left to ora_add, so the result is Unknown too.
    return Of("ora_add(" + l.sql + ", " + r.sql + ")", ColumnKind::Unknown);
  }
  if (lk == ColumnKind::Date && rk == ColumnKind::Date) return Of("ora_date_diff(" + l.sql + ", " + r.sql + ")", ColumnKind::Number);
  // Subtracting days is adding their negative. The parentheses make the minus apply to the whole
  // operand.
  if (lk == ColumnKind::Date && IsNumeric(rk)) return Of("ora_date_add(" + l.sql + ", -(" + AsNumber(r) + "))", ColumnKind::Date);
  if (rk == ColumnKind::Date && IsNumeric(lk)) throw OracleError(932, "inconsistent datatypes: expected NUMBER got DATE");
  // Also takes a date minus an operand of unknown type: SYSDATE - :X is a number if :X is a date,
  // and a date if :X is a number.
  return Of("ora_sub(" + l.sql + ", " + r.sql + ")", ColumnKind::Unknown);
}

}  // namespace

// Handles a whole chain at once: `args` holds the operands and `ops` the operators between them,
// so ops[i - 1] stands before args[i]. Chains of only ||, of only * and /, or of + and - over
// numbers are written flat; the others are built up pair by pair through Operation.
Typed Emitter::Arithmetic(const ast::Expr& e, Scope& scope) {
  std::vector<Typed> terms;
  for (const ExprPtr& a : e.args) terms.push_back(Expr(*a, scope));
  const std::vector<std::string>& ops = e.ops;
  if (AllOf(ops, {"||"})) {
    std::vector<std::string> args;
    for (const Typed& t : terms) args.push_back(AsText(t));
    return Of(ChainedCall("ora_concat", std::move(args)), ColumnKind::Text);
  }
  // One operand that is a date or of unknown type is enough to turn this off, since + and - then
  // may not mean plain addition. A written NULL counts as numeric.
  bool numeric = std::all_of(terms.begin(), terms.end(), [](const Typed& t) {
    return t.Kind() == ColumnKind::Number || IsTextual(t.Kind()) || IsNull(t);
  });
  // No check of the operands is needed for * and /, which have no date meaning: AsNumber converts
  // unknown types and raises ORA-00932 for a date.
  bool multiplicative = AllOf(ops, {"*", "/"});
  if (multiplicative || (numeric && AllOf(ops, {"+", "-"}))) {
    // `joins` is one shorter than `sql`. A / 2 * B over number columns gives the terms A,
    // ora_divisor(2), B and the joins " / ", " * ".
    std::vector<std::string> sql, joins;
    for (std::size_t i = 0; i < terms.size(); ++i) {
      std::string term = AsNumber(terms[i]);
      if (i > 0) {
        // A divisor of zero raises ORA-01476; a whole divisor never truncates.
        if (ops[i - 1] == "/") term = "ora_divisor(" + term + ")";
        joins.push_back(" " + ops[i - 1] + " ");
      }
      sql.push_back(std::move(term));
    }
    // The last two arguments are the neutral value and the operator that goes with it: multiplying
    // by 1 or adding 0 leaves a result unchanged.
    return Of(Chained(std::move(sql), std::move(joins), multiplicative ? "1" : "0", multiplicative ? " * " : " + "),
              ColumnKind::Number);
  }
  // Works from left to right, and the type of each step decides the next one. For dates D and E, D
  // + 1 - E first gives ora_date_add(D, 1), a date, so the second step is ora_date_diff and the
  // result a number.
  Typed result = terms[0];
  for (std::size_t i = 1; i < terms.size(); ++i) result = Operation(result, ops[i - 1], terms[i]);
  return result;
}

// Only a name of one part can be a built-in function; PKG.NVL goes straight to the routines. A
// built-in is found before a registered routine of the same name.
Typed Emitter::Call(const ast::Expr& e, Scope& scope) {
  const Name& n = e.name;
  const std::string& name = n.back();
  std::size_t argc = e.args.size();
  if (n.size() == 1) {
    if (e.over) {
      if (!Contains(kAggregates, name) && !Contains(kWindowOnly, name)) throw Unsupported(name + " OVER (...)");
      std::vector<Typed> typed;
      // With * no argument is translated, so `typed` stays empty; the choice of the result type
      // below allows for that.
      std::string sql = name + "(" + (e.distinct ? "DISTINCT " : "") + (e.star ? "*" : Args(e, scope, &typed)) + ") OVER (";
      std::string window;
      if (!e.over->partitionBy.empty()) {
        window += "PARTITION BY ";
        for (std::size_t i = 0; i < e.over->partitionBy.size(); ++i)
          window += (i ? ", " : "") + Expr(*e.over->partitionBy[i], scope).sql;
      }
      // The blank is needed only after a PARTITION BY; with ORDER BY alone the window starts
      // directly with it.
      if (!e.over->orderBy.empty()) window += (window.empty() ? "" : " ") + std::string("ORDER BY ") + OrderBy(e.over->orderBy, scope);
      if (!e.over->frame.empty()) throw Unsupported("window frame clause");
      // MIN, MAX, LAG, LEAD, FIRST_VALUE and LAST_VALUE give values of their argument's type.
      bool sameType = name == "MIN" || name == "MAX" || name == "LAG" || name == "LEAD" || name == "FIRST_VALUE" || name == "LAST_VALUE";
      // Number fits the counts, ranks, sums and averages. For the functions that hand on a value
      // the whole type of the first argument replaces it.
      Typed result = Of(sql + window + ")", ColumnKind::Number);
      if (sameType) result.type = typed.empty() ? ColumnType{} : typed[0].type;
      return result;
    }
    if (Contains(kAggregates, name)) {
      std::vector<Typed> typed;
      std::string args = e.star ? "*" : Args(e, scope, &typed);
      Typed t = Of(name + "(" + (e.distinct ? "DISTINCT " : "") + args + ")", ColumnKind::Number);
      // The smallest or largest date is still a date, so MIN and MAX take over the argument's full
      // type. That lets a comparison or a subtraction with the result be treated as one on dates.
      if ((name == "MIN" || name == "MAX") && !typed.empty()) t.type = typed[0].type;
      return t;
    }
    if (name == "DECODE") {
      if (argc < 3) throw OracleError(938, "not enough arguments for function");
      Typed subject = Expr(*e.args[0], scope);
      std::string sql = "CASE";
      ColumnKind kind = ColumnKind::Unknown;
      std::size_t i = 1;
      // Pairs start at index 1, and a last argument without a partner is the default. DECODE(X, 1,
      // 'A', 2, 'B', 'C') has six arguments: pairs at 1 and 3, then index 5 becomes the ELSE.
      // Without 'C' there is no ELSE and no match gives NULL.
      for (; i + 1 < argc; i += 2) {
        Typed search = Expr(*e.args[i], scope);
        Typed result = Expr(*e.args[i + 1], scope);
        // The first result of a known kind sets the kind of the whole expression; a NULL or a bind
        // in front of it is passed over.
        if (kind == ColumnKind::Unknown) kind = result.Kind();
        // IS and not =, because DECODE treats two nulls as equal. With = a NULL search value would
        // never match.
        sql += " WHEN " + subject.sql + " IS " + search.sql + " THEN " + result.sql;
      }
      if (i < argc) sql += " ELSE " + Expr(*e.args[i], scope).sql;
      return Of(sql + " END", kind);
    }
    if (name == "NVL2") {
      if (argc != 3) throw OracleError(909, "invalid number of arguments");
      Typed a = Expr(*e.args[0], scope), b = Expr(*e.args[1], scope), c = Expr(*e.args[2], scope);
      // The kind is that of the second argument, the value used when the first isn't null.
      return Of("CASE WHEN " + a.sql + " IS NOT NULL THEN " + b.sql + " ELSE " + c.sql + " END", b.Kind());
    }
    if (name == "WM_CONCAT") {
      if (argc != 1) throw OracleError(909, "invalid number of arguments");
      // No separator is passed: SQLite's default is the comma, and it allows DISTINCT only in
      // aggregates with a single argument.
      return Of(std::string("group_concat(") + (e.distinct ? "DISTINCT " : "") + Args(e, scope) + ")", ColumnKind::Clob);
    }
    if (name == "LISTAGG") {
      if (argc < 1 || argc > 2) throw OracleError(909, "invalid number of arguments");
      std::string value = Expr(*e.args[0], scope).sql;
      // The separator's place is always filled, with NULL when none was given, so that the sort
      // keys start at the third argument.
      std::string sql = "ora_listagg(" + value + ", " + (argc == 2 ? Expr(*e.args[1], scope).sql : "NULL");
      for (const OrderItem& o : e.withinGroup) {
        std::string key = Expr(*o.expr, scope).sql;
        // Each sort key travels as two arguments, the value and a flag that is 1 for descending.
        // LISTAGG(N, ',') WITHIN GROUP (ORDER BY D DESC) becomes ora_listagg(N, ',', D, 1), apart
        // from the column qualifiers.
        sql += ", " + key + (o.descending ? ", 1" : ", 0");
      }
      return Of(sql + ")", ColumnKind::Text);
    }
    for (const Mapping& m : kMappings) {
      if (name != m.oracle) continue;
      if (static_cast<int>(argc) < m.minArgs || static_cast<int>(argc) > m.maxArgs)
        throw OracleError(909, "invalid number of arguments");
      std::vector<Typed> typed;
      std::string args = Args(e, scope, &typed);
      // Functions such as NVL take the kind of their first argument, so NVL(:A, 0) stays Unknown.
      ColumnKind kind = m.result == ColumnKind::Unknown ? typed[0].Kind() : m.result;
      std::string function = m.sqlite;
      // A first argument known to be a date selects the date variant: TRUNC(SYSDATE) becomes
      // ora_trunc_date(ora_sysdate()).
      if ((name == "TRUNC" || name == "ROUND" || name == "TO_CHAR") && typed[0].Kind() == ColumnKind::Date)
        function += "_date";
      // For a first argument not known to be a date, a string literal in second place is read as a
      // date format, since a number of digits would be numeric. TRUNC(:D, 'MM') thus becomes
      // ora_trunc_date and its result a date. A bind in second place doesn't decide this and
      // leaves the numeric function.
      if ((name == "TRUNC" || name == "ROUND") && typed[0].Kind() != ColumnKind::Date && argc == 2 &&
          e.args[1]->kind == ExprKind::String)
        function += "_date", kind = ColumnKind::Date;
      if (function.empty()) return Of(args, kind);
      return Of(function + "(" + args + ")", kind);
    }
  }
  // Past the built-ins only routines are left, and those take neither * nor DISTINCT.
  if (e.star || e.distinct) throw OracleError(904, "\"" + name + "\": invalid identifier");
  std::vector<std::string> args;
  for (const ExprPtr& a : e.args) args.push_back(Expr(*a, scope).sql);
  if (std::optional<Typed> routine = Routine(n, args)) return *routine;
  // Asked only after the routine lookup, so a registered routine with one of these names is still
  // called. The rfind from position 0 tests for the prefix.
  if (n.size() == 1 && (name == "SYS_GUID" || name.rfind("REGEXP_", 0) == 0 || name == "XMLAGG"))
    throw Unsupported(name);
  std::string shown;
  for (const std::string& part : n) shown += (shown.empty() ? "\"" : ".\"") + part + "\"";
  throw OracleError(904, shown + ": invalid identifier");
}

// Translates one node and, by recursion, what lies below it. Every result carries a kind, by which
// the enclosing node chooses conversions and functions. Conditions are given as Number, since
// SQLite's truth values are 0 and 1.
Typed Emitter::Expr(const ast::Expr& e, Scope& scope) {
  switch (e.kind) {
    case ExprKind::Number:
      // The converted double serves only for the range check. The literal goes out as it was
      // written, so no digits are lost on the way.
      CheckNumberRange(std::strtod(e.text.c_str(), nullptr));
      return Of(e.text, ColumnKind::Number);
    case ExprKind::String:
      // The empty string is NULL.
      return Of(e.text.empty() ? "NULL" : QuoteLiteral(e.text), ColumnKind::Text);
    case ExprKind::Null:
      return Of("NULL", ColumnKind::Unknown);
    case ExprKind::Bind:
      // The kind of a bind is open during translation. Align, AsNumber and Operation each have
      // their own treatment for that.
      return Of(binds_.Placeholder(e.text), ColumnKind::Unknown);
    case ExprKind::Column:
      return ColumnRef(e, scope);
    case ExprKind::Star:
      // A * as an argument, as in COUNT(*), doesn't come this way: the call carries it as a flag.
      throw OracleError(936, "missing expression");
    case ExprKind::Unary: {
      if (e.text == "PRIOR") {
        if (scope.priorQualifier.empty()) throw OracleError(936, "PRIOR outside CONNECT BY");
        // PRIOR names the columns of the row one level up.
        Scope prior = scope;
        // Changes a copy of the scope, so names outside the PRIOR operand keep their own
        // qualifier. In PRIOR ID = MGR only ID is read from the row one level up.
        for (Source& s : prior.sources) s.qualifier = scope.priorQualifier;
        // Makes a PRIOR inside another PRIOR raise the error above.
        prior.priorQualifier.clear();
        return Expr(*e.args[0], prior);
      }
      Typed operand = Expr(*e.args[0], scope);
      if (e.text == "NOT") return Of("(NOT " + operand.sql + ")", ColumnKind::Number);
      // The blank after the minus matters: two minus signs in a row would start an SQL comment.
      if (e.text == "-") return Of("(- " + operand.sql + ")", ColumnKind::Number);
      return operand;
    }
    case ExprKind::Binary: {
      const std::string& op = e.text;
      if (op == "||" || op == "+" || op == "-" || op == "*" || op == "/") return Arithmetic(e, scope);
      if (op == "AND" || op == "OR") {
        std::vector<std::string> terms;
        for (const ExprPtr& a : e.args) terms.push_back(Expr(*a, scope).sql);
        // AND and OR join all their terms flat with the one operator, and no neutral value is
        // given.
        return Of(Chained(std::move(terms), std::vector<std::string>(e.ops.size(), " " + op + " "), "", ""), ColumnKind::Number);
      }
      Typed l = Expr(*e.args[0], scope), r = Expr(*e.args[1], scope);
      // Has to run before the text is put together, since it rewrites the SQL of either operand.
      Align(l, *e.args[0], r, *e.args[1]);
      return Of("(" + l.sql + " " + op + " " + r.sql + ")", ColumnKind::Number);
    }
    case ExprKind::Call:
      return Call(e, scope);
    // `args` is one flat list: the operand if there is one, the WHEN and THEN pairs, then the
    // ELSE. For CASE X WHEN 1 THEN 'A' ELSE 'B' END it holds four entries; `i` starts at 1 and
    // `pairsEnd` is 3, which leaves one pair.
    case ExprKind::Case: {
      std::string sql = "CASE";
      std::size_t i = 0;
      if (e.hasOperand) sql += " " + Expr(*e.args[i++], scope).sql;
      std::size_t pairsEnd = e.args.size() - (e.hasElse ? 1 : 0);
      ColumnKind kind = ColumnKind::Unknown;
      for (; i < pairsEnd; i += 2) {
        sql += " WHEN " + Expr(*e.args[i], scope).sql;
        Typed result = Expr(*e.args[i + 1], scope);
        // As in DECODE, the first result with a known kind decides.
        if (kind == ColumnKind::Unknown) kind = result.Kind();
        sql += " THEN " + result.sql;
      }
      if (e.hasElse) sql += " ELSE " + Expr(*e.args.back(), scope).sql;
      return Of(sql + " END", kind);
    }
    case ExprKind::Subquery: {
      std::vector<Column> columns;
      // Passing this scope as the parent lets the subquery name columns of the enclosing query.
      std::string sql = Compound(*e.query, &scope, &columns);
      // A scalar subquery gives its one row's value, NULL without rows, and
      // ORA-01427 with more than one (counted only where a second row can be).
      if (columns.size() != 1) return Of("(" + sql + ")", ColumnKind::Unknown);
      Typed t = Of(YieldsOneRowAtMost(*e.query) ? "(" + sql + ")"
                                                : "(SELECT ora_single(" + QuoteName(columns[0].name) + ") FROM (" + sql + "))",
                   ColumnKind::Unknown);
      // Replaces the Unknown set above with the column's full type, so a subquery that yields a
      // date is compared and calculated with as a date.
      t.type = columns[0].type;
      return t;
    }
    case ExprKind::Exists:
      // No columns are collected, because only the presence of a row counts.
      return Of(std::string(e.negated ? "(NOT EXISTS (" : "(EXISTS (") + Compound(*e.query, &scope, nullptr) + "))", ColumnKind::Number);
    case ExprKind::In: {
      std::string sql = "(" + Expr(*e.args[0], scope).sql;
      sql += e.negated ? " NOT IN (" : " IN (";
      if (e.query) {
        sql += Compound(*e.query, &scope, nullptr);
      } else {
        // The list starts at index 1, since args[0] is the value being looked for. With a subquery
        // that value may be a List, giving a row value such as (A, B).
        for (std::size_t i = 1; i < e.args.size(); ++i) sql += (i > 1 ? ", " : "") + Expr(*e.args[i], scope).sql;
      }
      return Of(sql + "))", ColumnKind::Number);
    }
    case ExprKind::Between:
    {
      Typed value = Expr(*e.args[0], scope), low = Expr(*e.args[1], scope), high = Expr(*e.args[2], scope);
      // Each bound is matched with the value separately, so a date column with two text bounds
      // gets ora_to_date around both.
      Align(value, *e.args[0], low, *e.args[1]);
      Align(value, *e.args[0], high, *e.args[2]);
      return Of("(" + value.sql + (e.negated ? " NOT BETWEEN " : " BETWEEN ") + low.sql + " AND " + high.sql + ")", ColumnKind::Number);
    }
    case ExprKind::Like: {
      Typed value = Expr(*e.args[0], scope), pattern = Expr(*e.args[1], scope);
      std::string sql = "(" + value.sql + (e.negated ? " NOT LIKE " : " LIKE ") + pattern.sql;
      // The third operand is there only if the statement has an ESCAPE clause.
      if (e.args.size() > 2) sql += " ESCAPE " + Expr(*e.args[2], scope).sql;
      return Of(sql + ")", ColumnKind::Number);
    }
    case ExprKind::IsNull:
      return Of("(" + Expr(*e.args[0], scope).sql + (e.negated ? " IS NOT NULL)" : " IS NULL)"), ColumnKind::Number);
    case ExprKind::List: {
      std::string sql;
      for (const ExprPtr& a : e.args) sql += (sql.empty() ? "" : ", ") + Expr(*a, scope).sql;
      // The parentheses make this a row value in SQLite, for comparisons of several columns at
      // once.
      return Of("(" + sql + ")", ColumnKind::Unknown);
    }
    case ExprKind::Extract: {
      static constexpr std::array kFields = {"YEAR", "MONTH", "DAY", "HOUR", "MINUTE", "SECOND"};
      // The field goes to ora_extract as a string, so only names from this list are let through.
      if (!Contains(kFields, e.text)) throw Unsupported("EXTRACT(" + e.text + ")");
      return Of("ora_extract(" + QuoteLiteral(e.text) + ", " + Expr(*e.args[0], scope).sql + ")", ColumnKind::Number);
    }
    case ExprKind::Cast: {
      Typed operand = Expr(*e.args[0], scope);
      ColumnType type = ParseColumnType(e.text);
      if (type.kind == ColumnKind::Number) return Of("ora_to_number(" + operand.sql + ")", ColumnKind::Number);
      if (type.kind == ColumnKind::Text || type.kind == ColumnKind::FixedText) return Of("ora_to_char(" + operand.sql + ")", ColumnKind::Text);
      if (type.kind == ColumnKind::Date) return Of(operand.sql, ColumnKind::Date);
      throw Unsupported("CAST AS " + e.text);
    }
  }
  // Reached only if `kind` holds a value that no case handles; each case above returns or throws.
  throw OracleError(936, "missing expression");
}

}  // namespace duvka::sql
