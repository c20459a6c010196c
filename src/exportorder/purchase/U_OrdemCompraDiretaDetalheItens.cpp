// The header editor's item list: the buttons that save the order before an
// item is touched, the defaults of a new item and the traceability rules
// checked when an item is posted.
#include <algorithm>
#include <cctype>
#include <utility>

#include "data/U_DUVKA7.h"
#include "exportorder/purchase/PurchaseMessages.h"
#include "exportorder/purchase/U_OrdemCompraDireta.h"
#include "exportorder/purchase/U_OrdemCompraDiretaDetalhe.h"
#include "exportorder/purchase/U_OrdemCompraDiretaDetalheItem.h"
#include "platform/dataset/Errors.h"
#include "platform/sql/TypeRules.h"
#include "platform/ui/application/Dialogs.h"

namespace duvka::exportorder {
namespace {

// The character is taken as unsigned because toupper is undefined for negative values, which
// accented bytes would give where char is signed.
std::string Maiusculas(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

// The item's columns its form computes, copies or defaults, by caption.
constexpr std::pair<const char*, const char*> kTitulosCalculados[] = {
    {"PERCENTUAL_IPI", "Percentual IPI"},       {"VALOR_IPI", "Valor IPI"},
    {"QUANTIDADE_GERADA", "Quantidade Gerada"}, {"DESCONTO_PERCENTUAL", "Percentual Desconto"},
    {"ACRESCIMO_PERCENTUAL", "Percentual Acréscimo"}, {"DESCONTO_PROMOCIONAL", "Desconto Promocional"},
    {"DESCONTO_OUTROS", "Outros Descontos"},    {"CODIGO_UNIDADE_MEDIDA", "Unidade"},
    {"TIPO_IPI", "Tipo IPI"},                   {"TIPO_FRETE", "Tipo Frete"},
    {"MARCA", "Marca"},                         {"TIPO_APLICACAO", "Aplicação"},
};

}  // namespace

// A closed or empty parameter set means the rules are off, so the field is read only when there is
// a row.
bool TF_OrdemCompraDiretaDetalhe::RegrasRastreabilidade() const {
  dataset::Query& parametros = lista_->Q_Parametros;
  return parametros.Active() && !parametros.IsEmpty() &&
         parametros.FieldByName("UTILIZA_NORMATIVA_BRC").AsInteger() == 1;
}

// Frame shared by the three item buttons: the order is saved first, then the operation runs, and
// the order's total is recalculated whether it succeeds or fails. The save is inside the try, so a
// refused save also ends in a recalculation before the exception goes on to the caller. A disabled
// button does nothing at all.
void TF_OrdemCompraDiretaDetalhe::OperacaoItem(QToolButton* button, const std::function<void()>& operation) {
  if (!button->isEnabled()) return;
  try {
    GravaOrdemEmEdicao();
    operation();
  } catch (...) {
    CalculaTotalCompra();
    throw;
  }
  CalculaTotalCompra();
}

// Like the other two buttons, hands only its own step to OperacaoItem; the item form works
// directly on this form's Q_ItemCompra.
void TF_OrdemCompraDiretaDetalhe::B_AdicionaClick() {
  OperacaoItem(B_Adiciona, [this] { F_OrdemCompraDiretaDetalheItem->NovoRegistro(Q_ItemCompra); });
}

void TF_OrdemCompraDiretaDetalhe::B_AlteraClick() {
  OperacaoItem(B_Altera, [this] { F_OrdemCompraDiretaDetalheItem->AlteraRegistro(Q_ItemCompra); });
}

void TF_OrdemCompraDiretaDetalhe::B_ExcluiClick() {
  OperacaoItem(B_Exclui, [this] { F_OrdemCompraDiretaDetalheItem->ExcluiRegistro(Q_ItemCompra, true, 0); });
}

// Runs at each opening of the item list, setting up its fields again and taking the traceability
// state that Q_ItemCompraBeforePost later relies on. Each column named here has to be in the
// query, as the fields are looked up by name.
void TF_OrdemCompraDiretaDetalhe::Q_ItemCompraAfterOpen(dataset::DataSet& DataSet) {
  SetFlagKey(DataSet, {"ID_ITEM_COMPRA"});
  SetFlagField(DataSet,
               {"TOTAL_GERAL", "ITENS_BRC_RASTREADO", "IPI", "TOTAL_ITEM", "DESCRICAO_MATERIAL", "SUBTOTAL",
                "VALOR_TOTAL_ITEM", "TOTAL_ST", "TOTAL_FRETE", "TOTAL_DESCONTO", "TOTAL_ACRESCIMO", "TOTAL_IPI",
                "ID_TIPO_MATERIAL_BRC", "DESCRICAO_TIPO_MATERIAL_BRC", "CODIGO_FAMILIA", "CODIGO_GRUPO"},
               0);
  // The values the item writes that no control of its form shows are named
  // by these captions when their column refuses them.
  for (const auto& [name, caption] : kTitulosCalculados) DataSet.FieldByName(name).SetDisplayLabel(caption);
  // Unit prices show four decimals and the amounts below two; this changes the display, not the
  // stored value.
  DataSet.FieldByName("VALOR_UNITARIO").DisplayFormat = "###,###,##0.0000";
  for (const char* name : {"SUBTOTAL", "TOTAL_FRETE", "TOTAL_DESCONTO", "TOTAL_ACRESCIMO", "TOTAL_IPI", "TOTAL_ST",
                           "TOTAL_GERAL", "VALOR_ICMS_ST", "VALOR_TOTAL", "PERCENTUAL_IPI", "VALOR_IPI",
                           "ACRESCIMO_VALOR", "DESCONTO_VALOR", "ACRESCIMO_PERCENTUAL", "DESCONTO_PERCENTUAL",
                           "TOTAL_ITEM"})
    DataSet.FieldByName(name).DisplayFormat = "###,###,##0.00";
  if (!RegrasRastreabilidade()) {
    imgBRCFOOD->setVisible(false);
    // With -1 neither mixing check in Q_ItemCompraBeforePost can apply, as they test for more than
    // 0 and for exactly 0.
    FItensRastreados = -1;
    return;
  }
  const bool vazio = DataSet.IsEmpty();
  const std::int64_t rastreados = vazio ? 0 : DataSet.FieldByName("ITENS_BRC_RASTREADO").AsInteger();
  imgBRCFOOD->setVisible(rastreados > 0);
  // Three states: -1 for an order with no items yet, where the first item may be of either kind; 0
  // for items that are not traced; above 0 for traced ones. The count is taken from the current
  // row just after opening.
  FItensRastreados = vazio ? -1 : static_cast<int>(rastreados);
}

// The item gets its key from the sequence at insert and its order keys from the header, which ties
// it to the order before anything is typed.
void TF_OrdemCompraDiretaDetalhe::Q_ItemCompraAfterInsert(dataset::DataSet& DataSet) {
  const auto field = [&](const char* name) -> dataset::Field& { return DataSet.FieldByName(name); };
  field("ID_ITEM_COMPRA").SetAsFloat(data::U_DUVKA7::ProximoSequencial("DUVKA_MAT.SQ_ITEM_COMPRA"));
  field("ANO_ORDEM_COMPRA").SetValue(Campo("ANO_ORDEM_COMPRA").Value());
  field("NUMERO_ORDEM_COMPRA").SetValue(Campo("NUMERO_ORDEM_COMPRA").Value());
  field("TIPO_IPI").SetAsString("P");
  const std::string aplicacao = Campo("APLICACAO").AsString();
  // Only the first letter counts, in either case: "Direta" or "a" gives "A", while an empty
  // application or any other letter gives "E". The blank stands in for an empty text, whose first
  // character must not be read.
  const char inicial = aplicacao.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(aplicacao[0])));
  field("TIPO_APLICACAO").SetAsString(inicial == 'A' || inicial == 'D' ? "A" : "E");
  // Starting these at 0 rather than null gives the calculations and the columns a number even
  // where the user enters nothing.
  for (const char* name : {"DESCONTO_PERCENTUAL", "DESCONTO_VALOR", "ACRESCIMO_PERCENTUAL", "ACRESCIMO_VALOR",
                           "DESCONTO_PROMOCIONAL", "DESCONTO_OUTROS", "QUANTIDADE_GERADA", "VALOR_ICMS_ST",
                           "PERCENTUAL_IPI", "VALOR_IPI", "IPI"})
    field(name).SetAsFloat(0);
}

