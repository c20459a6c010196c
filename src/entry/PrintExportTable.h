#pragma once
// The library's print exports, one row each, in the order of their ordinals:
//   X(export name, form the host passes, layout routine bound to it)
// Hosts expand the table for the names and forms alone, so the layout column
// is only ever read inside the library.
#define DUVKA_PRINT_EXPORTS(X)                                                                 \
  X(ex_impressao_certificado_sanitario_yulmere_alimentos, TF_CertificadoInspecao, duvka::layouts::short_template::impressao_certificado_sanitario_yulmere_alimentos) \
  X(ex_impressao_guia_transito_yulmere_alimentos, TF_CertificadoInspecao, duvka::layouts::short_template::impressao_guia_transito_yulmere_alimentos) \
  X(ex_impressao_certificado_sanitario_hobrant, TF_CertificadoInspecao, duvka::layouts::short_template::impressao_certificado_sanitario_hobrant) \
  X(ex_impressao_guia_transito_hobrant, TF_CertificadoInspecao, duvka::layouts::short_template::impressao_guia_transito_hobrant) \
  X(ex_impressao_guia_transito_creldan, TF_CertificadoInspecao, duvka::layouts::short_template::impressao_guia_transito_creldan) \
  X(ex_impressao_guia_transito_ondrick, TF_CertificadoInspecao, duvka::layouts::short_template::impressao_guia_transito_ondrick) \
  X(ex_impressao_guia_transito_sinop, TF_CertificadoInspecao, duvka::layouts::short_template::impressao_guia_transito_sinop) \
  X(ex_impressao_guia_transito_kestwin_cassilandia, TF_CertificadoInspecao, duvka::layouts::short_template::impressao_guia_transito_kestwin_cassilandia) \
  X(ex_ImpressaoGuiaTransitoKestwin, TF_CertificadoInspecao, duvka::layouts::short_template::ImpressaoGuiaTransitoKestwin) \
  X(ex_impressao_guia_transito_vandrel_para, TF_CertificadoInspecao, duvka::layouts::medium::impressao_guia_transito_vandrel_para) \
  X(ex_impressao_guia_transito_vandrel, TF_CertificadoInspecao, duvka::layouts::medium::impressao_guia_transito_vandrel) \
  X(ex_impressao_guia_transito_lanthorp, TF_CertificadoInspecao, duvka::layouts::medium::impressao_guia_transito_lanthorp) \
  X(ex_ImpressaoGuiaTransitoQuennorSinop, TF_CertificadoInspecao, duvka::layouts::ImpressaoGuiaTransitoQuennorSinop) \
  X(ex_impressao_guia_transito_quennor_iguatemi, TF_CertificadoInspecao, duvka::layouts::impressao_guia_transito_quennor_iguatemi) \
  X(ex_impressao_guia_transito_quennor, TF_CertificadoInspecao, duvka::layouts::impressao_guia_transito_quennor) \
  X(ex_impressao_guia_transito_drovell, TF_CertificadoInspecao, duvka::layouts::medium::impressao_guia_transito_drovell) \
  X(ex_ImpressaoGuiaTransitoTelquin, TF_CertificadoInspecao, duvka::layouts::short_template::ImpressaoGuiaTransitoTelquin) \
  X(ex_impressao_guia_transito_mirrowanbeef, TF_CertificadoInspecao, duvka::layouts::medium::impressao_guia_transito_mirrowanbeef) \
  X(ex_impressao_guia_transito_nimrose, TF_CertificadoInspecao, duvka::layouts::impressao_guia_transito_nimrose) \
  X(ex_impressao_guia_transito_poskellnorte, TF_CertificadoInspecao, duvka::layouts::medium::impressao_guia_transito_poskellnorte) \
  X(ex_impressao_guia_transito_poskell, TF_CertificadoInspecao, duvka::layouts::medium::impressao_guia_transito_poskell) \
  X(ex_impressao_guia_transito_avulso_mirrowan, TF_CertificadoInspecaoAvulsa, duvka::layouts::medium::impressao_guia_transito_avulso_mirrowan) \
  X(ex_impressao_certificado_sanitario_creldan, TF_CertificadoInspecao, duvka::layouts::short_template::impressao_certificado_sanitario_creldan) \
  X(ex_impressao_certificado_sanitario_wexhold, TF_CertificadoInspecao, duvka::layouts::impressao_certificado_sanitario_wexhold) \
  X(ex_impressao_certificado_sanitario_ondrick, TF_CertificadoInspecao, duvka::layouts::short_template::impressao_certificado_sanitario_ondrick) \
  X(ex_impressao_certificado_sanitario_zelbrun, TF_CertificadoInspecao, duvka::layouts::impressao_certificado_sanitario_zelbrun) \
  X(ex_impressao_certificado_sanitario_arvinth, TF_CertificadoInspecao, duvka::layouts::medium::impressao_certificado_sanitario_arvinth) \
  X(ex_impressao_certificado_sanitario_vandrel_para, TF_CertificadoInspecao, duvka::layouts::medium::impressao_certificado_sanitario_vandrel_para) \
  X(ex_impressao_certificado_sanitario_vandrel, TF_CertificadoInspecao, duvka::layouts::medium::impressao_certificado_sanitario_vandrel) \
  X(ex_ImpressaoCertificadoSanitarioQuennorSinop, TF_CertificadoInspecao, duvka::layouts::ImpressaoCertificadoSanitarioQuennorSinop) \
  X(ex_impressao_certificado_sanitario_quennor_jiparana, TF_CertificadoInspecao, duvka::layouts::impressao_certificado_sanitario_quennor_jiparana) \
  X(ex_impressao_certificado_sanitario_quennor_iguatemi, TF_CertificadoInspecao, duvka::layouts::impressao_certificado_sanitario_quennor_iguatemi) \
  X(ex_impressao_certificado_sanitario_quennor, TF_CertificadoInspecao, duvka::layouts::impressao_certificado_sanitario_quennor) \
  X(ex_impressao_certificado_sanitario_telquin, TF_CertificadoInspecao, duvka::layouts::short_template::impressao_certificado_sanitario_telquin) \
  X(ex_impressao_certificado_sanitario_mirrowan, TF_CertificadoInspecao, duvka::layouts::medium::impressao_certificado_sanitario_mirrowan) \
  X(ex_impressao_certificado_sanitario_poskellnorte, TF_CertificadoInspecao, duvka::layouts::medium::impressao_certificado_sanitario_poskellnorte) \
  X(ex_impressao_certificado_sanitario_poskell, TF_CertificadoInspecao, duvka::layouts::medium::impressao_certificado_sanitario_poskell) \
  X(ex_impressao_certificado_sanitario_avulso_mirrowan, TF_CertificadoInspecaoAvulsa, duvka::layouts::medium::impressao_certificado_sanitario_avulso_mirrowan)
