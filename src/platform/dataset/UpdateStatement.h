#pragma once
// What an UPDATE statement of an update object writes: its table, each
// column it assigns with the parameter it takes (an expression of the
// column's own parameter counts as taking it; empty when the column takes
// any other expression), and its row condition.
//
//   ReadUpdate("UPDATE /*x*/ T SET NOME = :NOME, N = NVL(:N, 1), D = SYSDATE WHERE ID = :OLD_ID")
//     -> {"T", {{"NOME", "NOME"}, {"N", "N"}, {"D", ""}}, "ID = :OLD_ID"}
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace duvka::dataset {

struct Assignment {
  std::string column;
  std::string param;
};

struct UpdateStatement {
  std::string table;  // with its alias, when the statement gives one
  std::vector<Assignment> assignments;
  std::string where;
};

// Whether a parameter takes a field's value as read (":OLD_<field>").
bool IsOldParam(std::string_view name);

// Where the text goes on after the blanks and comments at `at`.
std::size_t PastBlanksAndComments(std::string_view sql, std::size_t at);

// None when the text is no single-table UPDATE with a WHERE condition.
std::optional<UpdateStatement> ReadUpdate(std::string_view sql);

}  // namespace duvka::dataset
