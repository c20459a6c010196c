// The "Documentos Anexos" tab of order 700 of the demo plant, which holds the
// importer's shipping instructions (8711, "instrucoes-embarque.txt"), and its
// attachment form.
#include <sqlite3.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTextCursor>

#include "AnexosFixture.h"
#include "EditorGrid.h"
#include "exportorder/invoices/U_OrdemVendaExportacaoDetalheDocsAnexos.h"
#include "platform/settings/Settings.h"
#include "platform/ui/application/Dialogs.h"
#include "ui/Modal.h"
#include "ui/Screenshot.h"
#include "ui/Typing.h"

namespace duvka::exportorder::test {
namespace {

using dataset::DataSetState;
using dataset::Variant;

constexpr const char* kDemo = "instrucoes-embarque.txt";

// The tests reach the tab and its attachment form through the editor and judge the outcome twice:
// by what the controls and the dataset show, and by what SQL reads back from the table. Order 700
// starts with one attachment, so the counts below are relative to that row.
class DocsAnexosTest : public AnexosFixture {
 protected:
  TF_OrdemVendaExportacaoDetalheDocsAnexos& Form() { return *editor->F_OrdemVendaExportacaoDetalheDocsAnexos; }
  // Events are processed after the page change, so that what the switch has queued runs before a
  // test touches the grid or a button.
  void MostraAba() {
    editor->PageControl1->SetActivePage(editor->TabDocsAnexos);
    QApplication::processEvents();
  }
  // Runs `steps` in the attachment form that `button` of the tab opens.
  void InForm(ui::SpeedButton* button, std::function<void()> steps) {
    // The click opens the form modally, so the steps are handed over beforehand and run while the
    // form is up. The form is then closed with "Não" as the scripted answer, which means that
    // whatever a test finds stored afterwards was not saved by leaving the form.
    InModal(Form(), [button] { button->Click(); }, [this, steps] {
      steps();
      ui::DialogScript script({ui::mrNo});
      Form().Close();
    });
  }
  // The condition is appended after AND, so the default has to be a true expression to count the
  // whole order.
  std::int64_t Attachments(const std::string& where = "1 = 1") {
    return Count("ORDEM_VENDA_DOCUMENTO_ANEXO", "ID_ORDEM_VENDA = 700 AND " + where);
  }
  // The row is looked up by file name alone, without the order, so a test needs a name that is
  // unique in the table. The name goes into the SQL text as it is and must hold no single quote.
  sql::Value Stored(const std::string& column, const std::string& name) {
    return Read("SELECT " + column + " FROM DUVKA_VEN.ORDEM_VENDA_DOCUMENTO_ANEXO WHERE NOME_ARQUIVO = '" + name + "'");
  }
  // The next content written into an attachment on the editor's session fails.
  void ContentWritesFail(bool fail) {
    // A TEMP trigger belongs to the connection that creates it, hence the editor's own session
    // handle. It fires on an UPDATE of ANEXO and not on an INSERT, so the row itself goes in and
    // the failure comes at the content. The quoted table name is a single identifier that includes
    // the dot.
    const char* sql = fail ? "CREATE TEMP TRIGGER sem_espaco BEFORE UPDATE OF ANEXO ON "
                             "\"DUVKA_VEN.ORDEM_VENDA_DOCUMENTO_ANEXO\" BEGIN SELECT RAISE(ABORT, 'sem espaço no "
                             "tablespace'); END"
                           : "DROP TRIGGER temp.sem_espaco";
    ASSERT_EQ(sqlite3_exec(session->Handle(), sql, nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(session->Handle());
  }
};

TEST_F(DocsAnexosTest, AFileOfAnyTypeIsWrittenWithItsRowAtOnceAndStaysWhenTheFormIsLeft) {
  struct Caso {
    const char* nome;
    QByteArray conteudo;
  };
  OpenOrders(1, 700);
  // The length 11 is explicit because the content has a NUL after the eight characters of
  // "%PDF-1.4"; taken as a C string it would end there, and the comparison would no longer cover
  // binary data. The second name has no extension.
  for (const Caso& caso : {Caso{"certificado.pdf", QByteArray("%PDF-1.4\0\x01\x02", 11)},
                           Caso{"LEIAME", QByteArray("sem extensao")}}) {
    SCOPED_TRACE(caso.nome);
    Choose(caso.nome, caso.conteudo);
    Alter([&] {
      MostraAba();
      // The first case's row is kept, so this compares 1 with 1 in the first turn and 2 with 2 in
      // the second.
      ASSERT_EQ(editor->qryDocsAnexos.RecordCount(), Attachments());
      InForm(editor->btnAdicionarDoc, [&] {
        EXPECT_TRUE(Form().btnAnexarDocumento->isEnabled());
        // The remark is typed before the file is attached, so finding it in the table below shows
        // that attaching writes the row's other fields along with the content.
        Form().memoObservacao->setFocus();
        ui::test::TypeText(Form().memoObservacao, "CÓPIA PARA O BANCO");
        Form().btnAnexarDocumento->Click();
        EXPECT_EQ(Form().edtNomeArquivo->text(), caso.nome);
        EXPECT_EQ(Text(Stored("ANEXO", caso.nome)), caso.conteudo.toStdString()) << "written before the form is saved";
        EXPECT_EQ(Stored("OBSERVACAO", caso.nome).AsText(), "CÓPIA PARA O BANCO");
        // The row is already stored but stays open for editing, no longer as an insert.
        EXPECT_EQ(editor->qryDocsAnexos.State(), DataSetState::Edit);
        // The initial picks the "LEIAME" case, the last one, so the picture is taken once, with
        // both new files attached.
        if (caso.nome[0] == 'L')
          ui::test::SaveScreenshot(Form(), "exportorder_detalhe", "F_OrdemVendaExportacaoDetalheDocsAnexos");
      });
      ui::ViewTable* grade = TableOf(editor->grdDocsAnexosDBTableView1);
      // The names of the whole grid are collected, so the check does not depend on where the new
      // row is sorted.
      QStringList nomes;
      for (int linha = 0; linha < grade->model()->rowCount(); ++linha) nomes << CellText(grade, linha, "Nome Arquivo");
      EXPECT_TRUE(nomes.contains(caso.nome)) << nomes.join(", ").toStdString();
      if (caso.nome[0] == 'L')
        ui::test::SaveScreenshot(*editor, "exportorder_detalhe", "F_OrdemVendaExportacaoDetalhe_DocsAnexos");
    });
    EXPECT_EQ(Text(Stored("ANEXO", caso.nome)), caso.conteudo.toStdString()) << "kept after the form was left";
  }
  EXPECT_EQ(errors, QStringList{});
}

TEST_F(DocsAnexosTest, AVanishedFileIsNotFoundAndNothingIsStored) {
  // The dialog answers with a path at which this test creates no file, as if it had been deleted
  // after being chosen.
  forms::OpenDialog::SetAnswer([this](const forms::OpenDialog&) { return folder.filePath("apagado.pdf"); });
  OpenOrders(1, 700);
  Alter([&] {
    MostraAba();
    InForm(editor->btnAdicionarDoc, [&] {
      // This script ends with the steps, before InForm sets up its own for closing the form.
      ui::DialogScript script;
      Form().btnAnexarDocumento->Click();
      EXPECT_EQ(script.Texts(), QStringList{"O arquivo não foi encontrado!"});
      EXPECT_EQ(script.Shown().at(0).type, ui::mtError);
      // Still Insert: the new row was not posted, and closing the form with "Não" leaves the count
      // at 1.
      EXPECT_EQ(editor->qryDocsAnexos.State(), DataSetState::Insert);
      EXPECT_EQ(Form().edtNomeArquivo->text(), "");
    });
  });
  EXPECT_EQ(Attachments(), 1);
}

// What is stored must open again: a chosen file whose name is no plain file
// name, or one past the installation's size limit, is refused with its
// message and nothing is stored.
TEST_F(DocsAnexosTest, AChosenFileThatCouldNotBeStoredAndOpenedAgainIsRefused) {
  const std::filesystem::path anterior = settings::Settings::Installation().File();
  // The current values are copied and one is replaced, so the limit is the sole difference from
  // the settings in use before. The installation's settings are shared by the process, so the
  // former file is put back at the end.
  std::map<std::string, std::string> values = settings::Settings::Installation().Values();
  values["exportorder.max_attachment_mib"] = "1";
  const std::filesystem::path limite = folder.filePath("limite.conf").toStdString();
  settings::Settings::Save(limite, values);
  settings::Settings::UseInstallation(limite);
  struct Caso {
    const char* nome;
    QByteArray conteudo;
    QString erro;
  };
  // The limit of 1 MiB is 1024 * 1024 = 1048576 bytes, and the third file has one byte more. The
  // expected texts are compared with the end of the message, so whatever precedes them is left
  // open.
  const Caso casos[] = {
      {"fatura\r\nX.pdf", "x", "Nome de arquivo inválido: \"fatura\r\nX.pdf\""},
      {"fatura\t.pdf", "x", "Nome de arquivo inválido: \"fatura\t.pdf\""},
      {"grande.pdf", QByteArray(1024 * 1024 + 1, 'x'), "passa do limite de 1 MiB dos arquivos anexados."},
  };
  OpenOrders(1, 700);
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    // Messages pile up across the cases; without this the count of one below would fail from the
    // second case on.
    errors.clear();
    Choose(caso.nome, caso.conteudo);
    Alter([&] {
      MostraAba();
      InForm(editor->btnAdicionarDoc, [&] {
        Form().btnAnexarDocumento->Click();
        EXPECT_EQ(Form().edtNomeArquivo->text(), "");
      });
    });
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].endsWith(caso.erro)) << errors[0].toStdString();
    EXPECT_EQ(Attachments(), 1);
  }
  settings::Settings::UseInstallation(anterior);
}

// The content is written in the row's own transaction: when it fails the row
// is not stored either, and the form keeps the new row for another try.
TEST_F(DocsAnexosTest, AFailingContentWriteStoresNoRowAndTheNewRowStaysForAnotherTry) {
  Choose("fatura.xml", "<fatura/>");
  OpenOrders(1, 700);
  Alter([&] {
    MostraAba();
    InForm(editor->btnAdicionarDoc, [&] {
      ContentWritesFail(true);
      ui::DialogScript script;
      Form().btnAnexarDocumento->Click();
      ASSERT_EQ(script.Shown().size(), 1u);
      EXPECT_TRUE(script.Shown()[0].text.startsWith("Erro ao anexar o documento. Erro: ")) << script.Shown()[0].text.toStdString();
      EXPECT_TRUE(script.Shown()[0].text.contains("sem espaço no tablespace")) << script.Shown()[0].text.toStdString();
      EXPECT_EQ(script.Shown()[0].type, ui::mtError);
      EXPECT_EQ(Attachments(), 1) << "neither the row nor its content";
      EXPECT_TRUE(Form().isVisible());
      // The row is still pending after the failure, which lets the second click below store it
      // without a new "Adicionar".
      EXPECT_NE(editor->qryDocsAnexos.State(), DataSetState::Browse);
      EXPECT_EQ(Form().edtNomeArquivo->text(), "") << "no file is attached";

      ContentWritesFail(false);
      Form().btnAnexarDocumento->Click();
      EXPECT_EQ(Text(Stored("ANEXO", "fatura.xml")), "<fatura/>");
    });
  });
  EXPECT_EQ(Attachments(), 2);
  EXPECT_EQ(errors, QStringList{});
}

TEST_F(DocsAnexosTest, AnExistingRowKeepsItsFileItsRemarkChangesAndItIsDeletedAfterTheQuestion) {
  // This file would be the dialog's answer if the form asked for one; the old content read back
  // below shows that it never replaced the stored file.
  Choose("outro.txt", "outro");
  OpenOrders(1, 700);
  Alter([&] {
    MostraAba();
    // InModal is used directly because these steps leave the form themselves by saving, whereas
    // InForm would go on to close it with "Não".
    InModal(Form(), [&] { editor->btnAlterarDoc->Click(); }, [&] {
      EXPECT_FALSE(Form().btnAnexarDocumento->isEnabled());
      Form().memoObservacao->setFocus();
      // The cursor goes to the end so that the typed text extends the stored remark instead of
      // landing in front of it.
      Form().memoObservacao->moveCursor(QTextCursor::End);
      ui::test::TypeText(Form().memoObservacao, " - REVISADO");
      Form().B_Grava->Click();
    });
    EXPECT_EQ(Stored("OBSERVACAO", kDemo).AsText(), "INSTRUCOES DO IMPORTADOR PARA O EMBARQUE - REVISADO");
    EXPECT_EQ(Text(Stored("ANEXO", kDemo)), "INSTRUCOES DE EMBARQUE - ORDEM FE-26/001\nDOCUMENTOS ORIGINAIS VIA COURIER.\n");

    // "Não" has to come first: it must leave the row in place for "Sim" to delete, so the counts
    // are 1 and then 0.
    for (const ui::ModalResult resposta : {ui::mrNo, ui::mrYes}) {
      ui::DialogScript script({resposta});
      editor->btnExcluirDoc->Click();
      EXPECT_EQ(script.Texts(), QStringList{"Deseja excluir registro?"});
      EXPECT_EQ(Attachments(), resposta == ui::mrNo ? 1 : 0);
    }
  });
}

TEST_F(DocsAnexosTest, AStoredAttachmentOpensFromTheDocumentFolderAndAHostileNameIsRefused) {
  OpenOrders(1, 700);
  Alter([&] {
    MostraAba();
    ClickCell(TableOf(editor->grdDocsAnexosDBTableView1), 0, "Nome Arquivo");
    ASSERT_EQ(opened.size(), 1);
    EXPECT_FALSE(OpenedFrom(opened[0], "xdg-open", kDemo).isEmpty()) << opened[0].toStdString();
    EXPECT_EQ(Written(kDemo).left(22), QByteArray("INSTRUCOES DE EMBARQUE"));
  });
  // This is where "../x" would end up if the name were simply appended to the document folder. It
  // is checked after each name.
  const QString fora = QString::fromStdString(editor->PastaDocumentos) + "../x";
  // The names cover steps to a parent folder with either slash, a subfolder, a bare "..", a line
  // break and the DEL character. They are written straight into row 8711, so the check under test
  // is the one made on opening, not the one made on attaching.
  for (const char* nome : {"../x", "sub/x.txt", "..\\x.txt", "..", "../../x.rtf", "x.txt\r\nX-Injected: yes", "x\x7f.txt"}) {
    SCOPED_TRACE(nome);
    opened.clear();
    errors.clear();
    Execute(std::string("UPDATE DUVKA_VEN.ORDEM_VENDA_DOCUMENTO_ANEXO SET NOME_ARQUIVO = '") + nome +
            "' WHERE ID_ORDEM_VENDA_DOCUMENTO_ANEXO = 8711");
    Alter([&] {
      MostraAba();
      ClickCell(TableOf(editor->grdDocsAnexosDBTableView1), 0, "Nome Arquivo");
    });
    EXPECT_EQ(errors, QStringList{QString("Nome de arquivo inválido: \"") + nome + "\""});
    EXPECT_EQ(opened, QStringList{});
    EXPECT_FALSE(QFile::exists(fora));
  }
}

// An attachment that is neither a document nor a picture may run as a
// program: a real message box names it first, and only "Sim" opens it.
TEST_F(DocsAnexosTest, AnAttachmentThatIsNoDocumentOpensOnlyAfterTheQuestionNamingIt) {
  Execute("UPDATE DUVKA_VEN.ORDEM_VENDA_DOCUMENTO_ANEXO SET NOME_ARQUIVO = 'instrucoes.desktop' "
          "WHERE ID_ORDEM_VENDA_DOCUMENTO_ANEXO = 8711");
  OpenOrders(1, 700);
  // The ampersand marks the shortcut letter and is part of a Qt button's text, so the labels are
  // compared with it.
  for (const char* botao : {"&Não", "&Sim"}) {
    SCOPED_TRACE(botao);
    opened.clear();
    QString pergunta;
    // The private folder outlives the test: copies left by an earlier run are not this one's.
    int antes = 0;
    Alter([&] {
      antes = Copies("instrucoes.desktop");
      MostraAba();
      // The handler is set up before the click because the message box is modal and holds the
      // click until it is answered. If no box appeared, the question would stay empty and the
      // check of its text would fail.
      ui::test::WhenFound([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); },
                          [&] {
                            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                            pergunta = box->text();
                            // With "Não" as the default button, pressing Enter without reading
                            // does not open the file.
                            EXPECT_EQ(box->defaultButton()->text(), "&Não");
                            for (QAbstractButton* button : box->buttons())
                              if (button->text() == QString(botao)) button->click();
                          });
      ClickCell(TableOf(editor->grdDocsAnexosDBTableView1), 0, "Nome Arquivo");
    });
    EXPECT_TRUE(pergunta.contains("\"instrucoes.desktop\"")) << pergunta.toStdString();
    const bool sim = QString(botao) == "&Sim";
    // A failed size check ends the test here, before the first element is read from an empty list.
    ASSERT_EQ(opened.size(), sim ? 1 : 0);
    if (sim) {
      EXPECT_FALSE(OpenedFrom(opened[0], "xdg-open", "instrucoes.desktop").isEmpty()) << opened[0].toStdString();
    }
    EXPECT_EQ(Copies("instrucoes.desktop"), antes + (sim ? 1 : 0)) << "nothing is written before the answer";
  }
  EXPECT_EQ(errors, QStringList{});
}

}  // namespace
}  // namespace duvka::exportorder::test
