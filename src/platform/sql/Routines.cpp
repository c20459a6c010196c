/*
 * Keeps routines under their uppercased full names, so lookups ignore case and registering a name
 * again replaces its routine and access together.
 */
#include "platform/sql/Routines.h"

#include "platform/sql/Quoting.h"

namespace duvka::sql {

void RoutineRegistry::Register(std::string_view fullName, Routine routine, DataAccess access) {
  routines_[Upper(fullName)] = Entry{std::move(routine), access};
}

const Routine* RoutineRegistry::Find(std::string_view fullName) const {
  auto it = routines_.find(Upper(fullName));
  return it == routines_.end() ? nullptr : &it->second.routine;
}

// An unregistered name counts as changing data, the cautious answer.
bool RoutineRegistry::ChangesData(std::string_view fullName) const {
  auto it = routines_.find(Upper(fullName));
  return it == routines_.end() || it->second.access == DataAccess::ChangesData;
}

}  // namespace duvka::sql
