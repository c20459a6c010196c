// The item form of the export order editor ("Detalhes do Produto"), opened
// from the "Produtos" tab of the head office's order 700: the export template
// a new item takes from its product, the screen's shape by the company's
// settings, the label file loaded, viewed and removed, the label image, the
// technical sheet's link.
#include <QEnterEvent>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <variant>

#include "OrderEditorFixture.h"
#include "exportorder/items/U_OrdemVendaExportacaoDetalheProduto.h"
#include "forms/base/RegistroAlterado.h"
#include "forms/print/OpenDialog.h"
#include "forms/print/U_Preview.h"
#include "platform/report/banded/DesktopOpener.h"
#include "platform/ui/application/Application.h"
#include "platform/ui/application/Dialogs.h"
#include "support/ChosenFile.h"
#include "ui/Modal.h"
#include "ui/Screenshot.h"
#include "ui/Typing.h"

namespace duvka::exportorder::test {
namespace {

using dataset::DataSetState;
using dataset::Variant;
using report::banded::DesktopOpener;

// Label content that the removal test puts on the template of product 1002 and expects back, byte
// for byte, on the item saved with its file kept.
constexpr const char* kConteudoModelo = "^XA^FO50,50^FDPICANHA^FS^XZ";

// Fixture for driving the item form from inside the editor. File launches are recorded in `opened`
// instead of being run, and a test checks two things side by side: the item dataset through
// Item(), which may hold unsaved edits, and the stored row through Stored(). Form() and Item()
// reach through `editor`, so the tests call OpenOrders before using either.
class ProdutoTest : public OrderEditorTest {
 protected:
  // SetLauncher hands back the launcher it replaces, which is kept for the destructor. Each launch
  // becomes one entry, the program, a space and the path, and the returned true reports it as
  // done.
  ProdutoTest() {
    previousLauncher_ = DesktopOpener::SetLauncher([this](const QString& program, const QString& path) {
      opened << program + " " + path;
      return true;
    });
  }
  // Both settings outlive the fixture: the launcher holds `this` and a dialog answer may hold a
  // test's locals by reference, so a later test would call into destroyed objects if they stayed.
  ~ProdutoTest() override {
    DesktopOpener::SetLauncher(previousLauncher_);
    forms::OpenDialog::SetAnswer({});
  }

  TF_OrdemVendaExportacaoDetalheProduto& Form() { return *editor->F_OrdemVendaExportacaoDetalheProduto; }
  // Reads the dataset's current row, edits included; what reached the database is read with
  // Stored().
  dataset::Field& Item(const char* field) { return editor->Q_Produto.FieldByName(field); }

  // "Peso" and "Unidade" are shown whole inside the "Tipo Unidade" group.
  void ExpectUnitButtonsWhole() {
    const QWidget* grupo = Form().DBRadioGroup1;
    const QList<QRadioButton*> botoes = grupo->findChildren<QRadioButton*>();
    // A failed ASSERT leaves this helper only, so the calling test goes on to its next step.
    ASSERT_EQ(botoes.size(), 2);
    for (const QRadioButton* botao : botoes) {
      SCOPED_TRACE(botao->text().toStdString());
      EXPECT_TRUE(botao->isVisible());
      EXPECT_GE(botao->height(), botao->minimumSizeHint().height()) << "the button is not cut short";
      // geometry() is relative to the button's parent and contentsRect() to the group itself, so
      // the two compare only while the buttons are direct children of the group.
      EXPECT_TRUE(grupo->contentsRect().contains(botao->geometry())) << "inside the group's frame";
    }
  }

  // Runs `steps` in the item form that `button` of the "Produtos" tab opens;
  // what the steps left unsaved is dropped.
  void InForm(ui::SpeedButton* button, std::function<void()> steps) {
    // The buttons handed in belong to this tab, so it is brought up and its pending events are
    // handled before the click.
    editor->PageControl1->SetActivePage(editor->TabProdutos);
    QApplication::processEvents();
    // The click and the steps go in as two callbacks, since the click opens a modal form and the
    // steps have to run while that form is up.
    InModal(Form(), [button] { button->Click(); },
            [this, steps] {
              steps();
              // Steps that only type leave the item in Insert or Edit. Cancelling here keeps a
              // case's row out of the next case; a row already back in Browse has nothing to
              // cancel.
              if (editor->Q_Produto.State() != DataSetState::Browse) editor->Q_Produto.Cancel();
            });
  }
  // Types `text` into `edit` and leaves it for the quantity, as a user does.
  void TypeAndLeaveItem(QWidget* edit, const QString& text) {
    edit->setFocus();
    // Selecting first makes the new text replace the old. Without it a second code could join the
    // first, 1002 and then 1003 giving "10021003".
    if (auto* line = qobject_cast<QLineEdit*>(edit)) line->selectAll();
    ui::test::TypeText(edit, text);
    // Losing the focus is what sets off the edit's lookup, so `edit` has to be a widget other than
    // DBEdit3. The events handled next let the follow-up work finish before the caller checks.
    Form().DBEdit3->setFocus();
    QApplication::processEvents();
  }
  // Goes past the form's dataset to the table, so it shows what was written and not what is on the
  // screen. The column is put into the SQL as it stands.
  sql::Value Stored(const std::string& column, const std::string& item) {
    return Read("SELECT " + column + " FROM DUVKA_VEN.ORDEM_VENDA_ITEM WHERE ID_ORDEM_VENDA_ITEM = " + item);
  }
  // Fills the template of the product with key 2, which is the one typed as code 1002. The content
  // is bound as a blob, so its bytes need no quoting.
  void TemplateLabelContent(const std::string& content) {
    session->Execute("UPDATE DUVKA_VEN.PRODUTO_TEMPLATE_EXPORTACAO SET ARQUIVO_ETIQUETA = :A WHERE SEQUENCIAL_PRODUTO = 2",
                     {{"A", sql::Value::Blob(sql::Bytes(content.begin(), content.end()))}});
  }

