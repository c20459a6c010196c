/*
 * Edits one remark directly in the list's MainTable, without a dataset of its own. The bank code
 * can be typed or picked in the global search, and both ways end in DBEdit16Exit, which looks up
 * the bank's name and shows it beside the code.
 */
#include "exportorder/editor/U_OrdemVendaExportacaoObservacaoBancoDetalhe.h"

#include "data/U_DUVKA.h"
#include "exportorder/editor/U_OrdemVendaExportacaoObservacaoBanco.h"
#include "forms/base/C_PesquisaGlobal5.h"

namespace duvka::exportorder {
namespace {

constexpr const char* kPesquisaBanco = "SELECT /*PRG# 8213*/ codigo_banco \"Código\", nome \"Nome\" FROM duvka_fin.banco ";

}  // namespace

TF_OrdemVendaExportacaoObservacaoBancoDetalhe::TF_OrdemVendaExportacaoObservacaoBancoDetalhe(
    TF_OrdemVendaExportacaoObservacaoBanco& lista)
    : TF_DetailGrid5(nullptr), lista_(lista) {
  setObjectName("F_OrdemVendaExportacaoObservacaoBancoDetalhe");
  setWindowTitle("Detalhes Observação Banco Exportação");
  auto* content = new QWidget(this);
  setupUi(content);
  Body->addWidget(content);
  resize(520, 300);

  DBEdit16->Bind(&lista_.DS_MainTable, "CODIGO_BANCO");
  DBText1->Bind(&lista_.DS_MainTable, "NOME_BANCO");
  DBMemo1->Bind(&lista_.DS_MainTable, "OBSERVACAO");
  DBEdit16->OnExit = [this] { DBEdit16Exit(); };
  b_banco->OnClick([this] { b_bancoClick(); });
  // The key handler belongs to the form, so the focus test limits F3 to the bank code field.
  OnKeyDown = [this](int& key, Qt::KeyboardModifiers) {
    if (focusWidget() == DBEdit16) DBEdit16KeyDown(key);
  };
  SetActiveControl(DBEdit16);
  FormCreate();
}

void TF_OrdemVendaExportacaoObservacaoBancoDetalhe::b_bancoClick() {
  SetActiveControl(DBEdit16);
  const dataset::Variant banco = forms::F_PesquisaGlobal5->Open(kPesquisaBanco, 1, 2, 3, forms::pgWordSearch, "");
  // A null result means nothing was chosen, and the record keeps its current bank.
  if (banco.IsNull()) return;
  lista_.MainTable.FieldByName("codigo_banco").SetValue(banco);
  // The code was set by the program, not typed, so the name lookup is called explicitly.
  DBEdit16Exit();
}

void TF_OrdemVendaExportacaoObservacaoBancoDetalhe::DBEdit16KeyDown(int& Key) {
  if (Key != Qt::Key_F3) return;
  // Clearing the key by reference marks F3 as handled before the search opens.
  Key = 0;
  b_banco->Click();
}

// An unknown code leaves the name empty; saving refuses it.
void TF_OrdemVendaExportacaoObservacaoBancoDetalhe::DBEdit16Exit() {
  // This only refreshes the displayed name, which the list's SQL does not save.
  lista_.MainTable.FieldByName("nome_banco")
      .SetValue(data::U_DUVKA::BuscaValor("duvka_fin.banco", "nome", "codigo_banco", "",
                                          lista_.MainTable.FieldByName("codigo_banco").Value()));
}

}  // namespace duvka::exportorder
