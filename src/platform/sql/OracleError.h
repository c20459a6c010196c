#pragma once
// Every server error is an OracleError carrying an Oracle-style code and text:
//
//   try { conn.Execute("select * from nope"); }
//   catch (const OracleError& e) { e.Code() == 942; e.what() == "ORA-00942: table or view does not exist"; }
//
// Application errors (RAISE_APPLICATION_ERROR, native routines) use codes
// 20000 to 20999: throw OracleError(20001, "Pedido bloqueado").
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>

namespace duvka::sql {

class OracleError : public std::runtime_error {
 public:
  OracleError(int code, const std::string& message);
  // An error in the statement text at byte `position` of it.
  OracleError(int code, const std::string& message, std::size_t position);
  int Code() const { return code_; }
  // The text after "ORA-nnnnn: ".
  const std::string& Message() const { return message_; }
  // Where in the statement text the error lies, when it is a fault of the text.
  const std::optional<std::size_t>& Position() const { return position_; }

 private:
  int code_;
  std::string message_;
  std::optional<std::size_t> position_;
};

// Raised at prepare time for a construct the translator does not support;
// the text names the construct (ORA-03001: unimplemented feature: ...).
OracleError Unsupported(const std::string& construct);

}  // namespace duvka::sql
