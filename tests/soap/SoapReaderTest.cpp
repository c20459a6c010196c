// Reading messages back: round trips, flags of what was present, encodings,
// and the documents the reader refuses.
#include <gtest/gtest.h>

#include "SoapTestModule.h"
#include "platform/soap/Namespaces.h"
#include "platform/soap/SoapError.h"
#include "platform/soap/SoapReader.h"
#include "platform/soap/SoapWriter.h"
#include "platform/soap/XMLDocument.h"

namespace duvka::soap::test {
namespace {

// The fixture registers the test messages before each test, since the reader picks the class to
// build from the registry.
class SoapReaderTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterTestMessages(); }

  // Ownership moves to the typed pointer only if the cast succeeds. Otherwise the message is freed
  // by its first owner and the result is null, which the callers catch with ASSERT_TRUE.
  template <typename T>
  static std::unique_ptr<T> Read(const std::string& xml) {
    std::unique_ptr<TRemotable> read = ReadMessage(xml);
    T* typed = dynamic_cast<T*>(read.get());
    if (typed) read.release();
    return std::unique_ptr<T>(typed);
  }

  static std::string Carga(const std::string& ns) { return DataContractNamespace(ns); }
};

// The values sit where a conversion would show: markup characters, an empty string among the
// items, the largest 32-bit integer, a total beyond 32 bits, a tiny exponent and a byte above 127.
// Dates and decimals are compared as text, so neither the offset nor a digit may be lost.
TEST_F(SoapReaderTest, RoundTripKeepsValuesAndFlags) {
  Envio2 envio;
  auto* detalhe = new Detalhe2();
  detalhe->SetCodigo("D<1>");
  detalhe->SetItens({"um", ""});
  detalhe->SetLivre(std::string("texto livre"));
  detalhe->SetMarcas({Situacao::Em_Analise, Situacao::Concluida});
  detalhe->SetQuantidades({-1, 0, 2147483647});
  detalhe->SetTotal(1234567890123LL);
  detalhe->SetValor(-2.5e-300);
  detalhe->Setarquivo({1, 2, 3, 254});
  // An empty byte array that was set must come back as present and empty, not as absent.
  detalhe->Setcorpo({});
  detalhe->Setsituacao(Situacao::Concluida);
  detalhe->Setdefault(true);
  envio.SetDetalhe(detalhe);
  envio.SetPrazo(new TXSDateTime("2026-12-16T23:59:59.999-03:00"));
  auto* reserva = new Carga3();
  reserva->SetPeso(new TXSDecimal("-0.000000000000000000000000001"));
  envio.SetReservas({reserva});

  const auto read = Read<Envio2>(WriteMessage(envio));
  ASSERT_TRUE(read);
  // Never set on the message written, so reading must leave the flag down.
  EXPECT_FALSE(read->Carga_Specified());
  EXPECT_TRUE(read->Prazo_Specified());
  EXPECT_EQ(read->Prazo()->NativeToXS(), "2026-12-16T23:59:59.999-03:00");
  ASSERT_EQ(read->Reservas().size(), 1u);
  EXPECT_EQ(read->Reservas()[0]->Peso()->NativeToXS(), "-0.000000000000000000000000001");
  EXPECT_FALSE(read->Reservas()[0]->Numero_Specified());
  const Detalhe2& lido = *read->Detalhe();
  EXPECT_EQ(lido.Codigo(), "D<1>");
  EXPECT_EQ(lido.Itens(), (ArrayOfstring{"um", ""}));
  EXPECT_EQ(lido.Livre(), Variant(std::string("texto livre")));
  EXPECT_EQ(lido.Marcas(), (ArrayOfSituacao{Situacao::Em_Analise, Situacao::Concluida}));
  EXPECT_EQ(lido.Quantidades(), (ArrayOfint{-1, 0, 2147483647}));
  EXPECT_EQ(lido.Total(), 1234567890123LL);
  EXPECT_EQ(lido.Valor(), -2.5e-300);
  EXPECT_EQ(lido.arquivo(), (TByteDynArray{1, 2, 3, 254}));
  EXPECT_TRUE(lido.corpo_Specified());
  EXPECT_TRUE(lido.corpo().empty());
  EXPECT_EQ(lido.situacao(), Situacao::Concluida);
  EXPECT_TRUE(lido.default_());
}

