#pragma once
// The host's certificate form as the print exports see it: the datasets,
// report devices, controls and bookkeeping fields that the layouts read and
// write. The host builds, fills and owns the form; the library only works
// on it during an export call.
//
// What the host does around a print (the layouts rely on it): opens the
// datasets and fills the controls; sets NumeroDocumento, ContadorDiversos
// and, where a layout needs them, ConsignatarioAnterior, DestinoAnterior and
// LayoutAlternativo; clears ConsignatarioDestinoVerificado; puts the orders
// under key 0 of DUVKA.CLAUSULA_IN where the layout reads it; begins a report
// on the device (Abrir), calls the export, and ends the report (Fechar).
#include <cstdint>
#include <string>

#include "layouts/hostform/HostControls.h"
#include "layouts/hostform/HostDevices.h"
#include "platform/dataset/Query.h"
#include "platform/ui/windows/Form.h"

namespace duvka::hostform {

class TF_CertificadoInspecao : public ui::Form {
 public:
  // `owner` is a window of the host: a form of the library's application object would
  // go when the library is unloaded.
  explicit TF_CertificadoInspecao(QWidget* owner) : ui::Form(owner) {
    setWindowTitle(QStringLiteral("Certificado de Inspeção"));
    setObjectName(QStringLiteral("F_CertificadoInspecao"));
    GridPedidos.DataSet = &QueryPedidos;
    RadioTipoDocumento.Items = {"Guia de Trânsito", "Certificado Sanitário", "Certificado Adicional"};
    CheckImprimeValidade.Checked = true;
    SetUpMainDevice(RDprintPrincipal);
    SetUpSecondDevice(RDprintSecundario);
  }

  // Datasets; the host gives each its connection and statement.
  dataset::Query QueryEmpresa{nullptr, "QueryEmpresa"};            // the issuing company (CIDADE, NOME_EMPRESA)
  dataset::Query QueryItens{nullptr, "QueryItens"};                // one row per item to print
  dataset::Query QueryPedidos{nullptr, "QueryPedidos"};            // the orders of the chosen load
  dataset::Query QueryImprimeDados{nullptr, "QueryImprimeDados"};  // IMPRIME_DADOS_CERTIFICADO, SOMA_FRETE_NOTA
  dataset::Query QuerySIF{nullptr, "QuerySIF"};                    // column SIF over the orders under key 0
  TDBGrid GridPedidos;                                             // over QueryPedidos, several rows selectable

  // Report devices; the host begins a report on the one a layout prints on.
  report::TRDprint RDprintPrincipal;
  report::TRDprint RDprintSecundario;

  // Controls.
  TcxRadioGroup RadioTipoDocumento;  // 0 stamps "G", any other index "C"
  TEdit EditSerie{"0"};
  TEdit EditGrauUnidade{"GRAUS"};
  TNumEdit NumEditVias;
  TEdit EditGrau{"0"};
  TEdit EditNotas;
  TEdit EditConsignatario;
  TEdit EditDestino;
  TCheckBox CheckImprimeValidade{"Imprime Data de Validade"};
  TcxTimeEdit TimeHoraLacre;
  TEdit EditDesdobramentoPontoEmbarque;
  TEdit EditDesdobramentoMarca;
  TEdit EditDesdobramentoOrigem;
  TEdit EditDesdobramentoRemetente;
  TEdit EditDesdobramentoEmbarcador;
  TCheckBox CheckDesdobramento{"Com Desdobramento de Transferência"};
  TEdit EditSIF;
  TMemo MemoObservacaoPedido{kMemoWidth};
  TMemo MemoObservacao{kMemoWidth};  // "Observações Corpo"
  TEdit EditObservacaoGeral{"", true};
  TEdit EditEmbarcador;
  TEdit EditRemetente;
  TcxDateEdit DateEmissao;

  // Bookkeeping fields.
  std::int32_t ColunaBase = 0;
  bool ConsignatarioDestinoDiversos = false;
  bool ConsignatarioDestinoVerificado = false;
  std::string ConsignatarioAnterior;
  std::string ConsignatarioAtual;
  std::string DestinoAnterior;
  std::string DestinoAtual;
  double TotalQuantidadeAnterior = 0;
  double TotalPesoAnterior = 0;
  std::string UltimoConsignatario;
  std::string UltimoDestino;
  double TotalQuantidade = 0;
  double TotalPeso = 0;
  std::int32_t NumeroDocumento = 0;
  std::int32_t ContadorDiversos = 0;
  std::int32_t LayoutAlternativo = 0;

  // The characters per line of the form's memos.
  static constexpr int kMemoWidth = 120;
};

}  // namespace duvka::hostform
