/*
 * Compiles an anonymous PL/SQL block in one pass: statements become Statement objects while they
 * are parsed, and the SQL and expressions inside them are translated on the spot. Variables turn
 * into numbered slots, written as binds "%n", and the emitter calls back into Resolve to find
 * them. Since names are resolved during parsing, a scope has to be pushed before the code that
 * uses it is read and popped right after. Slots, scopes and the list of the caller's binds are
 * shared by all the parsing methods; errors leave as exceptions and abandon the compilation.
 */
#include "platform/sql/plsql/BlockParser.h"

#include <map>

#include "platform/FalseWarnings.h"
#include "platform/sql/OracleError.h"
#include "platform/sql/translate/Emitter.h"
#include "platform/sql/translate/Parser.h"

namespace duvka::sql::plsql {
namespace {

// Either a plain variable, with a slot and no fields, or a loop record, with fields and slot -1.
// Resolve tells them apart by whether `fields` is empty.
struct Variable {
  int slot = -1;
  ColumnKind kind = ColumnKind::Unknown;
  std::map<std::string, std::pair<int, ColumnKind>> fields;  // loop records
};

struct NamedException {
  const char* name;
  int code;
  const char* text;
};
// Serves both WHEN, which uses the code, and RAISE, which uses code and message.
constexpr NamedException kExceptions[] = {
    {"NO_DATA_FOUND", 1403, "no data found"},
    {"TOO_MANY_ROWS", 1422, "exact fetch returns more than requested number of rows"},
    {"DUP_VAL_ON_INDEX", 1, "unique constraint violated"},
    {"ZERO_DIVIDE", 1476, "divisor is equal to zero"},
    {"VALUE_ERROR", 6502, "PL/SQL: numeric or value error"},
    {"INVALID_NUMBER", 1722, "invalid number"},
};

const NamedException& Predefined(const std::string& name) {
  for (const NamedException& e : kExceptions)
    if (name == e.name) return e;
  throw Unsupported("exception " + name);
}

// Good for one Run. It keeps references to the catalog, the routines and the bind list, which must
// outlive it.
class Compiler {
 public:
  Compiler(std::string_view text, const std::vector<Token>& tokens, Catalog& catalog, const RoutineRegistry& routines,
           std::vector<std::string>& binds)
      : text_(text), parser_(text, tokens), catalog_(catalog), routines_(routines), binds_(binds) {}

  std::shared_ptr<const Block> Run() {
    auto block = std::make_shared<Block>();
    // Must be set before the first NewSlot, which writes the slot's type into the block.
    block_ = block.get();
    // These take slots 0 to 4, so the first slot handed out while parsing the block itself is 5.
    block->rowCountSlot = NewSlot();
    block->foundSlot = NewSlot();
    block->notFoundSlot = NewSlot();
    block->sqlCodeSlot = NewSlot();
    block->sqlErrmSlot = NewSlot();
    block->root = ParseBlockStatement();
    parser_.AcceptSymbol(";");
    parser_.AcceptSymbol("/");
    if (!parser_.AtEnd()) parser_.Fail("text after the end of the block");
    // Read after parsing, because declarations and loops keep adding slots until the end.
    block->slotCount = slots_;
    return block;
  }

 private:
  // The one place that hands out slots, which keeps slotTypes[n] the type of slot n. Numbers are
  // not reused when a scope closes, so sibling blocks get different slots.
  int NewSlot(ColumnType type = {}) {
    block_->slotTypes.push_back(std::move(type));
    return slots_++;
  }

  // Turns a name into the bind of its slot. Nothing is returned for a name that is no variable,
  // and the caller decides what that means.
  std::optional<BlockName> Resolve(const ast::Name& name) {
    DUVKA_FALSE_WARNING_BEGIN("-Wrestrict")  // GCC bug 105651
    auto bind = [](int slot, ColumnKind kind) { return BlockName{"%" + std::to_string(slot), kind}; };
    DUVKA_FALSE_WARNING_END
    if (name.size() == 1) {
      // These names are tested before the scopes, so a declared variable of the same name does not
      // hide them.
      const std::string& n = name[0];
      if (n == "SQL%ROWCOUNT") return bind(block_->rowCountSlot, ColumnKind::Number);
      if (n == "SQL%FOUND") return bind(block_->foundSlot, ColumnKind::Number);
      if (n == "SQL%NOTFOUND") return bind(block_->notFoundSlot, ColumnKind::Number);
      if (n == "SQLCODE") return bind(block_->sqlCodeSlot, ColumnKind::Number);
      if (n == "SQLERRM") return bind(block_->sqlErrmSlot, ColumnKind::Text);
    }
    // Runs from the innermost scope outward, so an inner declaration hides an outer one.
    for (auto scope = scopes_.rbegin(); scope != scopes_.rend(); ++scope) {
      auto it = scope->find(name[0]);
      if (it == scope->end()) continue;
      // A record's name alone has no value of its own; the search then goes on in the outer
      // scopes.
      if (name.size() == 1 && it->second.fields.empty()) return bind(it->second.slot, it->second.kind);
      if (name.size() == 2) {
        // Once the first part is found in a scope, the second must be one of its fields; outer
        // scopes are not tried.
        auto field = it->second.fields.find(name[1]);
        if (field == it->second.fields.end())
          throw OracleError(6550, "PLS-00302: component '" + name[1] + "' must be declared");
        return bind(field->second.first, field->second.second);
      }
    }
    return std::nullopt;
  }

