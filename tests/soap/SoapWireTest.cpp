// What the writer puts on the wire, checked by reading its output with XPath.
#include <gtest/gtest.h>

#include <memory>

#include "SoapTestModule.h"
#include "XPathDocument.h"
#include "platform/soap/Namespaces.h"
#include "platform/soap/SoapError.h"
#include "platform/soap/SoapReader.h"
#include "platform/soap/SoapWriter.h"
#include "platform/soap/XMLDocument.h"

namespace duvka::soap::test {
namespace {

class SoapWireTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterTestMessages(); }

  // XPath matches by namespace, not by the prefixes the writer chose, so each namespace a test
  // asks about is bound here to a prefix of its own. An unprefixed name in an expression matches
  // only elements without a namespace.
  static XPathDocument Written(const TRemotable& message) {
    XPathDocument doc(WriteMessage(message));
    doc.Prefix("c", DataContractNamespace("Test.Carga"));
    doc.Prefix("e", DataContractNamespace("Test.Enumeradores"));
    doc.Prefix("r", DataContractNamespace("DAZ.WebService"));
    doc.Prefix("a", SerializationArraysNamespace());
    doc.Prefix("m", MessageNamespace());
    doc.Prefix("p", "http://partner.example/service.asmx");
    doc.Prefix("xsd", "http://www.w3.org/2001/XMLSchema");
    return doc;
  }
};

TEST_F(SoapWireTest, RequiredMembersAreWrittenEvenWhenNeverSet) {
  Reserva2 reserva;
  const XPathDocument doc = Written(reserva);
  ASSERT_TRUE(doc.Parsed());
  // The three are Cliente and Observacao as nil and Quantidade as 0.
  EXPECT_EQ(doc.Count("/c:Reserva/*"), 3);
  EXPECT_EQ(doc.Count("/c:Reserva/c:Cliente[@xsi:nil='true']"), 1);
  EXPECT_EQ(doc.Count("/c:Reserva/c:Observacao[@xsi:nil='true']"), 1);
  EXPECT_EQ(doc.Text("/c:Reserva/c:Quantidade"), "0");
  EXPECT_EQ(doc.Count("/c:Reserva/c:Data"), 0) << "a required date-time without value and not nillable is left out";

  reserva.SetObservacao("entregar");
  reserva.SetData(new TXSDateTime("2026-12-16T08:00:00Z"));
  const XPathDocument set = Written(reserva);
  EXPECT_EQ(set.Text("/c:Reserva/c:Observacao"), "entregar");
  EXPECT_EQ(set.Count("/c:Reserva/c:Observacao/@xsi:nil"), 0);
  EXPECT_EQ(set.Text("/c:Reserva/c:Data"), "2026-12-16T08:00:00Z");
  // Data was set last but takes second place, so the position comes from the type's member order
  // and not from the order of the calls.
  EXPECT_EQ(set.Text("name(/c:Reserva/*[2])"), set.Text("name(/c:Reserva/c:Data)"));
}

// The same empty text has two shapes: a required member turns it into nil, an optional one into an
// element without content.
TEST_F(SoapWireTest, EmptyStringIsNilWhenRequiredAndEmptyElementWhenOptional) {
  Reserva2 reserva;
  reserva.SetObservacao("");
  Carga3 carga;
  carga.SetNumero("");
  EXPECT_EQ(Written(reserva).Count("/c:Reserva/c:Observacao[@xsi:nil='true']"), 1);
  const XPathDocument doc = Written(carga);
  // The count is needed beside the text check below, because the text of a missing element is
  // empty as well.
  EXPECT_EQ(doc.Count("/c:Carga/c:Numero"), 1);
  EXPECT_EQ(doc.Count("/c:Carga/c:Numero/@xsi:nil"), 0);
  EXPECT_EQ(doc.Text("/c:Carga/c:Numero"), "");
}

