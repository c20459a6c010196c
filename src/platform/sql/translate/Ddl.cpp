/*
 * Turns one Oracle DDL statement into the SQLite statements that stand for it, without running
 * them. Read picks a branch by the leading keywords, and the branches move one shared parser
 * forward, so their calls must follow the order of the text. Clause rewrites the tokens of columns
 * and constraints and sets foreign keys aside in keys_, which KeepKeyNames later turns into
 * bookkeeping rows. Views hold a query and so go through the Emitter. Sequences and the DDL of
 * temporary tables are kept as rows of bookkeeping tables.
 */
#include "platform/sql/translate/Ddl.h"

#include <algorithm>

#include "platform/FalseWarnings.h"
#include "platform/sql/OracleError.h"
#include "platform/sql/translate/BindTable.h"
#include "platform/sql/translate/Emitter.h"
#include "platform/sql/translate/Parser.h"

namespace duvka::sql {
namespace {

// Schema and table become one dotted string, which QuoteName then makes a single SQLite
// identifier: EMP under default schema HR is "HR.EMP". The name is not looked up, so this also
// serves objects that do not exist yet.
std::string FullName(const ast::Name& name, const Catalog& catalog) {
  if (name.size() == 2 && name[0] == "SYS") throw OracleError(1031, "insufficient privileges");
  if (name.size() == 1) return catalog.DefaultSchema() + "." + name[0];
  if (name.size() == 2) return name[0] + "." + name[1];
  throw OracleError(903, "invalid table name");
}

// Reads a single statement: the parser position and keys_ carry over from one method to the next,
// so an instance is not meant to be used twice.
class DdlReader {
 public:
  DdlReader(std::string_view text, const std::vector<Token>& tokens, Catalog& catalog, const RoutineRegistry& routines)
      : text_(text), parser_(text, tokens), catalog_(catalog), routines_(routines) {}

  DdlPlan Read() {
    DdlPlan plan;
    if (parser_.Accept("CREATE")) {
      bool replace = false;
      if (parser_.Accept("OR")) {
        parser_.Expect("REPLACE");
        replace = true;
      }
      if (parser_.Accept("GLOBAL")) {
        parser_.Expect("TEMPORARY");
        parser_.Expect("TABLE");
        plan.temporaryTable = true;
        plan.statements = CreateTable(true);
      } else if (parser_.Accept("TABLE")) {
        plan.statements = CreateTable(false);
      } else if (parser_.Accept("VIEW")) {
        plan.statements = CreateView(replace);
      } else if (parser_.Accept("SEQUENCE")) {
        plan.statements = CreateSequence();
      } else if (parser_.Accept("UNIQUE")) {
        parser_.Expect("INDEX");
        plan.statements = CreateIndex(true);
      } else if (parser_.Accept("INDEX")) {
        plan.statements = CreateIndex(false);
      } else {
        throw Unsupported("CREATE " + parser_.Peek().text);
      }
    } else if (parser_.Accept("DROP")) {
      plan.statements = Drop();
    } else if (parser_.Accept("ALTER")) {
      plan.statements = AlterTable();
    } else if (parser_.Accept("TRUNCATE")) {
      parser_.Expect("TABLE");
      // SQLite has no TRUNCATE; a DELETE without a WHERE empties the table.
      plan.statements = {"DELETE FROM " + QuoteName(ExistingTable())};
    } else if (parser_.Peek().Is("COMMENT") || parser_.Peek().Is("GRANT") || parser_.Peek().Is("REVOKE")) {
      // Returns before the end-of-statement check below, because the rest of these statements is
      // not read. The plan stays empty, so there is nothing to run.
      return plan;
    } else {
      throw Unsupported(parser_.Peek().text);
    }
    // One closing semicolon may follow. Any other token left over means that the branch did not
    // understand the whole text, and the statement is refused.
    parser_.AcceptSymbol(";");
    if (!parser_.AtEnd()) parser_.Fail("SQL command not properly ended");
    return plan;
  }