  // Adds the caller's binds to the list for the whole block, once each however many statements use
  // them. Slots ("%n") stay out of that list but remain among the names of this one text.
  SqliteText Finish(std::string sql, const BindTable& table) {
    for (const std::string& b : table.Names())
      if (b[0] != '%' && std::find(binds_.begin(), binds_.end(), b) == binds_.end()) binds_.push_back(b);
    return SqliteText{std::move(sql), table.Names()};
  }

  // The emitter records binds in `table`, so callers declare the table first and read it through
  // Finish once the SQL has been emitted.
  Emitter MakeEmitter(BindTable& table) {
    return Emitter(text_, catalog_, routines_, table, [this](const ast::Name& n) { return Resolve(n); });
  }

  // Each expression gets its own bind table and becomes a complete SELECT that can be run by
  // itself.
  Computed Expression() {
    BindTable table;
    Emitter emitter = MakeEmitter(table);
    ast::ExprPtr e = parser_.ParseExpression();
    Typed typed = emitter.Expression(*e);
    return Computed{Finish("SELECT " + typed.sql, table), typed.Kind()};
  }

  Computed Condition() {
    BindTable table;
    Emitter emitter = MakeEmitter(table);
    ast::ExprPtr e = parser_.ParseExpression();
    // The CASE folds NULL into 0, so a condition that is neither true nor false counts as false,
    // as PL/SQL requires.
    std::string sql = "SELECT CASE WHEN " + emitter.Expression(*e).sql + " THEN 1 ELSE 0 END";
    return Computed{Finish(std::move(sql), table), ColumnKind::Number};
  }

  // The value of an assignment to a variable of `target` kind: a date is
  // never a number nor a number a date.
  Computed Assigned(ColumnKind target) {
    Computed value = Expression();
    // Both flags are set only when one side is a date and the other a number. An Unknown or Text
    // value against a date passes here, since the kinds do not prove a mismatch.
    bool dates = target == ColumnKind::Date || value.kind == ColumnKind::Date;
    bool numbers = target == ColumnKind::Number || value.kind == ColumnKind::Number;
    if (dates && numbers) throw OracleError(6550, "PLS-00382: expression is of wrong type");
    return value;
  }

  ColumnType DeclaredType() {
    ast::Name name = parser_.ParseName();
    if (parser_.AcceptSymbol("%")) {
      if (parser_.Accept("ROWTYPE")) throw Unsupported("%ROWTYPE");
      parser_.Expect("TYPE");
      if (name.size() < 2) throw Unsupported("%TYPE of a variable");
      // The last part of the name is the column and everything before it the table, so %TYPE needs
      // at least two parts.
      std::optional<std::string> table = catalog_.ResolveTable(ast::Name(name.begin(), name.end() - 1));
      if (!table) throw OracleError(942, "table or view does not exist");
      for (const Column& c : catalog_.Table(*table).columns)
        if (c.name == name.back()) return c.type;
      throw OracleError(6550, "PLS-00302: component '" + name.back() + "' must be declared");
    }
    std::string type = name.back();
    if (parser_.AcceptSymbol("(")) {
      // Glues the tokens back into one text such as NUMBER(10,2) for ParseColumnType. The test for
      // the end stops the loop when the closing parenthesis is missing.
      type += "(";
      while (!parser_.AtEnd() && !parser_.AcceptSymbol(")")) type += parser_.Advance().text;
      type += ")";
    }
    // These have no column type of their own and are held as plain numbers.
    if (name.back() == "BOOLEAN" || name.back() == "PLS_INTEGER" || name.back() == "BINARY_INTEGER") type = "NUMBER";
    ColumnType declared = ParseColumnType(type);
    if (declared.kind == ColumnKind::Unknown) throw Unsupported("variable type " + type);
    return declared;
  }

