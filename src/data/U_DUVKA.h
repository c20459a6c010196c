#pragma once
// The database helper routines of the main connection (alias "Data_Base"):
// keyed lookups, the configuration row, sequences, the server's clock, the
// current company and user, the company's logo, the keyed IN-list table
// DUVKA.CLAUSULA_IN, and small helpers of the screens.
//
// Table, column and sequence names must be plain identifiers (refused
// otherwise); conditions come from code and values are bound.
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "data/SessionRoutines.h"
#include "platform/dataset/DataSet.h"

namespace duvka::data::U_DUVKA {

// "<Todas>" for a code of 0 or less; else the company's name in upper case.
std::string NomeEmpresa(double codigo_empresa);
std::optional<QImage> LogotipoEmpresa();
std::string UsuarioBanco();
// The key is bound as text; Null when there is no row.
Variant BuscaValor(const std::string& Tabela, const std::string& Campos, const std::string& CampoChave,
                   const std::string& Condicao, const Variant& ValorChave);
std::unique_ptr<dataset::ParamList> BuscaValores(const std::string& Tabela, const std::string& Campos,
                                                 const std::string& CampoChave, const std::string& Condicao,
                                                 const Variant& ValorChave);
Variant ConfigSistema(const std::string& Coluna);
Variant EmpresaAtual();
// "Sequence <name> não existe!" when the sequence does not exist.
double ProximoSequencial(const std::string& Nome);
// Edit boxes become read-only (or writable); buttons, check boxes, radio
// groups, date edits, combo boxes and grids are disabled (or enabled).
void HabilitaControles(QWidget* Container, bool Habilita);
dataset::TDateTime DataServidor();
bool RegistroAlterado(dataset::DataSet* DataSet);
void LimpaClausulaIn(std::int32_t Chave);
// Numbers go to NUMERO, dates to DATA, texts to CARACTER, each bound with its
// type; any other value raises "Tipo de dado inválido!".
void InsereClausulaIn(std::int32_t Chave, const Variant& Valor);
std::string JuntaLinhas(const std::string& Texto);
std::string NomeEstacao();
std::int64_t EmpresaMatriz(double codigo_empresa);
std::int64_t EntidadeAtiva(double id_entidade);
// Shows every tab sheet on the way to the control and focuses it.
void FocaControle(QWidget* Controle);
Variant SeVariant(const Variant& Condicao, const Variant& SeVerdadeiro, const Variant& SeFalso);

// DBSync's session hand-over: the host's "*BDE*" rows as "NAME=value" lines
// (CR LF between them), deleted once read.
std::string LeParametrosSessao();

}  // namespace duvka::data::U_DUVKA