 private:
  // For statements that need the table to be there already: the catalog resolves the name, and its
  // full form is what the generated SQL must use.
  std::string ExistingTable() {
    ast::Name name = parser_.ParseName();
    std::optional<std::string> full = catalog_.ResolveTable(name);
    if (!full) throw OracleError(942, "table or view does not exist");
    return *full;
  }

  // Tokens up to a ',' or ')' at this depth, written again for SQLite; a
  // foreign key among them is kept in `keys_` (`column` is the one that a
  // column's own REFERENCES is about).
  std::string Clause(bool temporary, const std::string& column = {}) {
    // Kept so that KeyBefore can look back over the tokens already passed, where the key's name
    // and columns stand.
    const std::size_t start = parser_.Position();
    std::string out;
    int depth = 0;
    while (!parser_.AtEnd()) {
      const Token& t = parser_.Peek();
      // Tested before the depth changes, so the comma in CHECK (X IN (1, 2)) does not end the
      // clause, while a ')' at depth 0 is left for the caller, whose column list it closes.
      if (depth == 0 && (t.IsSymbol(",") || t.IsSymbol(")"))) break;
      if (t.IsSymbol("(")) ++depth;
      if (t.IsSymbol(")")) --depth;
      if (t.Is("REFERENCES")) {
        const std::size_t references = parser_.Position();
        parser_.Advance();
        // The parent is not required to exist here, since FullName just completes its name.
        const std::string parent = FullName(parser_.ParseName(), catalog_);
        // A temporary table gets no foreign keys: the REFERENCES part is still parsed, to move
        // past it, but is neither recorded nor written.
        if (!temporary) keys_.push_back(KeyBefore(start, references, column, parent));
        std::string target = QuoteName(parent);
        std::string columns;
        if (parser_.Peek().IsSymbol("(")) columns = " " + Parenthesized();
        if (parser_.Accept("ON")) {
          parser_.Expect("DELETE");
          // The comma expression reads SET NULL and then yields its text. Any other action after
          // ON DELETE fails in Expect.
          columns += parser_.Accept("CASCADE") ? " ON DELETE CASCADE" : (parser_.Expect("SET"), parser_.Expect("NULL"), " ON DELETE SET NULL");
        }
        if (!temporary) out += " REFERENCES " + target + columns;
        continue;
      }
      if (t.Is("ENABLE") || t.Is("DISABLE") || t.Is("VALIDATE") || t.Is("NOVALIDATE") || t.Is("DEFERRABLE")) {
        parser_.Advance();
        continue;
      }
      if (t.Is("USING")) throw Unsupported("USING INDEX in a constraint");
      // The space before each token matters to CreateTable, which searches the result for "
      // PRIMARY KEY".
      out += " " + Render(parser_.Advance());
    }
    return out;
  }

  // What is known of a foreign key while its table is being read. The owning table is missing
  // because KeepKeyNames receives it later.
  struct ForeignKey {
    std::string name;     // empty: the server names it
    std::string columns;  // "A,B"
    std::string parent;   // "SCHEMA.TABLE"
  };

  // The foreign key whose REFERENCES stands at token `references`, its
  // clause having begun at `start`: [CONSTRAINT name] [FOREIGN KEY (cols)].
  ForeignKey KeyBefore(std::size_t start, std::size_t references, const std::string& column, const std::string& parent) const {
    ForeignKey key{{}, {}, parent};
    for (std::size_t i = start; i < references; ++i) {
      const Token& t = parser_.TokenAt(i);
      // A CONSTRAINT name belongs to the key only when REFERENCES or FOREIGN comes right after it.
      // In "CONSTRAINT NN NOT NULL CONSTRAINT FK1 REFERENCES T" the name NN is followed by NOT and
      // passed over, and FK1 is taken.
      if (t.Is("CONSTRAINT") && i + 2 <= references &&
          (i + 2 == references || parser_.TokenAt(i + 2).Is("FOREIGN")))
        key.name = parser_.TokenAt(i + 1).text;
      if (!t.Is("FOREIGN")) continue;
      // Three tokens on from FOREIGN, past KEY and '(', is the first column; FOREIGN KEY (A, B)
      // gives "A,B".
      for (std::size_t k = i + 3; k < references && !parser_.TokenAt(k).IsSymbol(")"); ++k)
        if (!parser_.TokenAt(k).IsSymbol(",")) key.columns += (key.columns.empty() ? "" : ",") + parser_.TokenAt(k).text;
    }
    // A column's own REFERENCES has no FOREIGN KEY list, so the key is on that column alone.
    if (key.columns.empty()) key.columns = column;
    return key;
  }

