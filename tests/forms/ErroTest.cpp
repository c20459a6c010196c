#include <QScrollBar>
#include <QTest>

#include "PortScreens.h"
#include "forms/base/U_Erro.h"
#include "forms/base/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/server/AccountingInconsistencies.h"
#include "platform/ui/Desktop.h"
#include "ui/Modal.h"
#include "ui/Screenshot.h"
#include "ui/Typing.h"

namespace duvka::forms::test {
namespace {

using ui::test::PressKey;
using ui::test::WhenShown;

class ErroTest : public PortServer {
 protected:
  // What the dialog shows for `message`; empty when it does not show.
  QString Shown(const std::string& message) {
    QString shown;
    WhenShown(&erro, [&] {
      shown = erro.Memo1->toPlainText();
      PressKey(Qt::Key_Return);
    });
    erro.Translate(std::runtime_error(message));
    return shown;
  }
  std::int64_t Inconsistencies() {
    return session->QueryValue("SELECT COUNT(*) FROM DUVKA_FIS.INCONSISTENCIA_CONTABILIZACAO").AsInteger();
  }

  TF_Erro erro;
};

TEST_F(ErroTest, TheUserReadsTheServersTextOrTheRawMessageWhenThereIsNone) {
  struct Case {
    std::string raised;
    QString shown;
  };
  for (const Case& c : {Case{"ORA-00001: unique constraint (DUVKA.PK) violated", "Registro já cadastrado. Por favor verifique."},
                        Case{"ORA-20001: PEDIDO BLOQUEADO pelo financeiro",
                             "OPERAÇÃO NÃO PERMITIDA! O pedido está bloqueado pelo financeiro."},
                        Case{"ctb_online: em minúsculas não é contábil", "ctb_online: em minúsculas não é contábil"},
                        Case{"CTB_ONLINE: nada a listar", "CTB_ONLINE: nada a listar"}}) {
    SCOPED_TRACE(c.raised);
    EXPECT_EQ(Shown(c.raised), c.shown);
    EXPECT_EQ(erro.sMensagemTecnica, c.raised);
    EXPECT_EQ(Inconsistencies(), 0);
  }
}

TEST_F(ErroTest, WhenTheServerCannotTranslateTheRawMessageIsShown) {
  data::TDataModule_Library* dataModule = std::exchange(data::DataModule_Library, nullptr);
  const QString shown = Shown("ORA-03113: end-of-file on communication channel");
  data::DataModule_Library = dataModule;
  EXPECT_EQ(shown, QString("ORA-03113: end-of-file on communication channel"));
}

TEST_F(ErroTest, TheTechnicalDetailIsCopiedBetweenTheMarkers) {
  erro.Copiarinformaestcnicas1->trigger();
  EXPECT_EQ(ui::ClipboardText(), QString("****** Mensagem Exibida ******\r\n\r\n\r\n****** Mensagem Técnica ******\r\n\r\n"));
  session->Execute("UPDATE DUVKA.MENSAGEM_ERRO SET MENSAGEM = 'Linha 1' || CHR(10) || 'Linha 2' WHERE ID_MENSAGEM_ERRO = 1");
  EXPECT_EQ(Shown("ORA-00001: x"), QString("Linha 1\nLinha 2"));
  erro.Copiarinformaestcnicas1->trigger();
  EXPECT_EQ(ui::ClipboardText(),
            QString("****** Mensagem Exibida ******\r\nLinha 1\r\nLinha 2\r\n\r\n****** Mensagem Técnica ******\r\nORA-00001: x\r\n"));
}

TEST_F(ErroTest, ATwoLineMessageShowsWithoutScrollBarsInAScreenshot) {
  session->Execute(
      "UPDATE DUVKA.MENSAGEM_ERRO SET MENSAGEM = 'OPERAÇÃO NÃO PERMITIDA!' || CHR(10) || "
      "'O pedido está bloqueado pelo financeiro.' WHERE ID_MENSAGEM_ERRO = 1");
  QString picture;
  WhenShown(&erro, [&] {
    EXPECT_FALSE(erro.Memo1->verticalScrollBar()->isVisible());
    EXPECT_FALSE(erro.Memo1->horizontalScrollBar()->isVisible());
    picture = ui::test::SaveScreenshot(erro, "forms", "F_Erro");
    PressKey(Qt::Key_Return);
  });
  erro.Translate(std::runtime_error("ORA-00001: unique constraint (DUVKA.PK) violated"));
  EXPECT_FALSE(picture.isEmpty());
}

TEST_F(ErroTest, AnAccountingErrorListsTheInconsistenciesAndClearsThem) {
  server::QueueAccountingInconsistency(session->GetSession(), {"NF", "Nota 123", "Conta contábil não informada"});
  server::QueueAccountingInconsistency(session->GetSession(), {"NF", "Nota 124", "Centro de custo inativo"});
  int rows = 0;
  QString footer;
  ui::test::WhenFound(
      []() -> QWidget* {
        for (QWidget* window : QApplication::topLevelWidgets())
          if (dynamic_cast<TF_ProcessarContabilizacaoInconsistencia*>(window) && window->isVisible()) return window;
        return nullptr;
      },
      [&] {
        auto* list = dynamic_cast<TF_ProcessarContabilizacaoInconsistencia*>(QApplication::activeWindow());
        ASSERT_NE(list, nullptr);
        rows = list->cxGrid1->Model()->rowCount();
        footer = list->cxGrid1->FooterText(0);
        list->B_Sair->Click();
      });
  erro.Translate(std::runtime_error("ORA-20100: CTB_ONLINE: contabilização com inconsistências"));
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(footer, QString("Total:2"));
  EXPECT_TRUE(erro.sMensagemTecnica.empty()) << "the dialog is not used";
  EXPECT_EQ(Inconsistencies(), 0);
}

}  // namespace
}  // namespace duvka::forms::test
