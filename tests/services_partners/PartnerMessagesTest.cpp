// The record types of the partner ports: how they are registered, what they
// write and what they read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "PartnerModules.h"
#include "ReadBack.h"
#include "RegistryLog.h"
#include "soap/XPathDocument.h"
#include "platform/soap/Namespaces.h"
#include "platform/soap/SoapReader.h"
#include "platform/soap/SoapWriter.h"
#include "platform/soap/TRemotableTypeRegistry.h"

namespace duvka::services::partners::test {
namespace {

using soap::RemClassRegistry;
using soap::test::XPathDocument;

const std::string kCepNs = "urn:ActionWebService";
const std::string kPamCardNs = "http://pamcard.invalid";

// RegisterPartners runs once before the first test, as the lookups and the reader depend on the
// types being in the registry.
class PartnerMessagesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterPartners(); }

  // Two prefixes are bound because the records come from two services. Fields of requestTO are
  // looked up without a prefix, since they are written in no namespace.
  static XPathDocument Written(const soap::TRemotable& message) {
    XPathDocument doc(soap::WriteMessage(message));
    doc.Prefix("c", kCepNs);
    doc.Prefix("p", kPamCardNs);
    return doc;
  }
};

// A record is found only by name and namespace together: the same CepStruct under
// urn:U_SDM-ISDMCep gives null. The results are compared by address, so the registry must point to
// the class's own description.
TEST_F(PartnerMessagesTest, RecordTypesAreRegisteredUnderTheirNamesAndNamespaces) {
  EXPECT_EQ(RemClassRegistry().FindClass("CepStruct", kCepNs), &WS_CEP::CepStruct::StaticClassInfo());
  EXPECT_EQ(RemClassRegistry().FindType("CepStructArray", kCepNs), &WS_CEP::CepStructArrayInfo());
  EXPECT_EQ(RemClassRegistry().FindClass("CepStruct", "urn:U_SDM-ISDMCep"), nullptr);
  EXPECT_EQ(RemClassRegistry().FindType("responseTO", kPamCardNs), &WS_PamCard::responseTOInfo());
  EXPECT_EQ(RemClassRegistry().FindClass("requestTO", kPamCardNs), &WS_PamCard::requestTO::StaticClassInfo());
  EXPECT_EQ(RemClassRegistry().FindClass("fieldTO", kPamCardNs), &WS_PamCard::fieldTO::StaticClassInfo());
  // The item name equals the member name, which is why the list appears in the message as repeated
  // fields elements.
  EXPECT_EQ(RemClassRegistry().ArrayItemName(WS_PamCard::requestTO::StaticClassInfo(), "fields"), "fields");
}

// The log is compared as text. For each namespace the test finds the first call that names it and
// requires the expected calls to follow directly, in order. It then counts the calls naming the
// namespace across the whole log, so an extra one further on is also noticed.
TEST_F(PartnerMessagesTest, RecordTypesAreRegisteredInOrderUnderTheirOwnNamesWithoutElementClass) {
  struct Case {
    std::string ns;
    std::vector<std::string> calls;  // from the first call naming the namespace
  };
  // Builds the expected line for a class: NFeStruct in urn:U_SDM becomes "RegisterXSClass
  // NFeStruct urn:U_SDM|NFeStruct||false|ocDefault". The empty part between the bars shows that no
  // separate external name was given.
  const auto cls = [](const std::string& ns, const std::string& name) {
    return "RegisterXSClass " + name + " " + ns + "|" + name + "||false|ocDefault";
  };
  const auto list = [](const std::string& ns, const std::string& name) {
    return "RegisterXSInfo " + name + " " + ns + "|" + name + "|";
  };
  const Case cases[] = {
      {"urn:U_SDM", {cls("urn:U_SDM", "NFeStruct"), list("urn:U_SDM", "NFeStructArray")}},
      {kCepNs, {cls(kCepNs, "CepStruct"), list(kCepNs, "CepStructArray")}},
      {kPamCardNs,
       {list(kPamCardNs, "responseTO"), cls(kPamCardNs, "requestTO"),
        "RegisterExternalPropName requestTO fields|arrayItemName=\"fields\"", cls(kPamCardNs, "fieldTO")}},
  };
  const std::vector<soap::RegistryCall>& log = RemClassRegistry().Calls();
  for (const Case& expected : cases) {
    SCOPED_TRACE(expected.ns);
    std::size_t first = 0, registrations = 0;
    while (first < log.size() && (log[first].arguments.empty() || log[first].arguments[0] != expected.ns)) ++first;
    // Adds 1 for a call whose first argument is the namespace; the test for empty arguments must
    // come first to keep the index valid. For the card service this gives 3, not 4, because
    // RegisterExternalPropName does not carry the namespace. That is why the expected side counts
    // only lines beginning with RegisterXS.
    for (const soap::RegistryCall& call : log) registrations += !call.arguments.empty() && call.arguments[0] == expected.ns;
    EXPECT_EQ(Described(log, first, first + expected.calls.size()), expected.calls);
    // Nothing more in the namespace: no element class anywhere.
    EXPECT_EQ(registrations, static_cast<std::size_t>(std::count_if(
                                 expected.calls.begin(), expected.calls.end(),
                                 [](const std::string& call) { return call.rfind("RegisterXS", 0) == 0; })));
  }
}

