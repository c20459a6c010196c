/*
 * Asks for a destination invoice and a number of copies, then lets a database package duplicate
 * the editor's current container. Showing the dialog resets both inputs. Confirming checks the
 * insert right, resolves the invoice through the base class and runs the procedure, and only then
 * touches the editor's lists. An exception at one step skips those after it, so the success
 * message and the base class's OK handling come last.
 */
#include "exportorder/containers/U_OrdemVendaExportacaoDetalheCopiarContainer.h"

#include <QHBoxLayout>
#include <QLabel>

#include "data/U_DataModule_Library.h"
#include "exportorder/editor/U_OrdemVendaExportacaoDetalhe.h"
#include "platform/ui/application/Dialogs.h"

namespace duvka::exportorder {
namespace {

constexpr const char* kCopiar =
    "BEGIN\n"
    "  duvka_ven.pkg_container.copiar(:id_container, :id_invoice_destino, :quantidade);\n"
    "END;";

}  // namespace

TF_OrdemVendaExportacaoDetalheCopiarContainer::TF_OrdemVendaExportacaoDetalheCopiarContainer(
    TF_OrdemVendaExportacaoDetalhe& editor)
    : InvoiceDestino(editor, "F_OrdemVendaExportacaoDetalheCopiarContainer", "Copiar Container...") {
  resize(405, 140);
  auto* quantidade = new QWidget(this);
  auto* linha = new QHBoxLayout(quantidade);
  auto* rotulo = new QLabel("Quantidade Ocorrências", quantidade);
  rotulo->setObjectName("lblQuantidade");
  edQuantidade = new QSpinBox(quantidade);
  edQuantidade->setObjectName("edQuantidade");
  edQuantidade->setRange(1, 9999);
  rotulo->setBuddy(edQuantidade);
  linha->addWidget(rotulo);
  linha->addWidget(edQuantidade);
  linha->addStretch();
  Body->addWidget(quantidade);
  Body->addStretch();
  OnShow = [this] { FormShow(); };
  SpeedButton2->OnClick([this] { SpeedButton2Click(); });
}

void TF_OrdemVendaExportacaoDetalheCopiarContainer::FormShow() {
  edInvoice->clear();
  edQuantidade->setValue(1);
}

void TF_OrdemVendaExportacaoDetalheCopiarContainer::SpeedButton2Click() {
  // The server creates the rows, not an insert into Q_Container, so the right is asked for
  // explicitly before anything runs.
  editor_.ConfereDireito(forms::RecordChange::Insert);
  const dataset::Variant destino = Destino();
  dataset::Query copia(&data::DatabaseSession());
  copia.SQL.SetText(kCopiar);
  copia.ParamByName("id_container").SetValue(editor_.Q_Container.FieldByName("ID_CONTAINER").Value());
  copia.ParamByName("id_invoice_destino").SetValue(destino);
  copia.ParamByName("quantidade").SetAsInteger(edQuantidade->value());
  copia.ExecSQL();
  // RecalculaTotalInvoice is given no invoice, so the editor must already stand on the
  // destination.
  editor_.Q_Invoice.Locate("ID_INVOICE", {destino});
  editor_.RecalculaTotalInvoice();
  for (dataset::Query* lista : {&editor_.Q_Container, &editor_.Q_ContainerProduto}) {
    lista->Close();
    lista->Open();
  }
  ui::MessageDlg("Cópia efetuada com sucesso !", ui::mtInformation, {ui::mbOK});
  TFilter5::SpeedButton2Click();
}

}  // namespace duvka::exportorder
