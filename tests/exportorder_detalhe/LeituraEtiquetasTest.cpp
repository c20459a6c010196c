// Reading the labels of order 3201's boxes and pallets with a barcode reader
// on a pseudo-terminal, the demo terminal's port, to move them to order 3202.
#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <QLabel>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>

#include "ProducaoFixture.h"
#include "data/U_DataModule_Library.h"
#include "exportorder/production/U_ImpressaoEtiquetasMensagem.h"
#include "exportorder/production/U_OrdemVendaLeituraEtiquetas.h"
#include "platform/serial/ComSetupDialog.h"
#include "platform/ui/application/Dialogs.h"
#include "ui/Modal.h"
#include "ui/Screenshot.h"
#include "ui/Typing.h"

namespace duvka::exportorder::test {
namespace {

constexpr int kLerEtiqueta = 3;

class LeituraEtiquetasTest : public ProducaoTest {
 protected:
  LeituraEtiquetasTest() {
    setenv("ClientName", "DEMO-TERMINAL", 1);
    EXPECT_EQ(openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0);
    data::SetSessionCompany(*session, 4);
    Execute("UPDATE DUVKA_PCP.PARAMETRO_BALANCA SET PORTA_LEITOR = '" + std::string(ttyname(slave_)) +
            "' WHERE ESTACAO = 'DEMO-TERMINAL' AND CODIGO_EMPRESA = 4");
  }
  ~LeituraEtiquetasTest() override {
    close(master_);
    close(slave_);
    unsetenv("ClientName");
  }

  // The reading dialog of criterion 3 from 3201 to 3202 for picanha; `steps` run in it.
  void NaLeitura(std::function<void(TF_OrdemVendaLeituraEtiquetas&)> steps) {
    NaProducao([this, steps] {
      NaTransferencia([this, steps](TF_OrdemVendaExportacaoTransferenciaEtq& dialogo) {
        const auto leitura = [] {
          for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "F_OrdemVendaLeituraEtiquetas" && w->isVisible()) return w;
          return static_cast<QWidget*>(nullptr);
        };
        ui::test::WhenFound(leitura, [leitura, steps] {
          auto& dialogo = *static_cast<TF_OrdemVendaLeituraEtiquetas*>(leitura());
          // The ticks of the timer are given by the test.
          dialogo.Timer2->stop();
          steps(dialogo);
          dialogo.Close();
        });
        Transfere(dialogo, "3202", "1002", kLerEtiqueta);
      });
    });
  }
  // Writes `bytes` to the reader's side of the port; the dialog reads them.
  void Le(const QByteArray& bytes) {
    ASSERT_EQ(write(master_, bytes.constData(), static_cast<size_t>(bytes.size())), bytes.size());
    QTest::qWait(50);
  }
  // Reads `bytes` and answers the message panel it brings; returns its text.
  QString Recusa(const QByteArray& bytes, bool porTimer = false, TF_OrdemVendaLeituraEtiquetas* leitura = nullptr) {
    QString texto;
    bool armado = false;
    ui::test::WhenFound([] { return static_cast<QWidget*>(F_ImpressaoEtiquetasMensagem); },
                        [&] {
                          texto = F_ImpressaoEtiquetasMensagem->Caption();
                          if (porTimer) {
                            armado = leitura->Timer2->isActive();
                            QMetaObject::invokeMethod(leitura->Timer2, "timeout");
                          } else {
                            F_ImpressaoEtiquetasMensagem->SpeedButton1->Click();
                          }
                        });
    Le(bytes);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !texto.isEmpty(); }, 5000));
    if (porTimer) {
      EXPECT_TRUE(armado) << "automatic messages arm the timer";
    }
    return texto;
  }
  std::int64_t OrdemDoLote(int lote) {
    return Read("SELECT ID_ORDEM_VENDA FROM DUVKA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = " + std::to_string(lote))
        .AsInteger();
  }

  int master_ = -1;
  int slave_ = -1;
};

