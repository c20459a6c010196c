#pragma once
// What the medium layouts ask the database and the installation: the orders
// under key 0, their report statements on the host's item dataset, the name
// of company 3 (the special sender), the company's billing date and the SIF
// registration numbers of the plants.
#include <optional>
#include <string>
#include <string_view>

#include "layouts/hostform/TF_CertificadoInspecao.h"
#include "layouts/medium/ReportStatements.h"
#include "platform/dataset/DateTime.h"

namespace duvka::layouts::medium {

// Key 0 of DUVKA.CLAUSULA_IN emptied and refilled with the orders selected in
// GridPedidos, in the grid's order; QueryPedidos is put back on its row.
void PreencheChaveZero(hostform::TF_CertificadoInspecao& Form);
// The invoice statement added line by line to QueryItens, which is opened on it.
void AbreDeclaracaoNotas(dataset::Query& QueryItens, VarianteNotas variante);
// The Poskell guide's statement set on QueryItens, which is opened on it.
void MontaConsultaItens(dataset::Query& Query);

// The sender and shipper of a load whose REMETENTE is exactly "DIRIZERUV":
// the legal name of company 3 (empty without that company) and a fixed shipper.
inline constexpr std::string_view kRemetenteEspecial = "DIRIZERUV";
inline constexpr std::string_view kEmbarcadorEspecial = "FRIGORIFICO POSKELL LTDA";
std::string RazaoSocialEmpresa3();

// The billing date of the company; none when the server has none for it or
// the query fails (the failure is not reported).
std::optional<dataset::TDateTime> DataFaturamento(const dataset::Field& CodigoEmpresa);

// The plant's SIF registration number, an installation setting; an error
// naming the setting when it is not set.
std::string SifDaPlanta(std::string_view setting);
inline constexpr std::string_view kSifDrovell = "layouts.sif_drovell";
inline constexpr std::string_view kSifLanthorp = "layouts.sif_lanthorp";

}  // namespace duvka::layouts::medium