  // The statements that keep the names of the foreign keys just read for
  // `table`; an unnamed key gets a name as Oracle gives one (SYS_Cnnnnnnn).
  std::vector<std::string> KeepKeyNames(const std::string& table) {
    std::vector<std::string> out;
    if (keys_.empty()) return out;
    const std::string owner = table.substr(0, table.find('.'));
    // Placed ahead of the inserts, as Drop places it ahead of its DELETE, because the statements
    // run in order.
    out.push_back(kConstraintsTableDdl);
    for (const ForeignKey& key : keys_) {
      // The number is worked out when the insert runs, not here, so several unnamed keys of one
      // table get successive names. If the highest is SYS_C0000012 the next is SYS_C0000013. With
      // no such name MAX is NULL, COALESCE makes it 0 and the result is SYS_C0000001.
      const std::string name = key.name.empty()
                                   ? "printf('SYS_C%07d', COALESCE(MAX(CASE WHEN SUBSTR(NAME, 1, 5) = 'SYS_C' THEN CAST(SUBSTR(NAME, 6) AS INTEGER) END), 0) + 1)"
                                   : QuoteLiteral(key.name);
      // An unnamed key selects from the bookkeeping table itself, for MAX; being an aggregate
      // without GROUP BY, that gives exactly one row even when the table is empty. A named key
      // needs no FROM to give one row.
      out.push_back("INSERT INTO " + std::string(kConstraintsTable) + " (OWNER, NAME, TABLE_NAME, COLUMNS, R_TABLE_NAME) SELECT " +
                    QuoteLiteral(owner) + ", " + name + ", " + QuoteLiteral(table) + ", " + QuoteLiteral(key.columns) + ", " +
                    QuoteLiteral(key.parent) + (key.name.empty() ? std::string(" FROM ") + kConstraintsTable : ""));
    }
    keys_.clear();
    return out;
  }

  // Copies from the opening parenthesis through its matching one, nested pairs included. Clause
  // and CreateView look for the '(' before they call it.
  std::string Parenthesized() {
    std::string out;
    int depth = 0;
    do {
      const Token& t = parser_.Advance();
      if (t.IsSymbol("(")) ++depth;
      if (t.IsSymbol(")")) --depth;
      DUVKA_FALSE_WARNING_BEGIN("-Wrestrict")  // GCC bug 105651
      out += (out.empty() || t.IsSymbol(")") || t.IsSymbol(",") || out.back() == '(' ? "" : " ") + Render(t);
      DUVKA_FALSE_WARNING_END
    } while (depth > 0 && !parser_.AtEnd());
    return out;
  }

  // SYSDATE and USER become calls in parentheses because SQLite accepts an expression as a DEFAULT
  // only in that form. An empty string becomes NULL, which is what Oracle takes it for.
  std::string Render(const Token& t) {
    switch (t.kind) {
      case TokenKind::Identifier:
        if (t.text == "SYSDATE") return "(ora_sysdate())";
        if (t.text == "USER") return "(ora_user())";
        return t.text;
      case TokenKind::QuotedIdentifier: return QuoteName(t.text);
      case TokenKind::String: return t.text.empty() ? "NULL" : QuoteLiteral(t.text);
      case TokenKind::Bind: throw OracleError(1027, "bind variables not allowed for data definition operations");
      default: return t.text;
    }
  }

