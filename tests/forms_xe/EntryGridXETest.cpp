/*
 * Checks a list form: which buttons and menu items are enabled for the user's rights and the rows
 * present, which companies it offers, and how its grid is previewed. The small descendant supplies
 * a query whose parameter decides whether there are rows, so a test builds the list, sets the
 * parameter and only then opens it.
 */
#include "forms/xe/C_EntryGridXE.h"

#include <QApplication>
#include <QTimer>

#include "SecondConnectionFixture.h"
#include "forms/print/U_PreviewXE.h"

namespace duvka::forms {
namespace {

using sql::Value;

// A list of the companies, as a descendant fills MainTable.
class ListaEmpresas : public TCF_EntryGridXE {
 public:
  ListaEmpresas() : TCF_EntryGridXE(nullptr) {
    // MINIMO chooses the outcome: 0 lets the companies through and 999 leaves the list empty.
    MainTable.SQL.SetText("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM DUVKA_FIS.EMPRESA WHERE CODIGO_EMPRESA > :MINIMO");
  }
  bool NoInsert() const { return notInsert; }
  bool NoUpdate() const { return notUpdate; }
};

class EntryGridXETest : public test::SecondConnectionFixture {};

TEST_F(EntryGridXETest, ButtonsFollowTheRightsReadAtCreationAndTheRows) {
  struct Case {
    int noInsert, noDelete;
    bool rows;
    bool novo, altera, exclui;
  };
  // Inserting depends on the right alone, deleting on the right and on rows, printing on rows.
  // Altering also needs only rows: the update right is withheld in all four cases, yet the button
  // is enabled in the first two.
  for (const Case& c : {Case{0, 0, true, true, true, true}, Case{1, 1, true, false, true, false},
                        Case{0, 0, false, true, false, false}, Case{1, 0, false, false, false, false}}) {
    SetRights(c.noInsert, 1, c.noDelete);
    ListaEmpresas lista;
    // Grants everything again before the query opens, so the expected states hold only if the form
    // kept the rights it read when it was created.
    SetRights(0, 0, 0);
    EXPECT_TRUE(lista.NoUpdate());
    lista.MainTable.ParamByName("MINIMO").SetAsInteger(c.rows ? 0 : 999);
    lista.MainTable.Open();
    const std::string label = std::to_string(c.noInsert) + std::to_string(c.noDelete) + (c.rows ? "rows" : "empty");
    EXPECT_EQ(lista.btnNovo->isEnabled(), c.novo) << label;
    EXPECT_EQ(lista.btnAltera->isEnabled(), c.altera) << label;
    EXPECT_EQ(lista.btnExclui->isEnabled(), c.exclui) << label;
    EXPECT_EQ(lista.btnImprime->isEnabled(), c.rows) << label;
    EXPECT_EQ(lista.Novo1->isEnabled(), c.novo) << label;
    EXPECT_EQ(lista.Altera1->isEnabled(), c.altera) << label;
    EXPECT_EQ(lista.Exclui1->isEnabled(), c.exclui) << label;
    EXPECT_EQ(lista.Imprime1->isEnabled(), c.rows) << label;
  }
}

TEST_F(EntryGridXETest, TheFirstPostedRowEnablesAlteringAndAHiddenButtonKeepsItsState) {
  ListaEmpresas lista;
  // Keeps the posted row in memory, so company 1000 is not written to the database.
  lista.MainTable.CachedUpdates = true;
  lista.MainTable.ParamByName("MINIMO").SetAsInteger(999);
  lista.btnImprime->setVisible(false);
  // Disabled by hand while hidden: the first row would normally enable it, but a hidden button
  // must be left as it is.
  lista.btnImprime->setEnabled(false);
  lista.MainTable.Open();
  EXPECT_FALSE(lista.btnAltera->isEnabled());
  lista.MainTable.Append();
  lista.MainTable.FieldByName("CODIGO_EMPRESA").SetAsInteger(1000);
  lista.MainTable.Post();
  EXPECT_TRUE(lista.btnAltera->isEnabled());
  EXPECT_FALSE(lista.btnImprime->isEnabled());
  lista.MainTable.Delete();
  EXPECT_FALSE(lista.btnAltera->isEnabled());
}

TEST_F(EntryGridXETest, CompaniesAreThoseTheUserMayWorkWith) {
  Observer().Execute("INSERT INTO DUVKA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('OPERADOR', 3)");
  ListaEmpresas lista;
  lista.qryEmpresa.Open();
  std::vector<std::int64_t> codes;
  for (; !lista.qryEmpresa.Eof(); lista.qryEmpresa.Next()) {
    codes.push_back(lista.qryEmpresa.FieldByName("CODIGO_EMPRESA").AsInteger());
    const Value razao = Observer().QueryValue("SELECT RAZAO_SOCIAL FROM DUVKA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :1",
                                              {{"1", Value::Integer(codes.back())}});
    EXPECT_EQ(lista.qryEmpresa.FieldByName("RAZAO_SOCIAL").AsString(),
              "( 0" + std::to_string(codes.back()) + ") " + razao.AsText());
    EXPECT_EQ(lista.qryEmpresa.FieldByName("DESC_EMPRESA_FATURAMENTO").AsString(), razao.AsText());
  }
  EXPECT_EQ(codes, (std::vector<std::int64_t>{1, 3}));
}

TEST_F(EntryGridXETest, FilterItemsAreHiddenAndSairCloses) {
  ListaEmpresas lista;
  EXPECT_FALSE(lista.Localizar->isVisible());
  EXPECT_FALSE(lista.LimparFiltro->isVisible());
  EXPECT_FALSE(lista.btnPesquisa->isVisibleTo(&lista));
  lista.show();
  lista.btnSair->Click();
  EXPECT_FALSE(lista.isVisible());
}

TEST_F(EntryGridXETest, PrintGridPreviewsTheLinkedGridMaximized) {
  ListaEmpresas lista;
  // With no grid linked this must return without opening a window; nothing is queued yet that
  // could close one.
  lista.PrintGrid.Preview();
  lista.setWindowTitle("Empresas");
  lista.MainTable.ParamByName("MINIMO").SetAsInteger(0);
  lista.MainTable.Open();
  auto* grid = new ui::DBGrid(&lista, "cxGrid1");
  grid->SetDataSource(&lista.dsMainTable);
  lista.PrintGrid.Grid = grid;
  QString shown;
  bool maximized = false;
  // Fires inside the preview's own event loop. What it sees is copied to locals, because the
  // window is closed before the checks below run.
  QTimer::singleShot(0, [&] {
    QWidget* preview = QApplication::activeModalWidget();
    ASSERT_NE(preview, nullptr);
    shown = preview->objectName();
    maximized = preview->windowState() & Qt::WindowMaximized;
    static_cast<TCF_PreviewXE*>(preview)->B_Sair->Click();
  });
  lista.PrintGrid.Preview();
  EXPECT_EQ(shown, QString("CF_PreviewXE"));
  EXPECT_TRUE(maximized);
}

}  // namespace
}  // namespace duvka::forms
