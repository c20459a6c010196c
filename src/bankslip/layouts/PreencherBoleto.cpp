/*
 * Writes a slip's data into the named labels, images, memos and bar code of a form. One
 * short-lived object checks the nosso número, prepares the shared texts and instruction lines, and
 * then fills the sections in turn. A section descriptor carries the number, name suffix and logo
 * field, so a single grid routine serves the payer's receipt, the registration sheet and the
 * compensation slip. Exceptions by bank, correspondent and form model are settled in small methods
 * that each return or write one text. The typed line and the bar code come from one bar code
 * object, built on first need and kept.
 */
#include "bankslip/layouts/PreencherBoleto.h"

#include <optional>

#include "bankslip/ClasseBanco.h"
#include "bankslip/Erros.h"
#include "bankslip/NossoNumero.h"
#include "bankslip/RegistroBancos.h"
#include "bankslip/Texto.h"
#include "bankslip/layouts/Logotipos.h"
#include "platform/FalseWarnings.h"
#include "platform/dataset/Clock.h"
#include "platform/dataset/DateTimeText.h"
#include "platform/dataset/FloatText.h"
#include "platform/report/banded/BarCode.h"

namespace duvka::bankslip {
namespace {

// In these masks a backslash marks the next character as literal punctuation, and C++ needs it
// doubled. The CPF mask has eleven digit places, the CNPJ mask fourteen.
constexpr const char* kMascaraCPF = "!000\\.000\\.000\\-00;0; ";
constexpr const char* kMascaraCNPJ = "!00\\.000\\.000\\/0000\\-00;0; ";
constexpr const char* kMascaraCEP = "00000-000;0; ";
constexpr const char* kDaycoval = " / BANCO DAYCOVAL S.A";

QString Q(const std::string& texto) { return QString::fromStdString(texto); }
QString Maiusculas(const std::string& texto) { return Q(texto).toUpper(); }
QString TextoData(dataset::TDateTime data) { return Q(dataset::FormatDateTime("dd/mm/yyyy", data)); }
// A Moeda holds its amount multiplied by kEscala; it becomes a double here for formatting, not for
// sums.
double Valor(Moeda valor) { return static_cast<double>(valor.Interno()) / Moeda::kEscala; }
QString TextoValor(Moeda valor) { return Q(dataset::FormatFloat("#,##0.00", Valor(valor))); }
QString TextoMoeda(Moeda valor) { return Q(dataset::FormatFloat("R$ #,##0.00", Valor(valor))); }
// Zero and negative amounts give an empty text, so the box stays blank instead of showing a zero.
QString ValorSePositivo(Moeda valor) { return valor > Moeda() ? TextoValor(valor) : QString(); }

// A section of the form as the fill sees it.
struct Secao {
  QString sufixo;  // of the grid's names; empty for the delivery receipt
  int numero;      // 0 delivery receipt, 1 payer's receipt, 2 registration sheet, 3 compensation slip
  // A pointer to a member: it picks which of a logo's four image names belongs to this section, so
  // one logo rule can serve them all.
  const char* Logotipo::*imagem;
  QString nomeBanco;
  QString codigoBanco;
  QString legendaLocal;
};

// Section 1 has the number 1 but no suffix: it gives txtNomeBanco, while section 3 gives
// txtNomeBanco3.
Secao SecaoDaGrade(int numero, const char* Logotipo::*imagem) {
  const QString sufixo = numero == 1 ? QString() : QString::number(numero);
  return {sufixo,
          numero,
          imagem,
          "txtNomeBanco" + sufixo,
          "txtCodigoBanco" + sufixo,
          "lblLocalPagamento" + sufixo};
}

// Spelled out because its names end in Entrega instead of a number. It shares the empty suffix
// with the payer's receipt, so passing it to PreencherGrade would write over that receipt's
// labels.
const Secao kSecaoEntrega{
    {}, 0, &Logotipo::entrega, "txtNomeBancoEntrega", "txtCodigoBancoEntrega", "lblLocalPagamentoEntrega"};
const Secao kSecaoRecibo = SecaoDaGrade(1, &Logotipo::recibo);
const Secao kSecaoFicha = SecaoDaGrade(2, &Logotipo::ficha);
const Secao kSecaoCompensacao = SecaoDaGrade(3, &Logotipo::compensacao);

// Where the beneficiary's name, address and caption go (table E): with an
// address, and without one.
struct PosicaoCedente {
  // Left and top in pixels, as are the two tops below; Mm converts them when the labels are moved.
  QPointF nome;
  double endereco;
  double legenda;
};
// Without an address the name moves left and down, under its caption: on sheet 2 it goes from (48,
// 59) to (8, 68) while the caption rises from 61 to 59. The address top is the same in both cases.
// The default branch serves section 3.
PosicaoCedente PosicaoDoCedente(int numero, bool comEndereco) {
  switch (numero) {
    case 1:
      return comEndereco ? PosicaoCedente{{48, 61}, 74, 63} : PosicaoCedente{{8, 71}, 74, 61};
    case 2:
      return comEndereco ? PosicaoCedente{{48, 59}, 72, 61} : PosicaoCedente{{8, 68}, 72, 59};
    default:
      return comEndereco ? PosicaoCedente{{48, 63}, 76, 65} : PosicaoCedente{{8, 72}, 76, 61};
  }
}

double Mm(double pixels) { return report::banded::MillimetresFromPixels96(pixels); }

// Fills one form from one slip. It keeps references to both, so they must outlive it, and it is
// meant for a single Executar: the instruction lines are appended, and a second run would double
// them.
class Preenchimento {
 public:
  Preenchimento(TbsTitulo& titulo, TBoleto& form)
      : t_(titulo),
        f_(form),
        modelo_(form.Modelo()),
        conta_(titulo.Cedente.ContaBancaria),
        codigo_(conta_.Banco.Codigo()),
        correspondente_(conta_.BancoCorrespondente) {}