  QStringList opened;

 private:
  DesktopOpener::Launcher previousLauncher_;
};

// Copies by length, so a zero byte in the content does not end the string early.
std::string Text(const sql::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The codes of a case are typed one after the other into the same unsaved item, so a second code
// shows what becomes of the values the first one brought. The word "EDIT" in the list is no code:
// it stands for a change the user makes between two codes.
TEST_F(ProdutoTest, ANewItemTakesItsProductsExportTemplateOnce) {
  struct Caso {
    const char* name;
    bool existing;                 // an item of the order, not a new one
    std::vector<QString> codes;    // typed into the product code one after the other
    const char* setup;             // run before
    std::vector<std::pair<const char*, QString>> expected;  // item fields as text
    QString inicioProducao, embarque;                      // the date edits
    // Expected gravaArquivoEtiqueta: true where the item ends with the template's label file,
    // false where the file was cleared or no template was loaded.
    bool grava;
  };
  // Qt compares a null QString equal to an empty one, so this matches a field that reads as empty
  // text.
  const QString nada;
  const QString semData = "//";  // an empty date edit shows its separators
  // Setups are not undone between cases, so the keys set to 0 for product 1003 are still there in
  // the last case. The second case shows replacement as well as clearing: the tare goes from 0,8
  // to 0,5, while the outer label of product 1002 must not linger.
  const Caso casos[] = {
      {"full template",
       false,
       {"1002"},
       nullptr,
       {{"DESCRICAO_PRODUTO", "FROZEN BONELESS BEEF - RUMP CAP"},
        {"EMBALAGEM_PRIMARIA", "SACO PLASTICO A VACUO"},
        {"ETIQUETA_EXTERNA", "PADRAO EXPORTACAO"},
        {"TESTEIRA", "TESTEIRA PICANHA"},
        {"SIF_DIPOA", "99901"},
        {"QUANTIDADE_PECAS", "6"},
        {"TARA", "0,8"},
        {"VALIDADE", "24 MESES"},
        {"PADRAO_LIMPEZA", "PADRAO EXPORTACAO A"},
        {"ID_FICHA_TECNICA", "801"},
        {"CODIGO_FICHA_TECNICA", "FT-1002"},
        {"DESC_FICHA_TECNICA", "PICANHA BOVINA CONGELADA - EXPORTACAO"},
        {"LAYOUT_TESTEIRA", "1"},
        {"DESCRICAO_LAYOUT_TESTEIRA", "TESTEIRA PADRAO 100X150"},
        {"LAYOUT_INTERNA", "2"},
        {"DESCRICAO_LAYOUT_INTERNA", "ETIQUETA INTERNA BILINGUE"},
        {"PESO_PADRAO", "18"},
        {"ID_IMAGEM_ETIQUETA", "1"},
        {"DESC_IMAGEM_ETIQUETA", "SELO FRIGOEXEMPLO"},
        {"NOME_ARQUIVO_ETIQUETA", "picanha-exportacao.prn"},
        {"ARQUIVO", "picanha-exportacao.prn"}},
       "09/03/2026",
       "23/03/2026",
       true},
      {"keys 0 clear sheet, layouts and image",
       false,
       {"1002", "1003"},
       "UPDATE DUVKA_VEN.PRODUTO_TEMPLATE_EXPORTACAO SET ID_FICHA_TECNICA = 0, LAYOUT_TESTEIRA = '0', "
       "ID_IMAGEM_ETIQUETA = 0 WHERE SEQUENCIAL_PRODUTO = 3",
       {{"DESCRICAO_PRODUTO", "FROZEN BEEF OFFAL"},
        {"EMBALAGEM_SECUNDARIA", "CAIXA DE PAPELAO 10KG"},
        {"ETIQUETA_EXTERNA", nada},
        {"QUANTIDADE_PECAS", nada},
        {"TARA", "0,5"},
        {"ID_FICHA_TECNICA", nada},
        {"CODIGO_FICHA_TECNICA", nada},
        {"DESC_FICHA_TECNICA", nada},
        {"LAYOUT_TESTEIRA", nada},
        {"DESCRICAO_LAYOUT_TESTEIRA", nada},
        {"LAYOUT_INTERNA", nada},
        {"ID_IMAGEM_ETIQUETA", nada},
        {"DESC_IMAGEM_ETIQUETA", nada},
        {"NOME_ARQUIVO_ETIQUETA", nada},
        {"ARQUIVO", nada}},
       semData,
       semData,
       false},
      {"no template clears everything",
       false,
       {"1002", "1001"},
       nullptr,
       {{"DESC_PRODUTO", "CONTRAFILE BOVINO RESFRIADO"},
        {"DESCRICAO_PRODUTO", nada},
        {"EMBALAGEM_PRIMARIA", nada},
        {"SIF_DIPOA", nada},
        {"TARA", nada},
        {"VALIDADE", nada},
        {"PESO_PADRAO", nada},
        {"CODIGO_FICHA_TECNICA", nada},
        {"LAYOUT_INTERNA", nada},
        {"ID_IMAGEM_ETIQUETA", nada},
        {"NOME_ARQUIVO_ETIQUETA", nada}},
       semData,
       semData,
       false},
      {"the same code again keeps the user's changes",
       false,
       {"1002", "EDIT", "1002"},
       nullptr,
       {{"EMBALAGEM_PRIMARIA", "CAIXA AZUL"}, {"TARA", "0,8"}},
       "09/03/2026",
       "23/03/2026",
       true},
      {"an existing item's new product loads nothing",
       true,
       {"1003"},
       nullptr,
       {{"DESC_PRODUTO", "MIUDOS BOVINOS CONGELADOS"}, {"DESCRICAO_PRODUTO", nada}, {"TARA", nada}},
       semData,
       semData,
       false},
  };
  OpenOrders(1, 700);
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.name);
    if (caso.setup) Execute(caso.setup);
    Alter([&] {

      // SpeedButton8 opens the item the grid stands on, b_AdicionaProduto a new one. Only the new
      // one is expected to take a template.
      InForm(caso.existing ? editor->SpeedButton8 : editor->b_AdicionaProduto, [&] {
        for (const QString& code : caso.codes) {
          if (code == "EDIT") {
            // Typed in small letters and expected as "CAIXA AZUL", so the case also relies on the
            // edit turning text into capitals. The template's own value was "SACO PLASTICO A
            // VACUO", which a second load would bring back.
            TypeAndLeaveItem(Form().DBEdit6, "caixa azul");
            continue;
          }
          TypeAndLeaveItem(Form().DBEdit1, code);
        }
        for (const auto& [field, text] : caso.expected)
          EXPECT_EQ(QString::fromStdString(Item(field).AsString()), text) << field;
        EXPECT_EQ(Form().DBDateEdit1->text().trimmed(), caso.inicioProducao);
        EXPECT_EQ(Form().DBDateEdit2->text().trimmed(), caso.embarque);
        EXPECT_EQ(Form().gravaArquivoEtiqueta, caso.grava);
        // Picks the first case by address, which works because the loop takes the cases by
        // reference; with a copy the test would never be true.
        if (&caso == &casos[0])
          ui::test::SaveScreenshot(Form(), "exportorder", "F_OrdemVendaExportacaoDetalheProduto-Modelo");
      });
    });
  }
}

TEST_F(ProdutoTest, AnUnknownProductIsRefusedAndKeepsTheFocus) {
  OpenOrders(1, 700);
  Alter([&] {
    InForm(editor->b_AdicionaProduto, [&] {
      // In place before the typing, since the refusal is shown while the code edit is being left.
      ui::DialogScript script;
      TypeAndLeaveItem(Form().DBEdit1, "7777");
      // Two more rounds of the event queue, so that a focus change posted while another event was
      // being handled has also run before the checks.
      QApplication::processEvents();
      QApplication::processEvents();
      EXPECT_EQ(script.Texts(), QStringList{"Produto inválido ou não cadastrado."});
      EXPECT_TRUE(Item("DESC_PRODUTO").IsNull());
      // TypeAndLeaveItem moved the focus to DBEdit3, so finding it in the code edit means that the
      // refusal brought it back.
      EXPECT_EQ(ui::test::Focused(), Form().DBEdit1);
      // The template query is not opened for a code that names no product.
      EXPECT_FALSE(Form().qryTemplateExp.Active());
    });
  });
}

TEST_F(ProdutoTest, TheLookupsFillTheirDescriptionsAndF3SearchesTheFinishedProductSheets) {
  struct Caso {
    // A getter and not a widget, because the table is built before OpenOrders and the form is
    // looked up only when the case runs.
    QWidget* (*edit)(TF_OrdemVendaExportacaoDetalheProduto&);
    QString code;
    const char* field;
    QString description;
  };
  // The cases share one item and their order matters. Layout 77 comes after layout 2 in the same
  // edit, so its empty description shows that the earlier one was cleared, and sheet FT-9999
  // follows FT-1003 in the same way. Of "a1bc" only the 1 gets through, which finds layout 1.
  const Caso casos[] = {
      {[](TF_OrdemVendaExportacaoDetalheProduto& f) -> QWidget* { return f.dbedtEtqTesteira; }, "2",
       "DESCRICAO_LAYOUT_TESTEIRA", "ETIQUETA INTERNA BILINGUE"},
      {[](TF_OrdemVendaExportacaoDetalheProduto& f) -> QWidget* { return f.dbedtEtqInterna; }, "1",
       "DESCRICAO_LAYOUT_INTERNA", "TESTEIRA PADRAO 100X150"},
      {[](TF_OrdemVendaExportacaoDetalheProduto& f) -> QWidget* { return f.dbedtImagEtiqueta; }, "2",
       "DESC_IMAGEM_ETIQUETA", "LOGO DA CAIXA MASTER"},
      {[](TF_OrdemVendaExportacaoDetalheProduto& f) -> QWidget* { return f.DBEdit17; }, "FT-1003",
       "DESC_FICHA_TECNICA", "MIUDOS BOVINOS CONGELADOS - EXPORTACAO"},
      {[](TF_OrdemVendaExportacaoDetalheProduto& f) -> QWidget* { return f.DBEdit17; }, "FT-9999",
       "DESC_FICHA_TECNICA", ""},
      {[](TF_OrdemVendaExportacaoDetalheProduto& f) -> QWidget* { return f.dbedtEtqTesteira; }, "77",
       "DESCRICAO_LAYOUT_TESTEIRA", ""},
      // The layouts' codes are numbers kept as text: only digits are typed.
      {[](TF_OrdemVendaExportacaoDetalheProduto& f) -> QWidget* { return f.dbedtEtqTesteira; }, "31/02/2026",
       "DESCRICAO_LAYOUT_TESTEIRA", ""},
      {[](TF_OrdemVendaExportacaoDetalheProduto& f) -> QWidget* { return f.dbedtEtqInterna; }, "a1bc",
       "DESCRICAO_LAYOUT_INTERNA", "TESTEIRA PADRAO 100X150"},
  };
  OpenOrders(1, 700);
  Alter([&] {
    InForm(editor->SpeedButton8, [&] {
      for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.code.toStdString());
        ui::DialogScript script;
        TypeAndLeaveItem(caso.edit(Form()), caso.code);
        EXPECT_EQ(QString::fromStdString(Item(caso.field).AsString()), caso.description);
        // An unknown code in these edits just empties the description; no message is shown, unlike
        // an unknown product.
        EXPECT_TRUE(script.Texts().isEmpty());
      }
      // The last text typed into this edit was "31/02/2026". The slashes are dropped and the
      // digits kept as plain text, not read as a date.
      EXPECT_EQ(Item("LAYOUT_TESTEIRA").AsString(), "31022026");
      // A code an older row keeps that is no number finds no description.
      Item("LAYOUT_INTERNA").SetAsString("abc");
      // The exit handler is called directly, because letters cannot be typed into this edit and
      // the value was set behind it.
      Form().dbedtEtqInternaExit();
      EXPECT_TRUE(Item("DESCRICAO_LAYOUT_INTERNA").IsNull());
      QStringList listed;
      // Set up before F3 is pressed, so that the search window is read and closed from within
      // while the key press is still being handled.
      ui::test::WhenShown(search.get(), [&] {
        for (search->Query.First(); !search->Query.Eof(); search->Query.Next())
          listed << QString::fromStdString(search->Query.Fields(1).AsString());
        // The loop ran to the end of the rows. Going back to the first makes OK pick FT-1002,
        // which then replaces the FT-9999 typed earlier.
        search->Query.First();
        search->B_OK->Click();
      });
      Form().DBEdit17->setFocus();
      ui::test::PressKey(Qt::Key_F3);
      // The comparison includes the order of the rows, so a change of the search's sorting fails
      // here too.
      EXPECT_EQ(listed, (QStringList{"FT-1002", "FT-1003", "FT-1001"})) << "finished product sheets only";
      EXPECT_EQ(Item("CODIGO_FICHA_TECNICA").AsString(), "FT-1002");
      EXPECT_EQ(Item("DESC_FICHA_TECNICA").AsString(), "PICANHA BOVINA CONGELADA - EXPORTACAO");
    });
  });
}

