// Message types of the loads port on the wire: enumeration values, member
// order, booking members always written, envelopes of enumerations and pages,
// and a complete load with its orders, invoices and products written, checked
// by parsing and read back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CargasModule.h"
#include "platform/soap/SoapReader.h"
#include "platform/soap/SoapWriter.h"
#include "soap/XPathDocument.h"

namespace duvka::services::transport::test {
namespace {

using soap::test::XPathDocument;

// Builds messages of the loads port, writes them with soap::WriteMessage, examines the XML through
// XPath and turns it back into objects to compare with what was set. Two tests skip the writing
// and compare the registered metadata of enumerations and classes directly. The fixture registers
// the module before the first test, then supplies the XPath prefixes and the typed read that the
// tests share. NewLoad builds the load used by the two largest tests, so a value changed there can
// affect the expectations of both.
class CargasMessagesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterCargas(); }

  // XPath 1.0 gives an unprefixed name no namespace, so the queries need these prefixes. They
  // belong to the queries alone and need not match the prefixes the writer chose.
  static XPathDocument Parsed(const std::string& xml) {
    XPathDocument doc(xml);
    doc.Prefix("r", Ns("DAZ.WebService"));
    doc.Prefix("c", Ns("Dominio.ObjetosDeValor.WebService.Carga"));
    doc.Prefix("f", Ns("Dominio.ObjetosDeValor.Embarcador.Filial"));
    doc.Prefix("pd", Ns("Dominio.ObjetosDeValor.Embarcador.Pedido"));
    doc.Prefix("p", Ns("Dominio.ObjetosDeValor.Embarcador.Pessoas"));
    doc.Prefix("e", Ns("Dominio.ObjetosDeValor.Embarcador.Enumeradores"));
    doc.Prefix("a", Ns("arrays"));
    return doc;
  }

  // ReadMessage is not told which type to expect, so the cast checks what it built. Ownership
  // moves only after the cast succeeds: on a mismatch `read` still holds the object and destroys
  // it, and the caller gets null. Tests therefore assert the pointer before using it.
  template <typename T>
  static std::unique_ptr<T> ReadAs(const std::string& xml) {
    std::unique_ptr<soap::TRemotable> read = soap::ReadMessage(xml);
    T* typed = dynamic_cast<T*>(read.get());
    if (typed) read.release();
    return std::unique_ptr<T>(typed);
  }

  static std::vector<std::string> MemberNames(const soap::ClassInfo& cls) {
    std::vector<std::string> names;
    for (const soap::MemberInfo& member : cls.members) names.emplace_back(member.name);
    return names;
  }
};

