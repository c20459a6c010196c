#pragma once
// A banded report: page setup, bands, groups, the pipelines it reads and its
// events. Prepare() lays it out into pages that every output paints.
#include <functional>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "platform/report/banded/Band.h"
#include "platform/report/banded/Cursor.h"
#include "platform/report/banded/DeviceType.h"
#include "platform/report/banded/PageContent.h"
#include "platform/report/banded/PageSetup.h"
#include "platform/report/banded/ReportError.h"

namespace duvka::report::banded {

// A group of consecutive rows with the same value of `field` in the report's
// pipeline: its header prints before its first row, its footer after its last.
struct Group {
  QString name;
  QString field;
  bool newPage = false;          // each group after the first starts a page
  bool resetPageNumber = false;  // page numbers and counts run per group
  bool keepTogether = false;     // a group that would be cut starts a page
  Band* header = nullptr;
  Band* footer = nullptr;
};

class Report {
 public:
  Report() = default;
  Report(const Report&) = delete;
  Report& operator=(const Report&) = delete;

  Band& AddBand(BandKind kind, const QString& name, double heightMm);
  // Adds a group (inside the groups already there) with its header and
  // footer bands, named after the group.
  Group& AddGroup(const QString& name, const QString& field, double headerHeightMm = 0,
                  double footerHeightMm = 0);

  // The first band of `kind` (for the bands a report has one of); null when none.
  Band* FindBand(BandKind kind) const;
  Band* FindBand(const QString& name) const;
  // The printable named `name` on any band; null when none (or not a T).
  template <class T = Printable>
  T* Find(const QString& printableName) const {
    for (const auto& band : bands_)
      if (Printable* printable = band->Find(printableName)) return dynamic_cast<T*>(printable);
    return nullptr;
  }
  const std::vector<std::unique_ptr<Band>>& Bands() const { return bands_; }
  std::deque<Group>& Groups() { return groups_; }
  const std::deque<Group>& Groups() const { return groups_; }

  // The cursors the report reads, by pipeline name. The report does not own them.
  void SetPipeline(const QString& name, Cursor* cursor);
  Cursor& PipelineCursor(const QString& name) const;

  // Lays the report out into pages, running its events.
  Document Prepare();

  QString name;
  QString title;
  PageSetup page;
  QString pipeline;  // the pipeline whose rows the detail band prints; none: once
  // Where PrintReport (Printing.h) sends the pages.
  DeviceType deviceType = DeviceType::Printer;
  QString textFileName;  // the file of the PDF device
  bool showPrintDialog = true;
  std::function<void(Report&)> beforePrint;
  std::function<void(Report&)> afterPrint;

 private:
  std::vector<std::unique_ptr<Band>> bands_;
  std::deque<Group> groups_;
  std::map<QString, Cursor*> pipelines_;
};

}  // namespace duvka::report::banded