// Copies the quantity, checks the order's total, and then applies the traceability rules; the
// total check therefore covers untraced items too, before the early return further down.
void TF_OrdemCompraDiretaDetalhe::Q_ItemCompraBeforePost(dataset::DataSet& DataSet) {
  DataSet.FieldByName("QUANTIDADE_GERADA").SetValue(DataSet.FieldByName("QUANTIDADE").Value());
  ConfereTotalDaOrdem(DataSet);
  const bool regras = RegrasRastreabilidade();
  if (regras) {
    // Reopened at each post, since the supplier in the header may have changed since the last one.
    Q_FornecedorHomologBRC.Close();
    Q_FornecedorHomologBRC.ParamByName("codigo_fornecedor").SetValue(Campo("CODIGO_FORNECEDOR").Value());
    Q_FornecedorHomologBRC.Open();
  }
  const dataset::Field& tipo = DataSet.FieldByName("ID_TIPO_MATERIAL_BRC");
  // A null type and a type of 0 or less both mean that the item is not traced.
  const bool rastreado = !tipo.IsNull() && tipo.AsFloat() > 0;
  // An order holds either traced or untraced items, never both: the state read when the list was
  // opened decides which kind the posted item must be.
  if (FItensRastreados > 0 && !rastreado)
    Recusa("ATENÇÃO! Já existe(m) item(s) rastreado(s) e não é permitido inserir um item não rastreado. Por favor "
           "verifique.");
  if (FItensRastreados == 0 && rastreado)
    Recusa("ATENÇÃO! Já existe(m) item(s) não rastreado(s) e não é permitido inserir um item rastreado. Por favor "
           "verifique.");
  // From here on only traced items under active rules are checked, and for them the supplier query
  // above has been opened.
  if (!rastreado || !regras) return;
  // The empty test comes first so that the status is read only from an existing row. The
  // comparison ignores case, so "Vigente" passes as well as "VIGENTE".
  if (Q_FornecedorHomologBRC.IsEmpty() ||
      Maiusculas(Q_FornecedorHomologBRC.FieldByName("DESCRICAO_SITUACAO").AsString()) != "VIGENTE")
    Recusa("ATENÇÃO! O Fornecedor informado não está com homologação vigente. Por favor verifique.");
  // Depends on the supplier check above: the approval number comes from that row, and the material
  // type has to be listed under that very approval.
  Q_TipoMaterialHomologBRC.Close();
  Q_TipoMaterialHomologBRC.ParamByName("id_homolog_fornecedor")
      .SetValue(Q_FornecedorHomologBRC.FieldByName("ID_HOMOLOG_FORNECEDOR").Value());
  Q_TipoMaterialHomologBRC.ParamByName("id_tipo_material_brc").SetValue(tipo.Value());
  Q_TipoMaterialHomologBRC.Open();
  if (Q_TipoMaterialHomologBRC.IsEmpty())
    Recusa(QString::fromStdString("ATENÇÃO! O Tipo de Material " + tipo.AsString() + " - " +
                                  DataSet.FieldByName("DESCRICAO_TIPO_MATERIAL_BRC").AsString() +
                                  " não está homologado para o fornecedor informado. Por favor verifique."));
}

