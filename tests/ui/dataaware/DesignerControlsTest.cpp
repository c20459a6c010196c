#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "ui/dataaware/DataFixture.h"
#include "ui/Typing.h"
#include "ui/UiTest.h"
#include "ui_OrderHeader.h"

namespace duvka::ui::test {
namespace {

// An order header laid out in Designer with the data-aware controls promoted.
class DesignerControlsTest : public UiTest {
 protected:
  void SetUp() override {
    header.setupUi(&form);
    header.edtCliente->Bind(&source, "CLIENTE");
    header.edtPorto->SetRange(0, 100);
    header.edtPorto->Bind(&source, "PORTO");
    header.DBText16->Bind(&source, "NUMERO");
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  }

  Orders data;
  DataSource source{&data.table};
  QWidget form;
  Ui::OrderHeader header;
};

TEST_F(DesignerControlsTest, PromotedControlsKeepTheirNamesAndFollowTheRecord) {
  EXPECT_EQ(form.findChild<DBEdit*>("edtCliente"), header.edtCliente);
  EXPECT_EQ(header.edtCliente->text(), "Quennor");
  EXPECT_EQ(header.edtPorto->value(), 10);
  EXPECT_EQ(header.DBText16->text(), "3");
  data.table.Last();
  EXPECT_EQ(header.DBText16->text(), "2");
  EXPECT_EQ(header.edtPorto->text().trimmed(), "") << "a null field shows an empty spin edit";
}

TEST_F(DesignerControlsTest, TheSpinEditWritesItsNumberOrANullWhenEmptied) {
  data.table.Last();
  header.edtPorto->setFocus();
  header.edtPorto->selectAll();
  TypeText(header.edtPorto, "20");
  header.edtCliente->setFocus();
  EXPECT_EQ(data.table.State(), dataset::DataSetState::Edit);
  EXPECT_EQ(data.table.FieldByName("PORTO").AsInteger(), 20);

  header.edtPorto->setFocus();
  header.edtPorto->selectAll();
  PressKey(Qt::Key_Delete);
  header.edtCliente->setFocus();
  EXPECT_TRUE(data.table.FieldByName("PORTO").IsNull());
}

}  // namespace
}  // namespace duvka::ui::test
