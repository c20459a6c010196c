/*
 * Builds a small database and a form that shows it as nested tables, for tests whose edits must
 * reach real SQL. The queries load their tables whole, and the views in InvoiceGridForm pair
 * detail rows with master rows through ID_INVOICE and ID_CONTAINER. A cell edit goes into the
 * view's query, and posting it runs the handler set by Prepare, which sends the change to the
 * server. The form is given pointers into InvoiceData, which must be created first and outlive it.
 */
#pragma once
// An export order's invoices, their containers and the containers' products
// on the embedded server, each in a cached-update query whose update object
// writes at once after a post or delete, shown in one three-level grid.
#include <QWidget>

#include "platform/dataset/Query.h"
#include "platform/sql/Database.h"
#include "platform/ui/dataaware/DataSource.h"
#include "platform/ui/grid/Grid.h"
#include "ui_InvoiceTab.h"

namespace duvka::ui::test {

struct InvoiceData {
  InvoiceData() {
    // The rows cover uneven cases: invoice 1 has three containers and invoice 2 one, container 12
    // has no products, and its 'Ambos' is not among the form's pick-list items. The invoices add
    // up to 1750.5 and the products of container 10 to 1200 + 800.5 = 2000.5.
    conn.ExecuteScript(
        "CREATE TABLE DUVKA_VEN.INVOICE (ID_INVOICE NUMBER(10) PRIMARY KEY, NUMERO_INVOICE VARCHAR2(20), "
        "VALOR_MOEDA_VENDA NUMBER(14,2));\n"
        "CREATE TABLE DUVKA_VEN.CONTAINER (ID_CONTAINER NUMBER(10) PRIMARY KEY, ID_INVOICE NUMBER(10), "
        "NUMERO_CONTAINER VARCHAR2(20), DESC_TIPO_ESTUFAGEM VARCHAR2(20), LIBERADO VARCHAR2(1));\n"
        "CREATE TABLE DUVKA_VEN.CONTAINER_PRODUTO (ID_CONTAINER_PRODUTO NUMBER(10) PRIMARY KEY, "
        "ID_CONTAINER NUMBER(10), CODIGO_PRODUTO NUMBER(10), DESCRICAO VARCHAR2(40), QUANTIDADE NUMBER(14,3));\n"
        "INSERT INTO DUVKA_VEN.INVOICE VALUES (1, '41/EX', 1500.5);\n"
        "INSERT INTO DUVKA_VEN.INVOICE VALUES (2, '42/EX', 250);\n"
        "INSERT INTO DUVKA_VEN.CONTAINER VALUES (10, 1, 'MSKU 100001', 'Local', '1');\n"
        "INSERT INTO DUVKA_VEN.CONTAINER VALUES (11, 1, 'MSKU 100002', 'Local', '0');\n"
        "INSERT INTO DUVKA_VEN.CONTAINER VALUES (12, 1, 'MSKU 100003', 'Ambos', '0');\n"
        "INSERT INTO DUVKA_VEN.CONTAINER VALUES (20, 2, 'TGHU 200001', 'Local', '1');\n"
        "INSERT INTO DUVKA_VEN.CONTAINER_PRODUTO VALUES (100, 10, 501, 'Picanha', 1200);\n"
        "INSERT INTO DUVKA_VEN.CONTAINER_PRODUTO VALUES (101, 10, 502, 'Contrafilé', 800.5);\n"
        "INSERT INTO DUVKA_VEN.CONTAINER_PRODUTO VALUES (110, 11, 501, 'Picanha', 300);\n"
        "INSERT INTO DUVKA_VEN.CONTAINER_PRODUTO VALUES (200, 20, 503, 'Alcatra', 950);\n");
    // The key is passed apart from the other columns: Prepare puts it into the INSERT itself, so
    // listing it again would name it twice.
    Prepare(Q_Invoice, Upd_Invoice, "INVOICE", "ID_INVOICE", {"NUMERO_INVOICE", "VALOR_MOEDA_VENDA"});
    Prepare(Q_Container, Upd_Container, "CONTAINER", "ID_CONTAINER",
            {"ID_INVOICE", "NUMERO_CONTAINER", "DESC_TIPO_ESTUFAGEM", "LIBERADO"});
    Prepare(Q_ContainerProduto, Upd_ContainerProduto, "CONTAINER_PRODUTO", "ID_CONTAINER_PRODUTO",
            {"ID_CONTAINER", "CODIGO_PRODUTO", "DESCRICAO", "QUANTIDADE"});
    Q_Invoice.Open();
    Q_Container.Open();
    Q_ContainerProduto.Open();
  }

  // SELECT * of the table by key; the update object writes the columns
  // given; posted and deleted rows are written at once.
  void Prepare(dataset::Query& query, dataset::UpdateSQL& update, const std::string& table, const std::string& key,
               const std::vector<std::string>& columns) {
    const std::string name = "DUVKA_VEN." + table;
    query.SQL.Add("SELECT * FROM " + name + " ORDER BY " + key);
    query.CachedUpdates = true;
    query.UpdateObject = &update;
    // `names` and `values` start with the key and `sets` starts empty, so an insert stores the key
    // and an update leaves it alone. For INVOICE, `sets` becomes "NUMERO_INVOICE =
    // :NUMERO_INVOICE, VALOR_MOEDA_VENDA = :VALOR_MOEDA_VENDA".
    std::string sets, names = key, values = ":" + key;
    for (const std::string& column : columns) {
      sets += (sets.empty() ? "" : ", ") + column + " = :" + column;
      names += ", " + column;
      values += ", :" + column;
    }
    // The OLD_ parameter carries the key as it was before the edit, which is what finds the stored
    // row.
    update.ModifySQL.SetText("UPDATE " + name + " SET " + sets + " WHERE " + key + " = :OLD_" + key);
    update.InsertSQL.SetText("INSERT INTO " + name + " (" + names + ") VALUES (" + values + ")");
    update.DeleteSQL.SetText("DELETE FROM " + name + " WHERE " + key + " = :OLD_" + key);
    // Captures nothing and works on the dataset it is handed, so it can serve both events; the
    // cast holds because the handler is set on Query objects. If ApplyUpdates throws,
    // CommitUpdates is skipped and the change is not taken as written.
    const auto writeNow = [](dataset::DataSet& written) {
      auto& cached = static_cast<dataset::Query&>(written);
      cached.ApplyUpdates();
      cached.CommitUpdates();
    };
    query.AfterPost = writeNow;
    query.AfterDelete = writeNow;
  }

