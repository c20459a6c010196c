/*
 * Fills a read-only grid with the accounting inconsistencies found by one query and prints the
 * same rows as a banded report. The constructor does the set-up: it writes the SQL, builds the
 * grid and the report from one shared column table, opens the query and then works out the company
 * and period texts. The report reads the grid's own query through a cursor, so both show one
 * result set.
 */
#include "forms/base/U_ProcessarContabilizacaoInconsistencia.h"

#include <QString>
#include <array>

#include "data/U_DUVKA.h"
#include "data/U_DataModule_Library.h"
#include "platform/dataset/DateTimeText.h"
#include "platform/report/banded/GraphicPrintables.h"
#include "platform/report/banded/Printing.h"

namespace duvka::forms {

using namespace report::banded;

namespace {

// The columns of the list and of its printout: field, title, printed width
// (mm) and printed format.
struct Column {
  // The name binds both the grid column and the printed text, so it has to be a column that the
  // SELECT in the constructor returns.
  const char* field;
  const char* title;
  double width;
  const char* format = "";
};
// The widths add up to 184 mm and the five gaps of kSpacing bring the printed row to 189 mm, so a
// wider column has to be weighed against the page's printable width.
constexpr std::array<Column, 6> kColumns{{{"CODIGO_EMPRESA", "Empresa", 16},
                                          {"DATA", "Data", 25, "dd/mm/yyyy hh:nn"},
                                          {"CHAVE", "Chave", 30},
                                          {"ESPECIE", "Espécie", 18},
                                          {"DOCUMENTO", "Documento", 34},
                                          {"DESCRICAO", "Descrição", 61}}};
constexpr double kSpacing = 1;

// Hands back the label itself so that a caller can set its font or alignment, or keep its address
// for a caption filled in later.
Label& AddLabel(Band& band, const QString& name, const QString& caption, QRectF box, double pointSize = 8) {
  Label& label = band.Add<Label>(name, caption);
  label.box = box;
  label.font.pointSize = pointSize;
  return label;
}

}  // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* owner)
    : TF_Single_Form5(owner),
      Q_Inconsistencia(&data::DatabaseSession(data::kDataBaseAlias), "Q_Inconsistencia"),
      DS_Inconsistencia(&Q_Inconsistencia) {
  setObjectName("F_ProcessarContabilizacaoInconsistencia");
  setWindowTitle("Inconsistências Contábeis");
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  resize(760, 420);
  ToolButton1 = toolBar_.AddDivider("ToolButton1");
  B_Imprime = new ui::SpeedButton(ToolBar1, "B_Imprime", "&Imprime", "Imprimir o relatório");
  B_Imprime->OnClick([this] { B_ImprimeClick(); });
  AddToToolBar(B_Imprime);
  // The first 250 characters of the error text come back under the alias DESCRICAO, the field name
  // that the last entry of kColumns looks for.
  Q_Inconsistencia.SQL.Add("SELECT I.*, SUBSTR(I.DESCRICAO_ERRO, 1, 250) DESCRICAO");
  Q_Inconsistencia.SQL.Add("FROM DUVKA_FIS.INCONSISTENCIA_CONTABILIZACAO I");
  Q_Inconsistencia.SQL.Add("ORDER BY I.DATA, I.ESPECIE");
  cxGrid1 = new ui::DBGrid(this, "cxGrid1");
  cxGrid1->SetReadOnly(true);
  cxGrid1->SetDataSource(&DS_Inconsistencia);
  std::vector<ui::GridColumn> columns;
  for (const Column& each : kColumns) {
    ui::GridColumn column;
    column.FieldName = each.field;
    column.Title = each.title;
    columns.push_back(column);
  }
  columns[0].Footer = ui::FooterKind::Count;
  columns[0].FooterFormat = "Total:,0";
  cxGrid1->SetColumns(columns);
  Body->addWidget(cxGrid1);
  BuildRelatorio();
  Q_Inconsistencia.Open();
  OnShow = [this] { FormShow(); };
  // Called directly, so both header texts exist before the form can be shown or printed.
  FormCreate();
}

// An A4 page: the title, the company and the period, the column titles; a
// line per inconsistency (its description wrapped); the system's name, the
// emission date and the page number at the foot.
void TF_ProcessarContabilizacaoInconsistencia::BuildRelatorio() {
  Relatorio.name = "Relatorio";
  Relatorio.title = "Relação Inconsistências Contabilização";
  // The cursor is registered under the same name that the detail band's DataText items give as
  // their source; the two must stay equal.
  Relatorio.SetPipeline("Q_Relatorio", &Q_Relatorio);
  Relatorio.pipeline = "Q_Relatorio";
  Relatorio.beforePrint = [this](Report&) { RelatorioBeforePrint(); };
  const double width = Relatorio.page.PrintableWidth();

  // The 30 mm hold the title at 0 to 8, the company at 10 to 15, the period at 16 to 21, the
  // column titles at 24 to 29 and the rule at 29.5.
  Band& header = Relatorio.AddBand(BandKind::PageHeader, "ppHeaderBand1", 30);
  Label& title = AddLabel(header, "ppLabel1", Relatorio.title, QRectF(0, 0, width, 8), 12);
  title.font.bold = true;
  title.alignment = Qt::AlignHCenter | Qt::AlignTop;
  AddLabel(header, "ppLabel2", "Empresa:", QRectF(0, 10, 20, 5)).font.bold = true;
  pplbEmpresa = &AddLabel(header, "pplbEmpresa", QString(), QRectF(20, 10, width - 20, 5));
  AddLabel(header, "ppLabel3", "Período:", QRectF(0, 16, 20, 5)).font.bold = true;
  pplbPeriodo = &AddLabel(header, "pplbPeriodo", QString(), QRectF(20, 16, width - 20, 5));
  Band& detail = Relatorio.AddBand(BandKind::Detail, "ppDetailBand1", 5);
  double left = 0;
  for (const Column& each : kColumns) {
    AddLabel(header, QString(), each.title, QRectF(left, 24, each.width, 5)).font.bold = true;
    DataText& text = detail.Add<DataText>(QString(), "Q_Relatorio", each.field);
    text.box = QRectF(left, 0, each.width, 5);
    text.font.pointSize = 8;
    text.wordWrap = true;
    text.stretch = true;
    text.displayFormat = each.format;
    // Title and value share this offset, which runs 0, 17, 43, 74, 93 and 128 mm, so the last
    // column ends at 189.
    left += each.width + kSpacing;
  }
  header.Add<Rule>("ppLine1").box = QRectF(0, 29.5, width, 0.2);

  Band& footer = Relatorio.AddBand(BandKind::PageFooter, "ppFooterBand1", 8);
  footer.Add<Rule>("ppLine2").box = QRectF(0, 0.5, width, 0.2);
  AddLabel(footer, "ppLabel10", " DUVKA - Sistemas Corporativos", QRectF(0, 2, 70, 5));
  AddLabel(footer, "ppLabel11", "Emissão:", QRectF(100, 2, 14, 5));
  SystemData& printed = footer.Add<SystemData>("ppSystemVariable1", SystemVariable::DateTime);
  printed.format = "dd/mm/yyyy hh:nn";
  printed.box = QRectF(114, 2, 30, 5);
  printed.font.pointSize = 8;
  AddLabel(footer, "ppLabel12", "Pag.:", QRectF(width - 24, 2, 10, 5));
  SystemData& page = footer.Add<SystemData>("ppSystemVariable2", SystemVariable::PageNumber);
  page.box = QRectF(width - 14, 2, 14, 5);
  page.alignment = Qt::AlignRight | Qt::AlignTop;
  page.font.pointSize = 8;
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate() {
  // The upper-casing goes through QString because that also converts accented letters, which a
  // byte-wise conversion of UTF-8 text would miss.
  sEmpresaContabil =
      QString::fromStdString(data::U_DUVKA::NomeEmpresa(data::U_DUVKA::EmpresaAtual().AsFloat())).toUpper().toStdString();
  // Both ends are the server's date, so the printed period covers a single day.
  sPeriodoContabil = dataset::FormatDateTime("dd/mm/yyyy", data::U_DUVKA::DataServidor()) + " a " +
                     dataset::FormatDateTime("dd/mm/yyyy", data::U_DUVKA::DataServidor());
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow() { TF_Single_Form5::FormShow(); }

// The strings are copied when a print starts, so a value given to either of them after
// construction still reaches the page.
void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint() {
  pplbEmpresa->caption = QString::fromStdString(sEmpresaContabil);
  pplbPeriodo->caption = QString::fromStdString(sPeriodoContabil);
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick() {
  Relatorio.deviceType = DeviceType::Printer;
  PrintReport(Relatorio);
}

}  // namespace duvka::forms
