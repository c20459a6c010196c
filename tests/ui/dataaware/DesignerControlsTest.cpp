#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QTest>

#include "platform/ui/dataaware/DataEdits.h"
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

// The messages about a field (a text too long for its column) name it as the
// screen does: by the label beside its control in a form or grid layout (a
// cell's own layout too) or the label whose buddy it is, without mnemonic or
// colon; a label the field has of its own stays.
TEST_F(DesignerControlsTest, AFieldShownInAControlIsNamedByTheControlsLabel) {
  QWidget panel;
  auto* grid = new QGridLayout(&panel);
  grid->addWidget(new QLabel("&Peso:", &panel), 0, 0);
  auto* cell = new QHBoxLayout;
  auto* edtPeso = new DBEdit(&panel, "edtPeso");
  cell->addWidget(edtPeso);
  cell->addWidget(new QPushButton("...", &panel));
  grid->addLayout(cell, 0, 1);
  auto* lblEmbarque = new QLabel("Embarque", &panel);
  grid->addWidget(lblEmbarque, 1, 0);
  auto* edtEmbarque = new DBDateEdit(&panel, "edtEmbarque");
  grid->addWidget(edtEmbarque, 2, 1);
  lblEmbarque->setBuddy(edtEmbarque);
  grid->addWidget(new QLabel("Obs", &panel), 3, 0);
  auto* memObs = new DBMemo(&panel, "memObs");
  grid->addWidget(memObs, 3, 1);
  auto* edtTipo = new DBEdit(&panel, "edtTipo");
  grid->addWidget(edtTipo, 4, 0);
  data.table.FieldByName("OBS").SetDisplayLabel("Observações");
  edtPeso->Bind(&source, "PESO");
  edtEmbarque->Bind(&source, "EMBARQUE");
  memObs->Bind(&source, "OBS");
  edtTipo->Bind(&source, "TIPO");

  const auto label = [&](const char* field) { return data.table.FieldByName(field).DisplayLabel(); };
  EXPECT_EQ(label("CLIENTE"), "Cliente");
  EXPECT_EQ(label("PORTO"), "Porto");
  EXPECT_EQ(label("NUMERO"), "Número");
  EXPECT_EQ(label("PESO"), "Peso");
  EXPECT_EQ(label("EMBARQUE"), "Embarque");
  EXPECT_EQ(label("OBS"), "Observações");
  EXPECT_EQ(label("TIPO"), "TIPO") << "a control with no label beside it";
}

}  // namespace
}  // namespace duvka::ui::test
