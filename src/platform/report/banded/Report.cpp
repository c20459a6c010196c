/*
 * Builds up a report's bands, groups and cursors and hands the whole to a Layout to make pages.
 * Bands are held by pointer and groups in a deque, so references given out stay valid as more are
 * added. Band and pipeline names are matched without regard to case.
 */
#include "platform/report/banded/Report.h"

#include "platform/report/banded/Layout.h"

namespace duvka::report::banded {

Band& Report::AddBand(BandKind kind, const QString& bandName, double heightMm) {
  bands_.push_back(std::make_unique<Band>(kind, bandName, heightMm));
  return *bands_.back();
}

Group& Report::AddGroup(const QString& groupName, const QString& field, double headerHeightMm,
                        double footerHeightMm) {
  Group group{groupName, field};
  // The report owns both bands like any other, and the group just points at them. A group named
  // "City" gets "CityHeader" and "CityFooter", names by which FindBand finds them.
  group.header = &AddBand(BandKind::GroupHeader, groupName + "Header", headerHeightMm);
  group.footer = &AddBand(BandKind::GroupFooter, groupName + "Footer", footerHeightMm);
  // The group is copied here, so its band pointers must be filled in first; callers change the
  // stored copy through the returned reference.
  groups_.push_back(group);
  return groups_.back();
}

Band* Report::FindBand(BandKind kind) const {
  for (const auto& band : bands_)
    if (band->kind == kind) return band.get();
  return nullptr;
}

Band* Report::FindBand(const QString& bandName) const {
  for (const auto& band : bands_)
    if (band->name.compare(bandName, Qt::CaseInsensitive) == 0) return band.get();
  return nullptr;
}

// A null cursor removes the pipeline. Others are kept as bare pointers and must outlive their use
// by the report.
void Report::SetPipeline(const QString& pipelineName, Cursor* cursor) {
  if (cursor)
    pipelines_[pipelineName.toUpper()] = cursor;
  else
    pipelines_.erase(pipelineName.toUpper());
}

Cursor& Report::PipelineCursor(const QString& pipelineName) const {
  const auto found = pipelines_.find(pipelineName.toUpper());
  if (found == pipelines_.end()) throw ReportError("the report has no pipeline " + pipelineName.toStdString());
  return *found->second;
}

// Each run gets a new Layout, so pages and positions of an earlier run do not carry over.
Document Report::Prepare() { return Layout(*this).Run(); }

}  // namespace duvka::report::banded
