// The transport-document port's module: its operations and parameter entries,
// its correction-letter, invoice and insurance-registration messages, and the
// types it shares with the loads port.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/settings/Settings.h"
#include "platform/soap/Namespaces.h"
#include "platform/soap/SoapReader.h"
#include "platform/soap/SoapWriter.h"
#include "platform/soap/TInvokableClassRegistry.h"
#include "platform/soap/TRemotableTypeRegistry.h"
#include "ServicePortChecks.h"
#include "services/partners/WSCTe.h"
#include "soap/XPathDocument.h"

namespace duvka::services::partners::test {
namespace {

namespace cte = duvka::services::WSCTe;
using soap::DataContractNamespace;
using soap::InvRegistry;
using soap::RemClassRegistry;
using soap::test::XPathDocument;

// Checks the transport-document module from its registrations down to the XML of its messages.
// Suite set-up selects the installation and initializes the module; the registry tests then pass
// Port() to the shared helpers, which compare entries and parameters. The message tests fill an
// object, send it through Written and query the result by XPath, and one of them also reads the
// document back into an object. Several cases pin down near-identical names: two operations, two
// classes with one XML name, and two enumerations with different values at the same ordinal.
class TransportDocumentPortTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // This suite does not go through RegisterPartners, so it selects the installation itself, and
    // does so before the module registers anything.
    settings::Settings::UseInstallation("/nonexistent/duvka-partners-tests.conf");
    cte::InitializeModule();
  }

  static const soap::InterfaceInfo& Port() { return cte::ICTe::StaticInterfaceInfo(); }

  // XPath 1.0 has no default namespace, so an unprefixed name would match nothing in these
  // documents. The messages come from two namespaces: "w" stands for the web-service one and "e"
  // for the other.
  static XPathDocument Written(const soap::TRemotable& message) {
    XPathDocument doc(soap::WriteMessage(message));
    doc.Prefix("w", DataContractNamespace("Dominio.ObjetosDeValor.WebService.CTe"));
    doc.Prefix("e", DataContractNamespace("Dominio.ObjetosDeValor.Embarcador.CTe"));
    return doc;
  }
};

TEST_F(TransportDocumentPortTest, PortHasFortyTwoOperationsUnderOneActionTemplate) {
  // The helper adds up the parameter entries of all methods, and each method's last entry is its
  // result. That makes 68 described parameters plus 42 results, 110 in total.
  ExpectServicePort(Port(), "34419398-8DEB-8BCA-3692-08ABF2F5E622", 68u + 42u);
  ASSERT_EQ(Port().operations.size(), 42u);
  EXPECT_EQ(Port().operations.front().name, "BuscarAverbacaoCTes");
  // This name and the one in slot 39 differ by a single letter, CTes against CTe; checking both
  // slots keeps the two from being swapped.
  EXPECT_EQ(Port().operations[30].name, "IntegrarDadosCTesAnteriores");
  EXPECT_EQ(Port().operations[39].name, "IntegrarDadosCTeAnteriores");
  EXPECT_EQ(Port().operations.back().name, "EnviarCTe");
  // The interface name stands between the namespace and the operation, unlike the ports whose
  // action is the namespace followed directly by the operation.
  EXPECT_EQ(InvRegistry().SOAPAction(Port(), "VerificarSituacaoCTe"),
            soap::PortNamespace() + "ICTe/VerificarSituacaoCTe");
}

