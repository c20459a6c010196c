// "Pesquisa Avançada" of the export order list driven offscreen: what the
// locator lists and finds, which screens it lets open from which origin, the
// preference it starts from and stores, and the invoice and container forms
// the list opens on the chosen row.
#include <QComboBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <set>
#include <vector>

#include "ExportOrderServer.h"
#include "exportorder/editor/U_OrdemVendaExportacaoDetalhe.h"
#include "exportorder/list/U_OrdemVendaExportacao.h"
#include "exportorder/list/U_OrdemVendaLocalizaInvoice.h"
#include "platform/dataset/Field.h"
#include "platform/ui/grid/DataSetModel.h"
#include "platform/ui/application/Dialogs.h"
#include "ui/Modal.h"
#include "ui/Screenshot.h"
#include "ui/Typing.h"

namespace duvka::exportorder::test {
namespace {

using dataset::DataSetState;

// Positions in both `cbOrigem` and `cbAcao`, so one constant picks an origin or a screen; the two
// boxes must keep the same item order for `Escolhe` to work on either.
constexpr int kOrdemVenda = 0;
constexpr int kInvoice = 1;
constexpr int kContainer = 2;

// Compared whole with the text the dialog showed, so the `\r` and the inner quotes count as much
// as the words.
const QString kRecusaInvoice =
    "Não foi encontrado a referência para a Invoice com a \"Origem\" escolhida.\rDê preferência a \"Origem\" Invoice!";
const QString kRecusaContainer =
    "Não foi encontrado a referência para o Container com a \"Origem\" escolhida.\rDê preferência a \"Origem\" "
    "Container!";

// Every test starts with an exposed list window and cleared preferences. Choices made on `list`
// before a locator is built decide which orders that locator searches.
class LocalizaInvoiceTest : public ExportOrderServer {
 protected:
  // The members are already built when this body runs, which is why `config.path()` can be used
  // here and why `list` only needs showing.
  LocalizaInvoiceTest() {
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    // The settings' folder is the one the process's first use chose: what an
    // earlier test stored there is forgotten.
    Preferencias().clear();
    list.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&list));
  }

