#pragma once
// Printables that print a text: a fixed caption, a field's value, a system
// value (date, page number, page count) and a memo of lines. Any of them may
// wrap its lines at spaces and stretch downwards to hold them all.
#include <QStringList>

#include "platform/report/banded/Printable.h"

namespace duvka::report::banded {

class TextPrintable : public Printable {
 public:
  using Printable::Printable;

  // The text as it prints in the current row.
  virtual QString Text(const PrintContext& context) const = 0;
  double PrintHeight(const PrintContext& context) const override;

  FontSpec font;
  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
  bool wordWrap = false;
  bool stretch = false;
  QColor color = Qt::black;
  QColor background;  // invalid: transparent

 protected:
  void PrintContent(const PrintContext& context, const QRectF& placed, Page& page) const override;
  TextItem MakeItem(const QRectF& placed, QString text) const;
};

// With autoSize, a caption wider than the box widens it as it prints, away
// from the edge the alignment holds to (both ways when centred).
class Label : public TextPrintable {
 public:
  explicit Label(QString name = {}, QString caption = {})
      : TextPrintable(std::move(name)), caption(std::move(caption)) {}
  QString TypeName() const override { return "label"; }
  QString Text(const PrintContext&) const override { return caption; }

  QString caption;
  bool autoSize = false;

 protected:
  void PrintContent(const PrintContext& context, const QRectF& placed, Page& page) const override;
};

// The value of `field` in the current row of the report's pipeline `pipeline`,
// through `displayFormat` when it has one, else as the pipeline shows it.
class DataText : public TextPrintable {
 public:
  DataText(QString name = {}, QString pipeline = {}, QString field = {})
      : TextPrintable(std::move(name)), pipeline(std::move(pipeline)), field(std::move(field)) {}
  QString TypeName() const override { return "data"; }
  QString Text(const PrintContext& context) const override;

  QString pipeline;
  QString field;
  QString displayFormat;
};

// A system value after the prefix `caption`. `format`: a date format for the
// date and time values ("dd/mm/yyyy hh:nn"); for page of pages a text with
// %1 the page and %2 the page count.
class SystemData : public TextPrintable {
 public:
  explicit SystemData(QString name = {}, SystemVariable variable = SystemVariable::PageNumber)
      : TextPrintable(std::move(name)), variable(variable) {}
  QString TypeName() const override { return "system"; }
  QString Text(const PrintContext& context) const override;

  SystemVariable variable;
  QString caption;
  QString format;

 protected:
  void PrintContent(const PrintContext& context, const QRectF& placed, Page& page) const override;
};

enum class CalcFunction { Sum, Count, Minimum, Maximum, Average };

// A running value over the rows of the report's pipeline: the sum, minimum,
// maximum or average of `field` (null values left out) or the count of rows,
// started again whenever the group named `resetGroup` starts (never when
// empty). A detail shows it with its own row counted; a footer, for all the
// rows before it.
class CalcText : public TextPrintable {
 public:
  CalcText(QString name = {}, CalcFunction function = CalcFunction::Sum, QString field = {})
      : TextPrintable(std::move(name)), function(function), field(std::move(field)) {}
  QString TypeName() const override { return "calc"; }
  QString Text(const PrintContext& context) const override;

  void Reset();
  void Add(const QVariant& value);

  CalcFunction function;
  QString field;
  QString resetGroup;
  QString displayFormat;

 private:
  double total_ = 0;
  double minimum_ = 0;
  double maximum_ = 0;
  int rows_ = 0;
  int values_ = 0;
};

// Lines of text; wraps at spaces unless told otherwise.
class Memo : public TextPrintable {
 public:
  explicit Memo(QString name = {}) : TextPrintable(std::move(name)) { wordWrap = true; }
  QString TypeName() const override { return "memo"; }
  QString Text(const PrintContext&) const override { return lines.join('\n'); }

  QStringList lines;
};

}  // namespace duvka::report::banded
