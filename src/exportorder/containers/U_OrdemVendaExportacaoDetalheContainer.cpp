/*
 * Runs the container dialog of the export order: it edits the current row of the editor's
 * Q_Container together with child datasets of certificates, shipping marks, linked entry notes and
 * product lines. The container belongs to the editor and is reached through Campo. Showing the
 * form reopens the children for that row and then works out which controls are open from the
 * parameters, stuffing type, exchange type, notes and order; the sequence of those steps matters.
 * Certificates and marks go to the database on post, which is why a new container is saved before
 * the add buttons insert one.
 */
#include "exportorder/containers/U_OrdemVendaExportacaoDetalheContainer.h"

#include "data/U_DUVKA.h"
#include "data/U_DataModule_Library.h"
#include "exportorder/ComandosAtualizacao.h"
#include "exportorder/EditorSupport.h"
#include "exportorder/containers/U_OrdemVendaExportacaoDetalheContainerProduto.h"
#include "exportorder/editor/U_OrdemVendaExportacaoDetalhe.h"
#include "forms/base/C_PesquisaGlobal5.h"
#include "platform/dataset/Errors.h"
#include "platform/ui/application/Dialogs.h"

namespace duvka::exportorder {

using dataset::Variant;

namespace {

// DECODE has no default, so a TIPO other than SA gets a null description. DESCRICAO_TIPO is
// computed, which is why a new row has to be given it by hand.
constexpr const char* kContainerCertificado =
    "SELECT  /*PRG# 7312*/  C.*,\n"
    "       DECODE(C.TIPO,'SA','Sanitário') DESCRICAO_TIPO\n"
    "  FROM DUVKA_VEN.CONTAINER_CERTIFICADO C\n"
    " WHERE C.ID_CONTAINER = :ID_CONTAINER";

constexpr const char* kShipingMarks =
    "select *\n"
    "  from duvka_ven.container_shiping\n"
    " where id_container = :id_container";

// The outer joins keep a note that has only one of supplier and client. The choice hangs on f.cgc:
// a note with supplier 15 and a filled cgc shows 15 and its name, while one whose supplier is null
// shows the client's code and name.
constexpr const char* kExportIndireta =
    "select /*prg #7312*/ e.*,\n"
    "       n.especie,\n"
    "       n.serie,\n"
    "       n.nota_entrada,\n"
    "       n.data_entrada,\n"
    "       decode(f.cgc, null, n.codigo_cliente, n.codigo_fornecedor) codigo_cliente_fornecedor,\n"
    "       decode(f.cgc, null, c.razao_social, f.razao_social)        nome_cliente_fornecedor\n"
    "  from duvka_ven.container_export_indireta e,\n"
    "       duvka_mat.nota_entrada n,\n"
    "       duvka_mat.fornecedor f,\n"
    "       duvka_fin.cliente c\n"
    " where e.sequencial_nota_entrada = n.sequencial_nota_entrada\n"
    "   and n.codigo_fornecedor       = f.codigo_fornecedor(+)\n"
    "   and n.codigo_cliente          = c.codigo_cliente   (+)\n"
    "   and e.id_container            = :id_container";

// The join drops a container without a freight title, so no row means that there is no title to
// show.
constexpr const char* kTituloPagar =
    "SELECT /*PRG #7312*/ c.titulo_pagar_frete,\n"
    "       t.numero_titulo,\n"
    "       t.data_vencimento\n"
    "  FROM duvka_ven.container c,\n"
    "       duvka_fin.titulo_pagar t\n"
    " WHERE c.Id_Container = :id_container\n"
    "   AND c.titulo_pagar_frete = t.sequencial_titulo_pagar";

// No row comes back for a container without an order, and PedidoFaturado counts that as not
// billed.
constexpr const char* kConsultaPedido =
    "SELECT /*PRG #7312*/ c.sequencial_pedido,\n"
    "       p.situacao\n"
    "  FROM duvka_ven.container c,\n"
    "       duvka_ven.pedido p\n"
    " WHERE c.sequencial_pedido = p.sequencial_pedido\n"
    "   AND c.id_container = :id_container";

// A code of the container with its search and the name it shows; a party
// whose entity is inactive is refused with its message.
struct Pesquisa {
  // Run by the search window; in each of the three, the first column is the code.
  const char* sql;
  const char* campo;
  // Container field that Sai fills with the name found for the code.
  const char* nome;
  // Table, name column and key column for looking the name up; the table and key also serve the
  // ParteAtiva check.
  const char* tabela;
  const char* coluna;
  const char* chave;
  const char* inativa;  // null: no entity check
};

constexpr Pesquisa kArmazemDoContainer{
    "select /*PRG# 7312*/ t.id_armazem_exportacao \"Código\", t.Nome \"Armazem Exportação\" from "
    "duvka_ven.armazem_exportacao t",
    "ID_ARMAZEM_EXPORTACAO", "DESCRICAO_ARMAZEM", "duvka_ven.armazem_exportacao", "nome", "id_armazem_exportacao",
    nullptr};
constexpr Pesquisa kTransportadoraDoContainer{
    "SELECT /*PRG# 7312*/ t.sequencial_transportadora \"Transportadora\", t.razao_social \"Razão Social\" FROM "
    "duvka_ven.transportadora t, duvka_ven.v_entidade e where t.id_entidade = e.id_entidade",
    "SEQUENCIAL_TRANSPORTADORA", "RAZAO_SOCIAL_TRANSPORTADORA", "duvka_ven.transportadora", "razao_social",
    "sequencial_transportadora",
    "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "};
constexpr Pesquisa kFornecedor{
    "SELECT /*PRG# 7312*/ f.codigo_fornecedor \"Fornecedor\", f.razao_social \"Razão Social\" FROM "
    "duvka_mat.fornecedor f, duvka_ven.v_entidade e where f.id_entidade = e.id_entidade",
    "CODIGO_FORNECEDOR_IND", "RAZAO_FORNECEDOR_IND", "duvka_mat.fornecedor", "razao_social", "codigo_fornecedor",
    "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "};

// The name of the code; a party with a name must have an active entity.
void Sai(dataset::DataSet& container, const Pesquisa& pesquisa) {
  const Variant codigo = container.FieldByName(pesquisa.campo).Value();
  if (codigo.IsNull()) return;
  const Variant nome = data::U_DUVKA::BuscaValor(pesquisa.tabela, pesquisa.coluna, pesquisa.chave, "", codigo);
  container.FieldByName(pesquisa.nome).SetValue(nome);
  // The check is skipped for a warehouse, for code 0 and for a code that has no name.
  if (!pesquisa.inativa || codigo.AsFloat() == 0 || Vazio(nome)) return;
  if (ParteAtiva(pesquisa.tabela, pesquisa.chave, codigo)) return;
  ui::MessageDlg(pesquisa.inativa, ui::mtError, {ui::mbOK});
  dataset::Abort();
}

}  // namespace

// Order counts here: setupUi makes the controls before they are bound or given handlers, and
// FormCreate comes last because it hands Q_ContainerProduto and the totals to the editor. The
// queries take only the session at first; SQL and parameters follow.
TF_OrdemVendaExportacaoDetalheContainer::TF_OrdemVendaExportacaoDetalheContainer(
    TF_OrdemVendaExportacaoDetalhe& editor)
    : forms::TF_DetailGrid5(&editor),
      Q_ContainerCertificado(&data::DatabaseSession(), "Q_ContainerCertificado"),
      Q_ShipingMarks(&data::DatabaseSession(), "Q_ShipingMarks"),
      Q_ExportIndireta(&data::DatabaseSession(), "Q_ExportIndireta"),
      Q_ContainerProduto(&data::DatabaseSession(), "Q_ContainerProduto"),
      Q_DescricaoLocal(&data::DatabaseSession(), "Q_DescricaoLocal"),
      Q_TituloPagar(&data::DatabaseSession(), "Q_TituloPagar"),
      Q_Consulta_Pedido(&data::DatabaseSession(), "Q_Consulta_Pedido"),
      editor_(editor) {
  setObjectName("F_OrdemVendaExportacaoDetalheContainer");
  setWindowTitle("Detalhes Container");
  auto* content = new QWidget(this);
  setupUi(content);
  Body->addWidget(content);
  resize(900, 640);

  Q_ContainerCertificado.SQL.SetText(kContainerCertificado);
  Q_ContainerCertificado.CachedUpdates = true;
  Q_ContainerCertificado.UpdateObject = &Upd_ContainerCertificado;
  // Only stored columns are listed; DESCRICAO_TIPO comes from the query's DECODE and is not
  // written.
  MontaAtualizacao(Upd_ContainerCertificado, "DUVKA_VEN.CONTAINER_CERTIFICADO", "ID_CONTAINER_CERTIFICADO",
                   {"ID_CONTAINER", "TIPO", "NUMERO"});
  Q_ShipingMarks.SQL.SetText(kShipingMarks);
  Q_ShipingMarks.CachedUpdates = true;
  Q_ShipingMarks.UpdateObject = &updShipingMarks;
  MontaAtualizacao(updShipingMarks, "DUVKA_VEN.CONTAINER_SHIPING", "ID_CONTAINER_SHIPING",
                   {"ID_CONTAINER", "SHIPING_MARK"});
  Q_ExportIndireta.SQL.SetText(kExportIndireta);
  Q_ExportIndireta.CachedUpdates = true;
  Q_ExportIndireta.UpdateObject = &Upd_ExportIndireta;
  MontaAtualizacao(Upd_ExportIndireta, "DUVKA_VEN.CONTAINER_EXPORT_INDIRETA", "ID_CONTAINER_EXPORT_INDIRETA",
                   {"ID_CONTAINER", "SEQUENCIAL_NOTA_ENTRADA"});
  Q_TituloPagar.SQL.SetText(kTituloPagar);
  Q_Consulta_Pedido.SQL.SetText(kConsultaPedido);

  // The controls listed below are bound to the editor's DataSource, so what is typed here goes
  // into the editor's own container row.
  ui::DataSource* container = &editor_.DS_Container;
  struct Ligacao {
    ui::DataAware* control;
    const char* campo;
  };
  for (const Ligacao& ligacao : {
           Ligacao{DBEdit1, "NUMERO_CONTAINER"}, Ligacao{cxDBDateEdit1, "DATA_CARREGAMENTO"},
           Ligacao{cxDBRadioGroup1, "TIPO_ESTUFAGEM"}, Ligacao{DBEdit2, "ID_ARMAZEM_EXPORTACAO"},
           Ligacao{DBText4, "DESCRICAO_ARMAZEM"}, Ligacao{DBEdit10, "SEQUENCIAL_TRANSPORTADORA"},
           Ligacao{DBText6, "RAZAO_SOCIAL_TRANSPORTADORA"}, Ligacao{DBEdit11, "PLACA_VEICULO"},
           Ligacao{DBEdit3, "LACRE"}, Ligacao{DBEdit4, "LACRE_SIF"}, Ligacao{cxDBRadioGroup2, "CAMBIO"},
           Ligacao{cxDBDateEdit2, "DATA_TAXA_CAMBIO"}, Ligacao{DBEdit15, "VALOR_TAXA_CAMBIO"},
           Ligacao{DBEdit14, "NUMERO_RIEX"}, Ligacao{DBEdtValorFrete, "VALOR_FRETE"},
           Ligacao{DBEdit17, "VALOR_SEGURO"}, Ligacao{DBEdit7, "FRETE_COMPANHIA"},
           Ligacao{DBText8, "NUMERO_TITULO"}, Ligacao{DBText9, "DATA_VENCIMENTO"}, Ligacao{DBEdit8, "MARCA"},
           Ligacao{cxDBDateEdit3, "DATA_ABATE"}, Ligacao{cxDBDateEdit4, "DATA_ABATE_FINAL"},
           Ligacao{cxDBDateEdit5, "DATA_PRODUCAO"}, Ligacao{cxDBDateEdit6, "DATA_PRODUCAO_FINAL"},
           Ligacao{cxDBDateEdit7, "DATA_VALIDADE"}, Ligacao{cxDBDateEdit8, "DATA_VALIDADE_FINAL"},
           Ligacao{ckbFaturamentoAntecipado, "FATURAMENTO_ANTECIPADO"},
           Ligacao{DBCheckDestacaValoresNota, "DESTACA_FRETE_SEGURO_NOTA"}, Ligacao{DBText1, "NUMERO_NOTA"},
           Ligacao{DBText2, "RAZAO_TRANSPORTADORA_CONTAINER"}, Ligacao{DBText3, "MOTORISTA"},
           Ligacao{DBText5, "PLACA_VEICULO_CONTAINER"}, Ligacao{DBText7, "PLACA_CARRETA"},
           Ligacao{DBMemo1, "OBSERVACAO_EXPEDICAO"}, Ligacao{DBCB_ExportacaoIndireta, "EXPORTACAO_INDIRETA"},
           Ligacao{DBEditFornecedor, "CODIGO_FORNECEDOR_IND"}, Ligacao{DBFornecedor, "RAZAO_FORNECEDOR_IND"}})
    ligacao.control->Bind(container, ligacao.campo);
  // The position of each item is used later: AtualizaTipoEstufagem takes 0 as local and 1 as
  // warehouse, and AplicaDataCambio takes 0 of the second group as negotiated. Reordering the
  // lists changes those rules.
  cxDBRadioGroup1->SetItems({"Local", "Armazem", "Ambos"}, {"L", "T", "A"}, 3);
  cxDBRadioGroup2->SetItems({"Negociado", "Movimentação Índice"}, {"N", "M"}, 2);
  for (ui::DBCheckBox* check : {ckbFaturamentoAntecipado, DBCheckDestacaValoresNota, DBCB_ExportacaoIndireta})
    check->SetValues("1", "0");
  for (ui::DataAware* exibe : {static_cast<ui::DataAware*>(cxDBDateEdit3), static_cast<ui::DataAware*>(cxDBDateEdit4),
                               static_cast<ui::DataAware*>(cxDBDateEdit5), static_cast<ui::DataAware*>(cxDBDateEdit6),
                               static_cast<ui::DataAware*>(cxDBDateEdit7), static_cast<ui::DataAware*>(cxDBDateEdit8)})
    exibe->SetReadOnly(true);
  for (QWidget* data : {cxDBDateEdit3, cxDBDateEdit4, cxDBDateEdit5, cxDBDateEdit6, cxDBDateEdit7, cxDBDateEdit8})
    data->setEnabled(false);
  DBEdit11->setMaxLength(10);
  // textEdited fires only for the user's typing, not for setText, so putting the upper case back
  // does not call this again. The comparison avoids a needless setText, which would move the
  // cursor to the end.
  connect(DBEdit11, &QLineEdit::textEdited, DBEdit11, [this](const QString& texto) {
    if (texto != texto.toUpper()) DBEdit11->setText(texto.toUpper());
  });

  cxDBRadioGroup1->OnClick = [this] { cxDBRadioGroup1Click(); };
  cxDBRadioGroup2->OnClick = [this] { cxDBRadioGroup2Click(); };
  SpeedButton1->OnClick([this] { SpeedButton1Click(); });
  SpeedButton3->OnClick([this] { SpeedButton3Click(); });
  b_Fornecedor->OnClick([this] { b_FornecedorClick(); });
  DBEdit2->OnExit = [this] { DBEdit2Exit(); };
  DBEdit10->OnExit = [this] { DBEdit10Exit(); };
  DBEditFornecedor->OnExit = [this] { DBEditFornecedorExit(); };
  B_Grava->OnClick([this] { B_GravaClick(); });
  B_Sair->OnClick([this] { B_SairClick(); });
  MontaGrades();
  MontaFilhos();
  MontaExportacaoIndireta();
  MontaContainerProduto();
  MontaGradeProdutos();

  OnShow = [this] { FormShow(); };
  OnKeyDown = [this](int& key, Qt::KeyboardModifiers shift) { FormKeyDown(key, shift); };
  SetActiveControl(DBEdit1);
  PageControl1->SetActivePage(TabSheet1);
  FormCreate();
}

void TF_OrdemVendaExportacaoDetalheContainer::MontaGrades() {
  cxGrid2DBTableView1 = cxGrid2->AddView("cxGrid2DBTableView1", &DS_ContainerCertificado);
  cxGrid2DBTableView1->AddColumn("cxGrid2DBTableView1TIPO", "DESCRICAO_TIPO", "Tipo")->SetEditing(false);
  cxGrid2DBTableView1->AddColumn("cxGrid2DBTableView1NUMERO", "NUMERO", "Número");
  cxGrid4DBTableView1 = cxGrid4->AddView("cxGrid4DBTableView1", &dsShipingMarks);
  cxGrid4DBTableView1->AddColumn("cxGrid4DBTableView1SHIPING_MARK", "SHIPING_MARK", "Shipping Marks");
  cxGrid3DBTableView1 = cxGrid3->AddView("cxGrid3DBTableView1", &DS_ExportIndireta);
  struct Coluna {
    const char* campo;
    const char* titulo;
  };
  for (const Coluna& coluna : {Coluna{"CODIGO_CLIENTE_FORNECEDOR", "Código"},
                               Coluna{"NOME_CLIENTE_FORNECEDOR", "Fornecedor"}, Coluna{"ESPECIE", "Espécie"},
                               Coluna{"SERIE", "Série"}, Coluna{"NOTA_ENTRADA", "Documento"},
                               Coluna{"DATA_ENTRADA", "Data Entrada"}})
    cxGrid3DBTableView1->AddColumn(QString("cxGrid3DBTableView1") + coluna.campo, coluna.campo, coluna.titulo)
        ->SetEditing(false);
  // The linked notes are only shown in this grid: no column can be edited, and the grid itself
  // neither adds nor deletes rows.
  cxGrid3DBTableView1->OptionsData.Inserting = cxGrid3DBTableView1->OptionsData.Appending = false;
  cxGrid3DBTableView1->OptionsData.Deleting = false;
}

// Certificates and shipping marks are written as soon as they are posted or
// deleted, whatever then becomes of the container.
void TF_OrdemVendaExportacaoDetalheContainer::MontaFilhos() {
  for (dataset::Query* filhos : {&Q_ContainerCertificado, &Q_ShipingMarks}) {
    // The lambda copies the pointer, since the loop variable is gone when the event fires; the
    // queries are members and live as long as the handlers stored in them.
    const auto grava = [filhos](dataset::DataSet&) {
      filhos->ApplyUpdates();
      filhos->CommitUpdates();
    };
    filhos->AfterPost = grava;  // Q_ContainerCertificadoAfterPost, Q_ShipingMarksAfterPost
    filhos->AfterDelete = grava;  // Q_ContainerCertificadoAfterDelete, Q_ShipingMarksAfterDelete
  }
  Q_ContainerCertificado.AfterInsert = [this](dataset::DataSet&) { Q_ContainerCertificadoAfterInsert(); };
  Q_ShipingMarks.AfterInsert = [this](dataset::DataSet&) { Q_ShipingMarksAfterInsert(); };
  Q_ShipingMarks.BeforePost = [this](dataset::DataSet&) { Q_ShipingMarksBeforePost(); };
  btnAddContainerCertificado->OnClick([this] { btnAddContainerCertificadoClick(); });
  btnExcluiContainerCertificado->OnClick([this] { btnExcluiContainerCertificadoClick(); });
  SpeedButton4->OnClick([this] { SpeedButton4Click(); });
  btnExcluirShiping->OnClick([this] { btnExcluirShipingClick(); });
}

// Does nothing unless the container is a new row. Children are written at once with its
// ID_CONTAINER, so the container has to be saved before them; it then goes back into editing so
// that the user can carry on with it.
void TF_OrdemVendaExportacaoDetalheContainer::GravaContainerNovo() {
  if (editor_.Q_Container.State() != dataset::DataSetState::Insert) return;
  Grava();
  editor_.Q_Container.Edit();
}

// The right comes first, then the saving of a new container, and the child row is opened last, so
// a save that aborts leaves no child row open.
void TF_OrdemVendaExportacaoDetalheContainer::IncluiFilho(dataset::Query& filhos, ui::Grid* grade) {
  ConfereDireito(forms::RecordChange::Insert);
  GravaContainerNovo();
  grade->setFocus();
  filhos.Insert();
}

void TF_OrdemVendaExportacaoDetalheContainer::ExcluiFilho(dataset::Query& filhos) {
  ConfereDireito(forms::RecordChange::Delete);
  if (ui::MessageDlg("Deseja excluir registro?", ui::mtConfirmation, {ui::mbYes, ui::mbNo}) != ui::mrYes) return;
  // The question is asked even with no rows, so the empty case is caught here. The AfterDelete
  // handler writes the deletion at once, so cancelling the container later does not bring the row
  // back.
  if (!filhos.IsEmpty()) filhos.Delete();
}

void TF_OrdemVendaExportacaoDetalheContainer::btnAddContainerCertificadoClick() {
  IncluiFilho(Q_ContainerCertificado, cxGrid2);
}
void TF_OrdemVendaExportacaoDetalheContainer::btnExcluiContainerCertificadoClick() {
  ExcluiFilho(Q_ContainerCertificado);
}
void TF_OrdemVendaExportacaoDetalheContainer::SpeedButton4Click() { IncluiFilho(Q_ShipingMarks, cxGrid4); }
void TF_OrdemVendaExportacaoDetalheContainer::btnExcluirShipingClick() { ExcluiFilho(Q_ShipingMarks); }

void TF_OrdemVendaExportacaoDetalheContainer::Q_ContainerCertificadoAfterInsert() {
  Q_ContainerCertificado.FieldByName("ID_CONTAINER_CERTIFICADO")
      .SetAsFloat(data::U_DUVKA::ProximoSequencial("DUVKA_VEN.SQ_CONTAINER_CERTIFICADO"));
  Q_ContainerCertificado.FieldByName("ID_CONTAINER").SetValue(Campo("ID_CONTAINER").Value());
  // The grid offers no type to choose, so a new certificate is given type SA. The description
  // repeats the text of the DECODE in kContainerCertificado, which only a fresh read would
  // otherwise supply.
  Q_ContainerCertificado.FieldByName("TIPO").SetAsString("SA");
  Q_ContainerCertificado.FieldByName("DESCRICAO_TIPO").SetAsString("Sanitário");
}

void TF_OrdemVendaExportacaoDetalheContainer::Q_ShipingMarksAfterInsert() {
  Q_ShipingMarks.FieldByName("ID_CONTAINER_SHIPING")
      .SetAsFloat(data::U_DUVKA::ProximoSequencial("DUVKA_VEN.SQ_CONTAINER_SHIPING"));
  Q_ShipingMarks.FieldByName("ID_CONTAINER").SetValue(Campo("ID_CONTAINER").Value());
}

void TF_OrdemVendaExportacaoDetalheContainer::Q_ShipingMarksBeforePost() {
  // Runs on any post, including the one B_GravaClick makes, so an empty mark also stops the saving
  // of the container.
  if (!Vazio(Q_ShipingMarks.FieldByName("SHIPING_MARK"))) return;
  ui::MessageDlg("Informe o Shiping! ", ui::mtError, {ui::mbOK});
  dataset::Abort();
}

// The editor fills a warehouse container's lines from its remittance note
// through this form's lines and totals.
void TF_OrdemVendaExportacaoDetalheContainer::FormCreate() {
  RecordProtocol::FormCreate();
  ConfereSaida = [this] { return NotasExportacaoIndiretaInformadas(); };
  F_OrdemVendaExportacaoDetalheContainerProduto = new TF_OrdemVendaExportacaoDetalheContainerProduto(*this, editor_);
  // The editor now holds a pointer into this form and a callback on it; the destructor must take
  // both back.
  editor_.Q_ContainerProdutoContainer = &Q_ContainerProduto;
  editor_.CalculaTotalProduto = [this] { CalculaTotalProduto(); };
}

TF_OrdemVendaExportacaoDetalheContainer::~TF_OrdemVendaExportacaoDetalheContainer() {
  // The editor can live on after this form, so its pointer and callback are cleared before the
  // members they refer to are destroyed.
  editor_.Q_ContainerProdutoContainer = nullptr;
  editor_.CalculaTotalProduto = nullptr;
  // std::exchange empties the global before the delete runs, so nothing can reach a half-destroyed
  // dialog through it.
  delete std::exchange(F_OrdemVendaExportacaoDetalheContainerProduto, nullptr);
}

dataset::Field& TF_OrdemVendaExportacaoDetalheContainer::Campo(const char* nome) {
  return editor_.Q_Container.FieldByName(nome);
}

// The steps build on each other. The integration lock comes first, since HabilitaBotoesProduto
// later reads B_Grava to learn its result. Linked notes are reopened before
// HabilitaExportacaoIndireta, whose supplier rule looks at them. AplicaDataCambio follows
// AplicaCambioEFrete and has the last word on the exchange date and rate.
void TF_OrdemVendaExportacaoDetalheContainer::FormShow() {
  TF_DetailGrid5::FormShow();
  dataset::Query& parametros = editor_.Q_ParametroExportacao;
  if (!parametros.Active()) editor_.buscaParametrosExp();
  const Variant idContainer = Campo("ID_CONTAINER").Value();
  AplicaTravaIntegracao();
  Reabre(Q_ExportIndireta, {{"id_container", idContainer}});
  HabilitaExportacaoIndireta(Campo("EXPORTACAO_INDIRETA").AsString() == "1");
  ReabreContainerProduto();
  GeraIdContainerProduto();
  Reabre(Q_ContainerCertificado, {{"ID_CONTAINER", idContainer}});
  const std::string mascaraCertificado = Mascara(parametros, "MASCARA_CERTIFICADO_SANITARIO");
  // An empty mask leaves the field with the one it has.
  if (!mascaraCertificado.empty()) Q_ContainerCertificado.FieldByName("NUMERO").EditMask = mascaraCertificado;
  const std::string mascaraContainer = Mascara(parametros, "MASCARA_NUMERO_CONTAINER");
  if (!mascaraContainer.empty()) Campo("NUMERO_CONTAINER").EditMask = mascaraContainer;
  if (parametros.Active() && !parametros.IsEmpty()) {
    const bool baseFob = Parametro(parametros, "UTILIZA_VALOR_BASE_FOB").AsFloat() == 1;
    lbFrete->setVisible(!baseFob);
    DBEdtValorFrete->setVisible(!baseFob);
    AplicaColunasProduto();
    Reabre(Q_ShipingMarks, {{"id_container", idContainer}});
  }
  cxDBDateEdit1->setEnabled(Campo("NUMERO_NOTA").IsNull());
  AtualizaTipoEstufagem();
  HabilitaBotoesProduto();
  AplicaCambioEFrete();
  const std::string modo = Campo("MODO_TRANSPORTE").AsString();
  // Another mode, or none, keeps the label's present text.
  if (modo == "M") Label17->setText("Frete Marítimo");
  if (modo == "A") Label17->setText("Frete Aéreo");
  if (modo == "R") Label17->setText("Frete Terrestre");
  AplicaTituloPagar();
  cxDBRadioGroup2->setEnabled(!PedidoFaturado());
  AplicaDataCambio();
  AplicaColunaExpedir();
  Q_DescricaoLocal.Close();
  Q_DescricaoLocal.Open();
  // Comes last, because HabilitaBotoesProduto looks only at the notes and the lock and may have
  // opened the add and delete buttons.
  if (!Campo("SEQUENCIAL_PEDIDO").IsNull())
    for (QWidget* botao : {b_adiciona, b_altera, b_exclui}) botao->setEnabled(false);
}

// With the integration on and the company not letting its containers be
// changed, the container is shown but not saved; every showing starts over.
void TF_OrdemVendaExportacaoDetalheContainer::AplicaTravaIntegracao() {
  dataset::Query& parametros = editor_.Q_ParametroExportacao;
  // Example: integration 0 frees the container whatever the second parameter says; integration 1
  // with permission 0 locks it, and integration 1 with permission 1 frees it.
  const bool libera = Parametro(parametros, "UTILIZA_INTEGRACAO_OSGT").AsFloat() == 0 ||
                      Parametro(parametros, "OSGT_PERMITE_EDITAR_CONTAINER").AsFloat() == 1;
  for (QWidget* controle : {static_cast<QWidget*>(B_Novo), static_cast<QWidget*>(B_Grava),
                            static_cast<QWidget*>(Panel1), static_cast<QWidget*>(b_adiciona),
                            static_cast<QWidget*>(b_exclui), static_cast<QWidget*>(b_altera)})
    controle->setEnabled(libera);
  HabilitaAlteraItem();
  for (ui::MenuItem* item : {Novo1, Grava1})
    if (item) item->setEnabled(libera);
  for (ui::TabSheet* aba : {TabSheet2, TabSheet3, TabSheet4, tabShiping}) aba->setEnabled(libera);
}

void TF_OrdemVendaExportacaoDetalheContainer::HabilitaExportacaoIndireta(bool habilita) {
  for (QWidget* controle : {static_cast<QWidget*>(GroupBox2), static_cast<QWidget*>(B_IncluiNota),
                            static_cast<QWidget*>(B_ExcluiNota)})
    controle->setEnabled(habilita);
  for (QAction* item : pmExportIndireta->actions()) item->setEnabled(habilita);
  // The supplier has a rule of its own: marking the container is not enough, no note may be linked
  // yet.
  HabilitaFornecedor();
}

// The notes linked are notes of this supplier, so it stays as it is while
// any is linked.
void TF_OrdemVendaExportacaoDetalheContainer::HabilitaFornecedor() {
  // Notes that have not been opened count as none linked. Example: marked as indirect export with
  // two notes linked, the supplier is closed; with the last note removed it opens on the next
  // call.
  const bool aberto = Campo("EXPORTACAO_INDIRETA").AsString() == "1" &&
                      (!Q_ExportIndireta.Active() || Q_ExportIndireta.IsEmpty());
  Colore(DBEditFornecedor, aberto);
  b_Fornecedor->setEnabled(aberto);
}

// Runs on show and on each click of the group. The radio index decides: 0 is local stuffing, where
// the warehouse, carrier and plate edits and their searches are not offered.
void TF_OrdemVendaExportacaoDetalheContainer::AtualizaTipoEstufagem() {
  const int indice = cxDBRadioGroup1->ItemIndex();
  const bool local = indice == 0;
  for (QWidget* controle : {static_cast<QWidget*>(DBEdit2), static_cast<QWidget*>(DBEdit10),
                            static_cast<QWidget*>(DBEdit11)})
    Colore(controle, !local);
  SpeedButton1->setEnabled(!local);
  SpeedButton3->setEnabled(!local);
  if (!local) Reabre(editor_.Q_VerificaProduto, {{"ID_CONTAINER", Campo("ID_CONTAINER").Value()}});
  // The description is written only while the container is being edited, as the form may also be
  // just showing it.
  if (Editing(editor_.Q_Container))
    Campo("DESC_TIPO_ESTUFAGEM").SetAsString(local ? "Local" : indice == 1 ? "Armazem" : "Ambos");
  // Of a billed container the quantity is hidden only for warehouse
  // stuffing, whatever was shipped; otherwise it shows for local stuffing.
  const bool faturado = !Campo("NUMERO_NOTA").IsNull() && Campo("NUMERO_NOTA").AsString() != "0";
  DBTVContainerProdutoDetalhe->ColumnByField("QUANTIDADE")
      ->SetVisible(faturado ? indice != 1 && indice != 2 : local);
  AplicaColunaExpedir();
}

void TF_OrdemVendaExportacaoDetalheContainer::HabilitaBotoesProduto() {
  const bool semNotas = Campo("NUMERO_NOTA").IsNull() && Campo("NOTA_SAIDA").IsNull();
  // B_Grava's state stands for the integration lock, so AplicaTravaIntegracao must have run
  // before.
  const bool libera = B_Grava->isEnabled();
  b_adiciona->setEnabled(semNotas && libera);
  b_exclui->setEnabled(semNotas && libera);
  HabilitaAlteraItem();
}

void TF_OrdemVendaExportacaoDetalheContainer::HabilitaAlteraItem() {
  // Active is asked before IsEmpty because AplicaTravaIntegracao calls this before FormShow has
  // reopened the lines.
  b_altera->setEnabled(Campo("SEQUENCIAL_PEDIDO").IsNull() && Q_ContainerProduto.Active() &&
                       !Q_ContainerProduto.IsEmpty());
}

// Asks the database afresh on each call, so a status changed elsewhere is seen. A container
// without an order gives no row and counts as not billed; only status F counts as billed.
bool TF_OrdemVendaExportacaoDetalheContainer::PedidoFaturado() {
  Reabre(Q_Consulta_Pedido, {{"id_container", Campo("ID_CONTAINER").Value()}});
  return !Q_Consulta_Pedido.IsEmpty() && Q_Consulta_Pedido.FieldByName("SITUACAO").AsString() == "F";
}

// The billing extras stay open unless a negotiated exchange is released
// and its shipping order billed.
void TF_OrdemVendaExportacaoDetalheContainer::AplicaCambioEFrete() {
  // The query runs only if the two tests before it hold. Example: a negotiated exchange with a
  // release date stays open while the order is not in status F.
  const bool travado =
      Campo("CAMBIO").AsString() == "N" && !Campo("DATA_LIBERACAO_EXPEDICAO").IsNull() && PedidoFaturado();
  for (QWidget* controle : {static_cast<QWidget*>(cxDBDateEdit2), static_cast<QWidget*>(DBEdit15),
                            static_cast<QWidget*>(DBCheckDestacaValoresNota), static_cast<QWidget*>(DBEdtValorFrete),
                            static_cast<QWidget*>(DBEdit17)})
    Colore(controle, !travado);
}

void TF_OrdemVendaExportacaoDetalheContainer::AplicaTituloPagar() {
  const bool temFrete = Campo("FRETE_COMPANHIA").AsFloat() > 0;
  for (QWidget* controle : {static_cast<QWidget*>(Label18), static_cast<QWidget*>(Label24),
                            static_cast<QWidget*>(DBText8), static_cast<QWidget*>(DBText9)})
    controle->setVisible(temFrete);
  if (!temFrete) return;
  Reabre(Q_TituloPagar, {{"id_container", Campo("ID_CONTAINER").Value()}});
  if (Q_TituloPagar.IsEmpty()) return;
  // The two texts are bound to container fields, so the title's data is copied there to appear.
  Campo("NUMERO_TITULO").SetValue(Q_TituloPagar.FieldByName("NUMERO_TITULO").Value());
  Campo("DATA_VENCIMENTO").SetValue(Q_TituloPagar.FieldByName("DATA_VENCIMENTO").Value());
}

// Open only for a negotiated exchange, index 0. Before release that is enough; after release the
// order must not be billed yet. In the other cases PedidoFaturado is not asked.
void TF_OrdemVendaExportacaoDetalheContainer::AplicaDataCambio() {
  bool aberta = cxDBRadioGroup2->ItemIndex() == 0;
  if (aberta && !Campo("DATA_LIBERACAO_EXPEDICAO").IsNull()) aberta = !PedidoFaturado();
  Colore(cxDBDateEdit2, aberta);
  Colore(DBEdit15, aberta);
}

void TF_OrdemVendaExportacaoDetalheContainer::cxDBRadioGroup1Click() { AtualizaTipoEstufagem(); }
void TF_OrdemVendaExportacaoDetalheContainer::cxDBRadioGroup2Click() { AplicaDataCambio(); }

void TF_OrdemVendaExportacaoDetalheContainer::FormKeyDown(int& Key, Qt::KeyboardModifiers) {
  // F3 works for the edit that has the focus, by clicking its own button, so the key and the
  // button take the same path.
  if (Key != Qt::Key_F3) return;
  struct Tecla {
    QWidget* edit;
    ui::SpeedButton* botao;
  };
  // DBEdit2KeyDown, DBEdit10KeyDown, DBEditFornecedorKeyDown
  for (const Tecla& tecla : {Tecla{DBEdit2, SpeedButton1}, Tecla{DBEdit10, SpeedButton3},
                             Tecla{DBEditFornecedor, b_Fornecedor}})
    if (tecla.edit->hasFocus()) tecla.botao->Click();
}

namespace {

// The search of `pesquisa` from its edit; a choice goes into the container
// and runs the edit's exit at once.
void Pesquisar(dataset::DataSet& container, QWidget* edit, const Pesquisa& pesquisa, std::function<void()> sai) {
  edit->setFocus();
  const Variant escolhido = forms::F_PesquisaGlobal5->Open(pesquisa.sql, 1, 2, 3, forms::pgWordSearch, "");
  if (escolhido.IsNull()) return;
  // A choice is written only to a row in editing, and the dialog may be showing one that is not in
  // editing yet.
  if (!Editing(container)) container.Edit();
  container.FieldByName(pesquisa.campo).SetValue(escolhido);
  // Setting the field from code does not leave the edit, so the exit has to be run by hand to
  // fetch the name and check the party.
  sai();
}

}  // namespace

void TF_OrdemVendaExportacaoDetalheContainer::SpeedButton1Click() {
  Pesquisar(editor_.Q_Container, DBEdit2, kArmazemDoContainer, [this] { DBEdit2Exit(); });
}
void TF_OrdemVendaExportacaoDetalheContainer::SpeedButton3Click() {
  Pesquisar(editor_.Q_Container, DBEdit10, kTransportadoraDoContainer, [this] { DBEdit10Exit(); });
}
void TF_OrdemVendaExportacaoDetalheContainer::b_FornecedorClick() {
  Pesquisar(editor_.Q_Container, DBEditFornecedor, kFornecedor, [this] { DBEditFornecedorExit(); });
}
// Leaving the edit and choosing in the search both end here, so a typed code and a picked one get
// the same name lookup and check.
void TF_OrdemVendaExportacaoDetalheContainer::DBEdit2Exit() { Sai(editor_.Q_Container, kArmazemDoContainer); }
void TF_OrdemVendaExportacaoDetalheContainer::DBEdit10Exit() { Sai(editor_.Q_Container, kTransportadoraDoContainer); }
void TF_OrdemVendaExportacaoDetalheContainer::DBEditFornecedorExit() { Sai(editor_.Q_Container, kFornecedor); }

// The edit being left runs its exit; a certificate or mark being typed is
// kept with the container.
void TF_OrdemVendaExportacaoDetalheContainer::B_GravaClick() {
  DBEdit1->setFocus();
  // Posting fires their AfterPost, which writes them before the container is saved. A mark refused
  // by its BeforePost aborts here, and the container is then not saved.
  for (dataset::Query* filhos : {&Q_ContainerCertificado, &Q_ShipingMarks})
    if (Editing(*filhos)) filhos->Post();
  RecordProtocol::B_GravaClick();
}

// "Sair" and Esc check the exchange first; once refused, the next one leaves.
void TF_OrdemVendaExportacaoDetalheContainer::B_SairClick() {
  SaiConferindo([this] { editor_.validaCambio(editor_.Q_Container); });
}

// The check of closing, after the base close question: an indirect-export
// container needs an entry note. Refused once, the next way out of the
// showing leaves with the close question alone (ConfereSaida).
bool TF_OrdemVendaExportacaoDetalheContainer::NotasExportacaoIndiretaInformadas() {
  // Either reason is enough to pass the check: the container is not an indirect export, or it has
  // at least one linked note.
  if (Campo("EXPORTACAO_INDIRETA").AsString() != "1" || !Q_ExportIndireta.IsEmpty()) return true;
  ui::MessageDlg(
      "Este Container está marcado como Exportação Indireta e não foi informado nenhuma Nota de Entrada! Por favor, "
      "verifique!",
      ui::mtError, {ui::mbOK});
  return false;
}

}  // namespace duvka::exportorder
