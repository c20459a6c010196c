// What the loads port's module leaves in the remotable type registry: every
// type under its XML name and namespace, the marks of the members, the item
// names of the array members, and the lookups by XML name.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "CargasModule.h"
#include "platform/soap/TRemotableTypeRegistry.h"

namespace duvka::services::transport::test {
namespace {

using soap::ClassInfo;
using soap::RegistryCall;
using soap::RemClassRegistry;
using soap::TypeKind;
using soap::ValueKind;
using soap::XmlName;

// One registered type: its XML name and namespace.
using WireName = std::pair<std::string, std::string>;

// The pair puts the XML name first and the namespace second, the reverse of the order in the call.
// A filled third argument wins over the second, so a call with arguments ns, "Pedido3", "Pedido"
// yields {"Pedido", ns}, while an empty third argument leaves the registered name itself as the
// XML name.
WireName WireNameOf(const RegistryCall& call) {
  const std::string& external = call.arguments[2];
  return {external.empty() ? call.arguments[1] : external, call.arguments[0]};
}

// The tests share the process-wide registry, so the port is registered once for the suite and the
// helpers only read. They work from the log of registration calls and turn each call into a wire
// name, which is then looked up again through the registry's finders.
class CargasRegistryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterCargas(); }

  // The pointers lead into the list that Calls() hands out, so they are good only while nothing
  // more is registered. Log order is kept, and the tests on type and element classes depend on
  // that.
  static std::vector<const RegistryCall*> CallsOf(const std::string& operation) {
    std::vector<const RegistryCall*> calls;
    for (const RegistryCall& call : RemClassRegistry().Calls())
      if (call.operation == operation) calls.push_back(&call);
    return calls;
  }

  // The message types in registration order of their type classes.
  static std::vector<WireName> MessageTypes() {
    std::vector<WireName> types;
    // A wire name turns up twice among the class registrations, first for the type class and then
    // for the element class. Letting only the first insertion through reduces 468 calls to 234
    // types.
    std::set<WireName> seen;
    for (const RegistryCall* call : CallsOf("RegisterXSClass"))
      if (seen.insert(WireNameOf(*call)).second) types.push_back(WireNameOf(*call));
    return types;
  }

  // Pass only names taken from class registrations, because the reference is formed from whatever
  // FindClass returns.
  static const ClassInfo& TypeClass(const WireName& type) {
    const ClassInfo* cls = RemClassRegistry().FindClass(type.first, type.second);
    EXPECT_NE(cls, nullptr) << type.first << " " << type.second;
    return *cls;
  }
};

// The totals hang together: 468 class calls are two for each of 234 types, 180 info calls are 91
// enumerations plus 89 arrays, and the 117 external property names equal the array members counted
// further down.
TEST_F(CargasRegistryTest, RegistersEveryTypeOnceWithTheTotalsOfThePort) {
  EXPECT_EQ(CallsOf("RegisterXSClass").size(), 468u);
  EXPECT_EQ(CallsOf("RegisterXSInfo").size(), 180u);
  EXPECT_EQ(CallsOf("RegisterExternalPropName").size(), 117u);
  EXPECT_EQ(MessageTypes().size(), 234u);

  int enumerations = 0, arrays = 0, numberedTypeNames = 0;
  for (const RegistryCall* call : CallsOf("RegisterXSInfo")) {
    const auto [name, ns] = WireNameOf(*call);
    const soap::TypeInfo* type = RemClassRegistry().FindType(name, ns);
    // Fatal on purpose, as the following lines read through the pointer.
    ASSERT_NE(type, nullptr) << name;
    // The comparison adds 1 or 0, so each sum counts the calls for which it holds.
    enumerations += type->kind == TypeKind::Enum;
    arrays += type->kind == TypeKind::Array;
    numberedTypeNames += !call->arguments[2].empty();
  }
  EXPECT_EQ(enumerations, 91);
  EXPECT_EQ(arrays, 89);
  EXPECT_EQ(numberedTypeNames, 14);  // 13 arrays and UnidadeMedida2
}