  // Returns a fresh object per call. `QSettings` objects of one process on the same file share
  // their values, so what the locator stores is seen by the next call without reopening anything.
  static QSettings Preferencias() { return QSettings("Tolvarin", "Preferencias/OrdemVendaExportacao"); }
  // Picks item `index` of `box` with the keyboard and leaves the box with Tab.
  static void Escolhe(QComboBox* box, int index) {
    // Home puts the box on item 0 whatever was selected before, even nothing, so the index equals
    // the number of Down presses: index 2 is Home, Down, Down. Leaving with Tab makes the box lose
    // the focus as it does for a user.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < index; ++i) QTest::keyClick(box, Qt::Key_Down);
    ASSERT_EQ(box->currentIndex(), index);
    QTest::keyClick(box, Qt::Key_Tab);
  }
  // Looks the column up by its caption, since its position changes with the origin. `findText`
  // gives -1 for an absent caption, and the assertion stops there rather than pressing keys for
  // it. The match is exact, including case and the degree sign.
  static void EscolheCampo(TF_OrdemVendaLocalizaInvoice& localiza, const QString& campo) {
    const int index = localiza.cbCampo->findText(campo);
    ASSERT_GE(index, 0) << campo.toStdString();
    Escolhe(localiza.cbCampo, index);
  }
  static void Digita(TF_OrdemVendaLocalizaInvoice& localiza, const QString& texto) {
    localiza.edtConteudo->setFocus();
    // The new text replaces the previous search instead of being appended to it, so a test can
    // call this several times in one locator.
    localiza.edtConteudo->selectAll();
    ui::test::TypeText(localiza.edtConteudo, texto);
  }
  void ChooseCompany(int company) {
    ui::DBLookupComboBox& box = *list.DBLookupComboBox1;
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_Home);
    // The second condition stops the walk on the last item: a company that is not in the box ends
    // in the failed assertion below, not in an endless loop.
    while (box.KeyValue() != QString::number(company) && box.currentIndex() + 1 < box.count())
      QTest::keyClick(&box, Qt::Key_Down);
    ASSERT_EQ(box.KeyValue(), QString::number(company));
  }
  // The locator shown modally by itself; `steps` run inside it.
  ui::ModalResult Localiza(const std::function<void(TF_OrdemVendaLocalizaInvoice&)>& steps) {
    TF_OrdemVendaLocalizaInvoice localiza(list);
    // Registered before `ShowModal`, which does not return until the locator closes; steps
    // scheduled after it would come too late.
    ui::test::WhenShown(&localiza, [&] {
      steps(localiza);
      // Steps that leave the locator open, or that end early on a failed assertion, would keep
      // `ShowModal` waiting. "Sair" ends it, and the caller then receives `mrCancel`.
      if (localiza.GetModalResult() == ui::mrNone) localiza.B_Sair->Click();
    });
    return localiza.ShowModal();
  }
  // `steps` run inside the locator that "Pesquisa Avançada" shows.
  void PesquisaAvancada(std::function<void(TF_OrdemVendaLocalizaInvoice&)> steps) {
    // The click below creates the dialog, so there is no local object to hand to `WhenShown`: the
    // global pointer is looked up until it is set and read again when the steps run. Unlike
    // `Localiza`, nothing closes the locator afterwards, so the steps must end with a click that
    // does.
    ui::test::WhenFound([] { return F_OrdemVendaLocalizaInvoice; },
                        [steps = std::move(steps)] { steps(*F_OrdemVendaLocalizaInvoice); });
    QTest::mouseClick(list.B_LocalizaInvoice, Qt::LeftButton);
  }
  // Invoice FE-0014 (811 of order 801) chosen in "Pesquisa Avançada" over
  // orders of every situation; `steps` run in the invoice form it opens.
  // Whether the form was shown.
  bool AbreInvoice(forms::TF_DetailGrid5& invoice, const std::function<void()>& steps) {
    QTest::mouseClick(list.RdBtnAmbas, Qt::LeftButton);
    // Stays false when the form never appears, which tells checks that passed from checks that
    // never ran. Callers have to test the returned value for that reason.
    bool mostrada = false;
    PesquisaAvancada([&](TF_OrdemVendaLocalizaInvoice& localiza) {
      EscolheCampo(localiza, "N° Invoice");
      Digita(localiza, "FE-0014");
      // The form opens as a result of "Confirma", so its steps must be waiting before that click.
      ui::test::WhenShown(&invoice, [&] {
        mostrada = true;
        steps();
      });
      localiza.B_Confirma->Click();
    });
    return mostrada;
  }
  static std::set<std::int64_t> Ordens(dataset::Query& pesquisa) {
    // A set, because an order may come in several rows and the row order does not matter to the
    // callers. The walk leaves the query at its end, not on the row it stood on.
    std::set<std::int64_t> ordens;
    for (pesquisa.First(); !pesquisa.Eof(); pesquisa.Next())
      ordens.insert(pesquisa.FieldByName("ID_ORDEM_VENDA").AsInteger());
    return ordens;
  }

  // `orders` copies of order 700 (no invoice, no proforma), numbered from
  // kPrimeiraGerada on, each with its own reference "REF-<n>".
  void GeraOrdens(int orders) {
    // Read only for its column names, so the copy follows the table when columns are added to it.
    sql::Cursor modelo = session->Query("SELECT * FROM DUVKA_VEN.ORDEM_VENDA WHERE ID_ORDEM_VENDA = 700");
    std::string colunas;
    std::string valores;
    // Builds two parallel lists, one of target columns and one of source expressions. A column
    // other than the two replaced below is named in both and copied as it is: `ID_ORDEM_VENDA, X`
    // is filled from `:ID, X`.
    for (std::size_t i = 0; i < modelo.ColumnCount(); ++i) {
      const std::string& coluna = modelo.ColumnAt(i).name;
      colunas += (i ? ", " : "") + coluna;
      valores += i ? ", " : "";
      // The key becomes the bound number and the reference is derived from it: `:ID` 102950 gives
      // 'REF-2950'. The 100000 here has to stay one less than `kPrimeiraGerada`, or the references
      // no longer count from 1.
      valores += coluna == "ID_ORDEM_VENDA"              ? std::string(":ID")
                 : coluna == "NUMERO_REFERENCIA_CLIENTE" ? std::string("'REF-' || TO_CHAR(:ID - 100000)")
                                                         : coluna;
    }
    // One transaction around the whole loop, so thousands of inserts cost a single commit and the
    // copies appear together.
    session->StartTransaction();
    for (int n = 1; n <= orders; ++n)
      session->Execute("INSERT INTO DUVKA_VEN.ORDEM_VENDA (" + colunas + ") SELECT " + valores +
                           " FROM DUVKA_VEN.ORDEM_VENDA WHERE ID_ORDEM_VENDA = 700",
                       {{"ID", sql::Value::Integer(kPrimeiraGerada - 1 + n)}});
    session->Commit();
  }
  // Copy n has the key `kPrimeiraGerada` - 1 + n, so the first is 100001 and the 2950th is 102950.
  static constexpr std::int64_t kPrimeiraGerada = 100001;

  QTemporaryDir config;
  // Collects the texts of the dialogs over a whole test. Comparing `Texts()` with an empty list at
  // the end therefore states that no message or question came up at any step.
  ui::DialogScript script;
  TF_OrdemVendaExportacao list;
};

