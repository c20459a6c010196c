/*
 * Runs a modal search over the orders, invoices or containers that match the company and shipping
 * status filtered in the order list. The constructor loads one statement per origin, and
 * FormCreate then restores the saved origin and calls MontaPesquisa. That method copies the chosen
 * statement into Q_Pesquisa, opens it and builds the grid columns and the field box from the
 * result. Typing or "Localiza" moves Q_Pesquisa's current row. "Confirma" or a double click checks
 * that the result has the key the chosen screen needs and ends with a modal result, leaving the
 * current row as the choice.
 */
#include "exportorder/list/U_OrdemVendaLocalizaInvoice.h"

#include <array>
#include <utility>
#include <vector>

#include "data/U_DataModule_Library.h"
#include "exportorder/EditorSupport.h"
#include "exportorder/PreferenciasOrdemVenda.h"
#include "exportorder/list/U_OrdemVendaExportacao.h"
#include "platform/dataset/Errors.h"
#include "platform/dataset/EventDispatch.h"
#include "platform/dataset/Field.h"
#include "platform/ui/application/Dialogs.h"

namespace duvka::exportorder {

// Set by the constructor to the newest form and cleared by that form's destructor, so it is null
// while no form exists.
TF_OrdemVendaLocalizaInvoice* F_OrdemVendaLocalizaInvoice = nullptr;

namespace {

// The id is selected twice on purpose: the bare id_ordem_venda is the key, hidden from the grid,
// and "N° OV" is the copy the user sees. The two status tests work as a pair. With 'A' the second
// always passes and the first demands an empty data_conclusao_expedicao; with 'F' the roles swap
// and the date must be filled; with 'AB' both pass. The outer joins keep an order that has no
// proforma, bank or agent yet.
constexpr const char* kOrdemVenda = R"(SELECT /*PRG #8048*/
       O.id_ordem_venda,
       O.id_ordem_venda "N° OV",
       PF.Numero_Proforma "N°. Proforma",
       O.Numero_Referencia_Frigorifico "N° Ref. Frigorifico",
       O.Numero_Referencia_Cliente "N° Ref. Importador",
       O.Shipping_Marks "Shipping Marks",
       O.codigo_banco "Cód Banco OV",
       O.Banco_Brasil "Dados Bancários OV",
       O.Banco_Exterior "Dados Bancários Ext",
       O.Id_Destino_Abate "Cód. Destino Abate",
       O.Codigo_Empresa "Cód. Empresa OV",
       C.razao_social "Razão Social Importador",
       N.razao_social "Razão Social Consignatário",
       T.razao_social "Razão Social Notificado",
       P.codigo_pais "Código Pais",
       P.descricao "Descricao Pais",
       R.descricao "Descrição Porto",
       I.codigo_incoterms "Cód. Incoterms",
       I.descricao "Descrição Incoterms",
       F.codigo_forma_pagamento "Cód. Forma Pagto",
       F.descricao "Descrição Forma Pagto",
       M.descricao "Descrição Moeda",
       A.razao_social "Razão Social Agente",
       D.razao_social "Razão Social Despachante",
       decode(O.tipo_consignatario, 'N', 'Nominal', 'Ao Portador') "Tipo Consignatário",
       decode(O.tipo_comissao, 'G', 'Conta Gráfica', 'R', 'Remeter', 'S','Sem Comissão', 'P', 'Pago em Território Nacional', 'D', 'Deduzido da Fatura') "Tipo Comissão",
       B.nome "Nome Banco OV",
       CB.numero_contrato "Número Contrato Preferência",
       CB.codigo_banco "Cód. Banco Preferência",
       CBB.nome "Nome Banco Preferência",
       DEST.descricao "Descrição Destino Abate",
       DEST.Sigla "Sigla Destino Abate",
       nvl((SELECT COUNT(1) FROM duvka_ven.invoice IV WHERE IV.id_ordem_venda = O.id_ordem_venda),0) "Qtd Invoices",
       nvl((SELECT COUNT(1) FROM duvka_ven.container CO, duvka_ven.invoice IV WHERE CO.id_invoice = IV.id_invoice AND IV.ID_ORDEM_VENDA = O.Id_Ordem_Venda),0) "Qtd Container",
       E.razao_social "Razão Social Empresa OV"
    FROM duvka_fin.indice IG,
         duvka.config_duvka G,
         duvka_fin.cliente C,
         duvka_fin.cliente N,
         duvka_fin.cliente T,
         duvka_fis.pais P,
         duvka_ven.porto R,
         duvka_ven.incoterms I,
         duvka_ven.forma_pagamento_exportacao F,
         duvka_fin.indice M,
         duvka_fin.representante A,
         duvka_mat.fornecedor D,
         duvka_fin.banco B,
         duvka_fin.banco CBB,
         duvka_fin.contrato_cambio CB,
         duvka_pec.destino_abate DEST,
         duvka_fis.empresa E,
         duvka_ven.ordem_venda O,
         duvka_ven.proforma PF,
         duvka_ven.ordem_venda_proforma OVP
   WHERE IG.codigo_indice = G.moeda_nacional
     AND C.codigo_cliente (+) = O.codigo_cliente
     AND N.codigo_cliente (+) = O.codigo_consignatario
     AND T.codigo_cliente (+) = O.codigo_notificado
     AND P.id_pais (+) = O.pais_destino
     AND R.sequencial_porto (+) = O.porto_destino
     AND I.id_incoterms (+) = O.id_incoterms
     AND F.id_forma_pagamento_exportacao (+) = O.id_forma_pagamento_exportacao
     AND M.codigo_indice (+) = O.codigo_moeda
     AND A.codigo_representante (+) = O.codigo_agente
     AND D.codigo_fornecedor (+) = O.codigo_despachante
     AND B.codigo_banco (+) = O.codigo_banco
     AND CB.id_contrato_cambio (+) = O.id_contrato_cambio_preferencia
     AND DEST.id_destino_abate(+) = O.id_destino_abate
     AND CBB.codigo_banco (+) = CB.codigo_banco
     AND E.codigo_empresa (+) = O.codigo_empresa
     AND O.codigo_empresa = :codigo_empresa
     AND OVP.Id_Ordem_Venda(+) = O.Id_Ordem_Venda
     AND PF.Id_Proforma(+) = OVP.Id_Proforma
     /*AB Ambas, A Aberta, F Fechada*/
     AND (((:Situacao = 'AB')OR(:Situacao = 'F')) OR ((:Situacao = 'A') AND (o.data_conclusao_expedicao IS NULL)))
     AND (((:Situacao = 'AB')OR(:Situacao = 'A')) OR ((:Situacao = 'F') AND (o.data_conclusao_expedicao IS NOT NULL)))
order by PF.Numero_Proforma,
         O.id_ordem_venda)";

// Carries the keys of both the order and the invoice, so either screen can be opened from it, but
// not the container's. Open or closed is judged by the order's data_conclusao_expedicao, not by a
// date of the invoice.
constexpr const char* kInvoice = R"(SELECT /*PRG #8048*/
       ov.id_ordem_venda,
       i.id_invoice,
       ov.id_ordem_venda "N° OV",
       pf.numero_proforma "Nº Proforma",
       ov.Codigo_Empresa "Cód. Empresa OV",
       i.numero_invoice "N° Invoice",
       i.numero_reserva "N° Reserva",
       decode(i.modo_transporte,'M','Marítimo','A','Aéreo','R','Rodoviário') "Modo de Transporte",
       i.id_companhia_transporte "Cód. Companhia",
       ct.descricao "Descrição Companhia Transp.",
       i.porto_origem "Cód. Porto Origem",
       po.descricao "Descrição Porto Origem",
       i.porto_destino "Cód. Porto Destino",
       pd.descricao "Descrição Porto Destino",
       i.codigo_empresa_faturamento "Empresa Faturamento",
       e.razao_social "Razão Social Emp. Faturamento",
       i.nome_navio "Nome Navio",
       i.dead_line_carga "Data Dead Line Carga",
       i.data_bl "Data BL",
       i.data_expectativa_saida "Data Expectativa Saída",
       i.data_expectativa_chegada "Data Expectativa Chegada",
       i.data_sd "Data SD",
       i.data_averbacao_sd "Data Averbação SD",
       i.numero_bl "N° BL",
       i.numero_sd "N° SD",
       i.numero_re "N° RE",
       i.codigo_despachante "Despachante",
       d.razao_social "Razão Social Despachante"
  FROM duvka_ven.invoice i,
       duvka_ven.ordem_venda ov,
       duvka_mat.fornecedor d,
       duvka_ven.companhia_transporte ct,
       duvka_fis.empresa e,
       duvka_ven.porto po,
       duvka_ven.porto pd,
       duvka_ven.proforma_invoice pi,
       duvka_ven.proforma pf
 WHERE ov.id_ordem_venda = i.id_ordem_venda
   AND i.id_companhia_transporte = ct.Id_Companhia_Transporte (+)
   AND i.porto_origem = po.sequencial_porto (+)
   AND i.porto_destino = pd.sequencial_porto (+)
   AND i.codigo_empresa_faturamento = e.codigo_empresa (+)
   AND i.codigo_despachante = d.codigo_fornecedor (+)
   AND OV.codigo_empresa = :codigo_empresa
   AND i.id_invoice = pi.id_invoice(+)
   AND pi.id_proforma = pf.id_proforma(+)
   /*AB Ambas, A Aberta, F Fechada*/
   AND (((:Situacao = 'AB')OR(:Situacao = 'F')) OR ((:Situacao = 'A') AND (ov.data_conclusao_expedicao IS NULL)))
   AND (((:Situacao = 'AB')OR(:Situacao = 'A')) OR ((:Situacao = 'F') AND (ov.data_conclusao_expedicao IS NOT NULL))))";

