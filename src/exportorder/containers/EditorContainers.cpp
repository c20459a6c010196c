// The containers of the invoices, second level of the "Invoices" grid: their
// defaults, the rules of a posted container (stuffing type, warehouse data,
// indirect-export supplier, inactive carrier or supplier, exchange), the
// warehouse and transport columns that the stuffing type opens or locks, the
// look-ups of warehouse, remittance note and carrier, and the move and copy
// buttons. Each container is written as soon as it is posted or deleted.
#include "data/U_DUVKA.h"
#include "data/U_DataModule_Library.h"
#include "exportorder/ComandosAtualizacao.h"
#include "exportorder/EditorSupport.h"
#include "exportorder/editor/U_OrdemVendaExportacaoDetalhe.h"
#include "forms/base/C_PesquisaGlobal5.h"
#include "platform/dataset/Errors.h"
#include "platform/dataset/Transaction.h"
#include "platform/ui/application/Dialogs.h"

namespace duvka::exportorder {
namespace {

using dataset::Variant;

// Reads the containers of all invoices of the order. Only the invoice is an inner join; the outer
// joins keep a container that has no warehouse, remittance note, carrier, sales order or freight
// title yet. Driver, trailer and the vehicle of the loading are reached through the sales order
// and its romaneio. INICIOU_EXPEDICAO is a count of lots, not a yes or no. NUMERO_NOTA joins the
// notes of the sales order, cut at 100 characters, and its being empty is what keeps the product
// columns open.
constexpr const char* kContainer =
    "SELECT /*PROG# 7313*/ C.ID_CONTAINER, C.ID_INVOICE, C.NUMERO_CONTAINER, C.DATA_CARREGAMENTO, C.LACRE, C.LACRE_SIF,\n"
    "       C.NUMERO_SD, C.NUMERO_RE, C.DATA_TAXA_CAMBIO, C.VALOR_TAXA_CAMBIO, C.VALOR_PREVISTO, C.DATA_PREVISTA,\n"
    "       C.VALOR_ADIANTAMENTO, C.DATA_ADIANTAMENTO, C.SEQUENCIAL_TITULO_ADIANTAMENTO, C.SEQUENCIAL_PEDIDO,\n"
    "       C.DATA_LIBERACAO_EXPEDICAO, C.USUARIO_LIBERACAO_EXPEDICAO, C.OBSERVACAO_EXPEDICAO, C.VALOR_FRETE,\n"
    "       C.TIPO_ESTUFAGEM, C.ID_ARMAZEM_EXPORTACAO, C.SEQUENCIAL_NOTA_REMESSA, C.SEQUENCIAL_TRANSPORTADORA,\n"
    "       C.PLACA_VEICULO, C.CERTIFICADO_SANITARIO1, C.CERTIFICADO_SANITARIO2, C.CERTIFICADO_SANITARIO3,\n"
    "       C.CERTIFICADO_SANITARIO4, C.NUMERO_RIEX, C.SD_RE_DIFERENTE_INVOICE, C.DATA_SAIDA_ARMAZEM, C.CAMBIO,\n"
    "       C.FRETE_COMPANHIA, C.TITULO_PAGAR_FRETE, C.SITUACAO, C.MARCA, C.DATA_ABATE, C.DATA_PRODUCAO,\n"
    "       C.DATA_VALIDADE, C.VALOR_SEGURO, NVL(C.DESTACA_FRETE_SEGURO_NOTA, 0) DESTACA_FRETE_SEGURO_NOTA,\n"
    "       C.FATURAMENTO_ANTECIPADO, C.EXPORTACAO_INDIRETA, C.CODIGO_FORNECEDOR_IND, C.DATA_PRODUCAO_FINAL,\n"
    "       C.DATA_VALIDADE_FINAL, C.DATA_ABATE_FINAL,\n"
    "       TA.data_baixa DATA_FECHAMENTO,\n"
    "       duvka_fin.pkg_titulo_pagar.valor_pago(C.SEQUENCIAL_TITULO_ADIANTAMENTO) VALOR_FECHAMENTO,\n"
    "       (SELECT COUNT(*) FROM duvka_ven.item_pedido_lote L, duvka_ven.item_pedido IP\n"
    "         WHERE L.sequencial_item_pedido = IP.sequencial_item_pedido\n"
    "           AND IP.sequencial_pedido = C.SEQUENCIAL_PEDIDO) INICIOU_EXPEDICAO,\n"
    "       DECODE(C.SEQUENCIAL_PEDIDO, NULL, NULL,\n"
    "              (SELECT SUBSTR(WM_CONCAT(DISTINCT N.nota_saida), 1, 100) FROM duvka_mat.nota_saida N\n"
    "                WHERE N.sequencial_pedido = C.SEQUENCIAL_PEDIDO)) NUMERO_NOTA,\n"
    "       A.nome DESCRICAO_ARMAZEM, NR.nota_saida NOTA_SAIDA, T.razao_social RAZAO_SOCIAL_TRANSPORTADORA,\n"
    "       DECODE(C.TIPO_ESTUFAGEM, 'L', 'Local', 'T', 'Armazem', 'Ambos') DESC_TIPO_ESTUFAGEM,\n"
    "       R.placa_veiculo PLACA_VEICULO_CONTAINER, TR.razao_social RAZAO_TRANSPORTADORA_CONTAINER,\n"
    "       M.nome MOTORISTA, R.placa_carreta PLACA_CARRETA, I.modo_transporte MODO_TRANSPORTE,\n"
    "       TF.numero_titulo NUMERO_TITULO, TF.data_vencimento DATA_VENCIMENTO,\n"
    "       DECODE(C.SITUACAO, 'F', 'Faturado', 'C', 'Cancelado', 'D', 'Devolvido', 'Aberto') DESCRICAO_SITUACAO,\n"
    "       F.razao_social RAZAO_FORNECEDOR_IND\n"
    "  FROM duvka_ven.container C, duvka_ven.invoice I, duvka_fin.titulo_pagar TA, duvka_ven.armazem_exportacao A,\n"
    "       duvka_mat.nota_saida NR, duvka_ven.transportadora T, duvka_ven.pedido P, duvka_ven.romaneio R,\n"
    "       duvka_ven.transportadora TR, duvka_rh.funcionario M, duvka_fin.titulo_pagar TF, duvka_mat.fornecedor F\n"
    " WHERE I.id_invoice = C.ID_INVOICE\n"
    "   AND I.id_ordem_venda = :id_ordem_venda\n"
    "   AND TA.sequencial_titulo_pagar (+) = C.SEQUENCIAL_TITULO_ADIANTAMENTO\n"
    "   AND A.id_armazem_exportacao (+) = C.ID_ARMAZEM_EXPORTACAO\n"
    "   AND NR.sequencial_nota_saida (+) = C.SEQUENCIAL_NOTA_REMESSA\n"
    "   AND T.sequencial_transportadora (+) = C.SEQUENCIAL_TRANSPORTADORA\n"
    "   AND P.sequencial_pedido (+) = C.SEQUENCIAL_PEDIDO\n"
    "   AND R.sequencial_romaneio (+) = P.sequencial_romaneio\n"
    "   AND TR.sequencial_transportadora (+) = R.sequencial_transportadora\n"
    "   AND M.codigo_funcionario (+) = R.codigo_motorista\n"
    "   AND TF.sequencial_titulo_pagar (+) = C.TITULO_PAGAR_FRETE\n"
    "   AND F.codigo_fornecedor (+) = C.CODIGO_FORNECEDOR_IND\n"
    " ORDER BY C.ID_INVOICE, C.ID_CONTAINER";

// The columns written, in the insert's order after the key; the six dates
// are written by the insert alone.
constexpr bool kSoNaInclusao = true;
// Only columns of CONTAINER itself may stand here; descriptions from the joined tables are for
// display. SITUACAO, SEQUENCIAL_PEDIDO, the release columns and the two title keys are read but
// left out, so posting a container in this grid does not write over them.
constexpr ColunaGravada kColunasGravadas[] = {
    "ID_INVOICE", "NUMERO_CONTAINER", "DATA_CARREGAMENTO", "LACRE", "LACRE_SIF", "NUMERO_SD", "NUMERO_RE",
    "DATA_TAXA_CAMBIO", "VALOR_TAXA_CAMBIO", "VALOR_PREVISTO", "DATA_PREVISTA", "VALOR_ADIANTAMENTO",
    "DATA_ADIANTAMENTO", "OBSERVACAO_EXPEDICAO", "TIPO_ESTUFAGEM", "ID_ARMAZEM_EXPORTACAO", "SEQUENCIAL_NOTA_REMESSA",
    "SEQUENCIAL_TRANSPORTADORA", "PLACA_VEICULO", "CERTIFICADO_SANITARIO1", "CERTIFICADO_SANITARIO2",
    "CERTIFICADO_SANITARIO3", "CERTIFICADO_SANITARIO4", "NUMERO_RIEX", "SD_RE_DIFERENTE_INVOICE", "VALOR_FRETE",
    "DATA_SAIDA_ARMAZEM", "CAMBIO", "FRETE_COMPANHIA", "MARCA",
    {"DATA_ABATE", nullptr, kSoNaInclusao}, {"DATA_PRODUCAO", nullptr, kSoNaInclusao},
    {"DATA_VALIDADE", nullptr, kSoNaInclusao},
    "VALOR_SEGURO", "DESTACA_FRETE_SEGURO_NOTA", "FATURAMENTO_ANTECIPADO", "EXPORTACAO_INDIRETA",
    "CODIGO_FORNECEDOR_IND",
    {"DATA_ABATE_FINAL", nullptr, kSoNaInclusao}, {"DATA_PRODUCAO_FINAL", nullptr, kSoNaInclusao},
    {"DATA_VALIDADE_FINAL", nullptr, kSoNaInclusao}};

// Counts the lines stored in the database, not those still in a form's cache. A COUNT without
// grouping returns one row even for a container without lines, so its users read QUANTIDADE
// without testing for an empty result.
constexpr const char* kVerificaProduto =
    "SELECT /*PROG# 7313*/ COUNT(1) QUANTIDADE FROM DUVKA_VEN.CONTAINER_PRODUTO WHERE ID_CONTAINER = :ID_CONTAINER";

constexpr const char* kPesquisaArmazem =
    "select /*PRG# 7313*/ t.id_armazem_exportacao \"Código\", t.Nome \"Armazem Exportação\" from "
    "duvka_ven.armazem_exportacao t";
// Ends where the order's key belongs; the caller adds the key and then the warehouse condition.
// The note's own key is the sixth column, and that position is what the caller passes as the
// result. Moving a column here means changing that number.
constexpr const char* kPesquisaNotaRemessa =
    "SELECT /*PRG# 7313*/ n.nota_saida \"Nota Saída\",  n.Data_Emissao \"Emissão\", n.sequencial_pedido \"Pedido\", "
    "n.codigo_cliente \"Cliente\", c.razao_social \"Razão Social\", n.sequencial_nota_saida \"Código\"   FROM "
    "duvka_mat.nota_saida n, duvka_fin.cliente c, duvka_ven.remessa_armazenagem r  WHERE n.codigo_cliente = "
    "c.codigo_cliente AND r.sequencial_pedido = n.sequencial_pedido AND r.id_ordem_venda = ";
// Inactive carriers are listed too; they are refused later, by the column's validation or by
// Q_ContainerBeforePost.
constexpr const char* kPesquisaTransportadora =
    "SELECT /*PRG# 7313*/ t.sequencial_transportadora \"Transportadora\", t.razao_social \"Razão Social\" FROM "
    "duvka_ven.transportadora t ";

// A code of the container and the description that goes with it: `coluna`
// of `tabela` keyed by `chave`.
struct Descricao {
  // Field of the container that holds the key and is written to the table.
  const char* campo;
  // Field that shows the text; it comes from a join and is not among the columns written.
  const char* descricao;
  const char* tabela;
  const char* coluna;
  const char* chave;
};
constexpr Descricao kArmazem{"ID_ARMAZEM_EXPORTACAO", "DESCRICAO_ARMAZEM", "duvka_ven.armazem_exportacao", "nome",
                             "id_armazem_exportacao"};
// Here the user sees the note's number while the container stores its key, so the field shown in
// the grid is `descricao` and not `campo`.
constexpr Descricao kNotaRemessa{"SEQUENCIAL_NOTA_REMESSA", "NOTA_SAIDA", "DUVKA_MAT.NOTA_SAIDA", "NOTA_SAIDA",
                                 "SEQUENCIAL_NOTA_SAIDA"};
// Its table and key also serve the test for an inactive carrier, both when the code is typed and
// when the container is posted.
constexpr Descricao kTransportadora{"SEQUENCIAL_TRANSPORTADORA", "RAZAO_SOCIAL_TRANSPORTADORA",
                                    "duvka_ven.transportadora", "razao_social", "sequencial_transportadora"};

// Sets the description alone and leaves the code to the caller. The container must be in editing
// already, as nothing here puts it there.
void Descreve(dataset::DataSet& container, const Descricao& descricao, const Variant& codigo) {
  container.FieldByName(descricao.descricao)
      .SetValue(data::U_DUVKA::BuscaValor(descricao.tabela, descricao.coluna, descricao.chave, "", codigo));
}

// The search over `sql`; a choice (its column `resultado`) goes into the
// container with its description.
void Escolhe(dataset::DataSet& container, const std::string& sql, int resultado, const Descricao& descricao) {
  // Null means the search was closed without a choice: the container is left as it was and is not
  // put into editing.
  const Variant escolhido = forms::F_PesquisaGlobal5->Open(sql, resultado, 2, 3, forms::pgWordSearch, "");
  if (escolhido.IsNull()) return;
  if (!Editing(container)) container.Edit();
  // Code and description are set together, so the row does not show the name of the former choice
  // beside the new code.
  container.FieldByName(descricao.campo).SetValue(escolhido);
  Descreve(container, descricao, escolhido);
}

constexpr const char* kTransportadoraInativa =
    "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ";

// Pairs a description of the grid with the code stored. Q_ContainerBeforePost compares the text
// exactly, so a changed spelling would make the container fall to the default code.
struct TipoEstufagem {
  const char* descricao;
  const char* codigo;
};
// "Terceirizado", the grid's other choice, falls to 'A' as any other description.
constexpr TipoEstufagem kTiposEstufagem[] = {{"Local", "L"}, {"Armazem", "T"}};

// One column of the container level, used by the loop in PreparaContainers.
struct ColunaContainer {
  // Suffix of the component name, kept apart from the field because the two differ for
  // TIPO_ESTUFAGEM and Column1.
  const char* nome;
  // Dataset field, and the name by which ColumnByField finds the column afterwards.
  const char* campo;
  const char* titulo;
  ui::EditorKind editor;
  const char* formato;
};

// The stuffing type is shown through its description field, so what the user picks there is text;
// the code is worked out from it when the container is posted.
constexpr ColunaContainer kColunasContainer[] = {
    {"ID_CONTAINER", "ID_CONTAINER", "ID_CONTAINER", ui::EditorKind::Text, nullptr},
    {"NUMERO_CONTAINER", "NUMERO_CONTAINER", "No. Container", ui::EditorKind::Text, nullptr},
    {"DATA_CARREGAMENTO", "DATA_CARREGAMENTO", "Data Estufagem", ui::EditorKind::Date, nullptr},
    {"TIPO_ESTUFAGEM", "DESC_TIPO_ESTUFAGEM", "Tipo Estufagem", ui::EditorKind::PickList, nullptr},
    {"ID_ARMAZEM_EXPORTACAO", "ID_ARMAZEM_EXPORTACAO", "Armazem", ui::EditorKind::Button, nullptr},
    {"DESCRICAO_ARMAZEM", "DESCRICAO_ARMAZEM", "Nome Armazem", ui::EditorKind::Text, nullptr},
    {"NOTA_SAIDA", "NOTA_SAIDA", "NF Remessa", ui::EditorKind::Button, nullptr},
    {"SEQUENCIAL_TRANSPORTADORA", "SEQUENCIAL_TRANSPORTADORA", "Transportadora", ui::EditorKind::Button, nullptr},
    {"RAZAO_SOCIAL_TRANSPORTADORA", "RAZAO_SOCIAL_TRANSPORTADORA", "Razão Social Transportadora", ui::EditorKind::Text,
     nullptr},
    {"PLACA_VEICULO", "PLACA_VEICULO", "Placa Veículo", ui::EditorKind::Text, nullptr},
    {"LACRE", "LACRE", "Lacre", ui::EditorKind::Text, nullptr},
    {"LACRE_SIF", "LACRE_SIF", "Lacre SIF", ui::EditorKind::Text, nullptr},
    {"DATA_TAXA_CAMBIO", "DATA_TAXA_CAMBIO", "Data Câmbio", ui::EditorKind::Date, nullptr},
    {"VALOR_TAXA_CAMBIO", "VALOR_TAXA_CAMBIO", "Valor Câmbio", ui::EditorKind::Text, ",0.0000;(,0.0000)"},
    {"OBSERVACAO_EXPEDICAO", "OBSERVACAO_EXPEDICAO", "Observação Expedição", ui::EditorKind::Memo, nullptr},
    {"VALOR_FRETE", "VALOR_FRETE", "Frete", ui::EditorKind::Text, ",0.000;(,0.000)"},
    {"SEQUENCIAL_PEDIDO", "SEQUENCIAL_PEDIDO", "Pedido Venda", ui::EditorKind::Text, nullptr},
    {"NUMERO_NOTA", "NUMERO_NOTA", "No. NF", ui::EditorKind::Text, nullptr},
    {"ID_INVOICE", "ID_INVOICE", "ID_INVOICE", ui::EditorKind::Text, nullptr},
    {"INICIOU_EXPEDICAO", "INICIOU_EXPEDICAO", "INICIOU_EXPEDICAO", ui::EditorKind::Text, nullptr},
    {"Column1", "DESCRICAO_SITUACAO", "Situação", ui::EditorKind::Text, nullptr},
};

}  // namespace

// DTVInvoice, cxStyle15, the two buttons and the menu must exist before this runs, and
// PreparaContainerProdutos has to follow it, as it hangs its view under DTVContainer.
void TF_OrdemVendaExportacaoDetalhe::PreparaContainers() {
  Q_Container.SQL.SetText(kContainer);
  Q_Container.CachedUpdates = true;
  Q_Container.UpdateObject = &Upd_Container;
  MontaAtualizacao(Upd_Container, "DUVKA_VEN.CONTAINER", "ID_CONTAINER", kColunasGravadas, "/*PROG# 7313*/");
  Q_VerificaProduto.SQL.SetText(kVerificaProduto);

  Q_Container.AfterOpen = [this](dataset::DataSet&) { Q_ContainerAfterOpen(); };
  Q_Container.BeforeInsert = [this](dataset::DataSet&) { Q_ContainerBeforeInsert(); };
  Q_Container.AfterInsert = [this](dataset::DataSet&) { Q_ContainerAfterInsert(); };
  // The split between the two Post events carries the write: the rules run before the post and can
  // still abort it, and the database is reached only in AfterPost, with a row that has passed
  // them.
  Q_Container.BeforePost = [this](dataset::DataSet&) { Q_ContainerBeforePost(); };
  Q_Container.AfterPost = [this](dataset::DataSet&) { Q_ContainerAfterPost(); };
  Q_Container.AfterDelete = [this](dataset::DataSet&) { Q_ContainerAfterDelete(); };
  Q_Container.AfterScroll = [this](dataset::DataSet&) { Q_ContainerAfterScroll(); };

  // Kept as a member because Q_ContainerAfterScroll and TravaColunasArmazem give it back to
  // columns long after the setup is over.
  cxStyle21 = new ui::GridStyle(this, "cxStyle21", ui::GridStyle::FromWindowsColor(16768991));
  DTVContainer = cxGrid1->AddView("DTVContainer", &DS_Container, DTVInvoice, "ID_INVOICE", "ID_INVOICE");
  DTVContainer->KeyField = "ID_CONTAINER";
  // New containers cannot be started by typing into the grid; editing, unlike in the product
  // level, is not switched off.
  DTVContainer->OptionsData.Inserting = false;
  DTVContainer->OptionsSelection.MultiSelect = true;
  DTVContainer->OptionsBehavior.GoToNextCellOnEnter = true;
  for (const ColunaContainer& coluna : kColunasContainer) {
    ui::ViewColumn* column =
        DTVContainer->AddColumn(QString("DTVContainer") + coluna.nome, coluna.campo, coluna.titulo);
    column->Properties.Kind = coluna.editor;
    if (coluna.formato) column->Properties.DisplayFormat = coluna.formato;
    // Every column gets this style first; the grey ones below then replace it, so the two steps
    // cannot change places.
    column->SetContentStyle(cxStyle21);
  }
  // Hidden but still needed: the view uses ID_CONTAINER as its key and ID_INVOICE to find its
  // place under the invoice.
  for (const char* oculta : {"ID_CONTAINER", "ID_INVOICE", "INICIOU_EXPEDICAO"})
    DTVContainer->ColumnByField(oculta)->SetVisible(false);
  for (const char* cinza : {"DESCRICAO_ARMAZEM", "SEQUENCIAL_PEDIDO", "NUMERO_NOTA"}) {
    DTVContainer->ColumnByField(cinza)->SetEditing(false);
    DTVContainer->ColumnByField(cinza)->SetContentStyle(cxStyle15);
  }
  for (const char* leitura : {"RAZAO_SOCIAL_TRANSPORTADORA", "DESCRICAO_SITUACAO"})
    DTVContainer->ColumnByField(leitura)->SetEditing(false);
  ui::ViewColumn* tipo = DTVContainer->ColumnByField("DESC_TIPO_ESTUFAGEM");
  tipo->Properties.Items = {"Local", "Terceirizado"};
  tipo->Properties.ImmediatePost = true;
  tipo->OnChange = [this](ui::ViewColumn&) { DTVContainerTIPO_ESTUFAGEMPropertiesChange(); };
  DTVContainer->ColumnByField("PLACA_VEICULO")->Properties.UpperCase = true;
  // Ties a column to the two methods of its look-up, so that the three look-ups are wired by one
  // loop.
  struct Busca {
    const char* campo;
    void (TF_OrdemVendaExportacaoDetalhe::*botao)();
    void (TF_OrdemVendaExportacaoDetalhe::*validacao)(const QString&);
  };
  for (const Busca& busca :
       {Busca{"ID_ARMAZEM_EXPORTACAO", &TF_OrdemVendaExportacaoDetalhe::DTVContainerID_ARMAZEM_EXPORTACAOPropertiesButtonClick,
              &TF_OrdemVendaExportacaoDetalhe::DTVContainerID_ARMAZEM_EXPORTACAOPropertiesValidate},
        Busca{"NOTA_SAIDA", &TF_OrdemVendaExportacaoDetalhe::DTVContainerNOTA_SAIDAPropertiesButtonClick,
              &TF_OrdemVendaExportacaoDetalhe::DTVContainerNOTA_SAIDAPropertiesValidate},
        Busca{"SEQUENCIAL_TRANSPORTADORA",
              &TF_OrdemVendaExportacaoDetalhe::DTVContainerSEQUENCIAL_TRANSPORTADORAPropertiesButtonClick,
              &TF_OrdemVendaExportacaoDetalhe::DTVContainerSEQUENCIAL_TRANSPORTADORAPropertiesValidate}}) {
    ui::ViewColumn* column = DTVContainer->ColumnByField(busca.campo);
    // The method pointer is copied into the lambda. `busca` refers to an element of a temporary
    // list that is gone when the loop ends, so capturing it by reference would leave the handler
    // with a dangling one.
    column->OnButtonClick = [this, botao = busca.botao](ui::ViewColumn& coluna) {
      // TravaColunasArmazem switches the buttons off for containers without warehouse data; the
      // test makes a click on such a button do nothing.
      if (coluna.Properties.ButtonEnabled) (this->*botao)();
    };
    column->OnValidate = [this, validacao = busca.validacao](ui::ViewColumn&, QString& valor) {
      (this->*validacao)(valor);
    };
  }
  DTVContainer->OnKeyDown = [this](int& key, Qt::KeyboardModifiers) { DTVContainerKeyDown(key); };
  DTVContainer->OnCanFocusRecord = [this](ui::GridView&, const ui::GridRecord& record, bool&) {
    DTVContainerCanFocusRecord(record);
  };

  b_MoverContainer->OnClick([this] { b_MoverContainerClick(); });
  b_CopiarContainer->OnClick([this] { b_CopiarContainerClick(); });
  // The menu entry and its shortcut go through MoverContainer1Click, which looks at the button
  // first, so they follow the enabled state set in Q_ContainerAfterScroll.
  pmInvoice->AddItem("MoverContainer1", "Mover Container", QKeySequence(Qt::CTRL | Qt::Key_M),
                     [this] { MoverContainer1Click(); });
  pmInvoice->AddItem("CopiarContainer1", "Copiar Container", QKeySequence(Qt::CTRL | Qt::Key_O),
                     [this] { CopiarContainer1Click(); });
}

// Reads by order, so the containers of every invoice are refreshed together and not just those of
// the invoice in focus.
void TF_OrdemVendaExportacaoDetalhe::ReabreContainer() {
  Reabre(Q_Container, {{"id_ordem_venda", Variant::Float(Campo("ID_ORDEM_VENDA").AsFloat())}});
}

void TF_OrdemVendaExportacaoDetalhe::Q_ContainerAfterOpen() {
  // With no containers the formats and masks are left unset; they are applied at an opening that
  // brings rows.
  if (Q_Container.IsEmpty()) return;
  Q_Container.FieldByName("VALOR_TAXA_CAMBIO").DisplayFormat = ",0.0000";
  for (const char* campo : {"VALOR_PREVISTO", "VALOR_ADIANTAMENTO", "VALOR_FECHAMENTO", "FRETE_COMPANHIA", "VALOR_SEGURO"})
    Q_Container.FieldByName(campo).DisplayFormat = ",0.00";
  Q_Container.FieldByName("VALOR_FRETE").DisplayFormat = ",0.000";
  // The masks below are taken from these parameters, so they have to be loaded by now.
  if (!Q_ParametroExportacao.Active()) buscaParametrosExp();
  Q_Container.FieldByName("NUMERO_RE").EditMask = Mascara(Q_ParametroExportacao, "MASCARA_NUMERO_RE");
  Q_Container.FieldByName("NUMERO_SD").EditMask = Mascara(Q_ParametroExportacao, "MASCARA_NUMERO_SD");
  const std::string mascara = Parametro(Q_ParametroExportacao, "MASCARA_NUMERO_CONTAINER").AsText();
  // The container number gets a mask only when one is configured; otherwise the field keeps the
  // one it has.
  if (!mascara.empty()) Q_Container.FieldByName("NUMERO_CONTAINER").EditMask = mascara;
}

// When the order is still being edited and has no container yet, it is stored before the first one
// is inserted. With containers already there this step is skipped.
void TF_OrdemVendaExportacaoDetalhe::Q_ContainerBeforeInsert() {
  if (OrdemEditando() && Q_Container.IsEmpty()) GravaOrdemEditada();
}

void TF_OrdemVendaExportacaoDetalhe::Q_ContainerAfterInsert() {
  auto campo = [this](const char* name) -> dataset::Field& { return Q_Container.FieldByName(name); };
  // The key is drawn from the sequence at the insert and not at the write, so it is known before
  // the container is stored and product lines can refer to it.
  campo("ID_CONTAINER").SetAsFloat(data::U_DUVKA::ProximoSequencial("duvka_ven.sq_container"));
  // The new container belongs to the invoice in focus at this moment.
  campo("ID_INVOICE").SetValue(Q_Invoice.FieldByName("ID_INVOICE").Value());
  // INICIOU_EXPEDICAO is a computed column the insert does not write; it is set so that the new
  // row has a value for the release button, which Q_ContainerAfterScroll decides from it.
  for (const char* zero : {"VALOR_TAXA_CAMBIO", "VALOR_PREVISTO", "VALOR_ADIANTAMENTO", "INICIOU_EXPEDICAO"})
    campo(zero).SetAsInteger(0);
  campo("TIPO_ESTUFAGEM").SetAsString("L");
  // The description has to be set along with the code: Q_ContainerBeforePost derives the code from
  // the text again, and an empty text would turn 'L' into 'A'.
  campo("DESC_TIPO_ESTUFAGEM").SetAsString("Local");
  for (const char* zero : {"SD_RE_DIFERENTE_INVOICE", "VALOR_FRETE"}) campo(zero).SetAsInteger(0);
  campo("CAMBIO").SetAsString("M");
  for (const char* zero : {"VALOR_SEGURO", "DESTACA_FRETE_SEGURO_NOTA", "FATURAMENTO_ANTECIPADO", "EXPORTACAO_INDIRETA"})
    campo(zero).SetAsInteger(0);
}

// First settles the code of the stuffing type, since the following rules depend on it, then clears
// or demands the warehouse data, and only then checks supplier, carrier and exchange. A failed
// rule aborts the post, so Q_ContainerAfterPost does not run and nothing is written.
void TF_OrdemVendaExportacaoDetalhe::Q_ContainerBeforePost() {
  auto campo = [this](const char* name) -> dataset::Field& { return Q_Container.FieldByName(name); };
  // Does not come back to the caller: the abort leaves the whole method, so the user sees one
  // message at a time and later rules may count on the earlier ones.
  auto erro = [](const char* mensagem) {
    ui::MessageDlg(mensagem, ui::mtError, {ui::mbOK});
    dataset::Abort();
  };
  // 'A' stands unless a description matches: "Local" gives 'L', "Armazem" gives 'T', while
  // "Terceirizado", "Ambos" or an empty text stay at 'A'.
  std::string codigo = "A";
  for (const TipoEstufagem& tipo : kTiposEstufagem)
    if (campo("DESC_TIPO_ESTUFAGEM").AsString() == tipo.descricao) codigo = tipo.codigo;
  campo("TIPO_ESTUFAGEM").SetAsString(codigo);
  // A container stuffed locally keeps no warehouse data. Clearing comes before the carrier check,
  // so a carrier left over from another stuffing type, even an inactive one, cannot block the
  // post. The seal is not cleared, as it is not part of the warehouse data.
  if (codigo == "L")
    for (const char* name : {"ID_ARMAZEM_EXPORTACAO", "DESCRICAO_ARMAZEM", "NOTA_SAIDA", "SEQUENCIAL_NOTA_REMESSA",
                             "SEQUENCIAL_TRANSPORTADORA", "RAZAO_SOCIAL_TRANSPORTADORA", "PLACA_VEICULO"})
      campo(name).Clear();
  // Asked for 'T' alone; a container of code 'A' may leave these four empty. The remittance note
  // is not demanded either, as the products can be entered without it.
  if (codigo == "T" && (Vazio(campo("ID_ARMAZEM_EXPORTACAO")) || Vazio(campo("SEQUENCIAL_TRANSPORTADORA")) ||
                        Vazio(campo("PLACA_VEICULO")) || Vazio(campo("LACRE"))))
    erro("Os campos: Armazenagem, Transportadora, Placa do Veículo e Lacre são obrigatórios! Verifique se todos "
         "estão preenchidos! ");
  if (campo("EXPORTACAO_INDIRETA").AsFloat() == 1 && Vazio(campo("CODIGO_FORNECEDOR_IND")))
    erro("Este Container está marcado como Exportação Indireta e não foi informado o Fornecedor! Por favor, "
         "verifique! ");
  const dataset::Field& transportadora = campo("SEQUENCIAL_TRANSPORTADORA");
  // Empty and 0 both count as no carrier, so the look-up of its status is made for a real code
  // only. The supplier below is treated the same way.
  if (!Vazio(transportadora) && transportadora.AsFloat() != 0 &&
      !ParteAtiva(kTransportadora.tabela, kTransportadora.chave, transportadora.Value()))
    erro(kTransportadoraInativa);
  const dataset::Field& fornecedor = campo("CODIGO_FORNECEDOR_IND");
  if (!Vazio(fornecedor) && fornecedor.AsFloat() != 0 &&
      !ParteAtiva("duvka_mat.fornecedor", "codigo_fornecedor", fornecedor.Value()))
    erro("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
  // Comes last, so the exchange rules see the row with its final stuffing code and with the
  // warehouse fields already cleared.
  validaCambio(Q_Container);
}

// The container and the lines of its remittance note are written together:
// when a line is refused, the container stays as it is stored, the note's
// number included, and the container form's lines are read again. A row
// posted in the grid then shows what is stored (so no later write takes its
// note alone); the container form's save puts its record back into editing
// itself. A container another user changed keeps what was typed.
void TF_OrdemVendaExportacaoDetalhe::Q_ContainerAfterPost() {
  // Taken before the write, as the recovery below needs it to read the form's lines again.
  const Variant container = Q_Container.FieldByName("ID_CONTAINER").Value();
  // Counted before the transaction starts, so the answer is about lines stored earlier and not
  // about those this post may add.
  Reabre(Q_VerificaProduto, {{"ID_CONTAINER", container}});
  const bool armazem = Q_Container.FieldByName("TIPO_ESTUFAGEM").AsString() == "T";
  // The note fills the container once: it must be a warehouse container with a note and without
  // stored lines. With 5 lines already stored, posting again finds a count of 5 and leaves them
  // alone, so the products are not entered twice.
  const bool daNota = armazem && Q_VerificaProduto.FieldByName("QUANTIDADE").AsInteger() == 0 &&
                      !Vazio(Q_Container.FieldByName("SEQUENCIAL_NOTA_REMESSA"));
  // Stays false when a transaction was already open, as in a save that wraps this post; undoing
  // the row is then left to whoever opened it.
  bool propria = false;
  try {
    dataset::Transaction transacao(*Q_Container.Connection());
    propria = transacao.Started();
    // The container goes first because the lines inserted next carry its key.
    Q_Container.ApplyUpdates();
    if (daNota) BuscaDadosProdutoNFRemessa();
    transacao.Commit();
  } catch (const dataset::ERecordChanged&) {
    throw;  // another user changed the container: the typing stays
  } catch (...) {
    if (daNota && Q_ContainerProdutoContainer) {
      dataset::Query& linhas = *Q_ContainerProdutoContainer;
      // A line refused in the middle of its post is still in editing, so it is cancelled before
      // the cache is emptied. The lines are then read again, because those applied earlier in the
      // loop would otherwise stay on screen although the transaction did not keep them.
      if (Editing(linhas)) linhas.Cancel();
      linhas.CancelUpdates();
      Reabre(linhas, {{"id_container", container}});
    }
    // Only a modified row has stored values to go back to; a newly inserted one is left as typed.
    // Without a transaction of its own the method does not touch the row.
    if (propria && Q_Container.GetUpdateStatus() == dataset::UpdateStatus::Modified) Q_Container.RevertRecord();
    // Passed on, so that the grid or the form that posted learns that the write failed.
    throw;
  }
  // Placed after the commit, so that a failed write leaves the changes pending in the cache and
  // not marked as stored.
  Q_Container.CommitUpdates();
  // Only for a warehouse container whose lines were not just taken from its note; for other
  // stuffing types the product level is not read again here.
  if (armazem && !daNota) ReabreContainerProduto();
  // Runs after a successful write only, since each failure above leaves the method by exception.
  RecalculaTotalInvoice();
}

// The row has already left the dataset; this sends the deletion to the database at once. If the
// database refuses it, the exception skips the two steps below, so the deletion stays pending and
// the invoice total is not recalculated.
void TF_OrdemVendaExportacaoDetalhe::Q_ContainerAfterDelete() {
  Q_Container.ApplyUpdates();
  Q_Container.CommitUpdates();
  RecalculaTotalInvoice();
}

// Sets button, editing and style of the four warehouse columns together. The note has its own flag
// because it can be locked while warehouse, carrier and plate stay open, namely when products were
// entered without a note.
void TF_OrdemVendaExportacaoDetalhe::TravaColunasArmazem(bool armazemAberto, bool notaAberta) {
  auto estado = [this](const char* campo, bool aberta) {
    ui::ViewColumn* column = DTVContainer->ColumnByField(campo);
    column->Properties.ButtonEnabled = aberta;
    column->PropertiesChanged();
    column->SetEditing(aberta);
    column->SetContentStyle(aberta ? cxStyle15 : cxStyle21);
  };
  for (const char* campo : {"ID_ARMAZEM_EXPORTACAO", "SEQUENCIAL_TRANSPORTADORA", "PLACA_VEICULO"})
    estado(campo, armazemAberto);
  estado("NOTA_SAIDA", notaAberta);
}

// Brings columns and buttons of both levels into line with the container in focus, so it must cope
// with an empty dataset: each field is read behind a test of `vazio`.
void TF_OrdemVendaExportacaoDetalhe::Q_ContainerAfterScroll() {
  // The event can fire while the grid is not built or the query is closed; there is nothing to
  // adjust then.
  if (!DTVContainer || !Q_Container.Active()) return;
  auto campo = [this](const char* name) -> dataset::Field& { return Q_Container.FieldByName(name); };
  const bool vazio = Q_Container.IsEmpty();
  b_MoverContainer->setEnabled(!vazio);
  b_CopiarContainer->setEnabled(!vazio);
  // NUMERO_NOTA is the invoice issued for the container's sales order, not the remittance note,
  // which is NOTA_SAIDA. Once it exists, the stuffing date and the product, quantity and price
  // columns are locked.
  const bool semNota = vazio || Vazio(campo("NUMERO_NOTA"));
  ui::ViewColumn* estufagem = DTVContainer->ColumnByField("DATA_CARREGAMENTO");
  estufagem->SetEditing(semNota);
  estufagem->SetContentStyle(semNota ? cxStyle21 : cxStyle15);

  ui::ViewColumn* estufado = DTVContainerProduto->ColumnByField("QUANTIDADE_EXPEDIDO");
  ui::ViewColumn* pesoEstufado = DTVContainerProduto->ColumnByField("PESO_EXPEDIDO");
  if (!vazio && campo("TIPO_ESTUFAGEM").AsString() == "T") {
    Reabre(Q_VerificaProduto, {{"ID_CONTAINER", campo("ID_CONTAINER").Value()}});
    const bool temProdutos = Q_VerificaProduto.FieldByName("QUANTIDADE").AsInteger() > 0;
    const bool temNota = !Vazio(campo("NOTA_SAIDA"));
    // The note can be chosen while the container has no products, and can still be changed when
    // the products go with a note. With products and no note it is locked, as a note chosen then
    // would not fill the container.
    TravaColunasArmazem(true, !temProdutos || temNota);
    // Stuffed quantity and weight are open to typing only when the products were entered without a
    // note; with one, they are the note's figures.
    if (temProdutos) {
      estufado->SetEditing(!temNota);
      pesoEstufado->SetEditing(!temNota);
    }
  } else {
    TravaColunasArmazem(false, false);
  }

  // The integration locks adding and deleting only if it is in use and neither of the two
  // permissions is given: 1, 0, 0 locks, while 1, 1, 0 or 1, 0, 1 does not.
  const bool integrada = Parametro(Q_ParametroExportacao, "UTILIZA_INTEGRACAO_OSGT").AsFloat() != 0 &&
                         Parametro(Q_ParametroExportacao, "OSGT_PERMITE_EDITAR_INVOICE").AsFloat() != 1 &&
                         Parametro(Q_ParametroExportacao, "OSGT_PERMITE_EDITAR_CONTAINER").AsFloat() != 1;
  const bool valorLivre = Parametro(Q_ParametroExportacao, "PERMITE_ALTERAR_VLR_CONTAINER").AsFloat() == 1;
  for (const char* produto : {"CODIGO_PRODUTO", "QUANTIDADE", "VALOR_UNITARIO_FOB", "VALOR"})
    DTVContainerProduto->ColumnByField(produto)->SetEditing(semNota);
  for (const char* preco : {"VALOR_UNITARIO_FOB", "VALOR"})
    DTVContainerProduto->ColumnByField(preco)->SetContentStyle(semNota && valorLivre ? nullptr : cxStyle15);
  ui::ViewColumn* produto = DTVContainerProduto->ColumnByField("CODIGO_PRODUTO");
  produto->Properties.ButtonEnabled = semNota;
  produto->PropertiesChanged();
  if (semNota) {
    b_adiciona->setEnabled(!integrada);
    b_exclui->setEnabled(!integrada);
  } else {
    // With an invoice issued, a product can no longer be added, hence the test of the focused
    // view, but adding at another level stays possible. Deleting is off at every level.
    b_adiciona->setEnabled(!integrada && cxGrid1->FocusedView() != DTVContainerProduto);
    b_exclui->setEnabled(false);
  }

  // There is no row to read from, so the release button is decided from four empty values.
  if (vazio) {
    setaBotaoLiberarExpedicao({}, {}, {}, {});
    return;
  }
  setaBotaoLiberarExpedicao(campo("TIPO_ESTUFAGEM").Value(), campo("INICIOU_EXPEDICAO").Value(),
                            campo("NUMERO_NOTA").Value(), campo("SEQUENCIAL_PEDIDO").Value());
}

// 'T' and 'A' open the warehouse columns; 'L' and an empty code lock them all, the note included.
void TF_OrdemVendaExportacaoDetalhe::DTVContainerTIPO_ESTUFAGEMPropertiesChange() {
  const std::string codigo = Q_Container.FieldByName("TIPO_ESTUFAGEM").AsString();
  if (codigo != "T" && codigo != "A") {
    TravaColunasArmazem(false, false);
    return;
  }
  Reabre(Q_VerificaProduto, {{"ID_CONTAINER", Q_Container.FieldByName("ID_CONTAINER").Value()}});
  // The note column opens only while no product line is stored, because a note fills an empty
  // container alone.
  TravaColunasArmazem(true, Q_VerificaProduto.FieldByName("QUANTIDADE").AsInteger() == 0);
}

void TF_OrdemVendaExportacaoDetalhe::DTVContainerID_ARMAZEM_EXPORTACAOPropertiesButtonClick() {
  Escolhe(Q_Container, kPesquisaArmazem, 1, kArmazem);
}

void TF_OrdemVendaExportacaoDetalhe::DTVContainerID_ARMAZEM_EXPORTACAOPropertiesValidate(const QString& DisplayValue) {
  // Only the name is looked up here, from the text typed. Empty text leaves the name as it stands.
  if (!DisplayValue.trimmed().isEmpty())
    Descreve(Q_Container, kArmazem, Variant::Text(DisplayValue.trimmed().toStdString()));
}

// Without a warehouse the search lists no note.
void TF_OrdemVendaExportacaoDetalhe::DTVContainerNOTA_SAIDAPropertiesButtonClick() {
  const dataset::Field& armazem = Q_Container.FieldByName("ID_ARMAZEM_EXPORTACAO");
  // The key is pasted into the text, so an empty warehouse needs a word in its place to keep the
  // statement valid. A comparison with NULL is never true in SQL, which is why the list then stays
  // empty. The 6 picks the note's key, and Escolhe turns it into the number shown.
  Escolhe(Q_Container,
          std::string(kPesquisaNotaRemessa) + Campo("ID_ORDEM_VENDA").Value().AsText() +
              "   AND r.Id_Armazem_Exportacao = " + (Vazio(armazem) ? "NULL" : armazem.Value().AsText()),
          6, kNotaRemessa);
}

void TF_OrdemVendaExportacaoDetalhe::DTVContainerNOTA_SAIDAPropertiesValidate(const QString& DisplayValue) {
  // Emptying the cell is how a note is removed: key and number go together, or the key would still
  // be stored behind an empty cell.
  if (DisplayValue.trimmed().isEmpty()) {
    Q_Container.FieldByName("SEQUENCIAL_NOTA_REMESSA").Clear();
    Q_Container.FieldByName("NOTA_SAIDA").Clear();
  }
  const dataset::Field& nota = Q_Container.FieldByName("SEQUENCIAL_NOTA_REMESSA");
  // The number is written again from the stored key, so a number typed by hand does not choose
  // another note; that is done through the search.
  if (!Vazio(nota)) Descreve(Q_Container, kNotaRemessa, nota.Value());
}

void TF_OrdemVendaExportacaoDetalhe::DTVContainerSEQUENCIAL_TRANSPORTADORAPropertiesButtonClick() {
  Escolhe(Q_Container, kPesquisaTransportadora, 1, kTransportadora);
}

void TF_OrdemVendaExportacaoDetalhe::DTVContainerSEQUENCIAL_TRANSPORTADORAPropertiesValidate(
    const QString& DisplayValue) {
  // The code is trimmed once and used in that form for both look-ups. Empty text ends the check
  // without touching the name.
  const QString codigo = DisplayValue.trimmed();
  if (codigo.isEmpty()) return;
  const Variant chave = Variant::Text(codigo.toStdString());
  // A refused carrier's name is never shown beside the code kept.
  if (codigo.toDouble() != 0 && !ParteAtiva(kTransportadora.tabela, kTransportadora.chave, chave)) {
    ui::MessageDlg(kTransportadoraInativa, ui::mtError, {ui::mbOK});
    // Leaves before Descreve, so the name in the row still belongs to the carrier it had.
    dataset::Abort();
  }
  Descreve(Q_Container, kTransportadora, chave);
}

// Left closes and right opens the container's products. A standard exception raised by either is
// swallowed, so the key then simply has no effect. `Key` is not changed, so the arrow keeps
// whatever other meaning the grid gives it.
void TF_OrdemVendaExportacaoDetalhe::DTVContainerKeyDown(int& Key) {
  try {
    if (Key == Qt::Key_Left) RecordContainer.Collapse(true);
    if (Key == Qt::Key_Right) RecordContainer.Expand(true);
  } catch (const std::exception&) {
  }
}

// A move changes the container's invoice: the update right is asked at the click.
void TF_OrdemVendaExportacaoDetalhe::b_MoverContainerClick() {
  ConfereDireito(forms::RecordChange::Update);
  // The right is checked before the window is shown, and a window that was not created is passed
  // over without a message.
  if (F_OrdemVendaExportacaoDetalheMoverContainer) F_OrdemVendaExportacaoDetalheMoverContainer->ShowModal();
}

// A copy inserts containers and their lines: the insert right is asked at the click.
void TF_OrdemVendaExportacaoDetalhe::b_CopiarContainerClick() {
  ConfereDireito(forms::RecordChange::Insert);
  if (F_OrdemVendaExportacaoDetalheCopiarContainer) F_OrdemVendaExportacaoDetalheCopiarContainer->ShowModal();
}

void TF_OrdemVendaExportacaoDetalhe::MoverContainer1Click() {
  // A menu entry or shortcut can be used while the button is disabled, for instance with no
  // container in the order; the test keeps both ways in under the same rule.
  if (b_MoverContainer->isEnabled()) b_MoverContainer->Click();
}

void TF_OrdemVendaExportacaoDetalhe::CopiarContainer1Click() {
  // Same rule as for the move: the click goes through the button, so the insert right is asked
  // here too.
  if (b_CopiarContainer->isEnabled()) b_CopiarContainer->Click();
}

}  // namespace duvka::exportorder
