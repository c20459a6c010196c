#pragma once
// Turns a statement text into its Translation, and keeps translations by
// text so each is made once.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/sql/translate/Translation.h"

namespace duvka::sql {

class Connection;

// Translates for the connection's schema and session; OracleError for a
// statement that is wrong or uses a construct the server does not support.
std::shared_ptr<const Translation> Translate(std::string_view text, Connection& conn);
// A query translated with the truths of its conditions on binds alone put
// in, in the order of Translation::decidedByBinds.
std::shared_ptr<const Translation> TranslateDecided(std::string_view text, Connection& conn, const std::vector<bool>& truths);

class TranslationCache {
 public:
  std::shared_ptr<const Translation> Find(std::string_view text) const {
    auto it = entries_.find(std::string(text));
    return it == entries_.end() ? nullptr : it->second;
  }
  void Keep(std::string_view text, std::shared_ptr<const Translation> t) {
    if (entries_.size() >= kLimit) entries_.clear();  // generated texts must not grow it without end
    entries_[std::string(text)] = std::move(t);
  }
  // After DDL: names and types may have changed.
  void Clear() { entries_.clear(); }

 private:
  static constexpr std::size_t kLimit = 20000;
  std::unordered_map<std::string, std::shared_ptr<const Translation>> entries_;
};

}  // namespace duvka::sql
