/*
 * Passes accounting inconsistencies between routines of one session as a single text in its
 * package state. Queueing appends a record to that text; taking removes the entry and splits it
 * back into records in the order they were queued.
 */
#include "platform/server/AccountingInconsistencies.h"

namespace duvka::server {
namespace {

// Package state: one text of records, fields split by unit separators.
constexpr const char* kPending = "DUVKA_FIS.PKG_INCONSISTENCIA_CONTABIL.PENDENTES";
constexpr char kField = '\x1f';
constexpr char kRecord = '\x1e';

// Gives one part more than there are separators, empty ones included. Since each queued record
// ends with kRecord, two records split into three parts, the last one empty, which the reader
// skips.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  for (std::string::size_type end; (end = text.find(separator, start)) != std::string::npos; start = end + 1) {
    parts.push_back(text.substr(start, end - start));
  }
  parts.push_back(text.substr(start));
  return parts;
}

}  // namespace

void QueueAccountingInconsistency(sql::Session& session, const AccountingInconsistency& inconsistency) {
  sql::Value& pending = session.packageState[kPending];
  std::string text = pending.IsNull() ? std::string() : pending.AsText();
  text += std::to_string(inconsistency.empresa) + kField + inconsistency.chave + kField + inconsistency.especie +
          kField + inconsistency.documento + kField + inconsistency.erro + kRecord;
  pending = sql::Value::Text(std::move(text));
}

std::vector<AccountingInconsistency> TakeAccountingInconsistencies(sql::Session& session) {
  std::vector<AccountingInconsistency> taken;
  const auto found = session.packageState.find(kPending);
  if (found == session.packageState.end()) return taken;
  const std::string text = found->second.IsNull() ? std::string() : found->second.AsText();
  // The text was copied first, as erasing ends the life of the value that found points to. A
  // second call then returns an empty list.
  session.packageState.erase(found);
  for (const std::string& record : Split(text, kRecord)) {
    if (record.empty()) continue;
    const std::vector<std::string> fields = Split(record, kField);
    if (fields.size() == 5) taken.push_back({std::stoll(fields[0]), fields[1], fields[2], fields[3], fields[4]});
  }
  return taken;
}

}  // namespace duvka::server
