#pragma once
// The syntax tree of the Oracle SQL subset the server understands.
#include <memory>
#include <string>
#include <vector>

namespace duvka::sql::ast {

struct Expr;
struct Select;
using ExprPtr = std::unique_ptr<Expr>;
using ExprList = std::vector<ExprPtr>;
using Name = std::vector<std::string>;  // dotted parts, upper-cased unless quoted

enum class ExprKind {
  Number,     // text
  String,     // text
  Null,
  Bind,       // text: the bind name
  Column,     // name (1 to 3 parts), outer: marked (+)
  Star,       // name: qualifier parts, empty for a bare *
  Unary,      // text: "-", "+", "NOT", "PRIOR"; args[0]
  Binary,     // args[0] ops[0] args[1] ops[1] ... : a comparison (one operator), or a chain of
              // one precedence level (AND; OR; + - ||; * /) kept flat; text: ops[0]
  Call,       // name; args; distinct; star (COUNT(*)); over; withinGroup
  Case,       // args: [operand] when, then, ..., [else]; hasOperand, hasElse
  Subquery,   // query
  Exists,     // query; negated
  In,         // args[0] IN (args[1..]) or IN query; negated
  Between,    // args[0] BETWEEN args[1] AND args[2]; negated
  Like,       // args[0] LIKE args[1] [ESCAPE args[2]]; negated
  IsNull,     // args[0]; negated
  List,       // (a, b, ...)
  Extract,    // text: field; args[0]
  Cast,       // text: type; args[0]
};

struct OrderItem {
  ExprPtr expr;
  bool descending = false;
  std::string nulls;  // "", "FIRST", "LAST"
};

struct Window {
  ExprList partitionBy;
  std::vector<OrderItem> orderBy;
  std::string frame;  // "ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW", as written
};

struct Expr {
  ExprKind kind;
  std::string text;
  Name name;
  ExprList args;
  std::unique_ptr<Select> query;
  std::unique_ptr<Window> over;
  std::vector<OrderItem> withinGroup;
  std::vector<std::string> ops;  // Binary
  bool outer = false;
  bool negated = false;
  bool distinct = false;
  bool star = false;
  bool hasOperand = false;
  bool hasElse = false;
  std::size_t begin = 0, end = 0;  // source offsets, for result column names
};

struct TableRef {
  enum class Kind { Table, Subquery, Join } kind = Kind::Table;
  Name table;
  std::unique_ptr<Select> query;
  std::string alias;
  // Join: left join-type right ON condition
  std::string joinType;  // "INNER", "LEFT", "RIGHT", "FULL", "CROSS"
  std::unique_ptr<TableRef> left, right;
  ExprPtr on;
};

struct SelectItem {
  ExprPtr expr;
  std::string alias;
  bool aliasQuoted = false;
};

struct Select {
  bool distinct = false;
  std::vector<SelectItem> items;
  std::vector<Name> into;  // PL/SQL SELECT ... INTO targets
  std::vector<TableRef> from;
  ExprPtr where;
  ExprPtr startWith;
  ExprPtr connectBy;
  ExprList groupBy;
  ExprPtr having;
  std::string setOperator;  // "UNION", "UNION ALL", "MINUS", "INTERSECT" joining `next`
  std::unique_ptr<Select> next;
  std::vector<OrderItem> orderBy;  // of the whole compound
  bool forUpdate = false;
};

struct Assignment {
  std::vector<Name> columns;  // one, or several set from a subquery
  ExprPtr value;
};

struct Insert {
  Name table;
  std::string alias;
  std::vector<Name> columns;
  ExprList values;
  std::unique_ptr<Select> query;
};

struct Update {
  Name table;
  std::string alias;
  std::vector<Assignment> assignments;
  ExprPtr where;
};

struct Delete {
  Name table;
  std::string alias;
  ExprPtr where;
};

}  // namespace duvka::sql::ast
