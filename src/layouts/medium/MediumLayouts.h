#pragma once
// The certificates and transit guides of the medium templates, one routine
// per layout. Each prints on the report device of the host's form that the
// host opened, and lets every error travel back to the host.
#include "layouts/hostform/TF_CertificadoInspecao.h"
#include "layouts/hostform/TF_CertificadoInspecaoAvulsa.h"

namespace duvka::layouts::medium {

using hostform::TF_CertificadoInspecao;
using hostform::TF_CertificadoInspecaoAvulsa;

// From the invoice statement over the orders under key 0 (the Poskell norte
// certificate and the Mirrowan beef guide refill key 0 from GridPedidos first).
void impressao_certificado_sanitario_poskellnorte(TF_CertificadoInspecao& Form);
void impressao_certificado_sanitario_mirrowan(TF_CertificadoInspecao& Form);
void impressao_guia_transito_mirrowanbeef(TF_CertificadoInspecao& Form);

// The loose certificate and guide: only what the loose form holds.
void impressao_certificado_sanitario_avulso_mirrowan(TF_CertificadoInspecaoAvulsa& Form);
void impressao_guia_transito_avulso_mirrowan(TF_CertificadoInspecaoAvulsa& Form);

// From the host's item rows.
void impressao_certificado_sanitario_vandrel(TF_CertificadoInspecao& Form);
void impressao_certificado_sanitario_vandrel_para(TF_CertificadoInspecao& Form);
void impressao_guia_transito_vandrel(TF_CertificadoInspecao& Form);
void impressao_guia_transito_vandrel_para(TF_CertificadoInspecao& Form);
void impressao_guia_transito_poskellnorte(TF_CertificadoInspecao& Form);
void impressao_certificado_sanitario_poskell(TF_CertificadoInspecao& Form);
void impressao_certificado_sanitario_arvinth(TF_CertificadoInspecao& Form);
void impressao_guia_transito_drovell(TF_CertificadoInspecao& Form);
void impressao_guia_transito_lanthorp(TF_CertificadoInspecao& Form);

// From the Poskell guide's own statement over the orders under key 0.
void impressao_guia_transito_poskell(TF_CertificadoInspecao& Form);

}  // namespace duvka::layouts::medium
