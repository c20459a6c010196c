#pragma once
// The helper routines' work on a given session; U_DUVKA runs them on the
// main connection, U_DUVKA7 on the second. Each builds its own query, runs
// one statement and releases the query before it returns.
#include <QImage>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/dataset/DateTime.h"
#include "platform/dataset/Params.h"
#include "platform/sql/Connection.h"

namespace duvka::data {

using Variant = sql::Value;

enum class KeyBinding { AsText, AsVariant };

struct LookedUpValue {
  bool found = false;
  Variant value;
};

// The first column of the first row of "SELECT columns FROM table WHERE
// keyColumn = :1" (plus "AND (condition)"); not found when there is no row.
LookedUpValue LookUpValue(sql::Connection& session, const std::string& table, const std::string& columns,
                                   const std::string& keyColumn, const std::string& condition, const Variant& key,
                                   KeyBinding binding);
// The first row of the same statement, one parameter per column holding its
// value as text; none when there is no row.
std::unique_ptr<dataset::ParamList> LookUpValues(sql::Connection& session, const std::string& table,
                                                 const std::string& columns, const std::string& keyColumn,
                                                 const std::string& condition, const Variant& key);
Variant ReadConfiguration(sql::Connection& session, const std::string& column);
Variant ReadCurrentCompany(sql::Connection& session);
double NextSequenceValue(sql::Connection& session, const std::string& name);
dataset::TDateTime ReadServerDate(sql::Connection& session);
std::string ReadDatabaseUser(sql::Connection& session);
std::optional<QImage> ReadCompanyLogo(sql::Connection& session);
void ClearInList(sql::Connection& session, std::int32_t key);
void InsertIntoInList(sql::Connection& session, std::int32_t key, const Variant& value);

}  // namespace duvka::data
