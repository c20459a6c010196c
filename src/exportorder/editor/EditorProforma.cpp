// The proforma link of the export order editor: the proforma number typed or
// chosen is checked, its commercial terms are copied into the order, the
// order's production companies are taken from it, and the fields it fixes
// are locked. A proforma is looked for within the order's company only.
#include <QApplication>
#include <string>

#include "data/U_DUVKA.h"
#include "data/U_DataModule_Library.h"
#include "exportorder/EditorSupport.h"
#include "exportorder/ValoresSql.h"
#include "exportorder/editor/U_OrdemVendaExportacaoDetalhe.h"
#include "forms/base/GravaJunto.h"
#include "exportorder/items/U_OrdemVendaExportacaoDetalheProduto.h"
#include "forms/base/C_PesquisaGlobal5.h"
#include "platform/dataset/Errors.h"
#include "platform/ui/application/Dialogs.h"

namespace duvka::exportorder {

using dataset::Variant;
namespace U_DUVKA = data::U_DUVKA;

namespace {

// Released (by the web acceptance where the company uses it) and used by no
// other order.
constexpr const char* kProforma =
    "SELECT /*PRG# 7313*/ P.ID_PROFORMA, P.NUMERO_PROFORMA, P.ID_ORDEM_VENDA, P.DATA_EMISSAO, P.CODIGO_IMPORTADOR,\n"
    "       NVL(P.IMPORTADOR, E.NOME) IMPORTADOR_PROFORMA, P.PAIS_DESTINO, P.PORTO_DESTINO, P.CODIGO_MOEDA,\n"
    "       P.CODIGO_EMPRESA, P.PORTO_ORIGEM, P.ID_FORMA_PAGAMENTO_EXPORTACAO, P.ID_INCOTERMS,\n"
    "       NVL(P.SITUACAO_APROVACAO, 'A') SITUACAO_APROVACAO, NVL(P.REGULARIZADO, 'N') REGULARIZADO,\n"
    "       NVL(P.SITUACAO, 'A') SITUACAO, NVL(P.PRE_PAGAMENTO, 'P') PRE_PAGAMENTO,\n"
    "       PA.CODIGO_PAIS, FP.CODIGO_FORMA_PAGAMENTO, I.CODIGO_INCOTERMS,\n"
    "       PO.DESCRICAO DESCRICAO_PORTO_ORIGEM, PD.DESCRICAO DESCRICAO_PORTO_DESTINO,\n"
    "       (SELECT COUNT(*) FROM duvka_ven.proforma_item X WHERE X.id_proforma = P.id_proforma) QTDE_ITENS,\n"
    "       (SELECT COUNT(*) FROM duvka_ven.proforma_item X\n"
    "         WHERE X.id_proforma = P.id_proforma AND X.sequencial_produto IS NULL) QTDE_ITENS_SEM_PRODUTO,\n"
    "       (SELECT COUNT(*) FROM duvka_ven.proforma_linha_producao X\n"
    "         WHERE X.id_proforma = P.id_proforma) QTDE_EMPRESAS_PRODUCAO\n"
    "  FROM duvka_ven.proforma P, duvka_ven.parametro_exportacao PE, duvka_fis.pais PA, duvka_ven.entidade E,\n"
    "       duvka_ven.forma_pagamento_exportacao FP, duvka_ven.incoterms I, duvka_ven.porto PO, duvka_ven.porto PD\n"
    " WHERE PE.codigo_empresa = P.codigo_empresa\n"
    "   AND PA.id_pais = P.pais_destino\n"
    "   AND E.codigo_entidade (+) = P.codigo_importador\n"
    "   AND FP.id_forma_pagamento_exportacao (+) = P.id_forma_pagamento_exportacao\n"
    "   AND I.id_incoterms (+) = P.id_incoterms\n"
    "   AND PO.sequencial_porto (+) = P.porto_origem\n"
    "   AND PD.sequencial_porto (+) = P.porto_destino\n"
    "   AND (P.situacao = 'V' OR P.situacao = DECODE(NVL(PE.utiliza_processo_web_proforma, 0), 1, 'O', 'F'))\n"
    "   AND NOT EXISTS (SELECT 1 FROM duvka_ven.ordem_venda OV\n"
    "                    WHERE OV.id_proforma = P.id_proforma AND OV.id_ordem_venda <> :ID_ORDEM_VENDA)\n"
    "   AND NOT EXISTS (SELECT 1 FROM duvka_ven.ordem_venda_proforma OP\n"
    "                    WHERE OP.id_proforma = P.id_proforma AND OP.id_ordem_venda <> :ID_ORDEM_VENDA)\n"
    "   AND P.codigo_empresa = :CODIGO_EMPRESA\n"
    "   AND P.numero_proforma = :NUMERO_PROFORMA";

constexpr const char* kVerificaOrdemProducao =
    "SELECT /*PRG# 7313*/ 1 FROM duvka_pcp.item_tabela_pcp WHERE id_ordem_venda = :id_ordem_venda";

// The order's old companies are deleted first; otherwise those of a previous proforma would stay
// beside the new ones, and applying the same one twice would double them. A proforma without
// production companies leaves the order with none. Only the company is carried over, so
// id_linha_producao stays null.
constexpr const char* kLinhasProducaoDaProforma =
    "BEGIN\n"
    "  DELETE FROM duvka_ven.ordem_venda_linha_producao WHERE id_ordem_venda = :id_ordem_venda;\n"
    "  FOR reg IN (SELECT codigo_empresa FROM duvka_ven.proforma_linha_producao WHERE id_proforma = :id_proforma) LOOP\n"
    "    INSERT INTO duvka_ven.ordem_venda_linha_producao\n"
    "      (id_ordem_venda_linha_producao, id_linha_producao, id_ordem_venda, codigo_empresa)\n"
    "    VALUES\n"
    "      (duvka_ven.sq_ordem_venda_linha_producao.NEXTVAL, NULL, :id_ordem_venda, reg.codigo_empresa);\n"
    "  END LOOP;\n"
    "END;";

// The checks of a proforma found, in their order: the first that fails is shown.
struct Verificacao {
  // Returns true when the proforma must be refused. It is a plain function pointer, so the lambdas
  // in the table can capture nothing: whatever a check needs has to arrive through these three
  // parameters.
  bool (*falha)(dataset::DataSet& proforma, const TF_OrdemVendaExportacaoDetalhe& editor, bool distribui);
  const char* mensagem;
};

double Valor(dataset::DataSet& proforma, const char* campo) {
  const dataset::Field& field = proforma.FieldByName(campo);
  return field.IsNull() ? 0 : field.AsFloat();
}
std::string TextoDaColuna(dataset::DataSet& proforma, const char* campo) { return proforma.FieldByName(campo).AsString(); }

// edtProformaExit runs these only on a row that was found, and only after setting the two vUtiliza
// flags on the editor, which the approval and acceptance checks read. Missing data comes before
// approval: a proforma both without items and unapproved is reported as having no items.
const Verificacao kVerificacoes[] = {
    {[](dataset::DataSet& p, const TF_OrdemVendaExportacaoDetalhe&, bool) { return Vazio(p.FieldByName("CODIGO_IMPORTADOR")); },
     "Atenção! Código do Importador não informado na Proforma! Regularize o Cadastro da Proforma antes de prosseguir."},
    {[](dataset::DataSet& p, const TF_OrdemVendaExportacaoDetalhe&, bool) { return Valor(p, "QTDE_ITENS") <= 0; },
     "Atenção! Não existem Itens Cadastrados na Proforma! Regularize o Cadastro da Proforma antes de prosseguir."},
    {[](dataset::DataSet& p, const TF_OrdemVendaExportacaoDetalhe&, bool) { return Valor(p, "QTDE_ITENS_SEM_PRODUTO") > 0; },
     "Atenção! Existem Itens Cadastrados na Proforma com Código do Produto vazio ! Regularize o Cadastro da Proforma "
     "antes de prosseguir."},
    {[](dataset::DataSet& p, const TF_OrdemVendaExportacaoDetalhe&, bool distribui) {
       return distribui && Valor(p, "QTDE_EMPRESAS_PRODUCAO") <= 0;
     },
     "Atenção! Deve ser informado a(s) empresa(s) produção na aba Produção! Regularize o Cadastro da Proforma antes de "
     "prosseguir."},
    {[](dataset::DataSet& p, const TF_OrdemVendaExportacaoDetalhe& editor, bool) {
       // kProforma turns a null approval state into 'A', so a proforma without one passes here.
       // Only 'P' and 'R' refuse it, and only when the company uses the workflow.
       const std::string aprovacao = TextoDaColuna(p, "SITUACAO_APROVACAO");
       return editor.vUtilizaAprovacaoWorkflow && (aprovacao == "P" || aprovacao == "R");
     },
     "A Proforma informada não poderá ser vinculada a essa Ordem de Venda porque não se encontra Aprovada! Por favor, "
     "verifique!"},
    {[](dataset::DataSet& p, const TF_OrdemVendaExportacaoDetalhe& editor, bool) {
       // With the web acceptance off, kProforma lets in the state 'F', which this test would
       // refuse; hence the flag is asked before the state.
       const std::string situacao = TextoDaColuna(p, "SITUACAO");
       return editor.vUtilizaProcessoAceiteWEB && situacao != "O" && situacao != "V";
     },
     "A Proforma informada não poderá ser vinculada a essa Ordem de Venda porque não se encontra Aprovada pelo Cliente "
     "(Proforma Aceita)! Por favor, verifique!"},
    {[](dataset::DataSet& p, const TF_OrdemVendaExportacaoDetalhe&, bool) { return TextoDaColuna(p, "REGULARIZADO") != "S"; },
     "A Proforma informada não poderá ser vinculada a essa Ordem de Venda porque não se encontra Regularizada! Por "
     "favor, verifique!"},
};

// Tells whether a column of the company's export parameters equals 1. No value counts as off,
// which spares the company the check that depends on it.
bool ParametroLigado(const Variant& codigoEmpresa, const char* coluna) {
  const Variant valor = U_DUVKA::BuscaValor("duvka_ven.parametro_exportacao", coluna, "codigo_empresa", "", codigoEmpresa);
  return !valor.IsNull() && valor.AsFloat() == 1;
}

}  // namespace

// Must run before a number is entered or applied: the query text is set once here, and
// edtProformaExit and AplicaProforma only bind parameters and reopen it.
void TF_OrdemVendaExportacaoDetalhe::PreparaProforma() {
  Q_Proforma.SQL.SetText(kProforma);
  Q_Proforma.CachedUpdates = true;
  edtProforma->OnExit = [this] { edtProformaExit(); };
  btnProforma->OnClick([this] { btnProformaClick(); });
}

bool TF_OrdemVendaExportacaoDetalhe::permiteAlterarProforma() {
  dataset::Query Q_VerificaOrdemProducao(&data::DatabaseSession());
  Q_VerificaOrdemProducao.SQL.SetText(kVerificaOrdemProducao);
  Reabre(Q_VerificaOrdemProducao, {{"id_ordem_venda", Campo("ID_ORDEM_VENDA").Value()}});
  return Q_VerificaOrdemProducao.IsEmpty();
}

// Acts when the number differs from numeroProformaOld, the last one accepted. A new number is
// looked up and checked before its id is stored, an empty one unlinks the proforma, and both end
// in AplicaProforma. A refusal leaves through Abort, with numeroProformaOld unchanged.
void TF_OrdemVendaExportacaoDetalhe::edtProformaExit() {
  const std::string numero = Campo("NUMERO_PROFORMA").AsString();
  // Leaving the field unchanged must not copy the proforma's terms over later edits of the order.
  // If the number is empty, the id and the importer's name are still cleared, so neither remains
  // without a number.
  if (numero == numeroProformaOld) {
    if (numero.empty()) {
      Campo("ID_PROFORMA").Clear();
      Campo("IMPORTADOR_PROFORMA").Clear();
      numeroProformaOld.clear();
    }
    return;
  }
  // Asked before any field is written, and for a removal as much as for a replacement.
  if (!permiteAlterarProforma()) {
    ui::MessageDlg(
        "Operação não Permitida! Não é possível alterar a Proforma, pois a Ordem de Venda já está relacionada a uma "
        "Ordem de Produção.",
        ui::mtWarning, {ui::mbOK});
    // Puts the accepted number back so that the field agrees with the untouched ID_PROFORMA. An
    // order that had none gets null, not an empty text.
    Campo("NUMERO_PROFORMA").SetValue(numeroProformaOld.empty() ? Variant() : Variant::Text(numeroProformaOld));
    dataset::Abort();
  }
  if (numero.empty()) {
    Campo("ID_PROFORMA").Clear();
    Campo("IMPORTADOR_PROFORMA").Clear();
  } else {
    // The order's own id is bound so that the two NOT EXISTS conditions pass over this order: a
    // proforma already linked to it can be entered again, while one held by another order is not
    // found.
    Reabre(Q_Proforma, {{"NUMERO_PROFORMA", Variant::Text(numero)},
                        {"ID_ORDEM_VENDA", Campo("ID_ORDEM_VENDA").Value()},
                        {"CODIGO_EMPRESA", Campo("CODIGO_EMPRESA").Value()}});
    // Taken from the bound parameter and not from the row, because the row may be missing. The
    // query demands this same company of the proforma.
    const Variant empresaProforma = Parametro(Q_Proforma, "CODIGO_EMPRESA");
    vUtilizaAprovacaoWorkflow = ParametroLigado(empresaProforma, "utiliza_workflow_proforma");
    vUtilizaProcessoAceiteWEB = ParametroLigado(empresaProforma, "utiliza_processo_web_proforma");
    const bool distribui = Parametro(Q_ParametroExportacao, "DISTRIBUI_PRODUCAO_ENCOMENDADA").AsFloat() == 1;
    const char* falha = Q_Proforma.IsEmpty()
                            ? "Atenção! Proforma não localizada no Sistema ou relacionada a uma Ordem de Venda! Por "
                              "favor, verifique!"
                            : nullptr;
    // An empty result has already set falha, so no check reads a row that is not there. Testing
    // falha first also keeps the earliest message and skips the remaining checks.
    for (const Verificacao& verificacao : kVerificacoes)
      if (!falha && verificacao.falha(Q_Proforma, *this, distribui)) falha = verificacao.mensagem;
    if (falha) {
      ui::MessageDlg(falha, ui::mtWarning, {ui::mbOK});
      // No id may be left beside a refused number. numeroProformaOld is kept: if 100 was accepted
      // and 200 is refused, the next exit compares the now empty field with 100 and takes the path
      // of a removal.
      for (const char* campo : {"ID_PROFORMA", "NUMERO_PROFORMA", "IMPORTADOR_PROFORMA"}) Campo(campo).Clear();
      dataset::Abort();
    }
    Campo("ID_PROFORMA").SetValue(Q_Proforma.FieldByName("ID_PROFORMA").Value());
    Campo("IMPORTADOR_PROFORMA").SetValue(Q_Proforma.FieldByName("IMPORTADOR_PROFORMA").Value());
    abriuProdutosInvoice = false;
  }
  // numeroProformaOld may change only after this call. Set earlier, both arguments would be equal
  // and nothing would be copied; and if the call throws, the old number stays and the next exit
  // tries again.
  AplicaProforma(numero, numeroProformaOld);
  numeroProformaOld = numero;
}

void TF_OrdemVendaExportacaoDetalhe::edtProformaKeyDown(int& Key) {
  if (Key != Qt::Key_F3) return;
  Key = 0;
  btnProformaClick();
}

// The list demands approval state 'A' whatever the company's workflow parameter says. It does not
// look at the items or the importer, so a proforma lacking them can be chosen and is then refused
// by edtProformaExit.
void TF_OrdemVendaExportacaoDetalhe::btnProformaClick() {
  const std::string empresa = NumeroSql(Campo("CODIGO_EMPRESA"));
  // Keeps the linked proforma in the list as far as ordem_venda is concerned: with id 50 linked,
  // 50 <> 50 is false, so no order row counts against it.
  const std::string proformaAtual = NumeroSql(Campo("ID_PROFORMA"));
  const std::string sql =
      "SELECT /*PRG# 7313*/ P.id_proforma \"Código\", P.numero_proforma \"Proforma\",\n"
      "       NVL(P.importador, E.nome) \"Importador\"\n"
      "  FROM duvka_ven.proforma P, duvka_ven.entidade E, duvka_ven.parametro_exportacao PE\n"
      " WHERE E.codigo_entidade (+) = P.codigo_importador\n"
      "   AND PE.codigo_empresa = P.codigo_empresa\n"
      "   AND P.codigo_empresa = " + empresa + "\n"
      "   AND NOT EXISTS (SELECT 1 FROM duvka_ven.ordem_venda OV\n"
      "                    WHERE OV.id_proforma = P.id_proforma AND OV.id_proforma <> " + proformaAtual + ")\n"
      "   AND NOT EXISTS (SELECT 1 FROM duvka_ven.ordem_venda_proforma OP WHERE OP.id_proforma = P.id_proforma)\n"
      "   AND (P.situacao = 'V' OR P.situacao = DECODE(NVL(PE.utiliza_processo_web_proforma, 0), 1, 'O', 'F'))\n"
      "   AND NVL(P.situacao_aprovacao, 'A') = 'A'\n"
      "   AND P.regularizado = 'S'";
  SetActiveControl(edtProforma);
  const Variant escolhido = forms::F_PesquisaGlobal5->Open(sql, 2, 2, 3, forms::pgWordSearch, "");
  if (escolhido.IsNull()) return;
  if (!Editing(*MainTable)) MainTable->Edit();
  Campo("NUMERO_PROFORMA").SetValue(escolhido);
  // Setting the field from code does not leave the edit, so the handler is called directly to give
  // the choice the same checks as a typed number.
  edtProformaExit();
}

// Copies from the proforma only when the number changed, but sets the locks in either case. An
// empty new number is bound as null, which equals no row in SQL, so a removal copies nothing and
// goes straight to the locks.
void TF_OrdemVendaExportacaoDetalhe::AplicaProforma(const std::string& numeroNovo, const std::string& numeroAnterior) {
  if (numeroNovo != numeroAnterior) {
    Reabre(Q_Proforma, {{"NUMERO_PROFORMA", numeroNovo.empty() ? Variant() : Variant::Text(numeroNovo)},
                        {"ID_ORDEM_VENDA", Campo("ID_ORDEM_VENDA").Value()},
                        {"CODIGO_EMPRESA", Campo("CODIGO_EMPRESA").Value()}});
    if (!Q_Proforma.IsEmpty()) {
      // Guards only the copied terms; the production companies below are replaced whenever the
      // proforma is found.
      if (OrdemEditando()) {
        struct Copia {
          const char* campo;
          const char* daProforma;
          void (TF_OrdemVendaExportacaoDetalhe::*saida)();
        };
        // Country, payment form and incoterms come as codes from the joined tables, since the
        // proforma holds only their ids. Where it has no payment form or incoterms, the outer join
        // yields null and the order's field is overwritten with null. Each handler runs after its
        // own field is set and before the next is copied.
        for (const Copia& copia : {Copia{"PRE_PAGAMENTO", "PRE_PAGAMENTO", nullptr},
                                   Copia{"CODIGO_MOEDA", "CODIGO_MOEDA", &TF_OrdemVendaExportacaoDetalhe::DBEdit11Exit},
                                   Copia{"CODIGO_CLIENTE", "CODIGO_IMPORTADOR", &TF_OrdemVendaExportacaoDetalhe::DBEdit4Exit},
                                   Copia{"CODIGO_PAIS", "CODIGO_PAIS", &TF_OrdemVendaExportacaoDetalhe::DBEdit6Exit},
                                   Copia{"PORTO_DESTINO", "PORTO_DESTINO", &TF_OrdemVendaExportacaoDetalhe::edtPortoDestinoExit},
                                   Copia{"CODIGO_FORMA_PAGAMENTO", "CODIGO_FORMA_PAGAMENTO",
                                         &TF_OrdemVendaExportacaoDetalhe::DBEdit10Exit},
                                   Copia{"CODIGO_INCOTERMS", "CODIGO_INCOTERMS", &TF_OrdemVendaExportacaoDetalhe::DBEdit8Exit}}) {
          Campo(copia.campo).SetValue(Q_Proforma.FieldByName(copia.daProforma).Value());
          if (copia.saida) (this->*copia.saida)();
        }
      }
      forms::GravaJunto(*this, *MainTable, nullptr, [&] {
        dataset::Query linhas(&data::DatabaseSession());
        linhas.SQL.SetText(kLinhasProducaoDaProforma);
        linhas.ParamByName("id_ordem_venda").SetValue(Campo("ID_ORDEM_VENDA").Value());
        linhas.ParamByName("id_proforma").SetValue(Q_Proforma.FieldByName("ID_PROFORMA").Value());
        linhas.ExecSQL();
      });
    }
  }
  ConfiguraCamposProforma();
}

// Sets the controls for both cases from one flag, so the same call locks after linking and unlocks
// after a removal. A null id and an id of 0 both mean no proforma.
void TF_OrdemVendaExportacaoDetalhe::ConfiguraCamposProforma() {
  const bool comProforma = !Campo("ID_PROFORMA").IsNull() && Campo("ID_PROFORMA").AsFloat() != 0;
  // Must come before the line for b_moeda, which reads the enabled state left on DBEdit11.
  for (QWidget* campo : std::initializer_list<QWidget*>{DBEdit11, DBEdit6, edtPortoDestino, DBEdit10, DBEdit8})
    Trava(campo, comProforma, QPalette::Button);
  for (ui::SpeedButton* pesquisa : {b_pais, btnPortoDestino, b_FormaPagamento, b_incoterms})
    pesquisa->setEnabled(!comProforma);
  // A currency that released and billed containers lock (HabilitaMoeda) stays locked.
  b_moeda->setEnabled(!comProforma && DBEdit11->isEnabled());
  // The grid is only one way to the items. The buttons and the item form's panels below follow the
  // same flag, or the items could still be changed through them.
  DTVProduto->OptionsView.NewItemRow = !comProforma;
  DTVProduto->OptionsData.Inserting = DTVProduto->OptionsData.Appending = !comProforma;
  DTVProduto->OptionsData.Editing = DTVProduto->OptionsData.Deleting = !comProforma;
  cxGrid3->ScheduleRefresh();
  for (ui::SpeedButton* botao : {b_AdicionaProduto, b_ExcluiProduto, btnCopiar}) botao->setEnabled(!comProforma);
  SpeedButton8->setEnabled(true);
  for (QWidget* painel : std::initializer_list<QWidget*>{F_OrdemVendaExportacaoDetalheProduto->Panel1,
                                                        F_OrdemVendaExportacaoDetalheProduto->Panel2})
    U_DUVKA::HabilitaControles(painel, !comProforma);
  // With a proforma linked but CODIGO_CLIENTE still empty, the customer stays open so that it can
  // be entered.
  const bool importadorFixo = comProforma && !Vazio(Campo("CODIGO_CLIENTE"));
  Trava(DBEdit4, importadorFixo, QPalette::Button);
  b_cliente->setEnabled(!importadorFixo);
  SpeedButton9->setEnabled(!importadorFixo);
}

}  // namespace duvka::exportorder