TEST_F(ProdutoTest, TheScreenFollowsTheSupplyRegisterTheSpecificationAndTheFobBase) {
  struct Caso {
    int ativa, especificacao, fob;
    int height;  // 0: left as it was
    bool datas, grupo;
  };
  // All eight combinations of the three settings. Without the specification neither panel shows
  // and the height stays. With it, the supply register decides between the tall screen with the
  // group (700) and the low one with the dates and the sheet link (300). The FOB base changes the
  // price fields only, not the height.
  const Caso casos[] = {
      {0, 0, 0, 0, false, false},   {0, 0, 1, 0, false, false},   {0, 1, 0, 700, false, true},
      {0, 1, 1, 700, false, true},  {1, 0, 0, 0, false, false},   {1, 0, 1, 0, false, false},
      {1, 1, 0, 300, true, false},  {1, 1, 1, 300, true, false},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(testing::Message() << caso.ativa << caso.especificacao << caso.fob);
    Execute("UPDATE DUVKA.CONFIG_DUVKA SET ATIVA_CAD_PRODUTO_SUPRIMENTO = " + std::to_string(caso.ativa));
    Execute("UPDATE DUVKA_VEN.PARAMETRO_EXPORTACAO SET UTILIZA_ESPECIFICACAO_PRODUTO = " +
            std::to_string(caso.especificacao) + ", UTILIZA_VALOR_BASE_FOB = " + std::to_string(caso.fob) +
            " WHERE CODIGO_EMPRESA = 1");
    // Opened anew for each case, after its settings are written, so that the editor starts from
    // them.
    OpenOrders(1, 700);
    // 450 is neither 300 nor 700, so a height that was left alone can be told from one that was
    // set. It is read back on the next line in case the form does not take exactly that size.
    Form().resize(Form().width(), 450);
    const int antes = Form().height();
    Alter([&] {
      InForm(editor->SpeedButton8, [&] {
        EXPECT_EQ(Form().height(), caso.height ? caso.height : antes);
        EXPECT_EQ(Form().pnlDadosAddProduto->isVisible(), caso.datas);
        EXPECT_EQ(Form().grbDadosProdutos->isVisible(), caso.grupo);
        EXPECT_EQ(Form().lblNomeDocumento->isVisible(), caso.datas);
        EXPECT_EQ(Form().PanelUnitFOB->isVisible(), caso.fob == 1);
        // On the FOB base the unit price edit is closed and the FOB panel is shown in its place.
        EXPECT_EQ(Form().DBEdit2->isEnabled(), caso.fob == 0);
        ExpectUnitButtonsWhole();
        // Four of the eight cases set a height, giving the pictures 700, 700-FOB, 300 and 300-FOB.
        if (caso.height)
          ui::test::SaveScreenshot(
              Form(), "exportorder",
              QString("F_OrdemVendaExportacaoDetalheProduto-%1%2").arg(caso.height).arg(caso.fob ? "-FOB" : ""));
      });
    });
  }
}

