// The report models of the invoice-documents screen: the template kept in
// the model's MODELO, loaded by the model's key; the model's queries made at
// run time as named queries, data sources and pipelines, details tied to
// their masters; their parameters typed and given their defaults, then the
// invoice; the report previewed for the printer, or written as a PDF in the
// user's private folder for e-mail.
#include <QLineEdit>
#include <memory>
#include <stdexcept>

#include "data/U_DataModule_Library.h"
#include "exportorder/EditorSupport.h"
#include "exportorder/invoices/U_OrdemVendaExportacaoDocumentos.h"
#include "forms/print/U_Preview.h"
#include "platform/dataset/DateTimeText.h"
#include "platform/dataset/FloatText.h"
#include "platform/files/PrivateFolder.h"
#include "platform/report/banded/Printing.h"
#include "platform/report/banded/TemplateFormat.h"

namespace duvka::exportorder {

using dataset::Variant;

namespace {

// By the model's key: two models may share a description.
constexpr const char* kReports =
    "SELECT  /*PROG# 7521*/ M.* FROM DUVKA.MODELO_DOCUMENTO M\n"
    "WHERE M.ID_MODELO_DOCUMENTO = :ID_MODELO_DOCUMENTO";

constexpr const char* kModeloDocumentoQuery =
    "SELECT * FROM(\n"
    "SELECT  /*PROG# 7521*/Q.ID_MODELO_DOCUMENTO_QUERY,\n"
    "       Q.NOME,\n"
    "       Q.COMANDO_SQL,\n"
    "       QM.NOME MASTER_NAME,\n"
    "       NVL(Q.ID_QUERY_MASTER,0) ID_QUERY_MASTER\n"
    "  FROM DUVKA.MODELO_DOCUMENTO_QUERY Q,\n"
    "       DUVKA.MODELO_DOCUMENTO_QUERY QM\n"
    " WHERE Q.ID_MODELO_DOCUMENTO =  :ID_MODELO_DOCUMENTO\n"
    "   AND QM.ID_MODELO_DOCUMENTO_QUERY(+) = Q.ID_QUERY_MASTER\n"
    "   AND Q.PESQUISA = 0\n"
    ") ORDER BY ID_QUERY_MASTER";

constexpr const char* kParam =
    "SELECT /*PRG# 7491*/ M.*\n"
    "   FROM DUVKA.MODELO_DOCUMENTO_PARAMETRO M\n"
    "WHERE M.ID_MODELO_DOCUMENTO = :ID_MODELO_DOCUMENTO";

QString Nome(dataset::DataSet& linha, const char* campo) {
  return QString::fromStdString(linha.FieldByName(campo).AsString());
}

// A parameter that is not internal takes the row's default in the row's
// type ("Caracter", "Numérico", "Data"; any other keeps the text); a default
// that does not convert raises. An internal one gets its value from the run.
void TipaParametro(dataset::Param& parametro, dataset::DataSet& linha) {
  if (ValorOuZero(linha.FieldByName("PARAMETRO_INTERNO")) != 0) return;
  const std::string tipo = linha.FieldByName("TIPO").AsString();
  const std::string padrao = linha.FieldByName("VALOR_DEFAULT").AsString();
  if (tipo == "Numérico")
    parametro.SetAsFloat(dataset::StrToFloat(padrao));
  else if (tipo == "Data")
    parametro.SetAsDateTime(dataset::StrToDateTime(padrao));
  else
    parametro.SetAsString(padrao);
}

}  // namespace

void TF_OrdemVendaExportacaoDocumentos::PreparaRelatorio() {
  Q_Reports.SQL.SetText(kReports);
  Q_ModeloDocumentoQuery.SQL.SetText(kModeloDocumentoQuery);
  Q_Param.SQL.SetText(kParam);
}

void TF_OrdemVendaExportacaoDocumentos::AbreConsultasModelo(double ReportID) {
  Reabre(Q_ModeloDocumentoQuery, {{"ID_MODELO_DOCUMENTO", Variant::Float(ReportID)}});
}

void TF_OrdemVendaExportacaoDocumentos::GeraRelatorio() {
  LoadReport();
  AssignParameters(CurrentReportID);
  CurrentReport->deviceType = report::banded::DeviceType::Screen;
  if (DestinoImpressora()) {
    const std::unique_ptr<forms::TF_Preview> preview(new forms::TF_Preview(this));
    forms::F_Preview = preview.get();
    try {
      preview->Execute(*CurrentReport);
    } catch (...) {
      forms::F_Preview = nullptr;
      throw;
    }
    forms::F_Preview = nullptr;
    return;
  }
  NomeArquivo = files::NewDocumentFolder(TempDuvka) + "relatorio.pdf";  // one folder per report sent
  files::CreatePrivateFile(NomeArquivo);
  CurrentReport->deviceType = report::banded::DeviceType::PdfFile;
  CurrentReport->textFileName = NomeArquivo;
  CurrentReport->showPrintDialog = false;
  report::banded::PrintReport(*CurrentReport);
}

void TF_OrdemVendaExportacaoDocumentos::LoadReport() {
  if (CurrentReportID > 0) DestroyReportDataSource(CurrentReportID);
  NewReport();
  Reabre(Q_Reports, {{"ID_MODELO_DOCUMENTO", Parametro(Q_Documentos, "ID_MODELO_DOCUMENTO")}});
  CurrentReportID = ValorOuZero(Q_Reports.FieldByName("ID_MODELO_DOCUMENTO"));
  CreateReportDataSource(CurrentReportID);
  const sql::Bytes modelo = Q_Reports.FieldByName("MODELO").AsBytes();
  CurrentReport = report::banded::LoadTemplate(
      QByteArray(reinterpret_cast<const char*>(modelo.data()), static_cast<qsizetype>(modelo.size())));
  CurrentReport->name = Nome(Q_Reports, "DESCRICAO");
  for (PipelineRelatorio* pipeline : Componentes.Pipelines())
    CurrentReport->SetPipeline(pipeline->UserName, pipeline);
}

void TF_OrdemVendaExportacaoDocumentos::NewReport() {
  CurrentReport = std::make_unique<report::banded::Report>();
}

void TF_OrdemVendaExportacaoDocumentos::CreateReportDataSource(double ReportID) {
  AbreConsultasModelo(ReportID);
  for (Q_ModeloDocumentoQuery.First(); !Q_ModeloDocumentoQuery.Eof(); Q_ModeloDocumentoQuery.Next()) {
    const QString nome = Nome(Q_ModeloDocumentoQuery, "NOME");
    dataset::Query& consulta = Componentes.CriaConsulta("rbq_" + nome, &data::DatabaseSession());
    consulta.SQL.SetText(Q_ModeloDocumentoQuery.FieldByName("COMANDO_SQL").AsString());
    const QString mestre = Nome(Q_ModeloDocumentoQuery, "MASTER_NAME");
    if (!mestre.isEmpty()) {
      ui::DataSource* fonteMestre = Componentes.Fonte("rbds_" + mestre);
      if (!fonteMestre)
        throw std::runtime_error("A consulta mestre " + mestre.toStdString() + " da consulta " +
                                 nome.toStdString() + " não foi encontrada.");
      Componentes.LigaAoMestre(consulta, *fonteMestre);
    }
    Reabre(Q_Param, {{"ID_MODELO_DOCUMENTO", Variant::Float(ReportID)}});
    for (Q_Param.First(); !Q_Param.Eof(); Q_Param.Next()) {
      try {
        TipaParametro(consulta.ParamByName(Q_Param.FieldByName("NOME").AsString()), Q_Param);
      } catch (const std::exception&) {
        // A parameter row that does not fit this query is passed over.
      }
    }
    Componentes.CriaPipeline("rbpl_" + nome, nome, Componentes.CriaFonte("rbds_" + nome, consulta));
  }
}

void TF_OrdemVendaExportacaoDocumentos::DestroyReportDataSource(double ReportID) {
  AbreConsultasModelo(ReportID);
  for (Q_ModeloDocumentoQuery.First(); !Q_ModeloDocumentoQuery.Eof(); Q_ModeloDocumentoQuery.Next()) {
    const QString nome = Nome(Q_ModeloDocumentoQuery, "NOME");
    for (const char* prefixo : {"rbpl_", "rbds_", "rbq_"}) Componentes.Descarta(prefixo + nome);
  }
}

// First every query takes the texts of the screen's controls named as its
// parameters, then each opens for the current invoice, masters first.
void TF_OrdemVendaExportacaoDocumentos::AssignParameters(double ReportID) {
  AbreConsultasModelo(ReportID);
  for (Q_ModeloDocumentoQuery.First(); !Q_ModeloDocumentoQuery.Eof(); Q_ModeloDocumentoQuery.Next()) {
    dataset::Query* consulta = Componentes.Consulta("rbq_" + Nome(Q_ModeloDocumentoQuery, "NOME"));
    if (!consulta) continue;
    consulta->Close();
    for (int i = 0; i < consulta->Params().Count(); ++i) {
      dataset::Param& parametro = consulta->Params()[i];
      if (const auto* controle = findChild<QWidget*>(QString::fromStdString(parametro.Name()))) {
        const QVariant texto = controle->property("text");
        parametro.SetAsString(
            (texto.isValid() ? texto : controle->property("currentText")).toString().toStdString());
      }
    }
  }
  for (Q_ModeloDocumentoQuery.First(); !Q_ModeloDocumentoQuery.Eof(); Q_ModeloDocumentoQuery.Next()) {
    dataset::Query* consulta = Componentes.Consulta("rbq_" + Nome(Q_ModeloDocumentoQuery, "NOME"));
    if (!consulta) continue;
    consulta->Close();
    consulta->ParamByName("id_invoice").SetAsFloat(Q_Invoices.FieldByName("ID_INVOICE").AsFloat());
    consulta->Open();
  }
}

}  // namespace duvka::exportorder
