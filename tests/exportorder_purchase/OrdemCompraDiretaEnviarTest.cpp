/*
 * Drives the purchase order send form against a test database and checks what leaves it: queued
 * e-mail notifications with their PDF, paper orders in the viewer, messages shown and orders
 * marked sent. Abre loads the chosen orders into the clause lists and builds the form; Envia then
 * clicks the send button and keeps the viewer's pages in impressos_, so Abre has to come first.
 * Relatorio skips the sending and returns the prepared document, which TextsByOrder splits by
 * order for text checks. Answers to questions are queued in script_ before the click that asks
 * them, and Observer reads and changes the stored rows.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <fstream>
#include <vector>

#include "../ui/Modal.h"
#include "../ui/Screenshot.h"
#include "PurchaseFixture.h"
#include "data/U_DUVKA7.h"
#include "exportorder/purchase/U_OrdemCompraDiretaEnviar.h"
#include "forms/print/U_PreviewXE.h"
#include "platform/FalseWarnings.h"
#include "platform/dataset/EventDispatch.h"
#include "platform/report/banded/Outputs.h"
#include "platform/ui/application/LanguageDispatcher.h"

namespace duvka::exportorder::test {
namespace {

using report::banded::Document;
using report::banded::Page;
using sql::Value;

// Keeps the text items in the order the page holds them and skips items of other kinds, so the
// entry after a caption is the next text on the page. The checks that look up a caption and read
// index + 1 rely on this.
QStringList Texts(const Page& page) {
  QStringList texts;
  for (const auto& item : page.items)
    if (const auto* text = std::get_if<report::banded::TextItem>(&item)) texts << text->text;
  return texts;
}

// The pages of each order, by its "year/number".
std::map<QString, QStringList> TextsByOrder(const Document& document) {
  // The order number follows the caption "Ordem de Compra Nº" (or its Spanish);
  // a page without it continues the order before.
  std::map<QString, QStringList> orders;
  // Stays empty until the first caption is met, so pages ahead of it would be filed under an empty
  // key and show up as an extra order in the size checks.
  QString order;
  for (const Page& page : document.pages) {
    const QStringList texts = Texts(page);
    // A list search by regular expression has to match the whole entry, hence the trailing ".*".
    // "Orde[mn]" takes both the Portuguese and the Spanish caption, and the loose ending accepts
    // "Nº" as well as "N º".
    const qsizetype caption = texts.indexOf(QRegularExpression("Orde[mn] de Compra N.*"));
    // value() gives an empty string instead of failing when the caption is the last text of the
    // page.
    if (caption >= 0) order = texts.value(caption + 1);
    orders[order] << texts;
  }
  return orders;
}

// Waits up to 30 seconds for the program and returns its standard output as UTF-8. A non-zero exit
// code is recorded as a test failure, but the output is still returned, so the caller's own checks
// run too.
QString RunTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  process.waitForFinished(30000);
  EXPECT_EQ(process.exitCode(), 0) << program.toStdString();
  return QString::fromUtf8(process.readAllStandardOutput());
}

// Owns one send form at a time. Calling Abre again replaces it, so a reference kept from an
// earlier call is no longer valid.
class OrdemCompraDiretaEnviarTest : public PurchaseFixture {
 protected:
  // The send form over the orders `ordens` (year, number) as the list leaves them under keys 20 and 21.
  TF_OrdemCompraDiretaEnviar& Abre(const std::vector<std::pair<int, int>>& ordens) {
    // Both lists are emptied first, otherwise orders from an earlier call in the same test would
    // be sent again. They are filled in parallel: {2026, 905} puts 905 under key 20 and 2026 under
    // key 21.
    data::U_DUVKA7::LimpaClausulaIn(20);
    data::U_DUVKA7::LimpaClausulaIn(21);
    for (const auto& [ano, numero] : ordens) {
      data::U_DUVKA7::InsereClausulaIn(20, Value::Integer(numero));
      data::U_DUVKA7::InsereClausulaIn(21, Value::Integer(ano));
    }
    // The new form is built before the assignment destroys the previous one, so the global pointer
    // is set afterwards, when enviar_ already holds the new form.
    enviar_ = std::make_unique<TF_OrdemCompraDiretaEnviar>(lista_.get());
    F_OrdemCompraDiretaEnviar = enviar_.get();
    enviar_->FormShow();
    enviar_->Q_FornecedorGrid.Close();
    enviar_->Q_FornecedorGrid.Open();
    return *enviar_;
  }
  // Reads the query from its first record to the end and joins the fields of a record with "|", as
  // in "83|E-Mail|1". It moves the cursor and leaves it at the end, so a test needing a current
  // record has to position the query again.
  std::vector<std::string> Linhas(dataset::Query& query, const std::vector<const char*>& fields) {
    std::vector<std::string> rows;
    for (query.First(); !query.Eof(); query.Next()) {
      std::string row;
      DUVKA_FALSE_WARNING_BEGIN("-Wrestrict")  // GCC bug 105651
      for (const char* field : fields) row += (row.empty() ? "" : "|") + query.FieldByName(field).AsString();
      DUVKA_FALSE_WARNING_END
      rows.push_back(row);
    }
    return rows;
  }
  // Gives 1 when the order is flagged as sent and its sending date is the server's current day
  // without a time part, otherwise 0. Both conditions must hold, so a flag without today's date
  // doesn't count.
  std::int64_t Enviada(int ano, int numero) {
    return Count("SELECT COUNT(*) FROM DUVKA_MAT.ORDEM_COMPRA WHERE ENVIADA = 1 AND DATA_ENVIO = TRUNC(SYSDATE) "
                 "AND ANO_ORDEM_COMPRA = " + std::to_string(ano) + " AND NUMERO_ORDEM_COMPRA = " + std::to_string(numero));
  }
  // Presses "Enviar"; the viewer of the paper deliveries, when it opens, is
  // pictured and closed and its pages kept.
  void Envia() {
    // Set up before the click, because the viewer can open while the click is still being handled.
    // When no paper order is sent no viewer appears, and impressos_ keeps its earlier value.
    ui::test::WhenFound(
        [] {
          for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == "CF_PreviewXE" && window->isVisible()) return window;
          return static_cast<QWidget*>(nullptr);
        },
        [this] {
          // The windows are searched again because the callback isn't handed the widget that the
          // finder returned; here the typed preview is needed to reach its viewer.
          for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* preview = dynamic_cast<forms::TCF_PreviewXE*>(window);
            if (!preview || !preview->isVisible()) continue;
            // A preview that has not run yet is started first, so that the document read on the
            // next line is the one prepared for this send.
            if (!preview->Executed) preview->NumEdit1Enter();
            impressos_ = preview->ppViewer1->CurrentDocument();
            ui::test::SaveScreenshot(*preview, "exportorder_purchase", "CF_PreviewXE_OrdemCompra");
            preview->Close();
          }
        });
    enviar_->b_Enviar->Click();
    QApplication::processEvents();
  }
  // Returns the texts shown since index `from`. Tests note script_.Shown().size() before an action
  // and pass it here, which leaves out messages of earlier steps.
  std::vector<QString> Mensagens(std::size_t from = 0) {
    std::vector<QString> texts;
    for (std::size_t i = from; i < script_.Shown().size(); ++i) texts.push_back(script_.Shown()[i].text);
    return texts;
  }
  // Prepares the report without sending anything. The order numbers go into clause list 1 and
  // CHAVE points the query at that list, while NUMERO and ANO stay 0 because no single order is
  // asked for. Since Abre builds a new form, the language has to be chosen before this call.
  Document Relatorio(const std::vector<std::pair<int, int>>& ordens) {
    Abre(ordens);
    data::U_DUVKA7::LimpaClausulaIn(1);
    for (const auto& ordem : ordens) data::U_DUVKA7::InsereClausulaIn(1, Value::Integer(ordem.second));
    TF_OrdemCompraDiretaEnviar& form = *enviar_;
    form.Q_Relatorio.Close();
    form.Q_Relatorio.ParamByName("CHAVE").SetAsInteger(1);
    form.Q_Relatorio.ParamByName("NUMERO").SetAsInteger(0);
    form.Q_Relatorio.ParamByName("ANO").SetAsInteger(0);
    form.Q_Relatorio.Open();
    return form.ppReport1.Prepare();
  }

  std::unique_ptr<TF_OrdemCompraDiretaEnviar> enviar_;
  // Pages captured by the latest Envia that opened a viewer. A test that sends repeatedly must
  // clear it, or a send without paper orders would appear to have printed the previous pages.
  Document impressos_;
};

// Follows five orders through two linked queries: one row per supplier in the grid, one per order
// behind it. Supplier 81 owns 902 and 904, so it is the case where a supplier's edit has to reach
// two orders; its row starts ticked because 904 is still to be sent although 902 is not.
TEST_F(OrdemCompraDiretaEnviarTest, TheGridShowsTheSuppliersOfTheApprovedOrdersAndEditsReachAllTheirOrders) {
  TF_OrdemCompraDiretaEnviar& form = Abre({{2026, 901}, {2026, 902}, {2026, 904}, {2026, 905}, {2026, 906}});
  // 901 is not approved; the chemicals supplier has 902 sent and 904 not.
  EXPECT_EQ(Linhas(form.Q_FornecedorGrid, {"CODIGO_FORNECEDOR", "FORMA_ENVIO", "ENVIAR_ORDEM"}),
            (std::vector<std::string>{"83|E-Mail|1", "84|Impresso|1", "81|E-Mail|1"}));
  EXPECT_EQ(Linhas(form.Q_FornecedorOrdem, {"ORDEM_COMPRA_FORNECEDOR", "FORMA_ENVIO", "ENVIAR_ORDEM", "ID_ENTIDADE"}),
            (std::vector<std::string>{"2026/902|E-Mail|0|181", "2026/904|E-Mail|1|181", "2026/905|E-Mail|1|183",
                                      "2026/906|Impresso|1|184"}));
  ASSERT_EQ(form.cmbRemetente->count(), 2) << "the process's sender, then the user's own addresses";
  EXPECT_EQ(form.cmbRemetente->itemText(0).toStdString(), "compras@frigoexemplo.example");
  EXPECT_EQ(form.cmbRemetente->itemText(1).toStdString(), "operador.compras@frigoexemplo.example");

  ui::GridView& grid = *form.DBTVFornecedor;
  ASSERT_EQ(grid.RecordCount(), 3);
  // Record numbers follow the grid's order 83, 84, 81, so Record(2) is the supplier of 902 and 904
  // and Record(1) that of 906. Changing the delivery form of the first reaches both orders but
  // leaves their ticks at 0 and 1.
  EXPECT_TRUE(grid.WriteCell(grid.Record(2).Bookmark(), {}, grid.ColumnByField("FORMA_ENVIO"), "Impresso"));
  EXPECT_TRUE(grid.WriteCell(grid.Record(1).Bookmark(), {}, grid.ColumnByField("ENVIAR_ORDEM"), "0"));
  EXPECT_EQ(Linhas(form.Q_FornecedorOrdem, {"ORDEM_COMPRA_FORNECEDOR", "FORMA_ENVIO", "ENVIAR_ORDEM"}),
            (std::vector<std::string>{"2026/902|Impresso|0", "2026/904|Impresso|1", "2026/905|E-Mail|1",
                                      "2026/906|Impresso|0"}));
  // After this all three supplier rows are ticked again while 902 itself is still at 0. The
  // select-all click must therefore change the orders too, not just the rows the user sees.
  EXPECT_TRUE(grid.WriteCell(grid.Record(1).Bookmark(), {}, grid.ColumnByField("ENVIAR_ORDEM"), "1"));
  form.b_SelecionarTodos->Click();
  EXPECT_EQ(Linhas(form.Q_FornecedorOrdem, {"ENVIAR_ORDEM"}), (std::vector<std::string>{"1", "1", "1", "1"}));
  EXPECT_EQ(Linhas(form.Q_FornecedorGrid, {"ENVIAR_ORDEM"}), (std::vector<std::string>{"1", "1", "1"}));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM DUVKA_MAT.ORDEM_COMPRA WHERE FORMA_ENVIO IS NOT NULL"), 0)
      << "the grid's edits stay on the screen";
  form.show();
  QApplication::processEvents();
  form.cxGridFornecedor->Refresh();
  ui::test::SaveScreenshot(form, "exportorder_purchase", "F_OrdemCompraDiretaEnviar");

  // The form is already open, so this checks that existing captions are translated in place. The
  // dispatcher is shared by the whole program, which is why language 1 is put back at the end.
  ui::LanguageDispatcher::Main().SetActiveLanguage(2);
  EXPECT_EQ(form.b_SelecionarTodos->text(), "Se&leccionar Todo");
  EXPECT_EQ(grid.ColumnByField("RAZAO_SOCIAL_FORNECEDOR")->Caption(), "Proveedor");
  ui::LanguageDispatcher::Main().SetActiveLanguage(1);
}

// Sends two e-mail orders and one paper order in a single click and checks each result: files on
// disk, queued notifications, the stored attachment, the viewer's pages and the sent marks.
TEST_F(OrdemCompraDiretaEnviarTest, ElectronicOrdersAreQueuedWithTheirPdfAndPaperOrdersShownAllMarkedSent) {
  // The form writes its PDFs below this directory. Pointing it at an empty folder for the length
  // of the send makes the files found there the ones of this send; the former value is put back
  // right after.
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  const duvka::test::TempDir privada;
  qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(privada.Path().string()));
  Abre({{2026, 904}, {2026, 905}, {2026, 906}});
  script_.Answer(ui::mrYes);
  Envia();
  qputenv("XDG_RUNTIME_DIR", runtime);
  // Each supplier's PDF in a folder of its own, for the user alone.
  QStringList pdfs;
  // Both PDFs carry the same name and lie in separate folders, so the search has to go into
  // subdirectories. Finding two proves that one supplier's file did not overwrite the other's.
  for (QDirIterator it(QString::fromStdString(privada.Path().string()), {"ORDEM_COMPRA.PDF"}, QDir::Files,
                       QDirIterator::Subdirectories);
       it.hasNext();)
    pdfs << it.next();
  EXPECT_EQ(pdfs.size(), 2) << pdfs.join(' ').toStdString();
  // An exact comparison, not a test for single bits: Qt reports the owner's rights and the current
  // user's rights as separate flags, and a right for the group or for others would add a flag and
  // fail.
  for (const QString& pdf : pdfs)
    EXPECT_EQ(QFile::permissions(pdf), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser)
        << pdf.toStdString();
  ASSERT_FALSE(script_.Shown().empty());
  EXPECT_EQ(script_.Shown()[0].text.toStdString(), "Deseja enviar o E-Mail para todos os fornecedores selecionados ?");
  // One box means the question alone: no warning about a sender, an address or an attachment came
  // after it.
  EXPECT_EQ(script_.Shown().size(), 1u) << script_.Shown().back().text.toStdString();

  sql::Cursor rows = Observer().Query(
      "SELECT CHAVE, TABELA, REMETENTE, DESTINATARIO, ASSUNTO, MENSAGEM, ID_PROCESSO_NOTIFICACAO, CODIGO_EMPRESA, "
      "TIPO, ENVIADO, USUARIO_CRIACAO FROM DUVKA.NOTIFICACAO ORDER BY CHAVE");
  std::vector<std::string> notificacoes;
  while (rows.Next()) {
    std::string row;
    // Indexes follow the SELECT list from zero. Column 5 is the message body, long and of several
    // lines, so it is left out of the joined row and checked by fragments below. CHAVE is the year
    // followed by the number: 2026 and 904 give 2026904.
    for (int column = 0; column < 11; ++column)
      if (column != 5) row += rows[column].AsText() + "|";
    notificacoes.push_back(row);
    const std::string mensagem = rows[5].AsText();
    EXPECT_NE(mensagem.find("Anexo: ORDEM_COMPRA.PDF\n"), std::string::npos) << mensagem;
    EXPECT_EQ(mensagem.find('<'), std::string::npos) << "every tag replaced, whatever its case: " << mensagem;
    EXPECT_NE(mensagem.find("OPERADOR DE EXPEDICAO - compras@frigoexemplo.example"), std::string::npos)
        << "the buyer is the user: " << mensagem;
  }
  EXPECT_EQ(notificacoes,
            (std::vector<std::string>{
                "2026904|DUVKA_MAT.ORDEM_COMPRA|compras@frigoexemplo.example|pedidos@quimicalimpa.example|Ordem de "
                "Compra 2026/904 - FRIGORIFICO EXEMPLO LTDA - FILIAL SERRA AZUL|2|2|E|0|OPERADOR|",
                "2026905|DUVKA_MAT.ORDEM_COMPRA|compras@frigoexemplo.example|pedidos@embserra.example;joao@embserra."
                "example|Ordem de Compra 2026/905 - FRIGORIFICO EXEMPLO LTDA - FILIAL SERRA AZUL|2|2|E|0|OPERADOR|"}));
  EXPECT_NE(Observer()
                .QueryValue("SELECT MENSAGEM FROM DUVKA.NOTIFICACAO WHERE CHAVE = '2026904'")
                .AsText()
                .find("Prezado(a) MARIA EXEMPLO,"),
            std::string::npos);

  // The PDF of 905 went with its notification: A4, the order's own text.
  const Value anexo = Observer().QueryValue(
      "SELECT A.ANEXO FROM DUVKA.NOTIFICACAO_ANEXO A, DUVKA.NOTIFICACAO N "
      "WHERE N.ID_NOTIFICACAO = A.ID_NOTIFICACAO AND N.CHAVE = '2026905' AND A.NOME_ARQUIVO = 'ORDEM_COMPRA.PDF'");
  // The stored attachment is written back to a file because the tools below read files. This tests
  // what the recipient would get, not the copy left on disk.
  const sql::Bytes bytes = anexo.AsBlob();
  const std::string pdf = WriteFile("ordem-905.pdf", std::string(bytes.begin(), bytes.end()));
  // A4 in points is 595 x 842; the pattern allows decimals after 595.
  EXPECT_TRUE(RunTool("pdfinfo", {QString::fromStdString(pdf)}).contains(QRegularExpression("Page size:\\s+595.* x 842")));
  const QString texto = RunTool("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
  for (const char* esperado : {"2026/905", "FRIOS E EMBALAGENS SERRA LTDA", "CAIXA PAPELAO ONDULADO 20KG",
                               "Data Vencimento", "LER COM ATENÇÃO AS CONDIÇÕES GERAIS DE FORNECIMENTO",
                               "88.888.888/0001-88"})
    EXPECT_TRUE(texto.contains(esperado)) << esperado << "\n" << texto.toStdString();
  EXPECT_FALSE(texto.contains("2026/904"));

  // The paper order went to the viewer, its instalments captioned by date.
  const auto impressos = TextsByOrder(impressos_);
  // A single key also shows that no page came ahead of the first order caption and that the e-mail
  // orders did not reach the viewer.
  ASSERT_EQ(impressos.size(), 1u);
  ASSERT_EQ(impressos.count("2026/906"), 1u);
  EXPECT_TRUE(impressos.at("2026/906").contains("Data Vencimento"));
  EXPECT_TRUE(impressos.at("2026/906").contains("Valor Parcela"));
  for (const int numero : {904, 905, 906}) EXPECT_EQ(Enviada(2026, numero), 1) << numero;
}

// Tries both sides of the limit: 2097152 bytes are still attached, 2097153 are not. In both cases
// the notification is queued, so an oversized file costs the attachment and not the message.
TEST_F(OrdemCompraDiretaEnviarTest, AnAttachmentOverTheLimitIsLeftOutWithAWarningAndTheQueueGoesOn) {
  const std::int64_t limite = 2 * 1048576;
  for (const std::int64_t tamanho : {limite, limite + 1}) {
    SCOPED_TRACE(tamanho);
    enviar_.reset();  // its open cursors would keep the observer from writing
    Observer().Execute("DELETE FROM DUVKA.NOTIFICACAO_ANEXO");
    Observer().Execute("DELETE FROM DUVKA.NOTIFICACAO");
    TF_OrdemCompraDiretaEnviar& form = Abre({{2026, 905}});
    // Filled with plain characters, since the size is what this test varies. The form's methods
    // are called directly here, so the test supplies the file and the entity itself.
    const std::string arquivo = WriteFile("ORDEM_COMPRA.PDF", std::string(static_cast<std::size_t>(tamanho), 'x'));
    form.Q_FornecedorOrdem.First();
    ASSERT_TRUE(form.ConfereEnvioEmail());
    auto entidade = std::make_unique<forms::TEntidade>();
    entidade->idEntidade = Value::Integer(183);
    entidade->adicionarTag(Value::Text("<LISTA_ANEXO>"), Value::Text("ORDEM_COMPRA.PDF"));
    const std::size_t shown = script_.Shown().size();
    // Ownership of the entity passes to the form, so it can't be used after this call. The result
    // is true for the oversized file as well.
    EXPECT_TRUE(form.GerarNotificacao(std::move(entidade), arquivo));
    const std::string mensagem = Observer().QueryValue("SELECT MENSAGEM FROM DUVKA.NOTIFICACAO").AsText();
    if (tamanho == limite) {
      EXPECT_EQ(Count("SELECT COUNT(*) FROM DUVKA.NOTIFICACAO_ANEXO"), 1);
      EXPECT_TRUE(Mensagens(shown).empty());
      EXPECT_NE(mensagem.find("Anexo: ORDEM_COMPRA.PDF\n"), std::string::npos);
    } else {
      EXPECT_EQ(Count("SELECT COUNT(*) FROM DUVKA.NOTIFICACAO_ANEXO"), 0);
      EXPECT_EQ(Mensagens(shown), (std::vector<QString>{"ATENÇÃO: Cada arquivo anexado deverá ter no máximo 2 Mb.\n"
                                                        "Os Arquivos abaixo não serão anexados.\n"
                                                        "Arquivo: ORDEM_COMPRA.PDF Ordem Compra: 905"}));
      // The tag was given the file name above, yet the text must not announce a file that was left
      // out, so the list comes out empty.
      EXPECT_NE(mensagem.find("Anexo: \n"), std::string::npos) << mensagem;
    }
  }
}

// Each case breaks one piece of stored data, sends one e-mail order (905) and one paper order
// (906), and repairs the data. The first three faults stop the whole send; a supplier without an
// address holds back its own order and lets the paper order go.
TEST_F(OrdemCompraDiretaEnviarTest, AMissingSenderAutoTextProcessOrAddressStopsTheOrderBeforeItIsMarked) {
  struct Case {
    const char* name;
    const char* change;
    const char* undo;
    const char* message;
    bool goesOn;  // the send carries on with the paper orders
  };
  const Case cases[] = {
      {"no sender", "UPDATE DUVKA.PROCESSO_NOTIFICACAO SET REMETENTE_DEFAULT = ' '",
       "UPDATE DUVKA.PROCESSO_NOTIFICACAO SET REMETENTE_DEFAULT = 'compras@frigoexemplo.example'",
       "ATENÇÃO! O Remetente não foi informado no cadastro de Processo notificação. Por favor verifique.", false},
      {"no auto text", "UPDATE DUVKA_MAT.PARAMETRO_MATERIAIS SET ID_AUTO_TEXTO_ORDEM_COMPRA = NULL",
       "UPDATE DUVKA_MAT.PARAMETRO_MATERIAIS SET ID_AUTO_TEXTO_ORDEM_COMPRA = 1",
       "ATENÇÃO! Não foi informado o Auto Texto do grupo Ordem Compra, aba Compras nos Parâmetros Materiais. Por "
       "favor verifique.",
       false},
      {"auto text of another process", "UPDATE DUVKA.AUTO_TEXTO SET ID_PROCESSO_NOTIFICACAO = 3",
       "UPDATE DUVKA.AUTO_TEXTO SET ID_PROCESSO_NOTIFICACAO = 2",
       "ATENÇÃO! Não foi encontrado o cadastro de Processo de Notificação. Por favor verifique.", false},
      {"no CP address", "DELETE FROM DUVKA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = 183",
       "INSERT INTO DUVKA_VEN.ENTIDADE_EMAIL (EMAIL, ID_ENTIDADE, TIPO_MAIL) VALUES ('pedidos@embserra.example', 183, "
       "'CP')",
       "ATENÇÃO: O fornecedor FRIOS E EMBALAGENS SERRA LTDA não possui e-mail de compras (CP) cadastrado. A Ordem de "
       "Compra 2026/905 não será enviada.",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Observer().Execute(c.change);
    Abre({{2026, 905}, {2026, 906}});
    // Cleared because the cases that stop early open no viewer, and pages kept from a previous
    // case would make the page check below wrong.
    impressos_ = {};
    const std::size_t shown = script_.Shown().size();
    script_.Answer(ui::mrYes);
    Envia();
    const std::vector<QString> mensagens = Mensagens(shown);
    // The first message is the question answered with Yes, the second the refusal under test.
    ASSERT_EQ(mensagens.size(), 2u);
    EXPECT_EQ(mensagens[1].toStdString(), c.message);
    EXPECT_EQ(Enviada(2026, 905), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM DUVKA.NOTIFICACAO"), 0);
    EXPECT_EQ(Enviada(2026, 906), c.goesOn ? 1 : 0);
    EXPECT_EQ(impressos_.PageCount() > 0, c.goesOn);
    // Puts back the data changed by this case and the sent flag of 906, so the next case starts
    // from the same state. Clearing the flag is enough, as Enviada needs both flag and date.
    Observer().Execute(c.undo);
    Observer().Execute("UPDATE DUVKA_MAT.ORDEM_COMPRA SET ENVIADA = 0 WHERE NUMERO_ORDEM_COMPRA = 906");
    enviar_.reset();
  }
}

// No answer is queued, because the question concerns e-mail and both orders go on paper. The
// different years check that an order is found by its year and number together.
TEST_F(OrdemCompraDiretaEnviarTest, PaperOrdersOfTwoYearsAreShownTogetherWithoutAQuestion) {
  Abre({{2026, 906}, {2025, 907}});
  const std::size_t shown = script_.Shown().size();
  Envia();
  EXPECT_TRUE(Mensagens(shown).empty());
  const auto impressos = TextsByOrder(impressos_);
  EXPECT_EQ(impressos.size(), 2u);
  EXPECT_EQ(impressos.count("2025/907"), 1u);
  EXPECT_EQ(impressos.count("2026/906"), 1u);
  EXPECT_EQ(Enviada(2026, 906), 1);
  EXPECT_EQ(Enviada(2025, 907), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM DUVKA.NOTIFICACAO"), 0);
}

TEST_F(OrdemCompraDiretaEnviarTest, TheDocumentFollowsUnitsConditionsCurrencyCountryAndLanguage) {
  Document documento = Relatorio({{2026, 904}, {2026, 905}});
  std::map<QString, QStringList> ordens = TextsByOrder(documento);
  ASSERT_EQ(ordens.size(), 2u);
  // These refer to entries of `ordens` and are good until the map is assigned anew further down;
  // the later checks take a new reference.
  const QStringList& o904 = ordens["2026/904"];
  const QStringList& o905 = ordens["2026/905"];
  // One unit: the total quantity; two units: none. The sequence restarts.
  EXPECT_TRUE(o904.contains("15")) << o904.join(" | ").toStdString();
  EXPECT_EQ(o904.count("UN"), 3);
  EXPECT_EQ(o905.count("UN"), 1);
  EXPECT_FALSE(o905.contains("1.050")) << "no total of 1000 UN and 50 KG";
  for (const QStringList* ordem : {&o904, &o905}) {
    // If the sequence ran on through the document instead of restarting, the order printed second
    // would have no item 1.
    EXPECT_TRUE(ordem->contains("1"));
    EXPECT_TRUE(ordem->contains("2"));
  }
  // Special conditions for packaging, general ones otherwise; no signatures.
  EXPECT_TRUE(o905.contains("CG01 - ENTREGA SOMENTE COM NOTA FISCAL CONTENDO O NUMERO DA ORDEM DE COMPRA."));
  EXPECT_TRUE(o904.contains(QString("LER COM ATENÇÃO AS CONDIÇÕES GERAIS DE FORNECIMENTO")));
  for (const QStringList* ordem : {&o904, &o905}) EXPECT_FALSE(ordem->contains("Aprovado eletronicamente por:"));
  // A carrier without a tax number is printed without one.
  EXPECT_TRUE(o905.contains("CARGA LEVE LOGISTICA LTDA")) << o905.join(" | ").toStdString();
  // Requests under the items, with their observation when they have one.
  EXPECT_EQ(o904.count("Solicitação:"), 2);
  EXPECT_EQ(o904.count("Observação:"), 2) << "one request's and the order's";
  EXPECT_TRUE(o904.contains("ENTREGAR NO ALMOXARIFADO DAS 7H AS 16H"));
  EXPECT_TRUE(o904.contains("Total:"));
  EXPECT_TRUE(o904.contains("1.427,50"));
  report::banded::WritePdf(documento, QString::fromStdString((files_ / "ordens.pdf").string()));
  ui::test::SaveScreenshot(report::banded::PageImage(documento, 0), "exportorder_purchase", "OrdemCompra_pagina1");

  // Set before Relatorio, which builds the form and prepares the document, and reset right after
  // it: the checks below read the finished pages and no longer depend on the active language.
  ui::LanguageDispatcher::Main().SetActiveLanguage(2);
  const Document espanhol = Relatorio({{2026, 905}});
  ui::LanguageDispatcher::Main().SetActiveLanguage(1);
  const QStringList es = TextsByOrder(espanhol)["2026/905"];
  for (const char* texto : {"Proveedor:", "Facturar a:", "RUC:", "Forma de Pago:", "Orden de Compra N º",
                            "Solicitud:", "Obj. Custo:", "LEA CON ATENCION TODOS LOS TÉRMINOS Y CONDICIONES DE LA OFERTA"})
    EXPECT_TRUE(es.contains(texto)) << texto;
  // List lookups compare whole entries, so these captions and values must be absent as complete
  // texts, not merely accompanied by Spanish ones.
  for (const char* texto : {"I.E.:", "Cep:", "76900-100", "000.088.888.888", "Fornecedor:"})
    EXPECT_FALSE(es.contains(texto)) << texto;
  ui::test::SaveScreenshot(report::banded::PageImage(espanhol, 0), "exportorder_purchase", "OrdemCompra_espanhol");

  // The stored setup is changed for one more printing of 904: its index, the company's country,
  // the approval limits and its purchase process. Index 5 is what turns the total's caption into
  // "Total GS:", as the next test shows with that change alone.
  Observer().Execute("DELETE FROM DUVKA_MAT.ALCADA");
  Observer().Execute("UPDATE DUVKA_MAT.ORDEM_COMPRA SET CODIGO_INDICE = 5 WHERE NUMERO_ORDEM_COMPRA = 904");
  Observer().Execute("UPDATE DUVKA.CONFIG_DUVKA SET CODIGO_PAIS_EMPRESA = 5860");
  Observer().Execute(
      "UPDATE DUVKA_MAT.ORDEM_COMPRA SET ANO_PROCESSO = NULL, NUMERO_PROCESSO = NULL WHERE NUMERO_ORDEM_COMPRA = 904");
  ordens = TextsByOrder(Relatorio({{2026, 904}}));
  const QStringList& semCondicoes = ordens["2026/904"];
  // Reads the text following the caption. With year and number both NULL, joining them blindly
  // would leave a lone "/" there.
  EXPECT_NE(semCondicoes.value(semCondicoes.indexOf("Processo de Compra:") + 1), "/") << "no process, nothing printed";
  EXPECT_TRUE(semCondicoes.contains("Aprovado eletronicamente por:"));
  // Anchored at both ends, so exactly two approvers have to be listed, joined by a comma. The
  // dates may be any digits, but the time must be 10:30.
  EXPECT_TRUE(semCondicoes.contains(
      QRegularExpression("^ADMINISTRADOR DEMO \\(DUVKA\\) - \\d\\d/\\d\\d/\\d{4} 10:30, OPERADOR DE EXPEDICAO "
                         "\\(OPERADOR\\) - \\d\\d/\\d\\d/\\d{4} 10:30$")))
      << semCondicoes.join(" | ").toStdString();
  EXPECT_TRUE(semCondicoes.contains("Comprador(a):"));
  EXPECT_FALSE(semCondicoes.contains(QString("LER COM ATENÇÃO AS CONDIÇÕES GERAIS DE FORNECIMENTO")));
  EXPECT_TRUE(semCondicoes.contains("Total GS:"));
  EXPECT_EQ(semCondicoes.count("Solicitação:"), 0);
}

// Printed together, each order's total is captioned in its own currency,
// and an order nobody approved prints no empty approval line.
TEST_F(OrdemCompraDiretaEnviarTest, EachOrderOfOneDocumentKeepsItsOwnTotalCaptionAndApproval) {
  Observer().Execute("UPDATE DUVKA_MAT.ORDEM_COMPRA SET CODIGO_INDICE = 5 WHERE NUMERO_ORDEM_COMPRA = 904");
  // Printed both ways round, so that a caption taken once for the whole document, from its first
  // or its last order, would fail for one of the two.
  for (const auto& ordens : {std::vector<std::pair<int, int>>{{2026, 904}, {2026, 905}},
                             std::vector<std::pair<int, int>>{{2026, 905}, {2026, 904}}}) {
    std::map<QString, QStringList> impressas = TextsByOrder(Relatorio(ordens));
    EXPECT_TRUE(impressas["2026/904"].contains("Total GS:")) << impressas["2026/904"].join(" | ").toStdString();
    // Not contradicted by "Total GS:", since the lookup compares complete texts and not parts of
    // them.
    EXPECT_FALSE(impressas["2026/904"].contains("Total:"));
    EXPECT_TRUE(impressas["2026/905"].contains("Total:")) << impressas["2026/905"].join(" | ").toStdString();
    EXPECT_FALSE(impressas["2026/905"].contains("Total GS:"));
  }

  Observer().Execute("DELETE FROM DUVKA_MAT.ALCADA");
  Observer().Execute("UPDATE DUVKA.CONFIG_DUVKA SET CODIGO_PAIS_EMPRESA = 5860");
  // Removes the approvals that the previous test saw printed. The caption must then vanish along
  // with the names, while the buyer's caption shows that the order itself was still printed.
  Observer().Execute("DELETE FROM DUVKA_GER.HISTORICO_WORKFLOW WHERE ID_TABELA_BASE = 2");
  const QStringList semAprovador = TextsByOrder(Relatorio({{2026, 904}}))["2026/904"];
  EXPECT_TRUE(semAprovador.contains("Comprador(a):")) << semAprovador.join(" | ").toStdString();
  EXPECT_FALSE(semAprovador.contains("Aprovado eletronicamente por:"));
}

// Checks the refusal in both languages, then the question. The supplier stays unticked through the
// first two clicks, so both stop at the same message and the order remains unsent.
TEST_F(OrdemCompraDiretaEnviarTest, NothingTickedStopsTheSendWithItsMessage) {
  TF_OrdemCompraDiretaEnviar& form = Abre({{2026, 905}});
  ui::GridView& grid = *form.DBTVFornecedor;
  ASSERT_TRUE(grid.WriteCell(grid.Record(0).Bookmark(), {}, grid.ColumnByField("ENVIAR_ORDEM"), "0"));
  const std::size_t shown = script_.Shown().size();
  form.b_Enviar->Click();
  EXPECT_EQ(Mensagens(shown),
            (std::vector<QString>{"É necessário informar o(s) fornecedor(es) que deseja enviar a ordem de compra !"}));
  EXPECT_EQ(Enviada(2026, 905), 0);
  // In Spanish the form speaks Spanish.
  ui::LanguageDispatcher::Main().SetActiveLanguage(2);
  const std::size_t antes = script_.Shown().size();
  form.b_Enviar->Click();
  ui::LanguageDispatcher::Main().SetActiveLanguage(1);
  EXPECT_EQ(Mensagens(antes),
            (std::vector<QString>{"¡Es necesario informar el(los) proveedor(es) a quien(es) desea enviar la orden de compra!"}));
  ui::LanguageDispatcher::Main().SetActiveLanguage(2);
  // Ticked and set to e-mail, the supplier now passes the first check, and the send gets as far as
  // its question.
  ASSERT_TRUE(grid.WriteCell(grid.Record(0).Bookmark(), {}, grid.ColumnByField("ENVIAR_ORDEM"), "1"));
  ASSERT_TRUE(grid.WriteCell(grid.Record(0).Bookmark(), {}, grid.ColumnByField("FORMA_ENVIO"), "E-Mail"));
  // Queued before the click because the question is asked during it; the No ends the send once the
  // text has been shown.
  script_.Answer(ui::mrNo);
  const std::size_t pergunta = script_.Shown().size();
  form.b_Enviar->Click();
  ui::LanguageDispatcher::Main().SetActiveLanguage(1);
  ASSERT_GT(script_.Shown().size(), pergunta);
  EXPECT_EQ(script_.Shown()[pergunta].text, "¿Desea enviar el E-Mail a todos los proveedores seleccionados?");
}

// Opens the form the way a user does, from the list, instead of through Abre. Order 902 is marked
// in the list, and the form must show its supplier alone.
TEST_F(OrdemCompraDiretaEnviarTest, TheListOpensTheFormOnItsSelectedOrders) {
  VaiPara(902);
  dataset::DispatchEvent([&] {
    Ordens().Edit();
    Ordens().FieldByName("SELECIONADO").SetAsString("1");
  });
  // Filled while the form is open, because the global pointer is null again by the time the click
  // below has returned.
  std::vector<std::string> fornecedores;
  ui::test::WhenFound([] { return static_cast<QWidget*>(F_OrdemCompraDiretaEnviar); },
                      [&] {
                        fornecedores = Linhas(F_OrdemCompraDiretaEnviar->Q_FornecedorGrid,
                                              {"RAZAO_SOCIAL_FORNECEDOR", "FORMA_ENVIO", "ENVIAR_ORDEM"});
                        F_OrdemCompraDiretaEnviar->B_Sair->Click();
                      });
  Lista().btnEnviarOrdemCompra->Click();
  // The same supplier was ticked in the first test, where the unsent 904 stood beside 902; with
  // 902 alone nothing is left to send.
  EXPECT_EQ(fornecedores, (std::vector<std::string>{"QUIMICA LIMPA|E-Mail|0"})) << "902 went already";
  EXPECT_EQ(F_OrdemCompraDiretaEnviar, nullptr) << "released after its showing";
}

}  // namespace
}  // namespace duvka::exportorder::test