TEST_F(SoapWireTest, ArraysAreWrappersOfNamedItemsInTheArrayNamespace) {
  RetornoOfArrayOfCargaTest2 retorno;
  auto* primeira = new Carga3();
  primeira->SetNumero("C-1");
  primeira->SetPeso(new TXSDecimal("1500.250"));
  // Three different items: a filled one, a null pointer and an object with nothing set. Null keeps
  // its place as a nil item, so the positions of the others do not shift; the object with nothing
  // set becomes an element without children.
  retorno.SetObjeto({primeira, nullptr, new Carga3()});
  const XPathDocument doc = Written(retorno);
  EXPECT_EQ(doc.Count("/r:RetornoOfArrayOfCargaTest/r:Objeto/c:Carga"), 3);
  EXPECT_EQ(doc.Text("/r:RetornoOfArrayOfCargaTest/r:Objeto/c:Carga[1]/c:Numero"), "C-1");
  EXPECT_EQ(doc.Text("/r:RetornoOfArrayOfCargaTest/r:Objeto/c:Carga[1]/c:Peso"), "1500.250");
  EXPECT_EQ(doc.Count("/r:RetornoOfArrayOfCargaTest/r:Objeto/c:Carga[2][@xsi:nil='true']"), 1);
  EXPECT_EQ(doc.Count("/r:RetornoOfArrayOfCargaTest/r:Objeto/c:Carga[3]/*"), 0);

  // An empty array gives a nil wrapper, not a wrapper without items.
  retorno.SetObjeto({});
  EXPECT_EQ(Written(retorno).Count("/r:RetornoOfArrayOfCargaTest/r:Objeto[@xsi:nil='true']"), 1);
}

TEST_F(SoapWireTest, EveryMarkAndScalarKindHasItsShape) {
  Detalhe2 detalhe;
  detalhe.SetCodigo("D&1");
  detalhe.SetItens({"um", "dois"});
  // This is 2^53 + 1, the first whole number a double cannot hold, so a detour through floating
  // point would show as a changed last digit.
  detalhe.SetLivre(std::int64_t{9007199254740993});
  detalhe.SetMarcas({Situacao::Concluida, Situacao::Em_Analise});
  detalhe.SetQuantidades({});
  // The smallest 64-bit value is written as a subtraction because 9223372036854775808 does not fit
  // a long long before the minus is applied.
  detalhe.SetTotal(-9223372036854775807LL - 1);
  detalhe.SetValor(0.1);
  // The bytes 00 FF 41 split into the six-bit groups 0, 15, 61 and 1, which base64 writes as
  // "AP9B".
  detalhe.Setarquivo({0, 255, 'A'});
  detalhe.Setcorpo({'M', 'a', 'n'});
  detalhe.Setsituacao(Situacao::Pendente);
  detalhe.Setdefault(false);
  const XPathDocument doc = Written(detalhe);
  // Codigo is written as an attribute and so must not appear as a child too. The parser has
  // already undone the escaping of the ampersand.
  EXPECT_EQ(doc.Text("/p:Detalhe/@Codigo"), "D&1");
  EXPECT_EQ(doc.Count("/p:Detalhe/p:Codigo"), 0);
  EXPECT_EQ(doc.Count("/p:Detalhe/Itens"), 2) << "unbounded and unqualified: a run of elements without namespace";
  EXPECT_EQ(doc.Text("/p:Detalhe/Itens[2]"), "dois");
  EXPECT_EQ(doc.Text("/p:Detalhe/p:Livre"), "9007199254740993");
  // The attribute's value is compared as plain text, so this check, unlike the element paths,
  // depends on the writer using the prefix xsd.
  EXPECT_EQ(doc.Count("/p:Detalhe/p:Livre[@xsi:type='xsd:long']"), 1);
  // The wire carries the accented names, which differ from the C++ enumerator names.
  EXPECT_EQ(doc.Text("/p:Detalhe/p:Marcas/e:Situacao[1]"), "Concluída");
  EXPECT_EQ(doc.Text("/p:Detalhe/p:Marcas/e:Situacao[2]"), "Em_Análise");
  EXPECT_EQ(doc.Count("/p:Detalhe/p:Quantidades[@xsi:nil='true']"), 1);
  EXPECT_EQ(doc.Text("/p:Detalhe/p:Total"), "-9223372036854775808");
  EXPECT_EQ(doc.Text("/p:Detalhe/p:Valor"), "0.1");
  EXPECT_EQ(doc.Text("/p:Detalhe/p:arquivo"), "AP9B");
  EXPECT_EQ(doc.Text("/p:Detalhe/p:corpo"), "TWFu");
  EXPECT_EQ(doc.Text("/p:Detalhe/p:situacao"), "Pendente");
  EXPECT_EQ(doc.Text("/p:Detalhe/p:default"), "false");
}

