/*
 * Builds the list and record screens that the record tests work on, and the server state behind
 * them. The fixture creates the data module, logs in and fills a table; the list holds the query
 * and its insert, update and delete statements, and hands its data set to the record form for each
 * action. List and form share one data source, so the form edits the row the list stands on.
 * Results are read back over separate connections.
 */
#include "PortScreens.h"

namespace duvka::forms::test {

// The data module must exist before LogIn, which binds the session to it, and the table is then
// created through that session.
PortServer::PortServer() {
  data::DataModule_Library = new data::TDataModule_Library;
  LogIn("DUVKA");
  session->Execute(
      "CREATE TABLE DUVKA.PORTO_TESTE (CODIGO NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40) NOT NULL, CHEGADA DATE)");
  session->Execute(
      "INSERT INTO DUVKA.PORTO_TESTE VALUES (1, 'Santos', TO_DATE('10/01/2024', 'DD/MM/YYYY'))");
  session->Execute("INSERT INTO DUVKA.PORTO_TESTE VALUES (2, 'Itajaí', TO_DATE('20/02/2024', 'DD/MM/YYYY'))");
  session->Execute("INSERT INTO DUVKA.PORTO_TESTE VALUES (3, 'Porto d''Ouro', NULL)");
  session->Execute("INSERT INTO DUVKA.PORTO_TESTE VALUES (4, 'Paranaguá', TO_DATE('05/03/2024', 'DD/MM/YYYY'))");
}

PortServer::~PortServer() {
  // The data module holds only a plain pointer to the session, so it is detached before either is
  // destroyed. The session member itself goes after this body has run.
  data::DataModule_Library->Database1.SetHandle(nullptr);
  delete data::DataModule_Library;
  data::DataModule_Library = nullptr;
}

void PortServer::LogIn(const char* user) {
  auto next = std::make_unique<sql::Connection>(server.Db(), user);
  next->Execute("SET ROLE DUVKA_USER IDENTIFIED BY :CREDENTIAL",
                {{"CREDENTIAL", sql::Value::Text(duvka::test::InstallationServer::kRoleCredential)}});
  // The data module is switched to the new connection first. The move below destroys the old one,
  // which by then nothing points to.
  data::DataModule_Library->Database1.SetHandle(next.get());
  session = std::move(next);
}

// Uses its own connection instead of the session under test, so it checks what was stored and not
// what the screen holds. A code that isn't in the table gives null.
sql::Value PortServer::Name(int code) {
  sql::Connection reader(server.Db());
  return reader.QueryValue("SELECT NOME FROM DUVKA.PORTO_TESTE WHERE CODIGO = :C", {{"C", sql::Value::Integer(code)}});
}

std::int64_t PortServer::Count() {
  sql::Connection reader(server.Db());
  return reader.QueryValue("SELECT COUNT(*) FROM DUVKA.PORTO_TESTE").AsInteger();
}

PortRecord::PortRecord(ui::DataSource* source) {
  setObjectName("F_Porto");
  setWindowTitle("Porto");
  Codigo = new ui::DBEdit(this, "Codigo");
  Codigo->Bind(source, "CODIGO");
  Nome = new ui::DBEdit(this, "Nome");
  Nome->Bind(source, "NOME");
  cxGrid1 = new ui::Grid(this);
  ui::GridView* DTVPorto = cxGrid1->AddView("DTVPorto", source);
  DTVPorto->OptionsView.NewItemRow = true;
  DTVPorto->AddColumn("DTVPortoNOME", "NOME", "Nome");
  Body->addWidget(Codigo);
  Body->addWidget(Nome);
  Body->addWidget(cxGrid1);
  // The form opens with the focus on the code, and the tests type there first.
  SetActiveControl(Codigo);
  FormCreate();
}

PortList::PortList() {
  setWindowTitle("Portos");
  MainTable.SQL.SetText("SELECT CODIGO, NOME, CHEGADA FROM DUVKA.PORTO_TESTE");
  UPD_MainTable.InsertSQL.SetText("INSERT INTO DUVKA.PORTO_TESTE (CODIGO, NOME) VALUES (:CODIGO, :NOME)");
  // The old code finds the row, so the code itself can be changed, as from 2 to 20.
  UPD_MainTable.ModifySQL.SetText("UPDATE DUVKA.PORTO_TESTE SET CODIGO = :CODIGO, NOME = :NOME WHERE CODIGO = :OLD_CODIGO");
  UPD_MainTable.DeleteSQL.SetText("DELETE FROM DUVKA.PORTO_TESTE WHERE CODIGO = :OLD_CODIGO");
  DBGrid1 = new ui::DBGrid(this, "DBGrid1");
  DBGrid1->SetDataSource(&DS_MainTable);
  DBGrid1->SetReadOnly(true);
  DBGrid1->OnTitleClick = [this](int column) { CliqueTitulo(DBGrid1, column); };
  // Goes through the button, so a double click follows the same path as a press on it.
  DBGrid1->OnDblClick = [this] { B_Altera->Click(); };
  Body->addWidget(DBGrid1);
  Grid = DBGrid1;
  B_Novo->OnClick([this] { record.NovoRegistro(MainTable); });
  B_Altera->OnClick([this] {
    B_AlteraClick();
    record.AlteraRegistro(MainTable);
  });
  B_Exclui->OnClick([this] {
    B_ExcluiClick();
    record.ExcluiRegistro(MainTable, true, 0);
  });
}

}  // namespace duvka::forms::test
