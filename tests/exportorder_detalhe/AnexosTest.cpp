// The pictures of order 700 of the demo plant in the group "Anexos" of the
// "Produtos" tab; the order has the packaging seal "selo.bmp" (8721).
#include <QApplication>

#include "AnexosFixture.h"
#include "EditorGrid.h"
#include "platform/ui/application/Dialogs.h"
#include "support/AnsweringUser.h"
#include "ui/Screenshot.h"
#include "ui/Typing.h"

namespace duvka::exportorder::test {
namespace {

using dataset::DataSetState;
using dataset::Variant;

// Adds to AnexosFixture the steps on the pictures' tab: going there, reading a stored column past
// the dataset, and pressing the file button of the current row.
class AnexosTest : public AnexosFixture {
 protected:
  void MostraProdutos() {
    editor->PageControl1->SetActivePage(editor->TabProdutos);
    QApplication::processEvents();
  }
  // Reads the table by key and not the dataset, so the tests can tell what was written from what
  // the editor still holds.
  sql::Value Stored(const std::string& column, std::int64_t id) {
    return Read("SELECT " + column + " FROM DUVKA_VEN.ORDEM_VENDA_ANEXO WHERE ID_ORDEM_VENDA_ANEXO = " +
                std::to_string(id));
  }
  // The "Nome Arquivo" button of the current picture, pressed with F3.
  void AttachButton() {
    // RecNo counts from 1 and the grid's rows from 0, so record 2 is clicked in row 1.
    ClickCell(TableOf(editor->cxGrid5DBTableView1), editor->Q_Anexos.RecNo() - 1, "Nome Arquivo");
    ui::test::PressKey(Qt::Key_F3);
  }
};

TEST_F(AnexosTest, OnlyExactBmpAndJpgPicturesAreWrittenAndTheRowStaysInEditing) {
  struct Caso {
    const char* nome;
    bool aceito;
  };
  OpenOrders(1, 700);
  for (const Caso& caso : {Caso{"rotulo.JPG", true}, Caso{"rotulo.bmp", true}, Caso{"rotulo.Jpg", false},
                           Caso{"rotulo.png", false}}) {
    SCOPED_TRACE(caso.nome);
    // The content carries the file's name, such as "imagem rotulo.JPG", so the bytes found later
    // show which file was stored.
    Choose(caso.nome, QByteArray("imagem ") + caso.nome);
    std::int64_t id = 0;
    Alter([&] {
      MostraProdutos();
      editor->SpeedButton6->Click();
      // The key is there as soon as the row is added, and is kept to look the row up in the table
      // even when the picture is refused.
      id = editor->Q_Anexos.FieldByName("ID_ORDEM_VENDA_ANEXO").AsInteger();
      editor->Q_Anexos.FieldByName("DESCRICAO").SetAsString("ROTULO");
      ui::DialogScript script;
      AttachButton();
      EXPECT_EQ(script.Texts(), caso.aceito ? QStringList{} : QStringList{" Tipo de Arquivo inválido! "});
      // An accepted picture is written at once and its row goes on in Edit; a refused one stays an
      // unwritten Insert. The case of the extension counts: "JPG" passes and "Jpg" does not.
      EXPECT_EQ(editor->Q_Anexos.State(), caso.aceito ? DataSetState::Edit : DataSetState::Insert);
      EXPECT_EQ(Stored("NOME_ARQUIVO", id).AsText(), caso.aceito ? caso.nome : "");
      EXPECT_EQ(Text(Stored("ARQUIVO", id)), caso.aceito ? std::string("imagem ") + caso.nome : "");
      if (caso.aceito) {
        EXPECT_EQ(CellText(TableOf(editor->cxGrid5DBTableView1), editor->Q_Anexos.RecNo() - 1, "Nome Arquivo"),
                  caso.nome);
      }
      // "rotulo." fills positions 0 to 6, so position 7 is the extension's first letter and just
      // "rotulo.bmp" takes the screenshot.
      if (caso.aceito && caso.nome[7] == 'b')
        ui::test::SaveScreenshot(*editor, "exportorder_detalhe", "F_OrdemVendaExportacaoDetalhe_Anexos");
    });
  }
  // The order's own picture and the two accepted ones make 3.
  EXPECT_EQ(Count("ORDEM_VENDA_ANEXO", "ID_ORDEM_VENDA = 700 AND ARQUIVO IS NOT NULL"), 3);
  EXPECT_EQ(errors, QStringList{});
}

TEST_F(AnexosTest, AddingAPictureSavesTheOrdersUnsavedChangesFirst) {
  OpenOrders(1, 700);
  Alter([&] {
    TypeAndLeave(editor->edtDescricao, "CORTES BOVINOS - REVISADA");
    MostraProdutos();
    editor->SpeedButton6->Click();
    // Read while the editor is still open and nothing but "Adiciona" was pressed, so the save can
    // come from that button alone.
    EXPECT_EQ(Read("SELECT DESCRICAO FROM DUVKA_VEN.ORDEM_VENDA WHERE ID_ORDEM_VENDA = 700").AsText(),
              "CORTES BOVINOS - REVISADA");
    EXPECT_EQ(editor->Q_Anexos.State(), DataSetState::Insert);
    // Drops the blank row, which is no part of what this test saves.
    editor->Q_Anexos.Cancel();
  });
}

// "Adiciona" pressed again on the row it added, still blank, keeps that row
// to be filled: closing the editor then with "Não" leaves no picture row
// without a file behind, where the second press wrote the first row blank.
TEST_F(AnexosTest, AddingTwiceAndLeavingWithNaoWritesNoRow) {
  OpenOrders(1, 700);
  const std::string anexos = "SELECT COUNT(*) FROM DUVKA_VEN.ORDEM_VENDA_ANEXO WHERE ID_ORDEM_VENDA = 700";
  const std::int64_t antes = Read(anexos).AsInteger();
  Alter([&] {
    MostraProdutos();
    editor->SpeedButton6->Click();
    editor->SpeedButton6->Click();
    EXPECT_EQ(Read(anexos).AsInteger(), antes);
    EXPECT_EQ(editor->Q_Anexos.State(), DataSetState::Insert);
    // A row described is the user's: the next press writes it and adds another.
    editor->Q_Anexos.FieldByName("DESCRICAO").SetAsString("ROTULO");
    editor->SpeedButton6->Click();
    EXPECT_EQ(Read(anexos).AsInteger(), antes + 1);
    // Pressed on the blank row the last press added, so the count stays at antes + 1 to the end.
    editor->SpeedButton6->Click();
    duvka::test::AnsweringUser fecha(duvka::test::AnsweringUser::Way::Button, "Não");
    editor->B_Sair->Click();
    duvka::test::AnsweringUser::Settle();
    EXPECT_TRUE(Closing());
  });
  EXPECT_EQ(Read(anexos).AsInteger(), antes + 1);
  // The described row has "ROTULO", so a row with no description could only be the blank one
  // written on closing.
  EXPECT_EQ(Read("SELECT COUNT(*) FROM DUVKA_VEN.ORDEM_VENDA_ANEXO WHERE ID_ORDEM_VENDA = 700 AND DESCRICAO IS NULL")
                .AsInteger(),
            0);
}

TEST_F(AnexosTest, ViewingTwiceWritesACopyOfItsOwnEachTimeAndDeletingAsksFirst) {
  OpenOrders(1, 700);
  Alter([&] {
    MostraProdutos();
    ASSERT_EQ(editor->Q_Anexos.RecordCount(), 1);
    editor->SpeedButton5->Click();
    EXPECT_EQ(Written("selo.bmp").left(2), QByteArray("BM"));
    // The stored bytes change between the two views (42 4D 00 is "BM" and a zero), so the second
    // copy has to come from a new read.
    Execute("UPDATE DUVKA_VEN.ORDEM_VENDA_ANEXO SET ARQUIVO = HEXTORAW('424D00') WHERE ID_ORDEM_VENDA_ANEXO = 8721");
    editor->SpeedButton5->Click();
    // The length 3 is given because the zero byte would otherwise end the text after "BM".
    EXPECT_EQ(Written("selo.bmp"), QByteArray("BM\0", 3));
    ASSERT_EQ(opened.size(), 2);
    EXPECT_NE(opened[0], opened[1]) << "the first copy stays as a viewer shows it";
    for (const QString& copia : opened) EXPECT_FALSE(OpenedFrom(copia, "xdg-open", "selo.bmp").isEmpty()) << copia.toStdString();

    // "No" goes first and leaves the row, count 1; "Yes" then removes it, count 0. The other way
    // round there would be no row left to ask about.
    for (const ui::ModalResult resposta : {ui::mrNo, ui::mrYes}) {
      ui::DialogScript script({resposta});
      editor->SpeedButton7->Click();
      EXPECT_EQ(script.Texts(), QStringList{"Deseja excluir registro?"});
      EXPECT_EQ(Count("ORDEM_VENDA_ANEXO", "ID_ORDEM_VENDA = 700"), resposta == ui::mrNo ? 1 : 0);
    }
  });
  EXPECT_EQ(errors, QStringList{});
}

TEST_F(AnexosTest, APictureNamedOutsideTheDocumentFolderIsRefused) {
  Execute("UPDATE DUVKA_VEN.ORDEM_VENDA_ANEXO SET NOME_ARQUIVO = '../x' WHERE ID_ORDEM_VENDA_ANEXO = 8721");
  OpenOrders(1, 700);
  Alter([&] {
    MostraProdutos();
    editor->SpeedButton5->Click();
    // Joined to the folder as plain text, "../x" would lead out of it, so this is where a copy
    // would have landed.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(editor->PastaDocumentos) + "../x"));
  });
  // The refusal arrives as an error and not as a dialog, and the empty list below shows that no
  // viewer was started.
  EXPECT_EQ(errors, QStringList{"Nome de arquivo inválido: \"../x\""});
  EXPECT_EQ(opened, QStringList{});
}

}  // namespace
}  // namespace duvka::exportorder::test
