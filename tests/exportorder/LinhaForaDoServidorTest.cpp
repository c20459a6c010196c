// Rows written past the server (a careless import): a date stored as text in
// a DATE column, a text longer than its column. The list opens and shows the
// value as it is stored; saving the order names the field that cannot be
// saved as it stands.
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <memory>

#include "ExportOrderServer.h"
#include "OtherUsersSave.h"
#include "exportorder/editor/U_OrdemVendaExportacaoDetalhe.h"
#include "exportorder/invoices/U_OrdemVendaExportacaoDetalheInvoice.h"
#include "exportorder/items/U_OrdemVendaExportacaoDetalheProduto.h"
#include "exportorder/list/U_OrdemVendaExportacao.h"
#include "platform/dataset/Field.h"
#include "platform/ui/application/Application.h"
#include "platform/ui/application/Dialogs.h"
#include "platform/ui/dataaware/DataAware.h"
#include "support/HostLoop.h"
#include "ui/Modal.h"
#include "ui/Typing.h"

namespace duvka::exportorder::test {
namespace {

class LinhaForaDoServidorTest : public ExportOrderServer {
 protected:
  LinhaForaDoServidorTest() {
    ui::Application::Instance().SetOnException([this](const std::exception& error) { errors << error.what(); });
  }
  ~LinhaForaDoServidorTest() override { ui::Application::Instance().SetOnException({}); }

  void WritePastTheServer(const QString& sql) { OtherUsersSave(server.File(), sql).Release(); }

  std::string StoredReference() { return Stored700("NUMERO_REFERENCIA_CLIENTE"); }
  std::string Stored700(const char* column) {
    return session->QueryValue(std::string("SELECT ") + column + " FROM DUVKA_VEN.ORDEM_VENDA WHERE ID_ORDEM_VENDA = 700")
        .AsText();
  }

  // "Altera" on the list, then the invoice of the order from its invoices tab.
  static std::vector<duvka::test::UserStep> AlteraAndOpenTheInvoice(TF_OrdemVendaExportacao& list,
                                                                    TF_OrdemVendaExportacaoDetalhe& editor) {
    return {duvka::test::Do("Altera", [&list] { list.B_Altera->Click(); }), duvka::test::Active(&editor),
            duvka::test::Do("open the invoice", [&editor] {
              editor.PageControl1->SetActivePage(editor.TabInvoices);
              editor.cxGrid1->SetFocusedView(editor.DTVInvoice);
              editor.b_modifica->Click();
            })};
  }

  // Opens order 700 from the list of open orders and runs `steps` in its editor.
  void OpenOrder700(TF_OrdemVendaExportacao& list, const std::function<void(TF_OrdemVendaExportacaoDetalhe&)>& steps) {
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QTest::mouseClick(list.RdBtnAbertas, Qt::LeftButton);
    ASSERT_TRUE(list.MainTable.Locate("ID_ORDEM_VENDA", {dataset::Variant::Integer(700)}, {}));
    TF_OrdemVendaExportacaoDetalhe* editor = F_OrdemVendaExportacaoDetalhe;
    bool opened = false;
    ui::test::WhenShown(editor, [&] {
      opened = true;
      steps(*editor);
      editor->close();
    });
    QTest::mouseClick(list.B_Altera, Qt::LeftButton);
    EXPECT_TRUE(opened);
  }

  // Stores `length` characters in `column` of order 700 past the server,
  // then the user types into the `typed` edit of the order and saves it.
  void SaveWithATextTooLong(const char* column, int length, const char* typed);

