#pragma once
// The library's print exports, one row each, in the order of their ordinals:
//   X(export name, form the host passes, layout routine bound to it)
// A row's layout is nullptr until its layout is built; the export then
// raises an error naming itself. Hosts expand the table for the names and
// forms alone, so the layout column is only ever read inside the library.
#define DUVKA_PRINT_EXPORTS(X)                                                                 \
  X(ex_impressao_certificado_sanitario_yulmere_alimentos, TF_CertificadoInspecao, nullptr)     \
  X(ex_impressao_guia_transito_yulmere_alimentos, TF_CertificadoInspecao, nullptr)             \
  X(ex_impressao_certificado_sanitario_hobrant, TF_CertificadoInspecao, nullptr)               \
  X(ex_impressao_guia_transito_hobrant, TF_CertificadoInspecao, nullptr)                       \
  X(ex_impressao_guia_transito_creldan, TF_CertificadoInspecao, nullptr)                       \
  X(ex_impressao_guia_transito_ondrick, TF_CertificadoInspecao, nullptr)                       \
  X(ex_impressao_guia_transito_sinop, TF_CertificadoInspecao, nullptr)                         \
  X(ex_impressao_guia_transito_kestwin_cassilandia, TF_CertificadoInspecao, nullptr)           \
  X(ex_ImpressaoGuiaTransitoKestwin, TF_CertificadoInspecao, nullptr)                          \
  X(ex_impressao_guia_transito_vandrel_para, TF_CertificadoInspecao, nullptr)                  \
  X(ex_impressao_guia_transito_vandrel, TF_CertificadoInspecao, nullptr)                       \
  X(ex_impressao_guia_transito_lanthorp, TF_CertificadoInspecao, nullptr)                      \
  X(ex_ImpressaoGuiaTransitoQuennorSinop, TF_CertificadoInspecao, nullptr)                     \
  X(ex_impressao_guia_transito_quennor_iguatemi, TF_CertificadoInspecao, nullptr)              \
  X(ex_impressao_guia_transito_quennor, TF_CertificadoInspecao, nullptr)                       \
  X(ex_impressao_guia_transito_drovell, TF_CertificadoInspecao, nullptr)                       \
  X(ex_ImpressaoGuiaTransitoTelquin, TF_CertificadoInspecao, nullptr)                          \
  X(ex_impressao_guia_transito_mirrowanbeef, TF_CertificadoInspecao, nullptr)                  \
  X(ex_impressao_guia_transito_nimrose, TF_CertificadoInspecao, nullptr)                       \
  X(ex_impressao_guia_transito_poskellnorte, TF_CertificadoInspecao, nullptr)                  \
  X(ex_impressao_guia_transito_poskell, TF_CertificadoInspecao, nullptr)                       \
  X(ex_impressao_guia_transito_avulso_mirrowan, TF_CertificadoInspecaoAvulsa, nullptr)         \
  X(ex_impressao_certificado_sanitario_creldan, TF_CertificadoInspecao, nullptr)               \
  X(ex_impressao_certificado_sanitario_wexhold, TF_CertificadoInspecao, nullptr)               \
  X(ex_impressao_certificado_sanitario_ondrick, TF_CertificadoInspecao, nullptr)               \
  X(ex_impressao_certificado_sanitario_zelbrun, TF_CertificadoInspecao, nullptr)               \
  X(ex_impressao_certificado_sanitario_arvinth, TF_CertificadoInspecao, nullptr)               \
  X(ex_impressao_certificado_sanitario_vandrel_para, TF_CertificadoInspecao, nullptr)          \
  X(ex_impressao_certificado_sanitario_vandrel, TF_CertificadoInspecao, nullptr)               \
  X(ex_ImpressaoCertificadoSanitarioQuennorSinop, TF_CertificadoInspecao, nullptr)             \
  X(ex_impressao_certificado_sanitario_quennor_jiparana, TF_CertificadoInspecao, nullptr)      \
  X(ex_impressao_certificado_sanitario_quennor_iguatemi, TF_CertificadoInspecao, nullptr)      \
  X(ex_impressao_certificado_sanitario_quennor, TF_CertificadoInspecao, nullptr)               \
  X(ex_impressao_certificado_sanitario_telquin, TF_CertificadoInspecao, nullptr)               \
  X(ex_impressao_certificado_sanitario_mirrowan, TF_CertificadoInspecao, nullptr)              \
  X(ex_impressao_certificado_sanitario_poskellnorte, TF_CertificadoInspecao, nullptr)          \
  X(ex_impressao_certificado_sanitario_poskell, TF_CertificadoInspecao, nullptr)               \
  X(ex_impressao_certificado_sanitario_avulso_mirrowan, TF_CertificadoInspecaoAvulsa, nullptr)
