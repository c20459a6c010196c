// "Imprimir" of the export order editor: the order written first, then the
// print dialog. The report data is one row per item of the order with the
// parties, conditions and requirements repeated on each; the layouts show
// the company's logo, and a party's free address in place of its
// registered one.
#include <string>

#include "data/U_DUVKA.h"
#include "exportorder/EditorSupport.h"
#include "exportorder/editor/U_OrdemVendaExportacaoDetalhe.h"
#include "exportorder/editor/U_OrdemVendaImpressao.h"

namespace duvka::exportorder {
namespace {

// A country's name, "BRASIL" in any case printed in English.
std::string Pais(const std::string& alias) {
  // DECODE tests the upper-cased name but returns the stored one, so only Brazil is rewritten:
  // "Brasil" prints as "BRAZIL" while "Chile" stays "Chile". A country missing through an outer
  // join stays null.
  return "DECODE(UPPER(" + alias + ".DESCRICAO), 'BRASIL', 'BRAZIL', " + alias + ".DESCRICAO)";
}

// A party's street with its number when it has one.
std::string Endereco(const std::string& alias) {
  // TRIM turns a number made of blanks into null, and DECODE, unlike "=", matches null with null,
  // so such a party gets its street alone. "RUA A" with number "12" gives "RUA A,12"; with a blank
  // number it gives "RUA A".
  return alias + ".ENDERECO || DECODE(TRIM(" + alias + ".NUMERO), NULL, '', ',' || " + alias + ".NUMERO)";
}

// The statement is put together from the alias given to Pais and Endereco, so each of those
// aliases has to exist in the FROM list. The column names are a contract too: MostraEnderecos
// looks its fields up by name in the opened query, and a renamed column would no longer be found
// there.
std::string Relatorio() {
  // Items, products and the company are inner joins, so an order without items gives no row.
  // Parties, countries, port and conditions are outer joins all along their chains: one plain
  // condition in a chain would drop orders that have no consignee, for instance.
  // VALOR_ADIANTAMENTO is worked out for the whole order and repeated on each item row, so it must
  // not be summed: items of 10 x 200 and 5 x 100 make 2500, and an advance of 30 percent gives
  // 750.00 on both rows. Without a percentage it is 0 when the items have values.
  return std::string("SELECT /*PRG# 7313*/ OV.NUMERO_REFERENCIA_CLIENTE REFERENCE,\n") +
    "       'Contract Nº: ' || OV.NUMERO_REFERENCIA_FRIGORIFICO NUMBER_CONTRACT,\n"
    "       " + Pais("PD") + " DESTIANTION_COUNTRY,\n"
    "       EMP.RAZAO_SOCIAL EMPRESA_RAZAO, EMP.ENDERECO || ', ' || EMP.NUMERO EMPRESA_ENDERECO_SIMPLIFICADO,\n"
    "       EMP.CIDADE || ' - ' || " + Pais("PE") + " EMPRESA_CIDADE_PAIS, EMP.CIDADE EMPRESA_CIDADE,\n"
    "       " + Pais("PE") + " EMPRESA_PAIS, EMP.CGC EMPRESA_CNPJ,\n"
    "       OV.CODIGO_CLIENTE, OV.ENDERECO_CLIENTE, CI.RAZAO_SOCIAL IMPORTER_NOME,\n"
    "       " + Endereco("EI") + " IMPORTER_ENDERECO, EI.BAIRRO IMPORTER_BAIRRO, EI.CIDADE IMPORTER_CIDADE,\n"
    "       " + Pais("PI") + " IMPORTER_PAIS, EI.E_MAIL IMPORTER_EMAIL, EI.FONE IMPORTER_FONE,\n"
    "       OV.CODIGO_CONSIGNATARIO, OV.ENDERECO_CONSIGNATARIO, CC.RAZAO_SOCIAL CONSIGNEE_NOME,\n"
    "       " + Endereco("EC") + " CONSIGNEE_ENDERECO, EC.BAIRRO CONSIGNEE_BAIRRO, EC.CIDADE CONSIGNEE_CIDADE,\n"
    "       " + Pais("PC") + " CONSIGNEE_PAIS, EC.E_MAIL CONSIGNEE_EMAIL, EC.FONE CONSIGNEE_FONE,\n"
    "       OV.CODIGO_NOTIFICADO, OV.ENDERECO_NOTIFICADO, CN.RAZAO_SOCIAL NOTIFY_RAZAO_SOCIAL,\n"
    "       " + Endereco("EN") + " NOTIFY_ENDERECO, EN.BAIRRO NOTIFY_BAIRRO, EN.CIDADE NOTIFY_CIDADE,\n"
    "       " + Pais("PN") + " NOTIFY_PAIS, EN.FONE NOTIFY_FONE, EN.E_MAIL NOTIFY_EMAIL,\n"
    "       R.RAZAO_SOCIAL TRADER_NOME, " + Endereco("ER") + " TRADER_ENDERECO, ER.BAIRRO TRADER_BAIRRO,\n"
    "       ER.CIDADE TRADER_CIDADE, ER.FONE TRADER_FONE, " + Pais("PR") + " TRADER_PAIS,\n"
    "       NVL(F.NOME, NVL(OV.USUARIO_CRIACAO, USER)) SALES_NOME,\n"
    "       OV.BANCO_EXTERIOR BANCO_EXTERIOR_OV, OV.BANCO_BRASIL,\n"
    "       EMP.NOME_FANTASIA BRAND, UPPER(OV.MARCA) MARCA, DA.DESCRICAO DESTINATION,\n"
    "       OV.VALIDITY, OV.TEMPERATURE, OV.PACKING, OV.SHIPMENTS_DATE,\n"
    "       EMP.CIDADE || ' - ' || " + Pais("PE") + " ORIGIN,\n"
    "       FP.DESCRICAO PAYMENT_CONDITIONS, OV.INSURANCE,\n"
    "       REPLACE(REPLACE(OV.OBSERVACAO_CONDICAO, CHR(13), ''), CHR(10), '') OBSERVACAO_CONDICAO,\n"
    "       INC.DESCRICAO FREIGHT_CONDITIONS, PO.DESCRICAO DESCRICAO_PORTO,\n"
    "       ROUND((SELECT SUM(T.QUANTIDADE * T.VALOR_UNITARIO)\n"
    "                FROM DUVKA_VEN.ORDEM_VENDA_ITEM T, DUVKA_VEN.PRODUTO TP\n"
    "               WHERE T.ID_ORDEM_VENDA = OV.ID_ORDEM_VENDA\n"
    "                 AND TP.SEQUENCIAL_PRODUTO = T.SEQUENCIAL_PRODUTO)\n"
    "             * NVL(FP.PERCENTUAL_ADIANTAMENTO, 0) / 100, 2) VALOR_ADIANTAMENTO,\n"
    "       DECODE(OV.EXIGENCIA, '0', 'NO', 'YES') EXIGENCIA, OV.REQUER_INSPECAO, OV.INSPETOR,\n"
    "       OV.LICENCA_IMPORTACAO, OV.OUTRAS_INSTRUCOES, OV.OBSERVACAO_EXIGENCIA,\n"
    "       P.CODIGO_PRODUTO, P.DESCRICAO_EXPORTACAO DESCRICAO_PRODUTO, OVI.QUANTIDADE QUANTIDADE_TONELADA,\n"
    "       OVI.VALOR_UNITARIO, OVI.QUANTIDADE * OVI.VALOR_UNITARIO VALOR_TOTAL,\n"
    "       OV.SHIP_ANO_INICIO, 'Week ' || OV.SHIP_SEMANA_INICIO SHIP_SEMANA_INICIO,\n"
    "       OV.SHIP_ANO_FINAL, 'Week ' || OV.SHIP_SEMANA_FINAL SHIP_SEMANA_FINAL\n"
    "  FROM DUVKA_VEN.ORDEM_VENDA OV, DUVKA_VEN.ORDEM_VENDA_ITEM OVI, DUVKA_VEN.PRODUTO P,\n"
    "       DUVKA_FIS.EMPRESA EMP, DUVKA_FIS.PAIS PE, DUVKA_FIS.PAIS PD,\n"
    "       DUVKA_FIN.CLIENTE CI, DUVKA_VEN.ENTIDADE EI, DUVKA_FIS.PAIS PI,\n"
    "       DUVKA_FIN.CLIENTE CC, DUVKA_VEN.ENTIDADE EC, DUVKA_FIS.PAIS PC,\n"
    "       DUVKA_FIN.CLIENTE CN, DUVKA_VEN.ENTIDADE EN, DUVKA_FIS.PAIS PN,\n"
    "       DUVKA_FIN.REPRESENTANTE R, DUVKA_VEN.ENTIDADE ER, DUVKA_FIS.PAIS PR,\n"
    "       DUVKA_VEN.PORTO PO, DUVKA_VEN.INCOTERMS INC, DUVKA_VEN.FORMA_PAGAMENTO_EXPORTACAO FP,\n"
    "       DUVKA_PEC.DESTINO_ABATE DA, DUVKA_RH.FUNCIONARIO F\n"
    " WHERE OVI.ID_ORDEM_VENDA = OV.ID_ORDEM_VENDA\n"
    "   AND P.SEQUENCIAL_PRODUTO = OVI.SEQUENCIAL_PRODUTO\n"
    "   AND EMP.CODIGO_EMPRESA = OV.CODIGO_EMPRESA\n"
    "   AND PE.ID_PAIS (+) = EMP.ID_PAIS\n"
    "   AND PD.ID_PAIS (+) = OV.PAIS_DESTINO\n"
    "   AND CI.CODIGO_CLIENTE (+) = OV.CODIGO_CLIENTE\n"
    "   AND EI.ID_ENTIDADE (+) = CI.ID_ENTIDADE\n"
    "   AND PI.ID_PAIS (+) = EI.ID_PAIS\n"
    "   AND CC.CODIGO_CLIENTE (+) = OV.CODIGO_CONSIGNATARIO\n"
    "   AND EC.ID_ENTIDADE (+) = CC.ID_ENTIDADE\n"
    "   AND PC.ID_PAIS (+) = EC.ID_PAIS\n"
    "   AND CN.CODIGO_CLIENTE (+) = OV.CODIGO_NOTIFICADO\n"
    "   AND EN.ID_ENTIDADE (+) = CN.ID_ENTIDADE\n"
    "   AND PN.ID_PAIS (+) = EN.ID_PAIS\n"
    "   AND R.CODIGO_REPRESENTANTE (+) = OV.CODIGO_AGENTE\n"
    "   AND ER.ID_ENTIDADE (+) = R.ID_ENTIDADE\n"
    "   AND PR.ID_PAIS (+) = ER.ID_PAIS\n"
    "   AND PO.SEQUENCIAL_PORTO (+) = OV.PORTO_DESTINO\n"
    "   AND INC.ID_INCOTERMS (+) = OV.ID_INCOTERMS\n"
    "   AND FP.ID_FORMA_PAGAMENTO_EXPORTACAO (+) = OV.ID_FORMA_PAGAMENTO_EXPORTACAO\n"
    "   AND DA.ID_DESTINO_ABATE (+) = OV.ID_DESTINO_ABATE\n"
    "   AND F.USERNAME (+) = NVL(OV.USUARIO_CRIACAO, USER)\n"
    "   AND OV.ID_ORDEM_VENDA = :ID_ORDEM_VENDA\n"
    " ORDER BY OVI.ID_ORDEM_VENDA_ITEM";
}

}  // namespace

// Both layouts read the same query and differ in the layout record they fill and use. Each is
// built by MontaLayout before its page header is looked up, because the band found is used at once
// without a null test.
void TF_OrdemVendaExportacaoDetalhe::PreparaImpressao() {
  // Only the text is set here. ID_ORDEM_VENDA still has to be bound before the query is opened.
  Q_Relatorio.SQL.SetText(Relatorio());
  MontaLayout(RB_Relatorio, layoutA_, true);
  RB_Relatorio.name = "RB_Relatorio";
  // The logo is set once per report, the addresses at each page header. The handlers capture this
  // form, so neither report may print after the form is gone.
  RB_Relatorio.beforePrint = [this](report::banded::Report&) { RB_RelatorioBeforePrint(); };
  RB_Relatorio.FindBand(report::banded::BandKind::PageHeader)->name = "ppHeaderBand1";
  RB_Relatorio.FindBand(report::banded::BandKind::PageHeader)->beforePrint = [this](report::banded::Band&) {
    ppHeaderBand1BeforePrint();
  };
  // The second layout needs its own handlers: sharing those of the first would change the
  // printables of layoutA_ while the other report prints.
  MontaLayout(ppRep_LayoutB, layoutB_, false);
  ppRep_LayoutB.name = "ppRep_LayoutB";
  ppRep_LayoutB.beforePrint = [this](report::banded::Report&) { ppRep_LayoutBBeforePrint(); };
  ppRep_LayoutB.FindBand(report::banded::BandKind::PageHeader)->name = "ppHeaderBand3";
  ppRep_LayoutB.FindBand(report::banded::BandKind::PageHeader)->beforePrint = [this](report::banded::Band&) {
    ppHeaderBand3BeforePrint();
  };
}

// The order as typed so far is written before it prints, by a user who may
// change it: the right is asked before the save, whatever the button's state.
void TF_OrdemVendaExportacaoDetalhe::B_ImprimirClick() {
  // An order that is not being edited goes straight to the dialog, with no right asked and nothing
  // written. No result of ConfereDireito is tested, so a refusal keeps the order from being saved
  // only by throwing.
  if (OrdemEditando()) {
    ConfereDireito(forms::RecordChange::Update);
    PostaOrdem(true);
  }
  // The dialog is published in a global pointer for as long as it is open, and receives this form
  // by reference, so this form must outlive it.
  F_OrdemVendaImpressao = new TF_OrdemVendaImpressao(*this);
  const std::unique_ptr<TF_OrdemVendaImpressao> release(F_OrdemVendaImpressao);
  // Locals are destroyed in reverse order: this guard sets the global pointer to null first, then
  // "release" deletes the dialog through its own copy of the pointer. Swapping the two
  // declarations would leave the global pointing to a deleted form for a moment. Both run as well
  // when ShowModal throws.
  const std::unique_ptr<TF_OrdemVendaImpressao*, void (*)(TF_OrdemVendaImpressao**)> clear(
      &F_OrdemVendaImpressao, [](TF_OrdemVendaImpressao** form) { *form = nullptr; });
  F_OrdemVendaImpressao->ShowModal();
}

// Each handler passes on the record of its own layout, so the two reports share the logic below
// without sharing printables.
void TF_OrdemVendaExportacaoDetalhe::RB_RelatorioBeforePrint() { MostraLogotipo(layoutA_); }
void TF_OrdemVendaExportacaoDetalhe::ppRep_LayoutBBeforePrint() { MostraLogotipo(layoutB_); }
void TF_OrdemVendaExportacaoDetalhe::ppHeaderBand1BeforePrint() { MostraEnderecos(layoutA_); }
void TF_OrdemVendaExportacaoDetalhe::ppHeaderBand3BeforePrint() { MostraEnderecos(layoutB_); }

void TF_OrdemVendaExportacaoDetalhe::MostraLogotipo(const LayoutOrdemVenda& layout) {
  // Without a company logo an empty image is assigned, which also removes a picture left from an
  // earlier print.
  layout.logo->picture = data::U_DUVKA::LogotipoEmpresa().value_or(QImage());
}

// For each party either the free address memo or the whole group of registered printables is
// visible, never both. Both sides are set on each call, since a page header may print again after
// the visibility was changed for another order.
void TF_OrdemVendaExportacaoDetalhe::MostraEnderecos(const LayoutOrdemVenda& layout) {
  for (const EnderecoLivre& endereco : layout.enderecos) {
    // The test for rows comes first, so that the field is read only when there is a record. An
    // empty query falls back to the registered address.
    const bool livre = !Q_Relatorio.IsEmpty() && !Vazio(Q_Relatorio.FieldByName(endereco.campo));
    endereco.memo->visible = livre;
    for (report::banded::Printable* registrado : endereco.registrados) registrado->visible = !livre;
  }
}

}  // namespace duvka::exportorder
