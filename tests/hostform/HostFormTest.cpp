/*
 * Checks what a host relies on before it prints: the values both certificate forms start with, and
 * how an export of the built library reacts when it gets no form. The form tests construct the
 * classes directly, while the export is looked up by name in the loaded library, the way a host
 * reaches it.
 */
#include <QWidget>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "entry/HostExports.h"
#include "layouts/hostform/TF_CertificadoInspecao.h"
#include "layouts/hostform/TF_CertificadoInspecaoAvulsa.h"

namespace duvka::hostform {
namespace {

class HostForm : public testing::Test {
 protected:
  // A fixture member outlives the forms the test bodies keep on the stack, so a form is destroyed
  // before the window it was given.
  QWidget hostWindow;
};

TEST_F(HostForm, TheCertificateFormStartsWithTheHostDefaults) {
  TF_CertificadoInspecao form(&hostWindow);
  EXPECT_EQ(form.windowTitle().toStdString(), "Certificado de Inspeção");
  EXPECT_EQ(form.RadioTipoDocumento.Items,
            (std::vector<std::string>{"Guia de Trânsito", "Certificado Sanitário", "Certificado Adicional"}));
  EXPECT_EQ(form.EditSerie.Text(), "0");
  EXPECT_EQ(form.EditGrau.Text(), "0");
  EXPECT_EQ(form.EditGrauUnidade.Text(), "GRAUS");
  EXPECT_TRUE(form.CheckImprimeValidade.Checked);
  EXPECT_EQ(form.CheckImprimeValidade.Caption, "Imprime Data de Validade");
  EXPECT_FALSE(form.CheckDesdobramento.Checked);
  // Compares addresses: the grid has to show this form's own query.
  EXPECT_EQ(form.GridPedidos.DataSet, &form.QueryPedidos);
  EXPECT_EQ(form.RDprintPrincipal.TamanhoQteLinhas, 44);
  EXPECT_EQ(form.RDprintPrincipal.TamanhoQteColunas, 136);
  EXPECT_EQ(form.RDprintPrincipal.FontePadrao, report::kComp17);
  EXPECT_EQ(form.RDprintSecundario.TamanhoQteLinhas, 50);
  EXPECT_EQ(form.RDprintSecundario.TamanhoQteColunas, 92);
  EXPECT_EQ(form.RDprintSecundario.FontePadrao, report::kComp10);
  form.EditObservacaoGeral.SetText("carga mista");
  EXPECT_EQ(form.EditObservacaoGeral.Text(), "CARGA MISTA");
}

TEST_F(HostForm, TheLooseFormStartsWithTheHostDefaults) {
  TF_CertificadoInspecaoAvulsa form(&hostWindow);
  EXPECT_EQ(form.windowTitle().toStdString(), "Certificado Inspeção Avulsa");
  EXPECT_EQ(form.EditAvulsoMeioTransporte.Text(), "PLACA: ");
  EXPECT_EQ(form.EditAvulsoGrauUnidade.Text(), "GRAUS");
  EXPECT_EQ(form.RDprintAvulso.TamanhoQteColunas, 136);
}

TEST_F(HostForm, AnExportGivenNoFormNamesItself) {
  // RTLD_NOW resolves the library's symbols at load time, so an unresolved one fails here and not
  // in the middle of a call.
  void* library = dlopen(DUVKA_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  const auto print = reinterpret_cast<entry::TPrintExport<TF_CertificadoInspecao>>(
      dlsym(library, "ex_impressao_certificado_sanitario_quennor"));
  ASSERT_NE(print, nullptr);
  TF_CertificadoInspecao* noForm = nullptr;
  // The host passes the address of its form variable, so there are two ways to have no form: no
  // variable, or a variable that holds null.
  for (TF_CertificadoInspecao** variable : {static_cast<TF_CertificadoInspecao**>(nullptr), &noForm}) {
    try {
      print(variable);
      ADD_FAILURE() << "the export ran without a form";
    } catch (const std::invalid_argument& error) {
      EXPECT_EQ(std::string(error.what()), "ex_impressao_certificado_sanitario_quennor: the host passed no form");
    }
  }
  // The exceptions thrown by the library are handled inside the loop, before its code is unloaded.
  EXPECT_EQ(dlclose(library), 0) << dlerror();
}

}  // namespace
}  // namespace duvka::hostform