  void Executar() {
    // Must stay first: an invalid number then raises while the form is still untouched.
    ValidarNossoNumero();
    TextosDeTrabalho();
    // Needs the texts set by the line above and must run before a section copies them.
    FormatarTextosBoleto(t_, textos_);
    // The lines are gathered once, before the first grid, because each grid copies the finished
    // list.
    MontarInstrucoes();
    f_.Relatorio.title = Titulo();
    PreencherEntrega();
    PreencherGrade(kSecaoRecibo);
    LinhaDigitavelRecibo();
    Avalista(kSecaoRecibo);
    if (modelo_ == ModeloBoleto::SemRegistro) CedenteSemRegistro();
    // The slip may leave this sheet out; it is then hidden and not filled. Unlike the other two
    // grids, it gets no guarantor texts when shown.
    f_.Secao(kFichaRegistro).visible = t_.ImprimeFichaRegistro == TImprimeFichaRegistro::tSim;
    if (f_.Secao(kFichaRegistro).visible) PreencherGrade(kSecaoFicha);
    PreencherGrade(kSecaoCompensacao);
    Avalista(kSecaoCompensacao);
    f_.Rotulo("txtLinhaDigitavel3").caption = LinhaDigitavel();
    // Interleaved 2 of 5 encodes digits in pairs, so the code must have an even number of them.
    f_.Barras("imgCodigoBarras3").modules = report::banded::Interleaved2of5(Q(CodigoBarra().Codigo));
  }

 private:
  // Returns a reference into the form, so assigning to the result changes the label itself.
  QString& Texto(const QString& nome) { return f_.Rotulo(nome).caption; }

  // Built at the first call and reused, so the typed line and the bars come from the same object.
  // Building it also sets the slip's ChaveASBACE, which the Banestes grid relies on.
  TbsCobCodBar& CodigoBarra() {
    if (!barras_) barras_ = t_.CodigoBarra();
    return *barras_;
  }
  QString LinhaDigitavel() { return Q(CodigoBarra().LinhaDigitavel()); }

  void ValidarNossoNumero() const {
    ExigirNossoNumeroNumerico(t_);
    // Finds no character other than '0' both in "000" and in an empty text, so one test refuses
    // the two cases.
    if (Aparar(t_.NossoNumero).find_first_not_of('0') == std::string::npos)
      throw ErroBoleto("Nosso Número em branco ou Inválido (" + t_.NossoNumero + ")!");
  }