// Carries all three keys, so each screen can be opened from it. The SD and RE numbers are the
// container's own when sd_re_diferente_invoice is 1, otherwise the invoice's. The exchange value
// is the container's own rate when cambio is 'N'; otherwise it is the index value of the order's
// currency on the billing date of the pedido, or 0 when there is no such date, as when the
// container has no pedido.
constexpr const char* kContainer = R"(SELECT /*PRG #8048*/
       c.id_container,
       ov.id_ordem_venda,
       i.id_invoice,
       ov.id_ordem_venda "N° OV",
       pr.numero_proforma "N° Proforma",
       ov.Codigo_Empresa "Cód. Empresa OV",
       c.Numero_Container "N° Container",
       c.Data_Carregamento "Data Estufagem",
       c.Data_Saida_Armazem "Data Saída Armazém",
       c.sequencial_transportadora "Cód. Transportadora",
       c.placa_veiculo "Placa Veículo",
       c.Lacre "N° Lacre",
       c.Lacre_Sif "N° Lacre Sif",
       decode(c.sd_re_diferente_invoice, 1, c.numero_sd, i.numero_sd) "N° SD",
       decode(c.sd_re_diferente_invoice, 1, c.numero_re, i.numero_re) "N° RE",
       decode(C.cambio,'N','Negociado','M','Movimentação Índice') "Tipo Câmbio",
       decode(C.cambio,'N',c.valor_taxa_cambio,decode(p.data_faturamento,null,0,duvka_fin.valor_indice(ov.codigo_moeda,p.data_faturamento))) "Valor Câmbio",
       c.numero_riex "N° RIEX",
       c.valor_frete "Valor Frete Primário",
       c.frete_companhia "Valor Frete Companhia",
       decode(C.sequencial_pedido, null, null, substr(duvka_ven.notas_pedido(C.sequencial_pedido),1,100)) "N° NF Faturamento",
       a.nome "Descrição Armazém",
       n.nota_saida "N° NF Remessa",
       tr.razao_social "Razão Social Transportadora",
       decode(c.tipo_estufagem, 'L', 'Local', 'Terceirizado') "Tipo Estufagem",
       f.Nome "Motorista"
  FROM
       duvka_mat.nota_saida n,
       duvka_ven.pedido p,
       duvka_ven.romaneio r,
       duvka_ven.ordem_venda ov,
       duvka_ven.invoice i,
       duvka_ven.proforma_invoice pi ,
       duvka_ven.proforma pr ,
       duvka_ven.container c,
       duvka_ven.transportadora tr,
       duvka_rh.funcionario f,
       duvka_ven.armazem_exportacao a
 WHERE ov.id_ordem_venda = i.id_ordem_venda
   AND c.id_invoice = i.id_invoice
   AND i.id_invoice = pi.id_invoice(+)
   AND pi.id_proforma = pr.id_proforma(+)
   AND c.Id_Armazem_Exportacao = a.id_armazem_exportacao (+)
   AND c.sequencial_nota_remessa = n.sequencial_nota_saida (+)
   AND c.sequencial_transportadora = tr.sequencial_transportadora (+)
   AND c.sequencial_pedido = p.sequencial_pedido (+)
   AND p.sequencial_romaneio = r.sequencial_romaneio (+)
   AND r.codigo_motorista = f.codigo_funcionario (+)
   AND OV.codigo_empresa = :codigo_empresa
   /*AB Ambas, A Aberta, F Fechada*/
   AND (((:Situacao = 'AB')OR(:Situacao = 'F')) OR ((:Situacao = 'A') AND (ov.data_conclusao_expedicao IS NULL)))
   AND (((:Situacao = 'AB')OR(:Situacao = 'A')) OR ((:Situacao = 'F') AND (ov.data_conclusao_expedicao IS NOT NULL))))";

