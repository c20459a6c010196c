#pragma once
// A named database connection of the library: a list of "NAME=value"
// parameters, and either a session of its own (logged in from the parameters,
// followed by its after-connect step) or a session adopted from someone else.
//
//   TDatabase db("Data_Base", {"SERVER NAME", "USER NAME", "PASSWORD"});
//   db.Params.Add("SERVER NAME=/var/lib/duvka/server.db");
//   db.Session();                 // logs in by itself when it has no session
//                                 // (ORA-01017 for a wrong user or password)
//   db.SetHandle(&hostConnection); // adopts: no login, no after-connect step
//
// Closing a session of its own ends it; closing (or letting go of) an adopted
// one leaves it to its owner.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/dataset/StringList.h"
#include "platform/sql/Connection.h"

namespace duvka::data {

// The parameter names a login reads: the server (the embedded server's
// database file), the user and the user's password.
struct LoginKeys {
  std::string server;
  std::string user;
  std::string password;
};

class TDatabase {
 public:
  TDatabase(std::string databaseName, LoginKeys keys);
  ~TDatabase();
  TDatabase(const TDatabase&) = delete;
  TDatabase& operator=(const TDatabase&) = delete;

  std::string DatabaseName;
  dataset::StringList Params;
  // Runs after every login of its own; an error there closes the session again.
  std::function<void(TDatabase& sender)> AfterConnect;

  bool Connected() const { return handle_ != nullptr; }
  // The session statements on this database run on; logs in first when there is none.
  sql::Connection& Session();
  void Open();
  // Ends a session of its own, closing the datasets open on it first, or
  // lets go of an adopted one.
  void Close();
  // Adopts a session opened by someone else (nullptr lets go of it); a
  // session of its own is closed first.
  void SetHandle(sql::Connection* handle);
  sql::Connection* Handle() const { return handle_; }

  // The value of parameter `name` (the text after the first '='); empty when absent.
  std::string ParamValue(std::string_view name) const;
  void SetParamValue(std::string_view name, const std::string& value);

 private:
  LoginKeys keys_;
  std::unique_ptr<sql::Connection> own_;
  sql::Connection* handle_ = nullptr;
};

// The number in parameter `name`, or `fallback` when it is absent or no number.
double NumberParam(const TDatabase& db, std::string_view name, double fallback);

}  // namespace duvka::data