  void TextosDeTrabalho() {
    // HSBC shows the beneficiary's code alone; the others put the agency before it, as in
    // 1234/56789.
    textos_.AgenciaCodigoCedente =
        codigo_ == "399" ? t_.Cedente.CodigoCedente : conta_.CodigoAgencia + "/" + t_.Cedente.CodigoCedente;
    // Starts without the check digit. It is added after a hyphen when the account asks for it and
    // the form is not the unregistered one: 12345 with digit 6 becomes 12345-6.
    textos_.NossoNumero = t_.NossoNumero;
    DUVKA_FALSE_WARNING_BEGIN("-Wrestrict")  // GCC bug 105651
    if (modelo_ != ModeloBoleto::SemRegistro && conta_.ImprimirDigitoBoleto == 1)
      textos_.NossoNumero += "-" + t_.CalcularDigitoNossoNumero();
    DUVKA_FALSE_WARNING_END
    textos_.Carteira = t_.Carteira;
  }

  void MontarInstrucoes() {
    const auto propria = [this] {
      for (const std::string& linha : t_.Instrucoes) instrucoes_ << Q(linha);
    };
    // Bank 329 on the main form puts the slip's own lines before the standard notes; elsewhere
    // they follow. The flag is tested once each way, so the lines go in exactly once.
    const bool primeiro = codigo_ == "329" && modelo_ == ModeloBoleto::Principal;
    if (primeiro) propria();
    if (t_.GeraObsevacaoPadraoVariaveis == 1) ObservacoesPadrao();
    if (!primeiro) propria();
    // What follows is the notice for correspondent 320, placed after all other lines; the Banestes
    // form goes without it.
    if (correspondente_ != "320" || modelo_ == ModeloBoleto::Banestes021) return;
    const TbsCedente& c = t_.Cedente;
    const TbsEndereco& e = c.Endereco;
    if (modelo_ != ModeloBoleto::SemRegistro) {
      instrucoes_ << Q("Titulo cedido fiduciariamente, não pagar diretamente a " + c.RazaoSocial);
      instrucoes_ << Q(c.RazaoSocial + " CNPJ: " + c.NumeroCPFCGC);
    } else {
      instrucoes_ << Q(c.RazaoSocial + "CNPJ: " + c.NumeroCPFCGC);
    }
    instrucoes_ << Q(e.Rua + ", " + e.Numero + " - " + e.CEP() + " " + e.Bairro + " " + e.Cidade + " " +
                     e.Estado());
  }

  // A zero date or amount means not given, and its note is left out.
  void ObservacoesPadrao() {
    if (t_.DataProtesto != 0) instrucoes_ << "Protestar em " + TextoData(t_.DataProtesto);
    // This sentence needs a date, so a missing rebate date falls back to the due date. The
    // discount and interest notes drop their date phrase instead.
    if (t_.ValorAbatimento != Moeda())
      instrucoes_ << "Conceder abatimento de " + TextoMoeda(t_.ValorAbatimento) + " para pagamento até " +
                         TextoData(t_.DataAbatimento != 0 ? t_.DataAbatimento : t_.DataVencimento);
    if (t_.ValorDesconto != Moeda())
      instrucoes_ << "Conceder desconto de " + TextoMoeda(t_.ValorDesconto) +
                         (t_.DataDesconto != 0 ? " para pagamento até " + TextoData(t_.DataDesconto)
                                               : QString());
    if (t_.ValorMoraJuros != Moeda())
      instrucoes_ << "Cobrar juros de " + TextoMoeda(t_.ValorMoraJuros) + " por dia de atraso" +
                         (t_.DataMoraJuros != 0 ? " para pagamento a partir de " + TextoData(t_.DataMoraJuros)
                                                : QString());
  }

  QString Titulo() const {
    const QString banco = Q(conta_.Banco.Nome());
    if (modelo_ == ModeloBoleto::SemRegistro)
      return "Cobrança - " + Q(t_.NumeroDocumento) + " - " + banco + " - Sacado: " + Q(t_.Sacado.Nome);
    return " Cobrança - " + Q(t_.NumeroDocumento) + "  " + banco + " - Sacado: " + Q(t_.Sacado.Nome);
  }

