// The word-processor models of the invoice-documents screen: the model's
// content written under its file name (a name that is no plain file name is
// refused) into a folder of its own in the user's private folder, so that no
// document overwrites another, its marks filled from the first row of the
// model's query for the invoice, and the result opened in the user's word
// processor for the printer. The program is the desktop's opener when the desktop has one,
// else the one the user located once (preference "Editor/WinWord"); it is
// started on its own, with the file as its one argument, and the screen
// goes on.
#include <QFileInfo>
#include <QStandardPaths>
#include <stdexcept>

#include "exportorder/ArquivosTemporarios.h"
#include "exportorder/EditorSupport.h"
#include "exportorder/PreferenciasOrdemVenda.h"
#include "exportorder/invoices/U_OrdemVendaExportacaoDocumentos.h"
#include "platform/dataset/Errors.h"
#include "platform/files/PrivateFolder.h"
#include "platform/office/MergeDocument.h"
#include "platform/report/banded/DesktopOpener.h"

namespace duvka::exportorder {

using report::banded::DesktopOpener;

namespace {

constexpr const char* kPreferenciaEditor = "Editor/WinWord";

bool ProgramaExiste(const QString& programa) {
  const QFileInfo arquivo(programa);
  return !programa.isEmpty() && arquivo.isFile() && arquivo.isExecutable();
}

}  // namespace

void TF_OrdemVendaExportacaoDocumentos::GeraDocumentoWord() {
  Q_ModeloDocumento.First();
  Q_Temp.SQL.SetText(Q_ModeloDocumento.FieldByName("comando_sql").AsString());
  const QString arquivo = NomeArquivoSeguro(Q_ModeloDocumento.FieldByName("nome_arquivo").AsString());
  NomeArquivo = files::NewDocumentFolder(TempDuvka) + arquivo;
  GravaArquivo(NomeArquivo, Q_ModeloDocumento.FieldByName("modelo").AsBytes());
  Q_Temp.Close();
  Q_Temp.ParamByName("id_invoice").SetAsFloat(Q_Invoices.FieldByName("ID_INVOICE").AsFloat());
  Q_Temp.Open();
  QList<office::MergeField> campos;
  for (int i = 0; i < Q_Temp.FieldCount(); ++i) {
    const dataset::Field& campo = Q_Temp.Fields(i);
    campos.append({QString::fromStdString(campo.FieldName()),
                   Q_Temp.IsEmpty() ? QString() : QString::fromStdString(campo.AsString())});
  }
  Q_Temp.Close();
  office::MergeDocument(NomeArquivo, campos);
  if (DestinoImpressora()) AbreDocumentoWord(NomeArquivo);
}

// Locating the program cancelled ends the send run without a message.
void TF_OrdemVendaExportacaoDocumentos::AbreDocumentoWord(const QString& Arquivo) {
  QString programa = QStandardPaths::findExecutable(DesktopOpener::kDesktop);
  if (programa.isEmpty()) {
    programa = LePreferencia(kPreferenciaEditor, "");
    if (!ProgramaExiste(programa)) {
      if (!OpenDialog2.Execute()) dataset::Abort();
      programa = OpenDialog2.FileName;
      GravaPreferencia(kPreferenciaEditor, programa);
    }
  }
  if (!DesktopOpener::OpenWith(programa, Arquivo))
    throw std::runtime_error("Não foi possível abrir o arquivo " + Arquivo.toStdString() + " com " +
                             programa.toStdString() + ".");
}

}  // namespace duvka::exportorder
