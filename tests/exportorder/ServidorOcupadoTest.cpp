// Saving an order while another user's long save holds the database (a
// process of its own holding the write lock): the wait shows as the
// hourglass, then the user reads a sentence through the error dialog, the
// editor keeps what was typed, and the same "Grava" saves it once the other
// user is done.
#include <QTest>

#include "ExportOrderServer.h"
#include "OtherUsersSave.h"
#include "exportorder/editor/U_OrdemVendaExportacaoDetalhe.h"
#include "exportorder/list/U_OrdemVendaExportacao.h"
#include "forms/base/U_Erro.h"
#include "platform/dataset/Field.h"
#include "platform/ui/application/Application.h"
#include "platform/ui/application/Desktop.h"
#include "ui/Modal.h"
#include "ui/Typing.h"

namespace duvka::exportorder::test {
namespace {

class ServidorOcupadoTest : public ExportOrderServer {
 protected:
  ServidorOcupadoTest() {
    list.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&list));
    QTest::mouseClick(list.RdBtnAbertas, Qt::LeftButton);
    // An error reaches the user as the library shows it: through the error dialog.
    ui::Application::Instance().SetOnException([this](const std::exception& error) {
      hourglassAtTheError = ui::ShowsWaitCursor();
      forms::TF_Erro dialog;
      ui::test::WhenShown(&dialog, [&] {
        shown << dialog.Memo1->toPlainText();
        ui::test::PressKey(Qt::Key_Return);
      });
      dialog.Translate(error);
    });
  }
  ~ServidorOcupadoTest() override { ui::Application::Instance().SetOnException({}); }

  std::string StoredDescription() {
    return session->QueryValue("SELECT DESCRICAO FROM DUVKA_VEN.ORDEM_VENDA WHERE ID_ORDEM_VENDA = 700").AsText();
  }

  TF_OrdemVendaExportacao list;
  QStringList shown;
  bool hourglassAtTheError = false;
};

TEST_F(ServidorOcupadoTest, ASaveWhileAnotherUserSavesSaysSoKeepsTheTypingAndSavesWhenTried) {
  ASSERT_EQ(list.MainTable.FieldByName("ID_ORDEM_VENDA").AsInteger(), 700);
  const std::string before = StoredDescription();
  TF_OrdemVendaExportacaoDetalhe* editor = F_OrdemVendaExportacaoDetalhe;
  ui::test::WhenShown(editor, [&] {
    editor->edtDescricao->setFocus();
    editor->edtDescricao->selectAll();
    ui::test::TypeText(editor->edtDescricao, "GRAVADO DEPOIS DO OUTRO USUARIO");
    OtherUsersSave other(server.File());
    QTest::mouseClick(editor->B_Grava, Qt::LeftButton);
    EXPECT_EQ(shown, QStringList{"Outro usuário está gravando neste momento. Aguarde alguns instantes e tente novamente."});
    EXPECT_TRUE(hourglassAtTheError) << "the wait showed no hourglass";
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->edtDescricao->text(), "GRAVADO DEPOIS DO OUTRO USUARIO");
    EXPECT_EQ(StoredDescription(), before);
    QCoreApplication::processEvents();
    EXPECT_FALSE(ui::ShowsWaitCursor()) << "the hourglass outlived the wait";
    other.Release();
    QTest::mouseClick(editor->B_Grava, Qt::LeftButton);
  });
  QTest::mouseClick(list.B_Altera, Qt::LeftButton);
  EXPECT_EQ(shown.size(), 1);
  EXPECT_FALSE(editor->isVisible());
  EXPECT_EQ(StoredDescription(), "GRAVADO DEPOIS DO OUTRO USUARIO");
}

}  // namespace
}  // namespace duvka::exportorder::test