  // Table A: at most one logo shows; the bank-name label keeps the name or is emptied.
  void RegraLogotipo(const Secao& secao) {
    // All the model's images for this section are hidden first and the slip's own is shown after,
    // so the result does not depend on how the form was built. The null tests skip banks without
    // an image here, such as Santander on the delivery receipt.
    const auto logotipos = LogotiposDoModelo(modelo_);
    for (const bankslip::Logotipo& logotipo : logotipos)
      if (logotipo.*secao.imagem) f_.Imagem(QString::fromUtf8(logotipo.*secao.imagem)).visible = false;
    const bankslip::Logotipo* proprio = ProcurarLogotipo(logotipos, codigo_);
    if (proprio && proprio->*secao.imagem)
      f_.Imagem(QString::fromUtf8(proprio->*secao.imagem)).visible = true;
    if (modelo_ == ModeloBoleto::Banestes021) return;
    auto& nome = f_.Rotulo(secao.nomeBanco);
    nome.caption = Q(conta_.Banco.Nome());
    // HSBC and Real keep their name in the label as well as the logo, with the font unchanged.
    if (codigo_ == "399" || codigo_ == "356") return;
    // Santander has no delivery image, so its name stays there in larger type. Elsewhere a bank
    // with a logo loses the text, and a bank without one shows its name at 10 points, or 8 for
    // bank 004.
    if (codigo_ == "033" && secao.numero == 0)
      nome.font.pointSize = 15;
    else if (proprio)
      nome.caption.clear();
    else
      nome.font.pointSize = codigo_ == "004" ? 8 : 10;
  }

  // Table B.
  void LegendaLocalPagamento(const Secao& secao) {
    if (modelo_ == ModeloBoleto::Banestes021) return;
    // The model is tested before the bank, so the Caixa form gets the short caption whatever the
    // code. Bank 237 gets it only with correspondent 229 or 707; otherwise it falls to the last
    // branch, which reads the bank-name label.
    QString& legenda = Texto(secao.legendaLocal);
    if (modelo_ == ModeloBoleto::Caixa104)
      legenda = "Local de Pagamento";
    else if (codigo_ == "341")
      legenda = "Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)";
    else if (codigo_ == "399")
      legenda = "Local de Pagamento (Pagar preferencialmente em agência do HSBC)";
    else if (codigo_ == "409")
      legenda = "Local de Pagamento:   Até o vencimento pagável em qualquer Banco.";
    else if (codigo_ == "001" || codigo_ == "329" ||
             (codigo_ == "237" && (correspondente_ == "229" || correspondente_ == "707")))
      legenda = "Local de Pagamento";
    else
      legenda = "Local de Pagamento (Pagável preferencialmente em qualquer Agência " +
                f_.Rotulo(secao.nomeBanco).caption + ")";
  }

  // Table C.
  QString TextoCodigoBanco() const {
    // The fixed texts take precedence over the digit held by the bank. For 237 the correspondent
    // decides: 229 gives 237-2, 707 gives 237-4, and another one falls through to the bank's own
    // digit.
    if (codigo_ == "237" && correspondente_ == "229") return "237-2";
    if (codigo_ == "094") return "094-1";
    if (codigo_ == "237" && correspondente_ == "707") return "237-4";
    if (codigo_ == "748") return "748-X";
    if (codigo_ == "329") return "329-8";
    return Q(codigo_ + "-" + conta_.Banco.Digito());
  }

  QString LocalPagamento() const {
    // Bank 409 shows the place of payment as written in the slip; the others get it in capitals.
    return codigo_ == "409" ? Q(t_.LocalPagamento) : Maiusculas(t_.LocalPagamento);
  }

  QString NomeCedenteDaycoval() const {
    return Maiusculas(t_.Cedente.Nome) + (correspondente_ == "707" ? kDaycoval : "");
  }

  // Table D, and the unregistered slip's own rule.
  QString NomeCedente(int numero) const {
    const TbsCedente& c = t_.Cedente;
    // The order of these tests decides. Sheet 2 of the Banestes form passes this one and follows
    // the correspondent rules, so with correspondent 707 that sheet carries the Daycoval suffix
    // and the form's other sections do not.
    if (modelo_ == ModeloBoleto::Banestes021 && numero != 2) return Maiusculas(c.Nome);
    if (correspondente_ == "707") return NomeCedenteDaycoval();
    if (modelo_ == ModeloBoleto::SemRegistro)
      return Maiusculas(c.Nome) + (c.NumeroCPFCGC.empty() ? QString() : Q("CNPJ: " + c.NumeroCPFCGC));
    if (correspondente_ == "637" && !c.NumeroCPFCGC.empty())
      return Maiusculas(c.Nome) + "      CNPJ: " + Q(c.NumeroCPFCGC);
    return Maiusculas(c.Nome);
  }