  QStringList errors;
};

TEST_F(LinhaForaDoServidorTest, ADateStoredAsTextShowsAsStoredAndTheListOpens) {
  WritePastTheServer("UPDATE \"DUVKA_VEN.ORDEM_VENDA\" SET DATA_CRIACAO = '20/02/2026' WHERE ID_ORDEM_VENDA = 700");
  TF_OrdemVendaExportacao list;
  list.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
  QTest::mouseClick(list.RdBtnAbertas, Qt::LeftButton);
  EXPECT_TRUE(list.MainTable.Active());
  EXPECT_TRUE(list.MainTable.Locate("ID_ORDEM_VENDA", {dataset::Variant::Integer(700)}, {}));
  EXPECT_EQ(list.MainTable.FieldByName("DATA_CRIACAO").AsString(), "20/02/2026");
  EXPECT_EQ(errors, QStringList());
}

// Every save of the order failed with the raw ORA-12899 whatever field was
// changed: the user reads which field is too long, by the caption the screen
// shows for it (not its column's name), and the editor keeps the change.
TEST_F(LinhaForaDoServidorTest, ATextLongerThanItsColumnIsNamedWhenTheOrderIsSaved) {
  struct Case {
    const char* column;
    int length;
    int maximum;
    const char* caption;
    const char* typed;  // the edit the user types into before saving
  };
  const Case cases[] = {
      {"DESCRICAO", 3006, 200, "Descrição", "edtReferenciaCliente"},
      {"NUMERO_REFERENCIA_CLIENTE", 75, 60, "Ref. Cliente", "edtDescricao"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    errors.clear();
    SaveWithATextTooLong(c.column, c.length, c.typed);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0], QString("O campo \"%1\" tem %2 caracteres; o máximo é %3. Por favor verifique.")
                             .arg(c.caption)
                             .arg(c.length)
                             .arg(c.maximum));
    WritePastTheServer(QString("UPDATE \"DUVKA_VEN.ORDEM_VENDA\" SET %1 = 'X' WHERE ID_ORDEM_VENDA = 700").arg(c.column));
  }
}

void LinhaForaDoServidorTest::SaveWithATextTooLong(const char* column, int length, const char* typed) {
  WritePastTheServer(QString("UPDATE \"DUVKA_VEN.ORDEM_VENDA\" SET %1 = printf('%.%2c', 'X') WHERE ID_ORDEM_VENDA = 700")
                         .arg(column)
                         .arg(length));
  const std::string reference = StoredReference();
  TF_OrdemVendaExportacao list;
  list.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
  QTest::mouseClick(list.RdBtnAbertas, Qt::LeftButton);
  ASSERT_TRUE(list.MainTable.Locate("ID_ORDEM_VENDA", {dataset::Variant::Integer(700)}, {}));
  TF_OrdemVendaExportacaoDetalhe* editor = F_OrdemVendaExportacaoDetalhe;
  auto* edit = editor->findChild<QLineEdit*>(typed);
  ASSERT_NE(edit, nullptr);
  ui::test::WhenShown(editor, [&] {
    edit->setFocus();
    edit->selectAll();
    ui::test::TypeText(edit, "PO-2026-0042");
    QTest::mouseClick(editor->B_Grava, Qt::LeftButton);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(edit->text(), "PO-2026-0042");
    editor->close();
  });
  ui::DialogScript leave({ui::mrNo});
  QTest::mouseClick(list.B_Altera, Qt::LeftButton);
  EXPECT_EQ(StoredReference(), reference);
}

// A number or a date an import left as text where the server keeps numbers
// and dates: the list and the order open, the value shows as stored or empty,
// the user is told once which field holds it, by its caption, and the order
// saves once the value is corrected.
TEST_F(LinhaForaDoServidorTest, AnInvoiceDateStoredAsTextLetsItsOrderOpenAndIsNamedOnce) {
  WritePastTheServer("UPDATE \"DUVKA_VEN.INVOICE\" SET DATA_BL = 'ontem' WHERE ID_INVOICE = 710");
  ui::DialogScript script;
  TF_OrdemVendaExportacao list;
  OpenOrder700(list, [](TF_OrdemVendaExportacaoDetalhe& editor) { QTest::qWait(50); (void)editor; });
  EXPECT_EQ(errors, QStringList());
  const QStringList told = script.Texts().filter("\"ontem\"");
  ASSERT_EQ(told.size(), 1) << script.Texts().join(" | ").toStdString();
  EXPECT_TRUE(told[0].endsWith("não é uma data válida; corrija-o.")) << told[0].toStdString();
}

// The list that read the commission at its start named the raw column and
// the order could not be opened: both open, the header shows it empty,
// and the user is told once, by the field's caption.
TEST_F(LinhaForaDoServidorTest, ACommissionStoredAsTextShowsEmptyAndIsNamedOnceByItsCaption) {
  WritePastTheServer("UPDATE \"DUVKA_VEN.ORDEM_VENDA\" SET PERCENTUAL_COMISSAO = 'dois' WHERE ID_ORDEM_VENDA = 700");
  ui::DialogScript script;
  TF_OrdemVendaExportacao list;
  OpenOrder700(list, [](TF_OrdemVendaExportacaoDetalhe& editor) { EXPECT_EQ(editor.DBEdit13->text(), ""); });
  EXPECT_EQ(errors, QStringList());
  EXPECT_EQ(script.Texts(),
            QStringList{"O valor gravado no campo \"Percentual\" (\"dois\") não é um número válido; corrija-o."});
}

// A product's export template holding a text in its tare and in its start of
// production: a new item's load stopped at the tare with the conversion's
// own text and "Grava" stored the item without the template's sheet,
// layouts, image, label file and dates. Each unreadable value is left empty
// with one sentence naming it by its caption, and the rest applies.
TEST_F(LinhaForaDoServidorTest, ATemplateValueStoredAsTextIsLeftEmptyAndTheRestOfTheTemplateApplies) {
  WritePastTheServer(
      "UPDATE \"DUVKA_VEN.PRODUTO_TEMPLATE_EXPORTACAO\" SET TARA = 'dois', PREVISAO_INICIO_PRODUCAO = 'ontem' "
      "WHERE SEQUENCIAL_PRODUTO = 2");
  ui::DialogScript script({ui::mrOk, ui::mrOk, ui::mrNo});
  TF_OrdemVendaExportacao list;
  OpenOrder700(list, [&](TF_OrdemVendaExportacaoDetalhe& editor) {
    editor.PageControl1->SetActivePage(editor.TabProdutos);
    TF_OrdemVendaExportacaoDetalheProduto& item = *editor.F_OrdemVendaExportacaoDetalheProduto;
    ui::test::WhenShown(&item, [&] {
      item.DBEdit1->setFocus();
      ui::test::TypeText(item.DBEdit1, "1002");
      item.DBEdit3->setFocus();
      QTest::qWait(20);
      const auto field = [&](const char* name) { return editor.Q_Produto.FieldByName(name).AsString(); };
      EXPECT_TRUE(editor.Q_Produto.FieldByName("TARA").IsNull());
      EXPECT_TRUE(editor.Q_Produto.FieldByName("PREVISAO_INICIO_PRODUCAO").IsNull());
      EXPECT_EQ(item.DBEdit15->text(), "");
      const std::pair<const char*, std::string> applied[] = {
          {"VALIDADE", "24 MESES"},     {"ID_FICHA_TECNICA", "801"},    {"LAYOUT_TESTEIRA", "1"},
          {"LAYOUT_INTERNA", "2"},      {"ID_IMAGEM_ETIQUETA", "1"},    {"PESO_PADRAO", "18"},
          {"PREVISAO_EMBARQUE", "23/03/2026"}, {"NOME_ARQUIVO_ETIQUETA", "picanha-exportacao.prn"}};
      for (const auto& [name, text] : applied) EXPECT_EQ(field(name), text) << name;
      editor.Q_Produto.Cancel();
      item.close();
    });
    editor.b_AdicionaProduto->Click();
  });
  EXPECT_EQ(errors, QStringList());
  EXPECT_EQ(script.Texts().filter("is not a valid").size(), 0) << script.Texts().join(" | ").toStdString();
  EXPECT_EQ(script.Texts().filter("O valor gravado no campo \"Tara\" (\"dois\") não é um número válido").size(), 1)
      << script.Texts().join(" | ").toStdString();
  EXPECT_EQ(script.Texts().filter("O valor gravado no campo \"Previsão Início Produção\" (\"ontem\")").size(), 1)
      << script.Texts().join(" | ").toStdString();
}

// A value stored past the server in the order, its invoice or its container:
// the invoices tab shows the invoice and its containers, the invoice form
// opens, the user reads no conversion's text and one sentence naming the
// value by the caption it is shown under, and the stored value stays as it
// was. (A text in the cargo's dead line, a text column the invoice form
// edits as a date, made the form's date edit raise the conversion's own
// text as the order opened, and the order editor never became usable.)
TEST_F(LinhaForaDoServidorTest, AValueStoredPastTheServerLeavesTheInvoicesUsable) {
  struct Case {
    const char* table;
    const char* column;
    const char* key;
    const char* stored;
    const char* shown;    // in the sentence
    const char* caption;  // the sentence names it so ("": nothing on this path reads it, no sentence)
  };
  const Case cases[] = {
      {"INVOICE", "DEAD_LINE_CARGA", "ID_INVOICE = 710", "'ontem'", "ontem", "Dead Line Carga"},
      {"INVOICE", "VALOR_PREVISTO", "ID_INVOICE = 710", "'mil'", "mil", "Valor Previsto"},
      {"INVOICE", "DATA_BL", "ID_INVOICE = 710", "'ontem'", "ontem", "Data BL"},
      {"CONTAINER", "DATA_CARREGAMENTO", "ID_CONTAINER = 720", "'ontem'", "ontem", "Data Estufagem"},
      {"CONTAINER", "VALOR_FRETE", "ID_CONTAINER = 720", "'dois'", "dois", "Frete"},
      {"CONTAINER", "DATA_TAXA_CAMBIO", "ID_CONTAINER = 720", "'ontem'", "ontem", "Câmbio Faturamento"},
      {"ORDEM_VENDA", "VALOR_ADIANTAMENTO", "ID_ORDEM_VENDA = 700", "1e20", "1E20", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    errors.clear();
    const std::string where = std::string(" FROM DUVKA_VEN.") + c.table + " WHERE " + c.key;
    const std::string before = session->QueryValue("SELECT " + std::string(c.column) + where).AsText();
    WritePastTheServer(QString("UPDATE \"DUVKA_VEN.%1\" SET %2 = %3 WHERE %4").arg(c.table, c.column, c.stored, c.key));
    const std::string stored = session->QueryValue("SELECT " + std::string(c.column) + where).AsText();
    ui::DialogScript script;
    int invoices = 0, containers = 0;
    bool invoiceShown = false;
    {
      TF_OrdemVendaExportacao list;
      OpenOrder700(list, [&](TF_OrdemVendaExportacaoDetalhe& editor) {
        editor.PageControl1->SetActivePage(editor.TabInvoices);
        QTest::qWait(20);
        invoices = editor.Q_Invoice.RecordCount();
        containers = editor.Q_Container.RecordCount();
        ui::test::WhenShown(editor.F_OrdemVendaExportacaoDetalheInvoice, [&] {
          invoiceShown = true;
          script.Answer(ui::mrNo);  // the invoice it put into editing as it opened
          editor.F_OrdemVendaExportacaoDetalheInvoice->close();
        });
        editor.cxGrid1->SetFocusedView(editor.DTVInvoice);
        editor.b_modifica->Click();
        script.Answer(ui::mrNo);  // the order, left unsaved
      });
    }
    const QString shown = script.Texts().join(" | ");
    EXPECT_EQ(errors, QStringList());
    EXPECT_EQ(invoices, 1);
    EXPECT_GE(containers, 1);
    EXPECT_TRUE(invoiceShown);
    EXPECT_FALSE(shown.contains("not a valid") || shown.contains("not found")) << shown.toStdString();
    const QStringList told = script.Texts().filter(QString("(\"%1\")").arg(c.shown));
    ASSERT_EQ(told.size(), *c.caption ? 1 : 0) << shown.toStdString();
    if (*c.caption) {
      EXPECT_TRUE(told[0].contains(QString("\"%1\"").arg(c.caption))) << told[0].toStdString();
    }
    EXPECT_EQ(session->QueryValue("SELECT " + std::string(c.column) + where).AsText(), stored);
    WritePastTheServer(QString("UPDATE \"DUVKA_VEN.%1\" SET %2 = %3 WHERE %4")
                           .arg(c.table, c.column, before.empty() ? "NULL" : QString("'%1'").arg(before.c_str()), c.key));
  }
}

TEST_F(LinhaForaDoServidorTest, AClosingDateStoredAsTextListsTheClosedOrderWithItAsStored) {
  WritePastTheServer(
      "UPDATE \"DUVKA_VEN.ORDEM_VENDA\" SET DATA_CONCLUSAO_EXPEDICAO = '31/02/2020', USUARIO_CONCLUSAO_EXPEDICAO = 'DUVKA' "
      "WHERE ID_ORDEM_VENDA = 700");
  ui::DialogScript script;
  TF_OrdemVendaExportacao list;
  list.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
  for (QRadioButton* situacao : {list.RdBtnFechadas, list.RdBtnAmbas}) {
    QTest::mouseClick(situacao, Qt::LeftButton);
    ASSERT_TRUE(list.MainTable.Locate("ID_ORDEM_VENDA", {dataset::Variant::Integer(700)}, {}));
    EXPECT_EQ(list.MainTable.FieldByName("FECHAMENTO").AsString(), "DUVKA - 31/02/2020");
  }
  QTest::qWait(20);
  EXPECT_EQ(errors, QStringList());
  EXPECT_EQ(script.Texts().filter("Data ou hora").size(), 0) << script.Texts().join(" | ").toStdString();
}

// Order 700 has an invoice, so its commission is locked in the editor; with a
// text stored in it every save of the order was refused ("Número inválido")
// without naming the field. With real message boxes, in the host's loop: the
// user is told once which field holds it, the commission stays locked and
// as stored, the order saves what the user changed, twice, and its invoice
// opens (its totals had read the commission as a number).
TEST_F(LinhaForaDoServidorTest, AnOrderWhoseLockedCommissionCannotBeReadSavesTheRestAndKeepsIt) {
  using duvka::test::Do;
  WritePastTheServer("UPDATE \"DUVKA_VEN.ORDEM_VENDA\" SET PERCENTUAL_COMISSAO = 'dois' WHERE ID_ORDEM_VENDA = 700");
  TF_OrdemVendaExportacao list;
  TF_OrdemVendaExportacaoDetalhe& editor = *F_OrdemVendaExportacaoDetalhe;
  const auto nothingShown = [&] {
    auto started = std::make_shared<QElapsedTimer>();
    return duvka::test::WaitUntil("a moment with no message", [started] {
      EXPECT_EQ(duvka::test::ShownMessageBox(), nullptr);
      if (!started->isValid()) started->start();
      return started->elapsed() > 300 || duvka::test::ShownMessageBox();
    });
  };
  const auto closed = [&](QWidget* window) {
    return duvka::test::WaitUntil(window->objectName().toStdString() + " closed", [window] { return !window->isVisible(); });
  };
  // "Grava" saves the order and closes the editor.
  const auto alteraTypeAndSave = [&](const QString& reference) -> std::vector<duvka::test::UserStep> {
    return {Do("Altera", [&] { list.B_Altera->Click(); }),
            duvka::test::Active(&editor),
            Do("save " + reference.toStdString(),
               [&, reference] {
                 EXPECT_TRUE(ui::DataAware::Of(editor.DBEdit13)->ReadOnly());
                 EXPECT_EQ(editor.DBEdit13->text(), "");
                 editor.edtReferenciaCliente->setFocus();
                 editor.edtReferenciaCliente->selectAll();
                 ui::test::TypeText(editor.edtReferenciaCliente, reference);
                 QTest::mouseClick(editor.B_Grava, Qt::LeftButton);
               }),
            closed(&editor),
            nothingShown()};
  };
  std::vector<duvka::test::UserStep> steps{
      Do("show the list", [&] { list.show(); }),
      duvka::test::Answer("O valor gravado no campo \"Percentual\" (\"dois\") não é um número válido", "OK"),
      duvka::test::BoxGone()};
  std::string afterFirst;
  for (auto& step : alteraTypeAndSave("PO-2026-0042")) steps.push_back(std::move(step));
  steps.push_back(Do("check", [&] { afterFirst = StoredReference(); }));
  for (auto& step : alteraTypeAndSave("PO-2026-0043")) steps.push_back(std::move(step));
  const auto invoice = [&] { return editor.F_OrdemVendaExportacaoDetalheInvoice; };
  for (auto& step : AlteraAndOpenTheInvoice(list, editor)) steps.push_back(std::move(step));
  for (auto& step : std::vector<duvka::test::UserStep>{
           duvka::test::WaitUntil("invoice form active", [&] { return invoice() && invoice()->isActiveWindow(); }),
           nothingShown(),
           Do("close the invoice", [&] { invoice()->close(); }),
           // The form puts its invoice into editing as it opens, as for any order.
           duvka::test::Answer("Dados alterados. Deseja gravar o registro?", "&Não"),
           duvka::test::WaitUntil("invoice form closed", [&] { return !invoice()->isVisible(); }),
           Do("close the editor", [&] { editor.close(); }),
           closed(&editor),
           nothingShown(),
       })
    steps.push_back(std::move(step));
  ASSERT_TRUE(duvka::test::RunInHostLoop(std::move(steps)));
  EXPECT_EQ(errors, QStringList());
  EXPECT_EQ(afterFirst, "PO-2026-0042");
  EXPECT_EQ(StoredReference(), "PO-2026-0043");
  EXPECT_EQ(Stored700("PERCENTUAL_COMISSAO"), "dois");
}

// A BL date stored as a text: the user is told once, in a real box, which
// field holds it; the invoice form saves the ship the user typed with
// "Grava" and closes, and the date stays as stored (the date edit showing it
// empty writes nothing back the user did not type).
TEST_F(LinhaForaDoServidorTest, AnInvoiceWithADateNobodyCanReadSavesTheRestWithGravaAndCloses) {
  using duvka::test::Do;
  WritePastTheServer("UPDATE \"DUVKA_VEN.INVOICE\" SET DATA_BL = 'ontem' WHERE ID_INVOICE = 710");
  TF_OrdemVendaExportacao list;
  TF_OrdemVendaExportacaoDetalhe& editor = *F_OrdemVendaExportacaoDetalhe;
  const auto invoice = [&] {
    return static_cast<TF_OrdemVendaExportacaoDetalheInvoice*>(editor.F_OrdemVendaExportacaoDetalheInvoice);
  };
  std::vector<duvka::test::UserStep> steps{Do("show the list", [&] { list.show(); }), duvka::test::Active(&list)};
  for (auto& step : AlteraAndOpenTheInvoice(list, editor)) steps.push_back(std::move(step));
  for (auto& step : std::vector<duvka::test::UserStep>{
      duvka::test::Answer("O valor gravado no campo \"Data BL\" (\"ontem\") não é uma data válida", "OK"),
      duvka::test::WaitUntil("invoice form active", [&] { return invoice() && invoice()->isActiveWindow(); }),
      Do("type the ship, Grava",
         [&] {
           EXPECT_EQ(invoice()->DBDateEdit2->text().remove('/').remove('_').trimmed(), "");
           invoice()->DBEdit6->setFocus();
           invoice()->DBEdit6->selectAll();
           ui::test::TypeText(invoice()->DBEdit6, "NAVIO CORRIGIDO");
           QTest::mouseClick(invoice()->B_Grava, Qt::LeftButton);
         }),
      duvka::test::WaitUntil("invoice form closed", [&] { return !invoice()->isVisible(); }),
      Do("leave the editor", [&] { editor.B_Sair->Click(); }),
      duvka::test::WaitUntil("editor closed", [&] { return !editor.isVisible(); }),
       })
    steps.push_back(std::move(step));
  ASSERT_TRUE(duvka::test::RunInHostLoop(std::move(steps)));
  EXPECT_EQ(errors, QStringList());
  const std::string where = " FROM DUVKA_VEN.INVOICE WHERE ID_INVOICE = 710";
  EXPECT_EQ(session->QueryValue("SELECT NOME_NAVIO" + where).AsText(), "NAVIO CORRIGIDO");
  EXPECT_EQ(session->QueryValue("SELECT DATA_BL" + where).AsText(), "ontem");
}

}  // namespace
}  // namespace duvka::exportorder::test