// The keys the list reads from the chosen row; never shown, never searched.
constexpr std::array<const char*, 3> kChaves{"ID_ORDEM_VENDA", "ID_INVOICE", "ID_CONTAINER"};

// Compares the whole name in upper case, so "id_invoice" is a key while "N° OV" is not and stays
// visible. A key column given an alias in a statement would no longer match and would appear in
// the grid.
bool Chave(const std::string& campo) {
  const QString nome = QString::fromStdString(campo).toUpper();
  for (const char* chave : kChaves)
    if (nome == chave) return true;
  return false;
}

// The preference's texts, quotes included, by position of the origin and screen boxes.
const std::array<QString, 3> kPreferencias{"\"ORDEM VENDA\"", "\"INVOICE\"", "\"CONTAINER\""};
// The position of "INVOICE", used when no preference is stored and when the form closes with no
// screen chosen.
constexpr int kPreferenciaPadrao = 1;
// The name the preference is stored under; FormCreate reads it and FormClose writes it, so both
// must use the same one.
constexpr const char* kLocalizadorPrincipal = "localizadorPrincipal";

// What each screen of "Abrir Tela" needs in the result, and the refusal without it.
struct Tela {
  // Looked up among the result's fields, so it must be the column name the statements return, not
  // a heading.
  const char* chave;
  const char* recusa;
};
// Indexed by the position in cbAcao, so the order must match the box's items and kPreferencias.
// From the order origin only the first screen passes; from the invoice origin the first two; from
// the container origin all three.
constexpr std::array<Tela, 3> kTelas{
    Tela{"ID_ORDEM_VENDA",
         "Não foi encontrado a referência para a Ordem de Venda com a \"Origem\" escolhida.\r"
         "Dê preferência a \"Origem\" Ordem de Venda!"},
    Tela{"ID_INVOICE",
         "Não foi encontrado a referência para a Invoice com a \"Origem\" escolhida.\r"
         "Dê preferência a \"Origem\" Invoice!"},
    Tela{"ID_CONTAINER",
         "Não foi encontrado a referência para o Container com a \"Origem\" escolhida.\r"
         "Dê preferência a \"Origem\" Container!"},
};

