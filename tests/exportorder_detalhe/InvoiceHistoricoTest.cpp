// The tab "Histórico" of the invoice form on the demo plant: the situation
// history and the proformas tied to the invoice. Invoice 811 of order 801
// has three entries (situations 1, 2 and 4, the last its own situation) and
// proforma PF-0032/26 of its order; the order's PF-0031/26 is free, and
// Serra Azul has another PF-0031/26, stored first. Invoice 960 (situation 1)
// has no history.
#include <QApplication>

#include "InvoiceFormFixture.h"
#include "exportorder/EditorSupport.h"
#include "exportorder/invoices/U_OrdemVendaExportacaoDetalheInvoiceHistorico.h"
#include "platform/ui/application/Dialogs.h"
#include "ui/Screenshot.h"
#include "ui/Typing.h"

namespace duvka::exportorder::test {
namespace {

using dataset::Variant;
using DialogoHistorico = TF_OrdemVendaExportacaoDetalheInvoiceHistorico;

// Drives the history page of the invoice form through the form's own controls. A test opens an
// invoice with AlterInvoice, shows the page with Historico and hands NoDialogo the gesture that
// opens the entry dialog together with the checks to make in it. The form's datasets are checked
// while it is open, the stored rows by SQL after it has closed. A DialogScript lives around each
// AlterInvoice call, supplying the answers to questions and collecting their texts.
class InvoiceHistoricoTest : public InvoiceFormTest {
 protected:
  // Runs `steps` in the history dialog once `open` showed it; it is left
  // without saving unless they closed it.
  bool NoDialogo(Form& form, const std::function<void()>& open,
                 const std::function<void(DialogoHistorico&)>& steps) {
    bool ran = false;
    // Found through a lambda because the form's pointer is still null here; it is set only when
    // the gesture below creates the dialog.
    ui::test::WhenFound([&form]() -> QWidget* { return form.F_OrdemVendaExportacaoDetalheInvoiceHistorico; },
                        [&] {
                          DialogoHistorico& dialogo = *form.F_OrdemVendaExportacaoDetalheInvoiceHistorico;
                          ran = true;
                          steps(dialogo);
                          if (!dialogo.isVisible()) return;
                          // An insert or edit still pending is cancelled before leaving, so the
                          // exit button meets no unsaved entry. A dialog opened only for reading
                          // is not editing and skips this.
                          if (Editing(form.Q_OrdemVendaHistorico)) form.Q_OrdemVendaHistorico.Cancel();
                          dialogo.B_Sair->Click();
                        });
    // The callback must be registered before the gesture, and `ran` is read straight afterwards:
    // the steps must have run by the time `open` returns, otherwise the result is false.
    open();
    return ran;
  }
  static void Historico(Form& form) {
    form.PageControl1->SetActivePage(form.TabSheet5);
    // Lets events queued by the page change run before a test reads the grids.
    QApplication::processEvents();
  }
  std::int64_t Entradas(int invoice) {
    return Read("SELECT COUNT(*) FROM DUVKA_VEN.ORDEM_VENDA_HISTORICO WHERE ID_INVOICE = " + std::to_string(invoice))
        .AsInteger();
  }
  // Reads the situation on the invoice row itself, not on its history, so a test can tell whether
  // a change to the entries was carried over to the invoice.
  std::int64_t Situacao(int invoice) {
    return Read("SELECT ID_SITUACAO_INVOICE FROM DUVKA_VEN.INVOICE WHERE ID_INVOICE = " + std::to_string(invoice))
        .AsInteger();
  }
};

// Takes one entry from refusal to storage: the first save lacks a situation and leaves the dialog
// open in insert, the second goes through and passes its situation on to the invoice.
TEST_F(InvoiceHistoricoTest, AnEntryNeedsASituationAndTheInvoiceThenShowsIt) {
  ui::DialogScript script;
  AlterInvoice(4, 950, 960, [&](Form& form) {
    Historico(form);
    EXPECT_EQ(form.DBTVHistoricoInvoice->RecordCount(), 0);
    EXPECT_TRUE(NoDialogo(
        form, [&] { form.b_Add_Documento->Click(); },
        [&](DialogoHistorico& dialogo) {
          EXPECT_EQ(dialogo.windowTitle(), "Histórico");
          dialogo.dbDescricao->setFocus();
          // 300 characters are typed and 256 stay, the same length the query at the end finds
          // stored.
          ui::test::TypeText(dialogo.dbDescricao, QString(300, 'X'));
          EXPECT_EQ(dialogo.dbDescricao->toPlainText().size(), 256);
          dialogo.B_Grava->Click();
          QApplication::processEvents();
          EXPECT_EQ(script.Texts(), QStringList{"É obrigatório informar a situação da Invoice!"});
          EXPECT_EQ(form.Q_OrdemVendaHistorico.State(), dataset::DataSetState::Insert);
          EXPECT_EQ(QApplication::focusWidget(), dialogo.dbSituacao);
          ui::test::TypeText(dialogo.dbSituacao, "3");
          // Moving the focus leaves the situation edit; the description of code 3 is expected only
          // after that.
          dialogo.dbDescricao->setFocus();
          EXPECT_EQ(dialogo.dbtSituacao->text(), "EMBARCADA");
          ui::test::SaveScreenshot(dialogo, "exportorder", "F_OrdemVendaExportacaoDetalheInvoiceHistorico");
          dialogo.B_Grava->Click();
          EXPECT_NE(dialogo.GetModalResult(), ui::mrNone) << "saved and closing";
        }));
    EXPECT_EQ(form.DBTVHistoricoInvoice->RecordCount(), 1);
    // The invoice's dataset and the label on the form already follow the new entry while the form
    // is open.
    EXPECT_EQ(InvoiceField("ID_SITUACAO_INVOICE").AsInteger(), 3);
    EXPECT_EQ(form.dbtSituacao->text(), "EMBARCADA");
  });
  // Packs three checks into one text: the creating user, the length of the description, and S or N
  // for whether the creation date is filled.
  EXPECT_EQ(Read("SELECT USUARIO_CRIACAO || '/' || LENGTH(DESCRICAO) || '/' || NVL2(DATA_CRIACAO, 'S', 'N') FROM "
                 "DUVKA_VEN.ORDEM_VENDA_HISTORICO WHERE ID_INVOICE = 960")
                .AsText(),
            "DUVKA/256/S");
  EXPECT_EQ(Situacao(960), 3);
  // The single text is the refusal, so the successful save raised no message.
  EXPECT_EQ(script.Texts().size(), 1);
}

// The change stamps are set when the edit begins but reach the table only with a save. Entry 8632
// is therefore opened, checked and left unsaved, and its stored user must still be empty.
TEST_F(InvoiceHistoricoTest, EditingStampsTheChangeAndAnEmptyHistoryStartsAnEntry) {
  ui::DialogScript script({ui::mrNo});
  AlterInvoice(1, 801, 811, [&](Form& form) {
    Historico(form);
    ASSERT_EQ(form.DBTVHistoricoInvoice->RecordCount(), 3);
    ui::test::SaveScreenshot(form, "exportorder", "F_OrdemVendaExportacaoDetalheInvoice-Historico");
    // The double click opens the current row, so the dataset has to stand on this entry first.
    ASSERT_TRUE(form.Q_OrdemVendaHistorico.Locate("ID_ORDEM_VENDA_HISTORICO", {Variant::Integer(8632)}));
    EXPECT_TRUE(NoDialogo(
        form, [&] { form.DBTVHistoricoInvoice->OnDblClick(); },
        [&](DialogoHistorico& dialogo) {
          EXPECT_EQ(form.Q_OrdemVendaHistorico.State(), dataset::DataSetState::Edit);
          EXPECT_EQ(form.Q_OrdemVendaHistorico.FieldByName("USUARIO_ALTERACAO").AsString(), "DUVKA");
          EXPECT_FALSE(form.Q_OrdemVendaHistorico.FieldByName("DATA_ALTERACAO").IsNull());
          EXPECT_EQ(dialogo.dbtSituacao->text(), "DOCUMENTOS ENVIADOS");
        }));
  });
  // NVL turns a missing user into '-', which can be compared as plain text.
  EXPECT_EQ(Read("SELECT NVL(USUARIO_ALTERACAO, '-') FROM DUVKA_VEN.ORDEM_VENDA_HISTORICO "
                 "WHERE ID_ORDEM_VENDA_HISTORICO = 8632")
                .AsText(),
            "-")
      << "stored only when the entry is saved";
  // Invoice 960 has no entry to change, so the same button that edits elsewhere starts an insert
  // here.
  AlterInvoice(4, 950, 960, [&](Form& form) {
    Historico(form);
    EXPECT_TRUE(NoDialogo(
        form, [&] { form.b_Alt_Documento->Click(); },
        [&](DialogoHistorico&) {
          EXPECT_EQ(form.Q_OrdemVendaHistorico.State(), dataset::DataSetState::Insert);
        }));
  });
}

// Entry 8633 carries situation 4, the invoice's own. Once it is gone the latest one left is
// situation 2, so the invoice goes from 4 back to 2, first on the form and then in the table.
TEST_F(InvoiceHistoricoTest, DeletingAnEntryAsksAndTheInvoiceTakesTheLatestSituationLeft) {
  ui::DialogScript script({ui::mrYes});
  AlterInvoice(1, 801, 811, [&](Form& form) {
    Historico(form);
    ASSERT_TRUE(form.Q_OrdemVendaHistorico.Locate("ID_ORDEM_VENDA_HISTORICO", {Variant::Integer(8633)}));
    form.findChild<QAction*>("ExcluirHistorico1")->trigger();
    EXPECT_EQ(form.DBTVHistoricoInvoice->RecordCount(), 2);
    EXPECT_EQ(form.dbtSituacao->text(), "DOCUMENTOS ENVIADOS");
  });
  EXPECT_EQ(script.Texts(), QStringList{"Deseja excluir registro?"});
  EXPECT_EQ(Entradas(811), 2);
  EXPECT_EQ(Situacao(811), 2);
}

// Opens the same invoice with editing forbidden and then allowed. When forbidden, adding and
// deleting are off, but the change button stays on because it also serves to open an entry for
// reading.
TEST_F(InvoiceHistoricoTest, WithoutLeaveToChangeTheInvoiceTheHistoryCanOnlyBeRead) {
  struct Caso {
    const char* editaInvoice;
    bool livre;
  };
  // Gives invoice 861 one entry to read; the final count of 1 then shows that none was added or
  // deleted.
  Execute("INSERT INTO DUVKA_VEN.ORDEM_VENDA_HISTORICO (ID_ORDEM_VENDA_HISTORICO, ID_INVOICE, ID_SITUACAO_INVOICE, "
          "DATA, DESCRICAO) VALUES (3598, 861, 1, TO_DATE('01/03/2026', 'DD/MM/YYYY'), 'INVOICE EMITIDA')");
  for (const Caso& caso : {Caso{"0", false}, Caso{"1", true}}) {
    Parametros(2, std::string("UTILIZA_INTEGRACAO_OSGT = 1, OSGT_PERMITE_EDITAR_INVOICE = '") + caso.editaInvoice +
                      "'");
    ui::DialogScript script;
    AlterInvoice(2, 851, 861, [&](Form& form) {
      Historico(form);
      EXPECT_EQ(form.b_Add_Documento->isEnabled(), caso.livre);
      EXPECT_EQ(form.b_exl_Documento->isEnabled(), caso.livre);
      EXPECT_TRUE(form.b_Alt_Documento->isEnabled());
      if (caso.livre) return;
      // Nothing is shown: the step returns at once.
      const auto nada = [&](const std::function<void()>& open) {
        // No callback waits for a dialog here, so a null pointer after the gesture shows that none
        // was opened.
        open();
        EXPECT_EQ(form.F_OrdemVendaExportacaoDetalheInvoiceHistorico, nullptr);
      };
      nada([&] { form.findChild<QAction*>("NovoHistorico1")->trigger(); });
      nada([&] { form.findChild<QAction*>("ExcluirHistorico1")->trigger(); });
      // Calling the handler directly gets past the disabled buttons and tests its own check. The
      // same handler takes either button as its sender.
      nada([&] { form.b_Add_DocumentoClick(form.b_Add_Documento); });
      nada([&] { form.b_Add_DocumentoClick(form.b_exl_Documento); });
      // The button, the menu action and the double click must each open the dialog for reading,
      // with the dataset not editing.
      for (const std::function<void()>& open : std::initializer_list<std::function<void()>>{
               [&] { form.b_Alt_Documento->Click(); }, [&] { form.findChild<QAction*>("Alterar1")->trigger(); },
               [&] { form.DBTVHistoricoInvoice->OnDblClick(); }}) {
        EXPECT_TRUE(NoDialogo(form, open, [&](DialogoHistorico& dialogo) {
          EXPECT_FALSE(Editing(form.Q_OrdemVendaHistorico));
          EXPECT_EQ(dialogo.dbtSituacao->text(), "EM PREPARACAO");
          // The exit button is left out of the list, since NoDialogo leaves the dialog through it.
          for (QWidget* control : std::initializer_list<QWidget*>{dialogo.dbData, dialogo.dbSituacao,
                                                                  dialogo.btnSituacao, dialogo.dbDescricao,
                                                                  dialogo.B_Novo, dialogo.B_Grava})
            EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
          EXPECT_FALSE(dialogo.PopupMenu1->isEnabled());
        }));
      }
    });
    EXPECT_EQ(script.Texts(), QStringList()) << caso.editaInvoice;
    EXPECT_EQ(Entradas(861), 1);
  }
}

// Two proformas bear the number PF-0031/26, so the number alone cannot show which one was linked;
// the ids read at the end can.
TEST_F(InvoiceHistoricoTest, TheSearchOffersTheOrdersFreeProformasAndLinksTheOrdersOwn) {
  ui::DialogScript script;
  AlterInvoice(1, 801, 811, [&](Form& form) {
    Historico(form);
    ASSERT_EQ(form.DTVProforma->RecordCount(), 1);
    QStringList oferecidas;
    ui::test::WhenShown(search.get(), [&] {
      QAbstractItemModel* model = search->DBGrid1->Model();
      // The column is found by its caption, so the test does not depend on the order of the
      // columns.
      for (int coluna = 0; coluna < model->columnCount(); ++coluna) {
        if (model->headerData(coluna, Qt::Horizontal).toString() != "Número Proforma") continue;
        for (int linha = 0; linha < model->rowCount(); ++linha) oferecidas << model->index(linha, coluna).data().toString();
      }
      search->B_OK->Click();
    });
    form.btnIncluirProforma->Click();
    // A list of exactly one number rules out both the proforma already linked and the other
    // company's namesake, which would appear as a second PF-0031/26.
    EXPECT_EQ(oferecidas, QStringList{"PF-0031/26"});
    EXPECT_EQ(form.DTVProforma->RecordCount(), 2);
    QApplication::processEvents();
    ui::test::SaveScreenshot(form, "exportorder", "F_OrdemVendaExportacaoDetalheInvoice-HistoricoProformas");
  });
  EXPECT_EQ(Read("SELECT LISTAGG(ID_PROFORMA, ',') WITHIN GROUP (ORDER BY ID_PROFORMA) FROM "
                 "DUVKA_VEN.PROFORMA_INVOICE WHERE ID_INVOICE = 811")
                .AsText(),
            "3532,3533");
  EXPECT_EQ(script.Texts(), QStringList());
}

TEST_F(InvoiceHistoricoTest, UnlinkingAProformaAsksAndNoKeepsIt) {
  // No comes first because it keeps the link that the Yes round then removes; the other way round,
  // the second round would find nothing to unlink.
  for (const ui::ModalResult resposta : {ui::mrNo, ui::mrYes}) {
    ui::DialogScript script({resposta});
    AlterInvoice(1, 801, 811, [&](Form& form) {
      Historico(form);
      form.btnExcluirProforma->Click();
      EXPECT_EQ(form.DTVProforma->RecordCount(), resposta == ui::mrNo ? 1 : 0);
    });
    EXPECT_EQ(script.Texts(), QStringList{"Deseja excluir registro?"});
    EXPECT_EQ(Read("SELECT COUNT(*) FROM DUVKA_VEN.PROFORMA_INVOICE WHERE ID_INVOICE = 811").AsInteger(),
              resposta == ui::mrNo ? 1 : 0);
  }
}

}  // namespace
}  // namespace duvka::exportorder::test