  // Table E.
  void EnderecoCedente(const Secao& secao) {
    // The unregistered form keeps its own layout; CedenteSemRegistro writes its address labels.
    if (modelo_ == ModeloBoleto::SemRegistro) return;
    // The Banestes compensation slip is laid out as if there were no address, even when the slip
    // has one.
    const bool comEndereco =
        !t_.Cedente.EnderecoCedente.empty() && !(modelo_ == ModeloBoleto::Banestes021 && secao.numero == 3);
    const PosicaoCedente posicao = PosicaoDoCedente(secao.numero, comEndereco);
    const QString endereco = "txtEnderecoCedente" + secao.sufixo;
    f_.Rotulo("txtNomeCedente" + secao.sufixo)
        .box.moveTopLeft(QPointF(Mm(posicao.nome.x()), Mm(posicao.nome.y())));
    f_.Rotulo(endereco).box.moveTop(Mm(posicao.endereco));
    f_.Rotulo("lblNomeCedente" + secao.sufixo).box.moveTop(Mm(posicao.legenda));
    f_.Rotulo(endereco).visible = comEndereco;
    if (comEndereco) {
      Texto(endereco) = Q(t_.Cedente.EnderecoCedente);
    } else {
      Texto(endereco).clear();
      // The name now lies across the address row, at 71 against 74 on the receipt, so the empty
      // label goes behind it.
      f_.EnviarParaTras(endereco);
    }
  }

  QString LegendaInstrucoes(int numero) const {
    // Anything other than exactly "S", an empty text included, names the beneficiary.
    const bool sacador = conta_.BoletoResponsabilidade == "S";
    if (modelo_ == ModeloBoleto::Caixa104) {
      if (!sacador) return "Instruções (Texto de Responsabilidade do Beneficiário)";
      return numero == 2 ? "Instruções (Texto de Responsabilidade do Sacador/Avalista.)"
                         : "Instruções (Texto de Responsabilidade do Sacador/Avalista)";
    }
    return QString("Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do ") +
           (sacador ? "Sacador/Avalista.)" : "beneficiário.)");
  }

  void PreencherEntrega() {
    f_.Secao(kComprovanteEntrega).visible = t_.ImprimeComprovanteEntrega == TImprimeComprovanteEntrega::aSim;
    if (!f_.Secao(kComprovanteEntrega).visible) return;
    RegraLogotipo(kSecaoEntrega);
    LegendaLocalPagamento(kSecaoEntrega);
    Texto("txtCodigoBancoEntrega") = TextoCodigoBanco();
    Texto("txtLocalPagamentoEntrega") = LocalPagamento();
    Texto("txtDataVencimentoEntrega") = TextoData(t_.DataVencimento);
    // Does not go through NomeCedente, so the CNPJ that method adds for some slips is absent from
    // the delivery receipt.
    Texto("txtNomeCedenteEntrega") =
        modelo_ == ModeloBoleto::Banestes021 ? Maiusculas(t_.Cedente.Nome) : NomeCedenteDaycoval();
    Texto("txtAgenciaCodigoCedenteEntrega") = Q(textos_.AgenciaCodigoCedente);
    Texto("txtNumeroDocumentoEntrega") = Q(t_.NumeroDocumento);
    // The day the form is filled, not a date kept in the slip.
    Texto("txtDataProcessamentoEntrega") = TextoData(dataset::Date());
    Texto("txtNossoNumeroEntrega") = Q(textos_.NossoNumero);
    Texto("txtEspecieMoedaEntrega") = codigo_ == "399" ? "REAL" : "R$";
    Texto("txtValorDocumentoEntrega") = TextoValor(t_.ValorDocumento);
    Texto("txtSacadoNomeEntrega") = Maiusculas(t_.Sacado.Nome);
  }

