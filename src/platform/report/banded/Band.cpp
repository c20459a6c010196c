#include "platform/report/banded/Band.h"

#include <algorithm>

#include "platform/report/banded/SubReport.h"

namespace duvka::report::banded {

std::vector<std::unique_ptr<Printable>>::iterator Band::Position(const Printable* printable) {
  return std::find_if(printables_.begin(), printables_.end(),
                      [printable](const auto& held) { return held.get() == printable; });
}

void Band::Remove(const Printable* printable) {
  if (const auto found = Position(printable); found != printables_.end()) printables_.erase(found);
}

void Band::BringToFront(const Printable* printable) {
  if (const auto found = Position(printable); found != printables_.end())
    std::rotate(found, found + 1, printables_.end());
}

void Band::SendToBack(const Printable* printable) {
  if (const auto found = Position(printable); found != printables_.end())
    std::rotate(printables_.begin(), found, found + 1);
}

Printable* Band::Find(const QString& printableName) const {
  for (const auto& printable : printables_)
    if (printable->name.compare(printableName, Qt::CaseInsensitive) == 0) return printable.get();
  for (const auto& printable : printables_)
    if (const auto* inner = dynamic_cast<const SubReport*>(printable.get()))
      if (Printable* found = inner->FindPrintable(printableName)) return found;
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
