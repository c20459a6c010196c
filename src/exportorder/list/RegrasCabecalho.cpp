/*
 * Decides whether an order header may be posted and fills its derived fields along the way.
 * RegrasCabecalho walks the checks on the current row in a fixed order; a helper hands back an
 * empty optional to go on, or a RecusaCabecalho that ends the walk at once. Writes and checks
 * alternate, so some checks read what an earlier step has just written, and a refusal leaves the
 * fields written before it changed in the row. The tables at the top drive the loops, while the
 * helpers query the database for contracts, labels, parameters and blocks.
 */
#include "exportorder/list/RegrasCabecalho.h"

#include <string>

#include "data/U_DUVKA.h"
#include "exportorder/EditorSupport.h"

namespace duvka::exportorder {

using dataset::Variant;
namespace U_DUVKA = data::U_DUVKA;

namespace {

constexpr const char* kAdvertencia = ".:: Advertência ::.";

// The commission types that name their description; another type keeps it.
struct DescricaoComissao {
  char tipo;
  const char* descricao;
};
// The same letters and texts stand in the decode of the list's query, so a new commission type has
// to be added in both places or the description will differ after a reload.
constexpr DescricaoComissao kDescricoesComissao[] = {{'G', "Conta Gráfica"},
                                                     {'R', "Remeter"},
                                                     {'S', "Sem Comissão"},
                                                     {'P', "Pago em Território Nacional"},
                                                     {'D', "Deduzido da Fatura"}};

// A stored key read from the code the editor shows; no row gives no key.
struct ChaveDerivada {
  const char* campo;
  const char* tabela;
  const char* coluna;
  // Serves twice: as the column searched in `tabela` and as the header field that holds the code,
  // so both must bear this name.
  const char* codigo;
};
constexpr ChaveDerivada kChavesDerivadas[] = {
    {"pais_destino", "duvka_fis.pais", "id_pais", "codigo_pais"},
    {"id_forma_pagamento_exportacao", "duvka_ven.forma_pagamento_exportacao", "id_forma_pagamento_exportacao",
     "codigo_forma_pagamento"},
    {"id_incoterms", "duvka_ven.incoterms", "id_incoterms", "codigo_incoterms"},
};

// A party of the order whose entity must be active.
struct ParteDaOrdem {
  const char* campo;
  const char* tabela;
  const char* chave;
  const char* mensagem;
};
// Stands apart from kOutrasPartes because RegrasCabecalho checks the importer for a block before
// it goes on to the other parties.
constexpr ParteDaOrdem kImportadorDaLista{"codigo_cliente", "duvka_fin.cliente", "codigo_cliente",
                            "Atenção! Esse Importador encontra-se inativado no Sistema. Verificar o Cadastro de "
                            "Entidades! "};
// Checked from top to bottom: with both the consignee and the agent inactive, only the consignee's
// message is shown.
constexpr ParteDaOrdem kOutrasPartes[] = {
    {"codigo_notificado", "duvka_fin.cliente", "codigo_cliente",
     "Atenção! Esse Notificador encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
    {"codigo_consignatario", "duvka_fin.cliente", "codigo_cliente",
     "Atenção! Esse Consignatário encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
    {"codigo_despachante", "duvka_mat.fornecedor", "codigo_fornecedor",
     "Atenção! Esse Despachante encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
    {"codigo_agente", "duvka_fin.representante", "codigo_representante",
     "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
};

// The contract of the order's company, or of a branch of one of its head offices.
constexpr const char* kContratoPreferencia =
    "select /*PRG #7314 */ id_contrato_cambio, codigo_banco, numero_contrato from duvka_fin.contrato_cambio\n"
    "  where numero_contrato = :numero_contrato\n"
    "   and codigo_empresa in ( SELECT codigo_empresa\n"
    "                             FROM duvka_fis.empresa\n"
    "                            WHERE codigo_empresa = :codigo_empresa\n"
    "                            UNION\n"
    "                           SELECT codigo_empresa_filial\n"
    "                             FROM duvka_fis.filial\n"
    "                            WHERE codigo_empresa IN (SELECT codigo_empresa\n"
    "                                                       FROM duvka_fis.filial\n"
    "                                                      WHERE codigo_empresa_filial = :codigo_empresa ))\n";
// Goes at the end of kContratoPreferencia, after the closing parenthesis of its subquery, so it
// narrows the outer select.
constexpr const char* kContratoDoBanco = " and codigo_banco = :codigo_banco";

constexpr const char* kEtiquetasDaOrdem =
    "SELECT count(1) QTD_ETQ FROM DUVKA_PCP.LOTE_ENTRADA L WHERE L.ID_ORDEM_VENDA = :ID_ORDEM_VENDA";

constexpr const char* kHabilitadoUe =
    "select habilitado_ue from duvka_pec.parametros t  where codigo_empresa = :codigo_empresa ";

// The type of the importer's latest block-history entry.
constexpr const char* kBloqueioCliente =
    "SELECT /*PRG# 0263*/ TIPO FROM DUVKA_FIN.HISTORICO_BLOQUEIO_CLIENTE\n"
    " WHERE ID_HISTORICO_BLOQUEIO = DECODE(\n"
    "                              (SELECT COUNT(ID_HISTORICO_BLOQUEIO)\n"
    "                                FROM DUVKA_FIN.HISTORICO_BLOQUEIO_CLIENTE\n"
    "                               WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
    "                                 AND DATA = (SELECT MAX(DATA) FROM DUVKA_FIN.HISTORICO_BLOQUEIO_CLIENTE\n"
    "                                              WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE )\n"
    "                              ),1, (SELECT ID_HISTORICO_BLOQUEIO\n"
    "                                      FROM DUVKA_FIN.HISTORICO_BLOQUEIO_CLIENTE H\n"
    "                                     WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
    "                                       AND DATA = (SELECT MAX(DATA) FROM DUVKA_FIN.HISTORICO_BLOQUEIO_CLIENTE\n"
    "                                                    WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE )\n"
    "                                   )\n"
    "                              ,(SELECT MAX(ID_HISTORICO_BLOQUEIO) FROM DUVKA_FIN.HISTORICO_BLOQUEIO_CLIENTE\n"
    "                                       WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
    "                                         AND DATA = (SELECT MAX(DATA) FROM DUVKA_FIN.HISTORICO_BLOQUEIO_CLIENTE\n"
    "                                                      WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE )\n"
    "                               ))";

// The proforma of that number in the order's own company.
constexpr const char* kProformaDaEmpresa =
    "SELECT ID_PROFORMA FROM DUVKA_VEN.PROFORMA WHERE NUMERO_PROFORMA = :NUMERO_PROFORMA AND CODIGO_EMPRESA = "
    ":CODIGO_EMPRESA";

constexpr const char* kObrigaComprador =
    "select nvl(OBRIGA_COMPRADOR_ORDEM_VENDA,0) OBRIGA_COMPRADOR_ORDEM_VENDA from DUVKA_VEN.PARAMETRO_EXPORTACAO t  "
    "where codigo_empresa = :codigo_empresa ";

using Recusa = std::optional<RecusaCabecalho>;

// Leaves `titulo` unset, which selects the message dialog with its own caption; Caixa sets it and
// so selects the plain box.
Recusa Dialogo(const char* texto, ui::MsgDlgType tipo, FocoCabecalho foco = FocoCabecalho::Nenhum) {
  return RecusaCabecalho{QString::fromUtf8(texto), tipo, std::nullopt, foco};
}

Recusa Caixa(const QString& texto, const char* titulo, ui::MsgDlgType tipo,
             FocoCabecalho foco = FocoCabecalho::Nenhum) {
  return RecusaCabecalho{texto, tipo, QString::fromUtf8(titulo), foco};
}

// A code of 0 counts as not given, the same as an empty field.
bool CodigoInformado(const dataset::Field& field) { return !Vazio(field) && field.AsFloat() != 0; }

// A party whose entity is missing or inactive is refused.
Recusa VerificaParteAtiva(dataset::DataSet& DataSet, const ParteDaOrdem& parte) {
  const dataset::Field& codigo = DataSet.FieldByName(parte.campo);
  if (!CodigoInformado(codigo)) return {};
  // Two steps: the code gives the entity's id, and that id is then asked for its active state.
  const Variant entidade = U_DUVKA::BuscaValor(parte.tabela, "id_entidade", parte.chave, "", codigo.Value());
  // The null test comes first so that EntidadeAtiva is not asked about an entity that was not
  // found.
  if (entidade.IsNull() || U_DUVKA::EntidadeAtiva(entidade.AsFloat()) == 0) return Dialogo(parte.mensagem, ui::mtError);
  return {};
}

// The value of `column` in the company parameter statement `sql`; 0 with no row.
double ParametroDaEmpresa(const char* sql, const char* column, const Variant& empresa) {
  const auto linha = Consulta(sql, {{"codigo_empresa", empresa}});
  // Callers compare the result with 1, so a company with no parameter row has the rule switched
  // off.
  return linha ? ValorOuZero(linha->FieldByName(column)) : 0;
}

// Sets id_contrato_cambio_preferencia on each path: cleared for a blank number, null when no
// contract matches, otherwise the id found. The stored key therefore cannot go on pointing at the
// contract of a number typed earlier.
Recusa VerificaContratoPreferencia(dataset::DataSet& DataSet) {
  const std::string numero =
      QString::fromStdString(DataSet.FieldByName("numero_contrato_preferencia").AsString()).trimmed().toStdString();
  dataset::Field& contrato = DataSet.FieldByName("id_contrato_cambio_preferencia");
  if (numero.empty()) {
    contrato.Clear();
    return {};
  }
  const dataset::Field& banco = DataSet.FieldByName("codigo_banco_preferencia");
  const bool comBanco = !Vazio(banco);
  dataset::Query query(&data::DatabaseSession());
  // The :codigo_banco placeholder is in the statement only when a bank was given, so its parameter
  // is bound under the same condition.
  query.SQL.SetText(std::string(kContratoPreferencia) + (comBanco ? kContratoDoBanco : ""));
  query.ParamByName("numero_contrato").SetAsString(DataSet.FieldByName("numero_contrato_preferencia").AsString());
  query.ParamByName("codigo_empresa").SetValue(DataSet.FieldByName("codigo_empresa").Value());
  if (comBanco) query.ParamByName("codigo_banco").SetValue(banco.Value());
  query.Open();
  contrato.SetValue(query.IsEmpty() ? Variant() : query.FieldByName("id_contrato_cambio").Value());
  if (!query.IsEmpty()) return {};
  return Dialogo(comBanco ? "Contrato câmbio preferêncial inexistente nesta empresa para o banco preferêncial informado !"
                          : "Contrato câmbio preferêncial inexistente nesta empresa!",
                 ui::mtError);
}

// Tells whether the value differs from the field's old value. Null against a value is a change,
// null against null is not; numeric fields are compared as numbers, so 5 and 5.00 are equal, and
// the rest as text.
bool Alterado(const dataset::Field& field) {
  const Variant antes = field.OldValue();
  const Variant agora = field.Value();
  if (antes.IsNull() || agora.IsNull()) return antes.IsNull() != agora.IsNull();
  return dataset::IsNumericType(field.DataType()) ? antes.AsFloat() != agora.AsFloat() : antes.AsText() != agora.AsText();
}

// Refuses a change of slaughter destination or destination country once labels have been produced
// for the order. pais_destino is derived from codigo_pais earlier in RegrasCabecalho, so this
// check has to run after that step to notice a country the user has just changed.
Recusa VerificaMercadoDestino(dataset::DataSet& DataSet) {
  if (DataSet.State() != dataset::DataSetState::Edit) return {};
  if (!Alterado(DataSet.FieldByName("ID_DESTINO_ABATE")) && !Alterado(DataSet.FieldByName("pais_destino"))) return {};
  const Variant ordem = DataSet.FieldByName("ID_ORDEM_VENDA").OldValue();
  const auto etiquetas = Consulta(kEtiquetasDaOrdem, {{"ID_ORDEM_VENDA", Variant::Float(ordem.AsFloat())}});
  const std::int64_t quantidade = etiquetas ? etiquetas->FieldByName("QTD_ETQ").AsInteger() : 0;
  if (quantidade <= 0) return {};
  return Caixa("Alteração do \"Mercado Destino\" não é permitida pois já existem " + QString::number(quantidade) +
                   " etiquetas produzidas!",
               kAdvertencia, ui::mtWarning);
}

// Years are compared first and weeks only when the years are equal. Week 50 to week 2 of the next
// year passes, week 10 to week 8 of the same year is refused.
Recusa VerificaPeriodoEmbarque(dataset::DataSet& DataSet) {
  const dataset::Field& anoInicio = DataSet.FieldByName("SHIP_ANO_INICIO");
  const dataset::Field& anoFinal = DataSet.FieldByName("SHIP_ANO_FINAL");
  if (anoInicio.IsNull() && anoFinal.IsNull()) return {};
  const char* falha = nullptr;
  // A missing year counts as 0 here: a start year alone is refused because 0 is below it, while a
  // final year alone passes.
  if (ValorOuZero(anoFinal) < ValorOuZero(anoInicio))
    falha = "O ano do Shipments Date não pode ser maior que o ano do Shipments Date Finish";
  else if (ValorOuZero(anoFinal) == ValorOuZero(anoInicio) &&
           ValorOuZero(DataSet.FieldByName("SHIP_SEMANA_FINAL")) < ValorOuZero(DataSet.FieldByName("SHIP_SEMANA_INICIO")))
    falha = "A semana do Shipments Date não pode ser maior que a semana do Shipments Date Finish";
  if (!falha) return {};
  return Caixa(QString::fromUtf8(falha), "Ordem Venda de Exportação", ui::mtError);
}

// Only the latest entry of the block history counts. If one entry has the latest date, the query
// takes it; if several share that date, it takes the highest id, so of 41 and 57 on the same date
// 57 decides. An importer without history gives no row and passes.
Recusa VerificaImportadorBloqueado(dataset::DataSet& DataSet) {
  const dataset::Field& cliente = DataSet.FieldByName("codigo_cliente");
  if (!CodigoInformado(cliente)) return {};
  const auto bloqueio = Consulta(kBloqueioCliente, {{"CODIGO_CLIENTE", cliente.Value()}});
  if (!bloqueio || bloqueio->FieldByName("TIPO").AsString() != "B") return {};
  return Dialogo("Não é possível realizar esta operação com um Cliente Bloqueado!", ui::mtError);
}


}  // namespace

// The checks in their order; each gives its refusal or lets the next run.
std::optional<RecusaCabecalho> RegrasCabecalho(dataset::DataSet& DataSet, const EditorDoCabecalho& editor) {
  if (Vazio(DataSet.FieldByName("descricao")))
    return Dialogo("ATENÇÃO: É necessário informar o Descrição da Ordem de Venda.", ui::mtWarning,
                   FocoCabecalho::Descricao);
  if (DataSet.FieldByName("utiliza_integracao_osgt").AsFloat() == 1 && DataSet.FieldByName("codigo_incoterms").IsNull())
    return Dialogo("ATENÇÃO: É necessário informar o código Incoterms.", ui::mtWarning, FocoCabecalho::Incoterms);

  // Whatever does not begin with 'N', an empty type included, becomes "Ao Portador", which agrees
  // with the decode in the list's query.
  DataSet.FieldByName("descricao_tipo_consignatario")
      .SetAsString(DataSet.FieldByName("tipo_consignatario").AsString().starts_with('N') ? "Nominal" : "Ao Portador");
  const std::string tipoComissao = DataSet.FieldByName("tipo_comissao").AsString();
  for (const DescricaoComissao& descricao : kDescricoesComissao)
    if (!tipoComissao.empty() && tipoComissao.front() == descricao.tipo)
      DataSet.FieldByName("descricao_tipo_comissao").SetAsString(descricao.descricao);

  // Must pass before the loop below, which derives pais_destino from this code.
  if (DataSet.FieldByName("codigo_pais").IsNull())
    return Dialogo("ATENÇÃO: É necessário informar o País.", ui::mtWarning, FocoCabecalho::Pais);
  // The keys are looked up anew at every call, so a changed code replaces the old key. With
  // codigo_incoterms filled, for example, id_incoterms is read from duvka_ven.incoterms where
  // codigo_incoterms has that value.
  for (const ChaveDerivada& chave : kChavesDerivadas)
    DataSet.FieldByName(chave.campo)
        .SetValue(U_DUVKA::BuscaValor(chave.tabela, chave.coluna, chave.codigo, "",
                                      DataSet.FieldByName(chave.codigo).Value()));

  if (Recusa recusa = VerificaContratoPreferencia(DataSet)) return recusa;

  if (DataSet.FieldByName("CODIGO_CLIENTE").IsNull() && editor.invoicesCadastradas)
    return Dialogo("O importador não pode ser nulo se existir invoice cadastrada!", ui::mtInformation,
                   FocoCabecalho::Importador);

  // An empty std::function throws when called, so the check is skipped when none was supplied. Its
  // refusal is passed on as it is.
  if (editor.distribuicaoProducao)
    if (Recusa recusa = editor.distribuicaoProducao(DataSet)) return recusa;

  const dataset::Field& agente = DataSet.FieldByName("codigo_agente");
  // Type "S" (no commission) exempts the agent. The callback runs only when there is an agent and
  // another type; it is called without a test for emptiness, so the caller must have set it, and
  // permiteAlterarProforma likewise.
  if (!Vazio(agente) && DataSet.FieldByName("tipo_comissao").AsString() != "S" &&
      !editor.agentePossuiTipoComissao(agente.AsFloat()))
    return Caixa("Agente não possui \"Tipo de Comissão\" informada no seu cadastro.\rSomente agentes com Tipo de "
                 "Comissão serão aceitos!",
                 kAdvertencia, ui::mtWarning);

  if (Recusa recusa = VerificaMercadoDestino(DataSet)) return recusa;

  // The parameter is read for the company selected in the list, not for the row's codigo_empresa.
  if (ParametroDaEmpresa(kHabilitadoUe, "habilitado_ue", editor.empresaSelecionada) == 1 &&
      DataSet.FieldByName("id_destino_abate").IsNull())
    return Caixa("É Necessário Informar o Destino do Abate !", "", ui::mtWarning, FocoCabecalho::DestinoAbate);

  if (Recusa recusa = VerificaPeriodoEmbarque(DataSet)) return recusa;
  if (Recusa recusa = VerificaParteAtiva(DataSet, kImportadorDaLista)) return recusa;
  if (Recusa recusa = VerificaImportadorBloqueado(DataSet)) return recusa;
  for (const ParteDaOrdem& parte : kOutrasPartes)
    if (Recusa recusa = VerificaParteAtiva(DataSet, parte)) return recusa;

  dataset::Field& numeroProforma = DataSet.FieldByName("NUMERO_PROFORMA");
  const Variant anterior = numeroProforma.OldValue();
  const std::string numeroAnterior = anterior.IsNull() ? "" : anterior.AsText();
  if (numeroAnterior != numeroProforma.AsString() && !editor.permiteAlterarProforma()) {
    // Putting the old number back before refusing means the next attempt to post finds no change
    // and is not stopped here again.
    numeroProforma.SetValue(numeroAnterior.empty() ? Variant() : Variant::Text(numeroAnterior));
    return Dialogo(
        "Operação não Permitida! Não é possível alterar a Proforma, pois a Ordem de Venda já está relacionada a uma "
        "Ordem de Produção.",
        ui::mtWarning);
  }
  if (editor.obrigaInformarProforma && Vazio(numeroProforma))
    return Dialogo("Atenção! É Obrigatório informar a Proforma. Por favor verifique! ", ui::mtError);
  const auto proforma = Vazio(numeroProforma) ? nullptr
                                              : Consulta(kProformaDaEmpresa,
                                                         {{"NUMERO_PROFORMA", Variant::Text(numeroProforma.AsString())},
                                                          {"CODIGO_EMPRESA", DataSet.FieldByName("codigo_empresa").Value()}});
  // ID_PROFORMA follows the number on each call; a number not found in the order's company sets it
  // to null and does not refuse the post.
  DataSet.FieldByName("ID_PROFORMA").SetValue(proforma ? proforma->FieldByName("ID_PROFORMA").Value() : Variant());

  if (ParametroDaEmpresa(kObrigaComprador, "OBRIGA_COMPRADOR_ORDEM_VENDA", editor.empresaSelecionada) == 1 &&
      DataSet.FieldByName("codigo_comprador").IsNull())
    return Dialogo("É necessário informar o campo Comprador!", ui::mtWarning, FocoCabecalho::Comprador);
  return {};
}

}  // namespace duvka::exportorder
