// The lists, the select-all and the printer run of "Enviar Documentos".
#include <QFile>
#include <QSettings>

#include "DocumentosFixture.h"
#include "exportorder/invoices/U_OrdemVendaExportacaoDocumentosEmail.h"
#include "exportorder_detalhe/EditorGrid.h"
#include "forms/print/OpenDialog.h"
#include "forms/print/U_Preview.h"
#include "platform/ui/application/Dialogs.h"
#include "support/SmtpSink.h"
#include "ui/Modal.h"
#include "ui/Previews.h"
#include "ui/Screenshot.h"
#include "ui/Typing.h"

namespace duvka::exportorder::test {
namespace {

using dataset::Variant;

using ui::test::Previews;

// An invoice starts ticked when it has no log row. Of 811, 812 and 813 just the first is logged,
// which gives "011"; the documents of the current invoice follow the same rule.
TEST_F(EnviarDocumentosTest,
       AnInvoiceWithALogRowStartsUntickedWithItsDocumentsAndSelectAllTicksTheGridClickedLast) {
  Invoice(812, "FE-0015/20");
  Invoice(813, "FE-0016/20");
  // This row has the same user and form of sending as the one the demo data already holds for 811,
  // so the two must share one line per model in the list.
  Execute(
      "INSERT INTO DUVKA_VEN.LOG_IMPRESSAO_DOC_INVOICE (ID_LOG_IMPRESSAO_DOC_INVOICE, ID_INVOICE, "
      "DATA_IMPRESSAO, "
      "FORMA_ENVIO, USUARIO) VALUES (8881, 811, TO_DATE('20/02/2020 09:15', 'DD/MM/YYYY HH24:MI'), 'E', "
      "'DUVKA')");
  Execute(
      "INSERT INTO DUVKA_VEN.LOG_IMPRESSAO_DOC_INVOICE (ID_LOG_IMPRESSAO_DOC_INVOICE, ID_INVOICE, "
      "DATA_IMPRESSAO, "
      "FORMA_ENVIO, USUARIO) VALUES (8882, 811, TO_DATE('18/02/2020 14:00', 'DD/MM/YYYY HH24:MI'), 'I', "
      "'OPERADOR')");
  NoDialogo([&](TF_OrdemVendaExportacaoDocumentos& dialogo) {
    EXPECT_EQ(dialogo.windowTitle(), "Enviar Documentos");
    EXPECT_EQ(dialogo.ComboBox1->currentText(), "Impressora");
    EXPECT_TRUE(dialogo.B_Enviar->isEnabled());
    EXPECT_TRUE(dialogo.B_SelecionaTodos->isEnabled());
    EXPECT_EQ(dialogo.Q_Invoices.FieldByName("ID_INVOICE").AsInteger(), 811);
    EXPECT_EQ(Marcas(dialogo.Q_Invoices), "011");
    EXPECT_EQ(Marcas(dialogo.Q_Documentos), "0000") << "each model once per user and form of sending";
    // The lines are sorted before comparing, so the test does not depend on the order of the
    // document list.
    QStringList envios;
    for (dialogo.Q_Documentos.First(); !dialogo.Q_Documentos.Eof(); dialogo.Q_Documentos.Next())
      envios << QString::fromStdString(dialogo.Q_Documentos.FieldByName("DESCRICAO").AsString() + " | " +
                                       dialogo.Q_Documentos.FieldByName("USUARIO").AsString() + " | " +
                                       dialogo.Q_Documentos.FieldByName("DESCRICAO_FORMA_ENVIO").AsString() +
                                       " | " + dialogo.Q_Documentos.FieldByName("ENVIO").DisplayText());
    envios.sort();
    // Two models times two pairs of user and form (DUVKA by e-mail, OPERADOR printed) make four
    // lines, although the log holds three rows for the invoice.
    EXPECT_EQ(envios, (QStringList{"CARTA DE REMESSA AO BANCO | DUVKA | E-mail | 20/02/2020 09:15:00",
                                   "CARTA DE REMESSA AO BANCO | OPERADOR | Impresso | 18/02/2020 14:00:00",
                                   "PACKING LIST | DUVKA | E-mail | 20/02/2020 09:15:00",
                                   "PACKING LIST | OPERADOR | Impresso | 18/02/2020 14:00:00"}));
    EXPECT_EQ(CellText(TableOf(dialogo.cxGrid1DBTableView1), 0, "Número"), "FE-0014/20");
    EXPECT_EQ(CellText(TableOf(dialogo.cxGrid2DBTableView1), 1, "Forma"), "E-mail");
    ui::test::SaveScreenshot(dialogo, "exportorder_documentos", "F_OrdemVendaExportacaoDocumentos");

    dialogo.B_SelecionaTodos->Click();
    EXPECT_EQ(Marcas(dialogo.Q_Documentos), "1111") << "no grid clicked yet: the documents";
    EXPECT_EQ(Marcas(dialogo.Q_Invoices), "011");
    // A click in a cell stores the name of its grid view in `Grid`, and the next select-all works
    // on that grid: the invoices go from "011" to "111".
    ClickCell(TableOf(dialogo.cxGrid1DBTableView1), 0, "Número");
    EXPECT_EQ(dialogo.Grid, "cxGrid1DBTableView1");
    dialogo.B_SelecionaTodos->Click();
    EXPECT_EQ(Marcas(dialogo.Q_Invoices), "111");
    EXPECT_FALSE(dialogo.executando);

    // Moving to another invoice loads its own document list. 812 has no log rows, so the two
    // models appear once each, without a sending date.
    Posiciona(dialogo.Q_Invoices, "ID_INVOICE", Variant::Integer(812));
    EXPECT_EQ(Marcas(dialogo.Q_Documentos), "11") << "an invoice without log rows: each model once, ticked";
    EXPECT_TRUE(dialogo.Q_Documentos.FieldByName("ENVIO").IsNull());
  });
  // The demo row and the two inserted above make three; ticking and select-all have added none.
  EXPECT_EQ(Read("SELECT COUNT(*) FROM DUVKA_VEN.LOG_IMPRESSAO_DOC_INVOICE").AsInteger(), 3)
      << "ticks are never written";
}

TEST_F(EnviarDocumentosTest, FromTheMenuItemWithoutAModelOfTheUsersGroupsBothButtonsStayDisabled) {
  // Without a group the user has no models, so the document list is empty while the invoice is
  // still listed.
  Execute("DELETE FROM DUVKA.GRUPO_DOCUMENTO_USUARIO WHERE USUARIO = 'DUVKA'");
  NoDialogo(
      [&](TF_OrdemVendaExportacaoDocumentos& dialogo) {
        EXPECT_EQ(dialogo.Q_Invoices.RecordCount(), 1);
        EXPECT_TRUE(dialogo.Q_Documentos.IsEmpty());
        // Changing the form of sending must not enable the buttons again while there is nothing to
        // send.
        dialogo.ComboBox1->setCurrentIndex(1);
        EXPECT_FALSE(dialogo.B_Enviar->isEnabled());
        EXPECT_FALSE(dialogo.B_SelecionaTodos->isEnabled());
      },
      true);
}

// Invoice 811 is logged: the run produces the letter and the packing list
// ticked on its document list for 812 and 813, each with its own data.
TEST_F(EnviarDocumentosTest, ThePrinterRunWritesOneRowPerDocumentProducedAndReadsTheTicksAgain) {
  Invoice(812, "FE-0015/20");
  Invoice(813, "FE-0016/20");
  const QByteArray caminho = qgetenv("PATH");
  // The folder does not exist, so no desktop opener is found and the run has to fall back on the
  // program the user locates.
  qputenv("PATH", QByteArray::fromStdString((pasta / "sem-programas").string()));
  const QString editorTexto = QString::fromStdString((pasta / "editor-de-texto").string());
  QFile programa(editorTexto);
  ASSERT_TRUE(programa.open(QIODevice::WriteOnly));
  programa.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
  programa.close();
  QStringList perguntas;
  // The titles are collected to count the questions: two letters are opened, yet one question is
  // expected, because the first answer is stored in the preferences.
  forms::OpenDialog::SetAnswer([&](const forms::OpenDialog& dialogo) {
    perguntas << dialogo.Title;
    return editorTexto;
  });
  Previews previews;
  // Two previews, one packing list each for 812 and 813; the letters go to the word processor
  // instead.
  previews.esperados = 2;
  NoDialogo([&](TF_OrdemVendaExportacaoDocumentos& dialogo) {
    // No grid has been clicked, so this ticks the documents, not the invoices. Invoice 811 stays
    // unticked and its log keeps its single row.
    dialogo.B_SelecionaTodos->Click();
    EXPECT_EQ(Marcas(dialogo.Q_Documentos), "11");
    // Armed before the click, since the whole run, previews included, takes place inside it.
    previews.Aguarda();
    dialogo.B_Enviar->Click();
    EXPECT_FALSE(dialogo.executando);
    // After the run 812 and 813 have log rows as well, so all three invoices and the documents of
    // the current one come back unticked.
    EXPECT_EQ(Marcas(dialogo.Q_Invoices), "000") << "read again from the log";
    EXPECT_EQ(Marcas(dialogo.Q_Documentos), "00");
  });
  // PATH is restored before the first ASSERT of the test's closing checks, which could otherwise
  // leave the test early with the changed value.
  qputenv("PATH", caminho);
  EXPECT_EQ(Log(811), QStringList{"E DUVKA"});
  // Two documents for each of the two ticked invoices give four new rows, all with form "I".
  EXPECT_EQ(Log(812), (QStringList{"I DUVKA", "I DUVKA"}));
  EXPECT_EQ(Log(813), (QStringList{"I DUVKA", "I DUVKA"}));
  EXPECT_EQ(perguntas, QStringList{"Localize o programa Word para abrir o arquivo"})
      << "asked once, then remembered";
  EXPECT_EQ(QSettings("Tolvarin", "Preferencias/OrdemVendaExportacao").value("Editor/WinWord").toString(),
            editorTexto);
  ASSERT_EQ(abertos.size(), 2u);
  for (std::size_t i = 0; i < abertos.size(); ++i) {
    const QString numero = i == 0 ? "FE-0015/20" : "FE-0016/20";
    EXPECT_EQ(abertos[i].programa, editorTexto);
    EXPECT_TRUE(abertos[i].arquivo.endsWith("/carta-remessa-banco.rtf")) << abertos[i].arquivo.toStdString();
    EXPECT_TRUE(abertos[i].arquivo.startsWith(QString::fromStdString(pasta.Path().string())));
    EXPECT_TRUE(abertos[i].conteudo.contains(numero)) << abertos[i].conteudo.toStdString();
    // The ship's name is rebuilt from the index: i = 0 gives "MV NAVIO 812" and i = 1 gives "MV
    // NAVIO 813". Together with the number this shows that each letter has the data of its own
    // invoice.
    EXPECT_TRUE(abertos[i].conteudo.contains("MV NAVIO 81" + QString::number(i + 2)));
    EXPECT_FALSE(abertos[i].conteudo.contains("<<")) << abertos[i].conteudo.toStdString();
  }
  ASSERT_EQ(previews.textos.size(), 2);
  EXPECT_TRUE(previews.textos[0].contains("FE-0015/20")) << previews.textos[0].toStdString();
  EXPECT_TRUE(previews.textos[1].contains("FE-0016/20")) << previews.textos[1].toStdString();
  // The global preview pointer must be null again once the last preview has closed.
  EXPECT_EQ(forms::F_Preview, nullptr);
}

// Answers each e-mail dialog the run shows in turn: sends it to `destinatario`
// or, for a cancelled one, presses "&Cancela".
struct Emails {
  // One entry for each dialog expected, in order: true sends, false cancels. `respondidos` is both
  // the index of the next entry and the count of dialogs answered.
  std::vector<bool> envia;
  std::size_t respondidos = 0;