// Grouping by wire name keeps the order of the log inside each group, which is why calls[0] can be
// taken as the type class and calls[1] as the element class. The fatal size check guards both
// accesses.
TEST_F(CargasRegistryTest, TypeClassComesFirstAndElementClassFollowsUnderTheSameName) {
  std::map<WireName, std::vector<const RegistryCall*>> byName;
  for (const RegistryCall* call : CallsOf("RegisterXSClass")) byName[WireNameOf(*call)].push_back(call);
  int numberedElements = 0;
  for (const auto& [type, calls] : byName) {
    ASSERT_EQ(calls.size(), 2u) << type.first;
    const RegistryCall& typeClass = *calls[0];
    const RegistryCall& element = *calls[1];
    // A type class must spell out its XML name even where it equals the class name. An element
    // class gives one only when the two differ, which the check on the empty argument below
    // enforces in both directions.
    EXPECT_EQ(typeClass.arguments[2], type.first) << "type class of " << type.first;
    EXPECT_EQ(typeClass.arguments[1], typeClass.subject);
    EXPECT_EQ(element.arguments[1], element.subject);
    numberedElements += element.subject != type.first;
    EXPECT_EQ(element.arguments[2].empty(), element.subject == type.first) << element.subject;
    EXPECT_EQ(typeClass.arguments[3], "false");
    EXPECT_EQ(typeClass.arguments[4], "ocDefault");
    // Both classes answer to the same XML name, so the lookup has to prefer one. The missing
    // parent and the name compared next show that it is the type class that was found.
    EXPECT_EQ(TypeClass(type).parent, nullptr) << "lookup of " << type.first << " found the element class";
    EXPECT_EQ(TypeClass(type).name, typeClass.subject);
  }
  EXPECT_EQ(numberedElements, 19);
}

// Types are counted from the class registrations, once per wire name, and enumerations and arrays
// from the info registrations. The columns of the table add up to 234, 91 and 89, the totals of
// the first test, so moving a type between namespaces means changing two rows.
TEST_F(CargasRegistryTest, NamespacesHoldTheirShareOfTypesEnumerationsAndArrays) {
  struct Share {
    int types, enumerations, arrays;
    // Defaulted, so the comparison covers every count in Share, including one added later.
    bool operator==(const Share&) const = default;
  };
  const std::map<std::string, Share> expected{
      {"Dominio.Enumeradores", {0, 20, 0}},
      {"Dominio.ObjetosDeValor", {5, 0, 1}},
      {"Dominio.ObjetosDeValor.CTe", {1, 0, 1}},
      {"Dominio.ObjetosDeValor.Embarcador.CTe", {30, 0, 17}},
      {"Dominio.ObjetosDeValor.Embarcador.Carga", {33, 0, 16}},
      {"Dominio.ObjetosDeValor.Embarcador.Carga.MontagemCarga", {1, 0, 1}},
      {"Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil", {2, 0, 1}},
      {"Dominio.ObjetosDeValor.Embarcador.Documentos", {2, 0, 2}},
      {"Dominio.ObjetosDeValor.Embarcador.Enumeradores", {0, 70, 1}},
      {"Dominio.ObjetosDeValor.Embarcador.Filial", {1, 0, 0}},
      {"Dominio.ObjetosDeValor.Embarcador.Financeiro", {3, 0, 0}},
      {"Dominio.ObjetosDeValor.Embarcador.Frete", {4, 0, 1}},
      {"Dominio.ObjetosDeValor.Embarcador.Frota", {8, 0, 2}},
      {"Dominio.ObjetosDeValor.Embarcador.ICMS", {1, 0, 0}},
      {"Dominio.ObjetosDeValor.Embarcador.ISS", {1, 0, 0}},
      {"Dominio.ObjetosDeValor.Embarcador.Localidade", {4, 0, 0}},
      {"Dominio.ObjetosDeValor.Embarcador.Logistica", {2, 0, 1}},
      {"Dominio.ObjetosDeValor.Embarcador.NFe", {5, 0, 3}},
      {"Dominio.ObjetosDeValor.Embarcador.Pedido", {12, 0, 5}},
      {"Dominio.ObjetosDeValor.Embarcador.Pessoas", {6, 0, 1}},
      {"Dominio.ObjetosDeValor.Embarcador.Produtos", {1, 0, 0}},
      {"Dominio.ObjetosDeValor.Embarcador.Usuarios", {1, 0, 0}},
      {"Dominio.ObjetosDeValor.Enumerador", {0, 1, 0}},
      {"Dominio.ObjetosDeValor.WebService", {5, 0, 0}},
      {"Dominio.ObjetosDeValor.WebService.CTe", {4, 0, 4}},
      {"Dominio.ObjetosDeValor.WebService.Carga", {40, 0, 12}},
      {"Dominio.ObjetosDeValor.WebService.Carga.Agrupamento", {3, 0, 2}},
      {"Dominio.ObjetosDeValor.WebService.Carga.Resumo", {3, 0, 2}},
      {"Dominio.ObjetosDeValor.WebService.CargaCancelamento", {5, 0, 3}},
      {"Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira", {3, 0, 2}},
      {"Dominio.ObjetosDeValor.WebService.GestaoPatio", {1, 0, 1}},
      {"Dominio.ObjetosDeValor.WebService.Pedido", {4, 0, 3}},
      {"Dominio.ObjetosDeValor.WebService.Rest", {3, 0, 2}},
      {"Dominio.ObjetosDeValor.WebService.Rest.Unilever", {2, 0, 2}},
      {"DAZ.WebService", {38, 0, 0}},
      {"arrays", {0, 0, 3}},
  };
  std::map<std::string, Share> wireExpected;
  // The table is keyed by CLR namespace for reading, while the registry knows the XML ones, so the
  // keys are translated by Ns before comparing.
  for (const auto& [clr, share] : expected) wireExpected[Ns(clr)] = share;

  std::map<std::string, Share> found;
  // Indexing a namespace for the first time creates a Share with all counts zero, so no row has to
  // be prepared.
  for (const WireName& type : MessageTypes()) ++found[type.second].types;
  for (const RegistryCall* call : CallsOf("RegisterXSInfo")) {
    const auto [name, ns] = WireNameOf(*call);
    Share& share = found[ns];
    // Whatever is not an enumeration counts as an array. That is sound because 91 and 89 already
    // account for all 180 info calls.
    ++(RemClassRegistry().FindType(name, ns)->kind == TypeKind::Enum ? share.enumerations : share.arrays);
  }
  // The sizes must be compared before the loop, since found[ns] there inserts an empty row for a
  // namespace that was never registered. This check is also the one that notices a namespace the
  // table does not list.
  EXPECT_EQ(found.size(), wireExpected.size());
  for (const auto& [ns, share] : wireExpected) {
    EXPECT_TRUE(found[ns] == share) << ns << ": " << found[ns].types << " types, " << found[ns].enumerations
                                    << " enumerations, " << found[ns].arrays << " arrays";
  }
}

