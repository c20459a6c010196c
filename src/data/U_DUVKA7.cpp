/*
 * Gives the second connection the same set of database helpers that the main one has, by passing
 * its session to the shared routines. Each call asks for that session anew, so nothing is held
 * here between calls.
 */
#include "data/U_DUVKA7.h"

#include "data/U_DUVKA.h"
#include "data/U_Global_Library.h"

namespace duvka::data::U_DUVKA7 {

std::optional<QImage> LogotipoEmpresa() { return ReadCompanyLogo(SecondConnectionSession()); }

std::string UsuarioBanco() { return ReadDatabaseUser(SecondConnectionSession()); }

// Unlike the main connection's version, binds the key with its own type and returns the value as
// text. No row gives Null, whereas a row with a Null column gives a text built from an empty
// string.
Variant BuscaValor(const std::string& Tabela, const std::string& Campos, const std::string& CampoChave,
                   const std::string& Condicao, const Variant& ValorChave) {
  const LookedUpValue looked =
      LookUpValue(SecondConnectionSession(), Tabela, Campos, CampoChave, Condicao, ValorChave, KeyBinding::AsVariant);
  if (!looked.found) return {};
  return Variant::Text(looked.value.IsNull() ? std::string() : looked.value.AsText());
}

// The caller owns the list and gets a null pointer when there is no row.
std::unique_ptr<dataset::ParamList> BuscaValores(const std::string& Tabela, const std::string& Campos,
                                                 const std::string& CampoChave, const std::string& Condicao,
                                                 const Variant& ValorChave) {
  return LookUpValues(SecondConnectionSession(), Tabela, Campos, CampoChave, Condicao, ValorChave);
}

Variant ConfigSistema(const std::string& Coluna) { return ReadConfiguration(SecondConnectionSession(), Coluna); }

Variant EmpresaAtual() { return ReadCurrentCompany(SecondConnectionSession()); }

// The sequence is looked up on the second connection, under the rights of its user.
double ProximoSequencial(const std::string& Nome) { return NextSequenceValue(SecondConnectionSession(), Nome); }

dataset::TDateTime DataServidor() { return ReadServerDate(SecondConnectionSession()); }

// Works on the dataset alone and needs no session, so the main version serves both connections.
bool RegistroAlterado(dataset::DataSet* DataSet) { return U_DUVKA::RegistroAlterado(DataSet); }

void LimpaClausulaIn(std::int32_t Chave) { ClearInList(SecondConnectionSession(), Chave); }

// Rows go in through the second connection, so a statement that reads them should run there too;
// until a commit, other sessions don't see them.
void InsereClausulaIn(std::int32_t Chave, const Variant& Valor) {
  InsertIntoInList(SecondConnectionSession(), Chave, Valor);
}

}  // namespace duvka::data::U_DUVKA7
