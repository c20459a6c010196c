#pragma once
// The process-wide registry of bank classes by class name, filled while the
// library loads and only read afterwards, and the one way every caller reaches
// a bank's operation.
#include <string>
#include <string_view>
#include <vector>

#include "bankslip/ClasseBanco.h"

namespace duvka::bankslip {

// Registers `classe` under its class name; a second registration of the same
// name changes nothing. `classe` must outlive the registry.
void RegistrarClasseBanco(const ClasseBanco& classe);

// The class registered under `nomeClasse`, or null.
const ClasseBanco* ProcurarClasseBanco(std::string_view nomeClasse);

// The registered class names, in registration order.
std::vector<std::string> NomesClassesBanco();

// What a caller says when the bank has no class, and when its class lacks the
// operation; "%s" stands for the bank code.
struct MensagensBanco {
  std::string_view semClasse;
  std::string_view semOperacao;
};

// The class of bank `codigo` (looked up as it stands) that offers the
// operation `operacao`; otherwise the caller's message with `codigoMensagem`.
template <auto operacao>
const ClasseBanco& ClasseComOperacao(std::string_view codigo, std::string_view codigoMensagem,
                                     const MensagensBanco& mensagens);

// TbsBanco.Nome: the name of bank `codigo`, normalised to three characters.
std::string NomeDoBanco(std::string_view codigo);

// The slip fill routines' call: lets the slip's bank format the five texts;
// without a class for that bank the texts keep their values.
void FormatarTextosBoleto(const TbsTitulo& titulo, TextosBoleto& textos);

// Implementation of the template above.
const ClasseBanco& ClasseExigida(std::string_view codigo, std::string_view codigoMensagem,
                                 std::string_view semClasse);
[[noreturn]] void OperacaoAusente(std::string_view semOperacao, std::string_view codigoMensagem);

template <auto operacao>
const ClasseBanco& ClasseComOperacao(std::string_view codigo, std::string_view codigoMensagem,
                                     const MensagensBanco& mensagens) {
  const ClasseBanco& classe = ClasseExigida(codigo, codigoMensagem, mensagens.semClasse);
  if (!(classe.*operacao)) OperacaoAusente(mensagens.semOperacao, codigoMensagem);
  return classe;
}

}  // namespace duvka::bankslip
