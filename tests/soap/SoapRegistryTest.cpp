// What a module's initialization leaves in the registries, the lookups over
// them, the duplicate rule and the run-once guard.
#include <gtest/gtest.h>

#include <algorithm>

#include "SoapTestModule.h"
#include "platform/soap/Namespaces.h"
#include "platform/soap/SoapError.h"
#include "platform/soap/TInvokableClassRegistry.h"
#include "platform/soap/TRemotableTypeRegistry.h"

namespace duvka::soap::test {
namespace {

// SetUp runs before each test, but the static in RegisterTestMessages lets the initialization
// through only once per process. The tests therefore share the global registries, and each can
// also run alone and find them filled.
class SoapRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterTestMessages(); }
};

TEST_F(SoapRegistryTest, PortCarriesNamespaceActionOptionsAndOperations) {
  const InterfaceEntry* port = InvRegistry().Interface(ICargasTeste::StaticInterfaceInfo());
  ASSERT_NE(port, nullptr);
  EXPECT_EQ(port->ns, PortNamespace());
  EXPECT_EQ(port->wsdlEncoding, "utf-8");
  EXPECT_EQ(port->invokeOptions, ioDocument);
  // The action is built per operation: the port's namespace, the interface name, a slash and the
  // name passed in.
  EXPECT_EQ(InvRegistry().SOAPAction(ICargasTeste::StaticInterfaceInfo(), "FecharCarga"),
            PortNamespace() + "ICargasTeste/FecharCarga");
  EXPECT_EQ(InvRegistry().InterfaceByName("ICargasTeste"), port);

  const MethodEntry* adicionar = port->Method("AdicionarCarga");
  ASSERT_NE(adicionar, nullptr);
  EXPECT_EQ(adicionar->attributes.returnName, "AdicionarCargaResult");
  // The marks are bits, so the return value must carry exactly these two together; an extra bit
  // fails the comparison as well.
  EXPECT_EQ(adicionar->returnMarks, kOptional | kNillable);
  struct Expected {
    const char* name;
    std::string ns;
    const char* item;
    int marks;
  };
  // One row per registered parameter, in order. The last row is the return value, which the
  // registry keeps in the same list under returnName, so four arguments give five entries.
  const Expected expected[] = {
      {"carga", DataContractNamespace("Test.Carga"), "", kNillable},
      {"codigos", SerializationArraysNamespace(), "int", kNillable},
      {"situacao", DataContractNamespace("Test.Enumeradores"), "", 0},
      {"observacao", "", "", kNillable},
      {"AdicionarCargaResult", DataContractNamespace("DAZ.WebService"), "", kNillable},
  };
  // The sizes have to match before the loop, which indexes params by the length of this table.
  ASSERT_EQ(adicionar->params.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const ParamEntry& param = adicionar->params[i];
    EXPECT_EQ(param.name, expected[i].name);
    EXPECT_EQ(param.attributes.ns, expected[i].ns) << param.name;
    EXPECT_EQ(param.attributes.arrayItemName, expected[i].item) << param.name;
    EXPECT_EQ(param.marks, expected[i].marks) << param.name;
  }
}

TEST_F(SoapRegistryTest, PartnerPortHasItsSettingNamespaceAnEmptyActionAndNoMethodInfo) {
  const InterfaceEntry* port = InvRegistry().Interface(IParceiro::StaticInterfaceInfo());
  ASSERT_NE(port, nullptr);
  EXPECT_EQ(port->ns, "http://partner.example/service.asmx");
  // The flag tells an action registered as empty from one never registered, since the action text
  // alone would look the same.
  EXPECT_TRUE(port->hasDefaultSOAPAction);
  EXPECT_EQ(InvRegistry().SOAPAction(IParceiro::StaticInterfaceInfo(), "Consultar"), "");
  EXPECT_EQ(port->invokeOptions, 0u);
  // The registry holds no method entries for this port, yet the static interface info still lists
  // its operation and parameter names, so the two sources must not be taken for one another.
  EXPECT_TRUE(port->methods.empty());
  ASSERT_EQ(IParceiro::StaticInterfaceInfo().operations.size(), 1u);
  EXPECT_EQ(IParceiro::StaticInterfaceInfo().operations[0].parameters[0], "Login");
}

// A class is found by the exact pair of XML name and namespace. The parent namespace "Test"
// matches nothing, although two longer namespaces begin with it.
TEST_F(SoapRegistryTest, EqualXmlNamesInTwoNamespacesAreTwoTypes) {
  const TRemotableTypeRegistry& types = RemClassRegistry();
  EXPECT_EQ(types.FindClass("Carga", DataContractNamespace("Test.Carga")), &Carga3::StaticClassInfo());
  EXPECT_EQ(types.FindClass("Carga", DataContractNamespace("Test.Carga.Resumo")), &Carga4::StaticClassInfo());
  EXPECT_EQ(types.FindClass("Carga", DataContractNamespace("Test")), nullptr);
  // The reverse lookup works for Carga2 too, although the forward lookup of the same name and
  // namespace answers Carga4. Several classes may share an XML name, but only one of them is found
  // by it.
  EXPECT_EQ(types.XmlNameOf(Carga2::StaticClassInfo())->name, "Carga");
  EXPECT_EQ(types.XmlNameOf(Carga2::StaticClassInfo())->ns, DataContractNamespace("Test.Carga.Resumo"));
  EXPECT_EQ(types.FindType("StreamBody", MessageNamespace()), &StreamBodyInfo());
  // The item name belongs to the pair of class and property, so Detalhe has none for Marcas even
  // though Detalhe2 does; a missing entry reads as empty text.
  EXPECT_EQ(types.ArrayItemName(Detalhe2::StaticClassInfo(), "Marcas"), "Situacao");
  EXPECT_EQ(types.ArrayItemName(Detalhe::StaticClassInfo(), "Marcas"), "");
}

