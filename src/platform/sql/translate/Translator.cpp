/*
 * Turns a statement into what will run. Translate picks a branch by the first tokens: queries and
 * DML are parsed and written out by an Emitter that collects binds in a BindTable, while DDL and
 * blocks go to their own translators. TranslateDecided parses a query again and puts known truths
 * into its tree before writing it out.
 */
#include "platform/sql/translate/Translator.h"

#include <algorithm>

#include "platform/sql/Catalog.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Database.h"
#include "platform/sql/OracleError.h"
#include "platform/sql/plsql/BlockParser.h"
#include "platform/sql/translate/BindDecisions.h"
#include "platform/sql/translate/Ddl.h"
#include "platform/sql/translate/Emitter.h"
#include "platform/sql/translate/Parser.h"

namespace duvka::sql {

namespace {

// Each distinct bind name once, in order of first appearance.
std::vector<std::string> ParamsOf(const std::vector<Token>& tokens) {
  // Names compare as the tokenizer left them, upper-cased: ":b, :a, :B" gives B, A.
  std::vector<std::string> params;
  for (const Token& token : tokens)
    if (token.kind == TokenKind::Bind && std::find(params.begin(), params.end(), token.text) == params.end())
      params.push_back(token.text);
  return params;
}

}  // namespace

std::shared_ptr<const Translation> Translate(std::string_view text, Connection& conn) {
  std::vector<Token> tokens = Tokenize(text);
  auto t = std::make_shared<Translation>();
  // The End token is there even for an empty text, so front() has something to read.
  const Token& first = tokens.front();
  Catalog catalog(conn.Handle(), conn.GetSession().user);
  const RoutineRegistry& routines = conn.Db().Routines();
  if (first.Is("SELECT") || first.Is("WITH") || first.IsSymbol("(") || first.Is("INSERT") || first.Is("UPDATE") ||
      first.Is("DELETE")) {
    DmlStatement statement = ParseStatement(text, tokens);
    BindTable binds;
    Emitter emitter(text, catalog, routines, binds);
    t->kind = std::holds_alternative<std::unique_ptr<ast::Select>>(statement) ? StatementKind::Query : StatementKind::Dml;
    t->text.sql = emitter.Dml(statement, &t->columns);
    // These conditions go through the same emitter as the query, so their text uses the same bind
    // numbers. Their order here is the order TranslateDecided expects its truths in.
    if (t->kind == StatementKind::Query)
      for (ast::ExprPtr* condition : ConditionsOfBindsAlone(*std::get<std::unique_ptr<ast::Select>>(statement)))
        t->decidedByBinds.push_back(emitter.Expression(**condition).sql);
    // Read only once the conditions are written too, since they share the table.
    t->text.binds = binds.Names();
  } else if ((first.Is("CREATE") || first.Is("ALTER")) && tokens.size() > 1 && (tokens[1].Is("ROLE") || tokens[1].Is("USER"))) {
    // This test has to come before the general CREATE and ALTER branch, which would hand the
    // statement to TranslateDdl.
    t->kind = StatementKind::SetRole;
    t->cacheable = false;
  } else if (first.Is("CREATE") || first.Is("DROP") || first.Is("ALTER") || first.Is("TRUNCATE") || first.Is("COMMENT") ||
             first.Is("GRANT") || first.Is("REVOKE")) {
    DdlPlan plan = TranslateDdl(text, tokens, catalog, routines);
    t->kind = StatementKind::Ddl;
    t->ddl = std::move(plan.statements);
  } else if (first.Is("BEGIN") || first.Is("DECLARE")) {
    t->kind = StatementKind::Block;
    std::vector<std::string> used;
    t->block = plsql::ParseBlock(text, tokens, catalog, routines, used);
  } else if (first.Is("COMMIT") || first.Is("ROLLBACK")) {
    t->kind = StatementKind::Transaction;
    t->transactionVerb = first.text;
    // More than two tokens means something stands between the verb and End. A semicolon or WORK
    // may follow the verb; "ROLLBACK TO x" is refused as "ROLLBACK TO".
    if (tokens.size() > 2 && !tokens[1].IsSymbol(";") && !tokens[1].Is("WORK")) throw Unsupported(first.text + " " + tokens[1].text);
  } else if (first.Is("SET") && tokens.size() > 1 && tokens[1].Is("ROLE")) {
    t->kind = StatementKind::SetRole;
    t->cacheable = false;
  } else if (first.kind == TokenKind::End) {
    // Reached when the text holds nothing but blanks and comments.
    throw OracleError(900, "invalid SQL statement");
  } else {
    throw Unsupported(first.text + " statement");
  }
  // Taken from the source tokens whatever the kind, so it follows the order of the text, while
  // text.binds follows the emitter's numbering.
  t->params = ParamsOf(tokens);
  return t;
}

std::shared_ptr<const Translation> TranslateDecided(std::string_view text, Connection& conn, const std::vector<bool>& truths) {
  // Parsed anew because DecideConditions changes the tree. The text must be a query: std::get
  // throws for any other statement.
  std::vector<Token> tokens = Tokenize(text);
  DmlStatement statement = ParseStatement(text, tokens);
  ast::Select& query = *std::get<std::unique_ptr<ast::Select>>(statement);
  DecideConditions(query, truths);
  Catalog catalog(conn.Handle(), conn.GetSession().user);
  // A fresh table numbers the binds again, so this SQL goes with the binds of this result, not
  // with those of the first translation.
  BindTable binds;
  Emitter emitter(text, catalog, conn.Db().Routines(), binds);
  auto t = std::make_shared<Translation>();
  t->text.sql = emitter.Dml(statement, &t->columns);
  t->text.binds = binds.Names();
  // Counted from the whole text, so positional binding does not change with the decisions.
  t->params = ParamsOf(tokens);
  return t;
}

}  // namespace duvka::sql
