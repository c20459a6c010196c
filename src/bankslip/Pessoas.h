#pragma once
// The parties of a slip: postal address, bank, bank account, party and
// issuer. Each owns its parts by value; Assign copies every field.
#include <string>
#include <string_view>

#include "bankslip/Enumeracoes.h"

namespace duvka::bankslip {

class TbsEndereco {
 public:
  std::string Rua;
  std::string Numero;
  std::string Complemento;
  std::string Bairro;
  std::string Cidade;
  std::string EMail;

  // State (UF): keeps only the first 2 characters stored.
  const std::string& Estado() const { return estado_; }
  void SetEstado(std::string_view estado);
  // Postal code: keeps only the first 8 characters stored.
  const std::string& CEP() const { return cep_; }
  void SetCEP(std::string_view cep);

  void Assign(const TbsEndereco& endereco) { *this = endereco; }

 private:
  std::string estado_;
  std::string cep_;
};

class TbsBanco {
 public:
  // Three characters, or empty. Writing normalises the value to three
  // characters (upper case, zero-filled on the left); "000" becomes empty.
  const std::string& Codigo() const { return codigo_; }
  void SetCodigo(std::string_view codigo);
  // Check digit of the code (modulo 11, base 9); empty when there is no code.
  std::string Digito() const;
  // The name that the bank's registered rules answer.
  std::string Nome() const;

  void Assign(const TbsBanco& banco) { SetCodigo(banco.codigo_); }

 private:
  std::string codigo_;
};

class TbsContaBancaria {
 public:
  TbsBanco Banco;
  std::string CodigoAgencia;
  std::string DigitoAgencia;
  std::string PostoAgencia;
  std::string NumeroConta;
  std::string DigitoConta;
  // Bank through which the slips are issued; "229", "707" and "422" are
  // treated apart by the rules of bank 237 and the layouts.
  std::string BancoCorrespondente;
  std::string CodigoAgenciaCorrespondente;
  std::string DigitoAgenciaCorrespondente;
  std::string NumeroContaCorrespondente;
  std::string DigitoContaCorrespondente;
  std::string CIP;
  std::string NomeCliente;
  std::string TipoConta;
  std::string UsoBanco;
  std::string TipoContrato;
  std::string NumeroContrato;
  std::string DigitoContrato;
  // 1: the nosso número is shown with "-" and its check digit.
  int ImprimirDigitoBoleto = 0;
  // 1: bank 237 applies its standard nosso-número rule without correspondent.
  int NossoNumeroRegraPadrao = 0;
  // "S": the slip names the guarantor as responsible.
  std::string BoletoResponsabilidade;

  void Assign(const TbsContaBancaria& conta) { *this = conta; }
};

class TbsPessoa {
 public:
  TTipoInscricao TipoInscricao = TTipoInscricao::tiPessoaFisica;
  std::string NumeroCPFCGC;
  std::string Nome;
  std::string EnderecoCedente;
  std::string RazaoSocial;
  TbsEndereco Endereco;
  TbsContaBancaria ContaBancaria;

  void Assign(const TbsPessoa& pessoa) { *this = pessoa; }
};

class TbsCedente : public TbsPessoa {
 public:
  std::string CodigoConvenio;
  std::string IdentificacaoEmpresa;
  std::string CodigoEmpresaBanco;
  std::string CodigoCedente;
  std::string DigitoCodigoCedente;
  // "1": the typed line is printed on the payer's receipt.
  std::string LinhaDigitavelRecibPagador;
  // The beneficiary code has seven positions (bank 104).
  bool Cedente7posicoes = false;

  void Assign(const TbsCedente& cedente) { *this = cedente; }
};

}  // namespace duvka::bankslip
