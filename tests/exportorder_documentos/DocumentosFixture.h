#pragma once
// "Enviar Documentos" opened from the "Documentos" tab of order 801 of the
// demo plant, which lists the bank letter (872, a rich-text model) and the
// packing list (873, a report template); its invoice 811 has an "E" log
// row. Files go to a private temporary folder of the test, preferences to a
// settings folder of its own; the programs the screen starts and the files
// they were given are recorded, not started.
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "exportorder/invoices/U_OrdemVendaExportacaoDocumentos.h"
#include "exportorder_detalhe/OrderEditorFixture.h"
#include "support/TempDir.h"

namespace duvka::exportorder::test {

class EnviarDocumentosTest : public OrderEditorTest {
 protected:
  EnviarDocumentosTest();
  ~EnviarDocumentosTest() override;

  // A new invoice of order 801.
  void Invoice(int id, const char* numero);
  // Runs `steps` in the documents dialog opened by the button "Imprime" (or
  // the grid's menu item "Imprime Documento"); the dialog and the editor are
  // closed after them.
  void NoDialogo(const std::function<void(TF_OrdemVendaExportacaoDocumentos&)>& steps, bool peloMenu = false);
  // ENVIAR of each row of `lista`, in order ("101"); the list stays where it was.
  static QString Marcas(dataset::DataSet& lista);
  // Sets ENVIAR of the current row of `lista`.
  static void Marca(dataset::DataSet& lista, int marca);
  // Goes to the row of `lista` whose `campo` holds `valor`.
  static void Posiciona(dataset::DataSet& lista, const char* campo, const dataset::Variant& valor);
  // The print-log rows of `invoice`, as "FORMA_ENVIO USUARIO", oldest first.
  QStringList Log(int invoice);

  struct Aberto {
    QString programa;
    QString arquivo;
    QString conteudo;  // the file's text when the program was started
  };
  std::vector<Aberto> abertos;
  duvka::test::TempDir pasta;

 private:
  // The environment variables the fixture sets, as they were before.
  std::vector<std::pair<const char*, std::optional<QByteArray>>> ambiente_;
};

}  // namespace duvka::exportorder::test
