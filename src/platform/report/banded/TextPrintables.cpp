/*
 * Turns text printables into TextItems on a page. Text gives the string for the current row,
 * PrintHeight measures that string and PrintContent passes it to MakeItem, which adds the font,
 * colours and alignment. A label may widen its box first, and page numbers go out as a format with
 * placeholders. CalcText carries state from row to row: Add takes in a value, Reset starts over,
 * and Text only formats what has gathered so far.
 */
#include "platform/report/banded/TextPrintables.h"

#include <algorithm>

#include "platform/report/banded/Report.h"
#include "platform/report/banded/TextMetrics.h"
#include "platform/report/banded/ValueText.h"

namespace duvka::report::banded {
namespace {

QString SystemText(SystemVariable variable, const QString& format, const QDateTime& at) {
  switch (variable) {
    case SystemVariable::Date:
      return DateTimeText(at, format.isEmpty() ? "ddddd" : format);
    case SystemVariable::Time:
      return DateTimeText(at, format.isEmpty() ? "tt" : format);
    case SystemVariable::DateTime:
      return DateTimeText(at, format.isEmpty() ? "ddddd tt" : format);
    // Page values cannot be told from the print context, so SystemData::Text is the bare caption
    // for them, also when a height is measured.
    default:
      return {};
  }
}

}  // namespace

double TextPrintable::PrintHeight(const PrintContext& context) const {
  if (!stretch) return box.height();
  // The box height is the minimum: a short text never shrinks the box.
  return std::max(box.height(), TextHeightMm(Text(context), font, box.width(), wordWrap));
}

TextItem TextPrintable::MakeItem(const QRectF& placed, QString text) const {
  TextItem item;
  item.box = placed;
  item.text = std::move(text);
  item.font = font;
  item.alignment = alignment;
  item.wordWrap = wordWrap;
  item.color = color;
  item.background = background;
  return item;
}

void TextPrintable::PrintContent(const PrintContext& context, const QRectF& placed, Page& page) const {
  page.items.push_back(MakeItem(placed, Text(context)));
}

void Label::PrintContent(const PrintContext& context, const QRectF& placed, Page& page) const {
  QRectF box = placed;
  // A box from 10 to 30 mm whose caption needs 26 mm grows by 6: right-aligned it spans 4 to 30,
  // centred 7 to 33, otherwise 10 to 36.
  const double needed = autoSize && !wordWrap ? TextWidthMm(caption, font) : 0;
  if (needed > box.width()) {
    const double growth = needed - box.width();
    if (alignment & Qt::AlignRight)
      box.setLeft(box.left() - growth);
    else if (alignment & Qt::AlignHCenter)
      box.adjust(-growth / 2, 0, growth / 2, 0);
    else
      box.setWidth(needed);
  }
  TextPrintable::PrintContent(context, box, page);
}

QString DataText::Text(const PrintContext& context) const {
  const Cursor& rows = context.report.PipelineCursor(pipeline);
  return displayFormat.isEmpty() ? rows.DisplayText(field) : ValueText(rows.Value(field), displayFormat);
}

QString SystemData::Text(const PrintContext& context) const {
  return caption + SystemText(variable, format, context.printedAt);
}

void SystemData::PrintContent(const PrintContext& context, const QRectF& placed, Page& page) const {
  TextItem item = MakeItem(placed, Text(context));
  switch (variable) {
    case SystemVariable::PageNumber:
      item.format = caption + "%1";
      break;
    case SystemVariable::PageCount:
      item.format = caption + "%2";
      break;
    case SystemVariable::PageOfPages:
      item.format = caption + (format.isEmpty() ? QStringLiteral("%1 / %2") : format);
      break;
    // Dates and times are complete already, so they leave before `pending` is set.
    default:
      page.items.push_back(std::move(item));
      return;
  }
  item.pending = variable;
  page.items.push_back(std::move(item));
}

}  // namespace duvka::report::banded

namespace duvka::report::banded {

QString CalcText::Text(const PrintContext&) const {
  switch (function) {
    case CalcFunction::Count:
      return ValueText(rows_, displayFormat);
    case CalcFunction::Sum:
      return ValueText(total_, displayFormat);
    case CalcFunction::Minimum:
      // Without a single non-null value there is no minimum, maximum or average, so these print
      // blank; the test also keeps the average from dividing by zero.
      return values_ ? ValueText(minimum_, displayFormat) : QString();
    case CalcFunction::Maximum:
      return values_ ? ValueText(maximum_, displayFormat) : QString();
    case CalcFunction::Average:
      return values_ ? ValueText(total_ / values_, displayFormat) : QString();
  }
  return {};
}

void CalcText::Reset() {
  total_ = minimum_ = maximum_ = 0;
  rows_ = values_ = 0;
}

// Rows 4, null and 10 give a count of 3, but a sum of 14, a minimum of 4 and an average of 7,
// because null leaves after rows_ is raised.
void CalcText::Add(const QVariant& value) {
  ++rows_;
  if (value.isNull()) return;
  const double number = value.toDouble();
  // The first value replaces the zero left by Reset, which would otherwise win as the minimum of
  // positive values; values_ must therefore rise only after both comparisons.
  minimum_ = values_ ? std::min(minimum_, number) : number;
  maximum_ = values_ ? std::max(maximum_, number) : number;
  total_ += number;
  ++values_;
}

}  // namespace duvka::report::banded