// Whether `conteudo` is `anterior` with one more character, typed before
// `cursor`, that goes on the word typed there: a blank, or a letter after
// one that is not blank.
bool MesmaPalavra(const QString& anterior, const QString& conteudo, int cursor) {
  // Taking out the character before the cursor must give back the old text: "AB" to "ABC" with the
  // cursor at 3 removes the C and matches. A paste of several characters fails on the size, and a
  // cursor at 0 is turned away before it could index position -1.
  if (conteudo.size() != anterior.size() + 1 || cursor < 1 || QString(conteudo).remove(cursor - 1, 1) != anterior)
    return false;
  // A letter at the very start, or right after a blank, begins a new word and gives false: in "AB
  // C" the C follows a blank.
  return conteudo[cursor - 1].isSpace() || (cursor >= 2 && !conteudo[cursor - 2].isSpace());
}

void Advertencia(const QString& texto) { ui::MessageBox(texto, ".:: Advertência ::.", ui::MB_ICONWARNING); }

}  // namespace

// The list is both the owner and the source of the filters, held by reference, so it must outlive
// this form.
TF_OrdemVendaLocalizaInvoice::TF_OrdemVendaLocalizaInvoice(TF_OrdemVendaExportacao& lista)
    : forms::TF_Single_Form5(&lista),
      Q_OrdemVenda(&data::DatabaseSession(), "Q_OrdemVenda"),
      Q_Invoice(&data::DatabaseSession(), "Q_Invoice"),
      Q_Container(&data::DatabaseSession(), "Q_Container"),
      Q_Pesquisa(&data::DatabaseSession(), "Q_Pesquisa"),
      lista_(lista) {
  setObjectName("F_OrdemVendaLocalizaInvoice");
  setWindowTitle("Localizar Invoice");
  resize(900, 520);
  auto* content = new QWidget(this);
  setupUi(content);
  Body->addWidget(content);
  B_Confirma = new ui::SpeedButton(ToolBar1, "B_Confirma", "&Confirma", "Abrir a tela escolhida no registro");
  B_Localiza = new ui::SpeedButton(ToolBar1, "B_Localiza", "&Localiza", "Localizar o conteúdo no campo");
  toolBar_.Add(B_Confirma);
  toolBar_.Add(B_Localiza);
  toolBar_.PlaceAfter(B_Sair, B_Localiza);

  // These three queries act as holders of statement text; MontaPesquisa copies from them and opens
  // Q_Pesquisa instead.
  Q_OrdemVenda.SQL.SetText(kOrdemVenda);
  Q_Invoice.SQL.SetText(kInvoice);
  Q_Container.SQL.SetText(kContainer);
  DbtvPesquisa->SetDataSource(&DS_Pesquisa);
  DbtvPesquisa->SetReadOnly(true);
  DbtvPesquisa->OnDblClick = [this] { DbtvPesquisaDblClick(); };  // DbtvPesquisaCellDblClick too

  B_Confirma->OnClick([this] { B_ConfirmaClick(); });
  B_Localiza->OnClick([this] { B_LocalizaClick(); });
  // The origin is acted on when the box is left, not at each change, so stepping through its items
  // does not run a query for each one.
  AoEntrar(cbOrigem, [this] { cbOrigemEnter(); });
  AoSair(cbOrigem, [this] { cbOrigemExit(); });
  // The handler can leave through dataset::Abort when something is missing, and an exception must
  // not travel through Qt's signal delivery, hence the wrapper.
  connect(edtConteudo, &QLineEdit::textChanged, this,
          dataset::Dispatched([this] { edtConteudoChange(); }));

  OnShow = [this] { FormShow(); };
  OnClose = [this](ui::CloseAction& action) { FormClose(action); };
  F_OrdemVendaLocalizaInvoice = this;
  // Must come last: it reads the boxes setupUi created and opens a query from the statements set
  // above.
  FormCreate();
}

