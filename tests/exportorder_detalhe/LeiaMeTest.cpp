// The orders README.md tells a person to try, walked on a fresh demo plant
// (Serra Azul's order 3204, whose header rules are the list's, is walked from
// the list itself):
// each order opened in the editor, the tab shown, the button named pressed;
// the window it opens must show, and nothing may be refused on the way.
#include <QApplication>

#include "OrderEditorFixture.h"
#include "exportorder/items/U_OrdemVendaExportacaoCopia.h"
#include "platform/ui/application/Dialogs.h"
#include "ui/Modal.h"

namespace duvka::exportorder::test {
namespace {

using dataset::Variant;

class LeiaMeTest : public OrderEditorTest {
 protected:
  // Presses `botao` and expects `janela` to show with no message before it;
  // it is closed at once, keeping nothing.
  void Abre(const char* passo, std::function<QWidget*()> janela, const std::function<void()>& botao) {
    ui::DialogScript script({ui::mrNo});
    bool mostrada = false;
    QStringList antes;
    ui::test::WhenFound(janela, [&] {
      mostrada = true;
      antes = script.Texts();
      janela()->close();
    });
    botao();
    QApplication::processEvents();
    EXPECT_TRUE(mostrada) << passo;
    EXPECT_TRUE(antes.isEmpty()) << passo << ": " << antes.join(" | ").toStdString();
  }
  // Focuses the invoice's row on the "Invoices" tab, as a click on it does.
  void Invoice(const char* numero) {
    editor->PageControl1->SetActivePage(editor->TabInvoices);
    ASSERT_TRUE(editor->Q_Invoice.Locate("NUMERO_INVOICE", {Variant::Text(numero)})) << numero;
    const ui::GridRecord registro = editor->DTVInvoice->FindRecordByKey(editor->Q_Invoice.FieldByName("ID_INVOICE").Value());
    ASSERT_TRUE(registro.IsValid()) << numero;
    editor->cxGrid1->SetFocusedView(editor->DTVInvoice);
    editor->DTVInvoice->FocusRecord(registro.Bookmark(), {});
  }
  QWidget* FormaInvoice() { return editor->F_OrdemVendaExportacaoDetalheInvoice; }
};

// "Copia Itens" copies ticked items of another order (order 3201, source 4131).
TEST_F(LeiaMeTest, Order3201CopiesItems) {
  OpenOrders(4, 3201);
  Alter([&] {
    editor->PageControl1->SetActivePage(editor->TabProdutos);
    Abre("3201 Copia Itens", [this] { return static_cast<QWidget*>(editor->F_OrdemVendaExportacaoCopia); },
         [this] { editor->btnCopiar->Click(); });
  });
}

// Invoice FE-0014/20 of order 801 (its "Histórico" and "Envio de Documentos").
TEST_F(LeiaMeTest, Order801InvoiceFE001420Opens) {
  OpenOrders(1, 801);
  Alter([&] {
    Invoice("FE-0014/20");
    Abre("801 FE-0014/20", [this] { return FormaInvoice(); }, [this] { editor->b_modifica->Click(); });
  });
}

// Order 801's letter and packing list: "Imprime" of the "Documentos" tab.
TEST_F(LeiaMeTest, Order801PrintsItsDocuments) {
  OpenOrders(1, 801);
  Alter([&] {
    editor->PageControl1->SetActivePage(editor->TabDocumento);
    Abre("801 Documentos Imprime",
         [] {
           for (QWidget* janela : QApplication::topLevelWidgets())
             if (janela->objectName() == "F_OrdemVendaExportacaoDocumentos" && janela->isVisible()) return janela;
           return static_cast<QWidget*>(nullptr);
         },
         [this] { editor->B_ImprimeDocumento->Click(); });
  });
}

// Porto Novo's order 950, invoice PN-0961/26: advances and applications.
TEST_F(LeiaMeTest, Order950InvoicePN096126Opens) {
  OpenOrders(4, 950);
  Alter([&] {
    Invoice("PN-0961/26");
    Abre("950 PN-0961/26", [this] { return FormaInvoice(); }, [this] { editor->b_modifica->Click(); });
  });
}

}  // namespace
}  // namespace duvka::exportorder::test
