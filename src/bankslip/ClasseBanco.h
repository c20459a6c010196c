#pragma once
// The rules of one bank, registered under the class name "TbsBanco" + code.
// A bank class is a row of operations that read only their arguments; an
// operation the bank does not offer is empty.
#include <string>
#include <string_view>
#include <vector>

namespace duvka::bankslip {

class TbsTitulo;
class TbsCobranca;

using LinhasTexto = std::vector<std::string>;

// The five texts of a printed slip that each bank formats its own way. The
// fill routine sets its defaults; a bank overwrites the ones it formats.
struct TextosBoleto {
  std::string AgenciaCodigoCedente;
  std::string NossoNumero;
  std::string Carteira;
  std::string EspecieDocumento;
  std::string UsoBanco;
};

inline std::string NomeClasseBanco(std::string_view codigo) { return "TbsBanco" + std::string(codigo); }

struct ClasseBanco {
  std::string_view Codigo;
  // What GetNomeBanco answers.
  std::string_view Nome;
  std::string (*CalcularDigitoNossoNumero)(const TbsTitulo& titulo);
  // The 25 positions the bar code carries after the value.
  std::string (*GetCampoLivreCodigoBarra)(const TbsTitulo& titulo);
  void (*FormatarBoleto)(const ClasseBanco& banco, const TbsTitulo& titulo, TextosBoleto& textos);
  // Fills `remessa` with the lines of the remittance file; true when they are
  // to be written.
  bool (*GerarRemessa)(const ClasseBanco& banco, TbsCobranca& cobranca, LinhasTexto& remessa);
  // Reads the lines of a return file into slips of the batch.
  bool (*LerRetorno)(const ClasseBanco& banco, TbsCobranca& cobranca, const LinhasTexto& retorno);

  std::string NomeClasse() const { return NomeClasseBanco(Codigo); }
};

}  // namespace duvka::bankslip