// An order row carries only its own key, an invoice row adds the invoice's, and a container row
// has all three. A screen opens when its key is in the result; otherwise the locator shows the
// refusal and stays open.
TEST_F(LocalizaInvoiceTest, EachScreenNeedsItsKeyInTheOriginsResult) {
  QTest::mouseClick(list.RdBtnAmbas, Qt::LeftButton);
  struct Caso {
    int origem;
    int tela;
    QString recusa;
  };
  const std::vector<Caso> casos{
      {kOrdemVenda, kOrdemVenda, ""},        {kOrdemVenda, kInvoice, kRecusaInvoice},
      {kOrdemVenda, kContainer, kRecusaContainer}, {kInvoice, kOrdemVenda, ""},
      {kInvoice, kInvoice, ""},              {kInvoice, kContainer, kRecusaContainer},
      {kContainer, kOrdemVenda, ""},         {kContainer, kInvoice, ""},
      {kContainer, kContainer, ""},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(testing::Message() << "origin " << caso.origem << ", screen " << caso.tela);
    // The texts add up over the cases, so the count taken here lets `mid(vistas)` pick out what
    // this case alone produced.
    const qsizetype vistas = script.Texts().size();
    bool aberta = false;
    const ui::ModalResult resultado = Localiza([&](TF_OrdemVendaLocalizaInvoice& localiza) {
      Escolhe(localiza.cbOrigem, caso.origem);
      Escolhe(localiza.cbAcao, caso.tela);
      // An empty result closes with `mrNo` before any key matters, so the case would prove nothing
      // without rows.
      ASSERT_FALSE(localiza.Q_Pesquisa.IsEmpty());
      localiza.B_Confirma->Click();
      // After a refusal the modal result is still `mrNone`; `Localiza` then leaves by "Sair",
      // which is why refused cases expect `mrCancel` below.
      aberta = localiza.GetModalResult() == ui::mrNone;
    });
    EXPECT_EQ(aberta, !caso.recusa.isEmpty());
    EXPECT_EQ(resultado, caso.recusa.isEmpty() ? ui::mrYes : ui::mrCancel);
    EXPECT_EQ(script.Texts().mid(vistas), caso.recusa.isEmpty() ? QStringList() : QStringList{caso.recusa});
  }

  // Company 3 gives the locator no rows. Confirming then closes it without a message, as the
  // unchanged list of three refusals at the end shows.
  ChooseCompany(3);
  EXPECT_EQ(Localiza([](TF_OrdemVendaLocalizaInvoice& localiza) {
              EXPECT_TRUE(localiza.Q_Pesquisa.IsEmpty());
              localiza.B_Confirma->Click();
            }),
            ui::mrNo)
      << "an empty result closes with No";
  EXPECT_EQ(script.Texts(), (QStringList{kRecusaInvoice, kRecusaContainer, kRecusaContainer}));
}

