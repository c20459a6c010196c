/*
 * Holds the positions, fonts and initial texts of the slip's shared grid and of its delivery
 * receipt as constant tables, and hands them out as spans. Nothing is drawn here: code that walks
 * a span creates the parts. Boxes and rules are kept in separate tables but measured from the same
 * corner, so moving a box means checking the rules around it, and the guarantor row relies on the
 * grid's rules. Some boxes overlap, which makes the order of entries part of the layout.
 */
#include "bankslip/layouts/GradeBoleto.h"

#include <array>

namespace duvka::bankslip::desenho {
namespace {

// A caption stands before the value it shares space with: lblSacado covers 1 to 511 across and 258
// to 269 down, and txtSacadoNome, at 32 to 507 and 256 to 271, has to go over it. In the amounts
// column, position and not name ties a value to its caption: txtValorDescontoAbatimentoB at 168
// belongs under lblOutrasDeducoes at 159, and txtValorMoraMultaB at 216 under lblOutrosAcrescimos
// at 206. Values may also cross a rule: txtDataVencimento runs from 46 to 62, over the rule at 59,
// so an opaque box drawn after that rule hides a piece of it.
constexpr std::array kGrade{
    Caixa{"lblLocalPagamento", 2, 37, 510, 11, kLegenda, false, 'L',
          "Local de Pagamento (Pagável preferencialmente em qualquer agência até o vencimento)"},
    Caixa{"lblDataVencimento", 516, 37, 190, 11, kLegenda, false, 'L', "Vencimento"},
    Caixa{"lblAgenciaCodigoCedente", 516, 61, 190, 11, kLegenda, false, 'L', "Agência/Código Beneficiário"},
    Caixa{"lblNomeCedente", 2, 65, 43, 11, kLegenda, false, 'L', "Beneficiário"},
    Caixa{"lblDataDocumento", 2, 85, 129, 11, kLegenda, false, 'L', "Data do Documento"},
    Caixa{"lblNumeroDocumento", 132, 85, 95, 11, kLegenda, false, 'L', "Número do Documento"},
    Caixa{"lblEspecieDocumento", 234, 85, 69, 11, kLegenda, false, 'L', "Espécie Doc."},
    Caixa{"lblAceite", 314, 85, 61, 11, kLegenda, false, 'L', "Aceite"},
    Caixa{"lblDataProcessamento", 386, 85, 117, 11, kLegenda, false, 'L', "Data do Processamento"},
    Caixa{"lblNossoNumero", 516, 85, 190, 11, kLegenda, false, 'L', "Nosso Número"},
    Caixa{"lblUsoBanco", 2, 109, 91, 11, kLegenda, false, 'L', "Uso do Banco"},
    Caixa{"QRLabel", 99, 109, 22, 11, kLegenda, false, 'L', "CIP"},
    Caixa{"lblCarteira", 132, 109, 45, 11, kLegenda, false, 'L', "Carteira"},
    Caixa{"lblEspecieMoeda", 184, 109, 47, 11, kLegenda, false, 'L', "Espécie"},
    Caixa{"lblQuantidadeMoeda", 234, 109, 143, 11, kLegenda, false, 'L', "Quantidade"},
    Caixa{"lblValorMoeda", 386, 109, 117, 11, kLegenda, false, 'L', "Valor"},
    Caixa{"lblValorDocumento", 516, 109, 190, 11, kLegenda, false, 'L', "(=) Valor do Documento"},
    Caixa{"lblValorDescontoAbatimento", 516, 133, 190, 11, kLegenda, false, 'L', "(-) Desconto/Abatimento"},
    Caixa{"lblInstrucoes", 2, 134, 510, 11, kLegenda, false, 'L',
          "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do "
          "beneficiário.)"},
    Caixa{"lblOutrasDeducoes", 516, 159, 190, 11, kLegenda, false, 'L', "(-) Outras Deduções"},
    Caixa{"lblMoraMulta", 516, 181, 190, 11, kLegenda, false, 'L', "(+) Mora/Multa"},
    Caixa{"lblOutrosAcrescimos", 516, 206, 190, 11, kLegenda, false, 'L', "(+) Outros Acréscimos"},
    Caixa{"lblValorCobrado", 516, 229, 190, 11, kLegenda, false, 'L', "(=) Valor Cobrado"},
    Caixa{"lblSacadoCPFCGC", 516, 253, 190, 11, kLegenda, false, 'L', "CPF/CNPJ do Pagador"},
    Caixa{"lblSacado", 1, 258, 510, 11, kLegenda, false, 'L', "Pagador"},
    Caixa{"txtDataVencimento", 510, 46, 179, 16, 9, true, 'R', "Data Vencimento"},
    Caixa{"txtLocalPagamento", 8, 47, 502, 15, kValor, false, 'L',
          "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"},
    Caixa{"txtNomeCedente", 48, 63, 457, 15, kValor, false, 'L', "NOME DO BENEFICIÁRIO"},
    Caixa{"txtAgenciaCodigoCedente", 510, 72, 179, 15, kValor, false, 'R', "Agência / Código Beneficiário"},
    Caixa{"txtEnderecoCedente", 2, 76, 503, 8, 5, false, 'L', "ENDERECO DO BENEFICIÁRIO"},
    Caixa{"txtDataDocumento", 8, 96, 117, 15, kValor, false, 'C', "Data documento"},
    Caixa{"txtNumeroDocumento", 128, 96, 103, 15, kValor, false, 'C', "Nr. documento"},
    Caixa{"txtEspecieDocumento", 230, 96, 79, 15, kValor, false, 'C', "RE"},
    Caixa{"txtAceite", 310, 96, 71, 15, kValor, false, 'C', "N"},
    Caixa{"txtDataProcessamento", 381, 96, 128, 15, kValor, false, 'C', "Data processamento"},
    Caixa{"txtNossoNumero", 510, 96, 179, 15, kValor, false, 'R', "Nosso Número"},
    Caixa{"txtValorDocumento", 510, 119, 179, 16, 9, true, 'R', "Valor Documento"},
    Caixa{"txtUsoBanco", 2, 120, 91, 15, kValor, false, 'C', "Uso do Banco"},
    Caixa{"txtCIP", 99, 120, 25, 15, kValor, false, 'C', "CIP"},
    Caixa{"txtCarteira", 128, 120, 53, 15, kValor, false, 'C', "Carteira"},
    Caixa{"txtEspecieMoeda", 179, 120, 52, 15, kValor, false, 'C', "R$"},
    Caixa{"txtQuantidadeMoeda", 230, 120, 153, 15, kValor, false, 'C', "Quantidade Moeda"},
    Caixa{"txtValorMoeda", 381, 120, 128, 15, kValor, false, 'C', "Valor Moeda"},
    Caixa{"txtValorDescontoAbatimento", 510, 144, 179, 15, kValor, false, 'R', "Valor Desconto / Abatimento"},
    Caixa{"txtValorDescontoAbatimentoB", 510, 168, 179, 15, kValor, false, 'R',
          "Valor Desconto / Abatimento B"},
    Caixa{"txtValorMoraMulta", 510, 191, 179, 15, kValor, false, 'R', "Valor Mora / Multa"},
    Caixa{"txtValorMoraMultaB", 510, 216, 179, 15, kValor, false, 'R', "Valor Mora / Multa B"},
    Caixa{"txtValorCobrado", 510, 240, 179, 15, kValor, false, 'R', "Valor Cobrado"},
    Caixa{"txtSacadoNome", 32, 256, 475, 15, kValor, false, 'L', "NOME DO PAGADOR"},
    Caixa{"txtSacadoCPFCGC", 528, 264, 181, 25, kValor, false, 'L', "CPF/CGC DO PAGADOR"},
    // Over the lower part of the registration box above it.
    Caixa{"lblCodigoBaixa", 516, 282, 190, 11, kLegenda, false, 'L', "Código de Baixa"},
    Caixa{"txtSacadoRuaNumeroComplemento", 32, 270, 475, 15, kValor, false, 'L',
          "RUA / NÚMERO / COMPLEMENTO"},
    Caixa{"txtSacadoCEPBairroCidadeEstado", 32, 284, 475, 16, kValor, false, 'L',
          "CEP    BAIRRO    CIDADE    ESTADO"},
    Caixa{"txtCodigoBaixa", 528, 294, 181, 16, kValor, false, 'L', "CÓDIGO DE BAIXA"},
};

// The row ends exactly on the grid's rule at 309, since 298 plus 11 is 309. The caption box is 510
// pixels wide and runs beneath both values, so it has to stay first: as an opaque label added
// last, it would blank out the name at 70 and the box at 381. The row also overlaps the bottom two
// pixels of txtSacadoCEPBairroCidadeEstado, which ends at 300.
constexpr std::array kAvalista{
    Caixa{"lblSacadoAvalista", 2, 298, 510, 11, kLegenda, false, 'L', "Sacador / Avalista "},
    Caixa{"txtSacadoAvalistaNome", 70, 298, 306, 11, 6, true, 'L', "NOME DO PAGADOR AVALISTA"},
    Caixa{"txtSacadoAvalistaCPFCGC", 381, 298, 121, 11, 6, true, 'L', "NOME DO SACADOR AVALISTA"},
};

// Verticals start a pixel below a horizontal rule and run to the next one or slightly past it, so
// that corners close: the outer ones go from 37 to 310, over the last rule at 309. In the two rows
// between 84 and 132, the rules at 125, 229 and 381 divide both, while 309 divides only the upper
// row and 96 and 180 only the lower. The amounts column right of 512 is cut every 24 pixels from
// 132 to 252, its short rules ending at 717 to meet the right edge at 716.
constexpr std::array kTracosGrade{
    Traco{Qt::Horizontal, 0, 36, 716},    Traco{Qt::Horizontal, 0, 59, 716},
    Traco{Qt::Horizontal, 0, 84, 716},    Traco{Qt::Horizontal, 0, 108, 716},
    Traco{Qt::Horizontal, 0, 132, 716},   Traco{Qt::Horizontal, 0, 252, 716},
    Traco{Qt::Horizontal, 0, 309, 716},   Traco{Qt::Horizontal, 512, 156, 205},
    Traco{Qt::Horizontal, 512, 180, 205}, Traco{Qt::Horizontal, 512, 204, 205},
    Traco{Qt::Horizontal, 512, 228, 205}, Traco{Qt::Vertical, 0, 37, 273},
    Traco{Qt::Vertical, 716, 37, 273},    Traco{Qt::Vertical, 512, 37, 216},
    Traco{Qt::Vertical, 125, 85, 48},     Traco{Qt::Vertical, 381, 85, 48},
    Traco{Qt::Vertical, 229, 85, 47},     Traco{Qt::Vertical, 309, 85, 24},
    Traco{Qt::Vertical, 180, 109, 24},    Traco{Qt::Vertical, 96, 109, 25},
};

// The reasons for non-delivery form three columns at 445, 521 and 616, right of the vertical rule
// at 440. The middle column has no room to spare: its widest entry is 95 pixels and ends at 616,
// where the third begins, so a longer text would wrap or need the columns moved. Values are set in
// 7 points, about ten pixels below their captions. Some reach past the row's rule, as
// txtValorDocumentoEntrega does from 98 to 112 over the rule at 109.
constexpr std::array kEntrega{
    Caixa{"QRLabel7", 226, 15, 481, 19, 11, false, 'R', "Comprovante de Entrega"},
    Caixa{"QRLabel8", 3, 39, 294, 11, kLegenda, false, 'L', "Beneficiário"},
    Caixa{"QRLabel9", 304, 39, 135, 11, kLegenda, false, 'L', "Agência/Código Beneficiário"},
    Caixa{"QRLabel30", 443, 39, 270, 11, kLegenda, false, 'L',
          "Motivos de não entrega(para uso da empresa entregadora)"},
    Caixa{"QRLabel10", 3, 63, 291, 11, kLegenda, false, 'L', "Pagador"},
    Caixa{"QRLabel12", 304, 63, 89, 11, kLegenda, false, 'L', "Nosso Número"},
    Caixa{"QRLabel14", 3, 87, 80, 11, kLegenda, false, 'L', "Vencimento"},
    Caixa{"QRLabel16", 87, 87, 113, 11, kLegenda, false, 'L', "N. do Documento"},
    Caixa{"QRLabel18", 206, 87, 87, 11, kLegenda, false, 'L', "Espécie Moeda"},
    Caixa{"QRLabel19", 304, 87, 134, 11, kLegenda, false, 'L', "Valor do Documento"},
    Caixa{"", 3, 112, 138, 11, kLegenda, false, 'L', "Recebi(emos) o bloqueto"},
    Caixa{"", 145, 112, 86, 11, kLegenda, false, 'L', "Data"},
    Caixa{"", 234, 112, 202, 11, kLegenda, false, 'L', "Assinatura"},
    Caixa{"", 442, 112, 86, 11, kLegenda, false, 'L', "Data"},
    Caixa{"", 532, 112, 184, 11, kLegenda, false, 'L', "Entregador"},
    Caixa{"lblLocalPagamentoEntrega", 3, 137, 613, 11, kLegenda, false, 'L', "Local de Pagamento"},
    Caixa{"QRLabel28", 619, 136, 86, 11, kLegenda, false, 'L', "Data Processamento"},
    Caixa{"", 445, 63, 70, 11, kLegenda, false, 'L', "(  ) Mudou-se"},
    Caixa{"", 445, 78, 70, 11, kLegenda, false, 'L', "(  ) Recusado"},
    Caixa{"", 445, 93, 75, 11, kLegenda, false, 'L', "(  ) Desconhecido"},
    Caixa{"", 521, 64, 67, 11, kLegenda, false, 'L', "(  ) Ausente"},
    Caixa{"", 521, 79, 90, 11, kLegenda, false, 'L', "(  ) Não Procurado"},
    Caixa{"", 521, 93, 95, 11, kLegenda, false, 'L', "(  ) Endereço insuficiente"},
    Caixa{"", 616, 65, 97, 11, kLegenda, false, 'L', "(  ) Não existe n. indicado"},
    Caixa{"", 616, 79, 70, 11, kLegenda, false, 'L', "(  ) Falecido"},
    Caixa{"", 616, 93, 97, 11, kLegenda, false, 'L', "(  ) Outros(anotar no verso)"},
    Caixa{"txtNomeCedenteEntrega", 3, 49, 294, 13, 7, false, 'L', ""},
    Caixa{"txtAgenciaCodigoCedenteEntrega", 304, 49, 135, 14, 7, false, 'L', ""},
    Caixa{"txtSacadoNomeEntrega", 3, 71, 291, 15, 7, false, 'L', ""},
    Caixa{"txtNossoNumeroEntrega", 304, 73, 137, 14, 7, false, 'L', ""},
    Caixa{"txtDataVencimentoEntrega", 3, 98, 80, 13, 7, false, 'L', ""},
    Caixa{"txtNumeroDocumentoEntrega", 87, 98, 113, 13, 7, false, 'L', ""},
    Caixa{"txtEspecieMoedaEntrega", 206, 98, 63, 14, 7, false, 'L', "R$"},
    Caixa{"txtValorDocumentoEntrega", 304, 98, 134, 14, 7, false, 'L', ""},
    Caixa{"txtLocalPagamentoEntrega", 3, 148, 613, 13, 7, false, 'L', ""},
    Caixa{"txtDataProcessamentoEntrega", 619, 148, 90, 15, 7, false, 'L', ""},
};

// The rules at 61 and 84 stop at 441, just past the vertical at 440, which leaves the block of
// reasons undivided from 37 to 109. That vertical runs on to 135 and so also separates the
// signature from the second date in the row below. The other inner verticals each serve a single
// band of rows: 300 goes from 37 to 110, for example, and 617 only from 134 to 160.
constexpr std::array kTracosEntrega{
    Traco{Qt::Horizontal, 0, 0, 716},   Traco{Qt::Horizontal, 0, 37, 716},
    Traco{Qt::Horizontal, 0, 109, 716}, Traco{Qt::Horizontal, 0, 134, 716},
    Traco{Qt::Horizontal, 0, 160, 716}, Traco{Qt::Horizontal, 0, 61, 441},
    Traco{Qt::Horizontal, 0, 84, 441},  Traco{Qt::Vertical, 0, 0, 161},
    Traco{Qt::Vertical, 716, 0, 161},   Traco{Qt::Vertical, 300, 37, 73},
    Traco{Qt::Vertical, 440, 38, 97},   Traco{Qt::Vertical, 85, 85, 25},
    Traco{Qt::Vertical, 203, 85, 25},   Traco{Qt::Vertical, 143, 110, 25},
    Traco{Qt::Vertical, 232, 110, 25},  Traco{Qt::Vertical, 529, 110, 25},
    Traco{Qt::Vertical, 617, 134, 26},
};

}  // namespace

// The spans point into constants that last as long as the program, so callers may keep them but
// cannot alter an entry. Their length follows the table, so a new entry needs no count changed.
std::span<const Caixa> CaixasGrade() { return kGrade; }
std::span<const Caixa> CaixasAvalista() { return kAvalista; }
std::span<const Traco> TracosGrade() { return kTracosGrade; }
std::span<const Caixa> CaixasEntrega() { return kEntrega; }
std::span<const Traco> TracosEntrega() { return kTracosEntrega; }

}  // namespace duvka::bankslip::desenho
