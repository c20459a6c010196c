// The order editor reached from the export order list as a user reaches it:
// "Novo", "Altera" (or a double click) and "Exclui" of the list, the editor
// shown modally on the list's own row, and each of its tabs pictured.
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

#include "../exportorder_detalhe/EditorGrid.h"
#include "ExportOrderServer.h"
#include "data/U_DataModule_Library.h"
#include "exportorder/ArquivosTemporarios.h"
#include "exportorder/editor/U_OrdemVendaExportacaoDetalhe.h"
#include "exportorder/list/U_OrdemVendaExportacao.h"
#include "exportorder/purchase/U_OrdemCompraDireta.h"
#include "exportorder/purchase/U_OrdemCompraDiretaDetalhe.h"
#include "platform/dataset/Field.h"
#include "platform/ui/application/Dialogs.h"
#include "ui/Modal.h"
#include "ui/Typing.h"

namespace duvka::exportorder::test {
namespace {

using dataset::DataSetState;

// Drives the export order list with mouse and key events and does the editor's part in steps
// queued beforehand. The list is already on the screen when a test body starts. A test picks a
// company and filters, then Press opens the editor and runs the steps inside it. Editor and list
// work on the same MainTable, so what the steps change can be read from the list afterwards, while
// Stored reads the database past both. Dialogs are answered and recorded by the script, and tests
// compare its texts to prove which questions came.
class OrdemVendaExportacaoEditorTest : public ExportOrderServer {
 protected:
  OrdemVendaExportacaoEditorTest() {
    list.show();
    // EXPECT and not ASSERT: googletest's fatal assertions return from the function, which a
    // constructor does not allow.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&list));
  }

  // Chooses the company `codigo` in the list's company box with the keys.
  void EscolheEmpresa(const char* codigo) {
    // Home gives a known start, then Down walks until the box's key value equals the code, so the
    // choice does not depend on the company chosen before.
    ui::DBLookupComboBox& companies = *list.DBLookupComboBox1;
    companies.setFocus();
    QTest::keyClick(&companies, Qt::Key_Home);
    // The second condition ends the walk on the last company when the code is not in the box.
    while (companies.KeyValue() != codigo && companies.currentIndex() + 1 < companies.count())
      QTest::keyClick(&companies, Qt::Key_Down);
  }
  // Runs `steps` in the editor once the list's `button` has shown it.
  void Press(ui::SpeedButton* button, std::function<void()> steps) {
    // The steps are queued before the click because the editor is modal: the click comes back
    // after the editor has closed. So the steps have to close it, and what they captured by
    // reference is still alive while they run.
    ui::test::WhenShown(F_OrdemVendaExportacaoDetalhe, std::move(steps));
    QTest::mouseClick(button, Qt::LeftButton);
  }
  sql::Value Stored(const char* column, std::int64_t order) {
    // The column text goes into the SQL as it stands, so a caller may pass an expression such as
    // several columns joined with ||. The order number is bound. Once the order is deleted the
    // tests expect a null here.
    return session->QueryValue(std::string("SELECT ") + column +
                                   " FROM DUVKA_VEN.ORDEM_VENDA WHERE ID_ORDEM_VENDA = :1",
                               {{"1", sql::Value::Integer(order)}});
  }
  static void Retype(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    // With the old text selected, the first typed character replaces it; otherwise the new text
    // would be added to the old.
    edit->selectAll();
    ui::test::TypeText(edit, text);
  }
  static void Picture(QWidget* window, const QString& name) {
    // Pictures go to "artifacts" under the directory the test runs in, and mkpath accepts a folder
    // that is already there.
    const QString folder = QDir::current().absoluteFilePath("artifacts");
    QDir().mkpath(folder);
    const QString file = folder + "/" + name + ".png";
    ASSERT_TRUE(window->grab().save(file));
    // The floor of 1000 bytes fails a picture file that was created but holds next to nothing.
    EXPECT_GT(QFileInfo(file).size(), 1000);
  }
  // Clicks every tab of `pages` that shows, picturing the editor on each.
  static void PictureEachTab(ui::PageControl* pages, TF_OrdemVendaExportacaoDetalhe& editor) {
    for (int tab = 0; tab < pages->count(); ++tab) {
      // A hidden tab has no place on the bar to click, so it is passed over.
      if (!pages->isTabVisible(tab)) continue;
      QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(tab).center());
      EXPECT_EQ(pages->currentIndex(), tab);
      // The page's object name makes the file name. PageControl1 and PageControl2 share the
      // prefix, so two pages of one name would overwrite each other's picture.
      Picture(&editor, "F_OrdemVendaExportacaoDetalhe_" + pages->widget(tab)->objectName());
    }
  }