// The search ignores case and matches the beginning of the column's text. When nothing matches, or
// the text does not suit the column's type, the current row stays where it was.
TEST_F(LocalizaInvoiceTest, TypingMovesToTheFirstRowBeginningWithTheTextWithoutQueryingAgain) {
  QTest::mouseClick(list.RdBtnAmbas, Qt::LeftButton);
  Localiza([&](TF_OrdemVendaLocalizaInvoice& localiza) {
    dataset::Query& pesquisa = localiza.Q_Pesquisa;
    ASSERT_EQ(localiza.cbOrigem->currentText(), "INVOICE");
    for (int i = 0; i < localiza.DbtvPesquisa->ColumnCount(); ++i)
      EXPECT_FALSE(localiza.DbtvPesquisa->Column(i).FieldName.toUpper().startsWith("ID_"));
    EXPECT_EQ(localiza.cbCampo->findText("id_invoice", Qt::MatchFixedString), -1);
    // The query has two fields more than the box and the grid show: the keys are needed to open a
    // screen but are not offered for searching.
    EXPECT_EQ(localiza.cbCampo->count(), pesquisa.FieldCount() - 2);
    EXPECT_EQ(localiza.DbtvPesquisa->ColumnCount(), pesquisa.FieldCount() - 2);
    EXPECT_EQ(localiza.cbCampo->currentIndex(), -1);

    EscolheCampo(localiza, "N° Invoice");
    Digita(localiza, "fe-0014");
    EXPECT_EQ(pesquisa.FieldByName("ID_INVOICE").AsInteger(), 811);
    // A row written after the search was prepared is not found: typing never queries.
    session->Execute("INSERT INTO DUVKA_VEN.INVOICE (ID_INVOICE, ID_ORDEM_VENDA, CODIGO_EMPRESA, NUMERO_INVOICE) "
                     "VALUES (9701, 700, 1, 'ZZ-9701/26')");
    // This text does begin the new row's number, 'ZZ-9701/26', so staying on 811 shows that the
    // search looks only at the result already prepared.
    Digita(localiza, "zz-97");
    EXPECT_EQ(pesquisa.FieldByName("ID_INVOICE").AsInteger(), 811);
    EscolheCampo(localiza, "N° OV");
    Digita(localiza, "ab");
    EXPECT_EQ(pesquisa.FieldByName("ID_INVOICE").AsInteger(), 811) << "a text a number column cannot take";
    ui::test::SaveScreenshot(localiza, "exportorder", "F_OrdemVendaLocalizaInvoice");

    Escolhe(localiza.cbOrigem, kContainer);
    EXPECT_EQ(localiza.cbCampo->currentIndex(), -1) << "a new origin asks for the column again";
    EXPECT_GE(localiza.cbCampo->findText("N° Container"), 0);
    // The change of origin has just emptied the column box, so the search button has no column to
    // work with and asks for the missing choices.
    localiza.B_Localiza->Click();
  });
  EXPECT_EQ(script.Texts(), QStringList{"Informe a Origem, Campo, Operador e conteúdo a ser buscado!"});
}

TEST_F(LocalizaInvoiceTest, TheOrdersFollowTheListsCompanyAndSituationButNotItsCategory) {
  struct Caso {
    QRadioButton* situacao;
    QRadioButton* categoria;
    std::set<std::int64_t> ordens;
  };
  // The category buttons are set against the expected orders on purpose. Order 700 is listed under
  // `rbComContrato` in the last test, yet it is expected here with `rbSemContrato` chosen; a
  // locator that followed the category would lose it.
  const std::vector<Caso> casos{
      {list.RdBtnAbertas, list.rbSemContrato, {700, 802}},
      {list.RdBtnFechadas, list.rbComContrato, {801, 803}},
  };
  for (const Caso& caso : casos) {
    QTest::mouseClick(caso.situacao, Qt::LeftButton);
    QTest::mouseClick(caso.categoria, Qt::LeftButton);
    Localiza([&](TF_OrdemVendaLocalizaInvoice& localiza) {
      Escolhe(localiza.cbOrigem, kOrdemVenda);
      EXPECT_EQ(Ordens(localiza.Q_Pesquisa), caso.ordens);
    });
  }
  EXPECT_EQ(script.Texts(), QStringList());
}

