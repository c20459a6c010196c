#pragma once
// The host's loose-certificate form, as the two loose print exports see it:
// typed items, edits and the form's own report device.
#include "layouts/hostform/HostControls.h"
#include "layouts/hostform/HostDevices.h"
#include "platform/dataset/MemDataSet.h"
#include "platform/dataset/Query.h"
#include "platform/ui/windows/Form.h"

namespace duvka::hostform {

class TF_CertificadoInspecaoAvulsa : public ui::Form {
 public:
  explicit TF_CertificadoInspecaoAvulsa(QWidget* owner) : ui::Form(owner) {
    setWindowTitle(QStringLiteral("Certificado Inspeção Avulsa"));
    setObjectName(QStringLiteral("F_CertificadoInspecaoAvulsa"));
    SetUpMainDevice(RDprintAvulso);
  }

  TEdit EditAvulsoConsignatario;
  TEdit EditAvulsoMeioTransporte{"PLACA: "};
  TEdit EditAvulsoDestino;
  TEdit EditAvulsoHoraLacre;
  TEdit EditAvulsoLacre;
  TEdit EditAvulsoVias;
  dataset::MemDataSet QueryAvulsoItens{"QueryAvulsoItens"};  // DESCRICAO, PESO, VOLUME, NATUREZA
  report::TRDprint RDprintAvulso;
  TEdit EditAvulsoSerie;
  TEdit EditAvulsoNota;
  dataset::Query QueryAvulsoCidade{nullptr, "QueryAvulsoCidade"};  // DESCRICAO_CIDADE
  TEdit EditAvulsoGrau;
  TEdit EditAvulsoGrauUnidade{"GRAUS"};
  TEdit EditAvulsoPontoEmbarque;
  TEdit EditAvulsoRemetente;
  TEdit EditAvulsoOrigem;
  TEdit EditAvulsoEmbarcador;
  TMemo MemoAvulsoObservacao{kMemoWidth};

  static constexpr int kMemoWidth = 120;
};

}  // namespace duvka::hostform
