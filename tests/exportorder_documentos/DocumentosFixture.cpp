/*
 * Opens the documents dialog through the real order editor and keeps what it does inside the
 * test's own folder. The constructor redirects the environment and replaces the desktop launcher
 * with one that records into `abertos`; the destructor undoes both and clears the file chooser's
 * answer. NoDialogo is the way in: it arms a callback, clicks the button or menu item, and the
 * callback runs the test's steps while the dialog is open. The remaining helpers prepare invoices,
 * read and set ticks in the dialog's lists, and read the print log from the database.
 */
#include "DocumentosFixture.h"

#include <QApplication>
#include <QFile>

#include "forms/print/OpenDialog.h"
#include "platform/report/banded/DesktopOpener.h"
#include "ui/Modal.h"

namespace duvka::exportorder::test {

using report::banded::DesktopOpener;

EnviarDocumentosTest::EnviarDocumentosTest() {
  // The old values are saved before the first qputenv. An unset variable is kept as nullopt, which
  // differs from one that is set but empty.
  for (const char* nome : {"TMPDIR", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME"})
    ambiente_.emplace_back(nome, qEnvironmentVariableIsSet(nome) ? std::optional(qgetenv(nome)) : std::nullopt);
  qputenv("TMPDIR", QByteArray::fromStdString(pasta.Path().string()));
  qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(pasta.Path().string()));
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((pasta / "config").string()));
  // The file is read at the moment of launching, so `conteudo` keeps the text the program would
  // have seen whatever happens to the file later. Returning true reports the program as started.
  DesktopOpener::SetLauncher([this](const QString& programa, const QString& arquivo) {
    QFile lido(arquivo);
    lido.open(QIODevice::ReadOnly);
    abertos.push_back({programa, arquivo, QString::fromUtf8(lido.readAll())});
    return true;
  });
}

EnviarDocumentosTest::~EnviarDocumentosTest() {
  // The launcher captures this object, so it is taken out before `abertos` is destroyed.
  DesktopOpener::SetLauncher({});
  forms::OpenDialog::SetAnswer({});
  // As they were: a variable that was not set is not left set and empty.
  for (const auto& [nome, valor] : ambiente_)
    if (valor)
      qputenv(nome, *valor);
    else
      qunsetenv(nome);
}

// The ship's name is derived from the id, for example "MV NAVIO 812", so a test can tell from a
// document's text which invoice it was made from.
void EnviarDocumentosTest::Invoice(int id, const char* numero) {
  Execute(
      "INSERT INTO DUVKA_VEN.INVOICE (ID_INVOICE, ID_ORDEM_VENDA, CODIGO_EMPRESA, "
      "CODIGO_EMPRESA_FATURAMENTO, "
      "NUMERO_INVOICE, ID_SITUACAO_INVOICE, NOME_NAVIO, MODO_TRANSPORTE) VALUES (" +
      std::to_string(id) + ", 801, 1, 1, '" + numero + "', 1, 'MV NAVIO " + std::to_string(id) + "', '1')");
}

void EnviarDocumentosTest::NoDialogo(const std::function<void(TF_OrdemVendaExportacaoDocumentos&)>& steps,
                                     bool peloMenu) {
  OpenOrders(1, 801);
  Alter([&] {
    editor->PageControl1->SetActivePage(editor->TabDocumento);
    QApplication::processEvents();
    // The wait has to be armed before the click below: the click returns after the dialog has
    // closed, so steps placed after it would find no dialog.
    ui::test::WhenFound([this] { return editor->findChild<QWidget*>("F_OrdemVendaExportacaoDocumentos"); },
                        [this, &steps] {
                          auto* dialogo = static_cast<TF_OrdemVendaExportacaoDocumentos*>(
                              editor->findChild<QWidget*>("F_OrdemVendaExportacaoDocumentos"));
                          steps(*dialogo);
                          // Steps may have closed the dialog themselves; if not, it is closed here
                          // so that the pending click can return.
                          if (dialogo->isVisible()) dialogo->B_Sair->Click();
                        });
    if (peloMenu)
      editor->PopupMenuDocumento->findChild<QAction*>("ImprimeDocumento1")->trigger();
    else
      editor->B_ImprimeDocumento->Click();
    EXPECT_EQ(editor->findChild<QWidget*>("F_OrdemVendaExportacaoDocumentos"), nullptr)
        << "released on return";
  });
}

QString EnviarDocumentosTest::Marcas(dataset::DataSet& lista) {
  QString marcas;
  const dataset::Bookmark onde = lista.GetBookmark();
  for (lista.First(); !lista.Eof(); lista.Next())
    marcas += QString::number(lista.FieldByName("ENVIAR").AsInteger());
  // The loop ends past the last row. Going back to the bookmark lets a test read the marks and go
  // on using the same current row.
  if (lista.BookmarkValid(onde)) lista.GotoBookmark(onde);
  return marcas;
}

void EnviarDocumentosTest::Marca(dataset::DataSet& lista, int marca) {
  lista.Edit();
  lista.FieldByName("ENVIAR").SetAsInteger(marca);
  lista.Post();
}

void EnviarDocumentosTest::Posiciona(dataset::DataSet& lista, const char* campo,
                                     const dataset::Variant& valor) {
  // A failing ASSERT ends this helper alone; the caller carries on with the cursor wherever it is.
  ASSERT_TRUE(lista.Locate(campo, {valor})) << campo << " " << valor.AsText();
}

QStringList EnviarDocumentosTest::Log(int invoice) {
  QStringList linhas;
  const std::string sql =
      "SELECT FORMA_ENVIO || ' ' || USUARIO FROM DUVKA_VEN.LOG_IMPRESSAO_DOC_INVOICE WHERE ID_INVOICE = " +
      std::to_string(invoice) + " ORDER BY ID_LOG_IMPRESSAO_DOC_INVOICE";
  sql::Connection leitura(server.Db());
  for (sql::Cursor cursor = leitura.Query(sql); cursor.Next();)
    linhas << QString::fromStdString(cursor[0].AsText());
  return linhas;
}

}  // namespace duvka::exportorder::test