TF_OrdemVendaLocalizaInvoice::~TF_OrdemVendaLocalizaInvoice() {
  // If a second form was created meanwhile, the pointer is that form's and must survive the
  // destruction of this one.
  if (F_OrdemVendaLocalizaInvoice == this) F_OrdemVendaLocalizaInvoice = nullptr;
}

void TF_OrdemVendaLocalizaInvoice::FormCreate() {
  QString preferencia = LePreferencia(kLocalizadorPrincipal, kPreferencias[kPreferenciaPadrao]);
  // A preference stored as empty text counts as none stored.
  if (preferencia.isEmpty()) preferencia = kPreferencias[kPreferenciaPadrao];
  // Stays -1 when the stored text is none of the three, quotes included; both boxes then show no
  // choice and MontaPesquisa leaves the grid empty.
  int posicao = -1;
  for (int i = 0; i < static_cast<int>(kPreferencias.size()); ++i)
    if (preferencia == kPreferencias[static_cast<std::size_t>(i)]) posicao = i;
  // One saved position serves both boxes. FormClose saves the screen, not the origin, so closing
  // with Container as the screen makes the next form start with Container as origin too.
  cbOrigem->setCurrentIndex(posicao);
  cbAcao->setCurrentIndex(posicao);
  // Both start equal to the origin about to be listed, so that only a real change lists again.
  vOrigemAnterior = vOrigemNova = cbOrigem->currentText();
  MontaPesquisa();
}