TEST_F(LeituraEtiquetasTest, BoxesAndPalletsReadAreMovedOneByOne) {
  NaLeitura([&](TF_OrdemVendaLeituraEtiquetas& leitura) {
    EXPECT_TRUE(leitura.ComPortLeitor.Connected());
    EXPECT_EQ(leitura.lblOrigem->text(), "3201-PICANHA PARA SAMPLEFORD - PRODUCAO");
    EXPECT_EQ(leitura.lblDestino->text(), "3202-PICANHA PARA SAMPLEFORD - ANTECIPADO");
    EXPECT_EQ(leitura.lblProduto->text(), "1002-PICANHA BOVINA CONGELADA");
    // A packet split across writes; only the box read moves, not the lot in
    // an order-item lot that has its number.
    Le("900032");
    Le("010001\r");
    Le("\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return leitura.tot_caixas == 1; }, 5000));
    EXPECT_EQ(OrdemDoLote(320101), 3202);
    EXPECT_EQ(OrdemDoLote(320111), 3201);
    // Blanks and control characters around the code are dropped.
    Le(" \t900032010002 \r\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return leitura.tot_caixas == 2; }, 5000));
    EXPECT_EQ(OrdemDoLote(320102), 3202);
    // A pallet label in lower case moves the pallet with its boxes.
    {
      ui::DialogScript script({ui::mrYes});
      Le("p00000000003241\r\n");
      EXPECT_TRUE(QTest::qWaitFor([&] { return leitura.tot_caixas == 4; }, 5000));
      EXPECT_EQ(script.Texts(),
                QStringList{"Este Pallet possui: 2 caixas. \rDeseja transferir todas as caixas deste pallet?"});
    }
    EXPECT_EQ(OrdemDoLote(320112), 3202);
    EXPECT_EQ(OrdemDoLote(320113), 3202);
    EXPECT_EQ(Read("SELECT ID_ORDEM_VENDA FROM DUVKA_PCP.PALLET WHERE ID_PALLET = 3241").AsInteger(), 3202);
    // Box numbers that carry the plant: characters 5 to 15 of an 18-character code.
    Execute("UPDATE DUVKA_PCP.PARAMETRO_NUMERO_ETIQUETA SET IMPRIME_EMPRESA = 1 WHERE CODIGO_EMPRESA = 4");
    Le("900032010016902123\r\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return leitura.tot_caixas == 5; }, 5000));
    EXPECT_EQ(OrdemDoLote(320116), 3202);
    EXPECT_EQ(leitura.Label4->text(), "Total de Caixas transferidas: 5");
    // Typed by hand.
    leitura.checkManual->click();
    EXPECT_TRUE(leitura.EdtCodBar->isEnabled());
    Execute("UPDATE DUVKA_PCP.PARAMETRO_NUMERO_ETIQUETA SET IMPRIME_EMPRESA = 0 WHERE CODIGO_EMPRESA = 4");
    leitura.EdtCodBar->setFocus();
    ui::test::TypeText(leitura.EdtCodBar, "900032010004");
    ui::test::PressKey(Qt::Key_Return);
    EXPECT_EQ(OrdemDoLote(320104), 3202);
    EXPECT_TRUE(leitura.EdtCodBar->text().isEmpty());
    ui::test::SaveScreenshot(leitura, "exportorder", "F_OrdemVendaLeituraEtiquetas");
  });
}

TEST_F(LeituraEtiquetasTest, EveryRefusalShowsOnTheMessagePanelAndMovesNothing) {
  const std::pair<QByteArray, QString> casos[] = {
      {"123\r\n", "Código de Barras não parametrizado!"},
      {"\r\n", "Código de Barras não parametrizado!"},
      {"900099999999\r\n", "Etiqueta não localizada!"},
      {"900032010005\r\n", "O Produto informado não pertence a caixa lida!"},
      {"900032010014\r\n", "Este Pallet não pertence a Ordem de Venda Origem !"},
      {"900032010015\r\n", "Esta caixa não pertence a nenhuma Ordem de Venda !"},
      {"900032010009\r\n", "Esta caixa está expedida no sistema !"},
      {"900032010010\r\n", "Esta caixa está cancelada no sistema !"},
      {"P00000000009999\r\n", "Pallet não encontrado !"},
      {"PALLET-XYZ\r\n", "Pallet não encontrado !"},
      {"P00000000003243\r\n", "Pallet encerrado! "},
      {"P00000000003242\r\n", "Este Pallet não pertence a Ordem de Venda Origem !"},
      // A reading with no end in sight is dropped whole, the box at its end included.
      {QByteArray(5000, '9') + "900032010001\r\n",
       "Leitura descartada: o leitor enviou mais de 4096 caracteres sem o fim da leitura!"},
      {"900032010005\r\n", "O Produto informado não pertence a caixa lida!"},
  };
  NaLeitura([&](TF_OrdemVendaLeituraEtiquetas& leitura) {
    for (const auto& [pacote, texto] : casos) EXPECT_EQ(Recusa(pacote), texto) << pacote.toStdString();
    EXPECT_EQ(leitura.tot_caixas, 0);
    EXPECT_EQ(CaixasDaOrdem(3202), 0);

    // A box read again after its move; with automatic messages the timer closes it.
    Le("900032010001\r\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return leitura.tot_caixas == 1; }, 5000));
    Execute("UPDATE DUVKA_PCP.PARAMETROS SET MENSAGEM_AUTOMATICA = '1' WHERE CODIGO_EMPRESA = 4");
    leitura.Q_Parametros.Close();
    leitura.Q_Parametros.Open();
    EXPECT_EQ(Recusa("900032010001\r\n", true, &leitura), "Esta caixa não pertence a Ordem de Venda Origem !");
    EXPECT_FALSE(leitura.Timer2->isActive());
    ui::test::SaveScreenshot(*F_ImpressaoEtiquetasMensagem, "exportorder", "F_ImpressaoEtiquetasMensagem");
  });
}

// Without a reader port the panel says so in its two lines, each whole.
TEST_F(LeituraEtiquetasTest, WithoutAReaderPortThePanelShowsItsTwoLinesWhole) {
  Execute("UPDATE DUVKA_PCP.PARAMETRO_BALANCA SET PORTA_LEITOR = NULL WHERE CODIGO_EMPRESA = 4");
  QStringList linhas;
  bool cabem = false;
  // The panel opens while the reading dialog itself opens: it is read as
  // soon as it shows, active or not, and the reading dialog closed after it.
  QTimer olhar;
  olhar.callOnTimeout([&] {
    if (F_ImpressaoEtiquetasMensagem && F_ImpressaoEtiquetasMensagem->isVisible()) {
      const QLabel* texto = F_ImpressaoEtiquetasMensagem->Label1;
      linhas = texto->text().split('\n');
      const QFontMetrics medida(texto->font());
      cabem = texto->heightForWidth(texto->width()) <= texto->height() &&
              std::all_of(linhas.begin(), linhas.end(), [&](const QString& linha) {
                return medida.horizontalAdvance(linha) <= texto->contentsRect().width();
              });
      ui::test::SaveScreenshot(*F_ImpressaoEtiquetasMensagem, "exportorder", "F_ImpressaoEtiquetasMensagem-SemPorta");
      F_ImpressaoEtiquetasMensagem->SpeedButton1->Click();
      return;
    }
    for (QWidget* janela : QApplication::topLevelWidgets())
      if (janela->objectName() == "F_OrdemVendaLeituraEtiquetas" && janela->isVisible() && !linhas.isEmpty()) {
        olhar.stop();
        janela->close();
      }
  });
  olhar.start(10);
  NaProducao([&] {
    NaTransferencia([&](TF_OrdemVendaExportacaoTransferenciaEtq& dialogo) {
      Transfere(dialogo, "3202", "1002", kLerEtiqueta);
    });
  });
  EXPECT_EQ(linhas, QStringList({"É necessário configurar a porta do Leitor", "nos \"Parâmetros de Produção\"!"}));
  EXPECT_TRUE(cabem) << "every line shows whole, none wrapped or cut";
}

TEST_F(LeituraEtiquetasTest, ReadingsWaitBehindAnOpenMessageAndFollowInTheirOrder) {
  NaLeitura([&](TF_OrdemVendaLeituraEtiquetas& leitura) {
    bool esperaram = false;
    ui::test::WhenFound([] { return static_cast<QWidget*>(F_ImpressaoEtiquetasMensagem); },
                        [&] {
                          Le("900032010001\r\n900032010002\r\n");
                          QTest::qWait(200);
                          esperaram = leitura.tot_caixas == 0 && OrdemDoLote(320101) == 3201;
                          F_ImpressaoEtiquetasMensagem->SpeedButton1->Click();
                        });
    Le("900099999999\r\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return leitura.tot_caixas == 2; }, 5000));
    EXPECT_TRUE(esperaram);
    EXPECT_EQ(OrdemDoLote(320101), 3202);
    EXPECT_EQ(OrdemDoLote(320102), 3202);
  });
}

// "Cancelar" in the port settings leaves the port as it was: a reader whose
// port could not be opened is not tried again, and no error is shown.
TEST_F(LeituraEtiquetasTest, CancellingThePortSettingsOpensNothing) {
  Execute("UPDATE DUVKA_PCP.PARAMETRO_BALANCA SET PORTA_LEITOR = '/dev/duvka-sem-leitor' "
          "WHERE ESTACAO = 'DEMO-TERMINAL' AND CODIGO_EMPRESA = 4");
  bool cancelado = false;
  NaLeitura([&](TF_OrdemVendaLeituraEtiquetas& leitura) {
    EXPECT_FALSE(leitura.ComPortLeitor.Connected());
    // The settings dialog runs its own loop: "Cancelar" once it shows.
    QTimer vigia;
    vigia.setInterval(10);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialogo = dynamic_cast<serial::ComSetupDialog*>(w); dialogo && dialogo->isVisible()) {
          cancelado = true;
          dialogo->reject();
        }
    });
    vigia.start();
    ui::DialogScript script;
    leitura.B_Configurar->Click();
    vigia.stop();
    EXPECT_TRUE(cancelado);
    EXPECT_FALSE(leitura.ComPortLeitor.Connected());
    EXPECT_EQ(leitura.ComPortLeitor.Port(), "/dev/duvka-sem-leitor");
    EXPECT_EQ(script.Texts(), QStringList());
  });
}

}  // namespace
}  // namespace duvka::exportorder::test
