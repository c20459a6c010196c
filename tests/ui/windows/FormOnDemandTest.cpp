// A library-wide form made on its first use: reading it makes it once,
// releasing it hands it back and makes reading give nothing again, and a
// form put in directly is used as it is.
#include "platform/ui/windows/FormOnDemand.h"

#include <gtest/gtest.h>

#include "platform/ui/windows/Form.h"
#include "ui/UiTest.h"

namespace duvka::ui::test {
namespace {

int made = 0;

Form* MakeForm() {
  ++made;
  auto* form = new Form;
  form->setObjectName("F_Busca");
  return form;
}

class FormOnDemandTest : public UiTest {
 protected:
  FormOnDemandTest() { made = 0; }
  FormOnDemand<Form> F_Busca;
};

TEST_F(FormOnDemandTest, ReadingMakesTheFormOnceAndReleasingEndsIt) {
  EXPECT_FALSE(F_Busca.Made());
  EXPECT_EQ(F_Busca.Get(), nullptr) << "no maker yet: nothing to read";
  F_Busca.MakeWith(&MakeForm);
  EXPECT_FALSE(F_Busca.Made());
  EXPECT_EQ(made, 0) << "nothing is made before it is read";
  EXPECT_EQ(F_Busca->objectName(), "F_Busca");
  Form* form = F_Busca;
  EXPECT_EQ(form, F_Busca.Get());
  EXPECT_EQ(made, 1);
  EXPECT_EQ(*reinterpret_cast<Form**>(&F_Busca), form) << "the variable's memory holds the form";

  delete F_Busca.Release();
  EXPECT_EQ(F_Busca.Get(), nullptr) << "released, it is not made again";
  EXPECT_EQ(made, 1);
}

TEST_F(FormOnDemandTest, AFormPutInIsUsedAsItIs) {
  Form own;
  F_Busca.MakeWith(&MakeForm);
  F_Busca = &own;
  EXPECT_EQ(F_Busca.Get(), &own);
  F_Busca = nullptr;
  EXPECT_EQ(made, 0);
  EXPECT_NE(F_Busca.Get(), nullptr);
  delete F_Busca.Release();
}

}  // namespace
}  // namespace duvka::ui::test