void TF_OrdemVendaLocalizaInvoice::FormShow() {
  TF_Single_Form5::FormShow();
  // Set after the base class has done its own showing. The origin is already listed by then, so
  // the field is the first thing left to choose.
  cbCampo->setFocus();
}

// Does not look at the modal result, so the screen is remembered even when nothing was confirmed.
void TF_OrdemVendaLocalizaInvoice::FormClose(ui::CloseAction&) {
  const int tela = cbAcao->currentIndex();
  // Positions 0 and 2 are saved as they are; 1 and -1 both end as the default, which keeps -1 from
  // indexing the array.
  GravaPreferencia(kLocalizadorPrincipal, kPreferencias[tela == 0 || tela == 2 ? static_cast<std::size_t>(tela)
                                                                                : kPreferenciaPadrao]);
}

// Step 1 copies the origin's statement; with none chosen the grid stays
// empty. A failing query leaves it empty too, the form still usable. The
// rows of each origin are named by the key of its own kind (kChaves, in
// the origins' order), by which they are read batch by batch as shown.
void TF_OrdemVendaLocalizaInvoice::MontaPesquisa() {
  // Closed first, so that on an early return the query is inactive and "Confirma" and "Localiza"
  // find no rows of the former origin.
  Q_Pesquisa.Close();
  // The order must match the items of cbOrigem and kChaves, as one position picks from all of
  // them.
  const std::array<dataset::Query*, 3> modelos{&Q_OrdemVenda, &Q_Invoice, &Q_Container};
  const int origem = cbOrigem->currentIndex();
  // Columns and fields are emptied before any way out of the method, so neither a missing origin
  // nor a failed query leaves the old ones on screen.
  DbtvPesquisa->SetColumns({});
  cbCampo->clear();
  if (origem < 0 || origem >= static_cast<int>(modelos.size())) return;
  // The text goes in before the parameters are bound, because they belong to the statement.
  Q_Pesquisa.SQL.SetText(modelos[static_cast<std::size_t>(origem)]->SQL.Text());
  Q_Pesquisa.RowKey = {kChaves[static_cast<std::size_t>(origem)]};
  // The filters are read from the list each time, not stored here; with neither "Abertas" nor
  // "Fechadas" checked, both kinds are listed.
  Q_Pesquisa.ParamByName("situacao").SetAsString(lista_.RdBtnAbertas->isChecked()    ? "A"
                                                 : lista_.RdBtnFechadas->isChecked() ? "F"
                                                                                     : "AB");
  Q_Pesquisa.ParamByName("codigo_empresa").SetAsString(lista_.DBLookupComboBox1->KeyValue().toStdString());
  // False means the opening failed; the columns and the field box then stay empty.
  if (!dataset::DispatchEvent([this] { Q_Pesquisa.Open(); })) return;
  std::vector<ui::GridColumn> colunas;
  // Columns and search fields come from the result itself, so a column added to a statement is
  // shown and searchable without further code. Its alias is at once the grid's field name and the
  // name B_LocalizaClick searches by.
  for (int i = 0; i < Q_Pesquisa.FieldCount(); ++i) {
    const QString campo = QString::fromStdString(Q_Pesquisa.Fields(i).FieldName());
    if (Chave(campo.toStdString())) continue;
    colunas.emplace_back().FieldName = campo;
    cbCampo->addItem(campo);
  }
  DbtvPesquisa->SetColumns(std::move(colunas));
  // Needs the columns in place and the query open, since the widths follow the rows shown.
  DbtvPesquisa->FitColumnsToRowsShown();
  // Qt selects the first item added to an empty box. Without this reset the first column would
  // count as chosen, and FaltaInformar would not ask for a field.
  cbCampo->setCurrentIndex(-1);
}

