// The "Documentos" tab on order 801 of the demo plant, which lists the demo
// user's letter (872) and packing list (873): the model search and the typed
// code offer only the user's groups' models that the order does not list yet.
#include <QApplication>
#include <functional>
#include <QLineEdit>
#include <QTabBar>

#include "EditorGrid.h"
#include "OrderEditorFixture.h"
#include "platform/dataset/EventDispatch.h"
#include "platform/ui/application/Dialogs.h"
#include "ui/Modal.h"
#include "ui/Screenshot.h"

namespace duvka::exportorder::test {
namespace {

class DocumentosTest : public OrderEditorTest {
 protected:
  void MostraDocumentos() {
    editor->PageControl1->SetActivePage(editor->TabDocumento);
    QApplication::processEvents();
  }
  // Order 801's "Documentos" with a row "+" appended; `steps` run on, with
  // the messages shown kept in their script.
  void NaNovaLinha(const std::function<void(ui::DialogScript&)>& steps) {
    OpenOrders(1, 801);
    Alter([&] {
      MostraDocumentos();
      ui::DialogScript script;
      editor->B_AdicionaDocumento->Click();
      steps(script);
    });
  }
  std::int64_t Documentos() {
    return Read("SELECT COUNT(*) FROM DUVKA_VEN.ORDEM_VENDA_DOCUMENTO WHERE ID_ORDEM_VENDA = 801").AsInteger();
  }
};

TEST_F(DocumentosTest, TheSearchOffersOnlyTheUsersModelsNotListedAndTheChosenRowIsWrittenAtOnce) {
  OpenOrders(1, 801);
  Alter([&] {
    MostraDocumentos();
    EXPECT_TRUE(editor->B_ImprimeDocumento->isEnabled());
    ASSERT_EQ(editor->Q_OrdemVendaDocumento.RecordCount(), 2);
    EXPECT_EQ(CellText(TableOf(editor->cxGrid6DBTableView1), 1, "Tipo"), "Relatório");
    std::vector<std::int64_t> oferecidos;
    ui::test::WhenShown(search.get(), [&] {
      for (search->Query.First(); !search->Query.Eof(); search->Query.Next())
        oferecidos.push_back(search->Query.FieldByName("Código").AsInteger());
      search->B_OK->Click();
    });
    editor->B_AdicionaDocumento->Click();
    editor->cxGrid6DBTableView1ID_MODELO_DOCUMENTOPropertiesButtonClick();
    EXPECT_EQ(oferecidos, (std::vector<std::int64_t>{8801})) << "872 and 873 are listed, 8803 is another group's";
    dataset::DataSet& documento = editor->Q_OrdemVendaDocumento;
    EXPECT_EQ(documento.FieldByName("MODELO").AsString(), "CERTIFICADO DE ORIGEM");
    EXPECT_EQ(documento.FieldByName("TIPO").AsString(), "Relatório");
    EXPECT_TRUE(dataset::DispatchEvent([&] { documento.Post(); }));
    EXPECT_EQ(Documentos(), 3) << "written before the order is saved";
    EXPECT_EQ(CellText(TableOf(editor->cxGrid6DBTableView1), 2, "Modelo"), "CERTIFICADO DE ORIGEM");
    ui::test::SaveScreenshot(*editor, "exportorder_detalhe", "F_OrdemVendaExportacaoDetalhe_Documentos");

    ui::test::WhenShown(search.get(), [&] {
      oferecidos.assign(1, search->Query.RecordCount());
      search->B_Cancela->Click();
    });
    editor->B_AdicionaDocumento->Click();
    editor->cxGrid6DBTableView1ID_MODELO_DOCUMENTOPropertiesButtonClick();
    EXPECT_EQ(oferecidos, (std::vector<std::int64_t>{0})) << "every model of the user's group is listed";
    documento.Cancel();
  });
}

TEST_F(DocumentosTest, ATypedModelOfAnotherGroupListedOrUnknownIsRefusedAndNothingIsWritten) {
  struct Caso {
    const char* codigo;
    const char* porque;
  };
  for (const Caso& caso : {Caso{"8803", "a model of a group the user is not in"},
                           Caso{"872", "a model the order lists already"}, Caso{"99999", "no such model"}}) {
    OpenOrders(1, 801);
    Alter([&] {
      MostraDocumentos();
      ui::DialogScript script;
      editor->B_AdicionaDocumento->Click();
      TypeInCell(editor->cxGrid6DBTableView1, 2, "Código", caso.codigo);
      dataset::DataSet& documento = editor->Q_OrdemVendaDocumento;
      EXPECT_EQ(documento.FieldByName("MODELO").AsString(), "") << caso.porque;
      EXPECT_FALSE(dataset::DispatchEvent([&] { documento.Post(); })) << caso.porque;
      EXPECT_EQ(script.Texts(), QStringList{"Modelo de documento inexistente, já informado nesta ordem ou fora dos "
                                            "grupos de documentos do usuário!"})
          << caso.porque;
      EXPECT_EQ(documento.State(), dataset::DataSetState::Insert) << caso.porque;
      documento.Cancel();
    });
    EXPECT_EQ(Documentos(), 2) << caso.porque;
  }
}

// A row whose model was refused can be left in every way a person tries,
// each without the refusal again: Esc in the grid and "−" drop the row; "Sair"
// asks once whether to save and "Não" drops it with the window.
TEST_F(DocumentosTest, ARowWithARefusedModelIsLeftWithEscTheMinusButtonOrSairWithoutTheRefusalAgain) {
  const QString recusa =
      "Modelo de documento inexistente, já informado nesta ordem ou fora dos grupos de documentos do usuário!";
  struct Caso {
    const char* acao;
    QStringList depois;  // the messages after the refusal, answered "Sim"/"Não" in turn
    void (*faz)(TF_OrdemVendaExportacaoDetalhe& editor, ui::DialogScript& script);
  };
  const Caso casos[] = {
      {"Esc in the grid", {}, [](TF_OrdemVendaExportacaoDetalhe&, ui::DialogScript&) {
         ui::test::PressKey(Qt::Key_Escape);
       }},
      {"the minus button", {"Deseja excluir registro?"},
       [](TF_OrdemVendaExportacaoDetalhe& e, ui::DialogScript& script) {
         script.Answer(ui::mrYes);
         e.B_ExcluiDocumento->Click();
       }},
      {"Sair", {"Dados alterados. Deseja gravar o registro?"},
       [](TF_OrdemVendaExportacaoDetalhe& e, ui::DialogScript& script) {
         script.Answer(ui::mrNo);
         e.B_Sair->Click();
       }},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.acao);
    NaNovaLinha([&](ui::DialogScript& script) {
      TypeInCell(editor->cxGrid6DBTableView1, 2, "Código", "8803");
      dataset::DataSet& documento = editor->Q_OrdemVendaDocumento;
      EXPECT_FALSE(dataset::DispatchEvent([&] { documento.Post(); }));
      TableOf(editor->cxGrid6DBTableView1)->setFocus(Qt::OtherFocusReason);
      QApplication::processEvents();
      caso.faz(*editor, script);
      QApplication::processEvents();
      EXPECT_EQ(script.Texts(), QStringList{recusa} + caso.depois);
      if (!Closing()) {
        EXPECT_EQ(documento.State(), dataset::DataSetState::Browse);
      }
    });
    EXPECT_EQ(Documentos(), 2);
  }
}

// A row "+" appended and left untouched holds only what every new row gets
// (its key and the order's): it is dropped unasked wherever the cursor goes,
// never refused as a wrong code.
TEST_F(DocumentosTest, AnUntouchedNewRowIsDroppedUnaskedWhereverTheCursorGoes) {
  struct Caso {
    const char* acao;
    std::function<void(TF_OrdemVendaExportacaoDetalhe&)> faz;
  };
  const Caso casos[] = {
      {"\"+\" again", [](TF_OrdemVendaExportacaoDetalhe& e) { e.B_AdicionaDocumento->Click(); }},
      {"a click on a listed row", [](TF_OrdemVendaExportacaoDetalhe& e) {
         ClickCell(TableOf(e.cxGrid6DBTableView1), 0, "Modelo");
         QApplication::processEvents();
       }},
      {"the cursor moved by the program (First)", [](TF_OrdemVendaExportacaoDetalhe& e) {
         e.Q_OrdemVendaDocumento.First();
       }},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.acao);
    NaNovaLinha([&](ui::DialogScript& script) {
      QApplication::processEvents();
      caso.faz(*editor);
      EXPECT_EQ(script.Texts(), QStringList{}) << script.Texts().join(" | ").toStdString();
      EXPECT_EQ(Documentos(), 2);
      if (editor->Q_OrdemVendaDocumento.State() == dataset::DataSetState::Insert) editor->Q_OrdemVendaDocumento.Cancel();
      EXPECT_EQ(editor->Q_OrdemVendaDocumento.RecordCount(), 2);
    });
  }
}

