// Filling the slip forms: the boxes each rule writes, read back by name.
#include <QString>

#include "BoletoFixture.h"
#include "bankslip/Erros.h"
#include "bankslip/layouts/PreencherBoleto.h"

namespace duvka::bankslip {
namespace {

class PreenchimentoTest : public BoletoTest {
 protected:
  // Reads a label back by name. A box the fill did not touch still gives the caption the form was
  // built with, and several tests rely on that.
  QString Texto(const TBoleto& form, const QString& nome) { return form.Rotulo(nome).caption; }
};

TEST_F(PreenchimentoTest, EmptyZeroOrNonNumericNossoNumeroStopsTheFillBeforeAnyBox) {
  // An empty number and one of zeros share one message, which quotes the number as given:
  // "(0000000)" for the second, "()" for the first.
  for (const char* nosso : {"", "0000000"}) {
    TbsTitulo t;
    Completar(t, "237");
    t.NossoNumero = nosso;
    TBoleto form;
    try {
      PreencherBoleto(t, form);
      // Reached when the fill returns normally. The failure is recorded without throwing, so the
      // check after the catch still runs.
      ADD_FAILURE() << "no error for '" << nosso << "'";
    } catch (const ErroBoleto& erro) {
      EXPECT_EQ(std::string(erro.what()), "Nosso Número em branco ou Inválido (" + std::string(nosso) + ")!");
    }
    // The payer's box still holds its initial caption, which shows that the number was checked
    // before this box was written.
    EXPECT_EQ(Texto(form, "txtSacadoNome3"), "NOME DO PAGADOR");
  }
  TbsTitulo t;
  Completar(t, "237");
  // A number with a letter gets a message of its own, which also names the document so that the
  // user can find the slip.
  t.NossoNumero = "12A";
  TBoleto form;
  try {
    PreencherBoleto(t, form);
    ADD_FAILURE() << "no error for '12A'";
  } catch (const ErroBoleto& erro) {
    EXPECT_STREQ(erro.what(), "O nosso número \"12A\" do título de documento \"NF4711\" deve ter só dígitos");
  }
  EXPECT_EQ(Texto(form, "txtSacadoNome3"), "NOME DO PAGADOR");
}

// One kind of registration, the number as stored and the caption expected for it.
struct Inscricao {
  TTipoInscricao tipo;
  const char* numero;
  const char* texto;
};

TEST_F(PreenchimentoTest, PayerRegistrationIsMaskedByItsKind) {
  // The kind selects the mask, not the length of the number: 11 digits become 123.456.789-01, 14
  // become 12.345.678/0001-90, and tiOutro is shown unchanged without a prefix.
  for (const Inscricao& caso :
       {Inscricao{TTipoInscricao::tiPessoaFisica, "12345678901", "CPF: 123.456.789-01"},
        Inscricao{TTipoInscricao::tiPessoaJuridica, "12345678000190", "CNPJ: 12.345.678/0001-90"},
        Inscricao{TTipoInscricao::tiOutro, "ABC-1", "ABC-1"}}) {
    TbsTitulo t;
    Completar(t, "237");
    t.Sacado.TipoInscricao = caso.tipo;
    t.Sacado.NumeroCPFCGC = caso.numero;
    TBoleto form;
    PreencherBoleto(t, form);
    // The payer appears on two parts of the slip, and the name ending in 3 is the compensation
    // slip's copy. Both must carry the same masked text.
    for (const char* nome : {"txtSacadoCPFCGC", "txtSacadoCPFCGC3"}) EXPECT_EQ(Texto(form, nome), caso.texto);
  }
}

TEST_F(PreenchimentoTest, GuarantorIsShownWithTheCompanyMaskOrBlankedWhenUnnamed) {
  TbsTitulo t;
  Completar(t, "237");
  t.SacadoAvalista.Nome = "Banco Fomento S/A";
  // No kind is set for the guarantor here, yet the 14 digits come back in the company mask, as
  // 98.765.432/0001-10.
  t.SacadoAvalista.NumeroCPFCGC = "98765432000110";
  TBoleto form;
  PreencherBoleto(t, form);
  for (const QString s : {"", "3"}) {
    EXPECT_EQ(Texto(form, "txtSacadoAvalistaNome" + s), "BANCO FOMENTO S/A");
    EXPECT_EQ(Texto(form, "txtSacadoAvalistaCPFCGC" + s), "CNPJ: 98.765.432/0001-10");
    EXPECT_EQ(Texto(form, "lblSacadoAvalista" + s), "Sacador / Avalista ");
  }
  // Just the name is cleared and the number stays. The empty name alone must blank the number and
  // the caption too, so that no label is left without its value.
  t.SacadoAvalista.Nome.clear();
  TBoleto semAvalista;
  PreencherBoleto(t, semAvalista);
  for (const QString s : {"", "3"})
    for (const QString nome : {"txtSacadoAvalistaNome", "txtSacadoAvalistaCPFCGC", "lblSacadoAvalista"})
      EXPECT_EQ(Texto(semAvalista, nome + s), "") << (nome + s).toStdString();
}

// Tables A to C: logo, bank-name label, payment-place caption and bank-code text.
struct Banco {
  const char* codigo;
  const char* correspondente;
  const char* logo;  // compensation slip's image shown, or null
  const char* nome;  // of the compensation slip's bank-name label
  const char* legenda;
  const char* codigoBanco;
};

TEST_F(PreenchimentoTest, BankHeaderFollowsTheBankTables) {
  // Each row is one combination of bank and correspondent. The rows for 237 show what the
  // correspondent changes: 229 and 707 both shorten the payment-place caption, but 707 alone turns
  // the code text from 237-2 into 237-4. Bank 748 has the letter X for its digit.
  const Banco casos[] = {
      {"341", "", "imgNomeBancoItau3", "",
       "Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)", "341-7"},
      {"399", "", "imgNomeBanco03", "HSBC", "Local de Pagamento (Pagar preferencialmente em agência do HSBC)",
       "399-9"},
      {"246", "", "imgNomeBancoABC3", "",
       "Local de Pagamento (Pagável preferencialmente em qualquer Agência )", "246-1"},
      {"237", "229", nullptr, "BRADESCO S.A.", "Local de Pagamento", "237-2"},
      {"237", "707", nullptr, "BRADESCO S.A.", "Local de Pagamento", "237-4"},
      {"237", "", nullptr, "BRADESCO S.A.",
       "Local de Pagamento (Pagável preferencialmente em qualquer Agência BRADESCO S.A.)", "237-2"},
      {"001", "", nullptr, "Banco do Brasil SA", "Local de Pagamento", "001-9"},
      {"748", "", "imgNomeBancoSicredi3", "",
       "Local de Pagamento (Pagável preferencialmente em qualquer Agência )", "748-X"},
      {"094", "", "imgNomeBancoFinaxis3", "",
       "Local de Pagamento (Pagável preferencialmente em qualquer Agência )", "094-1"},
  };
  for (const Banco& caso : casos) {
    // Adds bank and correspondent, such as "237/707", to each failure, since the assertions are
    // the same for all the rows.
    SCOPED_TRACE(std::string(caso.codigo) + "/" + caso.correspondente);
    TbsTitulo t;
    Completar(t, caso.codigo);
    t.Cedente.ContaBancaria.BancoCorrespondente = caso.correspondente;
    // A new form for each row keeps a logo or caption of the previous bank from satisfying the
    // checks.
    TBoleto form;
    PreencherBoleto(t, form);
    EXPECT_EQ(Texto(form, "txtNomeBanco3"), caso.nome);
    EXPECT_EQ(Texto(form, "lblLocalPagamento3"), QString::fromUtf8(caso.legenda));
    EXPECT_EQ(Texto(form, "txtCodigoBanco3"), caso.codigoBanco);
    // Visible images are counted as well as named, so a second logo left showing fails even when
    // the right one is there.
    int logos = 0;
    for (const auto& parte : form.Secao(kFichaCompensacao).Printables())
      if (dynamic_cast<const report::banded::Image*>(parte.get()) && parte->visible) {
        ++logos;
        EXPECT_EQ(parte->name, caso.logo);
      }
    // A null logo means that no image of the section may be visible and the bank is shown by its
    // name label alone.
    EXPECT_EQ(logos, caso.logo ? 1 : 0);
  }
}

TEST_F(PreenchimentoTest, DeliveryReceiptIsFilledOnlyWhenAsked) {
  TbsTitulo t;
  Completar(t, "399");
  // The correspondent is set because the receipt adds its name after the beneficiary's, separated
  // by a slash.
  t.Cedente.ContaBancaria.BancoCorrespondente = "707";
  TBoleto sem;
  PreencherBoleto(t, sem);
  // When not asked for, the section is hidden and its payer box is blank too, so the payer's name
  // is not left in a hidden part.
  EXPECT_FALSE(sem.Secao(kComprovanteEntrega).visible);
  EXPECT_EQ(Texto(sem, "txtSacadoNomeEntrega"), "");
  t.ImprimeComprovanteEntrega = TImprimeComprovanteEntrega::aSim;
  TBoleto com;
  PreencherBoleto(t, com);
  EXPECT_TRUE(com.Secao(kComprovanteEntrega).visible);
  EXPECT_EQ(Texto(com, "txtNomeCedenteEntrega"), "FRIGORÍFICO DUVKA LTDA / BANCO DAYCOVAL S.A");
  EXPECT_EQ(Texto(com, "txtSacadoNomeEntrega"), "AÇOUGUE SÃO JOÃO");
  EXPECT_EQ(Texto(com, "txtEspecieMoedaEntrega"), "REAL");
  EXPECT_EQ(Texto(com, "txtNomeBancoEntrega"), "HSBC");
  // This date comes from the fixed clock. The slip's own dates are 1 June and 10 July, so neither
  // could give 15/06/2024.
  EXPECT_EQ(Texto(com, "txtDataProcessamentoEntrega"), "15/06/2024");
  EXPECT_TRUE(com.Imagem("imgNomeBancoEntrega").visible);
}

TEST_F(PreenchimentoTest, InstructionLinesInTheirOrder) {
  TbsTitulo t;
  Completar(t, "329");
  // Turns on the standard lines that are built from the protest date, the discount and the
  // interest. The slip's own instruction stays ahead of them.
  t.GeraObsevacaoPadraoVariaveis = 1;
  t.DataProtesto = dataset::EncodeDate(2024, 8, 1);
  t.ValorMoraJuros = Moeda::DeTexto("1.5");
  // A negative discount still produces its line, with the sign before the currency: -2 becomes
  // "-R$ 2,00".
  t.ValorDesconto = Moeda::DeTexto("-2");
  t.Cedente.ContaBancaria.BancoCorrespondente = "320";
  // The last three lines expected are built from these fields. The registration is printed there
  // as bare digits, without the mask used in the payer's box.
  t.Cedente.RazaoSocial = "Duvka Alimentos";
  t.Cedente.NumeroCPFCGC = "11222333000144";
  t.Cedente.Endereco.Rua = "Av. Brasil";
  t.Cedente.Endereco.Numero = "5";
  t.Cedente.Endereco.SetCEP("78000000");
  t.Cedente.Endereco.Bairro = "Porto";
  t.Cedente.Endereco.Cidade = "Cuiabá";
  t.Cedente.Endereco.SetEstado("MT");
  TBoleto form;
  PreencherBoleto(t, form);
  const QStringList esperadas{"Não receber após o vencimento",
                              "Protestar em 01/08/2024",
                              "Conceder desconto de -R$ 2,00",
                              "Cobrar juros de R$ 1,50 por dia de atraso",
                              "Titulo cedido fiduciariamente, não pagar diretamente a Duvka Alimentos",
                              "Duvka Alimentos CNPJ: 11222333000144",
                              "Av. Brasil, 5 - 78000000 Porto Cuiabá MT"};
  // Whole lists are compared, so a missing, extra or swapped line fails on either part of the
  // slip.
  for (const QString s : {"", "3"}) EXPECT_EQ(form.Memo("txtInstrucoes" + s).lines, esperadas);

  // The same slip is filled again with another bank, no correspondent and the standard lines off.
  // Its protest date, interest and discount are still set, yet just its own instruction may
  // remain. Lines kept from the first fill would fail here.
  t.Cedente.ContaBancaria.Banco.SetCodigo("237");
  t.Cedente.ContaBancaria.BancoCorrespondente.clear();
  t.GeraObsevacaoPadraoVariaveis = 0;
  TBoleto outro;
  PreencherBoleto(t, outro);
  EXPECT_EQ(outro.Memo("txtInstrucoes3").lines, QStringList{"Não receber após o vencimento"});
}

TEST_F(PreenchimentoTest, UnregisteredItauBlanksWalletValuesAndTheirCaptions) {
  TbsTitulo t;
  Completar(t, "341");
  t.CobrancaRegistrada = 0;
  // A charged value is given so that its blank box proves suppression rather than a lack of data.
  t.ValorCobrado = Moeda::DeTexto("10");
  TBoleto form;
  PreencherBoleto(t, form);
  for (const char* nome : {"txtCarteira3", "txtValorCobrado3", "lblOutrasDeducoes3", "lblOutrosAcrescimos3"})
    EXPECT_EQ(Texto(form, nome), "") << nome;
  // Changing the flag alone brings back the value, as "10,00", and the caption, so the blanks
  // above depend on registration.
  t.CobrancaRegistrada = 1;
  TBoleto registrado;
  PreencherBoleto(t, registrado);
  EXPECT_EQ(Texto(registrado, "txtValorCobrado3"), "10,00");
  EXPECT_EQ(Texto(registrado, "lblOutrasDeducoes3"), "(-) Outras Deduções");
}

TEST_F(PreenchimentoTest, TypedLineOnThePayersReceiptOnlyWhenAsked) {
  TbsTitulo t;
  Completar(t, "237");
  TBoleto sem;
  PreencherBoleto(t, sem);
  // Without the option the typed line is hidden, and of the two captions for the payer's receipt
  // just lblReciboSacado shows.
  EXPECT_FALSE(sem.Rotulo("txtLinhaDigitavel").visible);
  EXPECT_TRUE(sem.Rotulo("lblReciboSacado").visible);
  EXPECT_FALSE(sem.Rotulo("lblReciboPagador").visible);
  // The option is text, not a number or a boolean. With "1" the typed line appears and the two
  // captions change places, so they are not both visible at once.
  t.Cedente.LinhaDigitavelRecibPagador = "1";
  TBoleto com;
  PreencherBoleto(t, com);
  // The expected line is computed from the slip, so this checks that the right value reaches the
  // box and not how the line is calculated.
  EXPECT_EQ(Texto(com, "txtLinhaDigitavel"), Q(t.CodigoBarra().LinhaDigitavel()));
  EXPECT_TRUE(com.Rotulo("txtLinhaDigitavel").visible);
  EXPECT_EQ(Texto(com, "lblReciboPagador"), "Recibo Pagador");
  EXPECT_FALSE(com.Rotulo("lblReciboSacado").visible);
}

TEST_F(PreenchimentoTest, BeneficiaryAddressMovesTheNameAndIsHiddenWithoutOne) {
  TbsTitulo t;
  Completar(t, "237");
  TBoleto sem;
  PreencherBoleto(t, sem);
  EXPECT_FALSE(sem.Rotulo("txtEnderecoCedente3").visible);
  // Boxes are held in millimetres, hence the conversion. Without an address the name starts 8
  // pixels from the left, about 2.12 mm. With one it starts at 48 pixels, or 12.7 mm. The
  // tolerance just absorbs floating-point rounding.
  EXPECT_NEAR(sem.Rotulo("txtNomeCedente3").box.left(), report::banded::MillimetresFromPixels96(8), 1e-9);
  t.Cedente.EnderecoCedente = "Rua A, 1 - Cuiabá";
  TBoleto com;
  PreencherBoleto(t, com);
  EXPECT_TRUE(com.Rotulo("txtEnderecoCedente3").visible);
  EXPECT_EQ(Texto(com, "txtEnderecoCedente3"), "Rua A, 1 - Cuiabá");
  EXPECT_NEAR(com.Rotulo("txtNomeCedente3").box.left(), report::banded::MillimetresFromPixels96(48), 1e-9);
}

TEST_F(PreenchimentoTest, Bank104ShowsTheTypedLineOnBothPartsAndItsOwnCaptions) {
  TbsTitulo t;
  Completar(t, "104");
  t.ImprimeFichaRegistro = TImprimeFichaRegistro::tSim;
  t.Cedente.ContaBancaria.BoletoResponsabilidade = "S";
  TBoleto104 form;
  PreencherBoleto104(t, form);
  // One typed line is expected in two boxes, so both are compared with the same value computed
  // from the slip.
  const QString linha = Q(t.CodigoBarra().LinhaDigitavel());
  EXPECT_EQ(Texto(form, "txtLinhaDigitavel4"), linha);
  EXPECT_EQ(Texto(form, "txtLinhaDigitavel3"), linha);
  EXPECT_EQ(Texto(form, "lblLocalPagamento3"), "Local de Pagamento");
  // The two captions differ by the full stop before the closing bracket, so they cannot share one
  // expected text.
  EXPECT_EQ(Texto(form, "lblInstrucoes"), "Instruções (Texto de Responsabilidade do Sacador/Avalista)");
  EXPECT_EQ(Texto(form, "lblInstrucoes2"), "Instruções (Texto de Responsabilidade do Sacador/Avalista.)");
  EXPECT_EQ(Texto(form, "txtNomeBanco3"), "");
  // The box is absent from this form, not blank, so shared code must ask Tem before using it.
  // txtNomeBanco3, by contrast, exists and is empty.
  EXPECT_FALSE(form.Tem("txtCIP3"));
}

TEST_F(PreenchimentoTest, Bank021PrintsTheKeyOfThisSlip) {
  TbsTitulo t;
  Completar(t, "021");
  t.ChaveASBACE = "chave de outro boleto";
  TBoleto021 form;
  PreencherBoleto021(t, form);
  // The key is read after the fill, since the filler can change the slip. An empty key stops the
  // test, because the comparisons below would then prove no more than the fixed prefix.
  ASSERT_FALSE(t.ChaveASBACE.empty());
  for (const char* nome : {"txtChaveASBACE1", "txtChaveASBACE3"})
    EXPECT_EQ(Texto(form, nome), Q("CHAVE ASBACE: " + t.ChaveASBACE));
  // This form has no bank-name label at all, unlike the form of bank 104, where it exists and is
  // blank.
  EXPECT_FALSE(form.Tem("txtNomeBanco3"));
}

TEST_F(PreenchimentoTest, UnregisteredHsbcSlipHasNoCheckDigitAndBlankGridBoxes) {
  TbsTitulo t;
  Completar(t, "399");
  t.CobrancaRegistrada = 0;
  // Printing the check digit is requested on purpose: the missing hyphen below then shows that the
  // unregistered form leaves the digit out even when the account asks for it.
  t.Cedente.ContaBancaria.ImprimirDigitoBoleto = 1;
  t.Cedente.NumeroCPFCGC = "11222333000144";
  t.Parcela = "2/5";
  TBoletoSemRegistro form;
  PreencherBoletoSemRegistro(t, form);
  EXPECT_FALSE(Texto(form, "txtNossoNumero3").contains('-'));
  // These boxes exist on the form but must end up blank. The instalment and the currency below are
  // still printed.
  for (const char* nome : {"txtEspecieDocumento3", "txtAceite3", "txtDataProcessamento3", "txtCodigoBaixa3"})
    EXPECT_EQ(Texto(form, nome), "") << nome;
  EXPECT_EQ(Texto(form, "txtNomeCedente3"), "FRIGORÍFICO DUVKA LTDACNPJ: 11222333000144");
  EXPECT_EQ(Texto(form, "txtParcela3"), "2/5");
  EXPECT_EQ(Texto(form, "txtEspecieMoeda3"), "REAL");
  // The title joins the document number, the bank and the payer. The payer keeps the case in which
  // it was entered, while the boxes show names in capitals.
  EXPECT_EQ(form.Relatorio.title, "Cobrança - NF4711 - HSBC - Sacado: Açougue São João");
}

}  // namespace
}  // namespace duvka::bankslip