  void Declarations(Statement& block) {
    while (!parser_.Peek().Is("BEGIN")) {
      if (parser_.Peek().Is("CURSOR") || parser_.Peek().Is("TYPE") || parser_.Peek().Is("PROCEDURE") ||
          parser_.Peek().Is("FUNCTION") || parser_.Peek().Is("PRAGMA"))
        throw Unsupported(parser_.Peek().text + " declaration");
      std::string name = parser_.ExpectIdentifier();
      parser_.Accept("CONSTANT");
      if (parser_.Peek().Is("EXCEPTION")) throw Unsupported("user-defined exception");
      ColumnType type = DeclaredType();
      Declaration d{NewSlot(type), type.kind, nullptr};
      if (parser_.Accept("NOT")) parser_.Expect("NULL");
      // The initial value is parsed before the name enters the scope below, so it can use earlier
      // declarations, and its own name there still means an outer variable.
      if (parser_.AcceptSymbol(":=") || parser_.Accept("DEFAULT")) d.initial = std::make_unique<Computed>(Assigned(type.kind));
      parser_.ExpectSymbol(";");
      scopes_.back()[name] = Variable{d.slot, d.kind, {}};
      block.declarations.push_back(std::move(d));
    }
  }

  // Serves the outermost block and nested ones alike. The scope stays open through the exception
  // handlers, so they can use the block's variables.
  Statement ParseBlockStatement() {
    Statement block;
    block.kind = Statement::Kind::Block;
    scopes_.emplace_back();
    if (parser_.Accept("DECLARE")) Declarations(block);
    parser_.Expect("BEGIN");
    if (parser_.Peek().Is("END") || parser_.Peek().Is("EXCEPTION")) parser_.Fail("a block needs at least one statement");
    block.body = Statements();
    if (parser_.Accept("EXCEPTION")) {
      while (parser_.Accept("WHEN")) {
        Handler h;
        do {
          std::string name = parser_.ExpectIdentifier();
          // OTHERS adds no code, which is how the handler comes to have an empty list.
          // NO_DATA_FOUND OR TOO_MANY_ROWS gives 1403 and 1422.
          if (name != "OTHERS") h.codes.push_back(Predefined(name).code);
        } while (parser_.Accept("OR"));
        parser_.Expect("THEN");
        h.body = Statements();
        block.handlers.push_back(std::move(h));
      }
    }
    parser_.Expect("END");
    if (parser_.Peek().kind == TokenKind::Identifier) parser_.Advance();  // label
    scopes_.pop_back();
    return block;
  }

  // The words that close some enclosing construct. The method that opened it then checks for the
  // right one, so a stray ELSE fails there. The End token must be included, or Statements would
  // try to parse past the text.
  bool AtBodyEnd() const {
    const Token& t = parser_.Peek();
    return t.kind == TokenKind::End || t.Is("END") || t.Is("ELSIF") || t.Is("ELSE") || t.Is("EXCEPTION") || t.Is("WHEN");
  }

  Body Statements() {
    Body body;
    while (!AtBodyEnd()) body.push_back(std::make_unique<Statement>(One()));
    return body;
  }

