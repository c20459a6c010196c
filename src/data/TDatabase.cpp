#include "data/TDatabase.h"

#include <strings.h>

#include <cstdlib>

#include "data/ServerDatabases.h"
#include "platform/dataset/EventDispatch.h"
#include "platform/dataset/Query.h"
#include "platform/sql/Roles.h"

namespace duvka::data {
namespace {

// Parameter names are matched without regard to case.
bool NameMatches(const std::string& line, std::string_view name) {
  return line.size() > name.size() && line[name.size()] == '=' &&
         strncasecmp(line.c_str(), std::string(name).c_str(), name.size()) == 0;
}

}  // namespace

TDatabase::TDatabase(std::string databaseName, LoginKeys keys)
    : DatabaseName(std::move(databaseName)), keys_(std::move(keys)) {}

TDatabase::~TDatabase() { dataset::CleanUp([this] { Close(); }); }

sql::Connection& TDatabase::Session() {
  if (!Connected()) Open();
  return *handle_;
}

void TDatabase::Open() {
  if (Connected()) return;
  own_ = sql::LogOn(ServerDatabase(ParamValue(keys_.server)), ParamValue(keys_.user),
                    ParamValue(keys_.password));
  handle_ = own_.get();
  if (!AfterConnect) return;
  try {
    AfterConnect(*this);
  } catch (...) {
    Close();
    throw;
  }
}

// The datasets open on a session of its own are closed first: none may
// outlive it. An adopted session lives on with its owner, and so may the
// datasets on it, the owner's among them.
void TDatabase::Close() {
  if (own_) dataset::Query::DetachAll(*own_);
  handle_ = nullptr;
  own_.reset();
}

void TDatabase::SetHandle(sql::Connection* handle) {
  Close();
  handle_ = handle;
}

std::string TDatabase::ParamValue(std::string_view name) const {
  for (const std::string& line : Params.Lines())
    if (NameMatches(line, name)) return line.substr(name.size() + 1);
  return {};
}

void TDatabase::SetParamValue(std::string_view name, const std::string& value) {
  std::string line = std::string(name) + "=" + value;
  for (int i = 0; i < Params.Count(); ++i)
    if (NameMatches(Params[i], name)) return Params.Set(i, std::move(line));
  Params.Add(std::move(line));
}

double NumberParam(const TDatabase& db, std::string_view name, double fallback) {
  const std::string text = db.ParamValue(name);
  if (text.empty()) return fallback;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  return *end == '\0' ? value : fallback;
}

}  // namespace duvka::data
