/*
 * Fills the five texts of a printed slip from one table row per bank. FormatarBoletoPelaTabela
 * looks the row up by bank code; Aplicar then runs its two text functions for agency and number
 * and hands its three enumeration values to the Formatar functions for wallet, species and bank
 * use. The text functions take only the slip, so a bank that prints like another reuses its
 * functions. Two banks depart from this path: 399 stops early for unregistered slips, and 237 may
 * replace its row with a rule chosen from the account.
 */
#include "bankslip/banks/TextosBoleto.h"

#include <algorithm>
#include <array>

#include "bankslip/DigitosVerificadores.h"
#include "bankslip/Utf8.h"
#include "bankslip/banks/CamposTitulo.h"
#include "bankslip/banks/RegraPorBanco.h"

namespace duvka::bankslip {
namespace {

using Texto = std::string (*)(const TbsTitulo& t);

// A value-initialised RegraTextos holds 0 here, so the neutral value has to stay first in this
// enumeration and the next two. The digit in a name is the width FormatarCarteira fits the wallet
// to; kCV ignores the wallet and prints fixed letters.
enum class Carteira { kSemCarteira, kDireita1, kDireita2, kDireita3, kEsquerda2, kEsquerda3, kCV };
// The kPorEspecie values choose a column of kEspecies; the others give one result whatever the
// kind of document.
enum class Especie { kSemEspecie, kDM, kVazia, kPorEspecie347, kPorEspecie745, kPorEspecie104 };
// For a blank stored text, kAparado empties the box while kSeteSeNaoVazio keeps the caller's text.
// kAparadoOuCip130 is in no table row; Regra237 hands it out.
enum class Uso { kSemUso, kComoGuardado, kAparado, kAparadoOuCip130, kSeteSeNaoVazio, kDez };

// One bank's way with the five texts; a null text function, and the first
// value of each enumeration, leave the caller's text.
struct RegraTextos {
  Texto agencia;
  Texto nossoNumero;
  Carteira carteira;
  Especie especie;
  Uso uso;
};

// The digit is asked of the slip itself, so the width a caller fits the printed number to has no
// effect on it.
std::string Dv(const TbsTitulo& t) { return t.CalcularDigitoNossoNumero(); }
std::string Ag4(const TbsTitulo& t) { return Ajustado(Conta(t).CodigoAgencia, 4); }
std::string Cedente(const TbsTitulo& t, int n) { return Ajustado(t.Cedente.CodigoCedente, n); }
// Hands back a reference into the slip, valid only as long as the slip is.
const std::string& DigitoCedente(const TbsTitulo& t) { return t.Cedente.DigitoCodigoCedente; }

// The issuer code in 7 positions, or in as many as it has when longer.
std::string CedenteW(const TbsTitulo& t) {
  // A code of 5 characters gets 7 positions and one of 9 gets 9, so a long code is not cut.
  // std::max needs both arguments in one type, hence the explicit size_t.
  return Cedente(t, static_cast<int>(std::max<std::size_t>(7, Caracteres(t.Cedente.CodigoCedente))));
}

std::string ComDv(const std::string& texto, const TbsTitulo& t) { return texto + "-" + Dv(t); }

// Agency and issuer code.
std::string Agencia707(const TbsTitulo& t) {
  // Agency 1234 with digit 5 and issuer 7654321 with digit 0 give 1234-5/7654321-0. The hyphens
  // stay even when a stored digit is empty. Bank 004 uses this form too.
  return Ag4(t) + "-" + Conta(t).DigitoAgencia + "/" + Cedente(t, 7) + "-" + DigitoCedente(t);
}
std::string Agencia001(const TbsTitulo& t) {
  return Ag4(t) + "-" + Conta(t).DigitoAgencia + "/" + Cedente(t, 8) + "-" + DigitoCedente(t);
}
std::string Agencia237(const TbsTitulo& t) {
  // Differs from Agencia707 only in the issuer code, which may run past 7 positions. Banks 237,
  // 457 and 094 share it.
  return Ag4(t) + "-" + Conta(t).DigitoAgencia + "/" + CedenteW(t) + "-" + DigitoCedente(t);
}
std::string Agencia329(const TbsTitulo& t) { return Ag4(t) + "/" + CedenteW(t) + "-" + DigitoCedente(t); }
std::string Agencia275(const TbsTitulo& t) {
  return Ag4(t) + "/" + Ajustado(Conta(t).NumeroConta, 7) + "-" + Conta(t).DigitoConta;
}
std::string Agencia356(const TbsTitulo& t) {
  // The check digit covers 18 positions: the number in 7, the agency in 4 and the account in 7. It
  // depends on the slip's number, so the width used for the number here has to match Numero356,
  // which prints it.
  const std::string conta = Ajustado(Conta(t).NumeroConta, 7);
  return Ag4(t) + "/" + conta + "-" + DigitoModulo10(Ajustado(t.NossoNumero, 7) + Ag4(t) + conta);
}
std::string Agencia033(const TbsTitulo& t) {
  // A code of 7 characters or fewer takes 7 positions and anything longer takes 9, so one of 8 is
  // fitted to 9.
  return Ag4(t) + "/" + Cedente(t, Caracteres(t.Cedente.CodigoCedente) > 7 ? 9 : 7);
}
std::string Agencia341(const TbsTitulo& t) { return Ag4(t) + "/" + Cedente(t, 5) + "-" + DigitoCedente(t); }
std::string Agencia453(const TbsTitulo& t) {
  // Agency 1234, account type 01 and account 7654321 with digit 0 give 1234 01.7654321-0.
  return Ag4(t) + " " + Ajustado(Conta(t).TipoConta, 2) + "." + Ajustado(Conta(t).NumeroConta, 7) + "-" +
         Conta(t).DigitoConta;
}
std::string Agencia422(const TbsTitulo& t) {
  return Ajustado(Conta(t).CodigoAgencia, 5) + "/" + Cedente(t, 8) + "-" + Ajustado(DigitoCedente(t), 1);
}
std::string Agencia399(const TbsTitulo& t) {
  const TbsContaBancaria& c = Conta(t);
  // Both conditions must hold: an account of correspondent 637 whose digit has two characters
  // takes the general form below. Account and digit fill 7 positions either way, split 6 and 1
  // here and 5 and 2 below.
  if (c.BancoCorrespondente == "637" && Caracteres(c.DigitoConta) == 1) {
    return Ag4(t) + "/" + Ajustado(c.NumeroConta, 6) + "-" + c.DigitoConta;
  }
  return Ag4(t) + "/" + Ajustado(c.NumeroConta, 5) + "-" + Ajustado(c.DigitoConta, 2);
}
// Both codes go out as stored, with no fitting, so the length of the text follows the data.
std::string Agencia479(const TbsTitulo& t) { return Conta(t).CodigoAgencia + "/" + t.Cedente.CodigoCedente; }
std::string Agencia409(const TbsTitulo& t) {
  return AjustarTexto(Conta(t).CodigoAgencia, 4, false, ' ') + "-" + Ajustado(Conta(t).DigitoAgencia, 1) + "/" +
         Cedente(t, 6) + "-" + Ajustado(DigitoCedente(t), 1);
}
std::string Agencia347(const TbsTitulo& t) {
  // The digit covers 24 positions: 13 of the number, 4 of the agency and 7 of the issuer code.
  // Numero347 prints the number in the same 13 and adds no digit of its own.
  return Ag4(t) + "." + Cedente(t, 7) + "." + DigitoModulo10(Ajustado(t.NossoNumero, 13) + Ag4(t) + Cedente(t, 7));
}
std::string Agencia653(const TbsTitulo& t) { return Ag4(t) + "/" + Cedente(t, 9) + "-" + DigitoCedente(t); }
std::string Agencia745(const TbsTitulo& t) { return Ag4(t) + "/" + Ajustado(t.Cedente.CodigoConvenio, 9); }
std::string Agencia748(const TbsTitulo& t) { return Ag4(t) + "." + Conta(t).PostoAgencia + "." + Cedente(t, 5); }
std::string Agencia756(const TbsTitulo& t) {
  // Leading zeros are dropped before the fit, so they do not use up the 6 positions. The digit
  // follows without a hyphen.
  return Ag4(t) + "/" + Ajustado(RemoverZerosEsquerda(t.Cedente.CodigoCedente), 6) + DigitoCedente(t);
}
std::string Agencia104(const TbsTitulo& t) {
  return Ag4(t) + "/" + Cedente(t, t.Cedente.Cedente7posicoes ? 7 : 6) + "-" + DigitoCedente(t);
}
std::string Agencia246(const TbsTitulo& t) {
  return Ajustado(Conta(t).CodigoAgencia, 5) + "/" + Cedente(t, 8) + DigitoCedente(t);
}
std::string Agencia643(const TbsTitulo& t) { return Ag4(t) + "/" + Cedente(t, 7); }
std::string Agencia224(const TbsTitulo& t) { return Ag4(t) + "/" + Cedente(t, 9) + DigitoCedente(t); }
std::string Agencia021(const TbsTitulo& t) { return Ag4(t) + "/" + Cedente(t, 11) + "-" + DigitoCedente(t); }
std::string Agencia604(const TbsTitulo& t) {
  return Ag4(t) + Ajustado(Conta(t).DigitoAgencia, 1) + "/" + Cedente(t, 8) + Ajustado(DigitoCedente(t), 1);
}

// Nosso número.
std::string CarteiraENumero(const TbsTitulo& t) {
  // Wallet 109 and number 1234567890 give 109/1234567890.
  return Ajustado(t.Carteira, 3) + "/" + Ajustado(t.NossoNumero, 10);
}
std::string Numero707(const TbsTitulo& t) {
  // The agency digit goes in as stored, so an empty one takes no room; Numero246 fits it to one
  // position instead.
  return ComDv(Ag4(t) + Conta(t).DigitoAgencia + "/" + CarteiraENumero(t), t);
}
std::string Numero246(const TbsTitulo& t) {
  return ComDv(Ag4(t) + Ajustado(Conta(t).DigitoAgencia, 1) + "/" + CarteiraENumero(t), t);
}
std::string Numero224(const TbsTitulo& t) { return ComDv(Ag4(t) + "/" + CarteiraENumero(t), t); }
std::string Numero643(const TbsTitulo& t) { return Ag4(t) + "/" + CarteiraENumero(t) + Dv(t); }
std::string Numero457(const TbsTitulo& t) { return ComDv(Ajustado(t.Carteira, 2) + "/" + Ajustado(t.NossoNumero, 11), t); }
std::string Numero329(const TbsTitulo& t) { return ComDv(InicioAjustado(t.NossoNumero, 11), t); }
std::string Numero094(const TbsTitulo& t) { return ComDv(InicioAjustado(t.NossoNumero, 10), t); }
std::string ComDvSeImpresso(const std::string& texto, const TbsTitulo& t) {
  // The check digit is calculated only when the account asks for it; otherwise the number stands
  // alone, without a hyphen.
  return Conta(t).ImprimirDigitoBoleto == 1 ? ComDv(texto, t) : texto;
}
std::string Numero001(const TbsTitulo& t) {
  // An agreement code of exactly 7 characters calls for a number of 17 positions; a code of 6 or 8
  // characters gives 11.
  return ComDvSeImpresso(Ajustado(t.NossoNumero, Caracteres(t.Cedente.CodigoConvenio) == 7 ? 17 : 11), t);
}
std::string Numero756(const TbsTitulo& t) { return ComDvSeImpresso(Ajustado(t.NossoNumero, 7), t); }
std::string Numero7ComDv(const TbsTitulo& t) { return ComDv(Ajustado(t.NossoNumero, 7), t); }
std::string Numero275(const TbsTitulo& t) { return ComDv(Ajustado(t.NossoNumero, 15), t); }
std::string Numero033(const TbsTitulo& t) {
  // The stored length decides the width: 7 characters stay at 7 positions, while 8 are already
  // fitted to 12.
  return ComDv(Ajustado(t.NossoNumero, Caracteres(t.NossoNumero) > 7 ? 12 : 7), t);
}
std::string Numero341(const TbsTitulo& t) { return ComDv(Ajustado(t.Carteira, 3) + "/" + Ajustado(t.NossoNumero, 8), t); }
std::string Numero8ComDv(const TbsTitulo& t) { return ComDv(Ajustado(t.NossoNumero, 8), t); }
std::string Numero399(const TbsTitulo& t) { return ComDv(Ajustado(t.NossoNumero, 10), t); }
std::string Numero479(const TbsTitulo& t) { return ComDv(AjustarTexto(t.NossoNumero, 14, false, ' '), t); }
std::string Numero409(const TbsTitulo& t) {
  // Two check digits are printed. The slip's own digit joins the 10 positions of the number, and a
  // modulo 11 digit is then taken over "1" plus those 11, so the leading 1 counts although a slash
  // separates it in print.
  const std::string numero = Ajustado(t.NossoNumero, 10) + Dv(t);
  return "1/" + numero + "/" + DigitoModulo11("1" + numero, 9, false);
}
std::string Numero745(const TbsTitulo& t) { return ComDv(Ajustado(t.NossoNumero, 10), t); }
std::string Numero748(const TbsTitulo& t) {
  const std::u32string numero = DecodificarUtf8(t.NossoNumero);
  // Skips the first two characters, which are printed before the slash, and takes up to six more:
  // 24123456 gives 123456. The size test is needed because substr throws when its start lies past
  // the end, as it would for a number of one character.
  const std::string meio = CodificarUtf8(numero.size() > 2 ? numero.substr(2, 6) : std::u32string());
  return ComDv(InicioAjustado(t.NossoNumero, 2) + "/" + Ajustado(meio, 6), t);
}
std::string Numero104(const TbsTitulo& t) { return ComDv(Ajustado(t.NossoNumero, 17), t); }
// No digit is printed with the number; the one that covers it stands in Agencia356.
std::string Numero356(const TbsTitulo& t) { return Ajustado(t.NossoNumero, 7); }
std::string Numero347(const TbsTitulo& t) { return Ajustado(t.NossoNumero, 13); }
std::string Numero653(const TbsTitulo& t) { return Ajustado(t.NossoNumero, 8); }

std::string Numero237(const TbsTitulo& t) { return ComDv(Ajustado(t.Carteira, 2) + "/" + Ajustado(t.NossoNumero, 11), t); }

using enum Carteira;
using enum Especie;
using enum Uso;

// The size has to follow the number of rows: a surplus row does not compile, and a missing one
// leaves a zeroed entry with null functions. Rows may share functions, so editing Agencia237,
// Numero246 or another shared one changes several banks.
constexpr std::array<LinhaRegra<RegraTextos>, 28> kRegrasTextos{{
    {"707", {&Agencia707, &Numero707, kDireita3, kDM, kComoGuardado}},
    {"004", {&Agencia707, &Numero7ComDv, kDireita2, kDM, kAparado}},
    {"001", {&Agencia001, &Numero001, kDireita2, kDM, kAparado}},
    {"237", {&Agencia237, &Numero237, kDireita2, kDM, kComoGuardado}},
    {"457", {&Agencia237, &Numero457, kDireita2, kDM, kComoGuardado}},
    {"094", {&Agencia237, &Numero094, kDireita2, kDM, kSeteSeNaoVazio}},
    {"329", {&Agencia329, &Numero329, kDireita3, kDM, kSeteSeNaoVazio}},
    {"275", {&Agencia275, &Numero275, kDireita1, kVazia, kAparado}},
    {"356", {&Agencia356, &Numero356, kDireita2, kDM, kAparado}},
    {"033", {&Agencia033, &Numero033, kDireita3, kDM, kAparado}},
    {"341", {&Agencia341, &Numero341, kDireita3, kDM, kAparado}},
    {"453", {&Agencia453, &Numero7ComDv, kCV, kDM, kDez}},
    {"422", {&Agencia422, &Numero8ComDv, kDireita2, kDM, kAparado}},
    {"399", {&Agencia399, &Numero399, kSemCarteira, kVazia, kAparado}},
    {"479", {&Agencia479, &Numero479, kEsquerda3, kDM, kAparado}},
    {"409", {&Agencia409, &Numero409, kEsquerda3, kDM, kAparado}},
    {"347", {&Agencia347, &Numero347, kEsquerda2, kPorEspecie347, kAparado}},
    {"653", {&Agencia653, &Numero653, kDireita3, kDM, kAparado}},
    {"745", {&Agencia745, &Numero745, kSemCarteira, kPorEspecie745, kAparado}},
    {"748", {&Agencia748, &Numero748, kDireita3, kDM, kSeteSeNaoVazio}},
    {"756", {&Agencia756, &Numero756, kDireita1, kDM, kAparado}},
    {"104", {&Agencia104, &Numero104, kEsquerda2, kPorEspecie104, kAparado}},
    {"246", {&Agencia246, &Numero246, kDireita3, kDM, kAparado}},
    {"212", {&Agencia246, &Numero246, kDireita3, kDM, kAparado}},
    {"643", {&Agencia643, &Numero643, kDireita3, kDM, kComoGuardado}},
    {"224", {&Agencia224, &Numero224, kDireita3, kDM, kComoGuardado}},
    {"021", {&Agencia021, &Numero8ComDv, kDireita2, kDM, kAparado}},
    {"604", {&Agencia604, &Numero246, kDireita3, kDM, kAparado}},
}};

// The species of a document for banks 347, 745 and 104; null: not set, empty:
// emptied.
struct EspeciePorBanco {
  TEspecieDocumento especie;
  const char* b347;
  const char* b745;
  const char* b104;
};

// Only the column of bank 745 holds nulls. There a cheque keeps the caller's text,
// edDuplicataMercantil gives DM, and a kind without a row empties the text. Banks 347 and 104
// replace the text in any case.
constexpr std::array<EspeciePorBanco, 22> kEspecies{{
    {TEspecieDocumento::edApoliceSeguro, "", nullptr, "AP"},
    {TEspecieDocumento::edCheque, "", nullptr, "CH"},
    {TEspecieDocumento::edDuplicataMercantil, "01", "DM", "DM"},
    {TEspecieDocumento::edDuplicataMercantialIndicacao, "01", "DMI", "DMI"},
    {TEspecieDocumento::edDuplicataRural, "", nullptr, "DR"},
    {TEspecieDocumento::edDuplicataServico, "08", nullptr, "DS"},
    {TEspecieDocumento::edDuplicataServicoIndicacao, "08", nullptr, "DSI"},
    {TEspecieDocumento::edFatura, "", nullptr, "FAT"},
    {TEspecieDocumento::edLetraCambio, "", nullptr, "LC"},
    {TEspecieDocumento::edMensalidadeEscolar, "", nullptr, "ME"},
    {TEspecieDocumento::edNotaCreditoComercial, "", nullptr, "NCC"},
    {TEspecieDocumento::edNotaCreditoExportacao, "", nullptr, "NCE"},
    {TEspecieDocumento::edNotaCreditoIndustrial, "", nullptr, "NCI"},
    {TEspecieDocumento::edNotaCreditoRural, "", nullptr, "NCR"},
    {TEspecieDocumento::edNotaDebito, "", nullptr, "ND"},
    {TEspecieDocumento::edNotaPromissoria, "", nullptr, "NP"},
    {TEspecieDocumento::edNotaPromissoriaRural, "", nullptr, "NPR"},
    {TEspecieDocumento::edNotaSeguro, "03", nullptr, "NS"},
    {TEspecieDocumento::edParcelaConsorcio, "", nullptr, "PC"},
    {TEspecieDocumento::edRecibo, "05", nullptr, "RC"},
    {TEspecieDocumento::edTriplicataMercantil, "", nullptr, "TM"},
    {TEspecieDocumento::edTriplicataServico, "", nullptr, "TS"},
}};

// The member pointer picks the bank's column, so one search serves the three banks.
void FormatarEspeciePorTabela(const char* EspeciePorBanco::*coluna, TEspecieDocumento especie, std::string& texto) {
  const auto it = std::find_if(kEspecies.begin(), kEspecies.end(), [&](const auto& e) { return e.especie == especie; });
  // Kinds not in the table are emptied by every bank that has a table.
  const char* valor = it == kEspecies.end() ? "" : (*it).*coluna;
  // Null has to be tested first, since a std::string must not be assigned a null pointer.
  if (valor != nullptr) texto = valor;
}

void FormatarCarteira(Carteira regra, const std::string& carteira, std::string& texto) {
  switch (regra) {
    case kSemCarteira: return;
    case kDireita1: texto = Ajustado(carteira, 1); return;
    case kDireita2: texto = Ajustado(carteira, 2); return;
    case kDireita3: texto = Ajustado(carteira, 3); return;
    case kEsquerda2: texto = AjustarTexto(carteira, 2, true, ' '); return;
    case kEsquerda3: texto = AjustarTexto(carteira, 3, true, ' '); return;
    case kCV: texto = "CV"; return;
  }
}

void FormatarEspecie(Especie regra, TEspecieDocumento especie, std::string& texto) {
  switch (regra) {
    case kSemEspecie: return;
    case kDM: texto = "DM"; return;
    case kVazia: texto.clear(); return;
    case kPorEspecie347: FormatarEspeciePorTabela(&EspeciePorBanco::b347, especie, texto); return;
    case kPorEspecie745: FormatarEspeciePorTabela(&EspeciePorBanco::b745, especie, texto); return;
    case kPorEspecie104: FormatarEspeciePorTabela(&EspeciePorBanco::b104, especie, texto); return;
  }
}

// The stored text and the caller's text are separate strings, so a rule that returns without
// assigning keeps whatever default the caller had put in the box.
void FormatarUso(Uso regra, const std::string& uso, std::string& texto) {
  switch (regra) {
    case kSemUso: return;
    case kComoGuardado: texto = uso; return;
    case kAparado: texto = Aparar(uso); return;
    case kAparadoOuCip130:
      texto = Aparar(uso).empty() ? "CIP130" : Aparar(uso);
      return;
    case kSeteSeNaoVazio:
      // Trimming serves only the test; the text that gets fitted to 7 positions is the untrimmed
      // one.
      if (!Aparar(uso).empty()) texto = Ajustado(uso, 7);
      return;
    case kDez: texto = Ajustado(uso, 10); return;
  }
}

// Each step writes a different text and reads none of the others, so their order does not matter.
void Aplicar(const RegraTextos& regra, const TbsTitulo& t, TextosBoleto& textos) {
  if (regra.agencia != nullptr) textos.AgenciaCodigoCedente = regra.agencia(t);
  if (regra.nossoNumero != nullptr) textos.NossoNumero = regra.nossoNumero(t);
  FormatarCarteira(regra.carteira, t.Carteira, textos.Carteira);
  FormatarEspecie(regra.especie, t.EspecieDocumento, textos.EspecieDocumento);
  FormatarUso(regra.uso, Conta(t).UsoBanco, textos.UsoBanco);
}

// Bank 237: the standard rule without correspondent, the rule of
// correspondent "422", or the plain rule of its row.
RegraTextos Regra237(const TbsTitulo& t, const RegraTextos& padrao) {
  const TbsContaBancaria& c = Conta(t);
  // A blank correspondent alone is not enough: without the flag set to 1 the code falls through to
  // the plain row.
  if (Aparar(c.BancoCorrespondente).empty() && c.NossoNumeroRegraPadrao == 1) {
    return {padrao.agencia,
            [](const TbsTitulo& t) {
              // The number appears in two groups, 4 positions from its start and 7 from Ajustado.
              // The lambda captures nothing because Texto is a plain function pointer.
              return ComDv(Ajustado(t.Carteira, 3) + "/" + InicioAjustado(t.NossoNumero, 4) + "/" +
                               Ajustado(t.NossoNumero, 7),
                           t);
            },
            kDireita3, kDM, kSeteSeNaoVazio};
  }
  // The comparison uses the stored text, so 422 with a space around it does not match here.
  if (c.BancoCorrespondente == "422") {
    return {padrao.agencia,
            [](const TbsTitulo& t) {
              // Two digits follow the number: the variant modulo 11 digit directly, taken over the
              // number as stored and not over the 8 fitted positions, then the slip's own digit
              // after a hyphen.
              return ComDv(Ajustado(t.Carteira, 2) + "/" + AnoEstacao() + Ajustado(t.NossoNumero, 8) +
                               DigitoModulo11Variante(t.NossoNumero, 9, false),
                           t);
            },
            kDireita2, kDM, kAparadoOuCip130};
  }
  return padrao;
}

}  // namespace

void FormatarBoletoPelaTabela(const ClasseBanco& banco, const TbsTitulo& titulo, TextosBoleto& textos) {
  const RegraTextos regra = RegraDoBanco(kRegrasTextos, banco.Codigo);
  // The species is cleared before the test, so an unregistered slip of this bank loses its species
  // while the other four texts stay as the caller passed them. Moving the return up would let the
  // caller's species through.
  if (banco.Codigo == "399") {
    textos.EspecieDocumento.clear();
    if (titulo.CobrancaRegistrada != 1) return;
  }
  // The table row still matters here: Regra237 takes the agency function from it and returns it
  // whole when neither special case applies.
  if (banco.Codigo == "237") {
    Aplicar(Regra237(titulo, regra), titulo, textos);
    return;
  }
  Aplicar(regra, titulo, textos);
}

}  // namespace duvka::bankslip
