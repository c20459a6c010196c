// The container form: its states, searches, children and closing.
#include <QApplication>
#include <QTest>
#include <utility>

#include "ContainerFixture.h"
#include "exportorder/containers/U_OrdemVendaExportacaoDetalheContainer.h"
#include "platform/dataset/Errors.h"
#include "platform/ui/application/Dialogs.h"
#include "ui/Modal.h"
#include "ui/Screenshot.h"
#include "ui/Typing.h"

namespace duvka::exportorder::test {
namespace {

using dataset::Variant;

// Opens six containers one after another within one order, so a state left over from one container
// shows up as a wrong flag in the next.
TEST_F(ContainerTest, EachOpeningWorksOutItsStatesAgainFromTheContainer) {
  struct Caso {
    int container;
    bool dataEstufagem;  // no output invoice
    bool incluiExclui;   // no invoice, no remittance note, no shipping order
    bool alteraItem;     // no shipping order, and a line to change (932 has none)
    bool armazem;        // not local
    bool cambio;         // the shipping order is not billed
    bool dataCambio;     // negotiated, and not billed when released
    const char* tipo;
  };
  // The order of the rows matters: 934 has the date, item and exchange controls off, and 931 right
  // after it needs them on. A control that is switched off but not back on fails there.
  const Caso casos[] = {
      {934, false, false, false, true, false, false, "Armazem"},
      {931, true, true, true, false, true, false, "Local"},
      {932, true, false, false, true, true, false, "Armazem"},
      {933, true, false, false, true, true, false, "Ambos"},
      {936, true, false, false, true, true, true, "Ambos"},
      {935, true, true, true, true, true, false, "Ambos"},
  };
  NaOrdem([&] {
    bool primeira = true;
    for (const Caso& caso : casos) {
      SCOPED_TRACE(caso.container);
      Modifica(caso.container, [&] {
        TF_OrdemVendaExportacaoDetalheContainer& form = Form();
        EXPECT_EQ(form.windowTitle(), "Detalhes Container");
        // std::exchange hands back true once and leaves false behind, so the starting page is
        // checked only on the first opening.
        if (std::exchange(primeira, false)) {
          EXPECT_EQ(form.PageControl1->ActivePage(), form.TabSheet1) << "first opened on \"Produtos\"";
        }
        EXPECT_EQ(form.cxDBDateEdit1->isEnabled(), caso.dataEstufagem);
        EXPECT_EQ(form.b_adiciona->isEnabled(), caso.incluiExclui);
        EXPECT_EQ(form.b_exclui->isEnabled(), caso.incluiExclui);
        EXPECT_EQ(form.b_altera->isEnabled(), caso.alteraItem);
        // The warehouse and carrier controls open and close together. The casts give the list a
        // single element type, which a braced list in a range-for needs.
        for (QWidget* controle : {static_cast<QWidget*>(form.DBEdit2), static_cast<QWidget*>(form.DBEdit10),
                                  static_cast<QWidget*>(form.DBEdit11), static_cast<QWidget*>(form.SpeedButton1),
                                  static_cast<QWidget*>(form.SpeedButton3)})
          EXPECT_EQ(controle->isEnabled(), caso.armazem) << controle->objectName().toStdString();
        EXPECT_EQ(form.cxDBRadioGroup2->isEnabled(), caso.cambio);
        EXPECT_EQ(form.cxDBDateEdit2->isEnabled(), caso.dataCambio);
        EXPECT_EQ(form.DBEdit15->isEnabled(), caso.dataCambio);
        EXPECT_EQ(editor->Q_Container.FieldByName("DESC_TIPO_ESTUFAGEM").AsString(), caso.tipo);
        EXPECT_TRUE(form.B_Grava->isEnabled());
        EXPECT_TRUE(form.Panel1->isEnabled());
        // isVisibleTo asks whether the control would show along with the form, whatever the state
        // of the form's own window.
        EXPECT_TRUE(form.DBEdtValorFrete->isVisibleTo(&form)) << "the company does not price on FOB";
        EXPECT_FALSE(form.DBText8->isVisibleTo(&form)) << "no carrier-company freight";
        if (caso.container == 936) {
          EXPECT_EQ(form.Label17->text(), "Frete Aéreo");
          ui::test::SaveScreenshot(form, "exportorder", "F_OrdemVendaExportacaoDetalheContainer");
        }
      });
    }
  });
}

// Container 931 has saving, Panel1, adding and deleting enabled without these settings, as the
// first test shows, so here it is the settings that turn them off.
TEST_F(ContainerTest, TheIntegrationLockIsWorkedOutAtEachOpening) {
  // Both settings belong to company 4 and are written before the order is opened, so that the
  // opening works with them.
  Execute("UPDATE DUVKA_VEN.PARAMETRO_EXPORTACAO SET UTILIZA_INTEGRACAO_OSGT = 1, OSGT_PERMITE_EDITAR_CONTAINER = 0 "
          "WHERE CODIGO_EMPRESA = 4");
  NaOrdem([&] {
    Modifica(931, [&] {
      for (QWidget* controle : {static_cast<QWidget*>(Form().B_Grava), static_cast<QWidget*>(Form().B_Novo),
                                static_cast<QWidget*>(Form().Panel1), static_cast<QWidget*>(Form().b_adiciona),
                                static_cast<QWidget*>(Form().b_exclui), static_cast<QWidget*>(Form().TabSheet3),
                                static_cast<QWidget*>(Form().tabShiping)})
        EXPECT_FALSE(controle->isEnabled()) << controle->objectName().toStdString();
      // Changing an item stays available although adding and deleting are shut, so the lock must
      // not be spread over all three buttons.
      EXPECT_TRUE(Form().b_altera->isEnabled());
    });
  });
}

TEST_F(ContainerTest, TheStuffingTypeOpensTheWarehouseAndCarrierAndNamesItself) {
  NaOrdem([&] {
    Modifica(931, [&] {
      struct Caso {
        int indice;
        const char* descricao;
        bool aberto;
      };
      // 931 opens as "Local", index 0, so the clicks start with another type to make a real change
      // each time. Ending on "Local" checks that the controls close again after having been open.
      for (const Caso& caso : {Caso{1, "Armazem", true}, Caso{2, "Ambos", true}, Caso{0, "Local", false}}) {
        SCOPED_TRACE(caso.indice);
        // The index counts the buttons in the order findChildren returns them, so the test relies
        // on that being the order of the choices.
        Form().cxDBRadioGroup1->findChildren<QAbstractButton*>()[caso.indice]->click();
        EXPECT_EQ(editor->Q_Container.FieldByName("DESC_TIPO_ESTUFAGEM").AsString(), caso.descricao);
        EXPECT_EQ(Form().DBEdit2->isEnabled(), caso.aberto);
        EXPECT_EQ(Form().SpeedButton3->isEnabled(), caso.aberto);
      }
    });
    // Stores a type that none of the choices stands for. The order is already open, so the
    // containers are read again before 935 is shown.
    Execute("UPDATE DUVKA_VEN.CONTAINER SET TIPO_ESTUFAGEM = 'X' WHERE ID_CONTAINER = 935");
    editor->ReabreContainer();
    Modifica(935, [&] {
      // No choice is marked for such a type, yet the rest of the form treats it as "Ambos": the
      // warehouse is open and the description says so.
      EXPECT_EQ(Form().cxDBRadioGroup1->ItemIndex(), -1);
      EXPECT_TRUE(Form().DBEdit2->isEnabled());
      EXPECT_EQ(editor->Q_Container.FieldByName("DESC_TIPO_ESTUFAGEM").AsString(), "Ambos");
    });
  });
}

// The check runs on leaving the field. The test types an inactive carrier first and then a good
// one in the same field.
TEST_F(ContainerTest, AnInactiveCarrierIsRefusedAndKeepsTheFocus) {
  NaOrdem([&] {
    Modifica(932, [&] {
      ui::DialogScript script;
      DigitaESai(Form().DBEdit10, "3352");
      EXPECT_EQ(script.Texts(), QStringList{"Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar "
                                            "o Cadastro de Entidades! "});
      // Lets pending events run first, so that the focus is looked at once it has settled.
      QApplication::processEvents();
      EXPECT_EQ(QApplication::focusWidget(), Form().DBEdit10);
      // The refused number is not taken back: it stays in the field with the focus on it, for the
      // user to correct.
      EXPECT_EQ(editor->Q_Container.FieldByName("SEQUENCIAL_TRANSPORTADORA").AsInteger(), 3352);
      DigitaESai(Form().DBEdit10, "3351");
      // The count is still 1, so the second carrier brought no message, and its name is filled in
      // below.
      EXPECT_EQ(script.Texts().size(), 1);
      EXPECT_EQ(editor->Q_Container.FieldByName("RAZAO_SOCIAL_TRANSPORTADORA").AsString(),
                "TRANSPORTES CONTEINER EXEMPLO LTDA");
    });
  });
}

TEST_F(ContainerTest, LeavingANegotiatedExchangeWithoutRateIsRefused) {
  NaOrdem([&] {
    Modifica(936, [&] {
      ui::DialogScript script;
      // Container 936 has a negotiated exchange without date and rate. Even leaving without
      // pressing save must be stopped.
      Form().B_Sair->Click();
      EXPECT_EQ(script.Texts(), QStringList{"Atenção!  Para câmbio negociado é obrigatório informar a data e o valor do "
                                            "câmbio! Por favor, verifique!"});
      EXPECT_FALSE(Fechando());
    });
    // The opposite case: 931 has no negotiated exchange, so saving shows no message, closes the
    // form and writes the seal.
    Modifica(931, [&] {
      ui::DialogScript script;
      editor->Q_Container.FieldByName("LACRE_SIF").SetAsString("SIF-931");
      Form().B_Grava->Click();
      EXPECT_EQ(script.Texts(), QStringList{});
      EXPECT_TRUE(Fechando());
    });
    EXPECT_EQ(Read("SELECT LACRE_SIF FROM DUVKA_VEN.CONTAINER WHERE ID_CONTAINER = 931").AsText(), "SIF-931");
  });
}

// Saving is refused while the container is marked as indirect export without a linked note, and
// goes through once the mark is removed.
TEST_F(ContainerTest, AnIndirectExportContainerWithoutNotesCannotBeClosed) {
  NaOrdem([&] {
    Modifica(931, [&] {
      ui::DialogScript script;
      editor->Q_Container.FieldByName("EXPORTACAO_INDIRETA").SetAsFloat(1);
      // The supplier is filled in so that the missing notes are the only thing left to refuse.
      editor->Q_Container.FieldByName("CODIGO_FORNECEDOR_IND").SetAsFloat(70);
      Form().B_Grava->Click();
      EXPECT_FALSE(Fechando());
      EXPECT_EQ(script.Texts(),
                QStringList{"Este Container está marcado como Exportação Indireta e não foi informado nenhuma Nota de "
                            "Entrada! Por favor, verifique!"});
      editor->Q_Container.Edit();
      // Without the mark no note is required, so the same button now saves and closes.
      editor->Q_Container.FieldByName("EXPORTACAO_INDIRETA").SetAsFloat(0);
      Form().B_Grava->Click();
      EXPECT_TRUE(Fechando());
    });
  });
}

// Certificates and shipping marks are posted by their own datasets. The test never presses the
// container's save button, and the rows must still be there after the form is closed.
TEST_F(ContainerTest, CertificatesAndMarksAreWrittenAtOnceAndStayWhenTheContainerIsCancelled) {
  NaOrdem([&] {
    Modifica(931, [&] {
      ui::DialogScript script;
      Form().PageControl1->SetActivePage(Form().TabSheet3);
      Form().btnAddContainerCertificado->Click();
      // A new certificate starts as "Sanitário" without the user choosing it. The same type is
      // stored as SA, which the query at the end checks.
      EXPECT_EQ(Form().Q_ContainerCertificado.FieldByName("DESCRICAO_TIPO").AsString(), "Sanitário");
      Form().Q_ContainerCertificado.FieldByName("NUMERO").SetAsString("931001");
      Form().Q_ContainerCertificado.Post();

      Form().PageControl1->SetActivePage(Form().tabShiping);
      Form().SpeedButton4->Click();
      // An empty mark is refused with a message and an abort. The new row stays open, so the lines
      // below fill that same row and post it without adding another.
      EXPECT_THROW(Form().Q_ShipingMarks.Post(), dataset::EAbort);
      EXPECT_EQ(script.Texts(), QStringList{"Informe o Shiping! "});
      Form().Q_ShipingMarks.FieldByName("SHIPING_MARK").SetAsString("PORTO NOVO / LOTE 931");
      Form().Q_ShipingMarks.Post();
      Form().SpeedButton4->Click();
      Form().Q_ShipingMarks.FieldByName("SHIPING_MARK").SetAsString("SEGUNDA MARCA");
      Form().Q_ShipingMarks.Post();
      // The answer has to be given before the click, because the question is asked while the click
      // is still being handled.
      script.Answer(ui::mrYes);
      // Deletes the current row, which is the second mark just posted, so only the first is left
      // for the query below.
      Form().btnExcluirShiping->Click();
    });
    EXPECT_EQ(Read("SELECT NUMERO || '/' || TIPO FROM DUVKA_VEN.CONTAINER_CERTIFICADO WHERE ID_CONTAINER = 931").AsText(),
              "931001/SA");
    EXPECT_EQ(Read("SELECT LISTAGG(SHIPING_MARK, ',') FROM DUVKA_VEN.CONTAINER_SHIPING WHERE ID_CONTAINER = 931")
                  .AsText(),
              "PORTO NOVO / LOTE 931");
  });
}

// Follows the whole path of linking notes: tick the mark, give the supplier, pick two notes from
// the search and remove one of them.
TEST_F(ContainerTest, NotesOfTheSupplierAreWrittenAtOnceAndStayWhenTheContainerIsCancelled) {
  NaOrdem([&] {
    Modifica(931, [&] {
      TF_OrdemVendaExportacaoDetalheContainer& form = Form();
      ui::DialogScript script;
      EXPECT_FALSE(form.B_IncluiNota->isEnabled());
      form.DBCB_ExportacaoIndireta->click();
      EXPECT_TRUE(form.B_IncluiNota->isEnabled());
      form.B_IncluiNota->Click();
      // Ticking the box enables the button, but a note cannot be added without a supplier: the
      // message comes instead of the search.
      EXPECT_EQ(script.Texts(), QStringList{"Este Container está marcado como Exportação Indireta e não foi informado o "
                                            "Fornecedor! Por favor, verifique! "})
          << "the container is saved first";
      DigitaESai(form.DBEditFornecedor, "70");

      QStringList oferecidas;
      // The reaction to the search window is set up before the click, because the click does not
      // return until that window closes. It records the notes offered and accepts the current row.
      const auto escolhePrimeira = [&] {
        ui::test::WhenShown(search.get(), [&] {
          // Cleared on each showing, so the list holds only what the latest search offered.
          oferecidas.clear();
          for (int linha = 0; linha < search->DBGrid1->Model()->rowCount(); ++linha)
            oferecidas << search->DBGrid1->Model()->index(linha, 2).data().toString();
          search->B_OK->Click();
        });
        form.B_IncluiNota->Click();
      };
      escolhePrimeira();
      EXPECT_EQ(oferecidas, (QStringList{"46602", "46501"})) << "closed electronic notes of the supplier, newest first";
      EXPECT_EQ(form.Q_ExportIndireta.FieldByName("NOTA_ENTRADA").AsString(), "46602");
      EXPECT_EQ(form.Q_ExportIndireta.FieldByName("NOME_CLIENTE_FORNECEDOR").AsString(),
                "DESPACHOS ADUANEIROS EXEMPLO LTDA");
      EXPECT_FALSE(form.DBEditFornecedor->isEnabled()) << "the notes linked are this supplier's";
      // 46602 is linked by now, so the second search must leave it out and offer 46501 alone.
      escolhePrimeira();
      EXPECT_EQ(oferecidas, QStringList{"46501"});
      EXPECT_EQ(form.Q_ExportIndireta.RecordCount(), 2);
      PageControlShot(form);
      // Deleting acts on the current row, so the cursor is put on 46501 first. The assert stops
      // this lambda before a wrong note is removed.
      ASSERT_TRUE(form.Q_ExportIndireta.Locate("NOTA_ENTRADA", {Variant::Text("46501")}));
      script.Answer(ui::mrYes);
      form.B_ExcluiNota->Click();
      EXPECT_EQ(form.Q_ExportIndireta.RecordCount(), 1);
      // One note is still linked, so the supplier must stay locked: removing some of the notes
      // does not free it.
      EXPECT_FALSE(form.DBEditFornecedor->isEnabled());
    });
    // Only the entry of note 46602 is left. Both the additions and the removal were written
    // without the container's save button.
    EXPECT_EQ(Read("SELECT LISTAGG(SEQUENCIAL_NOTA_ENTRADA, ',') FROM DUVKA_VEN.CONTAINER_EXPORT_INDIRETA "
                   "WHERE ID_CONTAINER = 931")
                  .AsText(),
              "3466");
    EXPECT_EQ(Read("SELECT EXPORTACAO_INDIRETA || '/' || CODIGO_FORNECEDOR_IND FROM DUVKA_VEN.CONTAINER "
                   "WHERE ID_CONTAINER = 931")
                  .AsText(),
              "1/70")
        << "the container is saved before each note";
  });
}

// Container 935 starts with one linked note, and a single click on the box removes it, clears the
// supplier and closes the whole group.
TEST_F(ContainerTest, UntickingTheIndirectExportDeletesItsNotesForGood) {
  NaOrdem([&] {
    Modifica(935, [&] {
      TF_OrdemVendaExportacaoDetalheContainer& form = Form();
      EXPECT_EQ(form.Q_ExportIndireta.RecordCount(), 1);
      EXPECT_TRUE(form.B_ExcluiNota->isEnabled());
      // The supplier's search is locked from the start because a note is already linked.
      EXPECT_FALSE(form.b_Fornecedor->isEnabled());
      form.DBCB_ExportacaoIndireta->click();
      EXPECT_TRUE(form.Q_ExportIndireta.IsEmpty());
      for (QWidget* controle : {static_cast<QWidget*>(form.GroupBox2), static_cast<QWidget*>(form.B_IncluiNota),
                                static_cast<QWidget*>(form.DBEditFornecedor),
                                static_cast<QWidget*>(form.b_Fornecedor)})
        EXPECT_FALSE(controle->isEnabled()) << controle->objectName().toStdString();
      // The container is left in Edit after the notes are gone, so the user can go on changing it.
      EXPECT_EQ(editor->Q_Container.State(), dataset::DataSetState::Edit);
    });
    EXPECT_EQ(Read("SELECT COUNT(*) FROM DUVKA_VEN.CONTAINER_EXPORT_INDIRETA WHERE ID_CONTAINER = 935").AsText(), "0");
    // The mark and the supplier are stored as cleared although the test never presses save. NVL
    // turns a null supplier into a dash, since Oracle joins null as empty text and it would not be
    // seen.
    EXPECT_EQ(Read("SELECT EXPORTACAO_INDIRETA || '/' || NVL(TO_CHAR(CODIGO_FORNECEDOR_IND), '-') FROM "
                   "DUVKA_VEN.CONTAINER WHERE ID_CONTAINER = 935")
                  .AsText(),
              "0/-");
  });
}

// Unticking "Exportação Indireta" saves the container: with "Armazenagem"
// cleared the save is refused once, the refusal ends in the handler, and the
// form, still in its modal showing, saves once the warehouse is typed back.
TEST_F(ContainerTest, ARefusedSaveOnUntickingTheIndirectExportIsShownOnceAndTheFormSavesOnceMended) {
  std::string armazem;
  NaOrdem([&] {
    Modifica(932, [&] {
      TF_OrdemVendaExportacaoDetalheContainer& form = Form();
      // The stored warehouse is remembered, to be typed back later and compared with the table at
      // the end.
      armazem = form.DBEdit2->text().toStdString();
      // With an empty field there would be nothing to clear and no refusal to see, so the test
      // does not go on.
      ASSERT_FALSE(armazem.empty());
      ui::DialogScript script;
      form.DBEdit2->setFocus();
      form.DBEdit2->selectAll();
      // The field is emptied with a key press, so that the change passes through the edit as a
      // user's would. Moving the focus away next makes the form treat the field as left.
      QTest::keyClick(form.DBEdit2, Qt::Key_Delete);
      form.DBEdit1->setFocus();
      // Two clicks bring the box back to where it was, and one of them is the untick that saves.
      form.DBCB_ExportacaoIndireta->click();
      form.DBCB_ExportacaoIndireta->click();
      // Counts only the messages that mention the field, so a second showing of the same refusal
      // fails. The joined texts are printed to show what did appear.
      EXPECT_EQ(script.Texts().filter("Armazenagem").size(), 1) << script.Texts().join(" | ").toStdString();
      EXPECT_TRUE(form.isVisible());
      // A refusal that got out of the click handler could end the modal showing, so being visible
      // is not enough: the modal loop must still be running.
      EXPECT_TRUE(form.InModalLoop());
      DigitaESai(form.DBEdit2, QString::fromStdString(armazem));
      QTest::mouseClick(form.B_Grava, Qt::LeftButton);
      // Still 1 after the second save: with the warehouse back, the refusal does not return, and
      // the query below finds the value stored.
      EXPECT_EQ(script.Texts().filter("Armazenagem").size(), 1) << script.Texts().join(" | ").toStdString();
    });
    EXPECT_EQ(Read("SELECT ID_ARMAZEM_EXPORTACAO FROM DUVKA_VEN.CONTAINER WHERE ID_CONTAINER = 932").AsText(), armazem);
  });
}

}  // namespace
}  // namespace duvka::exportorder::test