TEST_F(CargasMessagesTest, EnumerationsHoldTheServicesValuesInOrder) {
  // Ordinals count from zero, so the last value of the 56 in TipoEmbarcacao sits at 55. Checking
  // the size together with a late ordinal catches a value inserted, dropped or moved before it.
  const struct {
    const soap::EnumInfo& info;
    std::size_t count;
    std::size_t ordinal;
    const char* name;
  } cases[] = {
      {soap::EnumTraits<ws::TipoContaBanco>::Info(), 4, 2, "Poupança"},
      {soap::EnumTraits<ws::TipoEmbarcacao>::Info(), 56, 50, "LançamentoDeLinhas"},
      {soap::EnumTraits<ws::TipoEmbarcacao>::Info(), 56, 55, "Psv"},
      {soap::EnumTraits<ws::TipoIntegracao>::Info(), 117, 0, "NaoInformada"},
      {soap::EnumTraits<ws::TipoIntegracao>::Info(), 117, 116, "Deca"},
      {soap::EnumTraits<ws::OpcaoSimNao>::Info(), 3, 2, "Todos"},
      {soap::EnumTraits<ws::SituacaoCarga>::Info(), 17, 15, "Todas"},
      {soap::EnumTraits<ws::SituacaoCarga>::Info(), 17, 16, "PermiteCTeManual"},
      {soap::EnumTraits<ws::SituacaoFilial>::Info(), 9, 0, "SemSitaucao"},
      {soap::EnumTraits<ws::TipoPagamento>::Info(), 3, 1, "A_Pagar"},
      {soap::EnumTraits<ws::OrgaoEmissorRG>::Info(), 17, 16, "SEJUSP"},
      {soap::EnumTraits<ws::UnidadeMedida2>::Info(), 7, 6, "M3_ST"},
      {soap::EnumTraits<ws::TipoModeloVeicularCarga>::Info(), 5, 0, "SemModeloVeicular"},
  };
  for (const auto& expected : cases) {
    SCOPED_TRACE(expected.info.name);
    // This has to stop the test on a mismatch, because the next line indexes the names without a
    // bounds check.
    ASSERT_EQ(expected.info.names.size(), expected.count);
    EXPECT_EQ(expected.info.names[expected.ordinal], expected.name);
  }
  // The C++ enumerator has no cedilla while the wire name at ordinal 50 does. The numeric value
  // ties the two together, as the names cannot be compared directly.
  EXPECT_EQ(static_cast<int>(ws::TipoEmbarcacao::LancamentoDeLinhas), 50);
  const auto orgao = soap::RemClassRegistry().XmlNameOf(soap::EnumTraits<ws::OrgaoEmissorRG>::Info());
  ASSERT_TRUE(orgao);
  // This enumeration lives under a different CLR namespace from the one bound to prefix e, so its
  // namespace is checked on its own.
  EXPECT_EQ(orgao->ns, Ns("Dominio.ObjetosDeValor.Enumerador"));
}

TEST_F(CargasMessagesTest, MembersFollowTheWireOrderOfTheirType) {
  using Names = std::vector<std::string>;
  // Booking does not follow alphabetical order: ProtocolReferenceIntegration comes before
  // ClientReference. Sorting its members would break this expectation.
  EXPECT_EQ(MemberNames(ws::Booking2::StaticClassInfo()),
            (Names{"ProtocolReferenceIntegration", "ClientReference", "Reference", "ModeOfTransport",
                   "TypeOfTransport", "Status", "Portage", "Container"}));
  EXPECT_EQ(MemberNames(ws::BookingPortage2::StaticClassInfo()),
            (Names{"Freight", "RoutingInformation", "CargoDetails"}));
  // The order here is by character code, where capitals precede small letters, so Remetente comes
  // before protocoloIntegracaoCarga. A sort that ignores case would put the two protocolo members
  // ahead of it.
  EXPECT_EQ(MemberNames(ws::Protocolos4::StaticClassInfo()),
            (Names{"Destinatario", "ParametroIdentificacaoCliente", "RastreamentoPedido", "Remetente",
                   "protocoloIntegracaoCarga", "protocoloIntegracaoPedido"}));
  EXPECT_EQ(MemberNames(ws::CargaIntegracaoCompleta2::StaticClassInfo()),
            (Names{"DataCriacaoCarga", "FecharCargaAutomaticamente", "Filial", "NumeroCarga", "NumeroPreCarga",
                   "Pedidos"}));
  EXPECT_EQ(MemberNames(ws::Carga4::StaticClassInfo()),
            (Names{"CargaDePreCarga", "DataCriacaoCarga", "DataPrevisaoEntrega", "Destino", "FilialOrigem",
                   "Motoristas", "NumeroCarga", "Origem", "Pedidos", "Protocolo", "TipoCarga", "Transportador",
                   "Veiculo"}));
  // Carga3 and Carga4 are separate types with similar names. This fails if both end up with the
  // same member list.
  EXPECT_NE(MemberNames(ws::Carga3::StaticClassInfo()), MemberNames(ws::Carga4::StaticClassInfo()));
  EXPECT_EQ(MemberNames(ws::PaginacaoOfint2::StaticClassInfo()), (Names{"Itens", "NumeroTotalDeRegistro"}));
  EXPECT_EQ(MemberNames(ws::RetornoOfCargapqvO6z3K2::StaticClassInfo()),
            (Names{"CodigoMensagem", "DataRetorno", "Mensagem", "Objeto", "Status"}));
}

