#include "platform/report/banded/Band.h"

#include <algorithm>

namespace duvka::report::banded {

void Band::Remove(const Printable* printable) {
  std::erase_if(printables_, [printable](const auto& held) { return held.get() == printable; });
}

Printable* Band::Find(const QString& printableName) const {
  for (const auto& printable : printables_)
    if (printable->name.compare(printableName, Qt::CaseInsensitive) == 0) return printable.get();
  return nullptr;
}

double Band::RightEdge() const {
  double right = 0;
  for (const auto& printable : printables_) right = std::max(right, printable->box.right());
  return right;
}

double Band::PrintHeight(const PrintContext& context) const {
  double needed = height;
  for (const auto& printable : printables_)
    if (printable->visible) needed = std::max(needed, printable->box.top() + printable->PrintHeight(context));
  return needed;
}

}  // namespace duvka::report::banded