// Members are grouped by their whole marks value, not by single flags. The four groups 25, 708, 31
// and 1439 add up to the 2203 members, so a member whose marks change leaves the total alone but
// shifts two groups.
TEST_F(CargasRegistryTest, MembersCarryTheMarksOfThePort) {
  std::map<int, int> byMarks;
  std::map<int, int> enumerationsByMarks;
  int members = 0;
  for (const WireName& type : MessageTypes()) {
    for (const soap::MemberInfo& member : TypeClass(type).members) {
      ++members;
      ++byMarks[member.marks];
      if (member.type.kind == ValueKind::Enum) ++enumerationsByMarks[member.marks];
      // Array members must be optional whatever their other marks are.
      if (member.type.kind == ValueKind::Array) {
        EXPECT_TRUE(member.Has(soap::kOptional)) << member.name;
      }
    }
  }
  EXPECT_EQ(members, 2203);
  EXPECT_EQ(byMarks, (std::map<int, int>{{0, 25}, {1, 708}, {4, 31}, {5, 1439}}));
  EXPECT_EQ(enumerationsByMarks, (std::map<int, int>{{1, 92}, {5, 26}}));
}

// The XML name of what an array holds, as its item elements are named.
std::string ItemTypeName(const soap::ValueType& item) {
  // Classes and enumerations go through the registry, because their C++ names may carry a number
  // that the XML name lacks. An unregistered type or an unexpected kind gives "?", so the
  // comparison fails with a readable value.
  switch (item.kind) {
    case ValueKind::Object: return RemClassRegistry().XmlNameOf(item.classInfo()).value_or(XmlName{"?", ""}).name;
    case ValueKind::Enum: return RemClassRegistry().XmlNameOf(item.enumInfo()).value_or(XmlName{"?", ""}).name;
    case ValueKind::String: return "string";
    case ValueKind::Int: return "int";
    case ValueKind::AnyType: return "anyType";
    default: return "?";
  }
}

// The expected item name is worked out from the array's item type and compared with the one stored
// for the class and member. Along the way, the type of every object member and every array must
// itself have an XML name.
TEST_F(CargasRegistryTest, EveryArrayMemberNamesItsItemsAfterTheItemType) {
  int arrayMembers = 0;
  for (const WireName& type : MessageTypes()) {
    const ClassInfo& cls = TypeClass(type);
    for (const soap::MemberInfo& member : cls.members) {
      if (member.type.kind == ValueKind::Object) {
        EXPECT_TRUE(RemClassRegistry().XmlNameOf(member.type.classInfo())) << type.first << "." << member.name;
      }
      if (member.type.kind != ValueKind::Array) continue;
      ++arrayMembers;
      const soap::ArrayInfo& array = member.type.arrayInfo();
      EXPECT_TRUE(RemClassRegistry().XmlNameOf(array)) << array.name;
      EXPECT_EQ(RemClassRegistry().ArrayItemName(cls, member.name), ItemTypeName(array.item))
          << type.first << "." << member.name;
    }
  }
  EXPECT_EQ(arrayMembers, 117);
  EXPECT_EQ(RemClassRegistry().ArrayItemName(ws::CargaIntegracaoCompleta2::StaticClassInfo(), "Pedidos"), "Pedido");
}