TEST_F(CargasMessagesTest, BookingWritesEveryMemberEvenWhenNoneWasSet) {
  ws::Booking2 booking;
  const XPathDocument doc = Parsed(soap::WriteMessage(booking));
  ASSERT_TRUE(doc.Parsed());
  EXPECT_EQ(doc.Count("/c:Booking/*"), 8);
  // name() returns the qualified name with whatever prefix the writer used, so the part up to the
  // colon is cut off. Without a prefix, find gives npos, adding 1 wraps to 0, and substr keeps the
  // whole name.
  EXPECT_EQ(doc.Text("name(/c:Booking/*[4])").substr(doc.Text("name(/c:Booking/*[4])").find(':') + 1),
            "ModeOfTransport");
  // An unset number still appears as 0, while unset strings and objects appear as nil elements.
  // That is how all eight members stay present in an empty booking.
  EXPECT_EQ(doc.Text("/c:Booking/c:ModeOfTransport"), "0");
  EXPECT_EQ(doc.Count("/c:Booking/c:ClientReference[@xsi:nil='true']"), 1);
  EXPECT_EQ(doc.Count("/c:Booking/c:Container[@xsi:nil='true']"), 1);

  booking.SetReference("BKG-77");
  // The new portage has no members set. After the round trip it must still be an object whose
  // Freight is null, which differs from a booking with no portage at all.
  booking.SetPortage(new ws::BookingPortage2());
  const auto read = ReadAs<ws::Booking2>(soap::WriteMessage(booking));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Reference(), "BKG-77");
  ASSERT_NE(read->Portage(), nullptr);
  EXPECT_EQ(read->Portage()->Freight(), nullptr);
}

TEST_F(CargasMessagesTest, CancellationAnswerCarriesAnEnumerationThatIsNeverNil) {
  ws::RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2 retorno;
  // Index 3 is Objeto, the fourth member of the envelope. The whole mask is compared, so an
  // additional mark such as one allowing nil would fail here; an unset Objeto is then left out
  // instead of written as nil.
  const soap::MemberInfo& objeto = ws::RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2::StaticClassInfo().members[3];
  EXPECT_EQ(objeto.marks, soap::kOptional);
  EXPECT_EQ(Parsed(soap::WriteMessage(retorno)).Count("//r:Objeto"), 0);

  retorno.SetObjeto(ws::RetornoSolicitacaoCancelamento::AguardandoAprovacao);
  const std::string xml = soap::WriteMessage(retorno);
  EXPECT_EQ(Parsed(xml).Text("/r:RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX/r:Objeto"), "AguardandoAprovacao");
  const auto read = ReadAs<ws::RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2>(xml);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Objeto(), ws::RetornoSolicitacaoCancelamento::AguardandoAprovacao);
}

TEST_F(CargasMessagesTest, PageOfIntegersNamesItsItemsInt) {
  ws::RetornoOfPaginacaoOfint51p1vPsU2 retorno;
  auto* pagina = new ws::PaginacaoOfint2();
  // The zero in the middle shows that an item equal to the default is still written, giving three
  // items, and the negative last item shows that the sign survives. XPath counts from one, so
  // int[3] below is -7.
  pagina->SetItens({31, 0, -7});
  pagina->SetNumeroTotalDeRegistro(3);
  retorno.SetObjeto(pagina);
  retorno.SetStatus(true);
  const std::string xml = soap::WriteMessage(retorno);
  const XPathDocument doc = Parsed(xml);
  const std::string itens = "/r:RetornoOfPaginacaoOfint51p1vPsU/r:Objeto/r:Itens";
  EXPECT_EQ(doc.Count(itens + "/a:int"), 3);
  EXPECT_EQ(doc.Text(itens + "/a:int[3]"), "-7");
  EXPECT_EQ(doc.Text("/r:RetornoOfPaginacaoOfint51p1vPsU/r:Objeto/r:NumeroTotalDeRegistro"), "3");

  const auto read = ReadAs<ws::RetornoOfPaginacaoOfint51p1vPsU2>(xml);
  ASSERT_TRUE(read);
  ASSERT_NE(read->Objeto(), nullptr);
  EXPECT_EQ(read->Objeto()->Itens(), (ws::ArrayOfint{31, 0, -7}));
}

