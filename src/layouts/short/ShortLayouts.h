#pragma once
// The certificates and transit guides of the short template. Each routine
// prints one document of the orders under key 0 of DUVKA.CLAUSULA_IN on the
// form's main device, stamps the document on their production batches and
// writes the consignee, destination and totals back into the form.
#include "layouts/hostform/TF_CertificadoInspecao.h"

namespace duvka::layouts::short_template {

using hostform::TF_CertificadoInspecao;

void impressao_certificado_sanitario_telquin(TF_CertificadoInspecao& Form);
void impressao_certificado_sanitario_ondrick(TF_CertificadoInspecao& Form);
void impressao_certificado_sanitario_hobrant(TF_CertificadoInspecao& Form);
void impressao_certificado_sanitario_yulmere_alimentos(TF_CertificadoInspecao& Form);
void impressao_certificado_sanitario_creldan(TF_CertificadoInspecao& Form);

void ImpressaoGuiaTransitoTelquin(TF_CertificadoInspecao& Form);
void impressao_guia_transito_ondrick(TF_CertificadoInspecao& Form);
void impressao_guia_transito_hobrant(TF_CertificadoInspecao& Form);
void impressao_guia_transito_yulmere_alimentos(TF_CertificadoInspecao& Form);

void ImpressaoGuiaTransitoKestwin(TF_CertificadoInspecao& Form);
void impressao_guia_transito_kestwin_cassilandia(TF_CertificadoInspecao& Form);
void impressao_guia_transito_sinop(TF_CertificadoInspecao& Form);
void impressao_guia_transito_creldan(TF_CertificadoInspecao& Form);

// The data blocks that print from the form alone (columns from the form's ColunaBase).
void ImprimeDadosCertificadoCreldan(TF_CertificadoInspecao& Form);
void ImprimeDadosGuiaKestwin(TF_CertificadoInspecao& Form);
void ImprimeDadosGuiaCreldan(TF_CertificadoInspecao& Form);
void ImprimeDadosGuiaAlternativo(TF_CertificadoInspecao& Form);
void ImprimeDadosGuiaSinop(TF_CertificadoInspecao& Form);

}  // namespace duvka::layouts::short_template
