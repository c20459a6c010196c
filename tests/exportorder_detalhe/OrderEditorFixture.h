#pragma once
// The export order editor on the demo plant, handed its rows as the order
// list does: the list's order rows (with their descriptions) and update
// object, its company row and its week list, and the defaults of a new row.
// The global search dialog is the library's, on the same session.
#include <functional>
#include <memory>
#include <ostream>

#include "data/InstallationServer.h"
#include "exportorder/editor/U_OrdemVendaExportacaoDetalhe.h"
#include "forms/base/C_PesquisaGlobal5.h"
#include "platform/dataset/MemDataSet.h"
#include "platform/ui/windows/Form.h"
#include "ui/UiTest.h"

// Texts in test messages read as text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace duvka::exportorder::test {

class OrderEditorTest : public ui::test::UiTest {
 protected:
  OrderEditorTest();
  ~OrderEditorTest() override;

  // A new session of `user` (DUVKA may do all, CONSULTA may only read); the
  // editor and the list's datasets are made again on it.
  void LogIn(const char* user);
  // The list's rows of `company`, standing on order `order` when given.
  void OpenOrders(int company, int order = 0);
  // Shows the editor on the current order (AlteraRegistro) or a new one
  // (NovoRegistro) and runs `steps` inside it; the editor is closed after.
  void Alter(std::function<void()> steps);
  void New(std::function<void()> steps);
  // The editor is closed, or closes once the steps running in it end.
  bool Closing() const;
  // Closes the editor when a test's steps left it open, dropping any change.
  void Leave();
  // Leaves `edit` after typing `text` into it, as a user does.
  void TypeAndLeave(QWidget* edit, const QString& text);
  // Runs `steps` inside `dialog` once `open` has shown it modally; the
  // dialog is closed after them, unless they closed it.
  void InModal(ui::Form& dialog, const std::function<void()>& open, std::function<void()> steps);
  // A value read on a session of its own.
  sql::Value Read(const std::string& sql);
  void Execute(const std::string& sql);
  // Takes `order`'s proforma away, as before it was linked: the order waits
  // for one again, its items and terms free.
  void SemProforma(int order);
  dataset::Field& Order(const char* field) { return MainTable->FieldByName(field); }
  // The file a stored document was opened from: "<program> <path>" as the
  // desktop was asked, its path the editor's document folder, a folder of
  // the file's own, and the stored name; empty when `opened` is not such.
  QString OpenedFrom(const QString& opened, const QString& program, const QString& name) const;
  // Frees the editor, the search dialog and the sources the editor is bound to.
  void ReleaseScreens();
  // The host's session parameters are the demo user's, as the demo host
  // publishes them (the second connection logs in with them).
  static void DemoUserSession();

  duvka::test::InstallationServer server;
  std::unique_ptr<sql::Connection> session;
  std::unique_ptr<dataset::Query> MainTable;
  std::unique_ptr<dataset::UpdateSQL> UPD_MainTable;
  std::unique_ptr<ui::DataSource> DS_MainTable;
  std::unique_ptr<dataset::Query> Q_Empresa;
  std::unique_ptr<ui::DataSource> DS_Empresa;
  std::unique_ptr<dataset::MemDataSet> cdsSemanas;
  std::unique_ptr<ui::DataSource> dsSemanas;
  std::unique_ptr<forms::TF_PesquisaGlobal5> search;
  std::unique_ptr<TF_OrdemVendaExportacaoDetalhe> editor;
};

}  // namespace duvka::exportorder::test