// Where larger fonts need more than the 300 pixels of the supply-register
// mode, the screen grows rather than cut its panels short.
TEST_F(ProdutoTest, WithLargerFontsTheSupplyRegisterScreenGrowsRatherThanCutTheUnitGroup) {
  Execute("UPDATE DUVKA.CONFIG_DUVKA SET ATIVA_CAD_PRODUTO_SUPRIMENTO = 1");
  Execute("UPDATE DUVKA_VEN.PARAMETRO_EXPORTACAO SET UTILIZA_ESPECIFICACAO_PRODUTO = 1, UTILIZA_VALOR_BASE_FOB = 1 "
          "WHERE CODIGO_EMPRESA = 1");
  // The application font is shared by the whole process, so it is kept here and put back at the
  // end; otherwise later tests would measure their windows with the larger one.
  const QFont antes = QApplication::font();
  QFont maior = antes;
  maior.setPointSizeF(antes.pointSizeF() * 1.6);
  // Set before the orders are opened, so that the larger font is in force when the editor and its
  // forms are shown. A 10 point font becomes 16.
  QApplication::setFont(maior);
  OpenOrders(1, 700);
  Alter([&] {
    InForm(editor->SpeedButton8, [&] {
      EXPECT_GT(Form().height(), 300);
      EXPECT_TRUE(Form().PanelUnitFOB->isVisible());
      ExpectUnitButtonsWhole();
      ui::test::SaveScreenshot(Form(), "exportorder", "F_OrdemVendaExportacaoDetalheProduto-300-FonteMaior");
    });
  });
  QApplication::setFont(antes);
}