TEST_F(CargasRegistryTest, EqualNamesOfDifferentNamespacesAreDifferentTypes) {
  // The results are compared by address, so a class that merely has the same name does not pass.
  const auto find = [](const char* name, const char* clr) { return RemClassRegistry().FindClass(name, Ns(clr)); };
  EXPECT_EQ(find("Pedido", "Dominio.ObjetosDeValor.WebService.Carga"), &ws::Pedido7::StaticClassInfo());
  EXPECT_EQ(find("Pedido", "Dominio.ObjetosDeValor.WebService.Rest.Unilever"), &ws::Pedido5::StaticClassInfo());
  EXPECT_EQ(find("Pedido", "Dominio.ObjetosDeValor.WebService.Carga.Resumo"), &ws::Pedido6::StaticClassInfo());
  EXPECT_EQ(find("Pedido", "Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira"),
            &ws::Pedido8::StaticClassInfo());
  EXPECT_EQ(find("Carga", "Dominio.ObjetosDeValor.WebService.Carga"), &ws::Carga4::StaticClassInfo());
  EXPECT_EQ(find("Carga", "Dominio.ObjetosDeValor.WebService.Carga.Resumo"), &ws::Carga3::StaticClassInfo());
  EXPECT_EQ(find("UnidadeMedida", "Dominio.ObjetosDeValor.Embarcador.CTe"), &ws::UnidadeMedida3::StaticClassInfo());
  // The namespace has types of its own but no Pedido. The lookup must answer null and not fall
  // back to a Pedido from elsewhere.
  EXPECT_EQ(find("Pedido", "Dominio.ObjetosDeValor.Embarcador.Pedido"), nullptr);

  // An unregistered type becomes a pair of empty strings, which differs from all the expected
  // pairs and so fails the comparison without touching an empty optional.
  const auto xmlName = [](const soap::TypeInfo& type) {
    const auto name = RemClassRegistry().XmlNameOf(type);
    return name ? std::make_pair(name->name, name->ns) : std::make_pair(std::string(), std::string());
  };
  // Pedido3 and Pedido7 share one XML name and namespace. Going from class to name works for
  // either, while the lookup by name above returns Pedido7 alone.
  EXPECT_EQ(xmlName(ws::Pedido3::StaticClassInfo()),
            std::make_pair(std::string("Pedido"), Ns("Dominio.ObjetosDeValor.WebService.Carga")));
  EXPECT_EQ(xmlName(ws::Pedido::StaticClassInfo()),
            std::make_pair(std::string("Pedido"), Ns("Dominio.ObjetosDeValor.WebService.Rest.Unilever")));
  EXPECT_EQ(xmlName(ws::ArrayOfPedido2Info()),
            std::make_pair(std::string("ArrayOfPedido"), Ns("Dominio.ObjetosDeValor.WebService.Rest.Unilever")));
  // An enumeration can share its XML name with a class as long as the namespaces differ:
  // UnidadeMedida2 here, UnidadeMedida3 above.
  EXPECT_EQ(xmlName(soap::EnumTraits<ws::UnidadeMedida2>::Info()),
            std::make_pair(std::string("UnidadeMedida"), Ns("Dominio.Enumeradores")));
  EXPECT_EQ(RemClassRegistry().FindType("UnidadeMedida", Ns("Dominio.Enumeradores")),
            &soap::EnumTraits<ws::UnidadeMedida2>::Info());
  EXPECT_EQ(xmlName(ws::ArrayOfstringInfo()), std::make_pair(std::string("ArrayOfstring"), Ns("arrays")));
}

// The call counts are compared before and after, so the test does not depend on how much was
// registered earlier. Both registries are watched, the one for types and the one for ports.
TEST_F(CargasRegistryTest, InitializingAgainRegistersNothing) {
  const std::size_t types = RemClassRegistry().Calls().size();
  const std::size_t ports = soap::InvRegistry().Calls().size();
  ws::InitializeModule();
  EXPECT_EQ(RemClassRegistry().Calls().size(), types);
  EXPECT_EQ(soap::InvRegistry().Calls().size(), ports);
  // Pairs with the extra InitializeModule call made by this test.
  ws::FinalizeModule();
}

}  // namespace
}  // namespace duvka::services::transport::test
