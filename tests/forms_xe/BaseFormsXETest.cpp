/*
 * Checks the field flags that the shared form helpers set on a dataset, and how the single-record
 * form handles the keyboard and its menu items. The flag tests work on one row of constants
 * selected from DUAL, so they depend on no table.
 */
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "SecondConnectionFixture.h"
#include "forms/xe/C_Single_FormXE.h"
#include "platform/dataset/Query.h"
#include "ui/Typing.h"

namespace duvka::forms {
namespace {

using dataset::pfInKey;
using dataset::pfInUpdate;
using dataset::pfInWhere;

class BaseFormsXETest : public test::SecondConnectionFixture {
 protected:
  BaseFormsXETest() {
    ordem.SQL.SetText("SELECT 2025 ANO_ORDEM_COMPRA, 7 NUMERO_ORDEM_COMPRA, 'x' DESCRICAO, 1 TOTAL FROM DUAL");
    ordem.Open();
  }
  dataset::ProviderFlags Flags(const char* name) { return ordem.FieldByName(name).Flags; }
  dataset::Query ordem{&Session()};
};

TEST_F(BaseFormsXETest, SetFlagKeyMakesTheKeysTheOnlyFieldsInTheWhereClause) {
  // Gives TOTAL a flag of its own to lose: after the call only the keys may carry pfInWhere, so
  // TOTAL ends at 0 while DESCRICAO keeps pfInUpdate. The first key is passed in lower case to
  // show that names match regardless of case.
  ordem.FieldByName("TOTAL").Flags = pfInWhere;
  TCF_Global_FormXE::SetFlagKey(ordem, {"ano_ordem_compra", "NUMERO_ORDEM_COMPRA"});
  EXPECT_EQ(Flags("ANO_ORDEM_COMPRA"), pfInUpdate | pfInWhere | pfInKey);
  EXPECT_EQ(Flags("NUMERO_ORDEM_COMPRA"), pfInUpdate | pfInWhere | pfInKey);
  EXPECT_EQ(Flags("DESCRICAO"), pfInUpdate);
  EXPECT_EQ(Flags("TOTAL"), 0u);
}

TEST_F(BaseFormsXETest, SetFlagFieldGivesExactlyTheFlagsAndDropsRequired) {
  ordem.FieldByName("TOTAL").Required = true;
  TCF_Global_FormXE::SetFlagField(ordem, {"TOTAL", "DESCRICAO"}, 0);
  EXPECT_EQ(Flags("TOTAL"), 0u);
  EXPECT_FALSE(ordem.FieldByName("TOTAL").Required);
  EXPECT_EQ(Flags("DESCRICAO"), 0u);
  // A field that is not named keeps the flags it got on opening.
  EXPECT_EQ(Flags("ANO_ORDEM_COMPRA"), pfInUpdate | pfInWhere);
}

TEST_F(BaseFormsXETest, SingleFormHidesTheFilterItemsClosesAndTakesEnterInAMemoAsNextField) {
  TCF_Single_FormXE form(nullptr);
  auto* first = new QLineEdit(&form);
  auto* memo = new QPlainTextEdit(&form);
  auto* last = new QLineEdit(&form);
  for (QWidget* control : {static_cast<QWidget*>(first), static_cast<QWidget*>(memo), static_cast<QWidget*>(last)})
    form.Body->addWidget(control);
  EXPECT_FALSE(form.Localizar->isVisible());
  EXPECT_FALSE(form.LimparFiltro->isVisible());
  EXPECT_EQ(form.windowTitle(), QString("<coloque um título aqui>"));
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  memo->setFocus();
  // A plain text editor would insert a line break here; the form must take the key first and move
  // on to the next field.
  ui::test::PressKey(Qt::Key_Return);
  EXPECT_EQ(ui::test::Focused(), last);
  EXPECT_TRUE(memo->toPlainText().isEmpty());
  form.Sair1->trigger();
  EXPECT_FALSE(form.isVisible());
}

}  // namespace
}  // namespace duvka::forms