// The accepted extensions are matched as written: "JPG" and "bmp" pass, while the mixed "Jpg" is
// refused just as "png" is. Each file's content carries its own name, so content from another case
// would be noticed.
TEST_F(ProdutoTest, OnlyExactBmpAndJpgExtensionsLoadAndTheContentIsWrittenAtOnce) {
  QTemporaryDir folder;
  struct Caso {
    const char* file;
    bool accepted;
  };
  OpenOrders(1, 700);
  for (const Caso& caso : {Caso{"rotulo.JPG", true}, Caso{"rotulo.bmp", true}, Caso{"rotulo.Jpg", false},
                           Caso{"rotulo.png", false}}) {
    SCOPED_TRACE(caso.file);
    const QString path = folder.filePath(caso.file);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("conteudo de ") + caso.file);
    // Closing flushes the content to disk before the form reads the file.
    file.close();
    // Empties the item before each file. Otherwise "rotulo.Jpg" would find the content that the
    // accepted "rotulo.bmp" left, and the refusal could not be told from a load.
    Execute("UPDATE DUVKA_VEN.ORDEM_VENDA_ITEM SET NOME_ARQUIVO_ETIQUETA = NULL, ARQUIVO_ETIQUETA = NULL "
            "WHERE ID_ORDEM_VENDA_ITEM = 701");
    // The answer refers to this round's `path`, so it is set anew for each file and dropped by the
    // fixture's destructor.
    forms::OpenDialog::SetAnswer([&](const forms::OpenDialog&) { return path; });
    Alter([&] {
      InForm(editor->SpeedButton8, [&] {
        ui::DialogScript script;
        Form().SpeedButton2->Click();
        EXPECT_EQ(script.Texts(), caso.accepted ? QStringList{} : QStringList{" Tipo de Arquivo inválido! "});
        // SpeedButton3 views the file and SpeedButton4 removes it, so both are open only while the
        // item has one.
        EXPECT_EQ(Form().SpeedButton3->isEnabled(), caso.accepted);
        EXPECT_EQ(Form().SpeedButton4->isEnabled(), caso.accepted);
        // Written before the form is left, and kept when it is left unsaved.
        const sql::Value stored = Stored("ARQUIVO_ETIQUETA", "701");
        EXPECT_EQ(stored.IsNull() ? std::string() : Text(stored.AsBlob()),
                  caso.accepted ? std::string("conteudo de ") + caso.file : std::string());
        EXPECT_EQ(Form().DBText7->text(), caso.accepted ? QString(caso.file) : QString("<nenhum>"));
        Form().DBEdit6->setFocus();
        // Leaves an unsaved change after the load. InForm cancels it, and the checks after Alter
        // then find the file name stored but the packaging still empty.
        ui::test::TypeText(Form().DBEdit6, "x");
      });
    });
    EXPECT_EQ(Stored("NOME_ARQUIVO_ETIQUETA", "701").AsText(), caso.accepted ? caso.file : "");
    EXPECT_TRUE(Stored("EMBALAGEM_PRIMARIA", "701").IsNull());
  }
}