  // Keeps Oracle's spelling of the type but drops the length unit, so VARCHAR2(30 CHAR) becomes
  // VARCHAR2(30). A type that ParseColumnType does not know stops the statement here, before any
  // SQL is built from it.
  std::string ColumnType() {
    std::string type = parser_.ExpectIdentifier();
    if (parser_.AcceptSymbol("(")) {
      type += "(" + parser_.Advance().text;
      if (parser_.AcceptSymbol(",")) type += "," + parser_.Advance().text;
      parser_.Accept("BYTE");
      parser_.Accept("CHAR");
      parser_.ExpectSymbol(")");
      type += ")";
    }
    if (ParseColumnType(type).kind == ColumnKind::Unknown) throw Unsupported("column type " + type);
    return type;
  }

  // Columns are held back until the closing parenthesis, because a table constraint further on can
  // still add NOT NULL to one of them. Constraints are written after the columns, wherever they
  // stood in the source.
  std::vector<std::string> CreateTable(bool temporary) {
    std::string name = FullName(parser_.ParseName(), catalog_);
    if (parser_.Peek().Is("AS")) throw Unsupported("CREATE TABLE ... AS SELECT");
    parser_.ExpectSymbol("(");
    // Columns by name, then the table's constraints. Primary-key columns
    // are NOT NULL (SQLite would let NULL into a key that is not an INTEGER
    // PRIMARY KEY).
    std::vector<std::pair<std::string, std::string>> columns;
    std::vector<std::string> constraints, keyColumns;
    do {
      const Token& t = parser_.Peek();
      if (t.Is("CONSTRAINT") || t.Is("PRIMARY") || t.Is("UNIQUE") || t.Is("CHECK") || t.Is("FOREIGN")) {
        std::size_t first = parser_.Position();
        std::string element = Clause(temporary);
        // In a do-while, continue goes to the condition, so the comma after the skipped foreign
        // key is still consumed and the next element is read.
        if (temporary && element.find("FOREIGN") != std::string::npos) continue;
        // Goes over the same tokens again for the key's columns, which the rendered text no longer
        // separates. In PRIMARY KEY (A, B) the token three after PRIMARY is A, and both A and B
        // are collected.
        for (std::size_t i = first; i + 2 < parser_.Position(); ++i) {
          if (!parser_.TokenAt(i).Is("PRIMARY") || !parser_.TokenAt(i + 1).Is("KEY")) continue;
          for (std::size_t k = i + 3; k < parser_.Position() && !parser_.TokenAt(k).IsSymbol(")"); ++k)
            if (!parser_.TokenAt(k).IsSymbol(",")) keyColumns.push_back(parser_.TokenAt(k).text);
        }
        constraints.push_back(element);
      } else {
        std::string column = parser_.ExpectIdentifier();
        std::string type = ColumnType();
        std::string clause = Clause(temporary, column);
        if (clause.find(" PRIMARY KEY") != std::string::npos) clause += " NOT NULL";
        columns.emplace_back(column, QuoteName(column) + " " + type + clause);
      }
    } while (parser_.AcceptSymbol(","));
    parser_.ExpectSymbol(")");
    std::string body;
    for (auto& [column, element] : columns) {
      if (std::find(keyColumns.begin(), keyColumns.end(), column) != keyColumns.end()) element += " NOT NULL";
      body += (body.empty() ? "" : ", ") + element;
    }
    for (const std::string& constraint : constraints) body += ", " + constraint;
    if (temporary) {
      parser_.Expect("ON");
      parser_.Expect("COMMIT");
      // SQLite keeps the rows of a temporary table across commits, which matches PRESERVE ROWS;
      // emptying the table at commit is not offered.
      if (!parser_.Accept("PRESERVE")) throw Unsupported("ON COMMIT DELETE ROWS");
      parser_.Expect("ROWS");
    }
    while (!parser_.AtEnd() && !parser_.Peek().IsSymbol(";")) parser_.Advance();  // storage clauses
    if (!temporary) {
      std::vector<std::string> out{"CREATE TABLE " + QuoteName(name) + " (" + body + ")"};
      // The key names follow CREATE TABLE, so they are recorded after the table itself has been
      // made.
      for (std::string& keep : KeepKeyNames(name)) out.push_back(std::move(keep));
      return out;
    }
    // The DDL is both run now and stored as text, for connections that must create the table
    // again. IF NOT EXISTS lets the same text run where the table is already present.
    std::string ddl = "CREATE TEMP TABLE IF NOT EXISTS " + QuoteName(name) + " (" + body + ")";
    return {"INSERT INTO " + std::string(kTemporaryTablesTable) + " (NAME, DDL) VALUES (" + QuoteLiteral(name) + ", " + QuoteLiteral(ddl) + ")",
            ddl};
  }

