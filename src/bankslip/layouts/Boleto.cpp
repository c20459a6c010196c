/*
 * Builds the template of a slip in four bands: delivery receipt, payer's receipt, registration
 * form and compensation form, with sample texts in named labels. The last three share one grid,
 * whose positions are given for the compensation form and shifted by the SecaoGrade of the band.
 * The model given to the constructor decides which boxes, rules, captions and logos go in.
 * Corrections that look labels up by name run once the four bands stand, and the drawing order is
 * settled last. The lookup methods throw ErroBoleto when a name is not found.
 */
#include "bankslip/layouts/Boleto.h"

#include <vector>

#include "bankslip/Erros.h"
#include "bankslip/layouts/Desenho.h"
#include "bankslip/layouts/GradeBoleto.h"
#include "bankslip/layouts/Logotipos.h"

namespace duvka::bankslip {

using report::banded::Band;
using report::banded::BandKind;
using report::banded::MillimetresFromPixels96;
using namespace desenho;

namespace {

constexpr const char* kLinhaExemplo = "00000.0000 00000.000000 00000.000000 0 00000000000000";

// One of the three sections built on the grid.
struct SecaoGrade {
  // Has to equal the name the constructor gives the band, because LegendasSemRegistro looks the
  // band up by it and Secao throws when it finds none.
  const char* banda;
  const char* sufixo;
  int numero;     // of the CIP caption "QRLabel" + number
  double subida;  // pixels the grid sits higher than on the compensation slip
  bool avalista;  // has the guarantor row
  // SemRegistro: the payer's receipt sets everything from the document row down this much lower.
  double descida;
};

// The receipt has no suffix, so its labels carry the bare base names. MontarRecibo sets descida on
// a copy; the constant keeps 0 for every model.
constexpr SecaoGrade kRecibo{"QRSubDetail1", "", 1, 0, true, 0};
constexpr SecaoGrade kFicha{"QRFichaRegistro", "2", 2, 4, false, 0};
constexpr SecaoGrade kCompensacao{"bandDetalhe", "3", 3, 0, true, 0};

// Makes the shared grid names unique in the report: txtAceite becomes txtAceite2 on the second
// section, and QRLabel becomes QRLabel1 on the first, where the suffix is empty. Code that looks a
// grid label up must come through here, or it misses the receipt's different name for
// lblMoraMulta.
QString Nome(const SecaoGrade& secao, const char* base) {
  const QString nome = QString::fromUtf8(base);
  if (nome == "QRLabel") return nome + QString::number(secao.numero);
  if (nome == "lblMoraMulta" && secao.numero == 1) return "lblValorMoraMulta";
  return nome + QString::fromUtf8(secao.sufixo);
}

// Where a grid box or rule of the section lies, top given on the compensation slip.
double Topo(const SecaoGrade& secao, double t) { return t - secao.subida + (t >= 84 ? secao.descida : 0); }

// Expects the base name, before Nome adds a suffix, so one answer holds for the three sections.
bool FicaNoModelo(ModeloBoleto modelo, const QString& base) {
  const bool semCIP = modelo == ModeloBoleto::Caixa104 || modelo == ModeloBoleto::SemRegistro;
  if (semCIP && (base == "QRLabel" || base == "txtCIP")) return false;
  return !(modelo == ModeloBoleto::SemRegistro && base == "txtEnderecoCedente");
}

// Bank 104 narrows the document-date column and moves the currency column.
Caixa CaixaDoModelo(ModeloBoleto modelo, Caixa caixa) {
  // The box is a copy, so the shared grid stays as it is for other sections and models. These
  // positions go with the rules moved in MontarTracos: the box at 113 sits right of the rule at
  // 110, and the one at 172 right of the rule at 168.
  if (modelo != ModeloBoleto::Caixa104) return caixa;
  const std::string_view nome = caixa.nome;
  if (nome == "lblNumeroDocumento" || nome == "txtNumeroDocumento" || nome == "lblCarteira" ||
      nome == "txtCarteira")
    caixa.l = 113;
  if (nome == "lblDataDocumento" || nome == "txtDataDocumento") caixa.w = 100;
  if (nome == "lblEspecieMoeda" || nome == "txtEspecieMoeda") {
    caixa.l = 172;
    caixa.w = 57;
  }
  return caixa;
}

void MontarCaixas(Band& banda, const SecaoGrade& secao, ModeloBoleto modelo, std::span<const Caixa> caixas) {
  for (const Caixa& base : caixas) {
    if (!FicaNoModelo(modelo, base.nome)) continue;
    Caixa caixa = CaixaDoModelo(modelo, base);
    // A box at 100 lands at 96 on the registration form, and at 130 on the receipt of the
    // unregistered slip, where rows from 84 down are 30 lower.
    caixa.t = Topo(secao, caixa.t);
    Rotulo(banda, caixa, Nome(secao, base.nome));
  }
}

void MontarTracos(Band& banda, const SecaoGrade& secao, ModeloBoleto modelo) {
  for (Traco traco : TracosGrade()) {
    if (modelo == ModeloBoleto::Caixa104 && traco.direcao == Qt::Vertical) {
      if (traco.l == 96) continue;
      if (traco.l == 125) traco.l = 110;
      if (traco.l == 180) traco.l = 168;
    }
    if (modelo == ModeloBoleto::SemRegistro && traco.direcao == Qt::Vertical && traco.l == 96) continue;
    // A vertical rule that starts above 84 keeps its top, so it has to grow by the shift to reach
    // the lowered rows: with a shift of 30, a rule 100 long becomes 130.
    if (traco.direcao == Qt::Vertical && traco.t < 84) traco.comprimento += secao.descida;
    Regua(banda, traco.direcao, traco.l, Topo(secao, traco.t), traco.comprimento);
  }
  // Separates the instalment box, which ends at 597, from the due date that LegendasSemRegistro
  // moves to 608.
  if (modelo == ModeloBoleto::SemRegistro) Regua(banda, Qt::Vertical, 603, Topo(secao, 37), 22);
}

void MontarGrade(Band& banda, const SecaoGrade& secao, ModeloBoleto modelo) {
  MontarCaixas(banda, secao, modelo, CaixasGrade());
  if (secao.avalista) MontarCaixas(banda, secao, modelo, CaixasAvalista());
  // Model Banestes021 gets a shorter memo to leave room for the extra key line below it. On the
  // receipt the memo ends at 145 + 96 = 241 and the key starts at 240.
  const double alturaMemo = modelo != ModeloBoleto::Banestes021 ? 105 : secao.numero == 3 ? 95 : 96;
  auto& instrucoes =
      desenho::Memo(banda, "txtInstrucoes" + QString::fromUtf8(secao.sufixo),
                    QRectF(8, Topo(secao, 145), modelo == ModeloBoleto::Caixa104 ? 500 : 502, alturaMemo),
                    modelo == ModeloBoleto::Caixa104 ? 6 : 7);
  for (int linha = 1; linha <= 9; ++linha) instrucoes.lines << QString("Linha %1").arg(linha);
  if (modelo == ModeloBoleto::Banestes021) {
    // These tops are already set for their section and do not go through Topo.
    const double topo = secao.numero == 1 ? 240 : secao.numero == 2 ? 236 : 239;
    Rotulo(banda, Caixa{"", 5, topo, 504, 12, 6, true, 'L', "CHAVE ASBACE"},
           "txtChaveASBACE" + QString::number(secao.numero));
  }
}

// Every section draws its boxes, then its header and logos, then its rules
// over them all.

// The bank-name label and the bank-code box with its side rules.
void MontarCabecalho(Band& banda, ModeloBoleto modelo, const Caixa& nome, const Caixa& codigo) {
  if (modelo != ModeloBoleto::Banestes021) Rotulo(banda, nome, nome.nome);
  auto& caixaCodigo = Rotulo(banda, codigo, codigo.nome);
  caixaCodigo.frame.left = caixaCodigo.frame.right = true;
}

// The member pointer says which section is being drawn. A logo with no image name for that section
// is skipped, and those that remain share one rectangle.
void MontarLogotipos(Band& banda, ModeloBoleto modelo, const char* Logotipo::*imagem, const QRectF& caixa) {
  for (const Logotipo& logotipo : LogotiposDoModelo(modelo)) {
    if (!(logotipo.*imagem)) continue;
    auto& logo = banda.Add<report::banded::Image>(QString::fromUtf8(logotipo.*imagem));
    logo.box = Retangulo(caixa.left(), caixa.top(), caixa.width(), caixa.height());
    logo.picture = ArteLogotipo(logotipo);
  }
}

void MontarEntrega(Band& banda, ModeloBoleto modelo) {
  for (const Caixa& caixa : CaixasEntrega()) Rotulo(banda, caixa, caixa.nome);
  MontarCabecalho(banda, modelo, Caixa{"txtNomeBancoEntrega", 3, 15, 137, 16, 9, true, 'C', "txtNomeBanco"},
                  Caixa{"txtCodigoBancoEntrega", 141, 7, 84, 30, 16, true, 'C', "000-0"});
  // Has to come before the lookup of imgNomeBancoEntrega below, which needs the picture to be in
  // the band.
  MontarLogotipos(banda, modelo, &Logotipo::entrega, QRectF(3, 3, 136, 32));
  // The HSBC logo lies under the bank-name label.
  if (modelo != ModeloBoleto::Caixa104 && modelo != ModeloBoleto::Banestes021)
    banda.SendToBack(banda.Find("imgNomeBancoEntrega"));
  for (const Traco& traco : TracosEntrega()) Regua(banda, traco.direcao, traco.l, traco.t, traco.comprimento);
  LinhaCorte(banda, "QRShape3", 1, 173);
}

void MontarRecibo(Band& banda, ModeloBoleto modelo) {
  // Works on a copy, because only the unregistered slip lowers the rows. The same copy must reach
  // both MontarGrade and MontarTracos, or boxes and rules would drift apart.
  SecaoGrade secao = kRecibo;
  if (modelo == ModeloBoleto::SemRegistro) secao.descida = 30;
  MontarGrade(banda, secao, modelo);
  MontarCabecalho(banda, modelo,
                  modelo == ModeloBoleto::Caixa104
                      ? Caixa{"txtNomeBanco", 0, 10, 136, 19, 10, true, 'C', "txtNomeBanco"}
                      : Caixa{"txtNomeBanco", 5, 8, 128, 25, 10, true, 'C', "txtNomeBanco"},
                  Caixa{"txtCodigoBanco", 136, 5, 84, 30, 18, true, 'C', "000-0"});
  // The label for the digit line differs by model: txtLinhaDigitavel4 for Caixa104,
  // txtLinhaDigitavel in the default case, and none on this band for SemRegistro. lblReciboSacado
  // exists in all of them.
  switch (modelo) {
    case ModeloBoleto::Caixa104:
      Rotulo(banda, Caixa{"", 581, 1, 125, 19, 9, false, 'R', "Recibo do Pagador"}, "lblReciboSacado");
      Rotulo(banda, Caixa{"", 224, 16, 481, 19, 12, false, 'C', kLinhaExemplo}, "txtLinhaDigitavel4");
      break;
    case ModeloBoleto::SemRegistro:
      // The title and the receipt caption side by side, each on one line.
      Rotulo(banda, Caixa{"", 524, 14, 178, 19, 12, false, 'R', "Recibo do Pagador"}, "lblReciboSacado");
      Rotulo(banda, Caixa{"", 224, 14, 296, 19, 12, false, 'R', "CNR - COBRANÇA NÃO REGISTRADA"}, "QRLabel5");
      Rotulo(banda, Caixa{"", 8, 86, 475, 15, 8, false, 'L', "RUA / NÚMERO / COMPLEMENTO / BAIRRO"},
             "txtCedenteRuaNumeroComplementoBairro");
      Rotulo(banda, Caixa{"", 8, 100, 475, 15, 8, false, 'L', "CEP    CIDADE    ESTADO"},
             "txtCedenteCEPEstado");
      Rotulo(banda, Caixa{"", 516, 86, 190, 11, kLegenda, false, 'L', "Para Uso do Banco"}, "");
      break;
    default:
      Rotulo(banda, Caixa{"", 225, 12, 481, 19, 11, false, 'R', "Recibo do Pagador"}, "lblReciboSacado");
      Rotulo(banda, Caixa{"", 224, 17, 481, 18, 11, false, 'R', kLinhaExemplo}, "txtLinhaDigitavel");
      Rotulo(banda, Caixa{"", 224, 0, 481, 19, 10, false, 'R', "Recibo do Pagador"}, "lblReciboPagador");
  }
  // The lines below the grid do not pass through Topo, so the shift is added by hand: 310 becomes
  // 340 on the unregistered slip.
  const double abaixo = secao.descida;
  Rotulo(banda,
         Caixa{"", 8, 310 + abaixo, 280, 11, kLegenda, false, 'L',
               "Recebimento através do cheque núm.                             do banco"},
         "");
  Rotulo(banda,
         Caixa{"", 8, 319 + abaixo, 280, 11, kLegenda, false, 'L',
               "Esta quitação só terá validade após o pagamento do cheque pelo"},
         "");
  Rotulo(banda, Caixa{"", 8, 328 + abaixo, 280, 11, kLegenda, false, 'L', "banco pagador."}, "");
  Rotulo(banda, Caixa{"", 516, 311 + abaixo, 190, 11, kLegenda, false, 'L', "Autenticação mecânica"}, "");
  if (modelo == ModeloBoleto::Caixa104) {
    // Ends at 343 + 36 = 379, just above the cut line that this model has at 380.
    auto& rodape = desenho::Memo(banda, "QRMemo1", QRectF(43, 343, 633, 36), 7);
    rodape.alignment = Qt::AlignHCenter | Qt::AlignTop;
    rodape.lines = {"SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios)",
                    "Para pessoas com deficiência auditiva ou de fala: 0800 726 2492",
                    "Ouvidoria: 0800 725 7474    www.caixa.gov.br"};
  }
  MontarLogotipos(banda, modelo, &Logotipo::recibo, QRectF(2, 2, 131, 32));
  MontarTracos(banda, secao, modelo);
  // The cut lies below the last text and inside the band height set in the constructor: 343 of
  // 367, 380 of 390 or 383 of 388. Changing one of these means checking the others.
  const double corte = modelo == ModeloBoleto::Caixa104      ? 380
                       : modelo == ModeloBoleto::SemRegistro ? 383
                                                             : 343;
  LinhaCorte(banda, "QRShape1", 1, corte);
}

void MontarFicha(Band& banda, ModeloBoleto modelo) {
  MontarGrade(banda, kFicha, modelo);
  MontarCabecalho(banda, modelo, Caixa{"txtNomeBanco2", 0, 1, 136, 30, 10, true, 'C', "txtNomeBanco"},
                  Caixa{"txtCodigoBanco2", 136, 1, 84, 30, 18, true, 'C', "000-0"});
  Rotulo(banda, Caixa{"", 224, 13, 481, 19, 12, false, 'R', "Ficha de Registro"}, "lblFichaCaixa");
  Rotulo(banda, Caixa{"", 516, 307, 190, 11, kLegenda, false, 'L', "Autenticação mecânica"}, "");
  MontarLogotipos(banda, modelo, &Logotipo::ficha, QRectF(1, 0, 132, 30));
  MontarTracos(banda, kFicha, modelo);
  LinhaCorte(banda, "QRShape2", -1, 333);
}

void MontarCompensacao(Band& banda, ModeloBoleto modelo) {
  MontarGrade(banda, kCompensacao, modelo);
  MontarCabecalho(banda, modelo,
                  modelo == ModeloBoleto::Caixa104
                      ? Caixa{"txtNomeBanco3", 0, 10, 136, 19, 10, true, 'C', "txtNomeBanco"}
                      : Caixa{"txtNomeBanco3", -1, 6, 136, 30, 10, true, 'C', "txtNomeBanco"},
                  Caixa{"txtCodigoBanco3", 136, 6, 84, 30, 18, true, 'C', "000-0"});
  Rotulo(banda, Caixa{"", 225, 16, 481, 19, 12, false, 'C', kLinhaExemplo}, "txtLinhaDigitavel3");
  Rotulo(banda,
         Caixa{"", 516, 311, 190, 11, kLegenda, false, 'L', "Autenticação mecânica - Ficha de Compensação"},
         "lblAutenticacaoMecanica3");
  auto& barras = banda.Add<report::banded::BarCode>("imgCodigoBarras3");
  // Only the place of the bars is set here; the width differs by model.
  barras.box = modelo == ModeloBoleto::Caixa104      ? Retangulo(21, 316, 413, 50)
               : modelo == ModeloBoleto::SemRegistro ? Retangulo(0, 316, 389, 49)
                                                     : Retangulo(0, 316, 415, 49);
  MontarLogotipos(banda, modelo, &Logotipo::compensacao, QRectF(4, 4, 128, 28));
  MontarTracos(banda, kCompensacao, modelo);
}

// Boxes of the payer's receipt that sit apart from the grid.
void AjustarRecibo(TBoleto& form) {
  struct Ajuste {
    const char* nome;
    double l, t, w, h;
  };
  // The bare names are those of the receipt, as its suffix is empty. Each rectangle replaces the
  // one from the grid entirely.
  constexpr Ajuste ajustes[] = {
      {"lblLocalPagamento", 2, 37, 510, 19},   {"lblDataVencimento", 516, 37, 53, 11},
      {"txtDataVencimento", 512, 45, 177, 17}, {"txtValorDocumento", 512, 118, 177, 15},
      {"txtNossoNumero", 514, 96, 175, 15},    {"txtDataDocumento", 1, 96, 117, 15},
      {"txtAceite", 309, 95, 71, 15},
  };
  for (const Ajuste& ajuste : ajustes)
    form.Rotulo(ajuste.nome).box = Retangulo(ajuste.l, ajuste.t, ajuste.w, ajuste.h);
}

// The captions bank 104 words its own way.
void LegendasCaixa(TBoleto& form) {
  const std::pair<const char*, const char*> legendas[] = {
      {"lblLocalPagamento", "Local de Pagamento"},
      {"lblEspecieMoeda", "Espécie Moeda"},
      {"lblQuantidadeMoeda", "Quantidade Moeda "},
      {"lblValorMoeda", "xValor"},
      {"lblValorDescontoAbatimento", "(-) Desconto"},
      {"lblOutrasDeducoes", "(-) Outras Deduções/Abatimentos"},
      {"lblMoraMulta", "(+) Mora/Multa/Juros"},
  };
  // Going through Nome matters for lblMoraMulta, which has another name on the receipt.
  for (const SecaoGrade& secao : {kRecibo, kFicha, kCompensacao})
    for (const auto& [base, texto] : legendas)
      form.Rotulo(Nome(secao, base)).caption = QString::fromUtf8(texto);
}

// The unregistered slip says cedente and sacado where the others say
// beneficiário and pagador.
void LegendasSemRegistro(TBoleto& form) {
  // The order counts, as the pairs are applied one after another to the same caption. The
  // guarantor line must come before the plain PAGADOR pair, which would otherwise turn it into
  // NOME DO SACADO AVALISTA. Matching is case-sensitive, hence the separate pairs for capitals.
  const std::pair<const char*, const char*> trocas[] = {
      {"NOME DO PAGADOR AVALISTA", "NOME DO SACADOR AVALISTA"},
      {"Beneficiário", "Cedente"},
      {"BENEFICIÁRIO", "CEDENTE"},
      {"banco pagador.", "banco sacado."},
      {"Pagador", "Sacado"},
      {"PAGADOR", "SACADO"},
      {"Data do Documento", "Data de Emissão"},
  };
  // Runs over the labels of all bands, so it also rewords the captions that the Montar functions
  // added outside the grid. Labels added further down are not touched by it.
  for (const auto& banda : form.Relatorio.Bands())
    for (const auto& parte : banda->Printables())
      if (auto* rotulo = dynamic_cast<report::banded::Label*>(parte.get()))
        for (const auto& [de, para] : trocas)
          rotulo->caption.replace(QString::fromUtf8(de), QString::fromUtf8(para));
  // kRecibo has no shift here, although the receipt was built with one of 30. That is harmless
  // only because the tops passed to Topo below are under 84; a lower row would need the shift.
  for (const SecaoGrade& secao : {kRecibo, kFicha, kCompensacao}) {
    form.Rotulo(Nome(secao, "lblInstrucoes")).caption =
        "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do cedente.)";
    Band& banda = form.Secao(QString::fromUtf8(secao.banda));
    Rotulo(banda, Caixa{"", 516, Topo(secao, 36), 53, 11, kLegenda, false, 'L', "Parcela"},
           "lblParcela" + QString(secao.numero == 1 ? "" : QString::number(secao.numero)));
    Rotulo(banda, Caixa{"", 519, Topo(secao, 46), 78, 17, 9, true, 'C', ""},
           "txtParcela" + QString(secao.numero == 1 ? "" : QString::number(secao.numero)));
    auto& legendaVencimento = form.Rotulo(Nome(secao, "lblDataVencimento"));
    // Moves the due date to the right of the rule at 603, freeing the left part for the instalment
    // just added.
    legendaVencimento.box = Retangulo(608, Topo(secao, 37), 53, 11);
    auto& vencimento = form.Rotulo(Nome(secao, "txtDataVencimento"));
    vencimento.box = Retangulo(615, Topo(secao, 46), 98, 16);
    vencimento.alignment = Qt::AlignHCenter | Qt::AlignTop;
    auto& nome = form.Rotulo(Nome(secao, "txtNomeCedente"));
    nome.box = Retangulo(secao.numero == 3 ? 6 : 8,
                         secao.numero == 2   ? 68
                         : secao.numero == 1 ? 71
                                             : 72,
                         502, 15);
    form.Rotulo(Nome(secao, "lblNomeCedente")).box = Retangulo(2, Topo(secao, 61), 510, 11);
  }
}

// The small regular captions over the boxes.
report::banded::Label* Legenda(report::banded::Printable* parte) {
  // Captions are recognised by their font alone, so a value label given the size kLegenda without
  // bold would be treated as one. Other parts give null.
  auto* rotulo = dynamic_cast<report::banded::Label*>(parte);
  return rotulo && rotulo->font.pointSize == kLegenda && !rotulo->font.bold ? rotulo : nullptr;
}

// The section's drawing order once it is complete: boxes and pictures, then
// the captions over them without a background, then the rules over all. A
// value box reaching into the row below never clips that row's captions, a
// caption never clips the accents of the value under it, and no box hides a
// rule.
void OrdenarDesenho(Band& banda) {
  // Parts are collected first and moved afterwards, which keeps the reordering out of the walk
  // over the band.
  std::vector<report::banded::Printable*> legendas;
  std::vector<report::banded::Printable*> reguas;
  for (const auto& parte : banda.Printables()) {
    if (auto* legenda = Legenda(parte.get())) {
      legenda->background = QColor();
      legendas.push_back(legenda);
    }
    if (dynamic_cast<report::banded::Rule*>(parte.get())) reguas.push_back(parte.get());
  }
  // Captions go first and rules second, since the part brought forward last ends on top. Swapping
  // the loops would put captions over the rules.
  for (const auto* legenda : legendas) banda.BringToFront(legenda);
  for (const auto* regua : reguas) banda.BringToFront(regua);
}

}  // namespace

TBoleto::TBoleto(ModeloBoleto modelo) : modelo_(modelo) {
  Relatorio.name = "TBoleto";
  Relatorio.page.margins = {10, 5, 10, 0};
  const bool caixa = modelo == ModeloBoleto::Caixa104;
  // Heights are in pixels at 96 per inch and converted when the band is added. The receipt needs
  // more room for the footer of Caixa104 and for the lowered rows of SemRegistro.
  const double alturaRecibo = caixa ? 390 : modelo == ModeloBoleto::SemRegistro ? 388 : 367;
  MontarEntrega(Relatorio.AddBand(BandKind::Title, kComprovanteEntrega, MillimetresFromPixels96(187)),
                modelo);
  MontarRecibo(Relatorio.AddBand(BandKind::SubDetail, kReciboPagador, MillimetresFromPixels96(alturaRecibo)),
               modelo);
  MontarFicha(Relatorio.AddBand(BandKind::SubDetail, kFichaRegistro, MillimetresFromPixels96(339)), modelo);
  MontarCompensacao(
      Relatorio.AddBand(BandKind::Summary, kFichaCompensacao, MillimetresFromPixels96(caixa ? 380 : 378)),
      modelo);
  // The three adjustments change labels by name, so they can run only after the bands are filled.
  if (modelo == ModeloBoleto::Principal || modelo == ModeloBoleto::Banestes021) AjustarRecibo(*this);
  if (modelo == ModeloBoleto::Caixa104) LegendasCaixa(*this);
  if (modelo == ModeloBoleto::SemRegistro) LegendasSemRegistro(*this);
  // Has to stay last: LegendasSemRegistro adds labels and captions, which would otherwise lie over
  // the rules.
  for (const auto& banda : Relatorio.Bands()) OrdenarDesenho(*banda);
}

Band& TBoleto::Secao(const QString& nome) const {
  if (Band* banda = Relatorio.FindBand(nome)) return *banda;
  // Throws, so there is no path that leaves the function without a band.
  FaltaParte(nome);
}

// Finds the band through a part it contains, where Secao takes the name of the band itself. The
// first band with a match wins.
Band& TBoleto::SecaoDe(const QString& nome) const {
  for (const auto& banda : Relatorio.Bands())
    if (banda->Find(nome)) return *banda;
  FaltaParte(nome);
}

// When no band holds the part, SecaoDe throws before anything is moved.
void TBoleto::TrazerParaFrente(const QString& nome) { SecaoDe(nome).BringToFront(Relatorio.Find(nome)); }

void TBoleto::EnviarParaTras(const QString& nome) { SecaoDe(nome).SendToBack(Relatorio.Find(nome)); }

void TBoleto::FaltaParte(const QString& nome) {
  throw ErroBoleto("O formulário do boleto não tem " + nome.toStdString());
}

}  // namespace duvka::bankslip
