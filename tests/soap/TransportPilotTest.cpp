// The envelope, receipt and party messages of the loads port: what they write,
// what they read back, what they own, and how they are registered.
#include <gtest/gtest.h>

#include "XPathDocument.h"
#include "platform/soap/Namespaces.h"
#include "platform/soap/SoapReader.h"
#include "platform/soap/SoapWriter.h"
#include "services/transport/WSCargas.h"

namespace duvka::soap::test {
namespace {

namespace ws = duvka::services::WSCargas;

class TransportPilotTest : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite. The tests share what it registers and only read
  // from the registries.
  static void SetUpTestSuite() { ws::InitializeModule(); }

  static XPathDocument Written(const TRemotable& message) {
    XPathDocument doc(WriteMessage(message));
    doc.Prefix("r", DataContractNamespace("DAZ.WebService"));
    doc.Prefix("c", DataContractNamespace("Dominio.ObjetosDeValor.WebService.Carga"));
    doc.Prefix("p", DataContractNamespace("Dominio.ObjetosDeValor.Embarcador.Pessoas"));
    doc.Prefix("l", DataContractNamespace("Dominio.ObjetosDeValor.Embarcador.Localidade"));
    doc.Prefix("o", DataContractNamespace("Dominio.ObjetosDeValor"));
    doc.Prefix("k", DataContractNamespace("Dominio.ObjetosDeValor.Embarcador.Carga"));
    doc.Prefix("a", SerializationArraysNamespace());
    return doc;
  }