  void PreencherGrade(const Secao& secao) {
    const QString& s = secao.sufixo;
    const bool semRegistro = modelo_ == ModeloBoleto::SemRegistro;
    // Must precede the caption below, whose general wording reads the bank-name label this call
    // sets.
    RegraLogotipo(secao);
    LegendaLocalPagamento(secao);
    Texto("txtCodigoBanco" + s) = TextoCodigoBanco();
    auto& local = f_.Rotulo("txtLocalPagamento" + s);
    local.font.pointSize = codigo_ == "001" ? 7 : 8;
    local.caption = LocalPagamento();
    Texto("txtDataVencimento" + s) = TextoData(t_.DataVencimento);
    Texto("txtNomeCedente" + s) = NomeCedente(secao.numero);
    EnderecoCedente(secao);
    Texto("txtAgenciaCodigoCedente" + s) = Q(textos_.AgenciaCodigoCedente);
    Texto("lblInstrucoes" + s) = LegendaInstrucoes(secao.numero);
    Texto("txtDataDocumento" + s) = TextoData(t_.DataDocumento);
    Texto("txtNumeroDocumento" + s) = Q(t_.NumeroDocumento);
    // Written only where the form has the label; the labels around it are taken to exist on every
    // form.
    if (f_.Tem("txtCIP" + s)) Texto("txtCIP" + s) = Q(conta_.CIP);
    // The unregistered form leaves the document kind, acceptance and processing date blank.
    Texto("txtEspecieDocumento" + s) = semRegistro        ? QString()
                                       : codigo_ == "399" ? QString("PD")
                                                          : Q(textos_.EspecieDocumento);
    Texto("txtAceite" + s) = semRegistro                                     ? QString()
                             : t_.AceiteDocumento == TAceiteDocumento::adSim ? QString("S")
                                                                             : QString("N");
    Texto("txtDataProcessamento" + s) = semRegistro ? QString() : TextoData(dataset::Date());
    Texto("txtNossoNumero" + s) = Q(textos_.NossoNumero);
    Texto("txtUsoBanco" + s) = Q(textos_.UsoBanco);
    Texto("txtEspecieMoeda" + s) = codigo_ == "399" ? "REAL" : "R$";
    // Emptied, not skipped, so that no caption the form was built with gets printed.
    Texto("txtQuantidadeMoeda" + s).clear();
    Texto("txtValorMoeda" + s).clear();
    Texto("txtValorDocumento" + s) = TextoValor(t_.ValorDocumento);
    // GerarPDF reads the receipt's copy of these lines back from the form and returns them to its
    // caller.
    f_.Memo("txtInstrucoes" + s).lines = instrucoes_;
    CaixasDeValor(s);
    const TbsPessoa& sacado = t_.Sacado;
    Texto("txtSacadoNome" + s) = Maiusculas(sacado.Nome);
    Texto("txtSacadoCPFCGC" + s) = InscricaoSacado();
    const TbsEndereco& e = sacado.Endereco;
    Texto("txtSacadoRuaNumeroComplemento" + s) = Maiusculas(e.Rua + ", " + e.Numero + "   " + e.Complemento);
    Texto("txtSacadoCEPBairroCidadeEstado" + s) = Maiusculas(AplicarMascara(kMascaraCEP, e.CEP())) + "    " +
                                                  Q(e.Bairro) + "    " + Q(e.Cidade) + "    " + Q(e.Estado());
    Texto("txtCodigoBaixa" + s) =
        codigo_ == "399" && t_.CobrancaRegistrada == 0 ? QString() : Q(textos_.NossoNumero);
    if (semRegistro) Texto("txtParcela" + s) = Q(t_.Parcela);
    if (modelo_ == ModeloBoleto::Banestes021) {
      // Called for its effect on ChaveASBACE, read just below. The receipt is filled before its
      // typed line is made, so without this call it would show the key as it stood before.
      CodigoBarra();
      // Uses the section number, not the suffix: the receipt's label is txtChaveASBACE1.
      Texto("txtChaveASBACE" + QString::number(secao.numero)) = Q("CHAVE ASBACE: " + t_.ChaveASBACE);
    }
  }

  void CaixasDeValor(const QString& s) {
    // Itaú slips without registration have these boxes emptied, along with two of their captions.
    if (codigo_ == "341" && t_.CobrancaRegistrada == 0) {
      for (const char* nome : {"txtCarteira", "txtValorDescontoAbatimento", "txtValorCobrado",
                               "txtValorMoraMultaB", "lblOutrasDeducoes", "lblOutrosAcrescimos"})
        Texto(nome + s).clear();
    } else {
      // Santander's wallet 101 is shown as RCR; the comparison uses the work text, not the slip's
      // field.
      Texto("txtCarteira" + s) = codigo_ == "033" && textos_.Carteira == "101" ? "RCR" : Q(textos_.Carteira);
      Texto("txtValorDescontoAbatimento" + s) = ValorSePositivo(t_.DescontoAbatimento);
      Texto("txtValorCobrado" + s) = ValorSePositivo(t_.ValorCobrado);
      Texto("txtValorMoraMultaB" + s) = ValorSePositivo(t_.ValorOutrosCreditos);
    }
    Texto("txtValorDescontoAbatimentoB" + s).clear();
    Texto("txtValorMoraMulta" + s).clear();
  }

