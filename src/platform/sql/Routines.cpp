#include "platform/sql/Routines.h"

#include "platform/sql/Quoting.h"

namespace duvka::sql {
void RoutineRegistry::Register(std::string_view fullName, Routine routine) { routines_[Upper(fullName)] = std::move(routine); }

const Routine* RoutineRegistry::Find(std::string_view fullName) const {
  auto it = routines_.find(Upper(fullName));
  return it == routines_.end() ? nullptr : &it->second;
}

}  // namespace duvka::sql
