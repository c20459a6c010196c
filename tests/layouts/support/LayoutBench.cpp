/*
 * Runs certificate and guide routines against a private copy of the demo database and reads back
 * what they wrote to the entry lots. A test adds its orders first, then fills the form for them,
 * prints, and looks at the device, the recorded errors or the stamps. Everything goes through the
 * one connection of the bench's session, which the library's global data module also adopts. That
 * global and the workstation clock belong to the whole process, so benches must live one after
 * another, not side by side.
 */
#include "support/LayoutBench.h"

#include <algorithm>
#include <ostream>

#include "data/U_DataModule_Library.h"
#include "platform/dataset/Clock.h"
#include "support/DemoDatabase.h"

namespace duvka::test {
namespace {

using sql::Value;

// The host widens its devices so that every layout's columns fit.
constexpr int kHostColumns = 160;

}  // namespace

// The folder is copied inside the initializer of session_, which works because dir_ is declared
// before session_ and so already exists.
LayoutBench::LayoutBench(std::int64_t company) : session_(CopyDemoFolder(dir_ / "demo"), company) {
  dataset::SetWorkstationClock(
      [] { return dataset::EncodeDateTime(kTodayYear, kTodayMonth, kTodayDay, 9, 30, 0, 0); });
  data::DataModule_Library = new data::TDataModule_Library;
  // The module borrows the session's connection, so it must be gone before session_ is destroyed;
  // the destructor deletes it in its body, ahead of the members.
  data::DataModule_Library->Database1.SetHandle(&session_.Connection());
  form_ = std::make_unique<hostform::TF_CertificadoInspecao>(&hostWindow_);
}

LayoutBench::~LayoutBench() {
  // Left to member destruction, the form would go only after the data module had been deleted and
  // its global cleared.
  form_.reset();
  delete data::DataModule_Library;
  data::DataModule_Library = nullptr;
  dataset::SetWorkstationClock({});
}

// One number scheme links the rows: order 9001 is also its invoice's key and number, and its item
// 1 gets 900101 as order item, invoice item, item lot and entry lot. Item 99 would collide with
// the foreign lot 900199, so an order holds at most 98 items.
std::int64_t LayoutBench::AddOrder(const OrderSpec& spec) {
  const std::int64_t order = nextOrder_++;
  sql::Connection& db = Db();
  sql::Cursor sif = db.Query("SELECT TO_CHAR(SIF) SIF FROM DUVKA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA",
                             {{"EMPRESA", Value::Integer(spec.company)}});
  sif.Next();
  const std::string companySif = sif["SIF"].AsText();

  db.Execute(
      "INSERT INTO DUVKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, DATA_EMISSAO, "
      "DATA_FATURAMENTO, SEQUENCIAL_ROMANEIO, SITUACAO, OBSERVACAO_CERTIFICADO) VALUES (:PEDIDO, :EMPRESA, :CLIENTE, "
      "TO_DATE('02/03/2026', 'DD/MM/YYYY'), TO_DATE('03/03/2026', 'DD/MM/YYYY'), 500, 'F', :OBSERVACAO)",
      {{"PEDIDO", Value::Integer(order)},
       {"EMPRESA", Value::Integer(spec.company)},
       {"CLIENTE", Value::Integer(spec.customer)},
       {"OBSERVACAO", spec.observation.empty() ? Value() : Value::Text(spec.observation)}});
  // :PEDIDO serves as the invoice's key, its number and its link to the order. An order that is
  // not invoiced gets neither this row nor the invoice items below.
  if (spec.invoiced)
    db.Execute(
      "INSERT INTO DUVKA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, DATA_EMISSAO, "
      "CODIGO_CLIENTE, SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, SITUACAO, MARCA) VALUES (:PEDIDO, :EMPRESA, "
      ":PEDIDO, '1', TO_DATE('03/03/2026 10:15', 'DD/MM/YYYY HH24:MI'), :CLIENTE, :PEDIDO, 500, 'G', 'FRIGOEXEMPLO')",
      {{"PEDIDO", Value::Integer(order)}, {"EMPRESA", Value::Integer(spec.company)},
       {"CLIENTE", Value::Integer(spec.customer)}});

  for (int item = 1; item <= spec.items; ++item) {
    // Products repeat in turn: {1, 4} with three items gives 1, 4, 1. The list must not be empty,
    // since its size is the divisor.
    const int product = spec.products[static_cast<std::size_t>(item - 1) % spec.products.size()];
    const Value id = Value::Integer(LotOf(order, item));
    const Value weight = Value::Float(spec.weight);
    const Value quantity = Value::Float(spec.quantity);
    db.Execute(
        "INSERT INTO DUVKA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
        "TIPO_UNIDADE_MEDIDA, QUANTIDADE, QUANTIDADE_PESO) VALUES (:ID, :PEDIDO, :PRODUTO, 'CX', :QUANTIDADE, :PESO)",
        {{"ID", id}, {"PEDIDO", Value::Integer(order)}, {"PRODUTO", Value::Integer(product)}, {"QUANTIDADE", quantity},
         {"PESO", weight}});
    if (spec.invoiced)
      db.Execute(
          "INSERT INTO DUVKA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
          "SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA, QUANTIDADE, PESO) VALUES (:ID, :PEDIDO, :PRODUTO, 'KG', "
          ":QUANTIDADE, :PESO)",
          {{"ID", id}, {"PEDIDO", Value::Integer(order)}, {"PRODUTO", Value::Integer(product)},
           {"QUANTIDADE", quantity}, {"PESO", weight}});
    db.Execute(
        "INSERT INTO DUVKA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE, PESO) "
        "VALUES (:ID, :ID, :QUANTIDADE, :PESO)",
        {{"ID", id}, {"QUANTIDADE", quantity}, {"PESO", weight}});
    // The insert names neither TIPO_DOCUMENTO nor NUMERO_DOCUMENTO, the two columns StampOf reads.
    const auto addLot = [&](std::int64_t lot, const std::string& lotSif) {
      db.Execute(
          "INSERT INTO DUVKA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, CODIGO_SIF, SEQUENCIAL_PRODUTO, "
          "DATA_PRODUCAO, DATA_VALIDADE, PESO, QUANTIDADE) VALUES (:LOTE, :ID, :SIF, :PRODUTO, "
          "TO_DATE('25/02/2026', 'DD/MM/YYYY'), TO_DATE('27/03/2026', 'DD/MM/YYYY'), :PESO, :QUANTIDADE)",
          {{"LOTE", Value::Integer(lot)},
           {"ID", id},
           {"SIF", Value::Text(lotSif)},
           {"PRODUTO", Value::Integer(product)},
           {"PESO", weight},
           {"QUANTIDADE", quantity}});
    };
    addLot(LotOf(order, item), companySif);
    // The foreign lot hangs on the same item lot as item 1's own and differs only in number and
    // SIF, so a test can see whether a routine tells them apart.
    if (item == 1) addLot(ForeignLotOf(order), "99977");
  }
  return order;
}

void LayoutBench::Fill(const std::vector<std::int64_t>& orders, host::PrintChoices choices) {
  session_.PutOrdersUnderKeyZero(orders);
  host::FillCertificateForm(*form_, Db(), choices);
}

void LayoutBench::Print(Routine routine) { Print(routine, form_->RDprintPrincipal); }

void LayoutBench::Print(Routine routine, report::TRDprint& device) {
  // A device already wider than 160 columns keeps its width.
  device.TamanhoQteColunas = std::max(device.TamanhoQteColunas, kHostColumns);
  // The handler captures the bench and stays on the device after Print; errors of successive
  // prints pile up in one list.
  device.OnErrorMessage = [this](report::TRDprint&, const std::string& message) { deviceErrors_.push_back(message); };
  device.Abrir();
  try {
    routine(*form_);
  } catch (...) {
    device.Fechar();
    throw;
  }
  device.Fechar();
}

// A lot that does not exist yields type "(no lot)", so it cannot be mistaken for an unstamped one,
// which has an empty type and no number.
LayoutBench::Stamp LayoutBench::StampOf(std::int64_t lot) {
  sql::Cursor row = Db().Query(
      "SELECT TIPO_DOCUMENTO, NUMERO_DOCUMENTO FROM DUVKA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = :LOTE",
      {{"LOTE", Value::Integer(lot)}});
  if (!row.Next()) return {"(no lot)", std::nullopt};
  Stamp stamp;
  if (!row["TIPO_DOCUMENTO"].IsNull()) stamp.type = row["TIPO_DOCUMENTO"].AsText();
  if (!row["NUMERO_DOCUMENTO"].IsNull()) stamp.number = row["NUMERO_DOCUMENTO"].AsInteger();
  return stamp;
}

// GoogleTest uses this in failure messages: a stamp of type C and number 1 reads {"C", 1}, an
// unstamped lot {"", null}.
std::ostream& operator<<(std::ostream& out, const LayoutBench::Stamp& stamp) {
  out << "{\"" << stamp.type << "\", ";
  if (stamp.number)
    out << *stamp.number;
  else
    out << "null";
  return out << "}";
}

}  // namespace duvka::test
