#pragma once
// What an UPDATE statement of an update object writes: its table, each
// column it assigns with the parameter it takes (an expression of the
// column's own parameter counts as taking it; empty when the column takes
// any other expression), and its row condition.
//
//   ReadUpdate("UPDATE /*x*/ T SET NOME = :NOME, N = NVL(:N, 1), D = SYSDATE WHERE ID = :OLD_ID")
//     -> {"T", {{"NOME", "NOME"}, {"N", "N"}, {"D", ""}}, "ID = :OLD_ID"}
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace duvka::dataset {

struct Assignment {
  std::string column;
  std::string param;
  // Where its text lies in the statement, from its column to the comma or
  // the WHERE after it.
  std::size_t begin = 0;
  std::size_t end = 0;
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

// `sql`, the statement `update` was read from, without the assignments
// `leftOut` picks, the rest as written; none when it would assign nothing.
//
//   WithoutAssignments("UPDATE T SET A = :A, B = :B WHERE ID = :OLD_ID", ..., B)
//     -> "UPDATE T SET A = :A WHERE ID = :OLD_ID"
std::optional<std::string> WithoutAssignments(std::string_view sql, const UpdateStatement& update,
                                              const std::function<bool(const Assignment&)>& leftOut);

}  // namespace duvka::dataset