// Returns a raw pointer meant to go straight into a setter of the message that will hold it; the
// tests never delete it.
ws::Pessoa2* NewPessoa(const std::string& razaoSocial, const std::string& cnpj) {
  auto* pessoa = new ws::Pessoa2();
  pessoa->SetRazaoSocial(razaoSocial);
  pessoa->SetCPFCNPJ(cnpj);
  pessoa->SetTipoPessoa(ws::TipoPessoa::Juridica);
  return pessoa;
}

// The weight is passed as text so that its decimal places are kept: "20.000" is expected back with
// all three zeros, which a double could not carry. CodigoEAN stays unset on purpose for the tests
// of absent members.
ws::Produto3* NewProduto(const std::string& codigo, const std::string& descricao, const char* pesoUnitario) {
  auto* produto = new ws::Produto3();
  produto->SetCodigoProduto(codigo);
  produto->SetDescricaoProduto(descricao);
  produto->SetPesoUnitario(new soap::TXSDecimal(pesoUnitario));
  return produto;
}

// A complete load of two orders: the first with its products and an invoice
// that lists products of its own, the second with nothing but its number.
std::unique_ptr<ws::CargaIntegracaoCompleta2> NewLoad() {
  auto carga = std::make_unique<ws::CargaIntegracaoCompleta2>();
  carga->SetNumeroCarga("C-2026/0042");
  carga->SetDataCriacaoCarga("16/12/2026 08:30");
  // Setting false explicitly makes the element appear with the text "false". NumeroPreCarga is
  // never set and must be missing from the XML.
  carga->SetFecharCargaAutomaticamente(false);
  auto* filial = new ws::Filial4();
  filial->SetCodigoIntegracao("MATRIZ");
  carga->SetFilial(filial);

  auto* primeiro = new ws::Pedido7();
  primeiro->SetNumeroPedidoEmbarcador("PV-1001");
  primeiro->SetPesoBruto(new soap::TXSDecimal("18250.125"));
  primeiro->SetTipoTomador(ws::TipoTomador::Destinatario);
  primeiro->SetRemetente(NewPessoa("Frigorífico São João Ltda", "11.222.333/0001-81"));
  // The empty second string must survive as an item of its own, so the array is written with two
  // string elements and read back with two.
  primeiro->SetCNPJsDestinatariosNaoAutorizados({"44.555.666/0001-99", ""});
  // The descriptions hold a dash outside ASCII and the characters &, < and >, which the writer has
  // to escape and the reader has to restore.
  primeiro->SetProdutosPedido({NewProduto("P-10", "Frango congelado — caixa 20 kg", "20.000"),
                               NewProduto("P-11", "Coxa & sobrecoxa <IQF>", "12.5")});
  auto* nota = new ws::NotaFiscal4();
  nota->SetChave("42261211222333000181550010000012341000012345");
  nota->SetNumero(1234);
  nota->SetSerie("1");
  nota->SetDataEmissao(new soap::TXSDateTime("2026-12-16T08:30:00-03:00"));
  // The amount has 19 significant digits, more than a double can hold exactly, so a conversion
  // through floating point anywhere on the way would change the text.
  nota->SetValor(new soap::TXSDecimal("98765432109876543.21"));
  nota->SetTipoOperacaoNotaFiscal(ws::TipoOperacaoNotaFiscal::Saida);
  nota->SetProdutos({NewProduto("P-10", "Frango congelado — caixa 20 kg", "20.000")});
  primeiro->SetNotasFiscais({nota});

  auto* segundo = new ws::Pedido7();
  segundo->SetNumeroPedidoEmbarcador("PV-1002");
  // Setting a zero still counts as setting the member, so Protocolo is written. With the order
  // number it makes exactly two child elements for this order.
  segundo->SetProtocolo(0);
  carga->SetPedidos({primeiro, segundo});
  return carga;
}

