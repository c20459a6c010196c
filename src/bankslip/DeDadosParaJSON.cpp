/*
 * Holds the tables that tie slip columns and interface fields to JSON types, and serves them as
 * five lookup lists. The constant rows are turned into ListaMapeamento objects by
 * CriarMapeamentos, kept in one shared array and destroyed by LiberarMapeamentos. The Campos
 * functions hand out plain pointers into that array, so they are useful only between those two
 * calls. Callers then look up an entry by name with Procurar.
 */
#include "bankslip/DeDadosParaJSON.h"

#include <algorithm>
#include <array>
#include <span>

namespace duvka::bankslip {
namespace {

using enum TJSONTipoCampo;

// A row of the slip and print lists: the entry name is the column name.
struct Coluna {
  // The views point at string literals, which last for the whole run; ListaDe copies them into
  // strings of their own.
  std::string_view coluna;
  std::string_view api;
  TJSONTipoCampo tipo;
};

// A row of the issuer, account and agreement lists: the entry name is the
// interface field; column and field stay empty.
struct Campo {
  std::string_view nome;
  TJSONTipoCampo tipo;
};

// The array size must follow the number of rows: one row too many doesn't compile, but a missing
// one leaves a blank entry at the end that ListaDe would add like the rest. Dates, the discount
// and the fine are typed as text; VALOR alone is tpMoney.
constexpr std::array<Coluna, 58> kTitulo{{
    {"LOCAL_PAGAMENTO", "TituloLocalPagamento", tpString},
    {"CONTA_CORRENTE_DEFAULT", "CedenteContaNumero", tpString},
    {"DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV", tpString},
    {"ID_ESPECIE_COBRANCA", "CedenteConvenioNumero", tpString},
    {"CODIGO_BANCO", "CedenteContaCodigoBanco", tpString},
    {"CNPJ_CLIENTE", "SacadoCPFCNPJ", tpString},
    {"EMAIL_FINANCEIRO", "SacadoEmail", tpString},
    {"ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero", tpString},
    {"BAIRRO", "SacadoEnderecoBairro", tpString},
    {"CEP", "SacadoEnderecoCep", tpString},
    {"CIDADE", "SacadoEnderecoCidade", tpString},
    {"COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento", tpString},
    {"ENDERECO", "SacadoEnderecoLogradouro", tpString},
    {"SacadoEnderecoPais", "SacadoEnderecoPais", tpString},
    {"UF", "SacadoEnderecoUf", tpString},
    {"NOME_CLIENTE", "SacadoNome", tpString},
    {"SacadoTelefone", "SacadoTelefone", tpString},
    {"SacadoCelular", "SacadoCelular", tpString},
    {"DATA_EMISSAO", "TituloDataEmissao", tpString},
    {"DATA_VENCIMENTO", "TituloDataVencimento", tpString},
    {"NUMERO_TITULO_BANCO", "TituloNossoNumero", tpString},
    {"NUMERO_TITULO", "TituloNumeroDocumento", tpString},
    {"VALOR", "TituloValor", tpMoney},
    {"ACEITE_COBRANCA", "TituloAceite", tpString},
    {"TituloDocEspecie", "TituloDocEspecie", tpString},
    {"", "TituloCodDesconto", tpString},
    {"DATA_DESCONTO", "TituloDataDesconto", tpString},
    {"DESCONTO", "TituloValorDescontoTaxa", tpString},
    {"", "TituloCodDesconto2", tpString},
    {"", "TituloDataDesconto2", tpString},
    {"", "TituloValorDescontoTaxa2", tpString},
    {"", "TituloCodigoJuros", tpString},
    {"", "TituloDataJuros", tpString},
    {"", "TituloValorJuros", tpString},
    {"TituloCodigoMulta", "TituloCodigoMulta", tpString},
    {"TituloDataMulta", "TituloDataMulta", tpString},
    {"MULTA", "TituloValorMultaTaxa", tpString},
    {"TituloCodProtesto", "TituloCodProtesto", tpString},
    {"DIAS_PROTESTO", "TituloPrazoProtesto", tpString},
    {"", "TituloCodBaixaDevolucao", tpString},
    {"", "TituloPrazoBaixa", tpString},
    {"", "TituloSacadorAvalista", tpString},
    {"", "TituloSacadorAvalistaEndereco", tpString},
    {"", "TituloSacadorAvalistaCidade", tpString},
    {"", "TituloSacadorAvalistaCEP", tpString},
    {"", "TituloSacadorAvalistaUF", tpString},
    {"", "TituloInscricaoSacadorAvalista", tpString},
    {"", "TituloEmissaoBoleto", tpString},
    {"", "TituloCategoria", tpString},
    {"", "TituloPostagemBoleto", tpString},
    {"", "TituloCodEmissaoBloqueto", tpString},
    {"", "TituloOutrosAcrescimos", tpString},
    {"", "TituloInformacoesAdicionais", tpString},
    {"", "TituloInstrucoes", tpString},
    {"", "TituloParcela", tpString},
    {"", "TituloVariacaoCarteira", tpString},
    {"", "TituloCodigoReferencia", tpString},
    {"", "TituloTipoCobranca", tpString},
}};

constexpr std::array<Coluna, 1> kImpressao{{{"TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", tpInteger}}};

// Every field is text here, including numbers such as CedenteCPFCNPJ and
// CedenteEnderecoCidadeIBGE.
constexpr std::array<Campo, 11> kCedente{{
    {"CedenteRazaoSocial", tpString},
    {"CedenteNomeFantasia", tpString},
    {"CedenteCPFCNPJ", tpString},
    {"CedenteEnderecoLogradouro", tpString},
    {"CedenteEnderecoNumero", tpString},
    {"CedenteEnderecoComplemento", tpString},
    {"CedenteEnderecoBairro", tpString},
    {"CedenteEnderecoCEP", tpString},
    {"CedenteEnderecoCidadeIBGE", tpString},
    {"CedenteTelefone", tpString},
    {"CedenteEmail", tpString},
}};

// Account and branch numbers are text; only the two switches at the end are tpBoolean.
constexpr std::array<Campo, 10> kConta{{
    {"ContaCodigoBanco", tpString},
    {"ContaAgencia", tpString},
    {"ContaAgenciaDV", tpString},
    {"ContaNumero", tpString},
    {"ContaNumeroDV", tpString},
    {"ContaTipo", tpString},
    {"ContaCodigoBeneficiario", tpString},
    {"ContaCodigoEmpresa", tpString},
    {"ContaValidacaoAtiva", tpBoolean},
    {"ContaImpressaoAtualizada", tpBoolean},
}};

// Types are mixed in this table, so a new row needs its own choice. The names are lookup keys
// compared letter by letter: changing the spelling of one, ConvenioDensidaDeRemessa for example,
// makes lookups under the present spelling return null.
constexpr std::array<Campo, 15> kConvenio{{
    {"ConvenioNumero", tpString},
    {"ConvenioDescricao", tpString},
    {"ConvenioCarteira", tpString},
    {"ConvenioEspecie", tpString},
    {"ConvenioPadraoCNAB", tpString},
    {"ConvenioReiniciarDiariamente", tpBoolean},
    {"ConvenioNumeroRemessa", tpString},
    {"ConvenioUtilizaVan", tpBoolean},
    {"Conta", tpInteger},
    {"ConvenioDensidaDeRemessa", tpInteger},
    {"ConvenioApiId", tpString},
    {"ConvenioApiKey", tpString},
    {"ConvenioApiSecret", tpString},
    {"ConvenioEstacao", tpString},
    {"ConvenioNossoNumeroBanco", tpBoolean},
}};

// The column goes in twice, as the entry name that Procurar compares and as part of the mapping
// itself. Looking up "VALOR" thus leads to a mapping made from "VALOR", "TituloValor" and tpMoney.
std::unique_ptr<ListaMapeamento> ListaDe(std::span<const Coluna> linhas) {
  auto lista = std::make_unique<ListaMapeamento>();
  for (const Coluna& l : linhas) {
    lista->Adicionar(std::string(l.coluna),
                     std::make_unique<TDeDadosParaJSON>(std::string(l.coluna), std::string(l.api), l.tipo));
  }
  return lista;
}

// The overload is chosen by the row type of the span. The field name is kept only as the entry
// name, so a caller holding just the mapping can't learn the field from it.
std::unique_ptr<ListaMapeamento> ListaDe(std::span<const Campo> linhas) {
  auto lista = std::make_unique<ListaMapeamento>();
  for (const Campo& l : linhas) {
    lista->Adicionar(std::string(l.nome), std::make_unique<TDeDadosParaJSON>("", "", l.tipo));
  }
  return lista;
}

// The five lists in building order.
enum Lista { kListaTitulo, kListaImpressao, kListaCedente, kListaConta, kListaConvenio, kQuantasListas };

// The array is created on the first call, with null pointers, so it is ready even for code that
// runs during static initialisation. The language guards that creation only: filling and emptying
// the lists must not overlap with their use in another thread. Its size comes from kQuantasListas,
// which has to remain the last enumerator.
std::array<std::unique_ptr<ListaMapeamento>, kQuantasListas>& Listas() {
  static std::array<std::unique_ptr<ListaMapeamento>, kQuantasListas> listas;
  return listas;
}

}  // namespace

// The list takes ownership of the mapping. Names are not checked for duplicates; a repeated one is
// stored but stays hidden behind the first. Each mapping is a separate heap object, so pointers
// from Procurar survive later additions.
void ListaMapeamento::Adicionar(std::string nome, std::unique_ptr<TDeDadosParaJSON> mapeamento) {
  entradas_.emplace_back(std::move(nome), std::move(mapeamento));
}

// Searches in insertion order and returns the first exact match, case included: "VALOR" is found
// in the slip list, "Valor" gives null. The list still owns the result, so callers must not delete
// it.
const TDeDadosParaJSON* ListaMapeamento::Procurar(std::string_view nome) const {
  const auto it = std::find_if(entradas_.begin(), entradas_.end(), [&](const auto& e) { return e.first == nome; });
  return it == entradas_.end() ? nullptr : it->second.get();
}

void CriarMapeamentos() {
  auto& listas = Listas();
  // The slip list stands for all five, so a repeated call leaves the existing lists, and pointers
  // into them, untouched.
  if (listas[kListaTitulo]) return;
  // The explicit span picks the ListaDe overload; a bare array would convert to neither span type
  // without ambiguity checks on its elements, so the row type is spelled out.
  listas[kListaTitulo] = ListaDe(std::span<const Coluna>(kTitulo));
  listas[kListaImpressao] = ListaDe(std::span<const Coluna>(kImpressao));
  listas[kListaCedente] = ListaDe(std::span<const Campo>(kCedente));
  listas[kListaConta] = ListaDe(std::span<const Campo>(kConta));
  listas[kListaConvenio] = ListaDe(std::span<const Campo>(kConvenio));
}

// Pointers obtained earlier from the Campos functions or from Procurar dangle after this. Calling
// it twice, or before anything was built, does nothing more, and CriarMapeamentos can build the
// lists afresh afterwards.
void LiberarMapeamentos() {
  for (auto& lista : Listas()) lista.reset();
}

// Null until CriarMapeamentos has run and again after LiberarMapeamentos; the same goes for the
// four functions below. None of them builds a list on demand.
const ListaMapeamento* CamposTitulo() { return Listas()[kListaTitulo].get(); }
const ListaMapeamento* CamposImpressao() { return Listas()[kListaImpressao].get(); }
const ListaMapeamento* CamposCedente() { return Listas()[kListaCedente].get(); }
const ListaMapeamento* CamposConta() { return Listas()[kListaConta].get(); }
const ListaMapeamento* CamposConvenio() { return Listas()[kListaConvenio].get(); }

}  // namespace duvka::bankslip
