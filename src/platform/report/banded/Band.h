#pragma once
// A band of a report: a strip the width of the page holding printables,
// printed once, per page, per group or per row according to its kind.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/report/banded/Printable.h"

namespace duvka::report::banded {

enum class BandKind {
  Title,         // once, at the top of the first page
  PageHeader,    // at the top of every page
  ColumnHeader,  // under the page header (and the title) on every page
  GroupHeader,   // when a group's value changes
  Detail,        // once per row of the report's pipeline
  SubDetail,     // after each detail, once per row of its own pipeline
  GroupFooter,   // when a group ends
  Summary,       // once, after the last row
  PageFooter,    // at the bottom of every page
};

class Band {
 public:
  Band(BandKind kind, QString name, double heightMm) : kind(kind), name(std::move(name)), height(heightMm) {}
  Band(const Band&) = delete;
  Band& operator=(const Band&) = delete;

  // Adds a printable, also while the report runs (from an event).
  template <class T, class... Args>
  T& Add(Args&&... args) {
    auto printable = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *printable;
    printables_.push_back(std::move(printable));
    return added;
  }
  void Adopt(std::unique_ptr<Printable> printable) { printables_.push_back(std::move(printable)); }
  // Removes and frees `printable`.
  void Remove(const Printable* printable);
  // The printable named `printableName`, also inside the band's regions and sub-reports.
  Printable* Find(const QString& printableName) const;
  // Later printables are drawn over earlier ones: these move `printable` to
  // the top or to the bottom of the band's drawing order.
  void BringToFront(const Printable* printable);
  void SendToBack(const Printable* printable);
  const std::vector<std::unique_ptr<Printable>>& Printables() const { return printables_; }

  // The right edge of the rightmost printable (0 when there is none).
  double RightEdge() const;

  // Where a visible printable lies as the band prints now.
  struct Placement {
    const Printable* printable;
    double top;
    double height;
  };
  // The visible printables in drawing order, each at its top (after the
  // printables it is placed below) with its printed height. A predecessor
  // that is not on the band, or a loop of them, is a ReportError.
  std::vector<Placement> Place(const PrintContext& context) const;
  // The height the band takes when printed: its own, or more when a visible
  // printable stretches below it.
  double PrintHeight(const PrintContext& context) const;
  // Adds the visible printables, the band's top-left corner at `origin`, to `page`.
  void PrintOn(const PrintContext& context, QPointF origin, Page& page) const;

  BandKind kind;
  QString name;
  double height;
  bool visible = true;
  // A band that does not fit the rest of the page goes on on the next one
  // between its printables (a band taller than a page always does).
  bool breakable = false;
  // Sub-detail only: the pipeline whose rows it prints (none: printed once)
  // and the fields that tie a row to the current master row, master field
  // first. A sub-detail prints only the rows whose fields match.
  QString pipeline;
  std::vector<std::pair<QString, QString>> masterLink;

  std::function<void(Band&)> beforePrint;
  std::function<void(Band&)> afterPrint;

 private:
  std::vector<std::unique_ptr<Printable>>::iterator Position(const Printable* printable);

  std::vector<std::unique_ptr<Printable>> printables_;
};

}  // namespace duvka::report::banded
