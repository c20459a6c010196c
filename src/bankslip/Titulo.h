#pragma once
// One bank slip (título) with its issuer, payer and guarantor.
#include <string>
#include <string_view>
#include <vector>

#include "bankslip/CodigoBarras.h"
#include "bankslip/Enumeracoes.h"
#include "bankslip/Moeda.h"
#include "bankslip/Pessoas.h"
#include "platform/dataset/DateTime.h"

class QImage;

namespace duvka::bankslip {

// Everything a slip carries; Assign copies all of it.
struct DadosTitulo {
  TTipoOcorrencia TipoOcorrencia = TTipoOcorrencia::toRemessaRegistrar;
  std::string OcorrenciaOriginal;
  std::string MotivoRejeicaoComando;
  std::string LocalPagamento = "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO";
  TbsCedente Cedente;
  TbsPessoa Sacado;
  TbsPessoa SacadoAvalista;
  std::string SeuNumero;
  // The bank's number of the slip, without its check digit.
  std::string NossoNumero;
  std::string NumeroDocumento;
  std::string Carteira;
  TAceiteDocumento AceiteDocumento = TAceiteDocumento::adNao;
  TImprimeComprovanteEntrega ImprimeComprovanteEntrega = TImprimeComprovanteEntrega::aNao;
  TImprimeFichaRegistro ImprimeFichaRegistro = TImprimeFichaRegistro::tNao;
  TEspecieDocumento EspecieDocumento = TEspecieDocumento::edRecibo;
  dataset::TDateTime DataProcessamento = 0;
  dataset::TDateTime DataDocumento = 0;
  dataset::TDateTime DataVencimento = 0;
  dataset::TDateTime DataOcorrencia = 0;
  dataset::TDateTime DataCredito = 0;
  dataset::TDateTime DataAbatimento = 0;
  dataset::TDateTime DataDesconto = 0;
  dataset::TDateTime DataMoraJuros = 0;
  dataset::TDateTime DataProtesto = 0;
  dataset::TDateTime DataBaixa = 0;
  Moeda ValorDocumento;
  Moeda ValorDespesaCobranca;
  Moeda ValorAbatimento;
  Moeda ValorDesconto;
  Moeda ValorMoraJuros;
  Moeda ValorIOF;
  Moeda ValorOutrasDespesas;
  Moeda ValorOutrosCreditos;
  std::vector<std::string> Instrucoes;
  TEmissaoBoleto EmissaoBoleto = TEmissaoBoleto::ebClienteEmite;
  Moeda DescontoAbatimento;
  Moeda ValorCobrado;
  std::string Parcela;
  int TipoIdentificadorBoleto = 4;
  // 1: registered collection; 0: not (bank 399 then has rules of its own).
  int CobrancaRegistrada = 1;
  std::string DataJuliana;
  // Set by the bar-code builder: the free field for bank 021, else empty.
  std::string ChaveASBACE;
  int GeraObsevacaoPadraoVariaveis = 0;
};

class TbsTitulo : public DadosTitulo {
 public:
  TbsTitulo() = default;
  TbsTitulo(const TbsTitulo&) = delete;
  TbsTitulo& operator=(const TbsTitulo&) = delete;

  // The component's identity, which Assign leaves alone.
  std::string Name;
  int Tag = 0;

  // Copies every field of `titulo` into this slip's own parts.
  void Assign(const TbsTitulo& titulo) { static_cast<DadosTitulo&>(*this) = titulo; }

  // The check digit of NossoNumero by the rules of the issuer's bank; a
  // nosso número with anything but digits raises ErroBoleto naming the slip.
  std::string CalcularDigitoNossoNumero() const;
  std::string DigitoNossoNumero() const { return CalcularDigitoNossoNumero(); }

  // A new bar code built from the slip; sets ChaveASBACE to the free field for
  // bank 021 and empties it for the others. A value, due date (before 7
  // October 1997) or free field that would not give 44 digits, and a nosso
  // número that does not fit its bank's field, raise ErroBoleto naming the
  // slip.
  TbsCobCodBar CodigoBarra();

  // The sum of three numbers written in the workstation's number format,
  // written in the same format.
  std::string ModuloHsbc(std::string_view valor1, std::string_view valor2, std::string_view valor3) const;

  // The slip on the form of its bank (layouts/SaidasBoleto.cpp): shown in a
  // preview until it is closed, printed on the printer the user chose, or
  // saved as a PDF file (then printed when Operacao starts with "I", shown
  // when it starts with "V"); GerarPDF puts the slip's instruction lines in
  // MensagemInstrucao and answers the file's path.
  void Visualizar();
  void Imprimir();
  std::string GerarPDF(std::string_view Operacao, std::string_view OrigemGeracao,
                       std::vector<std::string>& MensagemInstrucao);
  // The first page of the slip on the main form, one bit a pixel at 96 per
  // inch, and the compensation slip cut from the page it lies on.
  QImage ImagemBoleto();
  QImage ImagemFichaCompensacao();
};

}  // namespace duvka::bankslip