TEST_F(SoapRegistryTest, TypeClassIsRegisteredBeforeItsElementClass) {
  const auto& calls = RemClassRegistry().Calls();
  // Yields the first matching call in the log, or end() when there is none. All iterators come
  // from the same calls reference, which is what makes comparing them with less-than valid.
  const auto position = [&](std::string_view subject) {
    return std::find_if(calls.begin(), calls.end(), [&](const RegistryCall& call) {
      return call.operation == "RegisterXSClass" && call.subject == subject;
    });
  };
  ASSERT_NE(position("Carga4"), calls.end());
  // The order matters because the first class registered under an XML name is the one the lookup
  // by name returns.
  EXPECT_LT(position("Carga4"), position("Carga2"));
  EXPECT_LT(position("Envio2"), position("Envio"));
  const auto element = position("Carga2");
  EXPECT_EQ(element->arguments[1], "Carga2");
  EXPECT_EQ(element->arguments[2], "Carga");
  // The log keeps arguments as text, so the flag and the option are compared as strings.
  EXPECT_EQ(element->arguments[3], "false");
  EXPECT_EQ(element->arguments[4], "ocDefault");
}

// Works on local registries, so the conflicting entries never reach the global ones that the other
// tests read.
TEST_F(SoapRegistryTest, RegisteringAgainLeavesTheFirstEntry) {
  TRemotableTypeRegistry types;
  types.RegisterXSClass(Carga3::StaticClassInfo(), "urn:first", "Carga3", "Carga");
  types.RegisterXSClass(Carga3::StaticClassInfo(), "urn:second", "Carga3", "Outra");
  // A different class under a name and namespace already taken: it gets its own entry, but
  // FindClass goes on answering Carga3.
  types.RegisterXSClass(Carga4::StaticClassInfo(), "urn:first", "Carga4", "Carga");
  types.RegisterExternalPropName(Envio2::StaticClassInfo(), "Reservas", {"", "Carga", ""});
  types.RegisterExternalPropName(Envio2::StaticClassInfo(), "Reservas", {"", "Outra", ""});
  // Three class calls leave two entries, for Carga3 and Carga4. The two property calls add none to
  // this count, while the log holds all five calls, dropped ones included.
  EXPECT_EQ(types.EntryCount(), 2u);
  EXPECT_EQ(types.Calls().size(), 5u);
  EXPECT_EQ(types.XmlNameOf(Carga3::StaticClassInfo())->ns, "urn:first");
  EXPECT_EQ(types.FindClass("Carga", "urn:first"), &Carga3::StaticClassInfo());
  EXPECT_EQ(types.FindClass("Outra", "urn:second"), nullptr);
  EXPECT_EQ(types.ArrayItemName(Envio2::StaticClassInfo(), "Reservas"), "Carga");

  TInvokableClassRegistry ports;
  // An action needs its interface registered first; the same kind of call is accepted below, once
  // RegisterInterface has run.
  EXPECT_THROW(ports.RegisterDefaultSOAPAction(ICargasTeste::StaticInterfaceInfo(), "x"), SoapError);
  ports.RegisterInterface(ICargasTeste::StaticInterfaceInfo(), "urn:first/", "utf-8");
  ports.RegisterInterface(ICargasTeste::StaticInterfaceInfo(), "urn:second/", "utf-8");
  // Both placeholders are replaced, so "Op" gives "urn:first/Op#Op".
  ports.RegisterDefaultSOAPAction(ICargasTeste::StaticInterfaceInfo(), "urn:first/%operationName%#%operationName%");
  ports.RegisterDefaultSOAPAction(ICargasTeste::StaticInterfaceInfo(), "urn:second/%operationName%");
  EXPECT_EQ(ports.Interface(ICargasTeste::StaticInterfaceInfo())->ns, "urn:first/");
  EXPECT_EQ(ports.SOAPAction(ICargasTeste::StaticInterfaceInfo(), "Op"), "urn:first/Op#Op");
}

TEST_F(SoapRegistryTest, InitializationRunsOnceUntilFinalizationUndoesIt) {
  // The sizes are taken here instead of being written as constants, because the global logs
  // already hold whatever ran before.
  const std::size_t typeCalls = RemClassRegistry().Calls().size();
  const std::size_t portCalls = InvRegistry().Calls().size();
  const std::size_t entries = RemClassRegistry().EntryCount();

  InitializeModule();  // a second initialization within the load
  EXPECT_EQ(RemClassRegistry().Calls().size(), typeCalls);
  EXPECT_EQ(InvRegistry().Calls().size(), portCalls);

  FinalizeModule();  // undoes the second
  FinalizeModule();  // undoes the first
  EXPECT_EQ(RemClassRegistry().Calls().size(), typeCalls);
  InitializeModule();  // runs again, and the registries keep their first entries
  // The log grows because repeated registrations are recorded too, while the entry count stays the
  // same. The calls end balanced, with the module initialized as the test found it.
  EXPECT_GT(RemClassRegistry().Calls().size(), typeCalls);
  EXPECT_GT(InvRegistry().Calls().size(), portCalls);
  EXPECT_EQ(RemClassRegistry().EntryCount(), entries);
  EXPECT_EQ(InvRegistry().Interface(ICargasTeste::StaticInterfaceInfo())->Method("AdicionarCarga")->params.size(), 5u);
}

}  // namespace
}  // namespace duvka::soap::test
