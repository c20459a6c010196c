#pragma once
// The lists that map the receivables columns of this system to the fields of
// the outside slip-registration JSON interface, with each field's JSON kind.
// Built when the library loads (CriarMapeamentos) and released when it
// unloads (LiberarMapeamentos); both may run again.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace duvka::bankslip {

enum class TJSONTipoCampo : std::uint8_t { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

class TDeDadosParaJSON {
 public:
  TDeDadosParaJSON(std::string aNomeColunaDataSet, std::string aNomeColunaAPI, TJSONTipoCampo aTipoDoCampoJSon)
      : NomeColunaDataSet(std::move(aNomeColunaDataSet)),
        NomeColunaAPI(std::move(aNomeColunaAPI)),
        TipoDoCampoJSON(aTipoDoCampoJSon) {}

  std::string NomeColunaDataSet;
  std::string NomeColunaAPI;
  TJSONTipoCampo TipoDoCampoJSON;
};

// Named mappings in table order; names may repeat and may be empty.
class ListaMapeamento {
 public:
  void Adicionar(std::string nome, std::unique_ptr<TDeDadosParaJSON> mapeamento);
  int Count() const { return static_cast<int>(entradas_.size()); }
  const std::string& Nome(int indice) const { return entradas_.at(static_cast<std::size_t>(indice)).first; }
  const TDeDadosParaJSON& Item(int indice) const { return *entradas_.at(static_cast<std::size_t>(indice)).second; }
  // The first mapping of that name, or null.
  const TDeDadosParaJSON* Procurar(std::string_view nome) const;

 private:
  std::vector<std::pair<std::string, std::unique_ptr<TDeDadosParaJSON>>> entradas_;
};

void CriarMapeamentos();
void LiberarMapeamentos();

// The five lists; null while they are not built.
const ListaMapeamento* CamposTitulo();
const ListaMapeamento* CamposImpressao();
const ListaMapeamento* CamposCedente();
const ListaMapeamento* CamposConta();
const ListaMapeamento* CamposConvenio();

}  // namespace duvka::bankslip
