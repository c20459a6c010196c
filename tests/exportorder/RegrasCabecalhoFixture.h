#pragma once
// The export order list on the demo plant with its editor, driven as a user
// does: a company chosen in the list's box, an order opened with "Altera"
// (or a new one with "Novo"), steps run inside the editor, "Grava" pressed;
// the orders the rules are tried on are added to the demo plant first.
#include <QTest>
#include <functional>
#include <ostream>
#include <string>

#include "ExportOrderServer.h"
#include "exportorder/editor/U_OrdemVendaExportacaoDetalhe.h"
#include "exportorder/list/U_OrdemVendaExportacao.h"
#include "platform/ui/application/Dialogs.h"

// Texts in test messages read as text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace duvka::exportorder::test {

class RegrasCabecalhoFixture : public ExportOrderServer {
 protected:
  RegrasCabecalhoFixture();

  // Chooses company `company` in the list's box, as with the keyboard.
  void Empresa(int company);
  // Runs `steps` in the editor shown on order `order` (of the chosen company
  // and category) by "Altera"; or on a new order by "Novo".
  void Altera(std::int64_t order, std::function<void()> steps);
  void Novo(std::function<void()> steps);
  // Presses "Grava" of the editor.
  void Grava();
  // Drops the change under way and closes the editor.
  void Desiste();
  // A value read, or a statement run, on the fixture's other session of the
  // host, which sees only what is committed.
  sql::Value Lido(const std::string& sql);
  void Executa(const std::string& sql);

  TF_OrdemVendaExportacaoDetalhe& editor() { return *F_OrdemVendaExportacaoDetalhe; }
  dataset::Field& Campo(const char* name) { return list.MainTable.FieldByName(name); }

  ui::DialogScript script;
  TF_OrdemVendaExportacao list;

 private:
  // Made once: logging a session in hashes the role's credential, the
  // slowest step of the fixture.
  std::unique_ptr<sql::Connection> outraSessao = server.HostSession(1);
};

}  // namespace duvka::exportorder::test
