/*
 * Reads DML statements, queries and expressions from a token list through one cursor, pos_, which
 * moves forward only, so choices are made by peeking ahead and are not undone. ParseDml picks the
 * statement by its first word, and the clauses call ParseExpression, which descends from OR
 * through AND, NOT, comparison, additive, multiplicative and unary to primary, so tighter
 * operators are read deeper. A primary can lead back to ParseExpression or ParseQuery, and depth_
 * bounds that recursion. Finish gives expression nodes their place in the source. Malformed text
 * ends in Fail, while recognised syntax that has no tree form throws Unsupported.
 */
#include "platform/sql/translate/Parser.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/sql/OracleError.h"

namespace duvka::sql {

using namespace ast;

namespace {

// The node has no source range yet; callers pass it through Finish once its last token is
// consumed.
ExprPtr MakeExpr(ExprKind kind, std::string text = {}) {
  auto e = std::make_unique<Expr>();
  e->kind = kind;
  e->text = std::move(text);
  return e;
}

// Stores the operator both as text and in ops, the same shape ParseChain builds, so readers of the
// tree can use either field for a single comparison. The op is copied into text before it is moved
// into ops; the reverse order would leave text empty.
ExprPtr MakeBinary(std::string op, ExprPtr left, ExprPtr right) {
  auto e = MakeExpr(ExprKind::Binary, op);
  e->ops.push_back(std::move(op));
  e->args.push_back(std::move(left));
  e->args.push_back(std::move(right));
  return e;
}

// Words that end an expression or table name instead of being taken as its alias: without FROM
// here, "SELECT a FROM t" would name the column FROM. A new clause that can follow an item or a
// table needs its first word in this list.
constexpr std::array kClauseWords = {
    "FROM",   "WHERE", "GROUP", "HAVING", "ORDER",  "UNION", "MINUS", "INTERSECT", "CONNECT", "START",
    "JOIN",   "INNER", "LEFT",  "RIGHT",  "FULL",   "CROSS", "ON",    "FOR",       "INTO",    "VALUES",
    "SET",    "WHEN",  "THEN",  "ELSE",   "END",    "AND",   "OR",    "NOT",       "IS",      "IN",
    "LIKE",   "BETWEEN", "USING", "LOOP", "RETURNING", "SELECT", "NATURAL", "OUTER", "WITH", "ESCAPE"};

}  // namespace

// One budget for expressions, queries, table primaries and repeated NOT or unary operators
// together. A scalar subquery uses at least two levels, one for ParseCompound and one for an
// expression in its select list.
constexpr int kMaxNesting = 200;

Parser::Nesting::Nesting(Parser& parser) : parser_(parser) {
  if (++parser_.depth_ > kMaxNesting) {
    // A constructor that throws gets no destructor call, so the increment is undone here. At depth
    // 200 the count goes to 201, back to 200, and the outer guards then unwind it to zero.
    --parser_.depth_;
    throw Unsupported("nesting deeper than " + std::to_string(kMaxNesting) + " levels");
  }
}

// Looking beyond the list gives the last token again, so lookahead needs no bounds check. The list
// must not be empty.
const Token& Parser::Peek(std::size_t ahead) const {
  std::size_t i = pos_ + ahead;
  return i < tokens_.size() ? tokens_[i] : tokens_.back();
}

const Token& Parser::Advance() {
  const Token& t = Peek();
  // The cursor stops on the last token, so Peek stays valid at the end. The returned reference
  // points into the token list, not at the cursor, and still names the consumed token after the
  // move.
  if (pos_ + 1 < tokens_.size()) ++pos_;
  return t;
}

bool Parser::AtEnd() const { return Peek().kind == TokenKind::End; }

bool Parser::Accept(std::string_view word) {
  if (!Peek().Is(word)) return false;
  Advance();
  return true;
}

bool Parser::AcceptSymbol(std::string_view symbol) {
  if (!Peek().IsSymbol(symbol)) return false;
  Advance();
  return true;
}

void Parser::Expect(std::string_view word) {
  if (!Accept(word)) Fail("expected " + std::string(word));
}

void Parser::ExpectSymbol(std::string_view symbol) {
  if (!AcceptSymbol(symbol)) Fail("expected \"" + std::string(symbol) + "\"");
}

void Parser::Fail(std::string_view what) const {
  const Token& t = Peek();
  // The token is quoted from the source as it was written. The end token has nothing to quote, so
  // it is described in words.
  std::string near = t.kind == TokenKind::End ? "end of text" : "\"" + std::string(source_.substr(t.begin, t.end - t.begin)) + "\"";
  throw OracleError(900, "invalid SQL statement: " + std::string(what) + " at " + near, t.begin);
}

std::string Parser::ExpectIdentifier() {
  const Token& t = Peek();
  if (t.kind != TokenKind::Identifier && t.kind != TokenKind::QuotedIdentifier) Fail("expected a name");
  return Advance().text;
}

Name Parser::ParseName() {
  Name name{ExpectIdentifier()};
  // The dot is consumed only when a name follows it, so in "t.*" the cursor stays on the dot and
  // the caller decides what to do with it.
  while (Peek().IsSymbol(".") && (Peek(1).kind == TokenKind::Identifier || Peek(1).kind == TokenKind::QuotedIdentifier)) {
    Advance();
    name.push_back(Advance().text);
  }
  return name;
}

// Quoted identifiers are not clause words, so a quoted "ORDER" can still serve as an alias. The
// comparison is exact, against words in capitals.
bool Parser::IsClauseWord(const Token& t) const {
  if (t.kind != TokenKind::Identifier) return false;
  for (const char* w : kClauseWords)
    if (t.text == w) return true;
  return false;
}

// Skips any number of opening parentheses without consuming them, so "((SELECT" counts as a query.
// WITH counts too, which brings such a query to ParseQuery, where it is rejected by name and not
// as a general syntax error.
bool Parser::IsQueryStart(std::size_t ahead) const {
  std::size_t i = ahead;
  while (Peek(i).IsSymbol("(")) ++i;
  return Peek(i).Is("SELECT") || Peek(i).Is("WITH");
}

ExprPtr Parser::Finish(ExprPtr e, std::size_t begin) const {
  e->begin = tokens_[begin].begin;
  // The cursor is already past the expression, so its end is that of the token before. An
  // expression on tokens 4 to 6 finishes with pos_ at 7 and takes the end of token 6; if nothing
  // was consumed, the first token's own end is used.
  e->end = tokens_[pos_ > begin ? pos_ - 1 : begin].end;
  return e;
}

// Accepts one optional semicolon and then requires the end of the tokens. This is where a leftover
// such as a second WHERE is reported, since the clause parsers simply stop at a word they do not
// take.
DmlStatement ParseStatement(std::string_view text, const std::vector<Token>& tokens) {
  Parser parser(text, tokens);
  DmlStatement statement = parser.ParseDml();
  parser.AcceptSymbol(";");
  if (!parser.AtEnd()) parser.Fail("SQL command not properly ended");
  return statement;
}

DmlStatement Parser::ParseDml() {
  if (Peek().Is("INSERT")) return ParseInsert();
  if (Peek().Is("UPDATE")) return ParseUpdate();
  if (Peek().Is("DELETE")) return ParseDelete();
  if (IsQueryStart(0)) return ParseQuery();
  Fail("expected SELECT, INSERT, UPDATE or DELETE");
}

std::unique_ptr<Select> Parser::ParseQuery() {
  if (Peek().Is("WITH")) throw Unsupported("WITH clause");
  return ParseCompound();
}

// Builds a linked chain of SELECTs joined by set operators, in source order. Each operator is
// stored on the member to its left, so "A UNION B MINUS C" gives A the UNION and B the MINUS.
// ORDER BY and FOR UPDATE belong to the whole chain and are kept on its head.
std::unique_ptr<Select> Parser::ParseCompound() {
  Nesting nesting(*this);
  auto primary = [this]() -> std::unique_ptr<Select> {
    if (AcceptSymbol("(")) {
      auto inner = ParseCompound();
      ExpectSymbol(")");
      // A plain SELECT loses its parentheses. One with its own chain or order cannot: in "A MINUS
      // (B UNION C) UNION D", linking B in directly would let D overwrite B's link to C, and the
      // grouping would be lost. Such a query becomes SELECT * FROM (query).
      if (!inner->next && inner->orderBy.empty()) return inner;
      // A parenthesized compound or ordered query joins the chain as one member.
      auto wrapper = std::make_unique<Select>();
      SelectItem all;
      all.expr = MakeExpr(ExprKind::Star);
      wrapper->items.push_back(std::move(all));
      TableRef ref;
      ref.kind = TableRef::Kind::Subquery;
      ref.query = std::move(inner);
      wrapper->from.push_back(std::move(ref));
      return wrapper;
    }
    return ParseSimpleSelect();
  };
  std::unique_ptr<Select> head = primary();
  Select* last = head.get();
  for (;;) {
    std::string op;
    if (Accept("UNION")) op = Accept("ALL") ? "UNION ALL" : "UNION";
    else if (Accept("MINUS")) op = "MINUS";
    else if (Accept("INTERSECT")) op = "INTERSECT";
    else break;
    last->setOperator = op;
    last->next = primary();
    last = last->next.get();
  }
  if (Accept("ORDER")) {
    if (Peek().Is("SIBLINGS")) throw Unsupported("ORDER SIBLINGS BY");
    Expect("BY");
    head->orderBy = ParseOrderList();
  }
  // The tree keeps only the fact of the lock: names after OF and the word NOWAIT are read past and
  // not recorded.
  if (Accept("FOR")) {
    Expect("UPDATE");
    head->forUpdate = true;
    if (Accept("OF")) {
      ParseName();
      while (AcceptSymbol(",")) ParseName();
    }
    Accept("NOWAIT");
  }
  return head;
}

// ASC is consumed without a mark because it is the default direction. The nulls field is set only
// when the text says NULLS FIRST or NULLS LAST.
std::vector<OrderItem> Parser::ParseOrderList() {
  std::vector<OrderItem> items;
  do {
    OrderItem item;
    item.expr = ParseExpression();
    if (Accept("DESC")) item.descending = true;
    else Accept("ASC");
    if (Accept("NULLS")) {
      if (Accept("FIRST")) item.nulls = "FIRST";
      else if (Accept("LAST")) item.nulls = "LAST";
      else Fail("expected FIRST or LAST");
    }
    items.push_back(std::move(item));
  } while (AcceptSymbol(","));
  return items;
}

// Reads one SELECT up to HAVING and leaves set operators, ORDER BY and FOR to ParseCompound,
// because those apply to the whole chain.
std::unique_ptr<Select> Parser::ParseSimpleSelect() {
  Expect("SELECT");
  auto select = std::make_unique<Select>();
  if (Accept("DISTINCT") || Accept("UNIQUE")) select->distinct = true;
  else Accept("ALL");
  do {
    SelectItem item;
    item.expr = ParseExpression();
    // After AS any name is an alias, even a clause word. Without AS a clause word ends the item.
    if (Accept("AS") || Peek().kind == TokenKind::QuotedIdentifier || (Peek().kind == TokenKind::Identifier && !IsClauseWord(Peek()))) {
      item.aliasQuoted = Peek().kind == TokenKind::QuotedIdentifier;
      item.alias = ExpectIdentifier();
    }
    select->items.push_back(std::move(item));
  } while (AcceptSymbol(","));
  if (Accept("INTO")) {
    do select->into.push_back(ParseName());
    while (AcceptSymbol(","));
  }
  Expect("FROM");
  do select->from.push_back(ParseTableRef());
  while (AcceptSymbol(","));
  // WHERE, START WITH and CONNECT BY are taken in any order, each at most once. The loop runs
  // again as long as a pass found one of them, and a repeated clause stays unread for the caller
  // to reject.
  for (bool more = true; more;) {
    more = false;
    if (!select->where && Accept("WHERE")) select->where = ParseExpression(), more = true;
    if (!select->startWith && Accept("START")) {
      Expect("WITH");
      select->startWith = ParseExpression();
      more = true;
    }
    if (!select->connectBy && Accept("CONNECT")) {
      Expect("BY");
      if (Accept("NOCYCLE")) throw Unsupported("CONNECT BY NOCYCLE");
      select->connectBy = ParseExpression();
      more = true;
    }
  }
  if (Accept("GROUP")) {
    Expect("BY");
    do select->groupBy.push_back(ParseExpression());
    while (AcceptSymbol(","));
  }
  if (Accept("HAVING")) select->having = ParseExpression();
  return select;
}

std::string Parser::ParseOptionalAlias() {
  Accept("AS");
  const Token& t = Peek();
  if (t.kind == TokenKind::QuotedIdentifier || (t.kind == TokenKind::Identifier && !IsClauseWord(t))) return Advance().text;
  return {};
}

TableRef Parser::ParseTablePrimary() {
  Nesting nesting(*this);
  TableRef ref;
  if (Peek().IsSymbol("(")) {
    // A parenthesis with no query behind it groups a join, as in "(a JOIN b ON ...)". The inner
    // reference is returned as it is, since the tree shape already holds the grouping.
    if (!IsQueryStart(0)) {
      Advance();
      TableRef inner = ParseTableRef();
      ExpectSymbol(")");
      return inner;
    }
    Advance();
    ref.kind = TableRef::Kind::Subquery;
    ref.query = ParseQuery();
    ExpectSymbol(")");
  } else {
    ref.table = ParseName();
    if (Peek().IsSymbol("@")) throw Unsupported("database link");
  }
  ref.alias = ParseOptionalAlias();
  return ref;
}

// Joins nest to the left: "a JOIN b ON x LEFT JOIN c ON y" becomes a LEFT join whose left side is
// the INNER join of a and b. Each turn wraps what has been read so far as the left side of a new
// node.
TableRef Parser::ParseTableRef() {
  TableRef left = ParseTablePrimary();
  for (;;) {
    std::string type;
    if (Accept("JOIN")) type = "INNER";
    else if (Peek().Is("INNER") && Peek(1).Is("JOIN")) type = "INNER";
    else if (Peek().Is("LEFT") || Peek().Is("RIGHT") || Peek().Is("FULL")) type = Peek().text;
    else if (Peek().Is("CROSS") && Peek(1).Is("JOIN")) type = "CROSS";
    else if (Peek().Is("NATURAL")) throw Unsupported("NATURAL JOIN");
    else break;
    // A bare JOIN was already consumed above, so this step is for the forms that start with a type
    // word. That word is skipped, then the optional OUTER and the required JOIN.
    if (type != "INNER" || Peek().Is("INNER")) {
      if (!Peek().Is("JOIN")) Advance();
      Accept("OUTER");
      Expect("JOIN");
    }
    TableRef join;
    join.kind = TableRef::Kind::Join;
    join.joinType = type;
    join.left = std::make_unique<TableRef>(std::move(left));
    join.right = std::make_unique<TableRef>(ParseTablePrimary());
    // CROSS JOIN has no condition; the other kinds must have ON.
    if (type != "CROSS") {
      if (Peek().Is("USING")) throw Unsupported("JOIN ... USING");
      Expect("ON");
      join.on = ParseExpression();
    }
    left = std::move(join);
  }
  return left;
}

// Writes the alias through the parameter only if one is present. AS is not accepted here, and SET,
// VALUES, WHERE and SELECT are clause words, so they end the target.
Name Parser::ParseDmlTarget(std::string& alias) {
  if (Peek().IsSymbol("(")) throw Unsupported("DML on a subquery");
  Name name = ParseName();
  const Token& t = Peek();
  if (t.kind == TokenKind::QuotedIdentifier || (t.kind == TokenKind::Identifier && !IsClauseWord(t))) alias = Advance().text;
  return name;
}

std::unique_ptr<Insert> Parser::ParseInsert() {
  Expect("INSERT");
  Expect("INTO");
  auto insert = std::make_unique<Insert>();
  insert->table = ParseDmlTarget(insert->alias);
  // A parenthesis here opens either a column list or a query, as in "INSERT INTO t (SELECT ...)".
  // Only the column list is consumed here; the query is left whole for ParseQuery.
  if (Peek().IsSymbol("(") && !IsQueryStart(0)) {
    Advance();
    do insert->columns.push_back(ParseName());
    while (AcceptSymbol(","));
    ExpectSymbol(")");
  }
  if (Accept("VALUES")) {
    ExpectSymbol("(");
    do insert->values.push_back(ParseExpression());
    while (AcceptSymbol(","));
    ExpectSymbol(")");
  } else {
    insert->query = ParseQuery();
  }
  if (Peek().Is("RETURNING")) throw Unsupported("RETURNING clause");
  return insert;
}

std::unique_ptr<Update> Parser::ParseUpdate() {
  Expect("UPDATE");
  auto update = std::make_unique<Update>();
  update->table = ParseDmlTarget(update->alias);
  Expect("SET");
  do {
    Assignment a;
    // "(a, b) = (SELECT ...)" gives one assignment with two columns and one value; a plain "a = 1"
    // uses the same form with one column.
    if (AcceptSymbol("(")) {
      do a.columns.push_back(ParseName());
      while (AcceptSymbol(","));
      ExpectSymbol(")");
    } else {
      a.columns.push_back(ParseName());
    }
    ExpectSymbol("=");
    a.value = ParseExpression();
    update->assignments.push_back(std::move(a));
  } while (AcceptSymbol(","));
  if (Accept("WHERE")) update->where = ParseExpression();
  if (Peek().Is("RETURNING")) throw Unsupported("RETURNING clause");
  return update;
}

std::unique_ptr<Delete> Parser::ParseDelete() {
  Expect("DELETE");
  Accept("FROM");
  auto del = std::make_unique<Delete>();
  del->table = ParseDmlTarget(del->alias);
  if (Accept("WHERE")) del->where = ParseExpression();
  if (Peek().Is("RETURNING")) throw Unsupported("RETURNING clause");
  return del;
}

// Every nested expression enters here, so this guard counts parentheses, arguments and CASE
// branches. Callers inside the grammar that must stop before AND or a comparison call
// ParseAdditive instead.
ExprPtr Parser::ParseExpression() {
  Nesting nesting(*this);
  return ParseOr();
}

// Loops over operators instead of recursing, so a long AND list costs no nesting depth. "a + b -
// c" gives args a, b, c and ops "+", "-", so args is always one longer than ops. The node's text
// holds just the first operator, and a lone operand is returned without a wrapper.
ExprPtr Parser::ParseChain(ExprPtr (Parser::*operand)(), std::initializer_list<std::string_view> operators) {
  std::size_t begin = pos_;
  ExprPtr first = (this->*operand)();
  ExprPtr chain;
  for (;;) {
    // The test consumes the operator it matches. The search stops at the first match, so at most
    // one operator is taken per turn. A leading letter tells word operators from symbols.
    auto op = std::find_if(operators.begin(), operators.end(), [this](std::string_view o) {
      return std::isalpha(static_cast<unsigned char>(o[0])) ? Accept(o) : AcceptSymbol(o);
    });
    if (op == operators.end()) break;
    if (!chain) {
      chain = MakeExpr(ExprKind::Binary, std::string(*op));
      chain->args.push_back(std::move(first));
    }
    chain->ops.emplace_back(*op);
    chain->args.push_back((this->*operand)());
  }
  return chain ? Finish(std::move(chain), begin) : std::move(first);
}

ExprPtr Parser::ParseOr() { return ParseChain(&Parser::ParseAnd, {"OR"}); }

ExprPtr Parser::ParseAnd() { return ParseChain(&Parser::ParseNot, {"AND"}); }

ExprPtr Parser::ParseNot() {
  std::size_t begin = pos_;
  if (Accept("NOT")) {
    // NOT repeats by calling itself, not through ParseExpression, so it needs its own guard
    // against a long run of NOTs.
    Nesting nesting(*this);
    auto e = MakeExpr(ExprKind::Unary, "NOT");
    e->args.push_back(ParseNot());
    return Finish(std::move(e), begin);
  }
  return ParseComparison();
}

// Takes at most one comparison or predicate after an additive operand, so in "a = b = c" the
// second "=" is left unread.
ExprPtr Parser::ParseComparison() {
  std::size_t begin = pos_;
  ExprPtr left = ParseAdditive();
  static constexpr std::array kOperators = {"=", "<>", "!=", "^=", "<", ">", "<=", ">="};
  for (const char* op : kOperators) {
    if (AcceptSymbol(op)) {
      if (Peek().Is("ANY") || Peek().Is("SOME") || Peek().Is("ALL")) throw Unsupported("comparison with ANY/ALL");
      // Three spellings of "not equal" become one, so users of the tree need to test for "<>"
      // alone.
      std::string normalized = std::string(op) == "!=" || std::string(op) == "^=" ? "<>" : op;
      return Finish(MakeBinary(normalized, std::move(left), ParseAdditive()), begin);
    }
  }
  if (Accept("IS")) {
    auto e = MakeExpr(ExprKind::IsNull);
    e->negated = Accept("NOT");
    Expect("NULL");
    e->args.push_back(std::move(left));
    return Finish(std::move(e), begin);
  }
  bool negated = false;
  // NOT is consumed only when the next word shows it belongs to the predicate, as in "a NOT IN
  // (...)"; otherwise it stays for the caller.
  if (Peek().Is("NOT") && (Peek(1).Is("IN") || Peek(1).Is("BETWEEN") || Peek(1).Is("LIKE"))) {
    Advance();
    negated = true;
  }
  // The first argument is the tested value. The candidates are either the arguments after it or
  // the query, not both.
  if (Accept("IN")) {
    auto e = MakeExpr(ExprKind::In);
    e->negated = negated;
    e->args.push_back(std::move(left));
    ExpectSymbol("(");
    if (IsQueryStart(0)) {
      e->query = ParseQuery();
    } else {
      do e->args.push_back(ParseExpression());
      while (AcceptSymbol(","));
    }
    ExpectSymbol(")");
    return Finish(std::move(e), begin);
  }
  if (Accept("BETWEEN")) {
    auto e = MakeExpr(ExprKind::Between);
    e->negated = negated;
    e->args.push_back(std::move(left));
    // Bounds are read below the AND level so that BETWEEN keeps its own AND. In "x BETWEEN 1 AND 2
    // AND y = 3" the first AND is expected here and the second goes back to ParseAnd. The
    // arguments are x, 1, 2.
    e->args.push_back(ParseAdditive());
    Expect("AND");
    e->args.push_back(ParseAdditive());
    return Finish(std::move(e), begin);
  }
  if (Accept("LIKE")) {
    auto e = MakeExpr(ExprKind::Like);
    e->negated = negated;
    e->args.push_back(std::move(left));
    e->args.push_back(ParseAdditive());
    // A third argument exists only when ESCAPE was written.
    if (Accept("ESCAPE")) e->args.push_back(ParseAdditive());
    return Finish(std::move(e), begin);
  }
  if (negated) Fail("expected IN, BETWEEN or LIKE");
  return left;
}

ExprPtr Parser::ParseAdditive() { return ParseChain(&Parser::ParseMultiplicative, {"+", "-", "||"}); }

ExprPtr Parser::ParseMultiplicative() { return ParseChain(&Parser::ParseUnary, {"*", "/"}); }

// A sign stays a node of its own: "-5" is a unary minus over the number 5. PRIOR binds as tightly,
// so "PRIOR id = parent" compares the prior id with parent.
ExprPtr Parser::ParseUnary() {
  std::size_t begin = pos_;
  std::string op;
  if (AcceptSymbol("-")) op = "-";
  else if (AcceptSymbol("+")) op = "+";
  else if (Accept("PRIOR")) op = "PRIOR";
  if (op.empty()) return ParsePrimary();
  Nesting nesting(*this);
  auto e = MakeExpr(ExprKind::Unary, op);
  e->args.push_back(ParseUnary());
  return Finish(std::move(e), begin);
}

ExprPtr Parser::ParsePrimary() {
  std::size_t begin = pos_;
  const Token& t = Peek();
  switch (t.kind) {
    case TokenKind::Number:
      return Finish(MakeExpr(ExprKind::Number, Advance().text), begin);
    case TokenKind::String:
      return Finish(MakeExpr(ExprKind::String, Advance().text), begin);
    case TokenKind::Bind:
      return Finish(MakeExpr(ExprKind::Bind, Advance().text), begin);
    case TokenKind::End:
      Fail("missing expression");
    default:
      break;
  }
  if (t.IsSymbol("*")) {
    Advance();
    return Finish(MakeExpr(ExprKind::Star), begin);
  }
  // Parentheses have three readings: a subquery, one grouped expression, or a comma-separated list
  // such as the value side of "(a, b) = (1, 2)".
  if (t.IsSymbol("(")) {
    Advance();
    if (IsQueryStart(0)) {
      auto e = MakeExpr(ExprKind::Subquery);
      e->query = ParseQuery();
      ExpectSymbol(")");
      return Finish(std::move(e), begin);
    }
    ExprPtr first = ParseExpression();
    if (AcceptSymbol(")")) {
      // No node marks the grouping, because the tree shape carries it. The source range of this
      // expression leaves out the parentheses.
      return first;
    }
    auto list = MakeExpr(ExprKind::List);
    list->args.push_back(std::move(first));
    while (AcceptSymbol(",")) list->args.push_back(ParseExpression());
    ExpectSymbol(")");
    return Finish(std::move(list), begin);
  }
  if (t.kind == TokenKind::Symbol) Fail("missing expression");
  if (t.Is("NULL")) {
    Advance();
    return Finish(MakeExpr(ExprKind::Null), begin);
  }
  if (t.Is("CASE")) return ParseCase(begin);
  if (t.Is("EXISTS") && Peek(1).IsSymbol("(")) {
    Advance();
    Advance();
    auto e = MakeExpr(ExprKind::Exists);
    e->query = ParseQuery();
    ExpectSymbol(")");
    return Finish(std::move(e), begin);
  }
  // These calls have keywords between their arguments, which the ordinary call syntax cannot read.
  // Without a following parenthesis the words are plain names.
  if ((t.Is("EXTRACT") || t.Is("CAST")) && Peek(1).IsSymbol("(")) {
    bool extract = t.Is("EXTRACT");
    Advance();
    Advance();
    auto e = MakeExpr(extract ? ExprKind::Extract : ExprKind::Cast);
    if (extract) {
      e->text = ExpectIdentifier();
      Expect("FROM");
      e->args.push_back(ParseExpression());
    } else {
      e->args.push_back(ParseExpression());
      Expect("AS");
      std::size_t typeBegin = Peek().begin;
      int depth = 0;
      // The type is copied from the source as text, up to the parenthesis that closes the CAST.
      // For "NUMBER(10, 2))" the depth rises to 1 and falls to 0 at the first ")", and the loop
      // stops at the second.
      while (!AtEnd() && !(depth == 0 && Peek().IsSymbol(")"))) {
        if (Peek().IsSymbol("(")) ++depth;
        if (Peek().IsSymbol(")")) --depth;
        Advance();
      }
      e->text = std::string(source_.substr(typeBegin, Peek().begin - typeBegin));
    }
    ExpectSymbol(")");
    return Finish(std::move(e), begin);
  }
  if (t.Is("DATE") && Peek(1).kind == TokenKind::String) throw Unsupported("DATE literal");
  return ParseNameOrCall(begin);
}

// All parts share one flat argument list: the operand if present, then condition and result pairs,
// then the ELSE value. "CASE x WHEN 1 THEN 2 ELSE 3 END" gives x, 1, 2, 3. Only hasOperand and
// hasElse tell this from two WHEN pairs, so they must be set along with the arguments.
ExprPtr Parser::ParseCase(std::size_t begin) {
  Expect("CASE");
  auto e = MakeExpr(ExprKind::Case);
  if (!Peek().Is("WHEN")) {
    e->hasOperand = true;
    e->args.push_back(ParseExpression());
  }
  if (!Peek().Is("WHEN")) Fail("expected WHEN");
  while (Accept("WHEN")) {
    e->args.push_back(ParseExpression());
    Expect("THEN");
    e->args.push_back(ParseExpression());
  }
  if (Accept("ELSE")) {
    e->hasElse = true;
    e->args.push_back(ParseExpression());
  }
  Expect("END");
  return Finish(std::move(e), begin);
}

ExprPtr Parser::ParseNameOrCall(std::size_t begin) {
  Name name{ExpectIdentifier()};
  while (Peek().IsSymbol(".")) {
    Advance();
    if (AcceptSymbol("*")) {
      auto star = MakeExpr(ExprKind::Star);
      star->name = std::move(name);
      return Finish(std::move(star), begin);
    }
    name.push_back(ExpectIdentifier());
  }
  // Cursor attributes of PL/SQL: SQL%ROWCOUNT, SQL%FOUND, SQL%NOTFOUND.
  if (Peek().IsSymbol("%") && Peek(1).kind == TokenKind::Identifier) {
    Advance();
    // The attribute joins the last name part, so SQL%ROWCOUNT is a column with the single name
    // "SQL%ROWCOUNT".
    name.back() += "%" + Advance().text;
  }
  if (Peek().IsSymbol("(")) {
    auto call = MakeExpr(ExprKind::Call);
    call->name = std::move(name);
    ParseCallTail(*call);
    return Finish(std::move(call), begin);
  }
  auto column = MakeExpr(ExprKind::Column);
  column->name = std::move(name);
  // The outer-join mark is matched as one symbol, distinct from the "(" that would have made this
  // a call.
  if (AcceptSymbol("(+)")) column->outer = true;
  return Finish(std::move(column), begin);
}

// Reads the arguments and then the optional suffixes in a fixed order: WITHIN GROUP before OVER.
// Empty parentheses leave args empty, and COUNT(*) sets star without adding an argument.
void Parser::ParseCallTail(Expr& call) {
  ExpectSymbol("(");
  if (AcceptSymbol("*")) {
    call.star = true;
  } else if (!Peek().IsSymbol(")")) {
    if (Accept("DISTINCT")) call.distinct = true;
    else Accept("ALL");
    do {
      if (Peek(1).IsSymbol("=>")) throw Unsupported("named arguments");
      call.args.push_back(ParseExpression());
    } while (AcceptSymbol(","));
  }
  ExpectSymbol(")");
  if (Peek().Is("WITHIN")) {
    Advance();
    Expect("GROUP");
    ExpectSymbol("(");
    Expect("ORDER");
    Expect("BY");
    call.withinGroup = ParseOrderList();
    ExpectSymbol(")");
  }
  if (Accept("KEEP")) throw Unsupported("KEEP (DENSE_RANK ...)");
  if (Accept("OVER")) {
    ExpectSymbol("(");
    // The window is created even for "OVER ()", so a non-null over is what marks a window call.
    call.over = std::make_unique<Window>();
    if (Accept("PARTITION")) {
      Expect("BY");
      do call.over->partitionBy.push_back(ParseExpression());
      while (AcceptSymbol(","));
    }
    if (Accept("ORDER")) {
      Expect("BY");
      call.over->orderBy = ParseOrderList();
    }
    if (Peek().Is("ROWS") || Peek().Is("RANGE")) {
      std::size_t frameBegin = Peek().begin;
      int depth = 0;
      // Copies the frame as source text up to the parenthesis that closes OVER, counting nested
      // parentheses as the CAST type does.
      while (!AtEnd() && !(depth == 0 && Peek().IsSymbol(")"))) {
        if (Peek().IsSymbol("(")) ++depth;
        if (Peek().IsSymbol(")")) --depth;
        Advance();
      }
      call.over->frame = std::string(source_.substr(frameBegin, Peek().begin - frameBegin));
    }
    ExpectSymbol(")");
  }
}

}  // namespace duvka::sql
