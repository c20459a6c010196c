// The layouts' consignee and destination bookkeeping on the host's form, and
// the joining of observation slices.
#include <gtest/gtest.h>

#include "InstallationServer.h"
#include "data/LayoutHelpers.h"
#include "data/U_DataModule_Library.h"
#include "platform/ui/application/Application.h"

namespace duvka::data {
namespace {

// QueryItens and Database1 work on the same host session, so a configuration change made through
// host_ is seen by both.
class Bookkeeping : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = server_.HostSession(1);
    DataModule_Library = new TDataModule_Library;
    DataModule_Library->Database1.SetHandle(host_.get());
    form_ = std::make_unique<hostform::TF_CertificadoInspecao>(ui::Application::Instance().Owner());
    form_->QueryItens.SetConnection(host_.get());
  }
  void TearDown() override {
    // The form goes first, while the session its query points at is still alive.
    form_.reset();
    delete DataModule_Library;
    DataModule_Library = nullptr;
  }
  // Makes the current item a single row from DUAL with the given values, so no item table has to
  // be filled. The query is closed before its text changes.
  void CurrentItem(const std::string& consignee, const std::string& destination) {
    form_->QueryItens.Close();
    form_->QueryItens.SQL.SetText("SELECT :C CONSIGNATARIO, :D DESTINO FROM DUAL");
    form_->QueryItens.ParamByName("C").SetAsString(consignee);
    form_->QueryItens.ParamByName("D").SetAsString(destination);
    form_->QueryItens.Open();
  }

  test::InstallationServer server_;
  std::unique_ptr<sql::Connection> host_;
  std::unique_ptr<hostform::TF_CertificadoInspecao> form_;
};

TEST_F(Bookkeeping, DiversosIsDecidedOnceWhenBothDifferAndTheCounterAllows) {
  struct Case {
    const char *consignee, *destination;
    int counter;
    bool diversos;
  };
  // The previous values are A and X. B with Y differs in both, which counts with the counter at 2
  // but not at 1; when just one of them differs, even a counter of 5 does not help.
  for (const Case& c : {Case{"B", "Y", 2, true}, Case{"B", "Y", 1, false}, Case{"B", "X", 5, false},
                        Case{"A", "Y", 5, false}}) {
    form_->ConsignatarioAnterior = "A";
    form_->DestinoAnterior = "X";
    form_->ContadorDiversos = c.counter;
    // Without this reset the decision of the previous case would stand.
    form_->ConsignatarioDestinoVerificado = false;
    CurrentItem(c.consignee, c.destination);
    VerificaConsignatarioDestino(*form_);
    EXPECT_EQ(form_->ConsignatarioAtual, c.consignee);
    EXPECT_EQ(form_->DestinoAtual, c.destination);
    EXPECT_EQ(form_->ConsignatarioDestinoDiversos, c.diversos) << c.consignee << c.destination << c.counter;
    EXPECT_TRUE(form_->ConsignatarioDestinoVerificado);
    // Now both values differ again. For B and X with counter 5 a new decision would give true, yet
    // the result stays false; only the current values are refreshed.
    form_->ConsignatarioAnterior = "Z";
    CurrentItem("Q", "W");
    VerificaConsignatarioDestino(*form_);
    EXPECT_EQ(form_->ConsignatarioDestinoDiversos, c.diversos);
    EXPECT_EQ(form_->ConsignatarioAtual, "Q");
  }
}

TEST_F(Bookkeeping, MetodoCTakesThePreviousValuesFromTheLastOnes) {
  form_->UltimoConsignatario = "U";
  form_->UltimoDestino = "V";
  form_->ConsignatarioAnterior = "A";
  CurrentItem("B", "Y");
  VerificaConsignatarioDestino(*form_);
  // The demo configuration is METODO_A, which leaves the previous values alone.
  EXPECT_EQ(form_->ConsignatarioAnterior, "A");
  host_->Execute("UPDATE DUVKA.CONFIG_DUVKA SET CALCULO_FATURAMENTO = 'METODO_C'");
  // The first call has already set the verified flag, so the previous values are replaced even
  // after the decision was made.
  VerificaConsignatarioDestino(*form_);
  EXPECT_EQ(form_->ConsignatarioAnterior, "U");
  EXPECT_EQ(form_->DestinoAnterior, "V");
}

TEST(RemoveQuebrasLinha, TrimsAndTurnsLineBreaksIntoBlanks) {
  // CR and LF each become a blank, so one CR LF pair leaves two; breaks at the ends are trimmed
  // instead.
  EXPECT_EQ(RemoveQuebrasLinha(nullptr, "ab\r\ncd"), "ab  cd");
  EXPECT_EQ(RemoveQuebrasLinha(nullptr, "abc\r\n"), "abc");
  EXPECT_EQ(RemoveQuebrasLinha(nullptr, " \t x\ny \n"), "x y");
}

}  // namespace
}  // namespace duvka::data