  // Counts through the same connection the queries write on. `table` is given without its schema,
  // which is added here.
  std::int64_t Count(const std::string& table) {
    return conn.QueryValue("SELECT COUNT(*) FROM DUVKA_VEN." + table).AsInteger();
  }

  // The declaration order matters: the connection takes the database, the queries the connection,
  // and the data sources the queries. Destruction runs the other way.
  sql::Database db;
  sql::Connection conn{db};
  dataset::Query Q_Invoice{&conn, "Q_Invoice"};
  dataset::Query Q_Container{&conn, "Q_Container"};
  dataset::Query Q_ContainerProduto{&conn, "Q_ContainerProduto"};
  dataset::UpdateSQL Upd_Invoice, Upd_Container, Upd_ContainerProduto;
  DataSource DS_Invoice{&Q_Invoice};
  DataSource DS_Container{&Q_Container};
  DataSource DS_ContainerProduto{&Q_ContainerProduto};
};

// The invoices tab's grid, laid out in Designer: invoices, below each its
// containers, below each container its products.
struct InvoiceGridForm : QWidget {
  explicit InvoiceGridForm(InvoiceData& data) {
    // Creates cxGrid1, so it must run before the pointer is copied and views are added.
    ui.setupUi(this);
    cxGrid1 = ui.cxGrid1;
    DTVInvoice = cxGrid1->AddView("DTVInvoice", &data.DS_Invoice);
    DTVInvoice->KeyField = "ID_INVOICE";
    DTVInvoice->OptionsData.Editing = false;
    DTVInvoice->AddColumn("DTVInvoiceNUMERO_INVOICE", "NUMERO_INVOICE", "Invoice")->SetWidth(90);
    DTVInvoice->AddColumn("DTVInvoiceVALOR_MOEDA_VENDA", "VALOR_MOEDA_VENDA", "Valor Moeda Venda")->SetWidth(130);
    // Columns count from 0 in the order added. The part after the semicolon is for negative
    // values: 1500.5 shows as 1.500,50 and -5 as (5,00).
    DTVInvoice->Column(1)->Properties.DisplayFormat = ",0.00;(,0.00)";
    DTVInvoice->AddFooterSummary("VALOR_MOEDA_VENDA", SummaryKind::Sum, ",0.00");

    DTVContainer = cxGrid1->AddView("DTVContainer", &data.DS_Container, DTVInvoice, "ID_INVOICE", "ID_INVOICE");
    DTVContainer->KeyField = "ID_CONTAINER";
    DTVContainer->OptionsSelection.MultiSelect = true;
    DTVContainer->OptionsBehavior.GoToNextCellOnEnter = true;
    DTVContainer->AddColumn("DTVContainerNUMERO_CONTAINER", "NUMERO_CONTAINER", "No. Container")->SetWidth(110);
    // The column's object name lacks the DESC_ of its field, so the two names are not
    // interchangeable.
    ViewColumn* tipo = DTVContainer->AddColumn("DTVContainerTIPO_ESTUFAGEM", "DESC_TIPO_ESTUFAGEM", "Tipo Estufagem");
    tipo->Properties.Kind = EditorKind::PickList;
    tipo->Properties.Items = {"Local", "Terceirizado"};
    tipo->Properties.ImmediatePost = true;
    tipo->SetWidth(110);
    ViewColumn* liberado = DTVContainer->AddColumn("DTVContainerLIBERADO", "LIBERADO", "Liberado");
    liberado->Properties.Kind = EditorKind::CheckBox;
    // A tick is posted at once, and the query's AfterPost then writes it to the table.
    liberado->Properties.ImmediatePost = true;
    liberado->SetWidth(60);

    DTVContainerProduto =
        cxGrid1->AddView("DTVContainerProduto", &data.DS_ContainerProduto, DTVContainer, "ID_CONTAINER", "ID_CONTAINER");
    DTVContainerProduto->OptionsView.Footer = true;
    DTVContainerProduto->OptionsBehavior.GoToNextCellOnEnter = true;
    DTVContainerProduto->OptionsBehavior.FocusCellOnCycle = true;
    DTVContainerProduto->AddColumn("DTVContainerProdutoCODIGO_PRODUTO", "CODIGO_PRODUTO", "Produto")->SetWidth(70);
    DTVContainerProduto->AddColumn("DTVContainerProdutoDESCRICAO", "DESCRICAO", "Descrição")->SetWidth(140);
    DTVContainerProduto->AddColumn("DTVContainerProdutoQUANTIDADE", "QUANTIDADE", "Quantidade")->SetWidth(90);
    DTVContainerProduto->Column(2)->Properties.DisplayFormat = ",0.000";
    DTVContainerProduto->AddFooterSummary("QUANTIDADE", SummaryKind::Sum, ",0.000");
  }

  Ui::InvoiceTab ui;
  Grid* cxGrid1;
  GridView* DTVInvoice;
  GridView* DTVContainer;
  GridView* DTVContainerProduto;
};

}  // namespace duvka::ui::test