// The order's total is its items' values with IPI and ST (the other items
// as stored, this one as posted), the freight, less the commercial discount
// and plus the surcharge, as CalculaTotalCompra sums them.
// An item whose own value its column cannot hold is left to its save, which
// names its field.
void TF_OrdemCompraDiretaDetalhe::ConfereTotalDaOrdem(const dataset::DataSet& item) {
  const auto valor = [&item](const char* campo) { return item.FieldByName(campo).AsFloat(); };
  // The condition is never true, so the query returns no rows but still describes its column. The
  // limit thus follows the table's definition instead of a number fixed in the code.
  const auto tipo = [this](const char* tabela) {
    return Q_ItemCompra.Connection()
        ->Query(std::string("SELECT VALOR_TOTAL FROM ") + tabela + " WHERE 1 = 0")
        .ColumnAt(0)
        .type;
  };
  if (!sql::FitNumber(valor("VALOR_TOTAL"), tipo("DUVKA_MAT.ITEM_COMPRA"))) return;
  // Uses the item list's own connection, so it also sees items saved there in a transaction not
  // yet committed.
  dataset::Query outros(Q_ItemCompra.Connection());
  outros.SQL.SetText(
      "SELECT NVL(SUM(NVL(I.VALOR_TOTAL, 0) + NVL(I.VALOR_IPI, 0) + NVL(I.VALOR_ICMS_ST, 0)), 0) VALOR\n"
      "  FROM DUVKA_MAT.ITEM_COMPRA I\n"
      " WHERE I.ANO_ORDEM_COMPRA = :ANO_ORDEM_COMPRA AND I.NUMERO_ORDEM_COMPRA = :NUMERO_ORDEM_COMPRA\n"
      "   AND (:ID_ITEM_COMPRA IS NULL OR I.ID_ITEM_COMPRA <> :ID_ITEM_COMPRA)");
  for (const char* chave : {"ANO_ORDEM_COMPRA", "NUMERO_ORDEM_COMPRA"})
    outros.ParamByName(chave).SetValue(Campo(chave).Value());
  outros.ParamByName("ID_ITEM_COMPRA").SetValue(item.FieldByName("ID_ITEM_COMPRA").Value());
  outros.Open();
  const double itens =
      outros.FieldByName("VALOR").AsFloat() + valor("VALOR_TOTAL") + valor("VALOR_IPI") + valor("VALOR_ICMS_ST");
  // Worked out on the new sum of items, so it has to follow it. With items of 1000, freight of 50,
  // a discount of 100 and a surcharge of 20, the total is 970.
  const DiscountAndSurcharge ajustes = DescontoAcrescimo(itens, CondicoesComerciais());
  const double total = itens + Campo("FRETE").AsFloat() - ajustes.Desconto + ajustes.Acrescimo;
  const sql::ColumnType coluna = tipo("DUVKA_MAT.ORDEM_COMPRA");
  if (sql::FitNumber(total, coluna)) return;
  // The digits before the decimal point are the column's size less its scale: a size of 15 with a
  // scale of 2 leaves 13.
  const int digitos = coluna.size - coluna.scale;
  Recusa(QString::fromStdString("ATENÇÃO! Com este item o Valor Total da Ordem de Compra seria de R$ " +
                                FormatMoney(total) + ", além do máximo de " + std::to_string(digitos) +
                                " dígitos antes da vírgula. Por favor verifique."));
}

}  // namespace duvka::exportorder