TEST_F(CargasMessagesTest, LoadWithOrdersInvoicesAndProductsIsWrittenAsTheServiceReadsIt) {
  const std::unique_ptr<ws::CargaIntegracaoCompleta2> carga = NewLoad();
  const XPathDocument doc = Parsed(soap::WriteMessage(*carga));
  ASSERT_TRUE(doc.Parsed());
  const std::string root = "/c:CargaIntegracaoCompleta";
  EXPECT_EQ(doc.Text(root + "/c:NumeroCarga"), "C-2026/0042");
  EXPECT_EQ(doc.Text(root + "/c:FecharCargaAutomaticamente"), "false");
  EXPECT_EQ(doc.Count(root + "/c:NumeroPreCarga"), 0);
  EXPECT_EQ(doc.Text(root + "/c:Filial/f:CodigoIntegracao"), "MATRIZ");
  EXPECT_EQ(doc.Count(root + "/c:Pedidos/c:Pedido"), 2);

  const std::string pedido = root + "/c:Pedidos/c:Pedido[1]";
  EXPECT_EQ(doc.Text(pedido + "/c:PesoBruto"), "18250.125");
  EXPECT_EQ(doc.Text(pedido + "/c:TipoTomador"), "Destinatario");
  EXPECT_EQ(doc.Text(pedido + "/c:Remetente/p:RazaoSocial"), "Frigorífico São João Ltda");
  EXPECT_EQ(doc.Count(pedido + "/c:CNPJsDestinatariosNaoAutorizados/a:string"), 2);
  EXPECT_EQ(doc.Count(pedido + "/c:ProdutosPedido/pd:Produto"), 2);
  EXPECT_EQ(doc.Text(pedido + "/c:ProdutosPedido/pd:Produto[2]/pd:DescricaoProduto"), "Coxa & sobrecoxa <IQF>");
  EXPECT_EQ(doc.Text(pedido + "/c:ProdutosPedido/pd:Produto[1]/pd:PesoUnitario"), "20.000");
  EXPECT_EQ(doc.Count(pedido + "/c:ProdutosPedido/pd:Produto[1]/pd:CodigoEAN"), 0);
  // Produtos and ProdutosPedido are separate members of an order. NewLoad fills the second, so
  // nothing may appear under the first.
  EXPECT_EQ(doc.Count(pedido + "/c:Produtos"), 0);

  const std::string nota = pedido + "/c:NotasFiscais/c:NotaFiscal";
  EXPECT_EQ(doc.Count(nota), 1);
  EXPECT_EQ(doc.Text(nota + "/c:Numero"), "1234");
  EXPECT_EQ(doc.Text(nota + "/c:Valor"), "98765432109876543.21");
  EXPECT_EQ(doc.Text(nota + "/c:TipoOperacaoNotaFiscal"), "Saida");
  EXPECT_EQ(doc.Text(nota + "/c:Produtos/pd:Produto/pd:CodigoProduto"), "P-10");
  // The text checks above do not notice order. This one counts DataEmissao elements that come
  // after Chave under the same parent, so it gives 0 if the two are swapped.
  EXPECT_EQ(doc.Count(nota + "/c:Chave/following-sibling::c:DataEmissao"), 1);

  const std::string segundo = root + "/c:Pedidos/c:Pedido[2]";
  EXPECT_EQ(doc.Count(segundo + "/*"), 2);
  EXPECT_EQ(doc.Text(segundo + "/c:Protocolo"), "0");
}

