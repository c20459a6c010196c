// The item editor's distribution: the line buttons (each after the item is
// saved), the rules a line is posted with, and the lines generated from a
// distribution table by the server.
#include <cmath>

#include "data/U_DUVKA7.h"
#include "data/U_Global_Library.h"
#include "exportorder/purchase/PurchaseAccounts.h"
#include "exportorder/purchase/U_OrdemCompraDiretaDetalhe.h"
#include "exportorder/purchase/U_OrdemCompraDiretaDetalheItem.h"
#include "exportorder/purchase/U_OrdemCompraDiretaDetalheItemDistribuicao.h"
#include "forms/base/C_PesquisaGlobalXE.h"
#include "platform/dataset/Errors.h"
#include "platform/ui/application/Dialogs.h"

namespace duvka::exportorder {
namespace {

const char* const kTituloAdvertenciaRateio = ".:: Advertência ::.";

// To the cent, half to even, as the line check compares amounts.
double CentavosPar(double value) { return std::nearbyint(value * 100.0) / 100.0; }

// Neither this nor Erro returns, so the code after a check can rely on its condition. They differ
// only in the kind of dialog shown.
[[noreturn]] void Adverte(const char* text) {
  ui::MessageBox(text, kTituloAdvertenciaRateio, ui::MB_OK | ui::MB_ICONERROR);
  dataset::Abort();
}

[[noreturn]] void Erro(const char* text) {
  ui::MessageDlg(text, ui::mtError, {ui::mbOK});
  dataset::Abort();
}

constexpr const char* kTabelaNaoLocalizada = "ATENÇÃO! Tabela Distribuição não localizada. Por favor verifique.";

// The description of the distribution table typed as `texto`; null when the
// text is no table's number.
dataset::Variant DescricaoTabela(const QString& texto) {
  // The whole text has to be a number: "12" is looked up as table 12, while "12a" gives null
  // without a query. Callers can therefore treat bad text and an unknown table alike.
  bool numero = false;
  const qlonglong tabela = texto.toLongLong(&numero);
  if (!numero) return {};
  return data::U_DUVKA7::BuscaValor("DUVKA_GER.TABELA_RATEIO", "DESCRICAO", "ID_TABELA_RATEIO", "",
                                    dataset::Variant::Integer(tabela));
}

}  // namespace

// Reads the totals for the current item. It closes first because the new item number only counts
// once the query is opened again.
void TF_OrdemCompraDiretaDetalheItem::AtualizarTotalDistribuicao() {
  Q_TotalDistrib.Close();
  Q_TotalDistrib.ParamByName("ID_ITEM_COMPRA").SetValue(Campo("ID_ITEM_COMPRA").Value());
  Q_TotalDistrib.Open();
}

// The order matters: the item is saved, then the totals are read from what is stored, and only
// then does the line form open on a new record, showing those totals.
void TF_OrdemCompraDiretaDetalheItem::B_AdicionaClick() {
  if (!F_OrdemCompraDiretaDetalheItemDistribuicao) return;
  GravaItemEmEdicao();
  AtualizarTotalDistribuicao();
  F_OrdemCompraDiretaDetalheItemDistribuicao->NovoRegistro(Q_Distrib);
}

// Needs an existing line as well as the form; the totals are refreshed first because
// Q_DistribBeforePost compares the changed amount with them.
void TF_OrdemCompraDiretaDetalheItem::B_AlteraClick() {
  if (!F_OrdemCompraDiretaDetalheItemDistribuicao || Q_Distrib.IsEmpty()) return;
  GravaItemEmEdicao();
  AtualizarTotalDistribuicao();
  F_OrdemCompraDiretaDetalheItemDistribuicao->AlteraRegistro(Q_Distrib);
}

void TF_OrdemCompraDiretaDetalheItem::B_ExcluiClick() {
  if (!F_OrdemCompraDiretaDetalheItemDistribuicao || Q_Distrib.IsEmpty()) return;
  F_OrdemCompraDiretaDetalheItemDistribuicao->ExcluiRegistro(Q_Distrib, true, 0);
}

// A new line has no stored amount, so its full value must fit in what is left to distribute.
void TF_OrdemCompraDiretaDetalheItem::Q_DistribBeforeInsert(dataset::DataSet&) { Valor_Antigo_Distrib = 0; }

// The key is drawn from the sequence at insert, so it is known before the post; a cancelled line
// leaves a gap in the numbering. The amount starts at 0, which Q_DistribBeforePost refuses until
// the user enters one.
void TF_OrdemCompraDiretaDetalheItem::Q_DistribAfterInsert(dataset::DataSet& DataSet) {
  DataSet.FieldByName("ID_ITEM_COMPRA_CUSTO")
      .SetAsFloat(data::U_DUVKA7::ProximoSequencial("DUVKA_MAT.SQ_ITEM_COMPRA_CUSTO"));
  DataSet.FieldByName("ID_ITEM_COMPRA").SetValue(Campo("ID_ITEM_COMPRA").Value());
  DataSet.FieldByName("VALOR").SetAsFloat(0);
}

// Keeps the stored amount before it is changed, since the total left to distribute already counts
// it as used.
void TF_OrdemCompraDiretaDetalheItem::Q_DistribBeforeEdit(dataset::DataSet& DataSet) {
  Valor_Antigo_Distrib = DataSet.FieldByName("VALOR").AsFloat();
}

// Amount checks come first and hold for each line posted; the account and cost object checks that
// follow apply only in a unified chart. Any refusal aborts, so the line is not posted.
void TF_OrdemCompraDiretaDetalheItem::Q_DistribBeforePost(dataset::DataSet& DataSet) {
  const auto field = [&](const char* name) -> dataset::Field& { return DataSet.FieldByName(name); };
  if (field("VALOR").IsNull() || field("VALOR").AsFloat() <= 0) Adverte("O Valor deve ser maior do que 0 (zero).");
  if (!Q_TotalDistrib.Active()) AtualizarTotalDistribuicao();
  // Only the increase over the old amount has to fit. With 10.00 left, raising a line from 30.00
  // to 40.00 needs 10.00 and passes, while 41.00 needs 11.00 and is refused; lowering a line gives
  // a negative need. Both sides are rounded to cents so that binary fractions cannot tip the
  // comparison.
  const double restante = CentavosPar(Q_TotalDistrib.FieldByName("VALOR_A_DISTRIBUIR").AsFloat());
  const double necessario = CentavosPar(field("VALOR").AsFloat() - static_cast<double>(Valor_Antigo_Distrib));
  if (restante < necessario) Adverte("Valor a ser distribuído foi ultrapassado !");
  TF_OrdemCompraDiretaDetalheItemDistribuicao* linhas = F_OrdemCompraDiretaDetalheItemDistribuicao;
  if (!linhas || linhas->plano_contas_unificado != 1) return;
  // Run again at the post so that the settings belong to this line's account; it may still fill in
  // or clear the cost object being posted.
  linhas->verifica_conta_contabil(field("CODIGO_EMPENHO").AsFloat());
  dataset::Query& conta = linhas->qryContaContabil;
  const auto configuracao = [&](const char* name) {
    return conta.IsEmpty() ? std::int64_t{0} : conta.FieldByName(name).AsInteger();
  };
  if (configuracao("POSSUI_OBJETO_CUSTO") >= 1) {
    dataset::Query objeto(&data::SecondConnectionSession(), "qryObjetoCustoConta");
    objeto.SQL.SetText(
        "SELECT /*PRG #1507*/ O.CODIGO_OBJETO_CUSTO\n"
        "  FROM DUVKA_GER.OBJETO_CUSTO O, DUVKA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X\n"
        " WHERE O.CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO AND O.ATIVO = 1\n"
        "   AND X.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO\n"
        "   AND X.CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL");
    // A null cost object matches no row in SQL, so an account with linked objects also refuses a
    // line left without one.
    objeto.ParamByName("CODIGO_OBJETO_CUSTO").SetValue(field("CODIGO_OBJETO_CUSTO").Value());
    objeto.ParamByName("CODIGO_CONTA_CONTABIL").SetValue(conta.FieldByName("CODIGO_CONTA_CONTABIL").Value());
    objeto.Open();
    if (objeto.IsEmpty())
      Erro("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ");
  }
  if (configuracao("POSSUI_CENTRO_CUSTO") == 0 && !field("CODIGO_OBJETO_CUSTO").IsNull()) {
    field("CODIGO_OBJETO_CUSTO").Clear();
    field("DESCRICAO_OBJ").Clear();
  }
  // A line without an account is posted without the financial account check below.
  if (field("CODIGO_EMPENHO").IsNull()) return;
  dataset::Query valida(&data::SecondConnectionSession(), "qryContaFinanceira");
  valida.SQL.SetText(ContaFinanceiraValida());
  valida.ParamByName("CODIGO_EMPENHO").SetValue(field("CODIGO_EMPENHO").Value());
  valida.ParamByName("EMPRESA").SetAsInteger(linhas->Empresa);
  valida.Open();
  if (valida.IsEmpty())
    Erro("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário "
         "configurá-la no cadastro de Plano de Contas! ");
}

void TF_OrdemCompraDiretaDetalheItem::btnTabelaDistribuicaoClick() {
  if (!btnTabelaDistribuicao->isEnabled()) return;
  edtTabelaDistribuicao->setFocus();
  const dataset::Variant escolhido = forms::F_PesquisaGlobalXE->Open(
      "SELECT ID_TABELA_RATEIO \"Tabela\", DESCRICAO \"Descrição\"\n"
      "  FROM DUVKA_GER.TABELA_RATEIO",
      1, 2, 1, forms::pgWordSearch, "");
  if (escolhido.IsNull()) return;
  edtTabelaDistribuicao->setText(QString::fromStdString(escolhido.AsText()));
  // Setting the text from code does not leave the field, so the lookup is run directly to show the
  // table's description.
  edtTabelaDistribuicaoExit();
}

void TF_OrdemCompraDiretaDetalheItem::edtTabelaDistribuicaoExit() {
  if (!btnTabelaDistribuicao->isEnabled()) return;
  // Cleared first so that a blank, non-numeric or unknown entry does not keep the description of
  // the previous table. Text that is no number passes silently here and is refused when the
  // distribution is generated.
  lblTabelaDistribuicao->clear();
  const QString texto = edtTabelaDistribuicao->text().trimmed();
  if (texto.isEmpty()) return;
  bool numero = false;
  texto.toLongLong(&numero);
  if (!numero) return;
  const dataset::Variant descricao = DescricaoTabela(texto);
  if (descricao.IsNull()) {
    ui::MessageDlg(kTabelaNaoLocalizada, ui::mtError, {ui::mbOK});
    return;
  }
  lblTabelaDistribuicao->setText(QString::fromStdString(descricao.AsText()));
}

// The item is saved first because the server procedure receives only its number and works from
// stored data.
void TF_OrdemCompraDiretaDetalheItem::btnGerarDistribuicaoClick() {
  GravaItemEmEdicao();
  const QString texto = edtTabelaDistribuicao->text().trimmed();
  if (texto.isEmpty()) return;
  // A table refused when left (or never looked up) is refused here, before
  // the question names it.
  const dataset::Variant descricao = DescricaoTabela(texto);
  if (descricao.IsNull()) Erro(kTabelaNaoLocalizada);
  lblTabelaDistribuicao->setText(QString::fromStdString(descricao.AsText()));
  if (ui::MessageDlg("Deseja incluir a Distribuição Financeira com base na Tabela " + lblTabelaDistribuicao->text() +
                         "?",
                     ui::mtConfirmation, {ui::mbYes, ui::mbNo}) != ui::mrYes)
    return;
  const qlonglong tabela = texto.toLongLong();
  dataset::Query gera(&data::SecondConnectionSession(), "qryGeraDistribuicao");
  // The block commits in its own session, so the generated lines stay even if the item's later
  // edits are cancelled.
  gera.SQL.SetText(
      "begin duvka_ger.pkg_tabela_rateio_item.incluir_distribuicao_compra(:p_id_tabela_rateio, :p_id_item_compra); "
      "commit; end;");
  gera.ParamByName("P_ID_TABELA_RATEIO").SetAsInteger(tabela);
  gera.ParamByName("P_ID_ITEM_COMPRA").SetValue(Campo("ID_ITEM_COMPRA").Value());
  gera.ExecSQL();
  // The lines were written by the server and not through Q_Distrib, so they appear only once it is
  // read again.
  ReabreDistribuicao();
}

}  // namespace duvka::exportorder
