// The order header of the export order editor: the code fields and their
// lookups when they are left, the search buttons and their F3 keys, the
// address and bank-remark pickers, and the locks of the commission, the
// currency and the pre-payment.
#include <QApplication>
#include <memory>
#include <string>

#include "data/U_DUVKA.h"
#include "data/U_DataModule_Library.h"
#include "exportorder/EditorSupport.h"
#include "exportorder/ValoresSql.h"
#include "exportorder/editor/U_OrdemVendaExportacaoDetalhe.h"
#include "exportorder/editor/U_OrdemVendaExportacaoObservacaoBanco.h"
#include "forms/base/C_PesquisaGlobal5.h"
#include "platform/dataset/Errors.h"
#include "platform/dataset/EventDispatch.h"
#include "platform/dataset/FloatText.h"
#include "platform/ui/application/Dialogs.h"

namespace duvka::exportorder {

using dataset::Variant;
namespace U_DUVKA = data::U_DUVKA;

namespace {

constexpr const char* kTituloAdvertencia = ".:: Advertência ::.";

// Shared by the importer, the consignee and the notified party, which are clients alike. Nothing
// is selected from E: the join only filters, so a client whose entity the view does not return is
// not offered.
constexpr const char* kPesquisaCliente =
    "SELECT /*PRG# 7313*/ C.codigo_cliente \"Código\", C.razao_social \"Razão Social\"\n"
    "  FROM duvka_fin.cliente C, duvka_ven.v_entidade E\n"
    " WHERE E.id_entidade = C.id_entidade";
constexpr const char* kPesquisaDespachante =
    "SELECT /*PRG# 7313*/ F.codigo_fornecedor \"Código\", F.razao_social \"Razão Social\"\n"
    "  FROM duvka_mat.fornecedor F, duvka_ven.v_entidade E\n"
    " WHERE E.id_entidade = F.id_entidade";
constexpr const char* kPesquisaComprador = "SELECT id_entidade \"Código\", nome \"Nome\" FROM duvka_ven.v_entidade";
// Already ends in its ORDER BY, so a condition cannot be appended to this text as is done with the
// composed searches below.
constexpr const char* kPesquisaAgente =
    "SELECT /*PRG# 7313*/ R.codigo_representante \"Código\", R.razao_social \"Razão Social\"\n"
    "  FROM duvka_fin.representante R, duvka_ven.v_entidade E\n"
    " WHERE E.id_entidade = R.id_entidade\n"
    " ORDER BY R.razao_social";
constexpr const char* kPesquisaPais =
    "SELECT /*PRG# 7313*/ codigo_pais \"Código\", descricao \"Nome\" FROM duvka_fis.pais";
constexpr const char* kPesquisaMoeda =
    "SELECT /*PRG# 7313*/ codigo_indice \"Código\", descricao \"Descrição\" FROM duvka_fin.indice";
constexpr const char* kPesquisaIncoterms =
    "SELECT /*PRG# 7313*/ codigo_incoterms \"Código\", descricao \"Descrição\" FROM duvka_ven.incoterms";
constexpr const char* kPesquisaBanco = "SELECT /*PRG# 7313*/ codigo_banco \"Código\", nome \"Nome\" FROM duvka_fin.banco";
constexpr const char* kPesquisaIdioma = "SELECT id_idioma \"Código\", descricao \"Descrição\" FROM duvka_pcp.idioma";

// The payment methods a company may use: those of every company, and those
// linked to it.
constexpr const char* kFormasPagamentoDaEmpresa =
    "  FROM duvka_ven.forma_pagamento_exportacao F\n"
    " WHERE (NVL(F.todas_empresas, 1) = 1\n"
    "        OR EXISTS (SELECT 1 FROM duvka_ven.forma_pagamento_exportacao_emp FE\n"
    "                    WHERE FE.id_forma_pagamento_exportacao = F.id_forma_pagamento_exportacao\n"
    "                      AND FE.codigo_empresa = ";

// The active markets of type 'D' linked to a country.
constexpr const char* kDestinosDoPais =
    "  FROM duvka_pec.destino_abate D\n"
    " WHERE D.tipo_destino = 'D'\n"
    "   AND NVL(D.ativo, 1) = 1\n"
    "   AND EXISTS (SELECT 1 FROM duvka_pec.destino_abate_pais DP, duvka_fis.pais P\n"
    "                WHERE DP.id_destino_abate = D.id_destino_abate\n"
    "                  AND P.id_pais = DP.id_pais\n"
    "                  AND P.codigo_pais = ";

// Read by DBEdit6Exit with the country bound as a parameter. The ORDER BY matters there: First()
// on this result proposes the market with the lowest id, and without it the proposal could change
// from one run to the next.
constexpr const char* kDestinosAtivosDoPais =
    "SELECT D.ID_DESTINO_ABATE, D.DESCRICAO\n"
    "  FROM duvka_pec.destino_abate D, duvka_pec.destino_abate_pais DP, duvka_fis.pais P\n"
    " WHERE D.ativo = 1\n"
    "   AND DP.id_destino_abate = D.id_destino_abate\n"
    "   AND P.id_pais = DP.id_pais\n"
    "   AND P.codigo_pais = :codigo_pais\n"
    " ORDER BY D.ID_DESTINO_ABATE";

// The port is matched together with the country, so a port that exists but lies in another country
// gives no row, just like an unknown one.
constexpr const char* kPortoDoPais =
    "SELECT /*PGR# 8564*/ R.descricao\n"
    "  FROM duvka_ven.porto R, duvka_fis.pais P\n"
    " WHERE R.sequencial_porto = :porto\n"
    "   AND P.id_pais = R.id_pais\n"
    "   AND P.codigo_pais = :codigo_pais";

// Counts the containers of the order's invoices that have both a shipping release date and the
// situation 'F'. Being a bare COUNT it gives one row even when nothing matches, with QTD at 0.
// HabilitaMoeda locks the currency on it.
constexpr const char* kContainerLiberadoFaturado =
    "SELECT COUNT(*) QTD\n"
    "  FROM duvka_ven.container C, duvka_ven.invoice I\n"
    " WHERE C.id_invoice = I.id_invoice\n"
    "   AND I.id_ordem_venda = :id_ordem_venda\n"
    "   AND C.data_liberacao_expedicao IS NOT NULL\n"
    "   AND C.situacao = 'F'";

// Has no WHERE, so SpeedButton13Click can append one for a single bank while btnBancoClienteClick
// uses it whole. The cut to 250 characters only serves the list: PesquisaObservacao reads the
// remark again from the table by the bank code.
constexpr const char* kObservacoesBanco =
    "SELECT /*PRG #7313*/ codigo_banco \"Banco\", SUBSTR(observacao, 1, 250) \"Observação\"\n"
    "  FROM duvka_ven.ordem_venda_obs_banco";

constexpr const char* kTabelaObservacoesBanco = "duvka_ven.ordem_venda_obs_banco";

// DISTINCT works on the cut text, so two orders whose remarks agree in their first 250 characters
// give one row between them.
constexpr const char* kObservacoesBancoExterior =
    "SELECT /*PRG #7313*/ DISTINCT SUBSTR(BANCO_EXTERIOR, 1, 250) \"Observação\"\n"
    "  FROM duvka_ven.ordem_venda\n"
    " WHERE BANCO_EXTERIOR IS NOT NULL";

// A typed code that is no number is neither (it is looked up as typed): its
// text is read as a number here, not through the field, which would take
// it for a value stored past the server.
bool ZeroOuVazio(const dataset::Field& field) {
  // Tested first so that an empty text never reaches the conversion below.
  if (Vazio(field)) return true;
  try {
    // "0" and "000" both read as 0 and count as no code, while "15" gives false.
    return dataset::StrToFloat(field.AsString()) == 0;
  } catch (const dataset::EConvertError&) {
    // A text such as "ABC" lands here and is treated as a code, so the caller goes on to look it
    // up and finds out there whether it exists.
    return false;
  }
}

}  // namespace

// A party of the order: its code and name fields, where its name and entity
// are read, the message when the entity is inactive, and its search.
struct TF_OrdemVendaExportacaoDetalhe::Parte {
  // The order field that holds the typed code; SaiParte reads it and uses it as the key of its
  // lookups.
  const char* campo;
  // The order field that receives the name found, or null when there is none.
  const char* descricao;
  // Table read for the name and, unless the code is itself the entity, for id_entidade as well; it
  // must therefore have both columns for such a party.
  const char* tabela;
  const char* colunaNome;
  // The column of the table compared with the typed code.
  const char* colunaChave;
  const char* mensagemInativa;
  const char* pesquisa;
  // The code itself is the entity (the buyer).
  bool codigoEhEntidade = false;
};

namespace {

using Parte = TF_OrdemVendaExportacaoDetalhe::Parte;

// SaiParte recognises the importer and the agent by the address of these constants, not by their
// content. Pass the constants themselves: a copy with the same texts would lose the buyer proposal
// or the commission check.
const Parte kImportador{"CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE", "duvka_fin.cliente", "razao_social", "codigo_cliente",
                        "Atenção! Esse Importador encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
                        kPesquisaCliente};
const Parte kConsignatario{
    "CODIGO_CONSIGNATARIO", "RAZAO_SOCIAL_CONSIGNATARIO", "duvka_fin.cliente", "razao_social", "codigo_cliente",
    "Atenção! Esse Consignatário encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
    kPesquisaCliente};
const Parte kNotificado{"CODIGO_NOTIFICADO", "RAZAO_SOCIAL_NOTIFICADO", "duvka_fin.cliente", "razao_social",
                        "codigo_cliente",
                        "Atenção! Esse Notificador encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
                        kPesquisaCliente};
const Parte kDespachante{
    "CODIGO_DESPACHANTE", "RAZAO_SOCIAL_DESPACHANTE", "duvka_mat.fornecedor", "razao_social", "codigo_fornecedor",
    "Atenção! Esse Despachante encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
    kPesquisaDespachante};
const Parte kAgente{"CODIGO_AGENTE", "RAZAO_SOCIAL_AGENTE", "duvka_fin.representante", "razao_social",
                    "codigo_representante",
                    "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
                    kPesquisaAgente};
// The last value marks the code as an entity id already, so SaiParte checks that code directly
// instead of reading id_entidade from the table.
const Parte kComprador{"CODIGO_COMPRADOR", "NOME_COMPRADOR", "duvka_ven.entidade", "nome", "id_entidade",
                       "Atenção! Esse Comprador encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
                       kPesquisaComprador, true};

}  // namespace

// Ties each header control to its field in two groups: those the user fills in, and the
// descriptions that only show what the exit handlers look up. A control missing from both lists
// would neither show nor store anything through this method.
void TF_OrdemVendaExportacaoDetalhe::BindControls(ui::DataSource& dsSemanas) {
  struct Ligacao {
    QWidget* control;
    const char* field;
  };
  // A code edit listed here usually has its description in the second list, such as CODIGO_PAIS
  // here and DESCRICAO_PAIS there. The codes with a lookup also need their exit handler in
  // ConnectHeaderHandlers, or the description would not follow the code.
  const Ligacao editaveis[] = {
      {edtDescricao, "DESCRICAO"}, {rgCategoria, "CATEGORIA"}, {rdgTipo, "TIPO"},
      {dbTipoExportacao, "TIPO_EXPORTACAO_OSGT"}, {DBEdit6, "CODIGO_PAIS"}, {DBEdit11, "CODIGO_MOEDA"},
      {dbedtDestinoAbate, "ID_DESTINO_ABATE"}, {edtProforma, "NUMERO_PROFORMA"}, {edtIdioma, "ID_IDIOMA"},
      {dbeMarca, "MARCA"}, {edtReferenciaFrigorifico, "NUMERO_REFERENCIA_FRIGORIFICO"},
      {edtReferenciaCliente, "NUMERO_REFERENCIA_CLIENTE"}, {DBEdit4, "CODIGO_CLIENTE"},
      {DBEdit5, "CODIGO_CONSIGNATARIO"}, {rgTipoConsignatario, "TIPO_CONSIGNATARIO"},
      {DBEdit15, "CODIGO_NOTIFICADO"}, {DBEdit14, "CODIGO_DESPACHANTE"}, {dbeComprador, "CODIGO_COMPRADOR"},
      {DBMemo7, "SHIPPER_BL"}, {DBEdit12, "CODIGO_AGENTE"}, {rgTipoComissao, "TIPO_COMISSAO"},
      {DBEdit13, "PERCENTUAL_COMISSAO"}, {DBMemo1, "DADOS_BANCO"}, {memoObservacao, "OBSERVACAO"},
      {DBEdit10, "CODIGO_FORMA_PAGAMENTO"}, {rgPrePagamento, "PRE_PAGAMENTO"}, {edtPortoDestino, "PORTO_DESTINO"},
      {DBEdit8, "CODIGO_INCOTERMS"}, {memoObservacaoIncoterms, "OBSERVACAO_INCOTERMS"},
      {memoShippingMarks, "SHIPPING_MARKS"}, {edtValidity, "VALIDITY"}, {edtTemperature, "TEMPERATURE"},
      {edtPacking, "PACKING"}, {edtShipmentsDate, "SHIPMENTS_DATE"}, {edtInsurance, "INSURANCE"},
      {edtShipAnoInicio, "SHIP_ANO_INICIO"}, {cbShipSemanaInicio, "SHIP_SEMANA_INICIO"},
      {edtShipAnoFinal, "SHIP_ANO_FINAL"}, {cbShipSemanaFinal, "SHIP_SEMANA_FINAL"},
      {memoObservacaoCondicao, "OBSERVACAO_CONDICAO"}, {DBEdit16, "CODIGO_BANCO"}, {DBMemo6, "BANCO_BRASIL"},
      {DBMemo3, "BANCO_EXTERIOR"}, {DBMemo4, "BANCO_CO_RESPONSAVEL"}, {chkExigencia, "EXIGENCIA"},
      {chkRequerInspecao, "REQUER_INSPECAO"}, {edtInspetor, "INSPETOR"},
      {edtLicencaImportacao, "LICENCA_IMPORTACAO"}, {memoOutrasInstrucoes, "OUTRAS_INSTRUCOES"},
      {edtObservacaoExigencia, "OBSERVACAO_EXIGENCIA"},
  };
  // These are bound read-only: the names and descriptions come from the lookups, and typing over
  // one would leave it out of step with its code.
  const Ligacao descricoes[] = {
      {edtNumeroOrdem, "ID_ORDEM_VENDA"}, {edtUsuarioCriacao, "USUARIO_CRIACAO"},
      {edtDescricaoPais, "DESCRICAO_PAIS"}, {edtDescricaoMoeda, "DESCRICAO_MOEDA"},
      {edtDescricaoDestinoAbate, "DESCRICAO_DESTINO_ABATE"}, {edtImportadorProforma, "IMPORTADOR_PROFORMA"},
      {edtDescricaoIdioma, "DESCRICAO_IDIOMA"}, {edtRazaoSocialCliente, "RAZAO_SOCIAL_CLIENTE"},
      {edtRazaoSocialConsignatario, "RAZAO_SOCIAL_CONSIGNATARIO"}, {edtRazaoSocialNotificado, "RAZAO_SOCIAL_NOTIFICADO"},
      {edtRazaoSocialDespachante, "RAZAO_SOCIAL_DESPACHANTE"}, {edtNomeComprador, "NOME_COMPRADOR"},
      {edtRazaoSocialAgente, "RAZAO_SOCIAL_AGENTE"}, {edtDescricaoFormaPagamento, "DESCRICAO_FORMA_PAGAMENTO"},
      {edtDescricaoPorto, "DESCRICAO_PORTO"}, {edtDescricaoIncoterms, "DESCRICAO_INCOTERMS"},
      {edtNomeBanco, "NOME_BANCO"},
  };
  for (const Ligacao& each : editaveis) ui::DataAware::Of(each.control)->Bind(&DS_MainTable, each.field);
  for (const Ligacao& each : descricoes) {
    ui::DataAware::Of(each.control)->Bind(&DS_MainTable, each.field);
    ui::DataAware::Of(each.control)->SetReadOnly(true);
  }
  // The company name comes from its own data source, not from the order's, so it is bound apart
  // from the two lists.
  edtEmpresa->Bind(&DS_Empresa, "RAZAO_SOCIAL");
  edtEmpresa->SetReadOnly(true);
  // Both week combos take the address of the caller's source, so that object has to live as long
  // as they use it. One source serves the first and the last week alike.
  for (ui::DBLookupComboBox* semana : {cbShipSemanaInicio, cbShipSemanaFinal})
    semana->SetList(&dsSemanas, "NUMERO_SEMANA", "SEMANA");
  // Start and end year accept 2003 to 2100, both set in one place so that the two limits cannot
  // drift apart.
  for (ui::DBSpinEdit* ano : {edtShipAnoInicio, edtShipAnoFinal}) ano->SetRange(2003, 2100);
  // A null validator removes the one the edit had, if any, so that the brand takes free text and
  // not just what a validator would let through.
  dbeMarca->setValidator(nullptr);
  Maiusculas(dbeMarca);
}

// Wires the header by tables of control and member function: leaving an edit runs its lookup,
// clicking a button runs its search. The lambdas keep a plain pointer to the form, so the controls
// must not fire them after the form is gone.
void TF_OrdemVendaExportacaoDetalhe::ConnectHeaderHandlers() {
  struct Saida {
    ui::DBEdit* edit;
    void (TF_OrdemVendaExportacaoDetalhe::*handler)();
  };
  // The handler is copied into each lambda because the row it comes from belongs to a temporary
  // list that is gone once the loop ends. Capturing the row by reference would leave the edit
  // calling through a dead object.
  for (const Saida& each : {Saida{DBEdit4, &TF_OrdemVendaExportacaoDetalhe::DBEdit4Exit},
                            Saida{DBEdit5, &TF_OrdemVendaExportacaoDetalhe::DBEdit5Exit},
                            Saida{DBEdit15, &TF_OrdemVendaExportacaoDetalhe::DBEdit15Exit},
                            Saida{DBEdit14, &TF_OrdemVendaExportacaoDetalhe::DBEdit14Exit},
                            Saida{DBEdit12, &TF_OrdemVendaExportacaoDetalhe::DBEdit12Exit},
                            Saida{dbeComprador, &TF_OrdemVendaExportacaoDetalhe::dbeCompradorExit},
                            Saida{DBEdit6, &TF_OrdemVendaExportacaoDetalhe::DBEdit6Exit},
                            Saida{dbedtDestinoAbate, &TF_OrdemVendaExportacaoDetalhe::dbedtDestinoAbateExit},
                            Saida{DBEdit10, &TF_OrdemVendaExportacaoDetalhe::DBEdit10Exit},
                            Saida{DBEdit11, &TF_OrdemVendaExportacaoDetalhe::DBEdit11Exit},
                            Saida{DBEdit8, &TF_OrdemVendaExportacaoDetalhe::DBEdit8Exit},
                            Saida{DBEdit16, &TF_OrdemVendaExportacaoDetalhe::DBEdit16Exit},
                            Saida{edtIdioma, &TF_OrdemVendaExportacaoDetalhe::edtIdiomaExit},
                            Saida{edtPortoDestino, &TF_OrdemVendaExportacaoDetalhe::edtPortoDestinoExit}})
    each.edit->OnExit = [this, handler = each.handler] { (this->*handler)(); };

  struct Clique {
    ui::SpeedButton* button;
    void (TF_OrdemVendaExportacaoDetalhe::*handler)();
  };
  // The same pattern for the buttons. Most of these clicks end in Pesquisa, which runs the exit
  // handler of the field it fills, so a picked code goes through the same checks as a typed one.
  for (const Clique& each : {Clique{b_cliente, &TF_OrdemVendaExportacaoDetalhe::b_clienteClick},
                             Clique{b_consignatario, &TF_OrdemVendaExportacaoDetalhe::b_consignatarioClick},
                             Clique{b_notificado, &TF_OrdemVendaExportacaoDetalhe::b_notificadoClick},
                             Clique{b_despachante, &TF_OrdemVendaExportacaoDetalhe::b_despachanteClick},
                             Clique{b_Comprador, &TF_OrdemVendaExportacaoDetalhe::b_CompradorClick},
                             Clique{b_agente, &TF_OrdemVendaExportacaoDetalhe::b_agenteClick},
                             Clique{b_pais, &TF_OrdemVendaExportacaoDetalhe::b_paisClick},
                             Clique{b_moeda, &TF_OrdemVendaExportacaoDetalhe::b_moedaClick},
                             Clique{b_incoterms, &TF_OrdemVendaExportacaoDetalhe::b_incotermsClick},
                             Clique{b_FormaPagamento, &TF_OrdemVendaExportacaoDetalhe::b_FormaPagamentoClick},
                             Clique{b_banco, &TF_OrdemVendaExportacaoDetalhe::b_bancoClick},
                             Clique{btnDestinoAbate, &TF_OrdemVendaExportacaoDetalhe::btnDestinoAbateClick},
                             Clique{btnIdioma, &TF_OrdemVendaExportacaoDetalhe::btnIdiomaClick},
                             Clique{btnPortoDestino, &TF_OrdemVendaExportacaoDetalhe::btnPortoDestinoClick},
                             Clique{SpeedButton9, &TF_OrdemVendaExportacaoDetalhe::SpeedButton9Click},
                             Clique{SpeedButton10, &TF_OrdemVendaExportacaoDetalhe::SpeedButton10Click},
                             Clique{SpeedButton11, &TF_OrdemVendaExportacaoDetalhe::SpeedButton11Click},
                             Clique{SpeedButton13, &TF_OrdemVendaExportacaoDetalhe::SpeedButton13Click},
                             Clique{btnBancoCliente, &TF_OrdemVendaExportacaoDetalhe::btnBancoClienteClick},
                             Clique{SpeedButton14, &TF_OrdemVendaExportacaoDetalhe::SpeedButton14Click},
                             Clique{btnObservacaoBanco, &TF_OrdemVendaExportacaoDetalhe::btnObservacaoBancoClick},
                             Clique{btnObservacaoExigencia, &TF_OrdemVendaExportacaoDetalhe::btnObservacaoExigenciaClick},
                             Clique{btnAddObservacaoExigencia,
                                    &TF_OrdemVendaExportacaoDetalhe::btnAddObservacaoExigenciaClick},
                             Clique{B_Imprimir, &TF_OrdemVendaExportacaoDetalhe::B_ImprimirClick}})
    each.button->OnClick([this, handler = each.handler] { (this->*handler)(); });

  // GroupBoxComissao OnEnter.
  RecusaEntrada(
      GroupBoxComissao, [this] { return !rgTipoComissao->isEnabled(); }, [this] { GroupBoxComissaoEnter(); });
}

// The edits whose F3 opens their search: only while the button is enabled,
// or always (still never for a user who may not change the order).
void TF_OrdemVendaExportacaoDetalhe::FormKeyDown(int& Key, Qt::KeyboardModifiers) {
  // Other keys return with Key untouched, so they go on to their usual handling.
  if (Key != Qt::Key_F3) return;
  struct Tecla {
    QWidget* edit;
    ui::SpeedButton* button;
    void (TF_OrdemVendaExportacaoDetalhe::*search)();
    // True makes NO_Update decide instead of the button's enabled state; of the rows below only
    // the port has it.
    bool always;
  };
  // DBEdit4KeyDown, DBEdit5KeyDown, DBEdit15KeyDown, DBEdit14KeyDown, dbeCompradorKeyDown, DBEdit12KeyDown,
  // DBEdit6KeyDown, DBEdit11KeyDown, dbedtDestinoAbateKeyDown, DBEdit10KeyDown, edtPortoDestinoKeyDown,
  // DBEdit8KeyDown and DBEdit16KeyDown, a row each in this order.
  const Tecla teclas[] = {
      {DBEdit4, b_cliente, &TF_OrdemVendaExportacaoDetalhe::b_clienteClick, false},
      {DBEdit5, b_consignatario, &TF_OrdemVendaExportacaoDetalhe::b_consignatarioClick, false},
      {DBEdit15, b_notificado, &TF_OrdemVendaExportacaoDetalhe::b_notificadoClick, false},
      {DBEdit14, b_despachante, &TF_OrdemVendaExportacaoDetalhe::b_despachanteClick, false},
      {dbeComprador, b_Comprador, &TF_OrdemVendaExportacaoDetalhe::b_CompradorClick, false},
      {DBEdit12, b_agente, &TF_OrdemVendaExportacaoDetalhe::b_agenteClick, false},
      {DBEdit6, b_pais, &TF_OrdemVendaExportacaoDetalhe::b_paisClick, false},
      {DBEdit11, b_moeda, &TF_OrdemVendaExportacaoDetalhe::b_moedaClick, false},
      {dbedtDestinoAbate, btnDestinoAbate, &TF_OrdemVendaExportacaoDetalhe::btnDestinoAbateClick, false},
      {DBEdit10, b_FormaPagamento, &TF_OrdemVendaExportacaoDetalhe::b_FormaPagamentoClick, false},
      {edtPortoDestino, btnPortoDestino, &TF_OrdemVendaExportacaoDetalhe::btnPortoDestinoClick, true},
      {DBEdit8, b_incoterms, &TF_OrdemVendaExportacaoDetalhe::b_incotermsClick, false},
      {DBEdit16, b_banco, &TF_OrdemVendaExportacaoDetalhe::b_bancoClick, false},
  };
  // The focused widget selects the row. F3 on a control that has no row falls out of the loop with
  // Key unchanged.
  for (const Tecla& tecla : teclas) {
    if (tecla.edit != QApplication::focusWidget()) continue;
    // The key is consumed as soon as a row matches, even if the search is then refused, so that F3
    // on a locked field does nothing else.
    Key = 0;
    // For the currency, a disabled b_moeda stops F3 just as it stops the click, which is why the
    // methods that lock an edit disable its button too. For the port the button is not asked: F3
    // searches whenever NO_Update is false.
    if (tecla.always ? !NO_Update : tecla.button->isEnabled()) (this->*tecla.search)();
    return;
  }
}

// The common exit of the six party codes. It looks the name up by the code and writes it, warns
// about an agent without a commission type, refuses an inactive entity and, for the importer, may
// propose the buyer. It also runs after a choice in a search, through Pesquisa.
void TF_OrdemVendaExportacaoDetalhe::SaiParte(const Parte& parte) {
  dataset::Field& codigo = Campo(parte.campo);
  const Variant nome = U_DUVKA::BuscaValor(parte.tabela, parte.colunaNome, parte.colunaChave, "", codigo.Value());
  // Written before anything is judged, so a code without a match also replaces the former party's
  // name, here with null.
  Campo(parte.descricao).SetValue(nome);
  // A party counts as found only with a code other than zero and a name that is not blank. Code
  // "0" is not found whatever the lookup returns, and neither is code "57" if its name comes back
  // null.
  const bool encontrado = !ZeroOuVazio(codigo) && !nome.IsNull() && !nome.AsText().empty();
  // The conditions stand from cheap to costly: the query for the commission type runs only for an
  // agent that was found and an order whose TIPO_COMISSAO is not "S". This is a warning alone; the
  // code stays and the entity check below still follows.
  if (&parte == &kAgente && encontrado && Campo("TIPO_COMISSAO").AsString() != "S" &&
      !AgentePossuiTipoComissao(codigo.AsFloat()))
    ui::MessageBox(
        "Agente não possui \"Tipo de Comissão\" informada no seu cadastro.\nSomente agentes com Tipo de Comissão serão "
        "aceitos!",
        kTituloAdvertencia, ui::MB_ICONWARNING);
  // An unknown or empty code ends here without a message. The code stays as typed beside an empty
  // name.
  if (!encontrado) return;
  // The active check needs an entity id, not the party's own code. Client 57 may be entity 1203,
  // and it is 1203 that is checked; for the buyer the typed code is that id.
  const Variant entidade = parte.codigoEhEntidade
                               ? codigo.Value()
                               : U_DUVKA::BuscaValor(parte.tabela, "id_entidade", parte.colunaChave, "", codigo.Value());
  // A party without an entity is asked about as entity 0. An answer of 0 means inactive.
  if (U_DUVKA::EntidadeAtiva(entidade.IsNull() ? 0 : entidade.AsFloat()) == 0) {
    ui::MessageDlg(parte.mensagemInativa, ui::mtError, {ui::mbOK});
    // Abort leaves the method, so an inactive importer never gets as far as being proposed as
    // buyer. The code and the name written above remain in the fields.
    dataset::Abort();
  }
  // Only the importer proposes a buyer, and only into an empty field, so a buyer already chosen is
  // kept when the importer changes.
  if (&parte == &kImportador && Vazio(Campo("CODIGO_COMPRADOR")) && !entidade.IsNull()) {
    const Variant obriga = U_DUVKA::BuscaValor("duvka_ven.parametro_exportacao", "obriga_comprador_ordem_venda",
                                               "codigo_empresa", "", Campo("CODIGO_EMPRESA").Value());
    // A company without a row in the parameters gives null and counts as not requiring a buyer,
    // like any value other than 1.
    if (!obriga.IsNull() && obriga.AsFloat() == 1) {
      // The buyer field takes the importer's entity id, not its client code. The name is copied
      // from the field filled at the top of this method, and no second check is needed because
      // this same entity has just passed the active test.
      Campo("CODIGO_COMPRADOR").SetValue(entidade);
      Campo("NOME_COMPRADOR").SetValue(Campo("RAZAO_SOCIAL_CLIENTE").Value());
    }
  }
}

void TF_OrdemVendaExportacaoDetalhe::DBEdit4Exit() { SaiParte(kImportador); }
void TF_OrdemVendaExportacaoDetalhe::DBEdit5Exit() { SaiParte(kConsignatario); }
void TF_OrdemVendaExportacaoDetalhe::DBEdit15Exit() { SaiParte(kNotificado); }
void TF_OrdemVendaExportacaoDetalhe::DBEdit14Exit() { SaiParte(kDespachante); }
void TF_OrdemVendaExportacaoDetalhe::DBEdit12Exit() { SaiParte(kAgente); }
void TF_OrdemVendaExportacaoDetalhe::dbeCompradorExit() { SaiParte(kComprador); }

// False both for an agent the query does not return and for one whose ID_TIPO_COMISSAO is null, as
// neither has a type to work with.
bool TF_OrdemVendaExportacaoDetalhe::AgentePossuiTipoComissao(double CodigoAgente) {
  Reabre(qryAgenteTipoComissao, {{"codigo_representante", Variant::Float(CodigoAgente)}});
  return !qryAgenteTipoComissao.IsEmpty() && !qryAgenteTipoComissao.FieldByName("ID_TIPO_COMISSAO").IsNull();
}

// True opens the commission fields, false locks them. Trava takes the opposite sense, hence the
// negation.
void TF_OrdemVendaExportacaoDetalhe::ConfiguraCamposComissao(bool OnOff) {
  for (QWidget* campo : std::initializer_list<QWidget*>{DBEdit12, DBEdit13, DBMemo1})
    Trava(campo, !OnOff, QPalette::Window);
  // The enabled state of this radio group doubles as the lock flag of the whole commission box:
  // GroupBoxComissaoEnter and the entry refusal read it. Change it together with the edits above,
  // or the message would not match what the user can edit.
  rgTipoComissao->setEnabled(OnOff);
  // Disabling the button also stops F3 in the agent edit, because FormKeyDown asks for the
  // button's state.
  b_agente->setEnabled(OnOff);
}

// Locks the currency once any container of the order is released and has the situation 'F'. A
// count of 0 leaves it open, 1 is enough to lock it, and the method works both ways, so calling it
// for another order opens the field again.
void TF_OrdemVendaExportacaoDetalhe::HabilitaMoeda(double vIdOrdemVenda) {
  const auto liberados = Consulta(kContainerLiberadoFaturado, {{"id_ordem_venda", Variant::Float(vIdOrdemVenda)}});
  // A missing result counts as not locked; the test comes first so that the field is read only
  // from a row that exists.
  const bool travada = liberados && liberados->FieldByName("QTD").AsInteger() > 0;
  DBEdit11->setEnabled(!travada);
  PintaFundo(DBEdit11, travada ? QPalette::Window : QPalette::Base);
  // Without this the search could still change the currency, by click or by F3, while the edit is
  // locked.
  b_moeda->setEnabled(!travada);
}

// Pre-payment can be chosen only when the order has a payment method, has no proforma and the
// method asks for an advance. A method with an advance of 30 enables the group; one with 0 or null
// disables it. Only the control changes here: the value in PRE_PAGAMENTO stays as it is.
void TF_OrdemVendaExportacaoDetalhe::ConfiguraPrePagamento() {
  bool habilita = !Vazio(Campo("CODIGO_FORMA_PAGAMENTO")) && ZeroOuVazio(Campo("ID_PROFORMA"));
  // The percentage is read only if the first two conditions hold, so an order with a proforma is
  // settled without a lookup.
  if (habilita) {
    const Variant percentual = U_DUVKA::BuscaValor("duvka_ven.forma_pagamento_exportacao", "percentual_adiantamento",
                                                   "codigo_forma_pagamento", "", Campo("CODIGO_FORMA_PAGAMENTO").Value());
    habilita = !percentual.IsNull() && percentual.AsFloat() > 0;
  }
  rgPrePagamento->setEnabled(habilita);
}

// Checks the country and then fits the market to it: none is left, the only one is set and locked,
// or one of several is proposed and left open to change. It ends in the market's own exit, which
// brings the values that depend on the market.
void TF_OrdemVendaExportacaoDetalhe::DBEdit6Exit() {
  // Edit and button go together, since an enabled button would still open the market search by
  // click or F3.
  auto destinoLivre = [this](bool livre) {
    Trava(dbedtDestinoAbate, !livre, QPalette::Button);
    btnDestinoAbate->setEnabled(livre);
  };
  // Id and description are cleared as a pair so that no description outlives its market.
  auto limpaDestino = [this] {
    Campo("ID_DESTINO_ABATE").Clear();
    Campo("DESCRICAO_DESTINO_ABATE").Clear();
  };
  if (ZeroOuVazio(Campo("CODIGO_PAIS"))) {
    limpaDestino();
    // The market is open again here, as the former country may have locked it. Typing one without
    // a country is caught by dbedtDestinoAbateExit.
    destinoLivre(true);
    return;
  }
  const Variant pais = U_DUVKA::BuscaValor("duvka_fis.pais", "descricao", "codigo_pais", "", Campo("CODIGO_PAIS").Value());
  // An unknown country is reported and erased along with its market, but nothing is aborted: the
  // user may go on with the field empty.
  if (pais.IsNull()) {
    ui::MessageDlg("País não cadastrado no Sistema", ui::mtWarning, {ui::mbOK});
    Campo("DESCRICAO_PAIS").Clear();
    Campo("CODIGO_PAIS").Clear();
    limpaDestino();
    destinoLivre(true);
    return;
  }
  Campo("DESCRICAO_PAIS").SetValue(pais);
  dataset::Query destinos(&data::DatabaseSession());
  destinos.SQL.SetText(kDestinosAtivosDoPais);
  Reabre(destinos, {{"codigo_pais", Campo("CODIGO_PAIS").Value()}});
  // The number of markets decides both what is proposed and whether it can be changed.
  const int quantos = destinos.RecordCount();
  // A market left over from another country would not belong to this one, so it is removed.
  if (quantos == 0) {
    limpaDestino();
    destinoLivre(true);
  } else {
    // A market already chosen among the country's stays; otherwise the first is proposed.
    if (quantos == 1 || !destinos.Locate("ID_DESTINO_ABATE", {Campo("ID_DESTINO_ABATE").Value()})) destinos.First();
    Campo("ID_DESTINO_ABATE").SetValue(destinos.FieldByName("ID_DESTINO_ABATE").Value());
    Campo("DESCRICAO_DESTINO_ABATE").SetValue(destinos.FieldByName("DESCRICAO").Value());
    // With one market there is nothing to choose and the field is locked; with two or more it
    // stays open with the proposal in it.
    destinoLivre(quantos > 1);
  }
  // Called by hand because setting the field in code is not leaving the edit. It loads the
  // counter-mark rule and limits and shows or hides their tab, also when the market was just
  // cleared. The country is filled at this point, so its demand for one does not arise.
  dbedtDestinoAbateExit();
}

// Validates the market against the country and carries its counter-mark rule into the order. The
// last line turns that rule into the visibility of the tab, so the branches that go on to it must
// leave EXIGE_CONTROLE_CONTRA_MARCA up to date.
void TF_OrdemVendaExportacaoDetalhe::dbedtDestinoAbateExit() {
  if (ZeroOuVazio(Campo("ID_DESTINO_ABATE"))) {
    Campo("DESCRICAO_DESTINO_ABATE").Clear();
    // Without a market there is no rule and there are no limits, so the values of the former one
    // must not stay behind.
    for (const char* campo : {"EXIGE_CONTROLE_CONTRA_MARCA", "QUANTIDADE_MAXIMA_VOLUME", "QUANTIDADE_MAXIMA_PESO"})
      Campo(campo).Clear();
  } else if (Vazio(Campo("CODIGO_PAIS"))) {
    // A market can only be judged within a country, so focus goes there. The abort also skips the
    // tab line below, leaving the tab as it was.
    ui::MessageDlg("Informe o País", ui::mtWarning, {ui::mbOK});
    ui::SendFocusTo(DBEdit6);
    dataset::Abort();
  } else {
    // kDestinosDoPais stops right after "P.codigo_pais = " inside its EXISTS, so the parameter has
    // to come next and one parenthesis closes it. Only then can the condition on D follow. A typed
    // market is thus accepted only if it is active, of type 'D' and linked to the country.
    const std::string sql = std::string("SELECT descricao, exige_controle_contra_marca, volume_maximo_contra_marca,\n") +
                            "       peso_maximo_contra_marca\n" + kDestinosDoPais + ":codigo_pais)\n" +
                            "   AND D.id_destino_abate = :id_destino_abate";
    const auto destino = Consulta(sql.c_str(), {{"codigo_pais", Campo("CODIGO_PAIS").Value()},
                                                {"id_destino_abate", Campo("ID_DESTINO_ABATE").Value()}});
    if (destino) {
      Campo("DESCRICAO_DESTINO_ABATE").SetValue(destino->FieldByName("DESCRICAO").Value());
      Campo("EXIGE_CONTROLE_CONTRA_MARCA").SetValue(destino->FieldByName("EXIGE_CONTROLE_CONTRA_MARCA").Value());
      // The volume and weight limits are copied only for a market whose rule is exactly 1.
      if (destino->FieldByName("EXIGE_CONTROLE_CONTRA_MARCA").AsFloat() == 1) {
        Campo("QUANTIDADE_MAXIMA_VOLUME").SetValue(destino->FieldByName("VOLUME_MAXIMO_CONTRA_MARCA").Value());
        Campo("QUANTIDADE_MAXIMA_PESO").SetValue(destino->FieldByName("PESO_MAXIMO_CONTRA_MARCA").Value());
      }
    } else {
      // There is no abort in this branch: the market and its rule are cleared and the method runs
      // on, so that the tab line below sees the empty rule and hides the tab.
      ui::MessageDlg("Destino não cadastrado ou inativo!", ui::mtWarning, {ui::mbOK});
      ui::SendFocusTo(dbedtDestinoAbate);
      Campo("ID_DESTINO_ABATE").Clear();
      Campo("DESCRICAO_DESTINO_ABATE").Clear();
      Campo("EXIGE_CONTROLE_CONTRA_MARCA").Clear();
    }
  }
  // Shown only while the rule is 1; a 0 or a cleared field hides it.
  tbContraMarca->SetTabVisible(Campo("EXIGE_CONTROLE_CONTRA_MARCA").AsFloat() == 1);
}

// A code that matches no payment method leaves the description empty.
void TF_OrdemVendaExportacaoDetalhe::DBEdit10Exit() {
  // Goes from the typed code to the internal id, and from the id to the description, the second
  // step only among the methods the order's company may use. A method that exists but belongs to
  // other companies therefore ends up without a description.
  if (!Vazio(Campo("CODIGO_FORMA_PAGAMENTO"))) {
    const Variant chave = U_DUVKA::BuscaValor("duvka_ven.forma_pagamento_exportacao", "id_forma_pagamento_exportacao",
                                              "codigo_forma_pagamento", "", Campo("CODIGO_FORMA_PAGAMENTO").Value());
    Campo("DESCRICAO_FORMA_PAGAMENTO").Clear();
    if (!chave.IsNull() && chave.AsFloat() > 0) {
      // The fragment is left open after "FE.codigo_empresa = " with two parentheses pending, the
      // EXISTS and the group of the OR. Both must be closed before the next AND; otherwise the id
      // would narrow only the EXISTS and not the methods for every company.
      const std::string sql = std::string("SELECT F.descricao\n") + kFormasPagamentoDaEmpresa + ":codigo_empresa))\n" +
                              "   AND F.id_forma_pagamento_exportacao = :id_forma_pagamento_exportacao";
      const auto forma = Consulta(sql.c_str(), {{"codigo_empresa", Campo("CODIGO_EMPRESA").Value()},
                                                {"id_forma_pagamento_exportacao", chave}});
      if (forma) Campo("DESCRICAO_FORMA_PAGAMENTO").SetValue(forma->FieldByName("DESCRICAO").Value());
    }
  }
  // Runs whether or not the code was found or filled, because an emptied payment method must also
  // disable the pre-payment.
  ConfiguraPrePagamento();
}

// Brings the currency's description and symbol. With no matching row both become null, so the
// symbol of the former currency does not stay beside a new code; the code itself is kept and no
// message appears.
void TF_OrdemVendaExportacaoDetalhe::DBEdit11Exit() {
  const auto moeda = Consulta("SELECT /*PRG# 7313*/ descricao, cifra FROM duvka_fin.indice WHERE codigo_indice = :codigo_indice",
                              {{"codigo_indice", Campo("CODIGO_MOEDA").Value()}});
  Campo("DESCRICAO_MOEDA").SetValue(moeda ? moeda->FieldByName("DESCRICAO").Value() : Variant());
  Campo("CIFRA_MOEDA").SetValue(moeda ? moeda->FieldByName("CIFRA").Value() : Variant());
}

// The lookup result is written as it comes, so a code without a match empties the description and
// raises no message.
void TF_OrdemVendaExportacaoDetalhe::DBEdit8Exit() {
  Campo("DESCRICAO_INCOTERMS")
      .SetValue(U_DUVKA::BuscaValor("duvka_ven.incoterms", "descricao", "codigo_incoterms", "",
                                    Campo("CODIGO_INCOTERMS").Value()));
}

// Like the incoterms, a bank code without a match only empties the name.
void TF_OrdemVendaExportacaoDetalhe::DBEdit16Exit() {
  Campo("NOME_BANCO").SetValue(
      U_DUVKA::BuscaValor("duvka_fin.banco", "nome", "codigo_banco", "", Campo("CODIGO_BANCO").Value()));
}

// An empty or zero language is allowed and just clears the description. Unlike the country, an
// unknown one is erased and then aborts, so whatever called this exit does not carry on.
void TF_OrdemVendaExportacaoDetalhe::edtIdiomaExit() {
  if (ZeroOuVazio(Campo("ID_IDIOMA"))) {
    Campo("DESCRICAO_IDIOMA").Clear();
    return;
  }
  const Variant idioma = U_DUVKA::BuscaValor("duvka_pcp.idioma", "descricao", "id_idioma", "", Campo("ID_IDIOMA").Value());
  if (idioma.IsNull()) {
    ui::MessageDlg("Idioma não cadastrado no Sistema!", ui::mtError, {ui::mbOK});
    Campo("DESCRICAO_IDIOMA").Clear();
    Campo("ID_IDIOMA").Clear();
    dataset::Abort();
  }
  Campo("DESCRICAO_IDIOMA").SetValue(idioma);
}

// Accepts only a port of the order's country. The country is asked for first, even when no port
// was typed, because without it no port can be checked.
void TF_OrdemVendaExportacaoDetalhe::edtPortoDestinoExit() {
  if (Vazio(Campo("CODIGO_PAIS"))) {
    ui::MessageDlg("Informe o País de Origem!", ui::mtError, {ui::mbOK});
    ui::SendFocusTo(DBEdit6);
    dataset::Abort();
  }
  // The port itself is optional: left empty, it only takes its description with it.
  if (Vazio(Campo("PORTO_DESTINO"))) {
    Campo("DESCRICAO_PORTO").Clear();
    return;
  }
  const auto porto = Consulta(kPortoDoPais, {{"porto", Campo("PORTO_DESTINO").Value()},
                                             {"codigo_pais", Campo("CODIGO_PAIS").Value()}});
  // Covers both an unknown port and one of another country, as the query cannot tell them apart.
  // The method relies on Abort not returning: the line after this block reads from the row that is
  // missing here.
  if (!porto) {
    ui::MessageDlg("Porto não cadastrado no Sistema ou não corresponte ao país informado!", ui::mtError, {ui::mbOK});
    dataset::Abort();
  }
  Campo("DESCRICAO_PORTO").SetValue(porto->FieldByName("DESCRICAO").Value());
}

// The common path of the code searches: focus the edit, let the user pick, store the code and run
// the field's exit handler. The handler does the rest, so descriptions, checks and dependent
// fields come out the same for a picked and a typed code.
void TF_OrdemVendaExportacaoDetalhe::Pesquisa(QWidget* edit, const std::string& sql, const char* field,
                                              void (TF_OrdemVendaExportacaoDetalhe::*exit)(), int defaultField) {
  SetActiveControl(edit);
  const Variant escolhido = forms::F_PesquisaGlobal5->Open(sql, 1, defaultField, 3, forms::pgWordSearch, "");
  // Null means nothing was picked. Returning before Edit keeps a cancelled search from putting the
  // order into edit mode.
  if (escolhido.IsNull()) return;
  // The field can only be written while the record is being edited or inserted; a record already
  // in that state is left alone so that its pending changes go on.
  if (!Editing(*MainTable)) MainTable->Edit();
  Campo(field).SetValue(escolhido);
  (this->*exit)();
}

// The three client searches share one SQL and differ in the field and the exit handler they pass.
// Those two must belong to the same party, or the code would go to one field and the check would
// read another.
void TF_OrdemVendaExportacaoDetalhe::b_clienteClick() {
  Pesquisa(DBEdit4, kPesquisaCliente, "CODIGO_CLIENTE", &TF_OrdemVendaExportacaoDetalhe::DBEdit4Exit);
}
void TF_OrdemVendaExportacaoDetalhe::b_consignatarioClick() {
  Pesquisa(DBEdit5, kPesquisaCliente, "CODIGO_CONSIGNATARIO", &TF_OrdemVendaExportacaoDetalhe::DBEdit5Exit);
}
void TF_OrdemVendaExportacaoDetalhe::b_notificadoClick() {
  Pesquisa(DBEdit15, kPesquisaCliente, "CODIGO_NOTIFICADO", &TF_OrdemVendaExportacaoDetalhe::DBEdit15Exit);
}
void TF_OrdemVendaExportacaoDetalhe::b_despachanteClick() {
  Pesquisa(DBEdit14, kPesquisaDespachante, "CODIGO_DESPACHANTE", &TF_OrdemVendaExportacaoDetalhe::DBEdit14Exit);
}
void TF_OrdemVendaExportacaoDetalhe::b_CompradorClick() {
  Pesquisa(dbeComprador, kPesquisaComprador, "CODIGO_COMPRADOR", &TF_OrdemVendaExportacaoDetalhe::dbeCompradorExit);
}
void TF_OrdemVendaExportacaoDetalhe::b_agenteClick() {
  Pesquisa(DBEdit12, kPesquisaAgente, "CODIGO_AGENTE", &TF_OrdemVendaExportacaoDetalhe::DBEdit12Exit);
}
void TF_OrdemVendaExportacaoDetalhe::b_paisClick() {
  Pesquisa(DBEdit6, kPesquisaPais, "CODIGO_PAIS", &TF_OrdemVendaExportacaoDetalhe::DBEdit6Exit);
}
void TF_OrdemVendaExportacaoDetalhe::b_moedaClick() {
  Pesquisa(DBEdit11, kPesquisaMoeda, "CODIGO_MOEDA", &TF_OrdemVendaExportacaoDetalhe::DBEdit11Exit);
}
void TF_OrdemVendaExportacaoDetalhe::b_incotermsClick() {
  Pesquisa(DBEdit8, kPesquisaIncoterms, "CODIGO_INCOTERMS", &TF_OrdemVendaExportacaoDetalhe::DBEdit8Exit);
}
void TF_OrdemVendaExportacaoDetalhe::b_FormaPagamentoClick() {
  // The search window receives only SQL text and no parameters, so the company is written into the
  // text. The two parentheses close the fragment: for company 5 it ends in "FE.codigo_empresa =
  // 5))".
  const std::string sql = std::string("SELECT /*PRG# 7313*/ F.codigo_forma_pagamento \"Código\", F.descricao \"Descrição\"\n") +
                          kFormasPagamentoDaEmpresa + NumeroSql(Campo("CODIGO_EMPRESA")) + "))";
  Pesquisa(DBEdit10, sql, "CODIGO_FORMA_PAGAMENTO", &TF_OrdemVendaExportacaoDetalhe::DBEdit10Exit);
}
void TF_OrdemVendaExportacaoDetalhe::b_bancoClick() {
  Pesquisa(DBEdit16, kPesquisaBanco, "CODIGO_BANCO", &TF_OrdemVendaExportacaoDetalhe::DBEdit16Exit);
}
void TF_OrdemVendaExportacaoDetalhe::btnIdiomaClick() {
  Pesquisa(edtIdioma, kPesquisaIdioma, "ID_IDIOMA", &TF_OrdemVendaExportacaoDetalhe::edtIdiomaExit);
}

// The market search lists the markets of the order's country.
void TF_OrdemVendaExportacaoDetalhe::btnDestinoAbateClick() {
  // Without a country the condition on it would have no value to compare, so the search is not
  // opened at all.
  if (ZeroOuVazio(Campo("CODIGO_PAIS"))) {
    ui::MessageDlg("Informe um País", ui::mtWarning, {ui::mbOK});
    dataset::Abort();
  }
  // Uses the same fragment as dbedtDestinoAbateExit, so what the list offers is what the exit
  // accepts. One parenthesis is enough here, as only the EXISTS is open.
  const std::string sql = std::string("SELECT /*PRG# 7313*/ D.id_destino_abate \"Código\", D.descricao \"Descrição\",\n") +
                          "       D.sigla \"Sigla\"\n" + kDestinosDoPais + LiteralSql(Campo("CODIGO_PAIS")) + ")";
  Pesquisa(dbedtDestinoAbate, sql, "ID_DESTINO_ABATE", &TF_OrdemVendaExportacaoDetalhe::dbedtDestinoAbateExit);
}

// The port button focuses the payment-method edit, as it always has.
void TF_OrdemVendaExportacaoDetalhe::btnPortoDestinoClick() {
  // Needed twice: the search text is built on the country, and edtPortoDestinoExit, which runs
  // after the choice, would refuse to go on without it.
  if (Vazio(Campo("CODIGO_PAIS"))) {
    ui::MessageDlg("Informe o País de Origem!", ui::mtError, {ui::mbOK});
    dataset::Abort();
  }
  // The country condition stands in the outer WHERE, so there is no parenthesis to close after it.
  // The port chosen goes to PORTO_DESTINO whichever edit has the focus.
  const std::string sql = std::string("SELECT /*PGR# 8564*/ R.sequencial_porto \"Código\", R.descricao \"Porto\"\n") +
                          "  FROM duvka_ven.porto R, duvka_fis.pais P\n" + " WHERE P.id_pais = R.id_pais\n" +
                          "   AND P.codigo_pais = " + LiteralSql(Campo("CODIGO_PAIS"));
  Pesquisa(DBEdit10, sql, "PORTO_DESTINO", &TF_OrdemVendaExportacaoDetalhe::edtPortoDestinoExit);
}

// One form serves the three addresses: its group boxes sit together, and only the one passed in is
// shown. The argument must be one of those three boxes of the same form, or the window would open
// with none of them visible.
void TF_OrdemVendaExportacaoDetalhe::MostraEndereco(QGroupBox* shown) {
  TF_OrdemVendaExportacaoComplemento& form = *F_OrdemVendaExportacaoComplemento;
  for (QGroupBox* box : {form.gbEnderecoNotificado, form.gbEnderecoImportador, form.gbEnderecoConsignatario})
    box->setVisible(box == shown);
  // The width stays and the height follows the box shown, plus 65 for the rest of the window: a
  // box asking for 180 gives a form of 245. It is set on each opening because the form is reused
  // and keeps the height of the last address.
  form.resize(form.width(), shown->sizeHint().height() + 65);
  form.ShowModal();
}

void TF_OrdemVendaExportacaoDetalhe::SpeedButton9Click() {
  MostraEndereco(F_OrdemVendaExportacaoComplemento->gbEnderecoImportador);
}
void TF_OrdemVendaExportacaoDetalhe::SpeedButton10Click() {
  MostraEndereco(F_OrdemVendaExportacaoComplemento->gbEnderecoNotificado);
}
void TF_OrdemVendaExportacaoDetalhe::SpeedButton11Click() {
  MostraEndereco(F_OrdemVendaExportacaoComplemento->gbEnderecoConsignatario);
}

// On a choice the memo's field takes the first remark of the chosen bank.
void TF_OrdemVendaExportacaoDetalhe::PesquisaObservacao(QWidget* memo, const std::string& sql, const char* memoField,
                                                        const char* tabela, const char* coluna, const char* chave) {
  U_DUVKA::FocaControle(memo);
  const Variant escolhido = forms::F_PesquisaGlobal5->Open(sql, 1, 1, 3, forms::pgWordSearch, "");
  // A cancelled search leaves the memo and the state of the record as they were.
  if (escolhido.IsNull()) return;
  if (!Editing(*MainTable)) MainTable->Edit();
  Campo(memoField).Clear();
  // What was picked is the key, a bank code, not the remark. The remark is read from the table
  // with it, which brings the column itself instead of the 250 characters of the list.
  Campo(memoField).SetValue(U_DUVKA::BuscaValor(tabela, coluna, chave, "", escolhido));
}

void TF_OrdemVendaExportacaoDetalhe::SpeedButton13Click() {
  U_DUVKA::FocaControle(DBMemo6);
  // The bank is part of the search text below, so it must be filled before that text is built.
  if (Vazio(Campo("CODIGO_BANCO"))) {
    ui::MessageBox("Informe o Banco.", kTituloAdvertencia, ui::MB_ICONWARNING);
    dataset::Abort();
  }
  // The list is narrowed to the order's bank by appending the WHERE that kObservacoesBanco leaves
  // out. The line break before it keeps it apart from the table name.
  PesquisaObservacao(DBMemo6, std::string(kObservacoesBanco) + "\n WHERE codigo_banco = " + NumeroSql(Campo("CODIGO_BANCO")),
                     "BANCO_BRASIL", kTabelaObservacoesBanco, "observacao", "codigo_banco");
}

// For the foreign bank the remarks of every bank are offered, so neither a bank on the order nor a
// WHERE is needed.
void TF_OrdemVendaExportacaoDetalhe::btnBancoClienteClick() {
  PesquisaObservacao(DBMemo3, kObservacoesBanco, "BANCO_EXTERIOR", kTabelaObservacoesBanco, "observacao",
                     "codigo_banco");
}

// Offers the foreign-bank texts already used in orders. The choice is the text itself and not a
// key, so it is stored directly and PesquisaObservacao, which would look it up as a key, is not
// used.
void TF_OrdemVendaExportacaoDetalhe::SpeedButton14Click() {
  U_DUVKA::FocaControle(DBMemo3);
  const Variant texto = forms::F_PesquisaGlobal5->Open(kObservacoesBancoExterior, 1, 1, 3, forms::pgWordSearch, "");
  if (texto.IsNull()) return;
  if (!Editing(*MainTable)) MainTable->Edit();
  Campo("BANCO_CO_RESPONSAVEL").Clear();
  Campo("BANCO_CO_RESPONSAVEL").SetValue(texto);
}

// The bank remarks are kept from the order being changed: the update right
// is asked at the click.
void TF_OrdemVendaExportacaoDetalhe::btnObservacaoBancoClick() {
  // Asked before the window is created, so that a refusal leaves nothing to open or release.
  ConfereDireito(forms::RecordChange::Update);
  auto* lista = new TF_OrdemVendaExportacaoObservacaoBanco(this);
  // The window is given back through Release() and not by delete. Holding it in a unique_ptr makes
  // that happen also when an exception leaves ShowModal.
  const std::unique_ptr<TF_OrdemVendaExportacaoObservacaoBanco, void (*)(TF_OrdemVendaExportacaoObservacaoBanco*)>
      libera(lista, [](TF_OrdemVendaExportacaoObservacaoBanco* form) { form->Release(); });
  lista->ShowModal();
}

// Explains why the commission cannot be entered and points to the invoice detail instead. The
// state is tested again here, so a call while the group is open shows nothing.
void TF_OrdemVendaExportacaoDetalhe::GroupBoxComissaoEnter() {
  if (rgTipoComissao->isEnabled()) return;
  ui::MessageDlg(
      "Não é possivel aterar a comissão de uma ordem de venda que ja gerou invoices!\nAltere a comissão dentro do "
      "detalhe invoice!",
      ui::mtInformation, {ui::mbOK});
}

}  // namespace duvka::exportorder
