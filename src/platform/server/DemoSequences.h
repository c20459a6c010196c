#pragma once
// The demo plant's sequences start above every key its data holds, so a
// new row the screens number never meets a row of the demo (the data of a
// plant loaded later is the plant's to number). Each sequence numbers one
// column of the table named as the sequence without "SQ_" in its schema: its
// one-column primary key, or else its column "ID_" and the table's name;
// kNumberedElsewhere names the column of the sequences named otherwise.
//
//   for (const NumberedColumn& each : SequenceColumns(conn)) ...   // every sequence of the database
//   StartSequencesAboveKeys(conn);                                 // at the end of the demo's data
#include <string>
#include <vector>

#include "platform/sql/Connection.h"

namespace duvka::server {

struct NumberedColumn {
  std::string sequence;  // "SCHEMA.SQ_NAME"
  std::string table;     // "SCHEMA.TABLE"
  std::string column;
};

// Every sequence of the database with the column it numbers; a sequence
// whose column is not found is an error naming it.
std::vector<NumberedColumn> SequenceColumns(sql::Connection& conn);

// Moves each sequence's next value past the largest value its column
// holds (a sequence already past it stays as it is).
void StartSequencesAboveKeys(sql::Connection& conn);

}  // namespace duvka::server