// The value has no declared type, so the document must carry it. 1 << 40 does not fit 32 bits and
// has to return as the 64-bit alternative, and the empty variant must stay empty. The index in the
// failure text tells which alternative was tried.
TEST_F(SoapReaderTest, AnyTypeValuesKeepTheirXmlSchemaType) {
  for (const Variant& value : {Variant(true), Variant(std::int32_t{-7}), Variant(std::int64_t{1} << 40),
                               Variant(1.5), Variant(std::string("x")), Variant()}) {
    Detalhe2 detalhe;
    detalhe.SetLivre(value);
    const auto read = Read<Detalhe2>(WriteMessage(detalhe));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Livre(), value) << value.index();
  }
}

// The same root name gives Carga4 in one namespace and Carga3 in the other. Blanks around a number
// are ignored, so " 42 " reads as 42, and a root marked nil is a valid document that yields no
// message.
TEST_F(SoapReaderTest, ReadsTheClassRegisteredForTheRootNameAndNamespace) {
  const std::string resumo = "<Carga xmlns='" + Carga("Test.Carga.Resumo") + "'><Codigo> 42 </Codigo></Carga>";
  const auto read = ReadMessage(resumo);
  ASSERT_NE(dynamic_cast<Carga4*>(read.get()), nullptr);
  EXPECT_EQ(static_cast<Carga4&>(*read).Codigo(), 42);
  EXPECT_NE(dynamic_cast<Carga3*>(ReadMessage("<Carga xmlns='" + Carga("Test.Carga") + "'/>").get()), nullptr);
  EXPECT_EQ(ReadMessage("<Carga xmlns='" + Carga("Test.Carga") + "' xmlns:i='http://www.w3.org/2001/XMLSchema-instance' i:nil='true'/>"),
            nullptr);
}

TEST_F(SoapReaderTest, SkipsUnknownAndMisqualifiedElements) {
  // Three wrong values precede the right one: a Numero inside an unknown element, one from another
  // namespace and one without any. Extra must be skipped with its whole content, or the inner
  // c:Numero would count.
  const std::string xml = "<c:Carga xmlns:c='" + Carga("Test.Carga") + "' xmlns:o='urn:other'>"
                          "<c:Extra><c:Numero>no</c:Numero></c:Extra><o:Numero>no</o:Numero>"
                          "<Numero>no</Numero><c:Numero>sim</c:Numero></c:Carga>";
  const auto read = Read<Carga3>(xml);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Numero(), "sim");
  EXPECT_FALSE(read->Peso_Specified());
}

// The bytes E7 and E3 are single Latin-1 letters; after reading, each is the two-byte UTF-8 form,
// C3 A7 and C3 A3.
TEST_F(SoapReaderTest, ReadsDeclaredEncodings) {
  const std::string latin1 = "<?xml version='1.0' encoding='ISO-8859-1'?><Carga xmlns='" + Carga("Test.Carga") +
                             "'><Numero>A\xE7\xE3o</Numero></Carga>";
  const auto read = Read<Carga3>(latin1);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Numero(), "A\xC3\xA7\xC3\xA3o");
}

TEST_F(SoapReaderTest, NestingIsLimited) {
  // Only the outermost element is No and declares the namespace, which the inner ones inherit. For
  // 3 levels the result is one No around two nested Filho.
  const auto nested = [](int levels) {
    std::string xml;
    for (int i = 0; i < levels; ++i) xml += i == 0 ? "<No xmlns='" + DataContractNamespace("Test.Carga") + "'>" : "<Filho>";
    for (int i = levels - 1; i >= 0; --i) xml += i == 0 ? "</No>" : "</Filho>";
    return xml;
  };
  const auto read = Read<No2>(nested(kMaxReadDepth));
  ASSERT_TRUE(read);
  // Counting starts at 1 for the root, so the chain must be exactly as long as the limit. One
  // level more is refused.
  int depth = 1;
  for (const No2* at = read.get(); at->Filho(); at = at->Filho()) ++depth;
  EXPECT_EQ(depth, kMaxReadDepth);
  EXPECT_THROW(ReadMessage(nested(kMaxReadDepth + 1)), SoapError);
  EXPECT_THROW(ReadMessage(nested(5000)), SoapError);
}