TEST_F(DocumentosTest, ATypedModelOfTheUsersGroupIsWrittenAndDeletingTheLastRowsDisablesThePrintButton) {
  OpenOrders(1, 801);
  Alter([&] {
    MostraDocumentos();
    ui::DialogScript script;
    editor->B_AdicionaDocumento->Click();
    TypeInCell(editor->cxGrid6DBTableView1, 2, "Código", "8801");
    dataset::DataSet& documento = editor->Q_OrdemVendaDocumento;
    EXPECT_EQ(documento.FieldByName("MODELO").AsString(), "CERTIFICADO DE ORIGEM");
    EXPECT_TRUE(dataset::DispatchEvent([&] { documento.Post(); }));
    EXPECT_EQ(Documentos(), 3);
    for (int restantes = 2; restantes >= 0; --restantes) {
      script.Answer(ui::mrYes);
      editor->B_ExcluiDocumento->Click();
      EXPECT_EQ(Documentos(), restantes);
      EXPECT_EQ(editor->B_ImprimeDocumento->isEnabled(), restantes > 0);
    }
  });
}

// The way a user works the grid: "+" appends a row and hands the focus to the
// grid, whose table takes it with the appended row's code as its current
// cell; the code is typed there or chosen with F3, and the row is posted
// when the focus leaves the grid. A row left empty is dropped unasked.
TEST_F(DocumentosTest, AModelTypedOrChosenInTheCellIsWrittenWhenTheFocusLeavesTheGrid) {
  struct Caso {
    const char* nome;
    const char* codigo;  // typed; chosen from the search when null
    int escritos;
  };
  for (const Caso& caso : {Caso{"typed", "8801", 3}, Caso{"chosen with F3", nullptr, 3}, Caso{"left empty", "", 2}}) {
    OpenOrders(1, 801);
    Alter([&] {
      MostraDocumentos();
      ui::DialogScript script;
      editor->B_AdicionaDocumento->Click();
      ui::ViewTable* tabela = TableOf(editor->cxGrid6DBTableView1);
      tabela->setFocus(Qt::OtherFocusReason);
      QApplication::processEvents();
      EXPECT_EQ(tabela->currentIndex().row(), 2) << caso.nome << ": the appended row is the current one";
      EXPECT_TRUE(script.Texts().isEmpty()) << caso.nome << ": " << script.Texts().join(" | ").toStdString();
      if (!caso.codigo || *caso.codigo) {
        ASSERT_EQ(tabela->currentIndex().column(), ColumnOf(tabela, "Código")) << caso.nome;
        if (caso.codigo) {
          ui::test::PressKey(Qt::Key_F2);
          auto* celula = qobject_cast<QLineEdit*>(ui::test::Focused());
          ASSERT_NE(celula, nullptr) << caso.nome;
          ui::test::TypeText(celula, caso.codigo);
        } else {
          ui::test::WhenShown(search.get(), [&] { search->B_OK->Click(); });
          ui::test::PressKey(Qt::Key_F3);
          // The window system gives the editor back its activation.
          QApplication::setActiveWindow(editor.get());
        }
      }
      editor->PageControl1->tabBar()->setFocus(Qt::MouseFocusReason);
      QApplication::processEvents();
      EXPECT_TRUE(script.Texts().isEmpty()) << caso.nome << ": " << script.Texts().join(" | ").toStdString();
      EXPECT_EQ(Documentos(), caso.escritos) << caso.nome;
      if (caso.escritos == 3) {
        EXPECT_EQ(CellText(TableOf(editor->cxGrid6DBTableView1), 2, "Modelo"), "CERTIFICADO DE ORIGEM") << caso.nome;
      }
      Leave();
    });
    Execute("DELETE FROM DUVKA_VEN.ORDEM_VENDA_DOCUMENTO WHERE ID_ORDEM_VENDA = 801 AND ID_MODELO_DOCUMENTO = 8801");
  }
}

}  // namespace
}  // namespace duvka::exportorder::test
