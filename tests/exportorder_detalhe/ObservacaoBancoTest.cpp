// The standard remarks per bank, kept in the list that the "Observação Banco"
// button of the editor's "Dados Bancários" tab opens: BANCO EXEMPLO (999)
// and BANCO SEGUNDO EXEMPLO (2881) of the demo plant have remarks.
#include <QApplication>
#include <vector>

#include "OrderEditorFixture.h"
#include "exportorder/editor/U_OrdemVendaExportacaoObservacaoBanco.h"
#include "exportorder/editor/U_OrdemVendaExportacaoObservacaoBancoDetalhe.h"
#include "platform/ui/application/Dialogs.h"
#include "ui/Modal.h"
#include "ui/Screenshot.h"
#include "ui/Typing.h"

namespace duvka::exportorder::test {
namespace {

using dataset::Variant;
using Lista = TF_OrdemVendaExportacaoObservacaoBanco;

// The list exists only after the button is clicked, so the helpers look for it among the editor's
// children instead of keeping a pointer. Count reads the stored rows through Read, apart from the
// list's own table.
class ObservacaoBancoTest : public OrderEditorTest {
 protected:
  // Runs `steps` in the list the editor's button shows; the list is closed after.
  void InList(std::function<void(Lista&)> steps) {
    editor->PageControl2->SetActivePage(editor->tabDadosBancarios);
    QApplication::processEvents();
    // Set up before the click, which does not return while the list is open. Shown is asked again
    // after `steps`, since they may have closed the list themselves.
    ui::test::WhenFound([this] { return Shown(); },
                        [this, steps] {
                          steps(*Shown());
                          if (Shown()) Shown()->Close();
                        });
    editor->btnObservacaoBanco->Click();
  }
  // The list once its showing has read its rows.
  Lista* Shown() const {
    // Both conditions are needed: a closed list can still be among the children until its deferred
    // deletion, and a visible one may not have opened its table yet.
    for (Lista* lista : Listas())
      if (lista->isVisible() && lista->MainTable.Active()) return lista;
    return nullptr;
  }
  std::vector<Lista*> Listas() const {
    std::vector<Lista*> listas;
    for (QWidget* filho : editor->findChildren<QWidget*>())
      if (auto* lista = dynamic_cast<Lista*>(filho)) listas.push_back(lista);
    return listas;
  }
  // Types `text` over `edit` and leaves it for the remark's text.
  static void TypeBank(TF_OrdemVendaExportacaoObservacaoBancoDetalhe& detalhe, const QString& text) {
    detalhe.DBEdit16->setFocus();
    detalhe.DBEdit16->selectAll();
    ui::test::TypeText(detalhe.DBEdit16, text);
    // Leaving the bank field is what makes the typed code count, so DBText1 can be checked for the
    // bank's name right after this call.
    detalhe.DBMemo1->setFocus();
  }
  std::int64_t Count(const std::string& where) {
    return Read("SELECT COUNT(*) FROM DUVKA_VEN.ORDEM_VENDA_OBS_BANCO WHERE " + where).AsInteger();
  }
};

TEST_F(ObservacaoBancoTest, ARemarkIsAddedChangedAndDeletedAfterTheQuestion) {
  OpenOrders(1, 700);
  std::int64_t novo = 0;
  Alter([&] {
    editor->PageControl2->SetActivePage(editor->tabDadosBancarios);
    QApplication::processEvents();
    ui::test::SaveScreenshot(*editor, "exportorder_detalhe", "F_OrdemVendaExportacaoDetalhe_DadosBancarios");
    InList([&](Lista& lista) {
      // The expected count joins the bank table, so a remark whose bank code has no bank is not
      // expected in the list.
      EXPECT_EQ(lista.MainTable.RecordCount(),
                Read("SELECT COUNT(*) FROM DUVKA_VEN.ORDEM_VENDA_OBS_BANCO O, DUVKA_FIN.BANCO B "
                     "WHERE O.CODIGO_BANCO = B.CODIGO_BANCO").AsInteger());
      EXPECT_FALSE(lista.B_Localiza->isVisible());
      EXPECT_FALSE(lista.B_Print->isVisible());
      ui::test::SaveScreenshot(lista, "exportorder_detalhe", "F_OrdemVendaExportacaoObservacaoBanco");
      auto& detalhe = *lista.F_OrdemVendaExportacaoObservacaoBancoDetalhe;

      InModal(detalhe, [&] { lista.B_Novo->Click(); }, [&] {
        // Three windows are nested here: the search opens over the remark, which is open over the
        // list. Each handler is set before the action that opens its window.
        ui::test::WhenShown(search.get(), [&] {
          ASSERT_TRUE(search->Query.Locate("Código", {Variant::Integer(2881)}));
          search->B_OK->Click();
        });
        detalhe.DBEdit16->setFocus();
        ui::test::PressKey(Qt::Key_F3);
        EXPECT_EQ(detalhe.DBText1->text(), "BANCO SEGUNDO EXEMPLO S.A.");
        detalhe.DBMemo1->setFocus();
        ui::test::TypeText(detalhe.DBMemo1, "PAGAMENTO ANTECIPADO CONTRA CÓPIA DO B/L");
        ui::test::SaveScreenshot(detalhe, "exportorder_detalhe", "F_OrdemVendaExportacaoObservacaoBancoDetalhe");
        // Taken while the new row is still the current one; after saving, the list may stand on
        // another row, which is why the later steps locate it by this key.
        novo = lista.MainTable.FieldByName("ID_ORDEM_VENDA_OBS_BANCO").AsInteger();
        detalhe.B_Grava->Click();
      });
      ASSERT_EQ(Count("ID_ORDEM_VENDA_OBS_BANCO = " + std::to_string(novo) + " AND CODIGO_BANCO = 2881"), 1);

      ASSERT_TRUE(lista.MainTable.Locate("ID_ORDEM_VENDA_OBS_BANCO", {Variant::Integer(novo)}));
      InModal(detalhe, [&] { lista.B_Altera->Click(); }, [&] {
        TypeBank(detalhe, "999");
        EXPECT_EQ(detalhe.DBText1->text(), "BANCO EXEMPLO S.A.");
        detalhe.B_Grava->Click();
      });
      EXPECT_EQ(Read("SELECT CODIGO_BANCO FROM DUVKA_VEN.ORDEM_VENDA_OBS_BANCO WHERE ID_ORDEM_VENDA_OBS_BANCO = " +
                     std::to_string(novo)).AsInteger(), 999);

      // "No" has to come first, because "Yes" removes the row both rounds need. The count is 1
      // after the first round and 0 after the second.
      for (const ui::ModalResult resposta : {ui::mrNo, ui::mrYes}) {
        ASSERT_TRUE(lista.MainTable.Locate("ID_ORDEM_VENDA_OBS_BANCO", {Variant::Integer(novo)}));
        ui::DialogScript script({resposta});
        lista.B_Exclui->Click();
        EXPECT_EQ(script.Texts(), QStringList{"Deseja excluir registro?"});
        EXPECT_EQ(Count("ID_ORDEM_VENDA_OBS_BANCO = " + std::to_string(novo)), resposta == ui::mrNo ? 1 : 0);
      }
    });
  });
  // A deferred deletion waits for the event loop, so it is forced here; otherwise the closed list
  // would still be found among the editor's children.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Listas().size(), 0u) << "released after its showing";
}

TEST_F(ObservacaoBancoTest, ARemarkOfAnUnknownBankIsRefusedOnSaving) {
  OpenOrders(1, 700);
  // The same refusal is checked for an insert and for a change: 4242 must not be stored by either,
  // and remark 8701 must keep bank 2881.
  for (const bool novo : {true, false}) {
    SCOPED_TRACE(novo ? "new remark" : "remark 8701");
    Alter([&] {
      InList([&](Lista& lista) {
        auto& detalhe = *lista.F_OrdemVendaExportacaoObservacaoBancoDetalhe;
        if (!novo) {
          ASSERT_TRUE(lista.MainTable.Locate("ID_ORDEM_VENDA_OBS_BANCO", {Variant::Integer(8701)}));
        }
        InModal(detalhe, [&] { (novo ? lista.B_Novo : lista.B_Altera)->Click(); }, [&] {
          TypeBank(detalhe, "4242");
          // An empty name shows that no bank was found for 4242, though the code itself stays
          // typed until saving refuses it.
          EXPECT_EQ(detalhe.DBText1->text(), "");
          ui::test::TypeText(detalhe.DBMemo1, "SEM BANCO");
          ui::DialogScript script;
          detalhe.B_Grava->Click();
          EXPECT_EQ(script.Texts(), QStringList{"Informe um banco válido!"});
          EXPECT_TRUE(detalhe.isVisible()) << "the remark stays for the user to mend";
          // Queued before Close, because closing with an unsaved remark asks a question, and "No"
          // lets the remark go without saving.
          script.Answer(ui::mrNo);
          detalhe.Close();
        });
      });
    });
  }
  EXPECT_EQ(Count("CODIGO_BANCO = 4242"), 0);
  EXPECT_EQ(Count("ID_ORDEM_VENDA_OBS_BANCO = 8701 AND CODIGO_BANCO = 2881"), 1);
}

}  // namespace
}  // namespace duvka::exportorder::test
