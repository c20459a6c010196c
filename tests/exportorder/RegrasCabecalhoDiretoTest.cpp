// The header rules of the export order list called directly, with no list
// and no editor: a header row in memory, the editor's answers given by the
// test, the demo plant behind the lookups. What the rules decide comes back
// as the refusal, and what they derive lands in the row.
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "ExportOrderServer.h"
#include "exportorder/list/RegrasCabecalho.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/MemDataSet.h"

namespace duvka::exportorder::test::direto {
namespace {

using dataset::FieldType;
using dataset::Variant;

// T and N make the text and integer values of the tables and tests below; a value written as {} is
// null.
Variant T(const char* text) { return Variant::Text(text); }
Variant N(std::int64_t number) { return Variant::Integer(number); }

// The header columns the rules read, and a row of company 2 that passes them.
struct Coluna {
  const char* nome;
  FieldType tipo;
  Variant valor;
};
// Fields and values are taken from the same entries, so their order agrees by itself. The null ID
// columns are for the rules to fill. Key 833 stands beside an empty contract number so that a test
// can see it cleared.
const std::vector<Coluna> kColunas = {
    {"ID_ORDEM_VENDA", FieldType::Integer, N(4201)},
    {"CODIGO_EMPRESA", FieldType::Integer, N(2)},
    {"DESCRICAO", FieldType::String, T("CORTES PARA O REINO EXEMPLAR")},
    {"UTILIZA_INTEGRACAO_OSGT", FieldType::Integer, N(0)},
    {"TIPO_CONSIGNATARIO", FieldType::String, T("N")},
    {"DESCRICAO_TIPO_CONSIGNATARIO", FieldType::String, {}},
    {"TIPO_COMISSAO", FieldType::String, T("D")},
    {"DESCRICAO_TIPO_COMISSAO", FieldType::String, {}},
    {"CODIGO_PAIS", FieldType::String, T("998")},
    {"PAIS_DESTINO", FieldType::Integer, {}},
    {"CODIGO_FORMA_PAGAMENTO", FieldType::String, T("TT30")},
    {"ID_FORMA_PAGAMENTO_EXPORTACAO", FieldType::Integer, {}},
    {"CODIGO_INCOTERMS", FieldType::String, T("CIF")},
    {"ID_INCOTERMS", FieldType::Integer, {}},
    {"NUMERO_CONTRATO_PREFERENCIA", FieldType::String, {}},
    {"ID_CONTRATO_CAMBIO_PREFERENCIA", FieldType::Integer, N(833)},
    {"CODIGO_BANCO_PREFERENCIA", FieldType::Integer, {}},
    {"CODIGO_CLIENTE", FieldType::Integer, N(104)},
    {"CODIGO_AGENTE", FieldType::Integer, {}},
    {"ID_DESTINO_ABATE", FieldType::Integer, N(2)},
    {"SHIP_ANO_INICIO", FieldType::Integer, {}},
    {"SHIP_SEMANA_INICIO", FieldType::Integer, {}},
    {"SHIP_ANO_FINAL", FieldType::Integer, {}},
    {"SHIP_SEMANA_FINAL", FieldType::Integer, {}},
    {"CODIGO_NOTIFICADO", FieldType::Integer, {}},
    {"CODIGO_CONSIGNATARIO", FieldType::Integer, {}},
    {"CODIGO_DESPACHANTE", FieldType::Integer, {}},
    {"NUMERO_PROFORMA", FieldType::String, T("PF-0031/26")},
    {"ID_PROFORMA", FieldType::Integer, {}},
    {"CODIGO_COMPRADOR", FieldType::Integer, {}},
};

// Builds a header row in memory that the rules accept, and an editor whose answers are plain
// functions. A test changes a few fields or replaces an answer, calls RegrasCabecalho, and then
// looks at the refusal returned, the fields written and the questions recorded. The row is already
// in edit when a test starts, because both the tests and the rules write to it.
class RegrasCabecalhoDiretoTest : public ExportOrderServer {
 protected:
  RegrasCabecalhoDiretoTest() {
    std::vector<Variant> valores;
    for (const Coluna& coluna : kColunas) {
      // Text columns get a width of 60; integers need none.
      cabecalho.FieldDefs.push_back({coluna.nome, coluna.tipo, coluna.tipo == FieldType::String ? 60 : 0});
      valores.push_back(coluna.valor);
    }
    // The fields have to be defined before the dataset is created, and it has to exist before the
    // row is added.
    cabecalho.CreateDataSet();
    cabecalho.AppendRecord(valores);
    cabecalho.Edit();
    // The same company as in the row.
    editor.empresaSelecionada = N(2);
    // By default the editor says that the agent has no commission type, so naming an agent leads
    // to a refusal; the codes asked about are kept in order.
    editor.agentePossuiTipoComissao = [this](double agente) {
      agentesPerguntados.push_back(agente);
      return false;
    };
    // By default a proforma may not be changed, and the count shows whether the rules asked.
    editor.permiteAlterarProforma = [this] {
      ++proformaPerguntada;
      return false;
    };
  }

