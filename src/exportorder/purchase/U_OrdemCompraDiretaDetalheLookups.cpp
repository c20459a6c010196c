// The five code look-ups of the header editor: a search dialog over the
// table, and the exit check that fills (or clears) the code's texts.
#include "data/U_DUVKA7.h"
#include "exportorder/purchase/U_OrdemCompraDireta.h"
#include "exportorder/purchase/U_OrdemCompraDiretaDetalhe.h"
#include "forms/base/C_PesquisaGlobalXE.h"
#include "platform/FalseWarnings.h"
#include "platform/dataset/Errors.h"
#include "platform/ui/application/Dialogs.h"

namespace duvka::exportorder {
namespace {

using dataset::Variant;
namespace U_DUVKA7 = data::U_DUVKA7;

// The code typed, null when it is empty or 0.
Variant Codigo(const dataset::Field& field) {
  // The test is on the field's text, so an exact "0" counts as no code, while "12" goes on as the
  // field's own value.
  if (field.IsNull() || field.AsString().empty() || field.AsString() == "0") return {};
  return field.Value();
}

}  // namespace

// Opens the search dialog with the given SQL, writes the chosen code into the field and then runs
// the same exit check that a typed code goes through. The texts that depend on the code are
// therefore filled in one place, whichever way the code came in.
void TF_OrdemCompraDiretaDetalhe::Pesquisa(QToolButton* button, ui::DBEdit* edit, const char* field,
                                          const std::string& sql, void (TF_OrdemCompraDiretaDetalhe::*exitCheck)()) {
  if (!button->isEnabled()) return;
  edit->setFocus();
  const Variant escolhido = forms::F_PesquisaGlobalXE->Open(sql, 1, 2, 1, forms::pgWordSearch, "");
  // A dialog closed without a choice leaves before Edit, so the record's state and the old code
  // stay as they were.
  if (escolhido.IsNull()) return;
  // A dataset takes field values only in an edit state, so the order is put in one before the
  // value is set, unless it is there already.
  if (!Editando()) Ordem().Edit();
  Campo(field).SetValue(escolhido);
  (this->*exitCheck)();
}

// Does not return, because Abort ends the operation; ConfereCodigo and edtCategoriaExit rely on
// this and have no exit of their own for a refused code. The dependent fields are cleared first,
// so none of them still describes an earlier code. The refused code itself is in none of the lists
// passed here and stays in its field.
void TF_OrdemCompraDiretaDetalhe::RecusaLookup(const QString& message, std::initializer_list<const char*> dependentes) {
  ui::MessageDlg(message, ui::mtError, {ui::mbOK});
  for (const char* name : dependentes) Campo(name).Clear();
  dataset::Abort();
}

void TF_OrdemCompraDiretaDetalhe::btnFornecedorClick() {
  Pesquisa(btnFornecedor, edtFornecedor, "CODIGO_FORNECEDOR",
           "SELECT CODIGO_FORNECEDOR \"Código\", RAZAO_SOCIAL \"Razão Social\", CGC \"CNPJ\", CIDADE \"Cidade\"\n"
           "  FROM DUVKA_MAT.FORNECEDOR\n"
           " ORDER BY RAZAO_SOCIAL",
           &TF_OrdemCompraDiretaDetalhe::edtFornecedorExit);
}

void TF_OrdemCompraDiretaDetalhe::btnCategoriaClick() {
  // The dialog leaves out ids up to 1, but a typed code does not pass through this filter, so
  // edtCategoriaExit tests the id again.
  Pesquisa(btnCategoria, edtCategoria, "CODIGO_CATEGORIA",
           "SELECT CODIGO \"Código\", DESCRICAO \"Descrição\"\n"
           "  FROM DUVKA_MAT.CATEGORIA_COMPRA_DIRETA\n"
           " WHERE ID_CATEGORIA_COMPRA_DIRETA > 1\n"
           " ORDER BY CODIGO",
           &TF_OrdemCompraDiretaDetalhe::edtCategoriaExit);
}

void TF_OrdemCompraDiretaDetalhe::btnMoedaClick() {
  Pesquisa(btnMoeda, edtMoeda, "CODIGO_INDICE",
           "SELECT CODIGO_INDICE \"Código\", CIFRA \"Cifra\", DESCRICAO \"Descrição\"\n"
           "  FROM DUVKA_FIN.INDICE\n"
           " ORDER BY CODIGO_INDICE",
           &TF_OrdemCompraDiretaDetalhe::edtMoedaExit);
}

void TF_OrdemCompraDiretaDetalhe::btnLocalEntregaClick() {
  Pesquisa(btnLocalEntrega, edtLocalEntrega, "SEQUENCIAL_LOCAL_ENTREGA",
           "SELECT SEQUENCIAL_LOCAL_ENTREGA \"Código\", DESCRICAO_LOCAL \"Descrição\"\n"
           "  FROM DUVKA_MAT.LOCAL_ENTREGA\n"
           " ORDER BY DESCRICAO_LOCAL",
           &TF_OrdemCompraDiretaDetalhe::edtLocalEntregaExit);
}

void TF_OrdemCompraDiretaDetalhe::btnTransportadoraClick() {
  Pesquisa(btnTransportadora, edtTransportadora, "SEQUENCIAL_TRANSPORTADORA",
           "SELECT SEQUENCIAL_TRANSPORTADORA \"Código\", RAZAO_SOCIAL \"Razão Social\"\n"
           "  FROM DUVKA_VEN.TRANSPORTADORA\n"
           " ORDER BY RAZAO_SOCIAL",
           &TF_OrdemCompraDiretaDetalhe::edtTransportadoraExit);
}

// Looks up the code now in the field and has four outcomes. A disabled edit gives null and changes
// nothing; an empty code clears the dependent fields and gives null; an unknown code ends in
// RecusaLookup; a known one gives the row with the requested columns. Null therefore tells the
// caller only that there is nothing to fill in, not that an error occurred.
std::unique_ptr<dataset::ParamList> TF_OrdemCompraDiretaDetalhe::ConfereCodigo(
    ui::DBEdit* edit, const char* field, const char* table, const char* columns, const char* keyColumn,
    const char* message, std::initializer_list<const char*> dependentes) {
  if (!edit->isEnabled()) return nullptr;
  const Variant codigo = Codigo(Campo(field));
  if (codigo.IsNull()) {
    for (const char* name : dependentes) Campo(name).Clear();
    return nullptr;
  }
  auto row = U_DUVKA7::BuscaValores(table, columns, keyColumn, "", codigo);
  if (!row) RecusaLookup(message, dependentes);
  return row;
}

// AbreCondicoesPagamento runs only after a supplier was found and its name was set; with an empty
// code or a disabled edit the method ends before it.
void TF_OrdemCompraDiretaDetalhe::edtFornecedorExit() {
  const auto fornecedor =
      ConfereCodigo(edtFornecedor, "CODIGO_FORNECEDOR", "DUVKA_MAT.FORNECEDOR", "RAZAO_SOCIAL", "CODIGO_FORNECEDOR",
                    "ATENÇÃO! Fornecedor não localizado. Por favor verifique.", {"RAZAO_SOCIAL_FORNECEDOR"});
  if (!fornecedor) return;
  Campo("RAZAO_SOCIAL_FORNECEDOR").SetAsString(fornecedor->ParamByName("RAZAO_SOCIAL").AsString());
  AbreCondicoesPagamento();
}

void TF_OrdemCompraDiretaDetalhe::edtCategoriaExit() {
  // Kept in a variable because an unknown category and a forbidden one must clear the same four
  // fields. The array behind the list lives as long as this variable, so it can be passed twice.
  const std::initializer_list<const char*> dependentes = {"ID_CATEGORIA_COMPRA_DIRETA", "DESCRICAO_CATEGORIA",
                                                          "SOLICITA_JUSTIFICATIVA", "APLICACAO"};
  const auto categoria = ConfereCodigo(edtCategoria, "CODIGO_CATEGORIA", "DUVKA_MAT.CATEGORIA_COMPRA_DIRETA",
                                       "ID_CATEGORIA_COMPRA_DIRETA, DESCRICAO, SOLICITA_JUSTIFICATIVA, APLICACAO",
                                       "CODIGO", "ATENÇÃO! Categoria não localizada. Por favor verifique.", dependentes);
  if (!categoria) return;
  // Category 1 belongs to the quotation process.
  if (categoria->ParamByName("ID_CATEGORIA_COMPRA_DIRETA").AsString() == "1")
    RecusaLookup(QString::fromStdString("ATENÇÃO! Categoria (" + Campo("CODIGO_CATEGORIA").AsString() + " - " +
                                        categoria->ParamByName("DESCRICAO").AsString() +
                                        ") não permitida. Por favor verifique."),
                 dependentes);
  // Reached only for a permitted category, since RecusaLookup does not come back.
  Campo("ID_CATEGORIA_COMPRA_DIRETA").SetAsString(categoria->ParamByName("ID_CATEGORIA_COMPRA_DIRETA").AsString());
  Campo("DESCRICAO_CATEGORIA").SetAsString(categoria->ParamByName("DESCRICAO").AsString());
  Campo("SOLICITA_JUSTIFICATIVA").SetAsString(categoria->ParamByName("SOLICITA_JUSTIFICATIVA").AsString());
  Campo("APLICACAO").SetAsString(categoria->ParamByName("APLICACAO").AsString());
}

// The symbol goes in parentheses before the description: CIFRA "R$" with DESCRICAO "Real" gives
// "(R$) Real".
void TF_OrdemCompraDiretaDetalhe::edtMoedaExit() {
  const auto moeda = ConfereCodigo(edtMoeda, "CODIGO_INDICE", "DUVKA_FIN.INDICE", "CIFRA, DESCRICAO", "CODIGO_INDICE",
                                   "ATENÇÃO! Moeda não localizada. Por favor verifique.", {"DESCRICAO_MOEDA_CIFRA"});
  if (!moeda) return;
  DUVKA_FALSE_WARNING_BEGIN("-Wrestrict")  // GCC bug 105651
  Campo("DESCRICAO_MOEDA_CIFRA")
      .SetAsString("(" + moeda->ParamByName("CIFRA").AsString() + ") " + moeda->ParamByName("DESCRICAO").AsString());
  DUVKA_FALSE_WARNING_END
}

// A null row needs no else branch here: ConfereCodigo has already cleared LOCAL_ENTREGA for an
// empty code, or left it alone for a disabled edit.
void TF_OrdemCompraDiretaDetalhe::edtLocalEntregaExit() {
  const auto local = ConfereCodigo(edtLocalEntrega, "SEQUENCIAL_LOCAL_ENTREGA", "DUVKA_MAT.LOCAL_ENTREGA",
                                   "DESCRICAO_LOCAL", "SEQUENCIAL_LOCAL_ENTREGA",
                                   "ATENÇÃO! Local de Entrega não localizado. Por favor verifique.", {"LOCAL_ENTREGA"});
  if (local) Campo("LOCAL_ENTREGA").SetAsString(local->ParamByName("DESCRICAO_LOCAL").AsString());
}

void TF_OrdemCompraDiretaDetalhe::edtTransportadoraExit() {
  const auto transportadora =
      ConfereCodigo(edtTransportadora, "SEQUENCIAL_TRANSPORTADORA", "DUVKA_VEN.TRANSPORTADORA", "RAZAO_SOCIAL",
                    "SEQUENCIAL_TRANSPORTADORA", "ATENÇÃO! Transportadora não localizada. Por favor verifique.",
                    {"RAZAO_SOCIAL_TRANSPORTADORA"});
  if (transportadora)
    Campo("RAZAO_SOCIAL_TRANSPORTADORA").SetAsString(transportadora->ParamByName("RAZAO_SOCIAL").AsString());
}

}  // namespace duvka::exportorder
