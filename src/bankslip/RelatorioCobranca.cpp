// TbsCobranca.GerarRelatorio: the batch listed as text.
#include <array>
#include <utility>

#include "bankslip/Cobranca.h"
#include "bankslip/Texto.h"
#include "platform/dataset/DateTimeText.h"
#include "platform/dataset/FloatText.h"

namespace duvka::bankslip {
namespace {

using TO = TTipoOcorrencia;

// TextoOcorrencia searches this table from the front, so with a repeated occurrence the first text
// would win. to_array takes the size from the entries, so a new one needs no count changed. An
// occurrence without an entry gets the fallback text.
constexpr auto kTextosOcorrencia = std::to_array<std::pair<TO, std::string_view>>({
    {TO::toRemessaRegistrar, "Registrar o título no banco"},
    {TO::toRemessaBaixar, "Baixar o título no banco"},
    {TO::toRemessaDebitarEmConta, "Debitar em conta"},
    {TO::toRemessaConcederAbatimento, "Conceder abatimento"},
    {TO::toRemessaCancelarAbatimento, "Cancelar abatimento"},
    {TO::toRemessaConcederDesconto, "Conceder desconto"},
    {TO::toRemessaCancelarDesconto, "Cancelar desconto"},
    {TO::toRemessaAlterarVencimento, "Alterar vencimento"},
    {TO::toRemessaProtestar, "Protestar o título"},
    {TO::toRemessaCancelarInstrucaoProtesto, "Cancelar instrução de protesto"},
    {TO::toRemessaDispensarJuros, "Dispensar juros"},
    {TO::toRemessaAlterarNomeEnderecoSacado, "Alterar nome e endereço do sacado"},
    {TO::toRemessaOutrasOcorrencias, "Outras ocorrências de remessa"},
    {TO::toRetornoRegistroConfirmado, "Registro do título foi confirmado"},
    {TO::toRetornoRegistroRecusado, "Registro do título foi recusado"},
    {TO::toRetornoComandoRecusado, "Comando recusado"},
    {TO::toRetornoLiquidado, "O título foi liquidado"},
    {TO::toRetornoBaixado, "O título foi baixado"},
    {TO::toRetornoRecebimentoInstrucaoBaixar, "Recebimento de instrução para baixar título"},
    {TO::toRetornoBaixaOuLiquidacaoEstornada, "Baixa / liquidação estornada"},
    {TO::toRetornoTituloEmSer, "Título em ser"},
    {TO::toRetornoRecebimentoInstrucaoConcederAbatimento, "Recebimento de instrução para conceder abatimento"},
    {TO::toRetornoAbatimentoConcedido, "Abatimento concedido"},
    {TO::toRetornoRecebimentoInstrucaoCancelarAbatimento, "Recebimento de instrução para cancelar abatimento"},
    {TO::toRetornoAbatimentoCancelado, "Abatimento cancelado"},
    {TO::toRetornoRecebimentoInstrucaoConcederDesconto, "Recebimento de instrução para conceder desconto"},
    {TO::toRetornoDescontoConcedido, "Desconto concedido"},
    {TO::toRetornoRecebimentoInstrucaoCancelarDesconto, "Recebimento de instrução para cancelar desconto"},
    {TO::toRetornoDescontoCancelado, "Desconto cancelado"},
    {TO::toRetornoRecebimentoInstrucaoAlterarDados, "Recebimento de instrução para alterar dados"},
    {TO::toRetornoDadosAlterados, "Dados alterados"},
    {TO::toRetornoRecebimentoInstrucaoAlterarVencimento, "Recebimento de instrução para alterar vencimento"},
    {TO::toRetornoVencimentoAlterado, "Vencimento alterado"},
    {TO::toRetornoRecebimentoInstrucaoProtestar, "Recebimento de instrução para protestar título"},
    {TO::toRetornoProtestado, "Título protestado"},
    {TO::toRetornoRecebimentoInstrucaoSustarProtesto, "Recebimento de instrução para sustar protesto"},
    {TO::toRetornoProtestoSustado, "Protesto sustado"},
    {TO::toRetornoDebitoEmConta, "Debitado em conta"},
    {TO::toRetornoRecebimentoInstrucaoAlterarNomeSacado, "Recebimento de instrução para alterar nome do sacado"},
    {TO::toRetornoNomeSacadoAlterado, "Nome do sacado alterado"},
    {TO::toRetornoRecebimentoInstrucaoAlterarEnderecoSacado, "Recebimento instrução para alterar endereço do sacado"},
    {TO::toRetornoEnderecoSacadoAlterado, "Endereço do sacado alterado"},
    {TO::toRetornoEncaminhadoACartorio, "Título encaminhado para cartório"},
    {TO::toRetornoRetiradoDeCartorio, "Título retirado do cartório"},
    {TO::toRetornoRecebimentoInstrucaoDispensarJuros, "Recebimento de instrucão para dispensar juros"},
    {TO::toRetornoJurosDispensados, "Juros dispensados"},
    {TO::toRetornoManutencaoTituloVencido, "Manutenção de título vencido"},
    {TO::toRetornoRecebimentoInstrucaoAlterarTipoCobranca, "Recebimento de instrução para alterar tipo de cobrança"},
    {TO::toRetornoTipoCobrancaAlterado, "Tipo de cobrança alterado"},
    {TO::toRetornoDespesasProtesto, "Despesas com protesto"},
    {TO::toRetornoDespesasSustacaoProtesto, "Despesas com sustação de protesto"},
    {TO::toRetornoProtestoOuSustacaoEstornado, "Protesto ou sustação estornado"},
    {TO::toRetornoDebitoTarifas, "Débito de tarifas"},
    {TO::toRetornoOutrasOcorrencias, "Outra ocorrência de retorno"},
});

// Returns a view of a string literal, which stays valid for the whole run, so callers need no copy
// to keep it alive.
std::string_view TextoOcorrencia(TO ocorrencia) {
  for (const auto& [valor, texto] : kTextosOcorrencia) {
    if (valor == ocorrencia) return texto;
  }
  return "Outra ocorrência não identificada";
}

// The switch has no default, so a compiler can warn when a new layout is not handled. laOutro
// leaves the switch and shares the last return with values outside the enumerators.
std::string_view TextoLayout(TLayoutArquivo layout) {
  switch (layout) {
    case TLayoutArquivo::laCNAB240:
      return "Layout do arquivo: CNAB240";
    case TLayoutArquivo::laCNAB400:
      return "Layout do arquivo: CNAB400";
    case TLayoutArquivo::laOutro:
      break;
  }
  return "Layout do arquivo: Outro";
}

// Built like TextoLayout: test batches get texts of their own, and whatever no case answers is
// reported as "Outro".
std::string_view TextoMovimento(TTipoMovimento movimento) {
  switch (movimento) {
    case TTipoMovimento::tmRemessa:
      return "Tipo de movimento: Remessa";
    case TTipoMovimento::tmRetorno:
      return "Tipo de movimento: Retorno";
    case TTipoMovimento::tmRemessaTeste:
      return "Tipo de movimento: Remessa - Teste";
    case TTipoMovimento::tmRetornoTeste:
      return "Tipo de movimento: Retorno - Teste";
    case TTipoMovimento::tmOutro:
      break;
  }
  return "Tipo de movimento: Outro";
}

// A date of 0 stands for "not set" in this report; the title lines test for it, since this
// function formats whatever it gets.
std::string Data(dataset::TDateTime data) { return dataset::DateToStr(data); }

// The division is done in double so that the fraction survives: 12345600 / 10000 gives 1234.56.
// The format shows two of the four stored decimals. The double serves for display only; sums are
// made in Moeda beforehand.
std::string Quantia(Moeda valor) {
  return dataset::FormatFloat("#,##0.00", static_cast<double>(valor.Interno()) / Moeda::kEscala);
}

// Text of blanks alone counts as not filled. Callers may pass several fields joined together, and
// then one filled field is enough.
bool Preenchido(std::string_view texto) { return !Aparar(texto).empty(); }

// The registration type chooses both the label and the mask; with tiOutro the number is shown as
// stored. In the masks each doubled backslash is one backslash at run time, standing before a
// separator character.
std::string LinhaNome(const TbsPessoa& p) {
  switch (p.TipoInscricao) {
    case TTipoInscricao::tiPessoaFisica:
      return " Nome / CPF      : " + p.Nome + " / " + AplicarMascara("!000\\.000\\.000\\-00;0; ", p.NumeroCPFCGC);
    case TTipoInscricao::tiPessoaJuridica:
      return " Nome / CNPJ     : " + p.Nome + " / " +
             AplicarMascara("!##\\.###\\.###\\/####\\-##;0; ", p.NumeroCPFCGC);
    case TTipoInscricao::tiOutro:
      break;
  }
  return " Nome / Inscrição: " + p.Nome + " / " + p.NumeroCPFCGC;
}

// Serves both the beneficiary and the payer, as TbsCedente derives from TbsPessoa. The name line
// is written even when its fields are empty; the address and account lines depend on their
// content.
void AdicionarParte(LinhasTexto& linhas, const TbsPessoa& p) {
  linhas.push_back(LinhaNome(p));
  const TbsEndereco& e = p.Endereco;
  // One filled field brings the whole line, with its separators around the empty ones. The e-mail
  // is neither tested nor shown.
  if (Preenchido(e.Rua + e.Numero + e.Complemento + e.Bairro + e.Cidade + e.Estado() + e.CEP())) {
    linhas.push_back(" Endereço        : " + e.Rua + " " + e.Numero + " " + e.Complemento + " - " + e.Bairro +
                     " - " + e.Cidade + " - " + e.Estado() + " - " + AplicarMascara("#####\\-###;0; ", e.CEP()));
  }
  const TbsContaBancaria& c = p.ContaBancaria;
  // The bank code alone decides: without it, a filled agency or account number is not listed. The
  // test also keeps Banco.Nome() from being asked about an empty code. For a code without a
  // registered class Nome() raises ErroBoleto, which is not caught here and ends the report.
  if (Preenchido(c.Banco.Codigo())) {
    linhas.push_back(" Banco/Ag./Conta : " + c.Banco.Codigo() + "-" + c.Banco.Digito() + " - " + c.Banco.Nome() +
                     " / " + Aparar(c.CodigoAgencia) + " / " + Aparar(c.NumeroConta) + "-" + Aparar(c.DigitoConta));
  }
}

// Appends one title as a block: an empty line, its data, both parties, the instructions and a
// dashed rule. The order of the statements is the order of the printed lines, and the labels are
// padded so that their colons line up.
void AdicionarTitulo(LinhasTexto& linhas, const TbsTitulo& t) {
  // The line passed to `se` is built before the condition is looked at, so its expression must be
  // valid even when the line is then dropped. Work that should happen only when needed belongs in
  // a plain `if`, as with the nosso número below.
  const auto se = [&](bool condicao, std::string linha) {
    if (condicao) linhas.push_back(std::move(linha));
  };
  linhas.emplace_back();
  linhas.push_back("Tipo ocorrência  : " + std::string(TextoOcorrencia(t.TipoOcorrencia)));
  se(Preenchido(t.MotivoRejeicaoComando), "Motivo rejeição  : " + t.MotivoRejeicaoComando);
  se(Preenchido(t.SeuNumero), "Seu número       : " + t.SeuNumero);
  if (Preenchido(t.NossoNumero)) {
    // The conditional evaluates only the chosen branch, so the check digit is calculated only for
    // accounts that print it.
    const bool comDigito = t.Cedente.ContaBancaria.ImprimirDigitoBoleto == 1;
    linhas.push_back("Nosso número     : " + t.NossoNumero + (comDigito ? "-" + t.CalcularDigitoNossoNumero() : ""));
  }
  se(Preenchido(t.Carteira), "Carteira         : " + t.Carteira);
  se(Preenchido(t.NumeroDocumento), "Número documento : " + t.NumeroDocumento);
  se(t.DataDocumento != 0, "Data documento   : " + Data(t.DataDocumento));
  se(t.DataVencimento != 0, "Data vencimento  : " + Data(t.DataVencimento));
  se(t.DataOcorrencia != 0, "Data ocorrência  : " + Data(t.DataOcorrencia));
  se(t.DataCredito != 0, "Data crédito     : " + Data(t.DataCredito));
  // Written without a test, so a title of value zero still shows its amount.
  linhas.push_back("Valor documento  : " + Quantia(t.ValorDocumento));
  // A default Moeda is 0. The comparisons below use "greater than", so negative amounts are left
  // out just like zero.
  const Moeda zero;
  se(t.ValorDespesaCobranca > zero, "Despesa cobrança : " + Quantia(t.ValorDespesaCobranca));
  se(t.DataAbatimento != 0, "Abatimento até   : " + Data(t.DataAbatimento));
  se(t.ValorAbatimento > zero, "Valor abatimento : " + Quantia(t.ValorAbatimento));
  // A discount is shown in one of two ways: with a date as this pair of lines, without one as the
  // single line after the block. A date with no positive amount prints nothing.
  if (t.ValorDesconto > zero && t.DataDesconto != 0) {
    linhas.push_back("Desconto até     : " + Data(t.DataDesconto));
    linhas.push_back("Vr. desconto/dia : " + Quantia(t.ValorDesconto));
  }
  se(t.ValorDesconto > zero && t.DataDesconto == 0, "Valor desconto   : " + Quantia(t.ValorDesconto));
  // Interest follows the same split as the discount: the date decides between the pair with a
  // daily amount and the single line.
  if (t.ValorMoraJuros > zero && t.DataMoraJuros != 0) {
    linhas.push_back("Juros a partir de: " + Data(t.DataMoraJuros));
    linhas.push_back("Valor juros/dia  : " + Quantia(t.ValorMoraJuros));
  }
  se(t.ValorMoraJuros > zero && t.DataMoraJuros == 0, "Valor mora/juros : " + Quantia(t.ValorMoraJuros));
  se(t.ValorOutrosCreditos > zero, "Outros acréscimos: " + Quantia(t.ValorOutrosCreditos));
  se(t.ValorIOF > zero, "Valor IOF        : " + Quantia(t.ValorIOF));
  // The amount credited is worked out here, not read from the title, and appears only with a
  // credit date. Each term counts whether or not it had a line above. A document of 1000.00 with
  // 2.50 collection cost, 10.00 discount and 5.00 interest, the rest zero, gives 992.50.
  se(t.DataCredito != 0, "Valor do crédito : " + Quantia(t.ValorDocumento - t.ValorDespesaCobranca -
                                                          t.ValorAbatimento - t.ValorDesconto + t.ValorMoraJuros +
                                                          t.ValorOutrosCreditos - t.ValorOutrasDespesas));
  se(t.DataProtesto != 0, "Protestar em     : " + Data(t.DataProtesto));
  se(t.DataBaixa != 0, "Baixar em        : " + Data(t.DataBaixa));
  linhas.push_back("CEDENTE");
  AdicionarParte(linhas, t.Cedente);
  // Either part is enough to print the line; with only the code filled it ends in "-".
  se(Preenchido(t.Cedente.CodigoCedente + t.Cedente.DigitoCodigoCedente),
     " Código cedente  : " + Aparar(t.Cedente.CodigoCedente) + "-" + Aparar(t.Cedente.DigitoCodigoCedente));
  linhas.push_back("SACADO");
  AdicionarParte(linhas, t.Sacado);
  // All instructions go into one entry of the list, with line breaks inside it, so the number of
  // entries is not the number of printed lines. A title without instructions leaves the text empty
  // and gets no heading.
  std::string instrucoes;
  for (const std::string& linha : t.Instrucoes) instrucoes += linha + "\n";
  if (Preenchido(instrucoes)) {
    linhas.push_back("<INSTRUÇÕES>     :");
    linhas.push_back(instrucoes);
  }
  linhas.emplace_back();
  linhas.push_back(std::string(80, '-'));
}

}  // namespace

// Writes a fixed heading of nine entries and then one block for each title, in batch order; an
// empty batch gives the heading alone. The method is const and returns the lines by value. An
// exception raised while a title is listed passes to the caller, who then gets no partial list.
LinhasTexto TbsCobranca::GerarRelatorio() const {
  // The braces list the entries, while the parentheses in std::string(80, '=') mean a count and a
  // character. The layout and movement texts are wrapped in std::string because a string_view does
  // not convert to it implicitly.
  LinhasTexto linhas{std::string(80, '='),
                     "",
                     "Nome do arquivo  : " + NomeArquivo,
                     "Número do arquivo: " + std::to_string(NumeroArquivo),
                     "Data do arquivo  : " + dataset::DateTimeToStr(DataArquivo),
                     std::string(TextoLayout(LayoutArquivo)),
                     std::string(TextoMovimento(TipoMovimento)),
                     "",
                     std::string(80, '=')};
  for (int i = 0; i < Titulos.Count(); ++i) AdicionarTitulo(linhas, Titulos.GetItem(i));
  return linhas;
}

}  // namespace duvka::bankslip
