#pragma once
// Recursive-descent parser of the Oracle SQL subset into the syntax tree.
// The block parser drives it over a shared token list, so expressions and
// statements inside PL/SQL are read by the same rules.
#include <initializer_list>
#include <memory>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/sql/translate/Ast.h"
#include "platform/sql/translate/Tokenizer.h"

namespace duvka::sql {

using DmlStatement = std::variant<std::unique_ptr<ast::Select>, std::unique_ptr<ast::Insert>,
                                  std::unique_ptr<ast::Update>, std::unique_ptr<ast::Delete>>;

class Parser {
 public:
  Parser(std::string_view source, const std::vector<Token>& tokens, std::size_t position = 0)
      : source_(source), tokens_(tokens), pos_(position) {}

  // A query, INSERT, UPDATE or DELETE, up to (not including) ';' or the end.
  DmlStatement ParseDml();
  std::unique_ptr<ast::Select> ParseQuery();
  ast::ExprPtr ParseExpression();

  const Token& Peek(std::size_t ahead = 0) const;
  const Token& Advance();
  bool Accept(std::string_view word);
  bool AcceptSymbol(std::string_view symbol);
  void Expect(std::string_view word);
  void ExpectSymbol(std::string_view symbol);
  std::string ExpectIdentifier();
  ast::Name ParseName();
  [[noreturn]] void Fail(std::string_view what) const;
  bool AtEnd() const;
  std::size_t Position() const { return pos_; }
  const Token& TokenAt(std::size_t i) const { return tokens_.at(i); }

 private:
  std::unique_ptr<ast::Select> ParseCompound();
  std::unique_ptr<ast::Select> ParseSimpleSelect();
  std::vector<ast::OrderItem> ParseOrderList();
  ast::TableRef ParseTableRef();
  ast::TableRef ParseTablePrimary();
  std::string ParseOptionalAlias();
  std::unique_ptr<ast::Insert> ParseInsert();
  std::unique_ptr<ast::Update> ParseUpdate();
  std::unique_ptr<ast::Delete> ParseDelete();
  ast::Name ParseDmlTarget(std::string& alias);

  // `operand (operator operand)*` as one flat node, however long.
  ast::ExprPtr ParseChain(ast::ExprPtr (Parser::*operand)(), std::initializer_list<std::string_view> operators);
  ast::ExprPtr ParseOr();
  ast::ExprPtr ParseAnd();
  ast::ExprPtr ParseNot();
  ast::ExprPtr ParseComparison();
  ast::ExprPtr ParseAdditive();
  ast::ExprPtr ParseMultiplicative();
  ast::ExprPtr ParseUnary();
  ast::ExprPtr ParsePrimary();
  ast::ExprPtr ParseNameOrCall(std::size_t begin);
  ast::ExprPtr ParseCase(std::size_t begin);
  void ParseCallTail(ast::Expr& call);
  ast::ExprPtr Finish(ast::ExprPtr e, std::size_t begin) const;
  bool IsQueryStart(std::size_t ahead) const;
  bool IsClauseWord(const Token& t) const;

  // Counts nesting while an expression or query is read, so deep input fails
  // cleanly instead of exhausting the stack.
  class Nesting {
   public:
    explicit Nesting(Parser& parser);
    ~Nesting() { --parser_.depth_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

   private:
    Parser& parser_;
  };

  std::string_view source_;
  const std::vector<Token>& tokens_;
  std::size_t pos_;
  int depth_ = 0;
};

// Parses a whole statement text (one DML statement or query).
DmlStatement ParseStatement(std::string_view text, const std::vector<Token>& tokens);

}  // namespace duvka::sql
