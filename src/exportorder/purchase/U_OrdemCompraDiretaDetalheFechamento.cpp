// The header editor's close/reopen button: closing approves the order at once
// when the user's approval limit covers it (or the user approves purchase
// orders in the workflow), otherwise releases it to the workflow; reopening
// takes back approval and sending. The server block and the header's save
// commit together, so the order and its items never disagree with the header.
#include <string>

#include "data/U_DUVKA7.h"
#include "data/U_Global_Library.h"
#include "exportorder/purchase/PurchaseMessages.h"
#include "exportorder/purchase/U_OrdemCompraDireta.h"
#include "exportorder/purchase/U_OrdemCompraDiretaDetalhe.h"
#include "platform/dataset/Transaction.h"
#include "platform/ui/application/Dialogs.h"

namespace duvka::exportorder {
namespace {

const char* const kFechar = "&Fechar";
const char* const kReabrir = "&Reabrir";

const char* const kSituacoesReabriveis[] = {"Liberado Aprovação", "Aguardando Recebimento", "Recebimento em Atraso"};

// The special limits of the company that one of the order's items falls under.
const char* const kAlcadasEspeciaisDaOrdem =
    "  FROM DUVKA_MAT.ALCADA_ESPECIAL AE\n"
    " WHERE AE.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
    "   AND EXISTS (SELECT 1 FROM DUVKA_MAT.ITEM_COMPRA IC, DUVKA_MAT.MATERIAL M\n"
    "                WHERE IC.ANO_ORDEM_COMPRA = :ANO_ORDEM_COMPRA AND IC.NUMERO_ORDEM_COMPRA = :NUMERO_ORDEM_COMPRA\n"
    "                  AND M.CODIGO_MATERIAL = IC.CODIGO_MATERIAL\n"
    "                  AND M.CODIGO_FAMILIA = AE.CODIGO_FAMILIA AND M.CODIGO_GRUPO = AE.CODIGO_GRUPO)\n";

// A block over the order (by its key) and its items (by its year and number):
// `itens` and `ordem` are what it sets on each.
std::string BlocoDaOrdem(const char* itens, const char* ordem) {
  return std::string(
             "DECLARE\n"
             "  V_ANO NUMBER;\n"
             "  V_NUMERO NUMBER;\n"
             "BEGIN\n"
             "  SELECT ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA INTO V_ANO, V_NUMERO\n"
             "    FROM DUVKA_MAT.ORDEM_COMPRA WHERE SEQUENCIAL_ORDEM_COMPRA = :SEQUENCIAL_ORDEM_COMPRA;\n"
             "  UPDATE DUVKA_MAT.ITEM_COMPRA\n"
             "     SET ") +
         itens +
         "\n"
         "   WHERE ANO_ORDEM_COMPRA = V_ANO AND NUMERO_ORDEM_COMPRA = V_NUMERO;\n"
         "  UPDATE DUVKA_MAT.ORDEM_COMPRA\n"
         "     SET " +
         ordem +
         "\n"
         "   WHERE SEQUENCIAL_ORDEM_COMPRA = :SEQUENCIAL_ORDEM_COMPRA;\n"
         "END;";
}

}  // namespace

void TF_OrdemCompraDiretaDetalhe::AjustaFecharReabrir() {
  const std::string situacao = Campo("SITUACAO_COMPRA").AsString();
  bool reabrivel = false;
  for (const char* s : kSituacoesReabriveis) reabrivel = reabrivel || situacao == s;
  const bool pendente = situacao == "Pendente";
  B_FecharReabrir->setEnabled(pendente || reabrivel);
  MarcaAberta(pendente);
}

bool TF_OrdemCompraDiretaDetalhe::VerificaAlcada() {
  const std::string usuario = data::U_DUVKA7::UsuarioBanco();
  // Whether `sql` finds a row for this order and user.
  const auto existe = [&](const std::string& sql) {
    dataset::Query query(&data::SecondConnectionSession(), "Q_Alcada");
    query.SQL.SetText(sql);
    for (const char* campo : {"CODIGO_EMPRESA", "ANO_ORDEM_COMPRA", "NUMERO_ORDEM_COMPRA", "VALOR_TOTAL"})
      if (dataset::Param* param = query.Params().FindParam(campo)) param->SetValue(Campo(campo).Value());
    if (dataset::Param* param = query.Params().FindParam("USUARIO")) param->SetAsString(usuario);
    query.Open();
    return !query.IsEmpty();
  };
  bool aprova;
  if (existe(std::string("SELECT AE.SEQUENCIAL_ALCADA_ESPECIAL\n") + kAlcadasEspeciaisDaOrdem)) {
    // Every special limit the items fall under must be one of the user's that covers the total.
    aprova = !existe(std::string("SELECT AE.SEQUENCIAL_ALCADA_ESPECIAL\n") + kAlcadasEspeciaisDaOrdem +
                     "   AND NOT EXISTS (SELECT 1 FROM DUVKA_MAT.USUARIO_ALCADA_ESPECIAL UAE\n"
                     "                    WHERE UAE.SEQUENCIAL_ALCADA_ESPECIAL = AE.SEQUENCIAL_ALCADA_ESPECIAL\n"
                     "                      AND UAE.CODIGO_USUARIO = :USUARIO\n"
                     "                      AND AE.VALOR_LIMITE >= :VALOR_TOTAL)");
  } else {
    aprova = existe(
        "SELECT A.SEQUENCIAL_ALCADA\n"
        "  FROM DUVKA_MAT.ALCADA A, DUVKA_MAT.USUARIO_ALCADA UA\n"
        " WHERE A.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        "   AND UA.SEQUENCIAL_ALCADA = A.SEQUENCIAL_ALCADA\n"
        "   AND UA.CODIGO_USUARIO = :USUARIO\n"
        "   AND A.VALOR_LIMITE >= :VALOR_TOTAL");
  }
  if (!aprova)
    aprova = existe(
        "SELECT WI.ID_WORKFLOW\n"
        "  FROM DUVKA_GER.WORKFLOW W, DUVKA_GER.WORKFLOW_ITEM WI\n"
        " WHERE W.ID_TABELA_BASE = 2\n"
        "   AND WI.ID_WORKFLOW = W.ID_WORKFLOW\n"
        "   AND WI.OPERACAO = 'A'\n"
        "   AND WI.ATIVO = 1\n"
        "   AND WI.USERNAME = :USUARIO");
  return aprova;
}

void TF_OrdemCompraDiretaDetalhe::GravaComBloco(const std::string& bloco, const std::function<void()>& preenche) {
  sql::Connection& conexao = data::SecondConnectionSession();
  const std::pair<const char*, dataset::Variant> anteriores[] = {
      {"SITUACAO_COMPRA", Campo("SITUACAO_COMPRA").Value()},
      {"ENVIADA", Campo("ENVIADA").Value()},
      {"WORKFLOW", Campo("WORKFLOW").Value()}};
  try {
    // The header is saved first, over the order as this user read it (the
    // block then changes it beside), in the one transaction; what the block
    // stored is then what the header holds as read, so the next save does
    // not take it for another user's change.
    dataset::Transaction transacao(conexao);
    if (!Editando()) Ordem().Edit();
    preenche();
    Grava();
    dataset::Query query(&conexao, "Q_FecharReabrir");
    query.SQL.SetText(bloco);
    query.ParamByName("SEQUENCIAL_ORDEM_COMPRA").SetValue(Campo("SEQUENCIAL_ORDEM_COMPRA").Value());
    if (dataset::Param* usuario = query.Params().FindParam("USUARIO"))
      usuario->SetAsString(data::U_DUVKA7::UsuarioBanco());
    query.ExecSQL();
    Ordem().RefreshRecord();
    transacao.Commit();
  } catch (...) {
    if (Editando())
      for (const auto& [campo, valor] : anteriores) Campo(campo).SetValue(valor);
    else
      Ordem().RefreshRecord();  // saved, then rolled back with the block: what is stored shows again
    throw;
  }
}

void TF_OrdemCompraDiretaDetalhe::MarcaAberta(bool aberta) {
  B_FecharReabrir->setText(aberta ? kFechar : kReabrir);
  permiteAlteracao = aberta;
}

void TF_OrdemCompraDiretaDetalhe::Aprova() {
  GravaComBloco(BlocoDaOrdem("APROVADO = DECODE(QUANTIDADE, 0, 0, 1), USUARIO = :USUARIO, DATA_APROVADO = SYSDATE",
                             "APROVADO = 'S', DATA_APROVADO = SYSDATE, DATA_ENVIO = SYSDATE, ENVIADA = 1"),
                [this] {
                  Campo("SITUACAO_COMPRA").SetAsString("Aguardando Recebimento");
                  Campo("ENVIADA").SetAsInteger(1);
                });
  Ordem().Edit();
  MarcaAberta(false);
}

void TF_OrdemCompraDiretaDetalhe::LiberaWorkflow() {
  if (!Editando()) Ordem().Edit();
  Campo("WORKFLOW").SetAsInteger(1);
  Campo("SITUACAO_COMPRA").SetAsString("Liberado Aprovação");
  Ordem().Post();
  Ordem().ApplyUpdates();
  Ordem().CommitUpdates();
  MarcaAberta(false);
  Ordem().Edit();
}

void TF_OrdemCompraDiretaDetalhe::Reabre() {
  GravaComBloco(BlocoDaOrdem("APROVADO = NULL, USUARIO = NULL, DATA_APROVADO = NULL",
                             "APROVADO = NULL, DATA_APROVADO = NULL, DATA_ENVIO = NULL, ENVIADA = 0"),
                [this] {
                  Campo("WORKFLOW").SetAsInteger(0);
                  Campo("SITUACAO_COMPRA").SetAsString("Pendente");
                  Campo("ENVIADA").SetAsInteger(0);
                });
  Ordem().Edit();
  MarcaAberta(true);
}

void TF_OrdemCompraDiretaDetalhe::B_FecharReabrirClick() {
  PostaDigitado();
  const bool fechar = B_FecharReabrir->text() == kFechar;
  const int resposta = ui::MessageDlg(fechar ? "Confirma o Fechamento da Ordem de Compra Direta?"
                                             : "Confirma a Reabertura da Ordem de Compra Direta?",
                                      ui::mtConfirmation, {ui::mbYes, ui::mbNo});
  if (resposta == ui::mrYes) {
    if (fechar) {
      if (!ValidaOrdemCompra()) return;
      if (!DataPreenchida(Campo("PREVISAO_ENTREGA"))) Recusa(kMensagemPrevisao);
      if (!lista_->possuiItens(Campo("ANO_ORDEM_COMPRA").AsFloat(), Campo("NUMERO_ORDEM_COMPRA").AsFloat()))
        Recusa(kMensagemItens);
      if (VerificaAlcada())
        Aprova();
      else
        LiberaWorkflow();
    } else {
      Reabre();
    }
  }
  HabilitaEdicao();
  AtualizaCorSituacao();
  GravaOrdemEmEdicao();
}

}  // namespace duvka::exportorder