void TF_OrdemVendaLocalizaInvoice::cbOrigemEnter() { vOrigemAnterior = cbOrigem->currentText(); }

// Leaving with the same origin keeps the rows, the current row and the chosen field; a new origin
// rebuilds everything, and the field has to be chosen again.
void TF_OrdemVendaLocalizaInvoice::cbOrigemExit() {
  vOrigemNova = cbOrigem->currentText();
  if (vOrigemAnterior != vOrigemNova) MontaPesquisa();
}

// Text made only of blanks counts as missing. The screen in cbAcao is not part of the test, as a
// search does not need it.
bool TF_OrdemVendaLocalizaInvoice::FaltaInformar() const {
  return cbOrigem->currentText().trimmed().isEmpty() || cbCampo->currentText().trimmed().isEmpty() ||
         edtConteudo->text().trimmed().isEmpty();
}

// The warning is shown once per action: a paste, a deletion, or a word
// typed key by key (its keys, and the blank that ends it, one action).
void TF_OrdemVendaLocalizaInvoice::edtConteudoChange() {
  const QString conteudo = edtConteudo->text();
  // With no field chosen, typing "AB CD" warns at A, stays silent at B and at the blank, and warns
  // again at C, which begins a new word. The comparison needs the former text, so it comes before
  // the next line replaces it.
  if (!MesmaPalavra(conteudoAnterior_, conteudo, edtConteudo->cursorPosition())) avisouNaPalavra_ = false;
  // Stored before the search, because a refusal leaves this method through dataset::Abort and
  // would otherwise skip it.
  conteudoAnterior_ = conteudo;
  // Emptying the box neither warns nor searches; the current row stays.
  if (conteudo.trimmed().isEmpty()) return;
  // The flag is raised only when something is missing, as exchange is not reached otherwise. Its
  // former value decides: false goes on to B_LocalizaClick, which gives the warning, and true ends
  // here in silence.
  if (FaltaInformar() && std::exchange(avisouNaPalavra_, true)) return;
  B_LocalizaClick();
}

// A partial-key search answered by the database: the first row, in the
// result's order, whose column begins with the text, in any case, read or
// not yet; no match leaves the row where it was.
void TF_OrdemVendaLocalizaInvoice::B_LocalizaClick() {
  if (FaltaInformar()) {
    Advertencia("Informe a Origem, Campo, Operador e conteúdo a ser buscado!");
    dataset::Abort();
  }
  // Nothing to search after a failed opening or when the filters match no row; this is not treated
  // as an error.
  if (!Q_Pesquisa.Active() || Q_Pesquisa.IsEmpty()) return;
  try {
    // The text goes in as typed, not trimmed, so a leading blank takes part in the match.
    Q_Pesquisa.LocateInStatement(cbCampo->currentText().toStdString(),
                                 dataset::Variant::Text(edtConteudo->text().toStdString()),
                                 dataset::loCaseInsensitive | dataset::loPartialKey);
  } catch (const std::exception&) {
    // A text that the column's type cannot take matches nothing.
  }
}

// Opens no screen itself: the modal result tells the caller whether the current row was chosen.
// Without rows it ends with mrNo and no message.
void TF_OrdemVendaLocalizaInvoice::B_ConfirmaClick() {
  if (!Q_Pesquisa.Active() || Q_Pesquisa.IsEmpty()) return SetModalResult(ui::mrNo);
  const int tela = cbAcao->currentIndex();
  if (tela >= 0 && tela < static_cast<int>(kTelas.size())) {
    const Tela& escolhida = kTelas[static_cast<std::size_t>(tela)];
    // Tests whether the column exists in the result, not whether it has a value. With origin
    // Invoice and screen Container there is no ID_CONTAINER, so the refusal is shown and the form
    // stays open for another choice, as no modal result has been set.
    if (!Q_Pesquisa.FindField(escolhida.chave)) {
      Advertencia(escolhida.recusa);
      dataset::Abort();
    }
  }
  SetModalResult(ui::mrYes);
}

// Passes through the same checks as the button, so a double click can be refused too.
void TF_OrdemVendaLocalizaInvoice::DbtvPesquisaDblClick() { B_ConfirmaClick(); }

}  // namespace duvka::exportorder
