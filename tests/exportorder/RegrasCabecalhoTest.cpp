// The header rules of the export order list, met through the editor's
// "Grava": the checks in their order with their messages and focus moves,
// the keys derived from the codes, the production distribution and the
// proforma re-sync.
#include <QApplication>
#include <functional>
#include <vector>

#include "RegrasCabecalhoFixture.h"
#include "platform/dataset/Field.h"

namespace duvka::exportorder::test {
namespace {

using dataset::DataSetState;
using dataset::Variant;

using Campos = std::vector<std::pair<const char*, Variant>>;
using Controle = QWidget* (*)(TF_OrdemVendaExportacaoDetalhe&);

// Short builders for the field values of the case tables. A table entry written as {} carries a
// default-constructed Variant instead, which is not the same value as the empty text T("").
Variant T(const char* text) { return Variant::Text(text); }
Variant N(std::int64_t number) { return Variant::Integer(number); }

// A save the rules refuse: where, what the user changed, what is shown.
struct Recusa {
  const char* nome;
  int empresa;
  std::int64_t ordem;
  // SQL run through Executa before the company is chosen and the order opened, so that the list
  // and the editor work on the data already changed.
  std::vector<std::string> preparo;
  // Written straight into the dataset's fields in the order given, without typing in the editor's
  // controls.
  Campos campos;
  const char* texto;
  ui::MsgDlgType tipo;
  // An empty string is not the same as null here: it demands a box with an empty caption, as
  // "MercadoObrigatorio" does.
  const char* titulo;  // the kind's own caption when null
  // A function rather than a widget pointer, because the table is built before a test has created
  // its editor. It is a plain function pointer, so the lambdas given for it can't capture
  // anything.
  Controle foco;       // not checked when null
};

constexpr const char* kAdvertencia = ".:: Advertência ::.";
constexpr const char* kTituloLista = "Ordem Venda de Exportação";

// Builds twelve label rows for one order, twelve being the number the expected messages quote. For
// order 4101 the keys run from 410101 to 410112 and the box numbers from 4101001 to 4101012.
// Multiplying by 100 keeps the keys of different orders apart as long as there are fewer than 100
// labels for each.
std::vector<std::string> DozeEtiquetas(int ordem) {
  std::vector<std::string> etiquetas;
  for (int n = 1; n <= 12; ++n)
    etiquetas.push_back("INSERT INTO DUVKA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ORDEM_VENDA, NUMERO_CAIXA) VALUES (" +
                        std::to_string(ordem * 100 + n) + ", " + std::to_string(ordem) + ", " +
                        std::to_string(ordem * 1000 + n) + ")");
  return etiquetas;
}

// Texts are compared whole, so the space at the end belongs to the expected message. An importer
// code with no entity (100) is expected to give this same text as an inactive one (2852).
const char* const kInativo = "Atenção! Esse Importador encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ";
const char* const kBloqueado = "Não é possível realizar esta operação com um Cliente Bloqueado!";

// The position of a row matters: RecusaAoAbrirProdutosTest picks rows 2, 3 and 4 by index, so a
// new row belongs after those. Some rows fix the order of the checks: the first clears
// description, country and Incoterms together and expects the description's message. Others fix a
// limit: a shipment from week 10 to week 9 of 2021 is refused, and so is a start year of 2021 with
// no final year. Contract SA-260005 is refused here with bank 999, while kAceites has it saved
// with bank 998.
const Recusa kRecusas[] = {
    {"DescricaoVaziaAntesDeTudo", 2, 4111, {},
     {{"DESCRICAO", T("")}, {"CODIGO_PAIS", {}}, {"CODIGO_INCOTERMS", {}}},
     "ATENÇÃO: É necessário informar o Descrição da Ordem de Venda.", ui::mtWarning, nullptr,
     [](TF_OrdemVendaExportacaoDetalhe& e) -> QWidget* { return e.edtDescricao; }},
    {"IncotermsSobAIntegracao", 2, 4111, {}, {{"CODIGO_INCOTERMS", {}}},
     "ATENÇÃO: É necessário informar o código Incoterms.", ui::mtWarning, nullptr,
     [](TF_OrdemVendaExportacaoDetalhe& e) -> QWidget* { return e.DBEdit8; }},
    {"Pais", 4, 4101, {}, {{"CODIGO_PAIS", {}}}, "ATENÇÃO: É necessário informar o País.", ui::mtWarning, nullptr,
     [](TF_OrdemVendaExportacaoDetalhe& e) -> QWidget* { return e.DBEdit6; }},
    {"ImportadorComInvoices", 1, 700, {}, {{"CODIGO_CLIENTE", {}}},
     "O importador não pode ser nulo se existir invoice cadastrada!", ui::mtInformation, nullptr,
     [](TF_OrdemVendaExportacaoDetalhe& e) -> QWidget* { return e.DBEdit4; }},
    {"SemEmpresaDeProducao", 1, 700, {"DELETE FROM DUVKA_VEN.ORDEM_VENDA_LINHA_PRODUCAO WHERE ID_ORDEM_VENDA = 700"}, {},
     "É necessário selecionar pelo menos uma empresa para liberar a produção!", ui::mtWarning, nullptr, nullptr},
    {"AgenteSemTipoDeComissao", 4, 4101, {}, {{"CODIGO_AGENTE", N(2863)}, {"TIPO_COMISSAO", T("G")}},
     "Agente não possui \"Tipo de Comissão\" informada no seu cadastro.\rSomente agentes com Tipo de Comissão serão "
     "aceitos!",
     ui::mtWarning, kAdvertencia, nullptr},
    {"MercadoComEtiquetas", 4, 4101, DozeEtiquetas(4101), {{"ID_DESTINO_ABATE", N(1)}},
     "Alteração do \"Mercado Destino\" não é permitida pois já existem 12 etiquetas produzidas!", ui::mtWarning,
     kAdvertencia, nullptr},
    {"PaisComEtiquetas", 4, 4101, DozeEtiquetas(4101), {{"CODIGO_PAIS", T("999")}},
     "Alteração do \"Mercado Destino\" não é permitida pois já existem 12 etiquetas produzidas!", ui::mtWarning,
     kAdvertencia, nullptr},
    {"MercadoObrigatorio", 4, 4101,
     {"INSERT INTO DUVKA_PEC.PARAMETROS (CODIGO_EMPRESA, HABILITADO_UE) VALUES (4, 1)"}, {{"ID_DESTINO_ABATE", {}}},
     "É Necessário Informar o Destino do Abate !", ui::mtWarning, "",
     [](TF_OrdemVendaExportacaoDetalhe& e) -> QWidget* { return e.dbedtDestinoAbate; }},
    {"AnoFinalVazio", 4, 4101, {}, {{"SHIP_ANO_INICIO", N(2021)}, {"SHIP_ANO_FINAL", {}}},
     "O ano do Shipments Date não pode ser maior que o ano do Shipments Date Finish", ui::mtError, kTituloLista,
     nullptr},
    {"SemanaFinalAntesDaInicial", 4, 4101, {},
     {{"SHIP_ANO_INICIO", N(2021)}, {"SHIP_SEMANA_INICIO", N(10)}, {"SHIP_ANO_FINAL", N(2021)},
      {"SHIP_SEMANA_FINAL", N(9)}},
     "A semana do Shipments Date não pode ser maior que a semana do Shipments Date Finish", ui::mtError, kTituloLista,
     nullptr},
    {"ImportadorInativo", 4, 4101, {}, {{"CODIGO_CLIENTE", N(2852)}}, kInativo, ui::mtError, nullptr, nullptr},
    {"ImportadorSemEntidade", 4, 4101, {}, {{"CODIGO_CLIENTE", N(100)}}, kInativo, ui::mtError, nullptr, nullptr},
    {"ImportadorBloqueadoPorUltimo", 4, 4101, {}, {{"CODIGO_CLIENTE", N(4142)}}, kBloqueado, ui::mtError, nullptr,
     nullptr},
    {"ImportadorBloqueadoNoUltimoDia", 4, 4101, {}, {{"CODIGO_CLIENTE", N(4143)}}, kBloqueado, ui::mtError, nullptr,
     nullptr},
    {"NotificadoInativo", 4, 4101, {}, {{"CODIGO_NOTIFICADO", N(2852)}},
     "Atenção! Esse Notificador encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", ui::mtError,
     nullptr, nullptr},
    {"ConsignatarioInativo", 4, 4101, {}, {{"CODIGO_CONSIGNATARIO", N(2852)}},
     "Atenção! Esse Consignatário encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", ui::mtError,
     nullptr, nullptr},
    {"DespachanteInativo", 4, 4101, {}, {{"CODIGO_DESPACHANTE", N(8963)}},
     "Atenção! Esse Despachante encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", ui::mtError,
     nullptr, nullptr},
    {"AgenteInativo", 4, 4101, {}, {{"CODIGO_AGENTE", N(8961)}, {"TIPO_COMISSAO", T("S")}},
     "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", ui::mtError,
     nullptr, nullptr},
    {"ProformaEmProducao", 2, 3202, {}, {{"NUMERO_PROFORMA", T("PF-4122/26")}},
     "Operação não Permitida! Não é possível alterar a Proforma, pois a Ordem de Venda já está relacionada a uma "
     "Ordem de Produção.",
     ui::mtWarning, nullptr, nullptr},
    {"ProformaObrigatoria", 2, 4111, {}, {{"NUMERO_PROFORMA", {}}},
     "Atenção! É Obrigatório informar a Proforma. Por favor verifique! ", ui::mtError, nullptr, nullptr},
    {"CompradorObrigatorio", 4, 4101,
     {"UPDATE DUVKA_VEN.PARAMETRO_EXPORTACAO SET OBRIGA_COMPRADOR_ORDEM_VENDA = 1 WHERE CODIGO_EMPRESA = 4"}, {},
     "É necessário informar o campo Comprador!", ui::mtWarning, nullptr,
     [](TF_OrdemVendaExportacaoDetalhe& e) -> QWidget* { return e.dbeComprador; }},
    {"ContratoDeOutraEmpresa", 4, 4101, {}, {{"NUMERO_CONTRATO_PREFERENCIA", T("TR-260001")}},
     "Contrato câmbio preferêncial inexistente nesta empresa!", ui::mtError, nullptr, nullptr},
    {"ContratoDeOutraEmpresaComBanco", 4, 4101, {},
     {{"NUMERO_CONTRATO_PREFERENCIA", T("TR-260001")}, {"CODIGO_BANCO_PREFERENCIA", N(999)}},
     "Contrato câmbio preferêncial inexistente nesta empresa para o banco preferêncial informado !", ui::mtError,
     nullptr, nullptr},
    {"ContratoDoGrupoDeOutroBanco", 4, 4101, {},
     {{"NUMERO_CONTRATO_PREFERENCIA", T("SA-260005")}, {"CODIGO_BANCO_PREFERENCIA", N(999)}},
     "Contrato câmbio preferêncial inexistente nesta empresa para o banco preferêncial informado !", ui::mtError,
     nullptr, nullptr},
};

// GoogleTest finds this overload by the argument's type and prints the case's name in its reports
// instead of the bytes of the struct.
void PrintTo(const Recusa& caso, std::ostream* out) { *out << caso.nome; }

// Holds the steps shared by both refusal suites, which differ in what starts the save and in what
// they check afterwards. The parameter comes through WithParamInterface because the fixture
// already brings its own test base class.
class RecusaTest : public RegrasCabecalhoFixture, public ::testing::WithParamInterface<Recusa> {
 protected:
  // Opens the case's order, makes its changes, saves them by `salva` and
  // runs `confere` (given how many messages were shown before), then drops
  // the change; the refused header is left as it was.
  void TentaSalvar(const std::function<void()>& salva, const std::function<void(std::size_t)>& confere) {
    const Recusa& caso = GetParam();
    for (const std::string& sql : caso.preparo) Executa(sql);
    Empresa(caso.empresa);
    // Becomes true once `salva` has returned, whether or not the order was saved. It catches an
    // editor that never opened: the steps would not have run, and without this flag the test would
    // pass having checked nothing.
    bool salvou = false;
    Altera(caso.ordem, [&] {
      for (const auto& [campo, valor] : caso.campos) Campo(campo).SetValue(valor);
      // Counted after the fields are changed, so a message raised by a change itself is not taken
      // for one raised by the save.
      const std::size_t antes = script.Shown().size();
      salva();
      salvou = true;
      // An ASSERT that fails inside `confere` returns from that lambda alone, so the state checks
      // below still run and Desiste still closes the editor.
      confere(antes);
      // A refused save has to leave the record in edit, with the user's values still there to
      // correct, and with no update waiting to be applied.
      EXPECT_EQ(list.MainTable.State(), DataSetState::Edit);
      EXPECT_FALSE(list.MainTable.UpdatesPending());
      Desiste();
    });
    EXPECT_TRUE(salvou);
    // Looked at after the editor has closed: neither the refusal nor the dropped change may leave
    // a transaction open on the session.
    EXPECT_FALSE(session->InTransaction());
  }
};

TEST_P(RecusaTest, ShowsItsMessageMovesTheFocusAndPostsNothing) {
  const Recusa& caso = GetParam();
  TentaSalvar([&] { Grava(); },
              [&](std::size_t antes) {
                // Asks for at least one new message and then judges the last one, so a notice
                // shown earlier in the same save does not fail the case. The suite for "Produtos"
                // below is the one that demands exactly one. ASSERT is needed because back() on an
                // empty list is undefined.
                ASSERT_GT(script.Shown().size(), antes);
                const ui::ShownMessage& shown = script.Shown().back();
                EXPECT_EQ(shown.text, QString::fromUtf8(caso.texto));
                EXPECT_EQ(shown.type, caso.tipo);
                // With no caption in the case, the box must carry the standard one of its kind,
                // for example the one TypeCaption gives for mtWarning.
                EXPECT_EQ(shown.caption, caso.titulo ? QString::fromUtf8(caso.titulo) : ui::TypeCaption(caso.tipo));
                if (caso.foco) {
                  EXPECT_EQ(QApplication::focusWidget(), caso.foco(editor()));
                }
                EXPECT_TRUE(editor().isVisible());
              });
}

// The case name becomes part of the test name, so GoogleTest requires it to be unique in the table
// and made of ASCII letters, digits and underscores. That is why the names carry no accents.
INSTANTIATE_TEST_SUITE_P(Regras, RecusaTest, ::testing::ValuesIn(kRecusas),
                         [](const ::testing::TestParamInfo<Recusa>& info) { return std::string(info.param.nome); });

// Opening "Produtos" saves the header first: a refusal that sends the user
// to another tab is shown once (never again from the tab it opens), and the
// user is left on that tab.
class RecusaAoAbrirProdutosTest : public RecusaTest {};

TEST_P(RecusaAoAbrirProdutosTest, IsShownOnceAndLeavesTheUserOnItsTab) {
  TentaSalvar(
      [&] {
        // Changing the page is what starts the save here; "Grava" is not pressed.
        editor().PageControl1->SetActivePage(editor().TabProdutos);
        // Lets queued events run before the messages are counted, so that a second message caused
        // by the move to the other tab would be seen.
        QApplication::processEvents();
      },
      [&](std::size_t antes) {
        // Exactly one new message: with 0 shown before, 2 afterwards means the refusal was
        // repeated. The texts are joined into the failure output to show which ones came.
        ASSERT_EQ(script.Shown().size(), antes + 1) << script.Texts().join(" | ").toStdString();
        EXPECT_EQ(script.Shown().back().text, QString::fromUtf8(GetParam().texto));
        EXPECT_NE(editor().PageControl1->ActivePage(), editor().TabProdutos);
      });
}

// Chosen by index from kRecusas. Rows inserted before these would make the suite run other cases
// without any compile error, as the test names simply follow the rows.
INSTANTIATE_TEST_SUITE_P(Regras, RecusaAoAbrirProdutosTest,
                         ::testing::Values(kRecusas[2], kRecusas[3], kRecusas[4]),  // País, importador, produção
                         [](const ::testing::TestParamInfo<Recusa>& info) { return std::string(info.param.nome); });

// A save the rules let through, and a stored column that shows what they did.
struct Aceite {
  const char* nome;
  std::vector<std::string> preparo;
  Campos campos;
  // Pasted into the SELECT as it stands, so it may be an expression as well as a column:
  // NVL(ID_INCOTERMS, 0) makes a null key readable as "0".
  const char* coluna;
  // Compared as text, whatever the type of the column.
  const char* valor;
};

// All of these run on order 4101 of company 4, and several are the counterpart of a refusal: an
// empty start year passes where an empty final year does not, and code 0 passes where the unknown
// code 100 is refused. "SemContratoNaoHaChave" first stores key 833, so reading "0" afterwards
// shows that the save cleared it for a contract number made of blanks.
const Aceite kAceites[] = {
    {"AnoInicialVazio", {}, {{"SHIP_ANO_INICIO", {}}, {"SHIP_ANO_FINAL", N(2021)}}, "SHIP_ANO_FINAL", "2021"},
    {"ImportadorLiberadoPorUltimo", {}, {{"CODIGO_CLIENTE", N(4141)}}, "CODIGO_CLIENTE", "4141"},
    {"CodigosZeroNaoSaoVerificados", {},
     {{"CODIGO_CLIENTE", N(0)}, {"CODIGO_NOTIFICADO", N(0)}, {"CODIGO_CONSIGNATARIO", N(0)}, {"CODIGO_DESPACHANTE", N(0)}},
     "CODIGO_CLIENTE", "0"},
    {"ContratoDaPropriaEmpresa", {}, {{"NUMERO_CONTRATO_PREFERENCIA", T("PN-260002")}}, "ID_CONTRATO_CAMBIO_PREFERENCIA",
     "833"},
    {"ContratoDeFilialDaMatriz", {}, {{"NUMERO_CONTRATO_PREFERENCIA", T("SA-260005")}}, "ID_CONTRATO_CAMBIO_PREFERENCIA",
     "832"},
    {"ContratoDoGrupoComSeuBanco", {},
     {{"NUMERO_CONTRATO_PREFERENCIA", T("SA-260005")}, {"CODIGO_BANCO_PREFERENCIA", N(998)}},
     "ID_CONTRATO_CAMBIO_PREFERENCIA", "832"},
    {"SemContratoNaoHaChave",
     {"UPDATE DUVKA_VEN.ORDEM_VENDA SET ID_CONTRATO_CAMBIO_PREFERENCIA = 833 WHERE ID_ORDEM_VENDA = 4101"},
     {{"NUMERO_CONTRATO_PREFERENCIA", T("   ")}}, "NVL(ID_CONTRATO_CAMBIO_PREFERENCIA, 0)",
     "0"},
    {"IncotermsVazioSemIntegracao", {}, {{"CODIGO_INCOTERMS", {}}}, "NVL(ID_INCOTERMS, 0)", "0"},
};

void PrintTo(const Aceite& caso, std::ostream* out) { *out << caso.nome; }

class AceiteTest : public RegrasCabecalhoFixture, public ::testing::WithParamInterface<Aceite> {};

TEST_P(AceiteTest, SavesTheOrder) {
  const Aceite& caso = GetParam();
  for (const std::string& sql : caso.preparo) Executa(sql);
  Empresa(4);
  Altera(4101, [&] {
    for (const auto& [campo, valor] : caso.campos) Campo(campo).SetValue(valor);
    Grava();
    // After a successful save the editor is already closed. If the save was refused, this closes
    // it, and the checks below then report the failure with the messages shown.
    if (editor().isVisible()) Desiste();
  });
  // No message at all is allowed, not even a notice that lets the save go on.
  EXPECT_EQ(script.Texts(), QStringList()) << script.Texts().join(" | ").toStdString();
  // Read on the fixture's other session, which sees committed data alone, so a value still waiting
  // in the list's dataset would not satisfy it.
  EXPECT_EQ(Lido(std::string("SELECT ") + caso.coluna + " FROM DUVKA_VEN.ORDEM_VENDA WHERE ID_ORDEM_VENDA = 4101")
                .AsText(),
            caso.valor);
}

INSTANTIATE_TEST_SUITE_P(Regras, AceiteTest, ::testing::ValuesIn(kAceites),
                         [](const ::testing::TestParamInfo<Aceite>& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace duvka::exportorder::test