// "Carregar" after another user loaded a file of their own into the item
// that "Altera Item" read, with nothing typed or with typing: refused as
// "Grava" is (leaving the form then asks its one question), and nothing of
// the load is written, so the other user's file keeps its content under its
// name; the typing stays.
TEST_F(ProdutoTest, ALoadOverAnotherUsersChangeOfTheItemWritesNothing) {
  // Not used by name, but it has to be a named object: a temporary would be gone before the load
  // button is clicked.
  const duvka::test::ChosenFile escolhido("minha.bmp", "meu arquivo");
  const std::string outro = "arquivo do outro";
  for (const bool typed : {false, true}) {
    SCOPED_TRACE(typed ? "with typing" : "nothing typed");
    // Undoes what the second connection wrote in the round before, so both rounds start from an
    // item without a file.
    Execute("UPDATE DUVKA_VEN.ORDEM_VENDA_ITEM SET NOME_ARQUIVO_ETIQUETA = NULL, ARQUIVO_ETIQUETA = NULL, "
            "EMBALAGEM_PRIMARIA = NULL WHERE ID_ORDEM_VENDA_ITEM = 701");
    OpenOrders(1, 700);
    Alter([&] {
      InForm(editor->SpeedButton8, [&] {
        if (typed) {
          Form().DBEdit6->setFocus();
          ui::test::TypeText(Form().DBEdit6, "CAIXA");
        }
        // A separate connection plays the other user. It writes after the form has opened, so the
        // item that the form read is already out of date when the load is clicked.
        sql::Connection(server.Db())
            .Execute("UPDATE DUVKA_VEN.ORDEM_VENDA_ITEM SET NOME_ARQUIVO_ETIQUETA = 'outro.bmp', "
                     "ARQUIVO_ETIQUETA = :A WHERE ID_ORDEM_VENDA_ITEM = 701",
                     {{"A", sql::Value::Blob(sql::Bytes(outro.begin(), outro.end()))}});
        ui::DialogScript script;
        Form().SpeedButton2->Click();
        EXPECT_EQ(script.Texts(), QStringList{forms::TextoRegistroAlterado(forms::kRegistroAlterado)});
        EXPECT_EQ(Form().AlteradoPorOutro(), dataset::AnotherUsersChange::Changed) << "as after a refused \"Grava\"";
        // The refusal leaves the item being edited in both rounds, so the user's work is still
        // there to be kept or dropped.
        EXPECT_EQ(editor->Q_Produto.State(), DataSetState::Edit);
        if (typed) {
          EXPECT_EQ(Form().DBEdit6->text(), "CAIXA");
        }
        // Name and content are checked together: writing just one of them would pair one user's
        // file name with the other's content.
        EXPECT_EQ(Stored("NOME_ARQUIVO_ETIQUETA", "701").AsText(), "outro.bmp");
        EXPECT_EQ(Text(Stored("ARQUIVO_ETIQUETA", "701").AsBlob()), outro);
        EXPECT_TRUE(Stored("EMBALAGEM_PRIMARIA", "701").IsNull());
      });
    });
  }
}