// A plant of thousands of open orders whose user last searched orders: the form
// opens having read the first batch alone (its columns as wide as those rows
// need), and a reference typed key by key finds an order far down the list
// in the database, read or not, the grid standing on it; "Confirma" returns it.
TEST_F(LocalizaInvoiceTest, OverThousandsOfOrdersItReadsTheFirstRowsAloneAndFindsAnOrderFarDown) {
  constexpr int kGeradas = 3000;
  GeraOrdens(kGeradas);
  QTest::mouseClick(list.RdBtnAbertas, Qt::LeftButton);
  // The stored value includes its own quotation marks, and without them the locator selects no
  // origin. It must be written before the locator is built.
  Preferencias().setValue("localizadorPrincipal", "\"ORDEM VENDA\"");
  EXPECT_EQ(Localiza([&](TF_OrdemVendaLocalizaInvoice& localiza) {
              dataset::Query& pesquisa = localiza.Q_Pesquisa;
              ASSERT_EQ(localiza.cbOrigem->currentText(), "ORDEM VENDA");
              // Equality, not an upper bound: neither the automatic column widths nor the row
              // count shown by the grid may cause a second batch to be read.
              EXPECT_EQ(pesquisa.RecordsRead(), ui::DataSetModel::kFirstRows);
              EXPECT_EQ(localiza.DbtvPesquisa->Model()->rowCount(), ui::DataSetModel::kFirstRows);
              EXPECT_EQ(localiza.DbtvPesquisa->ColumnCount(), pesquisa.FieldCount() - 1);

              EscolheCampo(localiza, "N° Ref. Importador");
              Digita(localiza, "ref-2950");
              EXPECT_EQ(pesquisa.FieldByName("ID_ORDEM_VENDA").AsInteger(), kPrimeiraGerada + 2949);
              // The search runs as the text grows, and "ref-2", "ref-29", "ref-295" and "ref-2950"
              // may each land on a different row. The bound therefore allows several batches, yet
              // stays far from reading everything up to the row found.
              EXPECT_LT(pesquisa.RecordsRead(), 6 * ui::DataSetModel::kFirstRows)
                  << "the batch of each row found as the text grew, never the rows between";
              // `RecNo` counts from 1 and the grid's rows from 0.
              EXPECT_EQ(localiza.DbtvPesquisa->currentIndex().row(), pesquisa.RecNo() - 1);
              // Contains the beginning of many references, but not at its own start, so no
              // reference begins with it.
              Digita(localiza, "XREF-2");
              EXPECT_EQ(pesquisa.FieldByName("ID_ORDEM_VENDA").AsInteger(), kPrimeiraGerada + 2949)
                  << "no match leaves the row where it was";
              localiza.B_Confirma->Click();
            }),
            ui::mrYes);
  EXPECT_EQ(script.Texts(), QStringList());
}

// One stored text sets both boxes on opening, while closing writes back the screen alone. Changing
// only the screen thus also changes the origin of the next opening.
TEST_F(LocalizaInvoiceTest, ThePreferenceChoosesTheOriginAndScreenAndClosingStoresTheScreen) {
  Preferencias().clear();
  Localiza([&](TF_OrdemVendaLocalizaInvoice& localiza) {
    EXPECT_EQ(localiza.cbOrigem->currentText(), "INVOICE");
    EXPECT_EQ(localiza.cbAcao->currentText(), "Invoice");
    EXPECT_TRUE(localiza.Q_Pesquisa.FindField("ID_INVOICE"));
    // The origin stays on "INVOICE" here, so the "CONTAINER" stored on closing can only have come
    // from the screen box.
    Escolhe(localiza.cbAcao, kContainer);
  });
  EXPECT_EQ(Preferencias().value("localizadorPrincipal").toString(), "\"CONTAINER\"");

  Preferencias().setValue("localizadorPrincipal", "\"ORDEM VENDA\"");
  Localiza([&](TF_OrdemVendaLocalizaInvoice& localiza) {
    EXPECT_EQ(localiza.cbOrigem->currentIndex(), kOrdemVenda);
    EXPECT_EQ(localiza.cbAcao->currentIndex(), kOrdemVenda);
  });
  EXPECT_EQ(Preferencias().value("localizadorPrincipal").toString(), "\"ORDEM VENDA\"");

  Preferencias().setValue("localizadorPrincipal", "INVOICE");
  Localiza([&](TF_OrdemVendaLocalizaInvoice& localiza) {
    EXPECT_EQ(localiza.cbOrigem->currentIndex(), -1) << "a text without its quotes selects nothing";
    EXPECT_EQ(localiza.cbAcao->currentIndex(), -1);
    EXPECT_FALSE(localiza.Q_Pesquisa.Active());
    EXPECT_EQ(localiza.DbtvPesquisa->ColumnCount(), 0);
  });
  // With no screen selected, closing still stores the quoted invoice value, so the next opening
  // has a valid choice again.
  EXPECT_EQ(Preferencias().value("localizadorPrincipal").toString(), "\"INVOICE\"");
  EXPECT_EQ(script.Texts(), QStringList());
}

