/*
 * Converts a Report to JSON and back, with matching functions for the template, its bands, their
 * printables and the text settings. Both directions share the name tables, which tie enum values
 * to the words in the JSON. Saving tests each printable's class to choose its keys; loading goes
 * by the "type" word, builds the object, fills it and gives it to its band. Many missing keys fall
 * back to a default, while unknown words raise a ReportError. A key added on one side has to be
 * added on the other, or it is lost in a round trip.
 */
#include "platform/report/banded/TemplateFormat.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <array>
#include <utility>

#include "platform/report/banded/BarCode.h"
#include "platform/report/banded/GraphicPrintables.h"
#include "platform/report/banded/TextPrintables.h"

namespace duvka::report::banded {
namespace {

template <class T>
using Names = std::initializer_list<std::pair<T, const char*>>;

// The first entry of each table doubles as its default: NameOf falls back to it for a value not
// listed, ValueOf for a missing key. Changing which entry comes first therefore changes how
// templates without that key load. The words themselves are stored in templates, so renaming one
// makes stored templates fail to load.
const Names<BandKind> kBandKinds{
    {BandKind::Title, "title"},         {BandKind::PageHeader, "pageHeader"},
    {BandKind::ColumnHeader, "columnHeader"}, {BandKind::GroupHeader, "groupHeader"},
    {BandKind::Detail, "detail"},       {BandKind::SubDetail, "subDetail"},
    {BandKind::GroupFooter, "groupFooter"}, {BandKind::Summary, "summary"},
    {BandKind::PageFooter, "pageFooter"}};
const Names<SystemVariable> kVariables{
    {SystemVariable::Date, "date"},     {SystemVariable::Time, "time"},
    {SystemVariable::DateTime, "dateTime"}, {SystemVariable::PageNumber, "page"},
    {SystemVariable::PageCount, "pageCount"}, {SystemVariable::PageOfPages, "pageOfPages"}};
const Names<CalcFunction> kCalcFunctions{{CalcFunction::Sum, "sum"},         {CalcFunction::Count, "count"},
                                         {CalcFunction::Minimum, "minimum"}, {CalcFunction::Maximum, "maximum"},
                                         {CalcFunction::Average, "average"}};
const Names<Qt::Alignment> kHorizontal{
    {Qt::AlignLeft, "left"}, {Qt::AlignHCenter, "center"}, {Qt::AlignRight, "right"}, {Qt::AlignJustify, "justify"}};
const Names<Qt::Alignment> kVertical{{Qt::AlignTop, "top"}, {Qt::AlignVCenter, "middle"}, {Qt::AlignBottom, "bottom"}};
const Names<Qt::PenStyle> kPenStyles{{Qt::SolidLine, "solid"}, {Qt::DotLine, "dot"}, {Qt::DashLine, "dash"}};
const Names<ImageFit> kFits{{ImageFit::Stretch, "stretch"}, {ImageFit::KeepAspect, "keepAspect"}, {ImageFit::Natural, "natural"}};
const Names<Orientation> kOrientations{{Orientation::Portrait, "portrait"}, {Orientation::Landscape, "landscape"}};
const Names<Qt::Orientation> kRuleOrientations{{Qt::Horizontal, "horizontal"}, {Qt::Vertical, "vertical"}};

template <class T>
QString NameOf(const Names<T>& names, T value) {
  // A value outside the table gets the first name: an alignment with no horizontal flag is written
  // as "left".
  for (const auto& [known, name] : names)
    if (known == value) return name;
  return names.begin()->second;
}

template <class T>
T ValueOf(const Names<T>& names, const QJsonValue& name, const char* what) {
  // Undefined means the key is absent. A null or a number counts as present, matches no word and
  // throws.
  if (name.isUndefined()) return names.begin()->first;
  for (const auto& [known, text] : names)
    if (name.toString() == text) return known;
  throw ReportError(std::string("unknown ") + what + " \"" + name.toString().toStdString() + "\" in the template");
}

// An invalid colour becomes a JSON null, which ColorOf answers with its fallback. HexArgb keeps
// the alpha: half-transparent red is "#80ff0000".
QJsonValue ColorValue(const QColor& color) { return color.isValid() ? QJsonValue(color.name(QColor::HexArgb)) : QJsonValue(); }
QColor ColorOf(const QJsonValue& value, QColor fallback) {
  return value.isString() ? QColor::fromString(value.toString()) : fallback;
}

// ---- saving

QJsonObject FontObject(const FontSpec& font) {
  return {{"family", font.family}, {"size", font.pointSize}, {"bold", font.bold}, {"italic", font.italic},
          {"underline", font.underline}};
}

void SaveText(const TextPrintable& text, QJsonObject& object) {
  object["font"] = FontObject(text.font);
  // Qt keeps both directions in one set of flags, and the combined value would equal no entry of
  // either table. Masking splits them: right and middle together become "right" here and "middle"
  // below.
  object["align"] = NameOf(kHorizontal, text.alignment & Qt::AlignHorizontal_Mask);
  object["valign"] = NameOf(kVertical, text.alignment & Qt::AlignVertical_Mask);
  object["wordWrap"] = text.wordWrap;
  object["stretch"] = text.stretch;
  object["color"] = ColorValue(text.color);
  // A text without background has no such key, and LoadText turns that back into an invalid
  // colour.
  if (text.background.isValid()) object["background"] = ColorValue(text.background);
}

// One digit per width with no separator, so {1, 3, 2} becomes "132". This relies on widths from 1
// to 9, the range ModulesOf accepts.
QString ModulesText(const std::vector<int>& modules) {
  QString text;
  for (int width : modules) text += QString::number(width);
  return text;
}

// Writes the keys all printables share, then those of each class that matches. The casts are
// independent tests, not a chain, because a text printable matches twice: a Label passes as
// TextPrintable for its font and colours and as Label for its caption. The "type" word comes from
// TypeName and has to be one that MakePrintable knows for the template to load again.
QJsonObject PrintableObject(const Printable& printable) {
  QJsonObject object{{"type", printable.TypeName()},
                     {"name", printable.name},
                     {"box", QJsonArray{printable.box.left(), printable.box.top(), printable.box.width(),
                                        printable.box.height()}},
                     {"visible", printable.visible}};
  if (printable.frame.Any())
    object["frame"] = QJsonObject{{"left", printable.frame.left},   {"top", printable.frame.top},
                                  {"right", printable.frame.right}, {"bottom", printable.frame.bottom},
                                  {"width", printable.frame.widthMm}, {"color", ColorValue(printable.frame.color)}};
  if (const auto* text = dynamic_cast<const TextPrintable*>(&printable)) SaveText(*text, object);
  if (const auto* label = dynamic_cast<const Label*>(&printable)) object["text"] = label->caption;
  if (const auto* data = dynamic_cast<const DataText*>(&printable)) {
    object["pipeline"] = data->pipeline;
    object["field"] = data->field;
    object["format"] = data->displayFormat;
  }
  if (const auto* system = dynamic_cast<const SystemData*>(&printable)) {
    object["variable"] = NameOf(kVariables, system->variable);
    object["text"] = system->caption;
    object["format"] = system->format;
  }
  if (const auto* calc = dynamic_cast<const CalcText*>(&printable)) {
    object["function"] = NameOf(kCalcFunctions, calc->function);
    object["field"] = calc->field;
    object["resetGroup"] = calc->resetGroup;
    object["format"] = calc->displayFormat;
  }
  if (const auto* memo = dynamic_cast<const Memo*>(&printable)) object["lines"] = QJsonArray::fromStringList(memo->lines);
  if (const auto* rule = dynamic_cast<const Rule*>(&printable)) {
    object["orientation"] = NameOf(kRuleOrientations, rule->orientation);
    object["thickness"] = rule->thicknessMm;
    object["style"] = NameOf(kPenStyles, rule->style);
    object["color"] = ColorValue(rule->color);
  }
  if (const auto* frame = dynamic_cast<const Frame*>(&printable)) object["fill"] = ColorValue(frame->fill);
  if (const auto* image = dynamic_cast<const Image*>(&printable)) {
    object["pictureType"] = image->pictureType;
    object["fit"] = NameOf(kFits, image->fit);
    object["pipeline"] = image->pipeline;
    object["field"] = image->field;
    // The picture is stored as PNG in base64 whatever format it came from, because loading decodes
    // it as PNG; pictureType is kept beside it.
    if (!image->picture.isNull()) {
      QByteArray png;
      QBuffer buffer(&png);
      buffer.open(QIODevice::WriteOnly);
      image->picture.save(&buffer, "PNG");
      object["picture"] = QString::fromLatin1(png.toBase64());
    }
  }
  if (const auto* bars = dynamic_cast<const BarCode*>(&printable)) {
    object["modules"] = ModulesText(bars->modules);
    object["color"] = ColorValue(bars->color);
  }
  return object;
}

// Serves plain bands and both bands of a group. "kind" is written in each case, but a group's
// bands are loaded by their place as header or footer, and their kind is not read.
QJsonObject BandObject(const Band& band) {
  QJsonArray printables;
  for (const auto& printable : band.Printables()) printables.append(PrintableObject(*printable));
  QJsonObject object{{"kind", NameOf(kBandKinds, band.kind)},
                     {"name", band.name},
                     {"height", band.height},
                     {"visible", band.visible},
                     {"printables", printables}};
  if (!band.pipeline.isEmpty()) object["pipeline"] = band.pipeline;
  if (!band.masterLink.empty()) {
    QJsonArray link;
    // Each link is a pair with the master first and the detail second, as in [["ID", "ORDER_ID"]].
    for (const auto& [master, detail] : band.masterLink) link.append(QJsonArray{master, detail});
    object["masterLink"] = link;
  }
  return object;
}

// ---- loading

double Number(const QJsonObject& object, const char* key, double fallback) {
  const QJsonValue value = object[key];
  // Only a missing key takes the fallback; "12" in quotes or a null throws, so a mistyped size is
  // not quietly read as 0.
  if (value.isUndefined()) return fallback;
  if (!value.isDouble()) throw ReportError(std::string("\"") + key + "\" must be a number in the template");
  return value.toDouble();
}

FontSpec FontOf(const QJsonObject& object) {
  FontSpec font;
  font.family = object["family"].toString(font.family);
  font.pointSize = Number(object, "size", font.pointSize);
  font.bold = object["bold"].toBool();
  font.italic = object["italic"].toBool();
  font.underline = object["underline"].toBool();
  return font;
}

void LoadText(const QJsonObject& object, TextPrintable& text) {
  text.font = FontOf(object["font"].toObject());
  // Each word sets its half of the flags, so "right" with "middle" gives AlignRight |
  // AlignVCenter. With both missing the text goes left and top.
  text.alignment = ValueOf(kHorizontal, object["align"], "alignment") | ValueOf(kVertical, object["valign"], "alignment");
  text.wordWrap = object["wordWrap"].toBool(text.wordWrap);
  text.stretch = object["stretch"].toBool();
  text.color = ColorOf(object["color"], Qt::black);
  text.background = ColorOf(object["background"], QColor());
}

std::vector<int> ModulesOf(const QString& text) {
  std::vector<int> modules;
  for (QChar width : text) {
    // The check comes before the subtraction, which holds for digits only: '3' becomes 3. Zero is
    // refused as a width.
    if (width < '1' || width > '9') throw ReportError("bar-code modules are widths from 1 to 9");
    modules.push_back(width.unicode() - '0');
  }
  return modules;
}

// Builds the object for the "type" word and reads the keys of that class, under the names
// PrintableObject writes. Name, box, visibility and frame are left to LoadPrintable, since they
// are the same for every type.
std::unique_ptr<Printable> MakePrintable(const QJsonObject& object) {
  const QString type = object["type"].toString();
  if (type == "label") {
    auto label = std::make_unique<Label>();
    LoadText(object, *label);
    label->caption = object["text"].toString();
    return label;
  }
  if (type == "data") {
    auto data = std::make_unique<DataText>();
    LoadText(object, *data);
    data->pipeline = object["pipeline"].toString();
    data->field = object["field"].toString();
    data->displayFormat = object["format"].toString();
    return data;
  }
  if (type == "system") {
    auto system = std::make_unique<SystemData>();
    LoadText(object, *system);
    system->variable = ValueOf(kVariables, object["variable"], "system variable");
    system->caption = object["text"].toString();
    system->format = object["format"].toString();
    return system;
  }
  if (type == "calc") {
    auto calc = std::make_unique<CalcText>();
    LoadText(object, *calc);
    calc->function = ValueOf(kCalcFunctions, object["function"], "calculation");
    calc->field = object["field"].toString();
    calc->resetGroup = object["resetGroup"].toString();
    calc->displayFormat = object["format"].toString();
    return calc;
  }
  if (type == "memo") {
    auto memo = std::make_unique<Memo>();
    LoadText(object, *memo);
    for (const QJsonValue& line : object["lines"].toArray()) memo->lines << line.toString();
    return memo;
  }
  if (type == "rule") {
    auto rule = std::make_unique<Rule>();
    rule->orientation = ValueOf(kRuleOrientations, object["orientation"], "rule orientation");
    rule->thicknessMm = Number(object, "thickness", rule->thicknessMm);
    rule->style = ValueOf(kPenStyles, object["style"], "line style");
    rule->color = ColorOf(object["color"], Qt::black);
    return rule;
  }
  if (type == "frame") {
    auto frame = std::make_unique<Frame>();
    frame->fill = ColorOf(object["fill"], QColor());
    return frame;
  }
  if (type == "image") {
    auto image = std::make_unique<Image>();
    const QByteArray picture = QByteArray::fromBase64(object["picture"].toString().toLatin1());
    // A missing or empty picture gives no bytes and skips decoding. Bytes that do not load as PNG
    // stop the whole template; the name for the message comes from the JSON because the printable
    // has not been given it yet.
    if (!picture.isEmpty() && !image->LoadData(picture, "PNG"))
      throw ReportError("the picture of image " + object["name"].toString().toStdString() + " cannot be read");
    image->pictureType = object["pictureType"].toString();
    image->fit = ValueOf(kFits, object["fit"], "image fit");
    image->pipeline = object["pipeline"].toString();
    image->field = object["field"].toString();
    return image;
  }
  if (type == "barcode") {
    auto bars = std::make_unique<BarCode>();
    bars->modules = ModulesOf(object["modules"].toString());
    bars->color = ColorOf(object["color"], Qt::black);
    return bars;
  }
  throw ReportError("unknown printable type \"" + type.toStdString() + "\" in the template");
}

void LoadPrintable(const QJsonObject& object, Band& band) {
  std::unique_ptr<Printable> printable = MakePrintable(object);
  // Set first so that the box error below can name the printable.
  printable->name = object["name"].toString();
  const QJsonArray box = object["box"].toArray();
  // The box has no default: a missing one reads as an empty array and throws.
  if (box.size() != 4) throw ReportError("printable " + printable->name.toStdString() + " needs a box of 4 numbers");
  printable->box = QRectF(box[0].toDouble(), box[1].toDouble(), box[2].toDouble(), box[3].toDouble());
  printable->visible = object["visible"].toBool(true);
  // Without the key the printable keeps the frame it was made with. With it, missing edges are
  // off, and width and colour fall back to 0.2 and black.
  if (object.contains("frame")) {
    const QJsonObject frame = object["frame"].toObject();
    printable->frame = FrameEdges{frame["left"].toBool(), frame["top"].toBool(), frame["right"].toBool(),
                                  frame["bottom"].toBool(), Number(frame, "width", 0.2),
                                  ColorOf(frame["color"], Qt::black)};
  }
  // The band takes ownership, so everything has to be set before this line; the pointer is empty
  // afterwards.
  band.Adopt(std::move(printable));
}

// Fills a band that already exists. Kind, name and height are left to the callers, which need the
// height to create the band and treat the names of group bands differently.
void LoadBandContent(const QJsonObject& object, Band& band) {
  band.visible = object["visible"].toBool(true);
  band.pipeline = object["pipeline"].toString();
  for (const QJsonValue& pair : object["masterLink"].toArray())
    band.masterLink.emplace_back(pair[0].toString(), pair[1].toString());
  for (const QJsonValue& printable : object["printables"].toArray()) LoadPrintable(printable.toObject(), band);
}

}  // namespace

QByteArray SaveTemplate(const Report& report) {
  const PageSetup& page = report.page;
  QJsonObject root{
      {"name", report.name},
      {"title", report.title},
      {"pipeline", report.pipeline},
      {"page", QJsonObject{{"width", page.paper.width()},
                           {"height", page.paper.height()},
                           {"orientation", NameOf(kOrientations, page.orientation)},
                           {"margins", QJsonArray{page.margins.left, page.margins.top, page.margins.right,
                                                  page.margins.bottom}}}}};
  QJsonArray bands;
  // Group bands are skipped here and written inside their group instead; in this list LoadTemplate
  // would refuse them.
  for (const auto& band : report.Bands())
    if (band->kind != BandKind::GroupHeader && band->kind != BandKind::GroupFooter) bands.append(BandObject(*band));
  root["bands"] = bands;
  QJsonArray groups;
  for (const Group& group : report.Groups())
    groups.append(QJsonObject{{"name", group.name},
                              {"field", group.field},
                              {"newPage", group.newPage},
                              {"resetPageNumber", group.resetPageNumber},
                              {"keepTogether", group.keepTogether},
                              {"header", BandObject(*group.header)},
                              {"footer", BandObject(*group.footer)}});
  root["groups"] = groups;
  return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::unique_ptr<Report> LoadTemplate(const QByteArray& text) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(text, &error);
  // Checked before isObject: a text that fails to parse gives a null document, and the message
  // would lose the offset.
  if (error.error != QJsonParseError::NoError)
    throw ReportError("the report template is not valid JSON at offset " + std::to_string(error.offset) + ": " +
                      error.errorString().toStdString());
  if (!document.isObject()) throw ReportError("the report template is not a JSON object");
  const QJsonObject root = document.object();
  // Held in a unique_ptr, so an error at any later step discards what was built: the caller gets a
  // whole report or an exception.
  auto report = std::make_unique<Report>();
  report->name = root["name"].toString();
  report->title = root["title"].toString();
  report->pipeline = root["pipeline"].toString();
  const QJsonObject page = root["page"].toObject();
  // A missing "page" reads as an empty object, which gives 210 by 297 in portrait; the margins
  // then stay as Report sets them.
  report->page.paper = QSizeF(Number(page, "width", 210), Number(page, "height", 297));
  report->page.orientation = ValueOf(kOrientations, page["orientation"], "orientation");
  if (page.contains("margins")) {
    const QJsonArray margins = page["margins"].toArray();
    if (margins.size() != 4) throw ReportError("the page margins must be 4 numbers");
    report->page.margins = {margins[0].toDouble(), margins[1].toDouble(), margins[2].toDouble(), margins[3].toDouble()};
  }
  for (const QJsonValue& value : root["bands"].toArray()) {
    // Being const matters: looking up a missing key here yields undefined, which ValueOf and
    // Number turn into defaults. On a non-const object operator[] would insert a null for it, and
    // the null would throw.
    const QJsonObject band = value.toObject();
    // A band without "kind" loads as a title band, the first entry of the table.
    const BandKind kind = ValueOf(kBandKinds, band["kind"], "band kind");
    if (kind == BandKind::GroupHeader || kind == BandKind::GroupFooter)
      throw ReportError("group bands belong to their group in the template");
    LoadBandContent(band, report->AddBand(kind, band["name"].toString(), Number(band, "height", 0)));
  }
  for (const QJsonValue& value : root["groups"].toArray()) {
    const QJsonObject object = value.toObject();
    const QJsonObject header = object["header"].toObject();
    const QJsonObject footer = object["footer"].toObject();
    // The heights are read ahead because AddGroup takes them for both bands. A group without a
    // "header" still gets one, of height 0 and with the name AddGroup gave it.
    Group& group = report->AddGroup(object["name"].toString(), object["field"].toString(), Number(header, "height", 0),
                                    Number(footer, "height", 0));
    group.newPage = object["newPage"].toBool();
    group.resetPageNumber = object["resetPageNumber"].toBool();
    group.keepTogether = object["keepTogether"].toBool();
    group.header->name = header["name"].toString(group.header->name);
    group.footer->name = footer["name"].toString(group.footer->name);
    LoadBandContent(header, *group.header);
    LoadBandContent(footer, *group.footer);
  }
  return report;
}

}  // namespace duvka::report::banded