TEST_F(ProdutoTest, ANewItemIsSavedBeforeItsLabelFileAndTheFileOpensFromTheDocumentFolder) {
  const duvka::test::ChosenFile escolhido("caixa.bmp", "BM-etiqueta");
  OpenOrders(1, 700);
  std::string item;
  Alter([&] {
    InForm(editor->b_AdicionaProduto, [&] {
      TypeAndLeaveItem(Form().DBEdit1, "1001");
      // The key is on the new row before it is saved, so the stored row can be looked up by it
      // later.
      item = std::to_string(Item("ID_ORDEM_VENDA_ITEM").AsInteger());
      Form().SpeedButton2->Click();
      // The file is written to a stored row, so the load has to save the new item first. Code 1001
      // is the product with key 1.
      EXPECT_EQ(Stored("SEQUENCIAL_PRODUTO", item).AsInteger(), 1);
      EXPECT_EQ(Text(Stored("ARQUIVO_ETIQUETA", item).AsBlob()), "BM-etiqueta");
      EXPECT_EQ(editor->Q_Produto.State(), DataSetState::Edit);
      Form().SpeedButton3->Click();
      ASSERT_EQ(opened.size(), 1);
      // An empty result means that the launch was not the expected program and file name.
      const QString written = OpenedFrom(opened[0], "xdg-open", "caixa.bmp");
      EXPECT_FALSE(written.isEmpty()) << opened[0].toStdString();
      QFile copy(written);
      ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
      EXPECT_EQ(copy.readAll(), QByteArray("BM-etiqueta"));
    });
  });
  // InForm cancelled the open edit and the form was left without B_Grava, yet the item and its
  // file stay, because the load had already written them.
  EXPECT_EQ(Stored("NOME_ARQUIVO_ETIQUETA", item).AsText(), "caixa.bmp");
}

TEST_F(ProdutoTest, RemovingTheTemplatesLabelFileLeavesNoContentWritten) {
  TemplateLabelContent(kConteudoModelo);
  OpenOrders(1, 700);
  // The round without removal is the control: it shows that saving does write the template's
  // content, so the empty columns of the second round come from the removal. Each round adds an
  // item of its own and looks it up by its key.
  for (const bool remove : {false, true}) {
    SCOPED_TRACE(remove);
    std::string item;
    Alter([&] {
      InForm(editor->b_AdicionaProduto, [&] {
        TypeAndLeaveItem(Form().DBEdit1, "1002");
        item = std::to_string(Item("ID_ORDEM_VENDA_ITEM").AsInteger());
        EXPECT_TRUE(Form().SpeedButton4->isEnabled());
        if (remove) Form().SpeedButton4->Click();
        EXPECT_EQ(Form().SpeedButton3->isEnabled(), !remove);
        // Saved on purpose, unlike in most tests here, since the template's content is checked in
        // the stored item after the save.
        Form().B_Grava->Click();
      });
    });
    const sql::Value content = Stored("ARQUIVO_ETIQUETA", item);
    if (remove) {
      EXPECT_TRUE(Stored("NOME_ARQUIVO_ETIQUETA", item).IsNull());
      EXPECT_TRUE(content.IsNull());
    } else {
      EXPECT_EQ(Stored("NOME_ARQUIVO_ETIQUETA", item).AsText(), "picanha-exportacao.prn");
      EXPECT_EQ(Text(content.AsBlob()), kConteudoModelo);
    }
  }
}

