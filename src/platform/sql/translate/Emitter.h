#pragma once
// Writes the syntax tree of an Oracle statement as SQLite text: names of
// schema tables mapped to "SCHEMA.TABLE", old-style outer joins turned into
// LEFT JOINs, ROWNUM, CONNECT BY, sequences, package routines and Oracle's
// functions and operators mapped to the server's SQL functions.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/sql/Catalog.h"
#include "platform/sql/Routines.h"
#include "platform/sql/translate/Ast.h"
#include "platform/sql/translate/BindTable.h"
#include "platform/sql/translate/Parser.h"

namespace duvka::sql {

// Resolves names that belong to an enclosing block (variables, loop
// records): the bind name to use and its type, or nothing.
struct BlockName {
  std::string bind;
  ColumnKind kind = ColumnKind::Unknown;
};
using BlockNames = std::function<std::optional<BlockName>(const ast::Name&)>;

struct Typed {
  std::string sql;
  ColumnType type;
  ColumnKind Kind() const { return type.kind; }
};

class Emitter {
 public:
  // `source` is the text the tree was parsed from.
  Emitter(std::string_view source, Catalog& catalog, const RoutineRegistry& routines, BindTable& binds,
          BlockNames blockNames = {})
      : source_(source), catalog_(catalog), routines_(routines), binds_(binds), blockNames_(std::move(blockNames)) {}

  // A query; `columns` receives its result columns.
  std::string Query(const ast::Select& select, std::vector<Column>* columns);
  std::string Dml(const DmlStatement& statement, std::vector<Column>* columns);
  Typed Expression(const ast::Expr& expr);

  struct Source {
    std::string exposed;    // the alias, or the table's own name
    std::string qualifier;  // what the SQLite text calls it
    std::vector<Column> columns;
  };
  struct Scope {
    std::vector<Source> sources;
    const Scope* parent = nullptr;
    std::string priorQualifier;  // CONNECT BY: the row one level up
    std::string levelSql;        // CONNECT BY: the LEVEL of the row
    std::string rownumSql;       // what ROWNUM stands for here
    const std::vector<Column>* output = nullptr;  // ORDER BY: the select list, whose aliases it may name
  };

 private:
  std::string Compound(const ast::Select& select, const Scope* parent, std::vector<Column>* columns);
  std::string Simple(const ast::Select& select, const Scope* parent, std::vector<Column>* columns,
                     const std::vector<ast::OrderItem>* orderBy);
  std::string FromItem(const ast::TableRef& ref, Scope& scope);
  Source TableSource(const ast::Name& name, const std::string& alias, std::string& sql);
  std::string Items(const ast::Select& select, Scope& scope, std::vector<Column>* columns);
  std::string OrderBy(const std::vector<ast::OrderItem>& items, Scope& scope);
  std::string ConnectBy(const ast::Select& select, const ast::TableRef& from, Scope& scope, std::string& fromSql);
  Typed Expr(const ast::Expr& expr, Scope& scope);
  Typed ColumnRef(const ast::Expr& expr, Scope& scope);
  Typed Call(const ast::Expr& expr, Scope& scope);
  Typed Arithmetic(const ast::Expr& expr, Scope& scope);
  std::optional<Typed> Routine(const ast::Name& name, const std::vector<std::string>& args);
  std::string Args(const ast::Expr& call, Scope& scope, std::vector<Typed>* typed = nullptr);
  std::string Insert(const ast::Insert& insert);
  std::string Update(const ast::Update& update);
  std::string Delete(const ast::Delete& del);
  // `table` as the SQLite text names it ("\"SCHEMA.TABLE\"").
  std::string Stored(const Typed& value, const Column& column, const std::string& table);
  std::string Target(const ast::Name& name, const std::string& alias, Scope& scope);
  int SourceOf(const ast::Expr& column, const Scope& scope) const;

  std::string_view source_;
  Catalog& catalog_;
  const RoutineRegistry& routines_;
  BindTable& binds_;
  BlockNames blockNames_;
  int uniqueId_ = 0;
};

// The upper-cased text of an expression as a result column name: blanks
// outside quotes dropped ("COUNT(*)", "A.X+1").
std::string ColumnNameFromSource(std::string_view source);

}  // namespace duvka::sql