  void Aguarda() {
    // Ends the chain: once every entry is used, no further wait is armed.
    if (respondidos == envia.size()) return;
    ui::test::WhenFound(
        [] {
          auto* email =
              dynamic_cast<TF_OrdemVendaExportacaoDocumentosEmail*>(QApplication::activeModalWidget());
          // The dialog just answered may still be the active modal one when the next wait starts
          // looking, so a dialog that carries the mark is passed over.
          return email && !email->property("respondido").toBool() ? email : nullptr;
        },
        [this] {
          auto* email =
              dynamic_cast<TF_OrdemVendaExportacaoDocumentosEmail*>(QApplication::activeModalWidget());
          email->setProperty("respondido", true);
          const bool enviar = envia[respondidos++];
          // The next wait is armed before this dialog is closed, so it is in place when the run
          // goes on to the next invoice. The mark has to be set before this call.
          Aguarda();
          if (!enviar) return email->SpeedButton1->Click();
          // Typed in mixed case; the test expects the recipient to reach the server in lower case.
          ui::test::TypeText(email->Edit1, "Importer@Harbour.EXAMPLE");
          email->Edit2->setText("Packing list");
          email->SpeedButton2->Click();
        });
  }
};

// Every invoice ticked, the third one current: the run still starts at the
// first; the second message is cancelled and logs nothing.
TEST_F(EnviarDocumentosTest, TheEmailRunFromTheThirdRowSendsFromTheFirstAndLogsWhatWent) {
  Invoice(812, "FE-0015/20");
  Invoice(813, "FE-0016/20");
  duvka::test::SmtpSink sink;
  // The invoices belong to company 1, so its mail settings are pointed at the local sink, with
  // encryption and login switched off.
  Execute("UPDATE DUVKA_FIS.EMPRESA SET SMTP = '127.0.0.1', PORTA = " + std::to_string(sink.Port()) +
          ", POSSUI_CONEXAO_SEGURA_SSL = 0, UTILIZA_AUTENTICACAO_SERVIDOR = 0 WHERE CODIGO_EMPRESA = 1");
  ui::DialogScript script;
  // Three invoices with one document each bring up three dialogs; the second, for 812, is
  // cancelled.
  Emails emails{{true, false, true}};
  QByteArray pdf;
  NoDialogo([&](TF_OrdemVendaExportacaoDocumentos& dialogo) {
    // The click makes the invoice grid the target of select-all, which ticks 811 along with the
    // other two.
    ClickCell(TableOf(dialogo.cxGrid1DBTableView1), 0, "Número");
    dialogo.B_SelecionaTodos->Click();
    ClickCell(TableOf(dialogo.cxGrid1DBTableView1), 2, "Número");
    EXPECT_EQ(dialogo.Q_Invoices.FieldByName("ID_INVOICE").AsInteger(), 813);
    // The letter is unticked on the list of the current invoice, 813, which leaves the packing
    // list as the one document to send for each invoice.
    Posiciona(dialogo.Q_Documentos, "ID_MODELO_DOCUMENTO", Variant::Integer(872));
    Marca(dialogo.Q_Documentos, 0);
    dialogo.ComboBox1->setCurrentIndex(1);
    emails.Aguarda();
    dialogo.B_Enviar->Click();
    // Read while the dialog is still there. After the run `NomeArquivo` names the last report
    // made, the one for 813.
    QFile arquivo(dialogo.NomeArquivo);
    EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly));
    pdf = arquivo.readAll();
  });
  EXPECT_EQ(emails.respondidos, 3u);
  // The demo row plus the one from this run. 812 has none because its message was cancelled, and
  // 813 has one.
  EXPECT_EQ(Log(811), (QStringList{"E DUVKA", "E DUVKA"}));
  EXPECT_EQ(Log(812), QStringList());
  EXPECT_EQ(Log(813), QStringList{"E DUVKA"});
  const QList<duvka::test::SmtpSink::Message> mensagens = sink.Messages();
  ASSERT_EQ(mensagens.size(), 2);
  EXPECT_EQ(mensagens.front().recipients, QList<QByteArray>{"<importer@harbour.example>"});
  EXPECT_TRUE(mensagens.back().data.contains("relatorio.pdf"));
  EXPECT_TRUE(pdf.startsWith("%PDF"));
  // 48 bytes are a multiple of three and encode to 64 characters without padding. The first 40 of
  // them, which cover 30 bytes, fit on one line of the encoded attachment, so a line break in the
  // message cannot split the text searched for.
  EXPECT_TRUE(mensagens.back().data.contains(pdf.left(48).toBase64().left(40))) << "the last report attached";
  // One confirmation for each message sent and none for the cancelled one.
  EXPECT_EQ(script.Texts(), (QStringList{"E-mail enviado com sucesso...", "E-mail enviado com sucesso..."}));
}

}  // namespace
}  // namespace duvka::exportorder::test
