#pragma once
// Twins of the helper routines that work on the second connection
// (Global_Library's DBXConnection). They raise a clear error while no screen
// holds that connection.
#include <QImage>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "data/SessionRoutines.h"
#include "platform/dataset/DataSet.h"

namespace duvka::data::U_DUVKA7 {

std::optional<QImage> LogotipoEmpresa();
std::string UsuarioBanco();
// The key is bound with its own type; the first column comes back as text
// (a Null column as an empty text); Null when there is no row.
Variant BuscaValor(const std::string& Tabela, const std::string& Campos, const std::string& CampoChave,
                   const std::string& Condicao, const Variant& ValorChave);
std::unique_ptr<dataset::ParamList> BuscaValores(const std::string& Tabela, const std::string& Campos,
                                                 const std::string& CampoChave, const std::string& Condicao,
                                                 const Variant& ValorChave);
Variant ConfigSistema(const std::string& Coluna);
Variant EmpresaAtual();
double ProximoSequencial(const std::string& Nome);
dataset::TDateTime DataServidor();
bool RegistroAlterado(dataset::DataSet* DataSet);
void LimpaClausulaIn(std::int32_t Chave);
void InsereClausulaIn(std::int32_t Chave, const Variant& Valor);

}  // namespace duvka::data::U_DUVKA7
