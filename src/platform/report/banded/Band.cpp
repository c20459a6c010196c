/*
 * Keeps a band's printables in one owned list, whose order is the drawing order, and works out
 * where they lie when printed. PrintHeight and PrintOn both go through Place, which runs a fresh
 * Placer over the list, so each call measures the printables as they stand then. The Placer
 * resolves tops recursively along the shiftBelow names and caches tops and heights per index.
 */
#include "platform/report/banded/Band.h"

#include <algorithm>
#include <optional>

#include "platform/report/banded/ReportError.h"

namespace duvka::report::banded {

// Compares by address, not name. The callers treat end() as nothing to do, so a printable the band
// does not hold leaves the list as it was.
std::vector<std::unique_ptr<Printable>>::iterator Band::Position(const Printable* printable) {
  return std::find_if(printables_.begin(), printables_.end(),
                      [printable](const auto& held) { return held.get() == printable; });
}

void Band::Remove(const Printable* printable) {
  if (const auto found = Position(printable); found != printables_.end()) printables_.erase(found);
}

void Band::BringToFront(const Printable* printable) {
  // Rotating moves one entry and keeps the order of the others: bringing A forward in A, B, C
  // gives B, C, A.
  if (const auto found = Position(printable); found != printables_.end())
    std::rotate(found, found + 1, printables_.end());
}

void Band::SendToBack(const Printable* printable) {
  if (const auto found = Position(printable); found != printables_.end())
    std::rotate(printables_.begin(), found, found + 1);
}

Printable* Band::Find(const QString& printableName) const {
  // The band's own printables are all tried before any nested one, so a direct match wins over an
  // equal name inside a region.
  for (const auto& printable : printables_)
    if (printable->name.compare(printableName, Qt::CaseInsensitive) == 0) return printable.get();
  for (const auto& printable : printables_)
    if (Printable* found = printable->FindInside(printableName)) return found;
  return nullptr;
}

double Band::RightEdge() const {
  double right = 0;
  for (const auto& printable : printables_) right = std::max(right, printable->box.right());
  return right;
}

namespace {

// Works out the tops of a band's printables, each once, following the
// chains of printables placed below others.
class Placer {
 public:
  Placer(const std::vector<std::unique_ptr<Printable>>& printables, const PrintContext& context)
      : printables_(printables), context_(context), slots_(printables.size()) {}

  double Top(std::size_t index) {
    // The reference survives the recursion below because slots_ gets its full size in the
    // constructor and never grows.
    Slot& slot = slots_[index];
    if (slot.top) return *slot.top;
    // A slot still busy here means the chain has come back to a printable whose top is being
    // worked out.
    if (slot.busy) throw ReportError("the printables placed below one another form a loop at " + Name(index));
    slot.busy = true;
    const Printable& printable = *printables_[index];
    double top = printable.box.top();
    if (!printable.shiftBelow.isEmpty()) {
      const std::size_t above = Index(printable.shiftBelow, index);
      const Printable& predecessor = *printables_[above];
      // Keeps the designed gap below the predecessor's printed end. With a predecessor box ending
      // at 5, this box at 7 and a printed end of 12, the top is 12 + 2 = 14. Boxes that overlap in
      // the design get a gap of 0.
      top = End(above) + std::max(0.0, printable.box.top() - predecessor.box.bottom());
    }
    slot.busy = false;
    slot.top = top;
    return top;
  }

  // The printed height; 0 for a hidden printable.
  double Height(std::size_t index) {
    Slot& slot = slots_[index];
    if (!slot.height) slot.height = printables_[index]->visible ? printables_[index]->PrintHeight(context_) : 0.0;
    return *slot.height;
  }

 private:
  struct Slot {
    std::optional<double> top;
    std::optional<double> height;
    bool busy = false;
  };

  // Where the printables below `index` start from: its printed bottom, or,
  // when it takes no room, where it would have started.
  double End(std::size_t index) {
    // Asking for the top first also catches loops: Top throws on one, before the recursion through
    // End could run without end.
    const double top = Top(index);
    if (Height(index) > 0) return top + Height(index);
    const Printable& printable = *printables_[index];
    if (printable.shiftBelow.isEmpty()) return top;
    return End(Index(printable.shiftBelow, index));
  }

  std::size_t Index(const QString& name, std::size_t from) const {
    // The first match in drawing order wins when names repeat. Printables inside regions are not
    // searched.
    for (std::size_t i = 0; i < printables_.size(); ++i)
      if (printables_[i]->name.compare(name, Qt::CaseInsensitive) == 0) return i;
    throw ReportError(Name(from) + " is placed below " + name.toStdString() + ", which is not on its band");
  }

  std::string Name(std::size_t index) const { return printables_[index]->name.toStdString(); }

  const std::vector<std::unique_ptr<Printable>>& printables_;
  const PrintContext& context_;
  std::vector<Slot> slots_;
};

}  // namespace

std::vector<Band::Placement> Band::Place(const PrintContext& context) const {
  Placer placer(printables_, context);
  std::vector<Placement> placed;
  // Hidden printables are left out of the result, yet Top still follows chains that run through
  // them.
  for (std::size_t i = 0; i < printables_.size(); ++i)
    if (printables_[i]->visible) placed.push_back({printables_[i].get(), placer.Top(i), placer.Height(i)});
  return placed;
}

double Band::PrintHeight(const PrintContext& context) const {
  double needed = height;
  for (const Placement& placement : Place(context)) needed = std::max(needed, placement.top + placement.height);
  return needed;
}

void Band::PrintOn(const PrintContext& context, QPointF origin, Page& page) const {
  for (const Placement& placement : Place(context))
    placement.printable->Print(context, origin, placement.top, page);
}

}  // namespace duvka::report::banded
