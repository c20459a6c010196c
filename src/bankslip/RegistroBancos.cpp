/*
 * Keeps bank classes under their class names and turns a bank code into its class through
 * NomeClasseBanco. Lookups that require a class raise the caller's message when there is none,
 * while FormatarTextosBoleto lets a missing class pass. The registry holds pointers, not copies.
 */
#include "bankslip/RegistroBancos.h"

#include <map>

#include "bankslip/Erros.h"
#include "bankslip/Texto.h"
#include "bankslip/Titulo.h"

namespace duvka::bankslip {
namespace {

struct Registro {
  // std::less<> lets find take a string_view without building a string.
  std::map<std::string, const ClasseBanco*, std::less<>> porNome;
  std::vector<std::string> ordem;
};

Registro& RegistroGlobal() {
  // Built at the first call, so classes may register during static initialisation in whatever
  // order their files are initialised.
  static Registro registro;
  return registro;
}

}  // namespace

void RegistrarClasseBanco(const ClasseBanco& classe) {
  Registro& registro = RegistroGlobal();
  const std::string nome = classe.NomeClasse();
  // emplace leaves an existing entry alone and reports false, which keeps repeated names out of
  // ordem.
  if (registro.porNome.emplace(nome, &classe).second) registro.ordem.push_back(nome);
}

const ClasseBanco* ProcurarClasseBanco(std::string_view nomeClasse) {
  const Registro& registro = RegistroGlobal();
  const auto it = registro.porNome.find(nomeClasse);
  return it == registro.porNome.end() ? nullptr : it->second;
}

std::vector<std::string> NomesClassesBanco() { return RegistroGlobal().ordem; }

const ClasseBanco& ClasseExigida(std::string_view codigo, std::string_view codigoMensagem,
                                 std::string_view semClasse) {
  const ClasseBanco* classe = ProcurarClasseBanco(NomeClasseBanco(codigo));
  if (classe == nullptr) throw ErroBoleto(Formatar(semClasse, {codigoMensagem}));
  return *classe;
}

void OperacaoAusente(std::string_view semOperacao, std::string_view codigoMensagem) {
  throw ErroBoleto(Formatar(semOperacao, {codigoMensagem}));
}

std::string NomeDoBanco(std::string_view codigo) {
  const std::string normal = Ajustado(codigo, 3);
  return std::string(ClasseExigida(normal, normal, "O banco %s não está disponível").Nome);
}

void FormatarTextosBoleto(const TbsTitulo& titulo, TextosBoleto& textos) {
  const ClasseBanco* classe =
      ProcurarClasseBanco(NomeClasseBanco(Ajustado(titulo.Cedente.ContaBancaria.Banco.Codigo(), 3)));
  // A class may leave this operation null; the texts then stay as they are too.
  if (classe != nullptr && classe->FormatarBoleto != nullptr) classe->FormatarBoleto(*classe, titulo, textos);
}

}  // namespace duvka::bankslip