// Both openings go through the same editor and its shared data sets, so the second also checks
// that nothing of order 801 is left when order 700's container is shown.
TEST_F(LocalizaInvoiceTest, AnInvoiceOpensInTheInvoiceFormWithoutNewThenAContainerWithItsOwnInvoice) {
  TF_OrdemVendaExportacaoDetalhe& editor = *F_OrdemVendaExportacaoDetalhe;
  forms::TF_DetailGrid5& invoice = *editor.F_OrdemVendaExportacaoDetalheInvoice;
  forms::TF_DetailGrid5& container = *editor.F_OrdemVendaExportacaoDetalheContainer;
  EXPECT_TRUE(AbreInvoice(invoice, [&] {
    EXPECT_EQ(editor.MainTable, &list.MainTable);
    EXPECT_EQ(list.MainTable.FieldByName("ID_ORDEM_VENDA").AsInteger(), 801);
    EXPECT_EQ(editor.Q_Invoice.RecordCount(), 1);
    EXPECT_EQ(editor.Q_Invoice.FieldByName("ID_INVOICE").AsInteger(), 811);
    EXPECT_EQ(editor.Q_Invoice.State(), DataSetState::Edit);
    EXPECT_FALSE(invoice.B_Novo->isEnabled());
    EXPECT_TRUE(invoice.B_Grava->isEnabled());
    // The form opens with the record in edit. Cancelling first leaves no pending change when it
    // closes, in keeping with the empty list of dialogs at the end.
    editor.Q_Invoice.Cancel();
    invoice.Close();
  }));
  // "Novo" is disabled only for an opening from the locator; the same form object serves the
  // editor afterwards and must get the button back.
  EXPECT_TRUE(invoice.B_Novo->isEnabled());

  // The container of order 700 after that search of order 801's invoice.
  bool mostrada = false;
  // Written straight to the database after the first search, so finding this seal in the form
  // shows that the container was read anew.
  session->Execute("UPDATE DUVKA_VEN.CONTAINER SET LACRE = 'LC-900009' WHERE ID_CONTAINER = 720");
  PesquisaAvancada([&](TF_OrdemVendaLocalizaInvoice& localiza) {
    Escolhe(localiza.cbOrigem, kContainer);
    Escolhe(localiza.cbAcao, kContainer);
    EscolheCampo(localiza, "N° Container");
    Digita(localiza, "demo0000001");
    ui::test::WhenShown(&container, [&] {
      mostrada = true;
      EXPECT_EQ(list.MainTable.FieldByName("ID_ORDEM_VENDA").AsInteger(), 700);
      EXPECT_EQ(editor.Q_Invoice.FieldByName("ID_INVOICE").AsInteger(), 710);
      EXPECT_EQ(editor.Q_Container.FieldByName("ID_CONTAINER").AsInteger(), 720);
      EXPECT_EQ(editor.Q_Container.FieldByName("LACRE").AsString(), "LC-900009");
      EXPECT_FALSE(container.B_Novo->isEnabled());
      EXPECT_TRUE(container.B_Grava->isEnabled()) << "the head office does not integrate";
      const ui::GridRecord registro = editor.DTVInvoice->FindRecordByKey(dataset::Variant::Integer(710));
      ASSERT_TRUE(registro.IsValid());
      const ui::ViewColumn* total = editor.DTVInvoice->ColumnByField("VALOR_MOEDA_VENDA");
      // Puts an impossible total on display. Saving a seal does not alter the invoice's amount, so
      // without this marker a recalculated total would look the same as an untouched one.
      editor.DTVInvoice->SetDisplayValue(registro, total, dataset::Variant::Float(-1));
      const QString antes = editor.DTVInvoice->DisplayText(registro, total);
      // Gives the save a real change to store; the query after the form closes checks that it
      // reached the table.
      editor.Q_Container.FieldByName("LACRE").SetAsString("LC-900010");
      container.B_Grava->Click();
      EXPECT_NE(editor.DTVInvoice->DisplayText(registro, total), antes) << "the invoice's total recalculated";
    });
    localiza.B_Confirma->Click();
  });
  EXPECT_TRUE(mostrada);
  EXPECT_TRUE(container.B_Novo->isEnabled());
  EXPECT_EQ(session->QueryValue("SELECT LACRE FROM DUVKA_VEN.CONTAINER WHERE ID_CONTAINER = 720").AsText(),
            "LC-900010");
  EXPECT_EQ(script.Texts(), QStringList());
}