TEST_F(ProdutoTest, TheLabelImageOpensUnderItsOwnNameAndANameWithAFolderIsRefused) {
  const std::string picture = "JFIF-selo";
  session->Execute("UPDATE DUVKA_VEN.IMAGEM_ETIQUETA SET ARQUIVO_IMAGEM_JPG = :A WHERE ID_IMAGEM_ETIQUETA = 1",
                   {{"A", sql::Value::Blob(sql::Bytes(picture.begin(), picture.end()))}});
  // The item gets an image and also a label file name that climbs out of its folder, so one
  // opening of the form covers both buttons.
  Execute("UPDATE DUVKA_VEN.ORDEM_VENDA_ITEM SET ID_IMAGEM_ETIQUETA = 1, NOME_ARQUIVO_ETIQUETA = '../fora.prn' "
          "WHERE ID_ORDEM_VENDA_ITEM = 701");
  QStringList errors;
  ui::Application::Instance().SetOnException([&](const std::exception& e) { errors << e.what(); });
  OpenOrders(1, 700);
  Alter([&] {
    InForm(editor->SpeedButton8, [&] {
      Form().SpeedButton5->Click();
      ASSERT_EQ(opened.size(), 1);
      // The file is named after the image's own record, not after the item's label file name.
      const QString written = OpenedFrom(opened[0], "xdg-open", "selo-frigoexemplo.bmp");
      EXPECT_FALSE(written.isEmpty()) << opened[0].toStdString();
      QFile copy(written);
      ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
      EXPECT_EQ(copy.readAll().toStdString(), picture);
      Form().SpeedButton3->Click();
      // Still one launch: the label file was refused before anything was opened. The refusal
      // arrives as an exception, collected in `errors` and compared at the end.
      EXPECT_EQ(opened.size(), 1);
    });
  });
  EXPECT_EQ(errors, QStringList{"Nome de arquivo inválido: \"../fora.prn\""});
}

TEST_F(ProdutoTest, TheSheetLinkClearsKeyOneForTheItemsProductAndLooksLikeALink) {
  // A leftover row under key 1 for product 3. If it were not cleared, the sheet could be selected
  // for that product as well as for the item's own.
  Execute("INSERT INTO DUVKA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 3)");
  Execute("UPDATE DUVKA.CONFIG_DUVKA SET ATIVA_CAD_PRODUTO_SUPRIMENTO = 1");
  OpenOrders(1, 700);
  // The sheet's preview: its title and first page, read and closed.
  QStringList sheets;
  // Looks for the preview every 10 ms and starts itself again until it is visible. From 1000 that
  // is at most 1001 tries, about ten seconds. `attempts` is captured by value because the
  // parameter is gone when the timer fires; the function and `sheets` are captured by reference
  // and have to live that long.
  std::function<void(int)> awaitPreview = [&](int attempts) {
    QTimer::singleShot(10, [&, attempts] {
      forms::TF_Preview* preview = forms::F_Preview;
      if (!preview || !preview->isVisible()) {
        if (attempts > 0) awaitPreview(attempts - 1);
        // Giving up leaves `sheets` empty, which the size check after Alter reports.
        return;
      }
      const auto& document = preview->ppViewer1->CurrentDocument();
      QStringList texts;
      for (const auto& item : document.pages.front().items)
        if (const auto* text = std::get_if<report::banded::TextItem>(&item)) texts << text->text;
      sheets << document.title + ": " + texts.join(" ");
      // Checked while the preview is up, so the leftover row is gone by the time the sheet is
      // shown.
      EXPECT_EQ(Read("SELECT COUNT(*) FROM DUVKA.CLAUSULA_IN WHERE CHAVE = 1").AsInteger(), 0);
      preview->B_Sair->Click();
    });
  };
  // Started before the form opens. The timers run in whichever event loop is active, so the
  // preview is read and closed even while the click that opened it has not returned.
  awaitPreview(1000);
  Alter([&] {
    InForm(editor->SpeedButton8, [&] {
      QLabel* link = Form().lblNomeDocumento;
      ASSERT_TRUE(link->isVisible());
      EXPECT_TRUE(link->font().underline());
      // The hover is sent as an event, so the test does not depend on where the real mouse pointer
      // is.
      QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
      QApplication::sendEvent(link, &enter);
      EXPECT_TRUE(link->font().bold());
      EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
      QTest::mousePress(link, Qt::LeftButton);
      // Red lasts only while the button is held down; the release brings back the dark blue.
      EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(Qt::red));
      QTest::mouseRelease(link, Qt::LeftButton);
      EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0, 0, 128));
      QEvent leave(QEvent::Leave);
      QApplication::sendEvent(link, &leave);
      // Bold type and the hand cursor belong to the hover and go with it, while the underline
      // stays.
      EXPECT_FALSE(link->font().bold());
      EXPECT_TRUE(link->font().underline());
      EXPECT_EQ(link->cursor().shape(), Qt::ArrowCursor);
    });
  });
  ASSERT_EQ(sheets.size(), 1);
  EXPECT_TRUE(sheets.front().startsWith("Ficha Técnica: ")) << sheets.front().toStdString();
  EXPECT_TRUE(sheets.front().contains("1002")) << sheets.front().toStdString();
  EXPECT_EQ(forms::F_Preview, nullptr) << "the preview released";
}

}  // namespace
}  // namespace duvka::exportorder::test
