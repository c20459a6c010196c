/*
 * Attaches one file to an export order. The chosen file's name goes into the current row, and the
 * row is saved at once with an OnCommit hook that writes the file's bytes into the ANEXO column of
 * that same row. A failed write leaves the row in the screen without a file name; a successful one
 * puts it back into editing.
 */
#include "exportorder/invoices/U_OrdemVendaExportacaoDetalheDocsAnexos.h"

#include <QFile>
#include <QFileInfo>
#include <optional>
#include <string>

#include "data/U_DataModule_Library.h"
#include "exportorder/ArquivosEscolhidos.h"
#include "exportorder/editor/U_OrdemVendaExportacaoDetalhe.h"
#include "platform/dataset/Errors.h"
#include "platform/ui/application/Dialogs.h"

namespace duvka::exportorder {
namespace {

constexpr const char* kAnexo =
    "UPDATE DUVKA_VEN.ORDEM_VENDA_DOCUMENTO_ANEXO SET ANEXO = :ANEXO\n"
    " WHERE ID_ORDEM_VENDA = :ID_ORDEM_VENDA\n"
    "   AND ID_ORDEM_VENDA_DOCUMENTO_ANEXO = :ID_ORDEM_VENDA_DOCUMENTO_ANEXO";

}  // namespace

TF_OrdemVendaExportacaoDetalheDocsAnexos::TF_OrdemVendaExportacaoDetalheDocsAnexos(TF_OrdemVendaExportacaoDetalhe& editor)
    : TF_DetailGrid5(&editor), editor_(editor) {
  setObjectName("F_OrdemVendaExportacaoDetalheDocsAnexos");
  setWindowTitle("Documentos Anexos");
  auto* content = new QWidget(this);
  setupUi(content);
  Body->addWidget(content);
  resize(560, 300);

  opdDocAnexo.Filter = "Todos os Arquivos (*)";
  edtNomeArquivo->Bind(&editor_.dsDocsAnexos, "NOME_ARQUIVO");
  memoObservacao->Bind(&editor_.dsDocsAnexos, "OBSERVACAO");
  btnAnexarDocumento->OnClick([this] { btnAnexarDocumentoClick(); });
  OnShow = [this] { FormShow(); };
  SetActiveControl(memoObservacao);
  FormCreate();
}

void TF_OrdemVendaExportacaoDetalheDocsAnexos::FormShow() {
  TF_DetailGrid5::FormShow();
  btnAnexarDocumento->setEnabled(MainTable->State() == dataset::DataSetState::Insert);
}

void TF_OrdemVendaExportacaoDetalheDocsAnexos::btnAnexarDocumentoClick() {
  if (!opdDocAnexo.Execute()) return;
  // The file is opened here just to prove that it exists and can be read; LeArquivo then reads it
  // by name. On failure the message is shown and the handler ends before the row is touched.
  QFile arquivo(opdDocAnexo.FileName);
  if (!QFileInfo(arquivo).isFile() || !arquivo.open(QIODevice::ReadOnly)) {
    ui::MessageDlg("O arquivo não foi encontrado!", ui::mtError, {ui::mbOK});
    dataset::Abort();
  }
  const std::string nome = NomeArquivoEscolhido(opdDocAnexo.FileName);
  const sql::Bytes conteudo = LeArquivo(opdDocAnexo.FileName);
  MainTable->FieldByName("NOME_ARQUIVO").SetAsString(nome);
  GravaAnexo(conteudo);
}

// The content is written inside the save's transaction, so that a row never
// stands without the file it names.
void TF_OrdemVendaExportacaoDetalheDocsAnexos::GravaAnexo(const sql::Bytes& anexo) {
  ExecutaOnExit();
  // Tells a failure of the content's UPDATE from other failures of Grava: the hook fills it and
  // rethrows, so the save fails too. While it is empty, the catch below passes the exception on.
  std::optional<std::string> erro;
  OnCommit = [&](bool excluindo) {
    if (excluindo) return;
    try {
      dataset::Query update(&data::DatabaseSession());
      update.SQL.SetText(kAnexo);
      update.ParamByName("ANEXO").SetAsBlob(anexo);
      update.ParamByName("ID_ORDEM_VENDA").SetAsFloat(MainTable->FieldByName("ID_ORDEM_VENDA").AsFloat());
      update.ParamByName("ID_ORDEM_VENDA_DOCUMENTO_ANEXO")
          .SetAsFloat(MainTable->FieldByName("ID_ORDEM_VENDA_DOCUMENTO_ANEXO").AsFloat());
      update.ExecSQL();
    } catch (const std::exception& e) {
      erro = e.what();
      throw;
    }
  };
  try {
    Grava();
  } catch (...) {
    // The hook holds references to this method's locals and parameter, so it is replaced on both
    // ways out; a later save must not run it.
    OnCommit = [](bool) {};
    if (!erro) throw;
    MainTable->FieldByName("NOME_ARQUIVO").Clear();
    ui::MessageDlg(QString::fromStdString("Erro ao anexar o documento. Erro: " + *erro), ui::mtError, {ui::mbOK});
    return;
  }
  OnCommit = [](bool) {};
  MainTable->Edit();
}

}  // namespace duvka::exportorder
