/*
 * Runs two search dialogs over the same test table, with the user's part played by steps handed to
 * WhenShown before Open shows the dialog. The second dialog can search only while an object
 * holding the second connection is alive.
 */
#include "PortScreens.h"
#include "data/U_Global_Library.h"
#include "forms/base/C_PesquisaGlobalXE.h"
#include "ui/Modal.h"
#include "ui/Typing.h"

namespace duvka::forms::test {
namespace {

using ui::test::WhenShown;

class SearchDialogsTest : public PortServer {};

// Each dialog searches on its own connection, taken at the time of the search.
TEST_F(SearchDialogsTest, EachDialogSearchesOnItsConnection) {
  TF_PesquisaGlobal5 gen5(nullptr);
  WhenShown(&gen5, [&] {
    ui::test::TypeText(gen5.Word_Search, "itaj");
    gen5.B_Localiza->Click();
  });
  EXPECT_EQ(gen5.Open("SELECT CODIGO, NOME FROM DUVKA.PORTO_TESTE", 1, 2, 3, pgWordSearch, "").AsInteger(), 2);

  TF_PesquisaGlobalXE xe(nullptr);
  EXPECT_ANY_THROW(xe.Open("SELECT CODIGO, NOME FROM DUVKA.PORTO_TESTE", 1, 2, 3, pgWordSearch, ""))
      << "no screen holds the second connection";
  // Has to outlive the Open below: without it the same call threw just above.
  data::SecondConnectionUse use(server.File(), "OPERADOR", duvka::test::InstallationServer::kUsersPassword, "1");
  WhenShown(&xe, [&] {
    EXPECT_EQ(xe.DBGrid1->Model()->rowCount(), 4);
    xe.DBGrid1DblClick();
  });
  EXPECT_EQ(xe.Open("SELECT CODIGO, NOME FROM DUVKA.PORTO_TESTE", 2, 1, 1, pgSingle, "NOME").AsText(), "Itajaí");
}

}  // namespace
}  // namespace duvka::forms::test