  // Writes a message and reads it back without naming a class, so the registry has to lead from
  // the root element to T. The result is null when another class comes back, so callers check it
  // before use.
  template <typename T>
  static std::unique_ptr<T> RoundTrip(const T& message) {
    std::unique_ptr<TRemotable> read = ReadMessage(WriteMessage(message));
    T* typed = dynamic_cast<T*>(read.get());
    // Ownership moves to the typed pointer only after the cast succeeds; on failure read keeps the
    // object and frees it on return.
    if (typed) read.release();
    return std::unique_ptr<T>(typed);
  }
};

// An optional member is written according to its flag and not its value, so a fresh envelope gives
// a bare element.
TEST_F(TransportPilotTest, NewEnvelopeHasNoFlagsAndWritesAnElementWithoutChildren) {
  ws::RetornoOfboolean2 retorno;
  EXPECT_FALSE(retorno.CodigoMensagem_Specified());
  EXPECT_FALSE(retorno.DataRetorno_Specified());
  EXPECT_FALSE(retorno.Mensagem_Specified());
  EXPECT_FALSE(retorno.Objeto_Specified());
  EXPECT_FALSE(retorno.Status_Specified());
  const XPathDocument doc = Written(retorno);
  ASSERT_TRUE(doc.Parsed());
  EXPECT_EQ(doc.Count("/r:RetornoOfboolean"), 1);
  EXPECT_EQ(doc.Count("/r:RetornoOfboolean/node()"), 0);
}

TEST_F(TransportPilotTest, AssignedFalseAndEmptyTextAreWritten) {
  ws::RetornoOfboolean2 retorno;
  // False and empty text equal what an unset member would hold. Setting them raises the flag, and
  // that alone makes them appear on the wire.
  retorno.SetObjeto(false);
  retorno.SetMensagem("");
  EXPECT_TRUE(retorno.Objeto_Specified());
  const XPathDocument doc = Written(retorno);
  EXPECT_EQ(doc.Text("/r:RetornoOfboolean/r:Objeto"), "false");
  EXPECT_EQ(doc.Count("/r:RetornoOfboolean/r:Mensagem"), 1);
  // Together with the checks around it, this fixes the shape of empty text: the element is
  // present, has no content and is not marked nil.
  EXPECT_EQ(doc.Count("/r:RetornoOfboolean/r:Mensagem/node()"), 0);
  EXPECT_EQ(doc.Count("/r:RetornoOfboolean/r:Mensagem/@xsi:nil"), 0);
  EXPECT_EQ(doc.Count("/r:RetornoOfboolean/r:Status"), 0);
}

TEST_F(TransportPilotTest, EnvelopesOfIntAndStringRoundTrip) {
  ws::RetornoOfint2 inteiro;
  inteiro.SetCodigoMensagem(200);
  // The smallest int is written as a subtraction because 2147483648 does not fit an int before the
  // minus is applied.
  inteiro.SetObjeto(-2147483647 - 1);
  inteiro.SetStatus(true);
  const auto readInt = RoundTrip(inteiro);
  ASSERT_TRUE(readInt);
  EXPECT_EQ(readInt->Objeto(), -2147483647 - 1);
  EXPECT_EQ(readInt->CodigoMensagem(), 200);
  EXPECT_TRUE(readInt->Status());
  EXPECT_FALSE(readInt->Mensagem_Specified());

  ws::RetornoOfstring2 texto;
  // An XML parser turns a literal carriage return and line feed into a single line feed, so the
  // text comes back equal only if the writer escapes the carriage return. The angle brackets,
  // ampersand and quotes need escaping for the markup's sake.
  texto.SetObjeto("Carga <1> & \"aspas\" — ação\r\n");
  texto.SetDataRetorno("16/12/2026 08:00:00");
  const auto readText = RoundTrip(texto);
  ASSERT_TRUE(readText);
  EXPECT_EQ(readText->Objeto(), texto.Objeto());
  EXPECT_EQ(readText->DataRetorno(), texto.DataRetorno());
  EXPECT_TRUE(readText->Objeto_Specified());
  EXPECT_FALSE(readText->Status_Specified());
}

// Returns a party with only three members set. The caller passes the raw pointer to an object
// member's setter, which takes ownership.
ws::Pessoa2* NewPessoa(const std::string& nome) {
  auto* pessoa = new ws::Pessoa2();
  pessoa->SetRazaoSocial(nome);
  pessoa->SetTipoPessoa(ws::TipoPessoa::Juridica);
  pessoa->SetIndicadorIE(ws::IndicadorIE::ContribuinteICMS);
  return pessoa;
}

// Ordinal order compares character codes, so capitals come before small letters: Destinatario,
// Remetente, protocoloIntegracaoCarga, protocoloIntegracaoPedido. The members are set here in
// another order to show that the calls do not decide it.
TEST_F(TransportPilotTest, ProtocolosWritesMembersInOrdinalOrderQualifiedByEachType) {
  ws::Protocolos4 protocolos;
  protocolos.SetprotocoloIntegracaoPedido(7);
  // Zero is a value like any other once set, so the element is written with "0".
  protocolos.SetprotocoloIntegracaoCarga(0);
  protocolos.SetRemetente(NewPessoa("Remetente Ltda"));
  protocolos.SetDestinatario(nullptr);
  const XPathDocument doc = Written(protocolos);
  // Cuts off the prefix the writer chose. Without a colon, find gives npos, and adding 1 wraps to
  // 0, so the whole name is compared.
  EXPECT_EQ(doc.Text("name(/c:Protocolos/*[1])").substr(doc.Text("name(/c:Protocolos/*[1])").find(':') + 1),
            "Destinatario");
  // Destinatario was set to null and is nil; ParametroIdentificacaoCliente was never set and is
  // missing.
  EXPECT_EQ(doc.Count("/c:Protocolos/c:Destinatario[@xsi:nil='true']"), 1);
  EXPECT_EQ(doc.Count("/c:Protocolos/c:Remetente/following-sibling::c:protocoloIntegracaoCarga"), 1);
  EXPECT_EQ(doc.Text("/c:Protocolos/c:protocoloIntegracaoCarga"), "0");
  EXPECT_EQ(doc.Text("/c:Protocolos/c:protocoloIntegracaoPedido"), "7");
  EXPECT_EQ(doc.Text("/c:Protocolos/c:Remetente/p:RazaoSocial"), "Remetente Ltda");
  EXPECT_EQ(doc.Text("/c:Protocolos/c:Remetente/p:TipoPessoa"), "Juridica");
  EXPECT_EQ(doc.Count("/c:Protocolos/c:Remetente/p:Cliente"), 0);
  EXPECT_EQ(doc.Count("/c:Protocolos/c:ParametroIdentificacaoCliente"), 0);
}

// Builds a deep tree, checks the written names and namespaces by path, then reads it back and
// checks the values. Both halves are needed: a wrong name used alike by writer and reader would
// pass the round trip alone.
TEST_F(TransportPilotTest, PartyTreeRoundTripsWithArraysDecimalsAndAccentedEnumerations) {
  ws::Protocolos4 protocolos;
  ws::Pessoa2* remetente = NewPessoa("Remetente Ltda");
  auto* dados = new ws::DadosBancarios2();
  dados->SetTipoContaBanco(ws::TipoContaBanco::Poupanca);
  // A party inside a party, so the reader has to handle a type that contains itself further down.
  dados->SetPortadorConta(NewPessoa("Portador"));
  remetente->SetDadosBancarios(dados);
  auto* endereco = new ws::Endereco2();
  auto* cidade = new ws::Localidade2();
  cidade->SetIBGE(4205407);
  endereco->SetCidade(cidade);
  remetente->SetEndereco(endereco);
  auto* grupo = new ws::GrupoPessoa2();
  auto* modelo = new ws::ModeloVeicular2();
  // Twenty digits before the point and nine after it are more than a double holds, so the value
  // survives only as decimal text.
  modelo->SetQuantidadeExtraExcedenteTolerado(new TXSDecimal("12345678901234567890.000000001"));
  auto* divisao = new ws::DivisaoCapacidadeModeloVeicular2();
  auto* unidade = new ws::UnidadeDeMedida2();
  unidade->SetUnidadeMedida(ws::UnidadeMedida2::M3_ST);
  divisao->SetUnidadeDeMedida(unidade);
  modelo->SetDivisaoCapacidade({divisao});
  grupo->SetModelosVeiculares({modelo});
  auto* operacao = new ws::TipoOperacao2();
  // The empty second string must stay an item of its own; dropping it would change the length of
  // the array.
  operacao->SetCNPJsDaOperacao({"11.222.333/0001-81", ""});
  grupo->SetTiposOperacaoes({operacao});
  remetente->SetGrupoPessoa(grupo);
  // Only the root is on the stack. Everything else hangs below it by raw pointer and is never
  // deleted by the test.
  protocolos.SetRemetente(remetente);

  const XPathDocument doc = Written(protocolos);
  const std::string pessoa = "/c:Protocolos/c:Remetente";
  EXPECT_EQ(doc.Text(pessoa + "/p:DadosBancarios/p:TipoContaBanco"), "Poupança");
  // Three namespaces on one path: Endereco belongs to the party's type, Cidade to the address type
  // and IBGE to the type of the place.
  EXPECT_EQ(doc.Text(pessoa + "/p:Endereco/l:Cidade/o:IBGE"), "4205407");
  EXPECT_EQ(doc.Text(pessoa + "/p:GrupoPessoa/p:ModelosVeiculares/k:ModeloVeicular/k:QuantidadeExtraExcedenteTolerado"),
            "12345678901234567890.000000001");
  EXPECT_EQ(doc.Count(pessoa + "/p:GrupoPessoa/p:TiposOperacaoes/k:TipoOperacao/k:CNPJsDaOperacao/a:string"), 2);

  const auto read = RoundTrip(protocolos);
  ASSERT_TRUE(read);
  // Never set and therefore never written, so the member is still unspecified after reading, which
  // differs from having been read as nil.
  EXPECT_FALSE(read->Destinatario_Specified());
  ASSERT_NE(read->Remetente(), nullptr);
  // Refers into the tree that read owns, so it is valid only while read lives.
  const ws::Pessoa2& lido = *read->Remetente();
  EXPECT_EQ(lido.RazaoSocial(), "Remetente Ltda");
  ASSERT_NE(lido.DadosBancarios(), nullptr);
  EXPECT_EQ(lido.DadosBancarios()->TipoContaBanco(), ws::TipoContaBanco::Poupanca);
  ASSERT_NE(lido.DadosBancarios()->PortadorConta(), nullptr);
  EXPECT_EQ(lido.DadosBancarios()->PortadorConta()->RazaoSocial(), "Portador");
  // The size is asserted first because the next line takes element 0.
  ASSERT_EQ(lido.GrupoPessoa()->ModelosVeiculares().size(), 1u);
  const ws::ModeloVeicular2& modeloLido = *lido.GrupoPessoa()->ModelosVeiculares()[0];
  EXPECT_EQ(modeloLido.QuantidadeExtraExcedenteTolerado()->NativeToXS(), "12345678901234567890.000000001");
  ASSERT_EQ(modeloLido.DivisaoCapacidade().size(), 1u);
  EXPECT_EQ(modeloLido.DivisaoCapacidade()[0]->UnidadeDeMedida()->UnidadeMedida(), ws::UnidadeMedida2::M3_ST);
  const ws::ArrayOfstring expected{"11.222.333/0001-81", ""};
  EXPECT_EQ(lido.GrupoPessoa()->TiposOperacaoes()[0]->CNPJsDaOperacao(), expected);
  // An absent array stays unspecified and is not turned into one that was set but empty.
  EXPECT_FALSE(lido.GrupoPessoa()->TiposOperacaoes()[0]->CNPJsDestinatariosNaoAutorizados_Specified());
}

TEST_F(TransportPilotTest, SettingAnObjectMemberAgainFreesTheObjectItHeld) {
  ws::Protocolos4 protocolos;
  protocolos.SetDestinatario(NewPessoa("primeiro"));
  protocolos.SetDestinatario(NewPessoa("segundo"));
  // The setter is given the pointer it already holds. It must notice this and keep the object,
  // because freeing the old value first would leave the member pointing at freed memory.
  protocolos.SetDestinatario(protocolos.Destinatario());
  EXPECT_EQ(protocolos.Destinatario()->RazaoSocial(), "segundo");
}

TEST_F(TransportPilotTest, ElementClassIsRegisteredUnderTheTypeName) {
  const std::string carga = DataContractNamespace("Dominio.ObjetosDeValor.WebService.Carga");
  // Protocolos4 and Protocolos2 share one XML name and namespace. The lookup by name answers
  // Protocolos4, while the lookup by class gives the same name for Protocolos2.
  EXPECT_EQ(RemClassRegistry().FindClass("Protocolos", carga), &ws::Protocolos4::StaticClassInfo());
  const auto name = RemClassRegistry().XmlNameOf(ws::Protocolos2::StaticClassInfo());
  ASSERT_TRUE(name);
  EXPECT_EQ(name->name, "Protocolos");
  EXPECT_EQ(name->ns, carga);

  ws::Protocolos2 elemento;
  elemento.SetprotocoloIntegracaoCarga(15);
  const XPathDocument doc = Written(elemento);
  EXPECT_EQ(doc.Text("/c:Protocolos/c:protocoloIntegracaoCarga"), "15");
  // The wanted class is passed because the element name alone leads to Protocolos4, as the lookup
  // above shows.
  const auto read = ReadMessage(WriteMessage(elemento), ws::Protocolos2::StaticClassInfo());
  ASSERT_TRUE(dynamic_cast<ws::Protocolos2*>(read.get()));

  // Enumerations are registered like classes, and here too the XML name lacks the digit that ends
  // the C++ name.
  const auto unidade = RemClassRegistry().XmlNameOf(EnumTraits<ws::UnidadeMedida2>::Info());
  ASSERT_TRUE(unidade);
  EXPECT_EQ(unidade->name, "UnidadeMedida");
  EXPECT_EQ(unidade->ns, DataContractNamespace("Dominio.Enumeradores"));
  // This item name is the element that the party tree test finds inside ModelosVeiculares.
  EXPECT_EQ(RemClassRegistry().ArrayItemName(ws::GrupoPessoa2::StaticClassInfo(), "ModelosVeiculares"),
            "ModeloVeicular");
}

}  // namespace
}  // namespace duvka::soap::test
