#pragma once
// "Enviar Documentos": produces the documents of the export order's invoices
// from the document models the order lists, for the printer or for e-mail.
// The invoice list ticks the invoices without a print-log row; the document
// list of the current invoice shows the models of the user's document
// groups with the invoice's latest sending per user and form. The send run
// produces each ticked document for each ticked invoice, from the first
// invoice on: a word-processor model ("D") is merged with its query's first
// row and opened in the word processor (or attached to an e-mail); any other
// model is a report template with its own queries, previewed (or written as
// a PDF and attached to an e-mail). Each document printed writes an "I"
// print-log row, each document e-mailed and sent an "E" row.
//
// The order editor creates it from "Imprime Documento", shows it modally
// and releases it. The word-processor part is in DocumentosFormWord.cpp, the
// report part in DocumentosFormRelatorio.cpp.
#include <QString>
#include <memory>

#include "exportorder/invoices/ObjetosRelatorio.h"
#include "forms/base/C_Form5.h"
#include "forms/print/OpenDialog.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/UpdateSQL.h"
#include "platform/report/banded/Report.h"
#include "platform/ui/dataaware/DataSource.h"
#include "platform/ui/grid/GridView.h"
#include "ui_U_OrdemVendaExportacaoDocumentos.h"

namespace duvka::exportorder {

class TF_OrdemVendaExportacaoDetalhe;

class TF_OrdemVendaExportacaoDocumentos : public forms::TF_Single_Form5,
                                          public Ui::OrdemVendaExportacaoDocumentos {
 public:
  explicit TF_OrdemVendaExportacaoDocumentos(TF_OrdemVendaExportacaoDetalhe& editor);
  ~TF_OrdemVendaExportacaoDocumentos() override;

  void FormShow();
  void ComboBox1Change();
  void Q_InvoicesAfterScroll();
  void Q_DocumentosAfterScroll();
  void cxGrid1DBTableView1CellClick();
  void cxGrid2DBTableView1CellClick();
  void B_SelecionaTodosClick();
  void B_EnviarClick();
  void GeraDocumentoWord();
  void AbreDocumentoWord(const QString& Arquivo);
  void GeraRelatorio();
  void LoadReport();
  void NewReport();
  void CreateReportDataSource(double ReportID);
  void DestroyReportDataSource(double ReportID);
  void AssignParameters(double ReportID);
  void GravaLogImpressao(const QString& FormaEnvio, double IdInvoice);

  bool executando = false;
  // The user's private temporary folder, ending with '/'.
  QString TempDuvka;
  QString NomeArquivo;
  QString Grid;
  double CurrentReportID = 0;
  std::unique_ptr<report::banded::Report> CurrentReport;

  ui::SpeedButton* B_Enviar;
  ui::SpeedButton* B_SelecionaTodos;
  forms::OpenDialog OpenDialog2{this};

  // The ticks (ENVIAR) are cached changes that are never written.
  dataset::Query Q_Invoices;
  dataset::UpdateSQL upd_Invoices;
  ui::DataSource DS_Invoices{&Q_Invoices};
  ui::GridView* cxGrid1DBTableView1 = nullptr;
  dataset::Query Q_Documentos;
  dataset::UpdateSQL upd_Documentos;
  ui::DataSource DS_Documentos{&Q_Documentos};
  ui::GridView* cxGrid2DBTableView1 = nullptr;
  dataset::Query Q_Temp;
  dataset::Query Q_ModeloDocumento;
  dataset::Query Q_Reports;
  dataset::Query Q_ModeloDocumentoQuery;
  dataset::Query Q_Param;
  // The report model's run-time queries, data sources and pipelines.
  ObjetosRelatorio Componentes;

 private:
  // Both buttons follow whether both lists have rows.
  void AplicaRegraBotoes();
  bool DestinoImpressora() const;
  void ReabreDocumentos(const dataset::Variant& invoice);
  // Sets ENVIAR to 1 on every row of `lista`, which ends on its first row.
  static void MarcaTodos(dataset::Query& lista);
  // Produces the current document for the current invoice and hands it to the destination.
  void EnviaDocumento();
  // The e-mail dialog for NomeArquivo; true when the message went.
  bool EnviaEmail();
  dataset::Variant IdOrdemVenda() const;
  // The statements of the report model's queries.
  void PreparaRelatorio();
  // The report model's query rows, masters first.
  void AbreConsultasModelo(double ReportID);

  TF_OrdemVendaExportacaoDetalhe& editor_;
};

}  // namespace duvka::exportorder