  // Picks the statement by its first token and consumes the closing semicolon, which the methods
  // it calls leave in place.
  Statement One() {
    // Nesting is recursion here, so the limit protects the native stack. Every statement counts:
    // one inside an IF inside a LOOP is at depth 3. Leave takes the level back on return as well
    // as on an exception.
    if (++depth_ > kMaxDepth) throw Unsupported("blocks nested deeper than " + std::to_string(kMaxDepth) + " levels");
    struct Leave {
      int& depth;
      ~Leave() { --depth; }
    } leave{depth_};
    Statement s;
    const Token& t = parser_.Peek();
    if (t.Is("BEGIN") || t.Is("DECLARE")) {
      s = ParseBlockStatement();
    } else if (parser_.Accept("NULL")) {
      s.kind = Statement::Kind::Null;
    } else if (parser_.Accept("IF")) {
      s.kind = Statement::Kind::If;
      // Conditions and branches are added in pairs, so a branch list one longer than the condition
      // list means that the last branch is the ELSE.
      do {
        s.values.push_back(Condition());
        parser_.Expect("THEN");
        s.branches.push_back(Statements());
      } while (parser_.Accept("ELSIF"));
      if (parser_.Accept("ELSE")) s.branches.push_back(Statements());
      parser_.Expect("END");
      parser_.Expect("IF");
    } else if (t.Is("FOR")) {
      s = ForLoop();
    } else if (parser_.Accept("COMMIT")) {
      parser_.Accept("WORK");
      s.kind = Statement::Kind::Commit;
    } else if (parser_.Accept("ROLLBACK")) {
      parser_.Accept("WORK");
      s.kind = Statement::Kind::Rollback;
    } else if (parser_.Accept("RAISE")) {
      // RAISE without a name passes on the current exception; a name turns it into a Raise with
      // that exception's code and message.
      s.kind = Statement::Kind::Reraise;
      if (!parser_.Peek().IsSymbol(";")) {
        s.kind = Statement::Kind::Raise;
        const NamedException& e = Predefined(parser_.ExpectIdentifier());
        s.code = e.code;
        s.text = e.text;
      }
    } else if (parser_.Accept("EXIT")) {
      // loops_ is above zero only while a loop's body is being parsed.
      if (loops_ == 0) throw OracleError(6550, "PLS-00376: illegal EXIT statement; it must appear inside a loop");
      s.kind = Statement::Kind::Exit;
      if (parser_.Accept("WHEN")) s.values.push_back(Condition());
    } else if (t.Is("SELECT") || t.Is("INSERT") || t.Is("UPDATE") || t.Is("DELETE") || t.Is("WITH")) {
      s = Sql();
    } else if (t.Is("LOOP") || t.Is("WHILE")) {
      s.kind = Statement::Kind::Loop;
      // A plain LOOP leaves `values` empty, which tells it from a WHILE.
      if (parser_.Accept("WHILE")) s.values.push_back(Condition());
      s.body = LoopBody();
    } else if (t.kind == TokenKind::Bind && parser_.Peek(1).IsSymbol(":=")) {
      throw Unsupported("assignment to a bind variable");
    } else if (t.Is("RETURN") || t.Is("GOTO") || t.Is("CASE") || t.Is("OPEN") ||
               t.Is("FETCH") || t.Is("CLOSE") || t.Is("EXECUTE") || t.Is("MERGE") || t.Is("SAVEPOINT")) {
      throw Unsupported(t.text + " in a block");
    } else if (t.kind == TokenKind::Identifier && parser_.Peek(1).IsSymbol(":=")) {
      s.kind = Statement::Kind::Assign;
      std::string name = parser_.ExpectIdentifier();
      std::optional<BlockName> target = Resolve({name});
      // A name with a percent sign, such as SQL%ROWCOUNT, does resolve but is not a variable that
      // can be assigned.
      if (!target || name.find('%') != std::string::npos) throw OracleError(6550, "PLS-00201: identifier '" + name + "' must be declared");
      // Drops the percent sign: the bind "%7" is slot 7.
      s.slot = std::stoi(target->bind.substr(1));
      parser_.ExpectSymbol(":=");
      s.values.push_back(Assigned(target->kind));
    } else if (t.kind == TokenKind::Identifier || t.kind == TokenKind::QuotedIdentifier) {
      s = Call();
    } else {
      parser_.Fail("expected a statement");
    }
    parser_.ExpectSymbol(";");
    return s;
  }

  Statement Call() {
    Statement s;
    ast::Name name = parser_.ParseName();
    if (name.size() == 1 && name[0] == "RAISE_APPLICATION_ERROR") {
      s.kind = Statement::Kind::RaiseError;
    } else {
      s.kind = Statement::Kind::Call;
      std::string written;
      for (const std::string& part : name) written += (written.empty() ? "" : ".") + part;
      // The name is tried as written first, then under the default schema, so a registered routine
      // with exactly that name wins.
      std::string full = routines_.Find(written) ? written : catalog_.DefaultSchema() + "." + written;
      if (!routines_.Find(full)) throw OracleError(6550, "PLS-00201: identifier '" + written + "' must be declared");
      s.routine = full;
    }
    if (parser_.AcceptSymbol("(")) {
      if (!parser_.Peek().IsSymbol(")")) {
        do {
          if (parser_.Peek(1).IsSymbol("=>")) throw Unsupported("named arguments");
          s.values.push_back(Expression());
        } while (parser_.AcceptSymbol(","));
      }
      parser_.ExpectSymbol(")");
    }
    // The third argument is optional; for other routines the count is not checked here.
    if (s.kind == Statement::Kind::RaiseError && s.values.size() != 2 && s.values.size() != 3)
      throw OracleError(6550, "PLS-00306: wrong number or types of arguments in call to 'RAISE_APPLICATION_ERROR'");
    return s;
  }