// The two results are plain strings with registered names of their own, not records. They sit in
// the common port namespace, so the search in the log goes by the type's name, and the second
// registration must come directly after the first.
TEST_F(PartnerMessagesTest, InvoiceDataResultsAreTextTypesOfTheirOwnNames) {
  const std::string ns = soap::PortNamespace();
  for (const soap::ScalarInfo* type : {&InvoiceCareServices1::ObterDadosNFeResultInfo(),
                                       &InvoiceCareServices1::ObterListagemNFeResultInfo()}) {
    SCOPED_TRACE(type->name);
    EXPECT_EQ(type->kind, soap::TypeKind::Scalar);
    EXPECT_EQ(type->value.kind, soap::ValueKind::String);
    EXPECT_EQ(RemClassRegistry().FindType(type->name, ns), type);
  }
  const std::vector<soap::RegistryCall>& log = RemClassRegistry().Calls();
  std::size_t first = 0;
  while (first < log.size() && log[first].subject != "ObterDadosNFeResult") ++first;
  EXPECT_EQ(Described(log, first, first + 2),
            (std::vector<std::string>{"RegisterXSInfo ObterDadosNFeResult " + ns + "|ObterDadosNFeResult|",
                                      "RegisterXSInfo ObterListagemNFeResult " + ns + "|ObterListagemNFeResult|"}));
}

// The type namespace is urn:U_SDM and the longer urn:U_SDM-ISDM must find nothing. Mixing them up
// would make the reader miss the class.
TEST_F(PartnerMessagesTest, ReceivedInvoiceRecordsLiveInTheirTypeNamespaceNotThePorts) {
  EXPECT_EQ(RemClassRegistry().FindClass("NFeStruct", "urn:U_SDM"), &WS_MDE::NFeStruct::StaticClassInfo());
  EXPECT_EQ(RemClassRegistry().FindType("NFeStructArray", "urn:U_SDM"), &WS_MDE::NFeStructArrayInfo());
  EXPECT_EQ(RemClassRegistry().FindClass("NFeStruct", "urn:U_SDM-ISDM"), nullptr);
}

// This record has no notion of an unset member. A new one still writes its fourteen elements, with
// 0 for the number and empty text for the string, unlike requestTO below, which writes nothing.
TEST_F(PartnerMessagesTest, EmptyNFeStructWritesAllFourteenMembers) {
  const WS_MDE::NFeStruct nota;
  XPathDocument doc(soap::WriteMessage(nota));
  doc.Prefix("u", "urn:U_SDM");
  ASSERT_TRUE(doc.Parsed());
  EXPECT_EQ(doc.Count("/u:NFeStruct/*"), 14);
  EXPECT_EQ(doc.Text("/u:NFeStruct/u:nnf"), "0");
  EXPECT_EQ(doc.Text("/u:NFeStruct/u:email"), "");
}

// The accented name checks that text survives both writing and reading, and the 44-digit key must
// stay text, being far too long for an integer.
TEST_F(PartnerMessagesTest, NFeStructRoundTrips) {
  WS_MDE::NFeStruct nota;
  nota.Setchave("35200114200166000187550010000000046550000046");
  nota.Setnnf(46);
  nota.Seteventos(2);
  nota.Setnomedestinatario("Frigorífico São João");
  const std::unique_ptr<soap::TRemotable> read = soap::ReadMessage(soap::WriteMessage(nota));
  const auto* typed = dynamic_cast<const WS_MDE::NFeStruct*>(read.get());
  ASSERT_NE(typed, nullptr);
  EXPECT_EQ(typed->chave(), "35200114200166000187550010000000046550000046");
  EXPECT_EQ(typed->nnf(), 46);
  EXPECT_EQ(typed->eventos(), 2);
  EXPECT_EQ(typed->nomedestinatario(), "Frigorífico São João");
}