TEST_F(SoapReaderTest, RefusesDocumentTypesEntitiesAndMalformedInput) {
  const std::string ns = DataContractNamespace("Test.Carga");
  // The list covers external and internal entities, an external document type, an undeclared
  // entity, a mismatched end tag and empty input. The last entry is well formed, so its refusal
  // rests on the root element alone.
  const std::string refused[] = {
      "<!DOCTYPE Carga [<!ENTITY x SYSTEM 'file:///etc/passwd'>]><Carga xmlns='" + ns + "'><Numero>&x;</Numero></Carga>",
      "<!DOCTYPE Carga SYSTEM 'http://127.0.0.1:9/x.dtd'><Carga xmlns='" + ns + "'/>",
      "<!DOCTYPE a [<!ENTITY a 'aaaaaaaaaa'><!ENTITY b '&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;'>]><Carga xmlns='" + ns +
          "'><Numero>&b;</Numero></Carga>",
      "<Carga xmlns='" + ns + "'><Numero>&undeclared;</Numero></Carga>",
      "<Carga xmlns='" + ns + "'><Numero>1</Carga>",
      "",
      "<Desconhecido/>",
  };
  for (const std::string& xml : refused) EXPECT_THROW(ReadMessage(xml), SoapError) << xml;
  // XML documents held by messages are read the same way.
  for (const std::string& xml : {refused[0], refused[1], refused[2], refused[4]})
    EXPECT_THROW(LoadXMLData(xml), SoapError) << xml;
}

// Each value is wrong in its own way: a decimal comma, an integer one above the 32-bit maximum, an
// element where text belongs, and a day February does not have. The error names the C++ class and
// member, so Carga3.Peso is expected although the element is called Carga.
TEST_F(SoapReaderTest, RefusesValuesOutsideTheirTypeNamingTheMember) {
  const std::string ns = DataContractNamespace("Test.Carga");
  const struct {
    std::string xml;
    const char* member;
  } cases[] = {
      {"<Carga xmlns='" + ns + "'><Peso>1,5</Peso></Carga>", "Carga3.Peso"},
      {"<No xmlns='" + ns + "'><Valor>2147483648</Valor></No>", "No2.Valor"},
      {"<No xmlns='" + ns + "'><Valor><x/></Valor></No>", "No2.Valor"},
      {"<Reserva xmlns='" + ns + "'><Data>2026-02-30T00:00:00</Data></Reserva>", "Reserva2.Data"},
  };
  for (const auto& c : cases) {
    try {
      ReadMessage(c.xml);
      ADD_FAILURE() << c.xml;
    } catch (const SoapError& error) {
      EXPECT_NE(std::string(error.what()).find(c.member), std::string::npos) << error.what();
    }
  }
  const std::string partner = "http://partner.example/service.asmx";
  // Concluida is the enumerator's C++ name, and this text is not accepted as its XML value.
  EXPECT_THROW(ReadMessage("<Detalhe xmlns='" + partner + "'><situacao>Concluida</situacao></Detalhe>"), SoapError);
  EXPECT_THROW(ReadMessage("<Detalhe xmlns='" + partner + "'><arquivo>A=B=</arquivo></Detalhe>"), SoapError);
  // The type is called int but its prefix leads to urn:t, so it is not the XML Schema type; the
  // namespace counts as well as the local name.
  EXPECT_THROW(ReadMessage("<Detalhe xmlns='" + partner + "' xmlns:i='http://www.w3.org/2001/XMLSchema-instance' "
                           "xmlns:t='urn:t'><Livre i:type='t:int'>1</Livre></Detalhe>"),
               SoapError);
}

}  // namespace
}  // namespace duvka::soap::test
