// The groups of a grid view's records and the summaries of its footer and
// its groups.
#include <algorithm>
#include <functional>

#include "platform/dataset/FloatText.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/QuietWalk.h"

namespace duvka::ui {

using dataset::Variant;

// --- grouping and summaries ---

std::vector<ViewColumn*> GridView::GroupingColumns() const {
  // A negative GroupIndex means not grouped. Columns with indexes 1, -1, 0 give the third, then
  // the first; equal indexes keep the order of the columns.
  std::vector<ViewColumn*> grouping;
  for (ViewColumn* column : columns_)
    if (column->GroupIndex() >= 0) grouping.push_back(column);
  std::stable_sort(grouping.begin(), grouping.end(),
                   [](const ViewColumn* a, const ViewColumn* b) { return a->GroupIndex() < b->GroupIndex(); });
  return grouping;
}

int GridView::AddFooterSummary(const QString& fieldName, SummaryKind kind, const QString& format) {
  SummaryItem item;
  item.FieldName = fieldName;
  item.Kind = kind;
  item.Format = format;
  footerItems_.push_back(item);
  Changed();
  // The index returned is the one FooterSummaryItem, FooterSummaryValue and FooterSummaryText
  // take.
  return static_cast<int>(footerItems_.size()) - 1;
}

int GridView::AddGroupSummary(SummaryItem item) {
  groupItems_.push_back(std::move(item));
  Changed();
  return static_cast<int>(groupItems_.size()) - 1;
}

Variant GridView::SummaryValue(const SummaryItem& item, const std::vector<const CachedRecord*>& records) const {
  if (item.Kind == SummaryKind::Count) {
    std::int64_t count = 0;
    // Without a field name every record counts; with one, only records holding a value in it.
    // Values 4, null, 9 count as 2.
    for (const CachedRecord* record : records)
      if (item.FieldName.isEmpty() || !ValueOf(*record, item.FieldName).IsNull()) ++count;
    return Variant::Integer(count);
  }
  double sum = 0;
  bool any = false;
  for (const CachedRecord* record : records) {
    const Variant value = ValueOf(*record, item.FieldName);
    if (value.IsNull()) continue;
    const std::optional<double> summand = Summand(value);
    // One value that Summand cannot turn into a number makes the whole sum null, rather than a sum
    // of the rest.
    if (!summand) return Variant();
    sum += *summand;
    any = true;
  }
  // Nulls are skipped, so 10, null, 5 give 15; with no values at all the result is null, not 0.
  return any ? Variant::Float(sum) : Variant();
}

QString GridView::SummaryText(const SummaryItem& item, const std::vector<const CachedRecord*>& records) const {
  const Variant value = SummaryValue(item, records);
  const QString format = !item.Format.isEmpty() ? item.Format : item.Kind == SummaryKind::Count ? ",0" : ",0.00";
  // A null value is formatted as 0, but OnGetText still receives the null and can tell "no values"
  // from a sum of zero.
  QString text =
      QString::fromStdString(dataset::FormatFloat(format.toStdString(), value.IsNull() ? 0.0 : value.AsFloat()));
  if (item.OnGetText) item.OnGetText(value, text);
  return text;
}

Variant GridView::FooterSummaryValue(int index) const { return SummaryValue(FooterSummaryItem(index), AllRecords()); }

QString GridView::FooterSummaryText(int index) const { return SummaryText(FooterSummaryItem(index), AllRecords()); }

// Sorts a copy of the records by the grouping columns, then cuts it level by level into runs of
// equal values, one run per group. The sort is stable, so records within a group stay in the order
// given. Without grouping columns, Records is called once with all of them.
void GridView::WalkGroups(const std::vector<const CachedRecord*>& records, const GroupVisitor& visitor,
                          bool everyGroup) const {
  const std::vector<ViewColumn*> grouping = GroupingColumns();
  std::vector<const CachedRecord*> sorted = records;
  std::stable_sort(sorted.begin(), sorted.end(), [&](const CachedRecord* a, const CachedRecord* b) {
    for (const ViewColumn* column : grouping) {
      const Variant va = ValueOf(*a, column->FieldName());
      const Variant vb = ValueOf(*b, column->FieldName());
      if (VariantLess(va, vb)) return true;
      if (VariantLess(vb, va)) return false;
    }
    return false;
  });
  std::function<void(const std::vector<const CachedRecord*>&, std::size_t, const QString&, std::vector<Variant>)>
      walk = [&](const std::vector<const CachedRecord*>& members, std::size_t level, const QString& prefix,
                 std::vector<Variant> values) {
        // Below the last grouping column there are no more groups, only the records themselves.
        if (level == grouping.size()) return visitor.Records(members);
        const ViewColumn* column = grouping[level];
        for (std::size_t start = 0; start < members.size();) {
          const Variant value = ValueOf(*members[start], column->FieldName());
          std::size_t end = start;
          // Equal means neither value is less than the other. The values A, A, B give the runs 0
          // to 2 and 2 to 3. The scan begins at the run's own first record, so a run is never
          // empty, and run.front() below relies on that.
          while (end < members.size()) {
            const Variant other = ValueOf(*members[end], column->FieldName());
            if (VariantLess(value, other) || VariantLess(other, value)) break;
            ++end;
          }
          const std::vector<const CachedRecord*> run(members.begin() + static_cast<std::ptrdiff_t>(start),
                                                     members.begin() + static_cast<std::ptrdiff_t>(end));
          GridGroup group;
          group.Level = static_cast<int>(level);
          group.Values = values;
          group.Values.push_back(value);
          group.RecordCount = static_cast<int>(run.size());
          QStringList summaries;
          // Summaries gets a value for each item, at the item's index; only GroupRow items also go
          // into the text, as in "Country : Brazil (3)".
          for (const SummaryItem& item : groupItems_) {
            group.Summaries.push_back(SummaryValue(item, run));
            if (item.Position == SummaryPosition::GroupRow) summaries << SummaryText(item, run);
          }
          group.Text = column->Caption() + " : " + TextOf(*run.front(), column);
          if (!summaries.isEmpty()) group.Text += " (" + summaries.join(", ") + ")";
          // The key chains the texts of the outer groups, so the same inner value under two outer
          // groups expands separately. Being made of texts, not positions, it still fits after the
          // records are read again.
          const QString key = prefix + QChar(0x1F) + TextOf(*run.front(), column);
          group.Expanded = GroupExpanded(key);
          visitor.Group(group, key, run);
          // A collapsed group still gets its Group and GroupEnd calls; only its inside is skipped.
          if (group.Expanded || everyGroup) walk(run, level + 1, key, group.Values);
          visitor.GroupEnd(group, key, run);
          start = end;
        }
      };
  walk(sorted, 0, QString(), {});
}

std::vector<GridGroup> GridView::Groups() const {
  std::vector<GridGroup> groups;
  GroupVisitor visitor;
  visitor.Group = [&](const GridGroup& group, const QString&, const std::vector<const CachedRecord*>&) {
    groups.push_back(group);
  };
  // Collapsed groups are entered too, so the list is complete whatever is shown; each group's
  // Expanded tells its state.
  WalkGroups(AllRecords(), visitor, true);
  return groups;
}

void GridView::FullExpand() {
  GroupVisitor visitor;
  visitor.Group = [&](const GridGroup&, const QString& key, const std::vector<const CachedRecord*>&) {
    expandedGroups_.insert(key);
  };
  // Walking every group is needed here: Expanded is read before the visitor inserts the key, so a
  // normal walk would stop at groups that were collapsed.
  WalkGroups(AllRecords(), visitor, true);
  Changed();
}

void GridView::FullCollapse() {
  expandedGroups_.clear();
  Changed();
}

}  // namespace duvka::ui