  Statement Sql() {
    Statement s;
    BindTable table;
    Emitter emitter = MakeEmitter(table);
    DmlStatement dml = parser_.ParseDml();
    std::vector<Column> columns;
    // Emitting also fills `columns`, which the INTO check below compares with the targets.
    std::string sql = emitter.Dml(dml, &columns);
    s.sql = Finish(std::move(sql), table);
    s.kind = Statement::Kind::Sql;
    if (auto* select = std::get_if<std::unique_ptr<ast::Select>>(&dml)) {
      if ((*select)->into.empty()) throw OracleError(6550, "PLS-00428: an INTO clause is expected in this SELECT statement");
      // Counts must agree because targets and columns are matched by position.
      if ((*select)->into.size() != columns.size()) throw OracleError(6550, "PLS-00497: too many or too few values in INTO list");
      s.kind = Statement::Kind::SelectInto;
      for (const ast::Name& target : (*select)->into) {
        std::optional<BlockName> b = Resolve(target);
        if (!b) throw OracleError(6550, "PLS-00201: identifier '" + target.back() + "' must be declared");
        // Slots follow the order of the INTO list. A record field is a valid target too, as it has
        // a slot of its own.
        s.slots.push_back(std::stoi(b->bind.substr(1)));
      }
    }
    return s;
  }

  // LOOP statements END LOOP, counting the loop for EXIT.
  Body LoopBody() {
    parser_.Expect("LOOP");
    // Raised around the statements alone, so an EXIT after END LOOP is refused unless an outer
    // loop is still open.
    ++loops_;
    Body body = Statements();
    --loops_;
    parser_.Expect("END");
    parser_.Expect("LOOP");
    return body;
  }

  Statement NumericFor(const std::string& counter) {
    Statement s;
    s.kind = Statement::Kind::NumericFor;
    s.reverse = parser_.Accept("REVERSE");
    // Both bounds are parsed before the counter is in scope, so the counter's name in a bound
    // means an outer variable. They are stored in the order written, with REVERSE too.
    s.values.push_back(Expression());
    parser_.ExpectSymbol("..");
    s.values.push_back(Expression());
    s.slot = NewSlot();
    scopes_.push_back({{counter, Variable{s.slot, ColumnKind::Number, {}}}});
    s.body = LoopBody();
    scopes_.pop_back();
    return s;
  }

  Statement ForLoop() {
    Statement s;
    s.kind = Statement::Kind::ForLoop;
    parser_.Expect("FOR");
    std::string record = parser_.ExpectIdentifier();
    parser_.Expect("IN");
    // Two tokens are needed to decide, because a numeric bound may also begin with a parenthesis,
    // as in (a + 1)..10.
    if (!parser_.Peek().IsSymbol("(") || !parser_.Peek(1).Is("SELECT")) {
      if (parser_.Peek().kind == TokenKind::Identifier && !parser_.Peek().Is("REVERSE") && parser_.Peek(1).Is("LOOP"))
        throw Unsupported("FOR loop over a named cursor");
      return NumericFor(record);
    }
    parser_.ExpectSymbol("(");
    BindTable table;
    Emitter emitter = MakeEmitter(table);
    auto query = parser_.ParseQuery();
    parser_.ExpectSymbol(")");
    std::vector<Column> columns;
    // The query is translated before the record is in scope, so it cannot refer to the row it is
    // about to produce.
    std::string sql = emitter.Query(*query, &columns);
    s.sql = Finish(std::move(sql), table);
    Variable v;
    for (const Column& c : columns) {
      // A slot per column: `slots` keeps the query's order for storing a row, `fields` finds the
      // same slot by name. If 5 is the next free slot, columns ID and NAME get 5 and 6.
      int slot = NewSlot();
      s.slots.push_back(slot);
      v.fields[c.name] = {slot, c.type.kind};
    }
    // The record exists for the body alone and is popped straight after it.
    scopes_.push_back({{record, v}});
    s.body = LoopBody();
    scopes_.pop_back();
    return s;
  }

  std::string_view text_;
  Parser parser_;
  Catalog& catalog_;
  const RoutineRegistry& routines_;
  std::vector<std::string>& binds_;
  Block* block_ = nullptr;
  // The last element is the innermost scope.
  std::vector<std::map<std::string, Variable>> scopes_;
  int slots_ = 0;
  int loops_ = 0;
  int depth_ = 0;
  static constexpr int kMaxDepth = 100;
};

}  // namespace

// Names already in `binds` are kept and new ones appended, so the caller can read there which
// values the block needs.
std::shared_ptr<const Block> ParseBlock(std::string_view text, const std::vector<Token>& tokens, Catalog& catalog,
                                        const RoutineRegistry& routines, std::vector<std::string>& binds) {
  return Compiler(text, tokens, catalog, routines, binds).Run();
}

}  // namespace duvka::sql::plsql