  dataset::Field& Campo(const char* nome) { return cabecalho.FieldByName(nome); }

  dataset::MemDataSet cabecalho{"MainTable"};
  EditorDoCabecalho editor;
  std::vector<double> agentesPerguntados;
  int proformaPerguntada = 0;
};

using Campos = std::vector<std::pair<const char*, Variant>>;

// A header the rules refuse and the refusal they give.
struct Recusa {
  const char* nome;
  // The changes laid over the accepted row; fields not named keep their values.
  Campos campos;
  bool invoicesCadastradas;
  const char* texto;
  ui::MsgDlgType tipo;
  const char* titulo;  // null: the message dialog of the kind
  FocoCabecalho foco;
};

constexpr const char* kAdvertencia = ".:: Advertência ::.";

// The cases break one rule apiece, except the first: it lacks both description and country, and
// has to get the refusal for the description. The weeks lie in the same year, so start week 10
// against final week 9 is what decides that case.
const Recusa kRecusas[] = {
    {"DescricaoAntesDoPais", {{"DESCRICAO", T("")}, {"CODIGO_PAIS", {}}}, false,
     "ATENÇÃO: É necessário informar o Descrição da Ordem de Venda.", ui::mtWarning, nullptr,
     FocoCabecalho::Descricao},
    {"IncotermsSobAIntegracao", {{"UTILIZA_INTEGRACAO_OSGT", N(1)}, {"CODIGO_INCOTERMS", {}}}, false,
     "ATENÇÃO: É necessário informar o código Incoterms.", ui::mtWarning, nullptr, FocoCabecalho::Incoterms},
    {"Pais", {{"CODIGO_PAIS", {}}}, false, "ATENÇÃO: É necessário informar o País.", ui::mtWarning, nullptr,
     FocoCabecalho::Pais},
    {"ImportadorComInvoices", {{"CODIGO_CLIENTE", {}}}, true,
     "O importador não pode ser nulo se existir invoice cadastrada!", ui::mtInformation, nullptr,
     FocoCabecalho::Importador},
    {"AgenteSemTipoDeComissao", {{"CODIGO_AGENTE", N(2863)}}, false,
     "Agente não possui \"Tipo de Comissão\" informada no seu cadastro.\rSomente agentes com Tipo de Comissão serão "
     "aceitos!",
     ui::mtWarning, kAdvertencia, FocoCabecalho::Nenhum},
    {"SemanaFinalAntesDaInicial",
     {{"SHIP_ANO_INICIO", N(2026)}, {"SHIP_SEMANA_INICIO", N(10)}, {"SHIP_ANO_FINAL", N(2026)},
      {"SHIP_SEMANA_FINAL", N(9)}},
     false, "A semana do Shipments Date não pode ser maior que a semana do Shipments Date Finish", ui::mtError,
     "Ordem Venda de Exportação", FocoCabecalho::Nenhum},
    {"ImportadorInativo", {{"CODIGO_CLIENTE", N(2852)}}, false,
     "Atenção! Esse Importador encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", ui::mtError,
     nullptr, FocoCabecalho::Nenhum},
    {"ContratoDeOutraEmpresa", {{"NUMERO_CONTRATO_PREFERENCIA", T("TR-260001")}}, false,
     "Contrato câmbio preferêncial inexistente nesta empresa!", ui::mtError, nullptr, FocoCabecalho::Nenhum},
    {"ProformaEmProducao", {{"NUMERO_PROFORMA", T("PF-0032/26")}}, false,
     "Operação não Permitida! Não é possível alterar a Proforma, pois a Ordem de Venda já está relacionada a uma "
     "Ordem de Produção.",
     ui::mtWarning, nullptr, FocoCabecalho::Nenhum},
};

// googletest finds this by argument lookup and prints the case's name in its messages.
void PrintTo(const Recusa& caso, std::ostream* out) { *out << caso.nome; }

class RecusaDiretaTest : public RegrasCabecalhoDiretoTest, public ::testing::WithParamInterface<Recusa> {};

TEST_P(RecusaDiretaTest, GivesTheFirstRefusal) {
  const Recusa& caso = GetParam();
  // A null value empties the field, which is how the cases take a required code away.
  for (const auto& [campo, valor] : caso.campos) Campo(campo).SetValue(valor);
  editor.invoicesCadastradas = caso.invoicesCadastradas;
  const std::optional<RecusaCabecalho> recusa = RegrasCabecalho(cabecalho, editor);
  // Stops here without a refusal, since the lines below read from it.
  ASSERT_TRUE(recusa.has_value());
  EXPECT_EQ(recusa->texto.toStdString(), caso.texto);
  EXPECT_EQ(recusa->tipo, caso.tipo);
  // The presence of a title is compared first and its text just when both sides have one, so a
  // difference is reported without reading an absent title.
  EXPECT_EQ(recusa->titulo.has_value(), caso.titulo != nullptr);
  if (caso.titulo && recusa->titulo) {
    EXPECT_EQ(recusa->titulo->toStdString(), caso.titulo);
  }
  EXPECT_EQ(recusa->foco, caso.foco);
}

// The case names become part of the test names, so they have to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Regras, RecusaDiretaTest, ::testing::ValuesIn(kRecusas),
                         [](const ::testing::TestParamInfo<Recusa>& info) { return std::string(info.param.nome); });

TEST_F(RegrasCabecalhoDiretoTest, AcceptedHeaderTakesTheKeysOfItsCodes) {
  EXPECT_EQ(RegrasCabecalho(cabecalho, editor), std::nullopt);
  // The letters of the accepted row are spelled out: "N" gives "Nominal" and "D" gives "Deduzido
  // da Fatura".
  EXPECT_EQ(Campo("DESCRICAO_TIPO_CONSIGNATARIO").AsString(), "Nominal");
  EXPECT_EQ(Campo("DESCRICAO_TIPO_COMISSAO").AsString(), "Deduzido da Fatura");
  // Codes become keys through the demo plant's tables: country 998 gives 3, payment TT30 gives 2
  // and CIF gives 3.
  EXPECT_EQ(Campo("PAIS_DESTINO").AsInteger(), 3);
  EXPECT_EQ(Campo("ID_FORMA_PAGAMENTO_EXPORTACAO").AsInteger(), 2);
  EXPECT_EQ(Campo("ID_INCOTERMS").AsInteger(), 3);
  // The row started with key 833 but no contract number, so the rules have cleared the key.
  EXPECT_TRUE(Campo("ID_CONTRATO_CAMBIO_PREFERENCIA").IsNull());
  // The same proforma number is in company 1 too: the order's own is taken.
  EXPECT_EQ(Campo("ID_PROFORMA").AsInteger(), 3531);
  // Nothing changed the proforma and no agent is named: the editor is not asked.
  EXPECT_EQ(proformaPerguntada, 0);
  EXPECT_TRUE(agentesPerguntados.empty());
}

TEST_F(RegrasCabecalhoDiretoTest, RefusedProformaChangeIsPutBack) {
  Campo("NUMERO_PROFORMA").SetValue(T("PF-0032/26"));
  ASSERT_TRUE(RegrasCabecalho(cabecalho, editor).has_value());
  // Asked once, and the editor's default answer is no.
  EXPECT_EQ(proformaPerguntada, 1);
  // A refusal does not leave the row as typed: the number goes back from PF-0032/26 to PF-0031/26,
  // and no key is derived for it.
  EXPECT_EQ(Campo("NUMERO_PROFORMA").AsString(), "PF-0031/26");
  EXPECT_TRUE(Campo("ID_PROFORMA").IsNull());
}

TEST_F(RegrasCabecalhoDiretoTest, AgentIsAskedByItsCodeUnlessThereIsNoCommission) {
  Campo("CODIGO_AGENTE").SetValue(N(50));
  // Refused because the default answer denies the agent a commission type.
  ASSERT_TRUE(RegrasCabecalho(cabecalho, editor).has_value());
  EXPECT_EQ(agentesPerguntados, std::vector<double>{50});
  // With "S" there is no commission, so the agent need not have a commission type and the editor
  // is not asked.
  Campo("TIPO_COMISSAO").SetValue(T("S"));
  // Empties the record of the first call, so that the check below speaks of the second alone.
  agentesPerguntados.clear();
  RegrasCabecalho(cabecalho, editor);
  EXPECT_TRUE(agentesPerguntados.empty());
}

TEST_F(RegrasCabecalhoDiretoTest, ProductionCheckRunsInItsPlaceAndItsRefusalStands) {
  int verificacoes = 0;
  const RecusaCabecalho daProducao{"sem empresa de produção", ui::mtWarning, std::nullopt,
                                   FocoCabecalho::LinhaProducao};
  editor.distribuicaoProducao = [&](dataset::DataSet& DataSet) -> std::optional<RecusaCabecalho> {
    ++verificacoes;
    // The check is handed the header itself, not a copy.
    EXPECT_EQ(&DataSet, &cabecalho);
    return daProducao;
  };
  Campo("CODIGO_AGENTE").SetValue(N(50));  // refused after the production check
  std::optional<RecusaCabecalho> recusa = RegrasCabecalho(cabecalho, editor);
  ASSERT_TRUE(recusa.has_value());
  EXPECT_EQ(recusa->texto, daProducao.texto);
  EXPECT_EQ(recusa->foco, FocoCabecalho::LinhaProducao);
  // The agent would be refused as well, but the production refusal ends the rules before the
  // editor is asked about him.
  EXPECT_TRUE(agentesPerguntados.empty());

  Campo("CODIGO_PAIS").Clear();  // refused before it
  recusa = RegrasCabecalho(cabecalho, editor);
  ASSERT_TRUE(recusa.has_value());
  EXPECT_EQ(recusa->foco, FocoCabecalho::Pais);
  // Still 1 from the first call: the missing country ended the second before the production check.
  EXPECT_EQ(verificacoes, 1);
}

}  // namespace
}  // namespace duvka::exportorder::test::direto