  // Declared before the list, the script is built first and destroyed last, so it is there for the
  // list's whole life.
  ui::DialogScript script;
  TF_OrdemVendaExportacao list;
};

TEST_F(OrdemVendaExportacaoEditorTest, ANewOrderIsTypedSavedListedChangedAndDeletedFromTheList) {
  TF_OrdemVendaExportacaoDetalhe* editor = F_OrdemVendaExportacaoDetalhe;
  ASSERT_NE(editor, nullptr);
  std::int64_t order = 0;
  // The order's number is taken inside the steps and used after them: the zero it starts with
  // would show that the steps did not run.
  Press(list.B_Novo, [&] {
    // The editor edits the list's own dataset, not a copy, which is why the list's state and
    // fields can be checked from here.
    EXPECT_EQ(editor->MainTable, &list.MainTable);
    EXPECT_EQ(list.MainTable.State(), DataSetState::Insert);
    // The key is given on insert, before anything is saved.
    order = list.MainTable.FieldByName("ID_ORDEM_VENDA").AsInteger();
    EXPECT_EQ(editor->edtNumeroOrdem->text(), QString::number(order));
    EXPECT_EQ(editor->edtEmpresa->text(), QString("( 01) FRIGORIFICO EXEMPLO LTDA"));
    EXPECT_EQ(editor->dbeMarca->text(), QString("FRIGOEXEMPLO"));
    EXPECT_TRUE(editor->rgCategoria->isEnabled());
    EXPECT_EQ(ui::test::Focused(), editor->edtDescricao);
    // Typed without setting the focus first, since the line before has shown that a new order
    // starts in this field.
    ui::test::TypeText(editor->edtDescricao, "CORTES RESFRIADOS - PEDIDO DA LISTA");
    // The header rules ask for a country and, for a direct export, a production company.
    editor->DBEdit6->setFocus();
    ui::test::TypeText(editor->DBEdit6, "999");
    QTest::mouseClick(editor->PageControl1->tabBar(), Qt::LeftButton, {},
                      editor->PageControl1->tabBar()->tabRect(editor->PageControl1->indexOf(editor->TabLinhaProducao)).center());
    // The production tab has to be in front before its grid can be clicked. Space then marks
    // "Liberado" in row 0, which gives the order its production company.
    ClickCell(TableOf(editor->DbtvProducao), 0, "Liberado");
    ui::test::PressKey(Qt::Key_Space);
    QTest::mouseClick(editor->B_Grava, Qt::LeftButton);
  });
  ASSERT_GT(order, 0);
  EXPECT_FALSE(editor->isVisible());
  // The last part joins category and type: "C" and "ED" read "CED".
  EXPECT_EQ(Stored("DESCRICAO || '/' || MARCA || '/' || CATEGORIA || TIPO", order).AsText(),
            "CORTES RESFRIADOS - PEDIDO DA LISTA/FRIGOEXEMPLO/CED");
  EXPECT_EQ(list.MainTable.State(), DataSetState::Browse);
  EXPECT_EQ(list.MainTable.FieldByName("ID_ORDEM_VENDA").AsInteger(), order) << "listed again, highest first";

  // "Altera" takes the list's current row, which the check above has shown to be the new order.
  Press(list.B_Altera, [&] {
    EXPECT_EQ(list.MainTable.State(), DataSetState::Edit);
    EXPECT_EQ(editor->edtDescricao->text(), QString("CORTES RESFRIADOS - PEDIDO DA LISTA"));
    // The category could be chosen while the order was new; on a stored order it is locked, and so
    // is the type.
    EXPECT_FALSE(editor->rgCategoria->isEnabled());
    EXPECT_FALSE(editor->rdgTipo->isEnabled());
    Retype(editor->edtDescricao, "CORTES RESFRIADOS - REVISTO");
    QTest::mouseClick(editor->B_Grava, Qt::LeftButton);
  });
  EXPECT_EQ(Stored("DESCRICAO", order).AsText(), "CORTES RESFRIADOS - REVISTO");

  // The answer is queued before the click, because the question comes up while the click is still
  // being handled.
  script.Answer(ui::mrYes);
  QTest::mouseClick(list.B_Exclui, Qt::LeftButton);
  EXPECT_TRUE(Stored("DESCRICAO", order).IsNull());
  // The deletion leaves no transaction open behind it.
  EXPECT_FALSE(session->InTransaction());
  // The whole list of texts is compared, so this also shows that neither of the two saves raised a
  // dialog.
  EXPECT_EQ(script.Texts(), QStringList{"Deseja excluir registro?"});
}

// The list's grid holds its rows through the editing of one of them: opening
// the editor and saving refresh that row, nothing is read again until the
// list's own refresh once the editor has closed.
TEST_F(OrdemVendaExportacaoEditorTest, SavingAnOrderRefreshesItsRowAndNotTheList) {
  ui::DataSetModel& rows = *list.grdOV->Model();
  int descricao = -1;
  // The column is found by its field name, without regard to case, so the test does not depend on
  // where the grid places it.
  for (int column = 0; column < rows.columnCount(); ++column)
    if (rows.Columns()[static_cast<std::size_t>(column)].FieldName.compare("DESCRICAO", Qt::CaseInsensitive) == 0)
      descricao = column;
  // With -1 the index used below would be invalid and its data empty.
  ASSERT_GE(descricao, 0);
  QTest::mouseClick(list.RdBtnAbertas, Qt::LeftButton);
  // Order 700 has to be the current row, and the later checks look for it in row 0.
  ASSERT_EQ(list.MainTable.FieldByName("ID_ORDEM_VENDA").AsInteger(), 700);
  // The spy starts after the filter click, so the reading that the filter causes is not counted.
  QSignalSpy resets(&rows, &QAbstractItemModel::modelReset);
  TF_OrdemVendaExportacaoDetalhe* editor = F_OrdemVendaExportacaoDetalhe;
  Press(list.B_Altera, [&] {
    EXPECT_EQ(resets.count(), 0) << "opening the editor reads no row again";
    Retype(editor->edtDescricao, "PEDIDO REVISTO NA LISTA");
    QTest::mouseClick(editor->B_Grava, Qt::LeftButton);
    EXPECT_EQ(resets.count(), 0) << "the save refreshed the saved row only";
    EXPECT_EQ(rows.index(0, descricao).data().toString(), "PEDIDO REVISTO NA LISTA");
  });
  EXPECT_FALSE(editor->isVisible());
  EXPECT_EQ(Stored("DESCRICAO", 700).AsText(), "PEDIDO REVISTO NA LISTA");
  // The count is exact, so a second refresh of the list would fail here too.
  EXPECT_EQ(resets.count(), 2) << "the list's refresh after the editor: closed and opened once";
  EXPECT_EQ(rows.index(0, descricao).data().toString(), "PEDIDO REVISTO NA LISTA");
  EXPECT_EQ(script.Texts(), QStringList());
}

TEST_F(OrdemVendaExportacaoEditorTest, ADoubleClickOpensTheOrderWithItsOutboxRowAndLeavingChangesNothing) {
  EscolheEmpresa("2");
  QTest::mouseClick(list.RdBtnAbertas, Qt::LeftButton);
  ASSERT_TRUE(list.MainTable.Locate("ID_ORDEM_VENDA", {dataset::Variant::Integer(851)}));
  // RecNo counts from 1 and the model's rows from 0. As the seventh of this company's open orders
  // with contract, 851 has RecNo 7 and row 6.
  const int row851 = list.MainTable.RecNo() - 1;
  TF_OrdemVendaExportacaoDetalhe& editor = *F_OrdemVendaExportacaoDetalhe;
  const std::string description = Stored("DESCRICAO", 851).AsText();
  // Press needs a button; here a double click opens the editor, so the steps are queued directly.
  ui::test::WhenShown(&editor, [&] {
    EXPECT_EQ(editor.edtNumeroOrdem->text(), "851");
    ASSERT_TRUE(editor.Q_Integracao_OSGT.Active());
    // The outbox row is tied to the order through CHAVE, which holds the order's number.
    EXPECT_EQ(editor.Q_Integracao_OSGT.FieldByName("CHAVE").AsInteger(), 851);
    EXPECT_EQ(editor.Q_Integracao_OSGT.FieldByName("STATUS_INTEGRACAO").AsString(), "ERRO");
    EXPECT_EQ(editor.dbedtDestinoAbate->text(), "2") << "the country's only market, kept";
    EXPECT_EQ(editor.edtDescricaoDestinoAbate->text(), "UNIAO EXEMPLAR (COTA)");
    editor.close();
  });
  const QRect row = list.grdOV->visualRect(list.grdOV->Model()->index(row851, 2));
  // visualRect answers in viewport coordinates, so the double click is sent to the viewport and
  // not to the grid around it.
  QTest::mouseDClick(list.grdOV->viewport(), Qt::LeftButton, {}, row.center());
  EXPECT_FALSE(editor.isVisible());
  EXPECT_EQ(list.MainTable.State(), DataSetState::Browse);
  EXPECT_EQ(Stored("DESCRICAO", 851).AsText(), description);
  EXPECT_EQ(script.Texts(), QStringList());
}

TEST_F(OrdemVendaExportacaoEditorTest, TheDocumentFolderIsTheUsersOwnAndEveryTabIsPictured) {
  TF_OrdemVendaExportacaoDetalhe& editor = *F_OrdemVendaExportacaoDetalhe;
  Press(list.B_Altera, [&] {
    EXPECT_EQ(QString::fromStdString(editor.TempDir), PastaTemporaria());
    EXPECT_EQ(QString::fromStdString(editor.PastaDocumentos), PastaTemporaria() + "DUVKA/");
    struct stat folder {};
    ASSERT_EQ(::lstat(editor.PastaDocumentos.c_str(), &folder), 0);
    EXPECT_TRUE(S_ISDIR(folder.st_mode));
    // st_mode carries the file type beside the permissions, and 0777 keeps the permissions alone.
    // 0700 lets the owner read, write and enter, and gives group and others nothing.
    EXPECT_EQ(folder.st_mode & 0777, 0700u);

    // A fixed size keeps the pictures comparable from run to run.
    editor.resize(1000, 720);
    PictureEachTab(editor.PageControl1, editor);
    // The loop before leaves the last visible tab in front, so "TabDados" is brought back before
    // the tabs of PageControl2 are clicked.
    QTest::mouseClick(editor.PageControl1->tabBar(), Qt::LeftButton, {},
                      editor.PageControl1->tabBar()->tabRect(editor.PageControl1->indexOf(editor.TabDados)).center());
    PictureEachTab(editor.PageControl2, editor);
    // "Produtos" saved the header as it was: leaving asks nothing.
    QTest::mouseClick(editor.B_Sair, Qt::LeftButton);
  });
  EXPECT_FALSE(editor.isVisible());
  EXPECT_FALSE(list.MainTable.UpdatesPending());
  EXPECT_EQ(script.Texts(), QStringList{});
}

// README.md's "Ordem Compra" tab of Serra Azul's order 3204: opened from the
// list, whose header rules (a proforma required by company 2) apply when the
// order is saved before its new purchase order.
TEST_F(OrdemVendaExportacaoEditorTest, Order3204sPurchaseOrderTabOpensANewPurchaseOrder) {
  // Database1 gets its sign-in values before the purchase order screens are reached.
  data::TDatabase& database1 = data::DataModule_Library->Database1;
  database1.SetParamValue("USER NAME", "DUVKA");
  database1.SetParamValue("PASSWORD", duvka::test::InstallationServer::kUsersPassword);
  database1.SetParamValue("DEFAULT COMPANY", "1");
  EscolheEmpresa("2");
  QTest::mouseClick(list.RdBtnAmbas, Qt::LeftButton);
  ASSERT_TRUE(list.MainTable.Locate("ID_ORDEM_VENDA", {dataset::Variant::Integer(3204)}));
  TF_OrdemVendaExportacaoDetalhe& editor = *F_OrdemVendaExportacaoDetalhe;
  // Set inside the callback: without it, a purchase order that did not open would leave the checks
  // there silently unrun.
  bool aberta = false;
  QStringList antes;
  Press(list.B_Altera, [&] {
    editor.PageControl1->setCurrentWidget(editor.tabOrdemCompra);
    // Lets the events of the tab change run before the button on that tab is used.
    QApplication::processEvents();
    // WhenFound takes a function and not a widget, so the form's pointer is read when it is looked
    // for and not when this line runs.
    ui::test::WhenFound([] { return static_cast<QWidget*>(F_OrdemCompraDiretaDetalhe); }, [&] {
      aberta = true;
      // The texts are copied before the form closes, so the check at the end covers the opening
      // and not what is asked on leaving.
      antes = script.Texts();
      F_OrdemCompraDiretaDetalhe->close();
    });
    script.Answer(ui::mrNo);
    editor.b_IncluirOrdemCompra->click();
    // Qt keeps deferred deletions until control returns to an event loop; sending them here
    // destroys such objects before the editor closes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    editor.close();
  });
  EXPECT_TRUE(aberta);
  EXPECT_EQ(antes, QStringList());
}

// Every order README.md names is saved from the list as it stands:
// "Altera", then "Grava" in the editor, under the list's header rules,
// refuses nothing.
TEST_F(OrdemVendaExportacaoEditorTest, EveryOrderTheReadmeNamesIsSavedFromTheList) {
  struct Ordem {
    const char* empresa;
    int ordem;
    bool comContrato;
  };
  // Serra Azul requires a proforma: each of its orders with contract has one.
  const Ordem ordens[] = {{"1", 700, true},  {"1", 801, true},  {"2", 851, true},  {"2", 852, true},
                          {"2", 3121, true}, {"2", 3122, true}, {"2", 3123, true}, {"2", 3202, true},
                          {"2", 3203, true}, {"2", 3204, true}, {"4", 3201, true}, {"4", 950, false},
                          {"4", 4131, false}};
  for (const Ordem& o : ordens) {
    SCOPED_TRACE(o.ordem);
    EscolheEmpresa(o.empresa);
    QTest::mouseClick(list.RdBtnAmbas, Qt::LeftButton);
    // Clicked in each round, because the round before may have left the other category chosen:
    // 3201 is with contract and 950, next in line, is without.
    QTest::mouseClick(o.comContrato ? list.rbComContrato : list.rbSemContrato, Qt::LeftButton);
    ASSERT_TRUE(list.MainTable.Locate("ID_ORDEM_VENDA", {dataset::Variant::Integer(o.ordem)}));
    TF_OrdemVendaExportacaoDetalhe& editor = *F_OrdemVendaExportacaoDetalhe;
    // One script serves the whole loop, so each round notes where its own texts begin.
    const qsizetype antes = script.Texts().size();
    bool gravou = false;
    Press(list.B_Altera, [&] {
      QTest::mouseClick(editor.B_Grava, Qt::LeftButton);
      // Either sign counts as saved: the editor is already hidden, or its modal result is set and
      // it is about to close.
      gravou = !editor.isVisible() || editor.GetModalResult() != ui::mrNone;
      if (gravou) return;
      // After a refusal the edit is dropped first and then the posted but unsaved changes, so that
      // the editor can close and the next order starts from a plain list.
      if (list.MainTable.State() != DataSetState::Browse) list.MainTable.Cancel();
      if (list.MainTable.UpdatesPending()) list.MainTable.CancelUpdates();
      editor.close();
    });
    EXPECT_TRUE(gravou);
    // Porto Novo distributes its production: the save reminds the user of it.
    const QStringList aviso{"ATENÇÃO: É necessário ajustar a distribuição de volume a produzir."};
    EXPECT_EQ(script.Texts().mid(antes), o.ordem == 3201 ? aviso : QStringList());
  }
}

}  // namespace
}  // namespace duvka::exportorder::test