// A member's element takes the namespace of the type that declares it, and the elements inside it
// that of their own type. Detalhe is thus in c, its Quantidades in p, and the int items in the
// arrays namespace.
TEST_F(SoapWireTest, NestedMessagesAreQualifiedByTheirOwnNamespace) {
  Envio2 envio;
  auto* detalhe = new Detalhe2();
  detalhe->SetQuantidades({3, 4});
  envio.SetDetalhe(detalhe);
  envio.SetCarga(nullptr);
  const XPathDocument doc = Written(envio);
  EXPECT_EQ(doc.Count("/c:Envio/c:Carga[@xsi:nil='true']"), 1);
  EXPECT_EQ(doc.Count("/c:Envio/c:Detalhe/p:Quantidades/a:int"), 2);
  EXPECT_EQ(doc.Text("/c:Envio/c:Detalhe/p:Quantidades/a:int[2]"), "4");
  // Prazo and Reservas were never set and leave no trace, whereas Carga above was set to null and
  // is written as nil.
  EXPECT_EQ(doc.Count("/c:Envio/c:Prazo"), 0);
  EXPECT_EQ(doc.Count("/c:Envio/c:Reservas"), 0);
}

TEST_F(SoapWireTest, NilRootAndExplicitElementName) {
  // With a null message there is no object to take a name from, so the element name and namespace
  // have to be passed in.
  XPathDocument nil(WriteMessage(nullptr, "AdicionarCargaResult", "urn:porto"));
  nil.Prefix("u", "urn:porto");
  EXPECT_EQ(nil.Count("/u:AdicionarCargaResult[@xsi:nil='true']"), 1);
}

TEST_F(SoapWireTest, RefusesWhatXmlCannotCarryOrTheRegistryDoesNotKnow) {
  Carga3 carga;
  // The literal is split because a hex escape takes every hex digit that follows: "\x01b" would be
  // the single character 1B.
  carga.SetNumero(std::string("a\x01") + "b");
  EXPECT_THROW(WriteMessage(carga), SoapError);
  // C3 opens a two-byte UTF-8 sequence, but 28 is not a continuation byte.
  carga.SetNumero("\xC3\x28");
  EXPECT_THROW(WriteMessage(carga), SoapError);
  Detalhe2 detalhe;
  // The cast makes a value that has no name to write, and the writer throws instead of putting out
  // the number.
  detalhe.Setsituacao(static_cast<Situacao>(7));
  EXPECT_THROW(WriteMessage(detalhe), SoapError);
  EXPECT_THROW(WriteMessage(carga, TRemotableTypeRegistry()), SoapError);
}

TEST_F(SoapWireTest, XmlDocumentsAreWrittenInsideTheirMemberOrInTheReferencedElementsPlace) {
  Anexo2 anexo;
  // Members never set write nothing at all, not even white space, since node() counts text as
  // well.
  EXPECT_EQ(Written(anexo).Count("/p:Anexo/node()"), 0);

  anexo.SetConteudo(LoadXMLData("<?xml version='1.0'?><nota xmlns='urn:nota'><chave>35</chave></nota>"));
  // The schema document becomes a direct child of Anexo with no member element around it, while
  // Conteudo keeps its own element around the nota.
  anexo.Setschema(LoadXMLData("<xsd:schema xmlns:xsd='http://www.w3.org/2001/XMLSchema' id='Notas'/>"));
  XPathDocument doc = Written(anexo);
  doc.Prefix("n", "urn:nota");
  EXPECT_EQ(doc.Text("/p:Anexo/p:Conteudo/n:nota/n:chave"), "35");
  EXPECT_EQ(doc.Text("/p:Anexo/xsd:schema/@id"), "Notas");
  EXPECT_EQ(doc.Count("/p:Anexo/*"), 2);

  // No class is passed, so the reader picks one from the root element; the cast then checks that
  // it was Anexo2.
  std::unique_ptr<TRemotable> read = ReadMessage(WriteMessage(anexo));
  const auto* back = dynamic_cast<const Anexo2*>(read.get());
  ASSERT_NE(back, nullptr);
  ASSERT_TRUE(back->Conteudo() && back->schema());
  // The member is a complete document of its own, so its paths start at nota and the prefix has to
  // be bound again.
  XPathDocument conteudo(back->Conteudo()->XML());
  conteudo.Prefix("n", "urn:nota");
  EXPECT_EQ(conteudo.Text("/n:nota/n:chave"), "35");
  // Matching by local name avoids binding a prefix on the temporary document, which knows only
  // xsi.
  EXPECT_EQ(XPathDocument(back->schema()->XML()).Text("/*[local-name()='schema']/@id"), "Notas");

  // Null assigned after a value counts as set and gives nil, unlike the untouched member at the
  // start of the test.
  anexo.SetConteudo(nullptr);
  EXPECT_EQ(Written(anexo).Count("/p:Anexo/p:Conteudo[@xsi:nil='true']"), 1);
}

}  // namespace
}  // namespace duvka::soap::test