TEST_F(CargasMessagesTest, LoadReadBackEqualsTheLoadWritten) {
  const std::unique_ptr<ws::CargaIntegracaoCompleta2> carga = NewLoad();
  const std::string xml = soap::WriteMessage(*carga);
  const auto read = ReadAs<ws::CargaIntegracaoCompleta2>(xml);
  ASSERT_TRUE(read);
  // Writing the copy again and comparing the text covers the members that were written without
  // listing them. A member the writer drops both times would leave the texts equal, so the values
  // below are also compared one by one.
  EXPECT_EQ(soap::WriteMessage(*read), xml);

  ASSERT_EQ(read->Pedidos().size(), 2u);
  const ws::Pedido7& pedido = *read->Pedidos()[0];
  EXPECT_EQ(pedido.PesoBruto()->NativeToXS(), "18250.125");
  EXPECT_EQ(pedido.Remetente()->RazaoSocial(), "Frigorífico São João Ltda");
  EXPECT_EQ(pedido.CNPJsDestinatariosNaoAutorizados(), (ws::ArrayOfstring{"44.555.666/0001-99", ""}));
  ASSERT_EQ(pedido.ProdutosPedido().size(), 2u);
  EXPECT_EQ(pedido.ProdutosPedido()[1]->DescricaoProduto(), "Coxa & sobrecoxa <IQF>");
  EXPECT_FALSE(pedido.ProdutosPedido()[1]->CodigoEAN_Specified());
  ASSERT_EQ(pedido.NotasFiscais().size(), 1u);
  const ws::NotaFiscal4& nota = *pedido.NotasFiscais()[0];
  EXPECT_EQ(*nota.DataEmissao(), soap::TXSDateTime("2026-12-16T08:30:00-03:00"));
  EXPECT_EQ(nota.Valor()->NativeToXS(), "98765432109876543.21");
  EXPECT_EQ(nota.TipoOperacaoNotaFiscal(), ws::TipoOperacaoNotaFiscal::Saida);
  ASSERT_EQ(nota.Produtos().size(), 1u);
  EXPECT_EQ(nota.Produtos()[0]->PesoUnitario()->NativeToXS(), "20.000");
  // An absent element has to stay distinguishable from a default value: NumeroPreCarga was never
  // written and is not specified, while the second order's Protocolo was written as 0 and is.
  EXPECT_FALSE(read->NumeroPreCarga_Specified());
  EXPECT_TRUE(read->Pedidos()[1]->Protocolo_Specified());
  EXPECT_FALSE(read->Pedidos()[1]->NotasFiscais_Specified());
}

TEST_F(CargasMessagesTest, EnvelopeOfProtocolsRoundTripsAndOwnsItsItems) {
  ws::RetornoOfArrayOfProtocolosVQbIXuKl2 retorno;
  // The items and the nested Remetente are allocated here and handed over as raw pointers, with no
  // delete in the test. Each item sets a different protocol number, so 902 must turn up in the
  // second one.
  auto* primeiro = new ws::Protocolos4();
  primeiro->SetprotocoloIntegracaoCarga(501);
  primeiro->SetRemetente(NewPessoa("Remetente", "1"));
  auto* segundo = new ws::Protocolos4();
  segundo->SetprotocoloIntegracaoPedido(902);
  retorno.SetObjeto({primeiro, segundo});
  const std::string xml = soap::WriteMessage(retorno);
  const XPathDocument doc = Parsed(xml);
  EXPECT_EQ(doc.Count("/r:RetornoOfArrayOfProtocolosVQbIXuKl/r:Objeto/c:Protocolos"), 2);
  EXPECT_EQ(doc.Text("/r:RetornoOfArrayOfProtocolosVQbIXuKl/r:Objeto/c:Protocolos[2]/c:protocoloIntegracaoPedido"),
            "902");
  const auto read = ReadAs<ws::RetornoOfArrayOfProtocolosVQbIXuKl2>(xml);
  ASSERT_TRUE(read);
  EXPECT_EQ(soap::WriteMessage(*read), xml);
}

}  // namespace
}  // namespace duvka::services::transport::test