// A user without the update right views the invoice: its agent is not
// filled in on opening and "Sair" stores nothing, without a question.
TEST_F(LocalizaInvoiceTest, AnInvoiceOpenedWithoutTheUpdateRightIsLeftAsStored) {
  // The agent is emptied and the right withdrawn before the form opens, so a value found later, on
  // screen or in the table, could only have been filled in by the form.
  session->Execute("UPDATE DUVKA_VEN.INVOICE SET CODIGO_AGENTE = NULL WHERE ID_INVOICE = 811");
  session->Execute("UPDATE DUVKA.USUARIO_DIREITO SET NO_UPDATE = 1 WHERE USERNAME = 'DUVKA'");
  TF_OrdemVendaExportacaoDetalhe& editor = *F_OrdemVendaExportacaoDetalhe;
  forms::TF_DetailGrid5& invoice = *editor.F_OrdemVendaExportacaoDetalheInvoice;
  EXPECT_TRUE(AbreInvoice(invoice, [&] {
    EXPECT_TRUE(editor.Q_Invoice.FieldByName("CODIGO_AGENTE").IsNull());
    invoice.B_Sair->Click();
  }));
  EXPECT_FALSE(invoice.isVisible());
  // Asks the database itself, since the form's data set could show an empty agent whatever had
  // been stored.
  EXPECT_TRUE(session->QueryValue("SELECT CODIGO_AGENTE FROM DUVKA_VEN.INVOICE WHERE ID_INVOICE = 811").IsNull());
  EXPECT_EQ(script.Texts(), QStringList());
}

TEST_F(LocalizaInvoiceTest, AnOrderIsOpenedInTheEditorAndOneTheListDoesNotShowOpensNothing) {
  TF_OrdemVendaExportacaoDetalhe& editor = *F_OrdemVendaExportacaoDetalhe;
  bool mostrado = false;
  // Has to be registered before the search starts, because confirming the locator is what brings
  // the editor up.
  ui::test::WhenShown(&editor, [&] {
    mostrado = true;
    EXPECT_EQ(editor.edtNumeroOrdem->text(), "700");
    editor.Close();
  });
  PesquisaAvancada([&](TF_OrdemVendaLocalizaInvoice& localiza) {
    Escolhe(localiza.cbOrigem, kOrdemVenda);
    Escolhe(localiza.cbAcao, kOrdemVenda);
    EscolheCampo(localiza, "N° OV");
    Digita(localiza, "700");
    localiza.B_Confirma->Click();
  });
  EXPECT_TRUE(mostrado);

  // Order 802 has no contract: the list, showing those with one, does not find it.
  PesquisaAvancada([&](TF_OrdemVendaLocalizaInvoice& localiza) {
    Escolhe(localiza.cbOrigem, kOrdemVenda);
    Escolhe(localiza.cbAcao, kOrdemVenda);
    EscolheCampo(localiza, "N° OV");
    Digita(localiza, "802");
    // The locator does find 802, as it ignores the list's category. The refusal to open comes from
    // the list, whose contract filter leaves that order out.
    EXPECT_EQ(localiza.Q_Pesquisa.FieldByName("ID_ORDEM_VENDA").AsInteger(), 802);
    localiza.B_Confirma->Click();
  });
  EXPECT_FALSE(editor.isVisible());
  // The list keeps its filter rather than switching category to reach the order, and no message is
  // shown either.
  EXPECT_TRUE(list.rbComContrato->isChecked());
  EXPECT_EQ(script.Texts(), QStringList());
}

}  // namespace
}  // namespace duvka::exportorder::test