  std::vector<std::string> CreateView(bool replace) {
    std::string name = FullName(parser_.ParseName(), catalog_);
    std::string columns;
    if (parser_.Peek().IsSymbol("(")) columns = Parenthesized();
    parser_.Expect("AS");
    auto query = parser_.ParseQuery();
    if (parser_.Accept("WITH")) {
      parser_.Expect("READ");
      parser_.Expect("ONLY");
    }
    // Serves just to notice binds: the Emitter needs a table to number them in, and a name found
    // there afterwards means the view's query had one.
    BindTable binds;
    Emitter emitter(text_, catalog_, routines_, binds);
    std::string sql = emitter.Query(*query, nullptr);
    if (!binds.Names().empty()) throw OracleError(1027, "bind variables not allowed for data definition operations");
    std::vector<std::string> out;
    // SQLite has no CREATE OR REPLACE VIEW, so the old view is dropped first, if there is one.
    if (replace) out.push_back("DROP VIEW IF EXISTS " + QuoteName(name));
    out.push_back("CREATE VIEW " + QuoteName(name) + columns + " AS " + sql);
    return out;
  }

  // A sequence is a row holding its next value and its increment. Options may come in any order,
  // and CYCLE is not among those accepted.
  std::vector<std::string> CreateSequence() {
    std::string name = FullName(parser_.ParseName(), catalog_);
    if (catalog_.SequenceExists(name)) throw OracleError(955, "name is already used by an existing object");
    long long start = 1, increment = 1;
    bool startGiven = false;
    while (!parser_.AtEnd() && !parser_.Peek().IsSymbol(";")) {
      // The minus sign is a token of its own, so -5 is read as '-' and then 5.
      auto number = [&] {
        bool negative = parser_.AcceptSymbol("-");
        const Token& t = parser_.Advance();
        if (t.kind != TokenKind::Number) parser_.Fail("expected a number");
        return (negative ? -1 : 1) * std::stoll(t.text);
      };
      if (parser_.Accept("START")) {
        parser_.Expect("WITH");
        start = number();
        startGiven = true;
      } else if (parser_.Accept("INCREMENT")) {
        parser_.Expect("BY");
        increment = number();
      } else if (parser_.Accept("MINVALUE")) {
        long long min = number();
        // MINVALUE sets the start unless START WITH came before it, and a later START WITH
        // overwrites it: both START WITH 10 MINVALUE 1 and MINVALUE 1 START WITH 10 begin at 10.
        if (!startGiven) start = min;
      } else if (parser_.Accept("MAXVALUE") || parser_.Accept("CACHE")) {
        number();
      } else if (parser_.Peek().Is("NOMINVALUE") || parser_.Peek().Is("NOMAXVALUE") || parser_.Peek().Is("NOCACHE") ||
                 parser_.Peek().Is("ORDER") || parser_.Peek().Is("NOORDER") || parser_.Peek().Is("NOCYCLE")) {
        parser_.Advance();
      } else {
        throw Unsupported("sequence option " + parser_.Peek().text);
      }
    }
    if (increment == 0) throw OracleError(4002, "INCREMENT must be a non-zero integer");
    return {"INSERT INTO " + std::string(kSequencesTable) + " (NAME, NEXT_VALUE, INCREMENT) VALUES (" + QuoteLiteral(name) + ", " +
            std::to_string(start) + ", " + std::to_string(increment) + ")"};
  }