  QString InscricaoSacado() const {
    const TbsPessoa& sacado = t_.Sacado;
    // The kind of registration chooses prefix and mask: 12345678901 as a person's number becomes
    // CPF: 123.456.789-01. Kind tiOutro gets the bare number.
    switch (sacado.TipoInscricao) {
      case TTipoInscricao::tiPessoaFisica:
        return Q("CPF: " + AplicarMascara(kMascaraCPF, sacado.NumeroCPFCGC));
      case TTipoInscricao::tiPessoaJuridica:
        return Q("CNPJ: " + AplicarMascara(kMascaraCNPJ, sacado.NumeroCPFCGC));
      case TTipoInscricao::tiOutro:
        break;
    }
    return Q(sacado.NumeroCPFCGC);
  }

  void Avalista(const Secao& secao) {
    const QString& s = secao.sufixo;
    const TbsPessoa& avalista = t_.SacadoAvalista;
    // Without a guarantor the caption is emptied too, so no heading stands over a blank space.
    if (!avalista.Nome.empty()) {
      Texto("txtSacadoAvalistaNome" + s) = Maiusculas(avalista.Nome);
      Texto("txtSacadoAvalistaCPFCGC" + s) =
          Q("CNPJ: " + AplicarMascara(kMascaraCNPJ, avalista.NumeroCPFCGC));
    } else {
      for (const char* nome : {"lblSacadoAvalista", "txtSacadoAvalistaNome", "txtSacadoAvalistaCPFCGC"})
        Texto(nome + s).clear();
    }
  }

  void LinhaDigitavelRecibo() {
    switch (modelo_) {
      case ModeloBoleto::SemRegistro:
        return;
      case ModeloBoleto::Caixa104:
        // The Caixa form has its own label for this line and shows it without asking the
        // beneficiary's setting.
        Texto("txtLinhaDigitavel4") = LinhaDigitavel();
        return;
      default:
        break;
    }
    auto& linha = f_.Rotulo("txtLinhaDigitavel");
    auto& reciboSacado = f_.Rotulo("lblReciboSacado");
    auto& reciboPagador = f_.Rotulo("lblReciboPagador");
    // From here the typed line and the lblReciboSacado caption exclude each other: one is visible
    // and in front, the other hidden and behind. The setting must be exactly "1" to show the typed
    // line.
    const bool mostra = t_.Cedente.LinhaDigitavelRecibPagador == "1";
    linha.caption = mostra ? LinhaDigitavel() : QString();
    linha.visible = mostra;
    reciboSacado.visible = !mostra;
    reciboPagador.visible = mostra;
    reciboPagador.caption = mostra ? "Recibo Pagador" : "";
    if (mostra) {
      f_.TrazerParaFrente("txtLinhaDigitavel");
      f_.EnviarParaTras("lblReciboSacado");
    } else {
      f_.EnviarParaTras("txtLinhaDigitavel");
      f_.TrazerParaFrente("lblReciboSacado");
    }
  }

  void CedenteSemRegistro() {
    Texto("txtCedenteRuaNumeroComplementoBairro") = Q(t_.Cedente.Endereco.Rua);
    Texto("txtCedenteCEPEstado") = Q(t_.Cedente.Endereco.Complemento);
  }

  TbsTitulo& t_;
  TBoleto& f_;
  ModeloBoleto modelo_;
  // Refers into the slip, and the next two members are read through it. Members are initialised in
  // the order declared here, so it must stay above them.
  const TbsContaBancaria& conta_;
  std::string codigo_;
  std::string correspondente_;
  TextosBoleto textos_;
  QStringList instrucoes_;
  std::optional<TbsCobCodBar> barras_;
};

}  // namespace

// The four entry points differ only in the form type they accept. The rules applied follow the
// form's own Modelo(), not the function called.
void PreencherBoleto(TbsTitulo& titulo, TBoleto& form) { Preenchimento(titulo, form).Executar(); }
void PreencherBoleto104(TbsTitulo& titulo, TBoleto104& form) { Preenchimento(titulo, form).Executar(); }
void PreencherBoleto021(TbsTitulo& titulo, TBoleto021& form) { Preenchimento(titulo, form).Executar(); }
void PreencherBoletoSemRegistro(TbsTitulo& titulo, TBoletoSemRegistro& form) {
  Preenchimento(titulo, form).Executar();
}

}  // namespace duvka::bankslip
