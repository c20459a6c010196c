// The order's pictures in the group "Anexos" of the "Produtos" tab: a row
// per picture with its description, the bitmap or JPEG file attached through
// the button of its "Nome Arquivo" cell, and viewed from the editor's
// document folder. Every posted or deleted row is written at once; adding
// one to an order with unsaved changes saves the order first.
#include <utility>

#include "data/U_DUVKA.h"
#include "exportorder/ArquivosEscolhidos.h"
#include "exportorder/ArquivosTemporarios.h"
#include "exportorder/ComandosAtualizacao.h"
#include "exportorder/EditorSupport.h"
#include "exportorder/editor/U_OrdemVendaExportacaoDetalhe.h"
#include "forms/print/OpenDialog.h"
#include "platform/dataset/SaveWith.h"
#include "platform/ui/application/Dialogs.h"

namespace duvka::exportorder {
namespace {

using dataset::DataSet;

constexpr const char* kAnexos =
    "SELECT /*PROG# 7313*/ ID_ORDEM_VENDA_ANEXO, ID_ORDEM_VENDA, DESCRICAO, NOME_ARQUIVO\n"
    "  FROM DUVKA_VEN.ORDEM_VENDA_ANEXO\n"
    " WHERE ID_ORDEM_VENDA = :ID_ORDEM_VENDA\n"
    " ORDER BY ID_ORDEM_VENDA_ANEXO";

constexpr const char* kLocalizaAnexo =
    "SELECT /*PROG# 7313*/ ID_ORDEM_VENDA_ANEXO, NOME_ARQUIVO, ARQUIVO\n"
    "  FROM DUVKA_VEN.ORDEM_VENDA_ANEXO\n"
    " WHERE ID_ORDEM_VENDA_ANEXO = :ID_ORDEM_VENDA_ANEXO";

constexpr const char* kArquivo =
    "UPDATE DUVKA_VEN.ORDEM_VENDA_ANEXO "
    "SET ARQUIVO = :ARQUIVO"
    " WHERE ID_ORDEM_VENDA_ANEXO = :ID_ORDEM_VENDA_ANEXO";

}  // namespace

void TF_OrdemVendaExportacaoDetalhe::PreparaAnexos() {
  Q_Anexos.SQL.SetText(kAnexos);
  Q_Anexos.CachedUpdates = true;
  Q_Anexos.UpdateObject = &upd_Anexos;
  MontaAtualizacao(upd_Anexos, "DUVKA_VEN.ORDEM_VENDA_ANEXO", "ID_ORDEM_VENDA_ANEXO",
                   {"ID_ORDEM_VENDA", "DESCRICAO", "NOME_ARQUIVO"});
  upd_Anexos.ModifySQL.SetText(
      "UPDATE DUVKA_VEN.ORDEM_VENDA_ANEXO\n"
      "   SET DESCRICAO = :DESCRICAO,\n"
      "       NOME_ARQUIVO = :NOME_ARQUIVO\n"
      " WHERE ID_ORDEM_VENDA_ANEXO = :OLD_ID_ORDEM_VENDA_ANEXO");
  Q_Anexos.BeforeInsert = [this](DataSet&) { Q_AnexosBeforeInsert(); };
  Q_Anexos.AfterInsert = [this](DataSet&) { Q_AnexosAfterInsert(); };
  Q_Anexos.AfterPost = [this](DataSet&) { Q_AnexosAfterPost(); };
  Q_Anexos.AfterDelete = [this](DataSet&) { Q_AnexosAfterPost(); };  // Q_AnexosAfterDelete
  Q_LocalizaAnexo.SQL.SetText(kLocalizaAnexo);

  cxGrid5DBTableView1 = cxGrid5->AddView("cxGrid5DBTableView1", &DS_Anexos);
  cxGrid5DBTableView1->KeyField = "ID_ORDEM_VENDA_ANEXO";
  cxGrid5DBTableView1->OptionsView.ColumnAutoWidth = true;
  cxGrid5DBTableView1->AddColumn("cxGrid5DBTableView1DESCRICAO", "DESCRICAO", "Descrição");
  ui::ViewColumn* arquivo = cxGrid5DBTableView1->AddColumn("cxGrid5DBTableView1NOME_ARQUIVO", "NOME_ARQUIVO", "Nome Arquivo");
  arquivo->Properties.Kind = ui::EditorKind::Button;
  arquivo->SetEditing(false);
  arquivo->OnButtonClick = [this](ui::ViewColumn&) { cxGrid5DBTableView1DESCRICAOPropertiesButtonClick(); };
  SpeedButton5->OnClick([this] { SpeedButton5Click(); });
  SpeedButton6->OnClick([this] { SpeedButton6Click(); });
  SpeedButton7->OnClick([this] { SpeedButton7Click(); });
  SpeedButton7->LeavesTypingToItsHandler();
}

void TF_OrdemVendaExportacaoDetalhe::ReabreAnexos() {
  Reabre(Q_Anexos, {{"ID_ORDEM_VENDA", Campo("ID_ORDEM_VENDA").Value()}});
}

// A row added and still blank is the row a second press would add: it stays
// to be filled, where appending again posted it (written at once) with no
// picture.
void TF_OrdemVendaExportacaoDetalhe::SpeedButton6Click() {
  ConfereDireito(forms::RecordChange::Insert);
  cxGrid5->setFocus();
  if (Q_Anexos.State() == dataset::DataSetState::Insert && Vazio(Q_Anexos.FieldByName("DESCRICAO")) &&
      Vazio(Q_Anexos.FieldByName("NOME_ARQUIVO")))
    return;
  Q_Anexos.Append();
}

void TF_OrdemVendaExportacaoDetalhe::SpeedButton7Click() {
  ExcluiComPergunta(*this, Q_Anexos);
}

// The picture goes under its stored name into the document folder, which is
// this user's alone (a name reaching elsewhere is refused), and opens there.
void TF_OrdemVendaExportacaoDetalhe::SpeedButton5Click() {
  if (Q_Anexos.IsEmpty()) return;
  Reabre(Q_LocalizaAnexo, {{"ID_ORDEM_VENDA_ANEXO", Q_Anexos.FieldByName("ID_ORDEM_VENDA_ANEXO").Value()}});
  if (Q_LocalizaAnexo.IsEmpty()) return;
  AbreArquivoTemporario(Q_LocalizaAnexo.FieldByName("NOME_ARQUIVO").AsString(),
                        Q_LocalizaAnexo.FieldByName("ARQUIVO").AsBytes(), QString::fromStdString(PastaDocumentos));
}

// The file is read before its name is written, so a file that cannot be
// read leaves the row as it was; its name and bytes are written in one
// transaction, the row compared with what is stored first, so another
// user's change of the row refuses both.
void TF_OrdemVendaExportacaoDetalhe::cxGrid5DBTableView1DESCRICAOPropertiesButtonClick() {
  forms::OpenDialog dialogo(this);
  dialogo.FileName = "*.bmp; *.jpg";
  dialogo.Filter = "*.bmp (*.bmp);;*.jpg (*.jpg)";
  if (dialogo.Execute()) {
    if (!ExtensaoImagemValida(dialogo.FileName)) {
      ui::MessageDlg(" Tipo de Arquivo inválido! ", ui::mtError, {ui::mbOK});
    } else {
      const std::string nome = NomeArquivoEscolhido(dialogo.FileName);
      sql::Bytes conteudo = LeArquivo(dialogo.FileName);
      if (!Editing(Q_Anexos)) Q_Anexos.Edit();
      Q_Anexos.FieldByName("NOME_ARQUIVO").SetAsString(nome);
      dataset::SaveWith(Q_Anexos, [&] { Q_Anexos.Post(); }, [&] {
        dataset::Query arquivo(&data::DatabaseSession());
        arquivo.SQL.SetText(kArquivo);
        arquivo.ParamByName("ARQUIVO").SetAsBlob(std::move(conteudo));
        arquivo.ParamByName("ID_ORDEM_VENDA_ANEXO").SetValue(Q_Anexos.FieldByName("ID_ORDEM_VENDA_ANEXO").Value());
        arquivo.ExecSQL();
      });
    }
  }
  if (!Editing(Q_Anexos) && !Q_Anexos.IsEmpty()) Q_Anexos.Edit();
}

// The order row exists before a picture of it is written.
void TF_OrdemVendaExportacaoDetalhe::Q_AnexosBeforeInsert() {
  if (OrdemEditando()) GravaOrdemEditada();
}

void TF_OrdemVendaExportacaoDetalhe::Q_AnexosAfterInsert() {
  Q_Anexos.FieldByName("ID_ORDEM_VENDA_ANEXO")
      .SetAsFloat(data::U_DUVKA::ProximoSequencial("DUVKA_VEN.SQ_ORDEM_VENDA_ANEXO"));
  Q_Anexos.FieldByName("ID_ORDEM_VENDA").SetValue(Campo("ID_ORDEM_VENDA").Value());
}

void TF_OrdemVendaExportacaoDetalhe::Q_AnexosAfterPost() { GravaJa(Q_Anexos); }

}  // namespace duvka::exportorder