TEST_F(TransportDocumentPortTest, ParameterEntriesFollowTheirTypes) {
  const std::string cte = DataContractNamespace("Dominio.ObjetosDeValor.WebService.CTe");
  const std::string embarcador = DataContractNamespace("Dominio.ObjetosDeValor.Embarcador.CTe");
  // Each row gives operation, parameter, namespace, item name and marks. The item name is filled
  // in for lists alone, such as "CTe" for Ctes, and the rows with marks 0 are the enumeration and
  // the arquivo parameter.
  const std::vector<ParamCase> cases = {
      {"BuscarAverbacaoCTes", "protocolo", DataContractNamespace("Dominio.ObjetosDeValor.WebService.Carga"), "",
       soap::kNillable},
      {"BuscarCTesPorPeriodoTk", "tipoDocumentoRetorno",
       DataContractNamespace("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), "", 0},
      {"BuscarCTesPorPeriodoTk", "token", "", "", soap::kNillable},
      {"GerarCCe", "camposCCe", cte, "", soap::kNillable},
      {"RealizarAnulacaoGerencial", "requestAnulacao", cte, "", soap::kNillable},
      {"EnviarCTe", "cte", embarcador, "", soap::kNillable},
      {"EnviarDadosAverbacao", "dadosAverbacao", embarcador, "", soap::kNillable},
      {"IntegrarDadosCTesAnteriores", "Ctes", embarcador, "CTe", soap::kNillable},
      {"IntegrarCTesAnteriores", "TokensXMLCtes", embarcador, "TokenCte", soap::kNillable},
      {"VerificarSituacaoCTe", "chavesCTe", soap::SerializationArraysNamespace(), "string", soap::kNillable},
      {"RetornarIntegracaoPagamento", "retornoIntegracaoPagamento",
       DataContractNamespace("Dominio.ObjetosDeValor.Embarcador.Escrituracao"), "", soap::kNillable},
      {"EnviarArquivoXMLCTe", "arquivo", soap::MessageNamespace(), "", 0},
      {"AnularCTe", "observacaoCTeSustituicao", "", "", soap::kNillable},
  };
  ExpectParamEntries(Port(), cases);
  // Null here means that the parameter has no entry of its own. ParamOf also returns null for an
  // unknown operation, so the operation must be spelt exactly; the table above has already found
  // AnularCTe and EnviarCTe.
  EXPECT_EQ(ParamOf(Port(), "AnularCTe", "valorCTeSustituicao"), nullptr);
  EXPECT_EQ(ParamOf(Port(), "QuitarTituloCTe", "codigoTitulo"), nullptr);
  EXPECT_EQ(ParamOf(Port(), "EnviarCTe", "protocoloCarga"), nullptr);
}

TEST_F(TransportDocumentPortTest, TwoComplementaryDocumentTypesAreToldApartByNamespace) {
  // Both classes have the XML name CTeComplementar, so the namespace decides. The comparison is by
  // address, which identifies the class itself and not merely an equal description.
  EXPECT_EQ(RemClassRegistry().FindClass("CTeComplementar",
                                         DataContractNamespace("Dominio.ObjetosDeValor.WebService.CTe")),
            &cte::CTeComplementar3::StaticClassInfo());
  EXPECT_EQ(RemClassRegistry().FindClass("CTeComplementar",
                                         DataContractNamespace("Dominio.ObjetosDeValor.Embarcador.CTe")),
            &cte::CTeComplementar2::StaticClassInfo());
  EXPECT_EQ(RemClassRegistry().ArrayItemName(cte::CamposCCe2::StaticClassInfo(), "CampoCCe"), "CampoCCe");
  // The item element is not derived from the member's name: ListaCte holds elements called CTe.
  EXPECT_EQ(RemClassRegistry().ArrayItemName(cte::DadosCTes2::StaticClassInfo(), "ListaCte"), "CTe");
  EXPECT_EQ(RemClassRegistry().ArrayItemName(cte::Ocorrencia2::StaticClassInfo(), "Pedidos"), "Pedido");
}

TEST_F(TransportDocumentPortTest, InvoiceWithOnlyItsNumberWritesTheNumberAlone) {
  cte::CTeFatura2 fatura;
  fatura.SetNumero(17);
  const XPathDocument doc = Written(fatura);
  ASSERT_TRUE(doc.Parsed());
  // Counting all child elements shows that members never set are left out altogether, not written
  // empty.
  EXPECT_EQ(doc.Count("/w:CTeFatura/*"), 1);
  EXPECT_EQ(doc.Text("/w:CTeFatura/w:Numero"), "17");
}

TEST_F(TransportDocumentPortTest, SameOrdinalNamesDifferentInsurersInTheTwoEnumerations) {
  cte::DadosAverbacao2 dados;
  // The cast fixes the ordinal on purpose: 2 is Quorum in this enumeration and Bradesco in the one
  // used for the policy. Inserting a value before either of them would make the test fail.
  dados.SetSeguradoraAverbacao(static_cast<cte::IntegradoraAverbacao>(2));
  auto* apolice = new cte::ApoliceSeguro2;
  apolice->SetSeguradoraAverbacao(static_cast<cte::SeguradoraAverbacao>(2));
  // The policy is handed over to dados here; the test does not delete it.
  dados.SetApoliceSeguroAverbacao(apolice);
  dados.SetNummeroBooking("BK-1");
  const XPathDocument doc = Written(dados);
  EXPECT_EQ(doc.Text("/e:DadosAverbacao/e:SeguradoraAverbacao"), "Quorum");
  EXPECT_EQ(doc.Text("/e:DadosAverbacao/e:ApoliceSeguroAverbacao/e:SeguradoraAverbacao"), "Bradesco");
  EXPECT_EQ(doc.Text("/e:DadosAverbacao/e:NummeroBooking"), "BK-1");

  // No class is passed, so the reader has to find it from the document; the cast below confirms
  // that it picked DadosAverbacao2.
  std::unique_ptr<soap::TRemotable> read = soap::ReadMessage(soap::WriteMessage(dados));
  const auto* typed = dynamic_cast<const cte::DadosAverbacao2*>(read.get());
  ASSERT_NE(typed, nullptr);
  EXPECT_EQ(typed->SeguradoraAverbacao(), cte::IntegradoraAverbacao::Quorum);
  ASSERT_NE(typed->ApoliceSeguroAverbacao(), nullptr);
  EXPECT_EQ(typed->ApoliceSeguroAverbacao()->SeguradoraAverbacao(), cte::SeguradoraAverbacao::Bradesco);
  // The percentage was never set, and reading back must not turn its absence into a value.
  EXPECT_FALSE(typed->Percentual_Specified());
}

// The identifiers are also the text in the XML, so correcting the spelling of EmAntamento or
// Atrazada in the enumeration would change the messages.
TEST_F(TransportDocumentPortTest, MisspeltValueNamesTravelAsWritten) {
  cte::Faturas2 faturas;
  faturas.SetSituacaoFatura(cte::SituacaoFatura::EmAntamento);
  cte::Titulo2 titulo;
  titulo.SetStatusPagamento(cte::StatusTitulo::Atrazada);
  EXPECT_EQ(Written(faturas).Text("/w:Faturas/w:SituacaoFatura"), "EmAntamento");
  EXPECT_EQ(Written(titulo).Text("/w:Titulo/w:StatusPagamento"), "Atrazada");
}

}  // namespace
}  // namespace duvka::services::partners::test
