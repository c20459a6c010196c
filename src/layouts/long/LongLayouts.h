#pragma once
// The ten long-template certificates and transit guides, each the long
// template (LongTemplate.h) run with its own table of parameters. Each prints
// on the form's main device; exceptions, the silent abort included, reach
// the caller.
#include "layouts/hostform/TF_CertificadoInspecao.h"

namespace duvka::layouts {

void impressao_certificado_sanitario_quennor(hostform::TF_CertificadoInspecao& form);
void impressao_certificado_sanitario_quennor_iguatemi(hostform::TF_CertificadoInspecao& form);
void impressao_certificado_sanitario_quennor_jiparana(hostform::TF_CertificadoInspecao& form);
void ImpressaoCertificadoSanitarioQuennorSinop(hostform::TF_CertificadoInspecao& form);
void impressao_certificado_sanitario_zelbrun(hostform::TF_CertificadoInspecao& form);
void impressao_certificado_sanitario_wexhold(hostform::TF_CertificadoInspecao& form);
void impressao_guia_transito_nimrose(hostform::TF_CertificadoInspecao& form);
void impressao_guia_transito_quennor(hostform::TF_CertificadoInspecao& form);
void impressao_guia_transito_quennor_iguatemi(hostform::TF_CertificadoInspecao& form);
void ImpressaoGuiaTransitoQuennorSinop(hostform::TF_CertificadoInspecao& form);

}  // namespace duvka::layouts