TEST_F(PartnerMessagesTest, EmptyCepStructWritesAllSixMembers) {
  const WS_CEP::CepStruct cep;
  const XPathDocument doc = Written(cep);
  ASSERT_TRUE(doc.Parsed());
  EXPECT_EQ(doc.Count("/c:CepStruct/*"), 6);
  // The chain of following-sibling steps matches only if the six elements stand in this order. It
  // ends at the single bairro element, hence the count of 1.
  EXPECT_EQ(doc.Count("/c:CepStruct/c:cod_munic[1]/following-sibling::c:cep/following-sibling::c:endereco"
                      "/following-sibling::c:uf/following-sibling::c:nome_munic/following-sibling::c:bairro"),
            1);
  // Searching by local name finds a nil attribute whatever its prefix, at any depth.
  EXPECT_EQ(doc.Count("//@*[local-name()='nil']"), 0);
}

// The address contains an ampersand and angle brackets, which XML reserves. They must be escaped
// on writing and restored on reading, or the message would not parse or the text would change.
TEST_F(PartnerMessagesTest, CepStructRoundTrips) {
  WS_CEP::CepStruct cep;
  cep.Setcod_munic("4205407");
  cep.Setcep("88010-000");
  cep.Setendereco("Rua Conselheiro Mafra & Travessa <1>");
  cep.Setuf("SC");
  cep.Setnome_munic("Florianópolis");
  cep.Setbairro("Centro");
  EXPECT_EQ(Written(cep).Text("/c:CepStruct/c:nome_munic"), "Florianópolis");
  const auto read = ReadBack(cep);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->cod_munic(), "4205407");
  EXPECT_EQ(read->endereco(), "Rua Conselheiro Mafra & Travessa <1>");
  EXPECT_EQ(read->nome_munic(), "Florianópolis");
  EXPECT_EQ(read->bairro(), "Centro");
}

// The root element is written once with nothing inside, neither elements nor text, because a
// requestTO leaves out members that were not assigned.
TEST_F(PartnerMessagesTest, NewRequestWritesNothing) {
  const WS_PamCard::requestTO request;
  const XPathDocument doc = Written(request);
  ASSERT_TRUE(doc.Parsed());
  EXPECT_EQ(doc.Count("/p:requestTO"), 1);
  EXPECT_EQ(doc.Count("/p:requestTO/node()"), 0);
}

// Only the root is in the service's namespace; its children have none, and the list has no wrapper
// around it. The second field is given a key but no value, so its value element must be missing.
TEST_F(PartnerMessagesTest, RequestFieldsAreARunOfUnqualifiedFieldsElements) {
  WS_PamCard::requestTO request;
  request.Setcontext("FindCard");
  auto* first = new WS_PamCard::fieldTO;
  first->Setkey("viagem.cartao.numero");
  first->Setvalue("1234");
  auto* second = new WS_PamCard::fieldTO;
  second->Setkey("viagem.contratante.documento.numero");
  request.Setfields({first, second});
  const XPathDocument doc = Written(request);
  EXPECT_EQ(doc.Text("/p:requestTO/context"), "FindCard");
  EXPECT_EQ(doc.Count("/p:requestTO/fields"), 2);
  EXPECT_EQ(doc.Count("/p:requestTO/*[namespace-uri() != '']"), 0);
  EXPECT_EQ(doc.Text("/p:requestTO/fields[1]/key"), "viagem.cartao.numero");
  EXPECT_EQ(doc.Text("/p:requestTO/fields[1]/value"), "1234");
  EXPECT_EQ(doc.Count("/p:requestTO/fields[2]/value"), 0);

  const auto read = ReadBack(request);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->context(), "FindCard");
  ASSERT_EQ(read->fields().size(), 2u);
  EXPECT_EQ(read->fields()[1]->key(), "viagem.contratante.documento.numero");
  // The missing element must be read as not specified, while the first field, which had a value,
  // is specified. A caller can thus tell no value from an empty one.
  EXPECT_FALSE(read->fields()[1]->value_Specified());
  EXPECT_TRUE(read->fields()[0]->value_Specified());
}

// Assigning a list sets the flag even when the list is empty. Since items are written without a
// wrapper, an empty list leaves no trace in the message, and the receiver sees the same as if it
// had never been set.
TEST_F(PartnerMessagesTest, EmptyFieldListIsSpecifiedButWritesNoItems) {
  WS_PamCard::requestTO request;
  request.Setfields({});
  EXPECT_TRUE(request.fields_Specified());
  EXPECT_FALSE(request.context_Specified());
  EXPECT_EQ(Written(request).Count("/p:requestTO/fields"), 0);
}

}  // namespace
}  // namespace duvka::services::partners::test
