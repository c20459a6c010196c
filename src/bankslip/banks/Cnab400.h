#pragma once
// What the 400-column files of banks 341, 653 and 104 share: the payer's
// address block and the trailer of the remittance, the header check, the
// amounts of the return detail and the walk over the detail lines.
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "bankslip/ClasseBanco.h"
#include "bankslip/Enumeracoes.h"
#include "bankslip/banks/LinhaRetorno.h"
#include "bankslip/banks/RegistroFixo.h"

namespace duvka::bankslip {

// Columns 275 to 351 of a remittance detail: street, district, postal code,
// city and state of the payer.
extern const std::array<CampoRegistro, 5> kEnderecoSacado400;

// "01" natural person, "02" company, "03" other.
std::string InscricaoRemessa400(TTipoInscricao tipo);

// The remittance trailer: "9", blanks and the line number of the slips + 2.
std::string Trailer400(const TbsCobranca& cobranca);

// The amounts of a return detail at 153, 176, 215, 228, 241, 267 and 280 and
// the payer's name at 325.
extern const std::array<CampoRetorno, 8> kValoresRetorno400;

// The return header's name and bank, read after its checks.
struct CabecalhoRetorno400 {
  std::string nomeCedente;
  std::string codigoBanco;
};

// Checks the header (columns 1-19 "02RETORNO01COBRANCA", else `NomeArquivo`
// followed by `naoERetorno`; columns 77-79 `codigo`) and sets the file
// date (95-100) and the file number (at `colunaNumero`, 5 wide).
CabecalhoRetorno400 LerCabecalhoRetorno400(std::string_view codigo, std::string_view nome, TbsCobranca& cobranca,
                                           const std::string& linha, std::string_view naoERetorno,
                                           int colunaNumero);

// Adds a slip for every line from the second to the second-last whose column
// 1 is "1", read by `campos` into one work slip with the header's issuer name
// and bank code, then completed by `completar` when given.
void LerDetalhes400(TbsCobranca& cobranca, const LinhasTexto& retorno, std::span<const CampoRetorno> campos,
                    const CabecalhoRetorno400& cabecalho, void (*completar)(TbsTitulo&) = nullptr);

// "Este não é um retorno de cobrança do banco %s - %s" with the bank's code
// and name.
[[noreturn]] void RetornoDeOutroBanco(std::string_view codigo, std::string_view nome);

}  // namespace duvka::bankslip