  // The indexed table must exist and is written under its resolved name, while the index gets the
  // default schema if it has none.
  std::vector<std::string> CreateIndex(bool unique) {
    std::string name = FullName(parser_.ParseName(), catalog_);
    parser_.Expect("ON");
    std::string table = ExistingTable();
    std::string columns = Parenthesized();
    while (!parser_.AtEnd() && !parser_.Peek().IsSymbol(";")) parser_.Advance();  // storage clauses
    return {std::string("CREATE ") + (unique ? "UNIQUE " : "") + "INDEX " + QuoteName(name) + " ON " + QuoteName(table) + " " + columns};
  }

  // A sequence is looked up here because deleting a missing row would succeed silently. For a
  // view, an index or a table, the DROP statement itself fails on a missing one.
  std::vector<std::string> Drop() {
    if (parser_.Accept("SEQUENCE")) {
      std::string name = FullName(parser_.ParseName(), catalog_);
      if (!catalog_.SequenceExists(name)) throw OracleError(2289, "sequence does not exist");
      return {"DELETE FROM " + std::string(kSequencesTable) + " WHERE NAME = " + QuoteLiteral(name)};
    }
    std::string kind = parser_.Accept("VIEW") ? "VIEW" : parser_.Accept("INDEX") ? "INDEX" : (parser_.Expect("TABLE"), "TABLE");
    std::string name = FullName(parser_.ParseName(), catalog_);
    while (!parser_.AtEnd() && !parser_.Peek().IsSymbol(";")) parser_.Advance();  // CASCADE CONSTRAINTS, PURGE
    if (kind != "TABLE") return {"DROP " + kind + " " + QuoteName(name)};
    // The stored temporary DDL goes too, or connections would create the table again; for an
    // ordinary table that DELETE matches nothing. The last statement removes the names of the keys
    // that this table held.
    return {"DELETE FROM " + std::string(kTemporaryTablesTable) + " WHERE NAME = " + QuoteLiteral(name), "DROP TABLE " + QuoteName(name),
            kConstraintsTableDdl, "DELETE FROM " + std::string(kConstraintsTable) + " WHERE TABLE_NAME = " + QuoteLiteral(name)};
  }

  // SQLite adds one column per ALTER TABLE, so ADD (A NUMBER, B DATE) becomes two statements.
  // Without the parentheses a single column is read, and a comma after it is refused by Read.
  std::vector<std::string> AlterTable() {
    parser_.Expect("TABLE");
    std::string table = ExistingTable();
    parser_.Expect("ADD");
    if (parser_.Peek().Is("CONSTRAINT") || parser_.Peek().Is("PRIMARY") || parser_.Peek().Is("FOREIGN"))
      throw Unsupported("ALTER TABLE ... ADD CONSTRAINT");
    bool list = parser_.AcceptSymbol("(");
    std::vector<std::string> out;
    do {
      const std::string column = parser_.ExpectIdentifier();
      std::string type = ColumnType();
      out.push_back("ALTER TABLE " + QuoteName(table) + " ADD COLUMN " + QuoteName(column) + " " + type + Clause(false, column));
    } while (list && parser_.AcceptSymbol(","));
    if (list) parser_.ExpectSymbol(")");
    for (std::string& keep : KeepKeyNames(table)) out.push_back(std::move(keep));
    return out;
  }

  // The whole statement, needed by the Emitter because the expressions of a view's query refer to
  // it by offsets.
  std::string_view text_;
  Parser parser_;
  // Filled by Clause and emptied by KeepKeyNames, which must therefore run after the last clause
  // of the table has been read.
  std::vector<ForeignKey> keys_;
  Catalog& catalog_;
  const RoutineRegistry& routines_;
};

}  // namespace

// A new reader for each call starts with no foreign keys set aside. The catalog is consulted as it
// stands now, so a statement that depends on an earlier DDL must be translated after that one has
// taken effect.
DdlPlan TranslateDdl(std::string_view text, const std::vector<Token>& tokens, Catalog& catalog, const RoutineRegistry& routines) {
  return DdlReader(text, tokens, catalog, routines).Read();
}

}  // namespace duvka::sql
