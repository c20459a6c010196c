/*
 * Moves production boxes from the order open in the editor to another order, picked by count, by
 * net weight, by tick or by reading labels one at a time. Leaving a field fetches its description
 * or turns its text into the number the transfer uses, so the transfer click depends on those exit
 * handlers having run. The click then checks destination, product, amount and payment, and a
 * refusal shows its message and aborts everything after it. Reading is handed to a modal dialog;
 * the other criteria filter the editor's own label query, move the boxes in a transaction and
 * reopen that query before the form closes.
 */
#include "exportorder/production/U_OrdemVendaExportacaoTransferenciaEtq.h"

#include <QApplication>
#include <QRegularExpressionValidator>
#include <memory>
#include <set>

#include "data/U_DUVKA.h"
#include "data/U_DataModule_Library.h"
#include "exportorder/EditorSupport.h"
#include "exportorder/editor/U_OrdemVendaExportacaoDetalhe.h"
#include "exportorder/production/TransferenciaCaixas.h"
#include "exportorder/production/U_OrdemVendaLeituraEtiquetas.h"
#include "forms/base/C_PesquisaGlobal5.h"
#include "platform/dataset/Errors.h"
#include "platform/dataset/EventDispatch.h"
#include "platform/dataset/FloatText.h"
#include "platform/dataset/Transaction.h"
#include "platform/ui/application/Dialogs.h"

namespace duvka::exportorder {

TF_OrdemVendaExportacaoTransferenciaEtq* F_OrdemVendaExportacaoTransferenciaEtq = nullptr;

using dataset::Variant;
namespace U_DUVKA = data::U_DUVKA;

namespace {

// The text ends in an open comparison, to which psqOrdemVendaClick appends the origin order's
// number, so that order is not offered as its own destination. With origin 120 the condition reads
// ID_ORDEM_VENDA <> 120.
constexpr const char* kPesquisaOrdemVenda =
    "SELECT /*PRG #8169*/ ID_ORDEM_VENDA \"Código\", DESCRICAO \"Descrição\",\n"
    "       NUMERO_REFERENCIA_FRIGORIFICO \"N° Ref Frigorífico\", NUMERO_REFERENCIA_FRIGORIFICO \"N° Ref Cliente.\",\n"
    "       SHIPPING_MARKS \"Shipping Marks\"\n"
    "  FROM DUVKA_VEN.ORDEM_VENDA\n"
    " WHERE ID_ORDEM_VENDA <> ";

constexpr const char* kPesquisaProduto =
    "SELECT /*PRG #8169*/ CODIGO_PRODUTO \"Código\", DESCRICAO \"Descrição\" FROM DUVKA_VEN.PRODUTO";

// A box moves while it still waits in the origin order: not shipped, not
// cancelled, in no order-item lot.
constexpr const char* kExecutaTransferencia =
    "UPDATE /*PRG #8169*/ DUVKA_PCP.LOTE_ENTRADA\n"
    "   SET ID_ORDEM_VENDA = :ID_ORDEM_VENDA_DESTINO\n"
    " WHERE ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA\n"
    "   AND NVL(ID_ORDEM_VENDA, :ID_ORDEM_VENDA_ORIGEM) = :ID_ORDEM_VENDA_ORIGEM\n"
    "   AND ID_ITEM_PEDIDO_LOTE IS NULL AND NVL(EXPEDIDO, 0) = 0 AND NVL(CANCELADO, 0) = 0";

// Only the presence of a row counts: one or more means that the company produces for the order,
// none means that its boxes are rejected.
constexpr const char* kVerificaTransfEmpresa =
    "SELECT /*PRG #8169*/ 1 FROM DUVKA_VEN.ORDEM_VENDA_LINHA_PRODUCAO\n"
    " WHERE ID_ORDEM_VENDA = :id_ordem_venda AND CODIGO_EMPRESA = :codigo_empresa";

// The codes come back as text and are matched as text with the CODIGO_PRODUTO of the labels, so
// both have to be written alike.
constexpr const char* kVerficaProdtoOVDestino =
    "SELECT /*PRG #8169*/ P.CODIGO_PRODUTO\n"
    "  FROM DUVKA_VEN.ORDEM_VENDA_ITEM OI, DUVKA_VEN.PRODUTO P\n"
    " WHERE P.SEQUENCIAL_PRODUTO = OI.SEQUENCIAL_PRODUTO\n"
    "   AND OI.ID_ORDEM_VENDA = :ID_ORDEM_VENDA";

// A row means that the destination may receive boxes, no row that it is refused. It passes when
// VALIDA is 0, when PRE_PAGAMENTO is 'F', or when VALIDA is 1 with 'P' and a linked payment item
// of type 'A'; a null PRE_PAGAMENTO counts as 'P'. The first half finds items linked to the order,
// the second those linked to its invoices. The outer joins keep the order's row when there is no
// item, so that the first two cases can still answer.
constexpr const char* kValidaFormaPgtoOvDestino =
    "SELECT /*PRG #8169*/ X.*\n"
    "  FROM (SELECT NVL(O.PRE_PAGAMENTO, 'P') PRE_PAGAMENTO,\n"
    "               DUVKA_VEN.PKG_ORDEM_VENDA.VALIDA_PRE_PAGTO_FATURAMENTO(O.ID_ORDEM_VENDA) VALIDA,\n"
    "               OPI.ID_ORDEM_PAGAMENTO, OPI.TIPO\n"
    "          FROM DUVKA_VEN.ORDEM_VENDA O, DUVKA_FIN.ORDEM_PAGAMENTO_ITEM OPI\n"
    "         WHERE OPI.ID_ORDEM_VENDA (+) = O.ID_ORDEM_VENDA\n"
    "           AND O.ID_ORDEM_VENDA = :ID_ORDEM_VENDA\n"
    "        UNION ALL\n"
    "        SELECT NVL(O.PRE_PAGAMENTO, 'P') PRE_PAGAMENTO,\n"
    "               DUVKA_VEN.PKG_ORDEM_VENDA.VALIDA_PRE_PAGTO_FATURAMENTO(O.ID_ORDEM_VENDA) VALIDA,\n"
    "               OPI.ID_ORDEM_PAGAMENTO, OPI.TIPO\n"
    "          FROM DUVKA_VEN.ORDEM_VENDA O, DUVKA_VEN.INVOICE I, DUVKA_FIN.ORDEM_PAGAMENTO_ITEM OPI\n"
    "         WHERE I.ID_ORDEM_VENDA = O.ID_ORDEM_VENDA\n"
    "           AND OPI.ID_INVOICE (+) = I.ID_INVOICE\n"
    "           AND O.ID_ORDEM_VENDA = :ID_ORDEM_VENDA) X\n"
    " WHERE (X.VALIDA = 1 AND X.PRE_PAGAMENTO = 'P' AND X.ID_ORDEM_PAGAMENTO IS NOT NULL AND X.TIPO = 'A')\n"
    "    OR X.VALIDA = 0 OR X.PRE_PAGAMENTO = 'F'";

// The advance due is quantity times unit price times percentage over 100, rounded to two places:
// 1000 at 2.50 with 30 percent gives 750.00. The quantity is the one produced when SITUACAO is 'f'
// and the one still to produce otherwise. An order without a payment form keeps its row, but with
// a null percentage and so a null total.
constexpr const char* kValidaValorAdiantamento =
    "SELECT /*PRG #8169*/ X.*, ROUND(X.QUANTIDADE * X.VALOR_UNITARIO * X.PERCENTUAL_ADIANTAMENTO / 100, 2) "
    "TOTAL_ITEM_ADIANTAMENTO,\n"
    "       TO_CHAR(ROUND(X.QUANTIDADE * X.VALOR_UNITARIO * X.PERCENTUAL_ADIANTAMENTO / 100, 2), '9G999G990D99') "
    "TOTAL_ITEM_MASC\n"
    "  FROM (SELECT DECODE(I.SITUACAO, 'f', I.QUANTIDADE_PRODUZIDA, I.QUANTIDADE_PRODUZIR) QUANTIDADE,\n"
    "               I.VALOR_UNITARIO, FP.PERCENTUAL_ADIANTAMENTO\n"
    "          FROM DUVKA_PCP.ITEM_TABELA_PCP I, DUVKA_VEN.ORDEM_VENDA O,\n"
    "               DUVKA_VEN.FORMA_PAGAMENTO_EXPORTACAO FP, DUVKA_VEN.PRODUTO P\n"
    "         WHERE O.ID_ORDEM_VENDA = I.ID_ORDEM_VENDA\n"
    "           AND FP.ID_FORMA_PAGAMENTO_EXPORTACAO (+) = O.ID_FORMA_PAGAMENTO_EXPORTACAO\n"
    "           AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
    "           AND I.ID_ORDEM_VENDA = :ID_ORDEM_VENDA\n"
    "           AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO) X";

// A SUM without GROUP BY gives one row even when nothing matches, so an order with no advance
// shows up as a null total and not as an empty result.
constexpr const char* kValidaValorAdPago =
    "SELECT /*PRG #8169*/ SUM(OPI.VALOR_VINCULADO) TOTAL_VALOR_VINCULADO,\n"
    "       TO_CHAR(SUM(OPI.VALOR_VINCULADO), '9G999G990D99') TOTAL_MASCARA\n"
    "  FROM DUVKA_FIN.ORDEM_PAGAMENTO_ITEM OPI\n"
    " WHERE OPI.ID_ORDEM_VENDA = :ID_ORDEM_VENDA\n"
    "   AND OPI.TIPO = 'A'";

constexpr const char* kPrePagamentoSemAdiantamento =
    "Ordem Venda de Destino, esta utilizando o Pré-Pagamento como \"Produção\" e a mesma não possui uma ordem de "
    "pagamento de adiantamento vinculada!";

// A refusal: the warning, the focus where the user is to mend it, the end of the click.
[[noreturn]] void Recusa(const QString& texto, QWidget* foco = nullptr) {
  ui::MessageBox(texto, ".:: Advertência ::.", ui::MB_ICONWARNING);
  if (foco) ui::SendFocusTo(foco);
  // Leaves by throwing, so callers need no return after a refusal and nothing below a failed check
  // runs.
  dataset::Abort();
}

// The caller owns the query and has to keep it while it uses fields taken from it, as
// ValidaAdiantamento does with its two named pointers. Where only IsEmpty is asked, a temporary is
// enough.
std::unique_ptr<dataset::Query> ConsultaAberta(const char* sql,
                                               std::initializer_list<std::pair<const char*, Variant>> params) {
  auto query = std::make_unique<dataset::Query>(&data::DatabaseSession());
  query->SQL.SetText(sql);
  for (const auto& [name, value] : params) query->ParamByName(name).SetValue(value);
  query->Open();
  return query;
}

QString TextoDoNumero(double valor) { return QString::fromStdString(dataset::FloatToStr(valor)); }

}  // namespace

// The editor is passed on as owner and also kept as a reference for its label query, so it must
// outlive this dialog.
TF_OrdemVendaExportacaoTransferenciaEtq::TF_OrdemVendaExportacaoTransferenciaEtq(TF_OrdemVendaExportacaoDetalhe& editor)
    : forms::TF_Single_Form5(&editor), editor_(editor) {
  setObjectName("F_OrdemVendaExportacaoTransferenciaEtq");
  setWindowTitle("Transferência de Etiquetas entre Ordens de Venda");
  auto* content = new QWidget(this);
  setupUi(content);
  Body->addWidget(content);
  B_Transferencia = new ui::SpeedButton(ToolBar1, "B_Transferencia", "&Transferir", "Transferir as etiquetas");
  AddToToolBar(B_Transferencia);
  rgCriterioItems = new QButtonGroup(this);
  int item = 0;
  // The ids follow the order of this list and are what Criterio() returns: 0 count, 1 weight, 2
  // ticked, 3 reading. Reordering the buttons would change the criterion that each of them
  // selects.
  for (QRadioButton* botao : {rbQuantidadeEtiquetas, rbPesoLiquido, rbSelecionadas, rbLerEtiqueta})
    rgCriterioItems->addButton(botao, item++);
  const auto digitos = [this](const QString& padrao) { return new QRegularExpressionValidator(QRegularExpression(padrao), this); };
  edtOrdemVenda->setValidator(digitos("[0-9]*"));
  edtQtdEtq->setValidator(digitos("[0-9]*"));  // edtQtdEtqKeyPress
  // The validators limit the characters and not the form of the number. An empty text passes, and
  // with a comma as separator so does 1,2,3, which is why the exit handlers still have to cope
  // with a text that does not parse.
  edtPesoEtq->setValidator(  // edtPesoEtqKeyPress
      digitos("[0-9" + QRegularExpression::escape(QString(dataset::CurrentFormatSettings().DecimalSeparator)) + "]*"));

  OnShow = [this] { FormShow(); };
  OnKeyPress = [this](QChar& key) { FormKeyPress(key); };
  // F3 opens the search that belongs to the focused field. A disabled search button also turns its
  // shortcut off, and other keys go through untouched.
  OnKeyDown = [this](int& key, Qt::KeyboardModifiers) {
    if (key != Qt::Key_F3) return;
    if (QApplication::focusWidget() == edtOrdemVenda && psqOrdemVenda->isEnabled()) psqOrdemVenda->Click();
    if (QApplication::focusWidget() == edtProduto && psqProduto->isEnabled()) psqProduto->Click();
  };
  KeyPreview = true;
  connect(rgCriterioItems, &QButtonGroup::idClicked, this, dataset::Dispatched([this] { rgCriterioClick(); }));
  AoSair(edtOrdemVenda, [this] { edtOrdemVendaExit(); });
  AoSair(edtProduto, [this] { edtProdutoExit(); });
  AoSair(edtQtdEtq, [this] { edtQtdEtqExit(); });
  AoSair(edtPesoEtq, [this] { edtPesoEtqExit(); });
  psqOrdemVenda->OnClick([this] { psqOrdemVendaClick(); });
  psqProduto->OnClick([this] { psqProdutoClick(); });
  B_Transferencia->OnClick([this] { B_TransferenciaClick(); });
  B_Sair->OnClick([this] { B_SairClick(); });
  SetActiveControl(edtOrdemVenda);
}

// Gives -1 while no button is checked. FormShow checks one, and an exclusive group does not let
// the user clear it, so a shown dialog has a criterion.
int TF_OrdemVendaExportacaoTransferenciaEtq::Criterio() const { return rgCriterioItems->checkedId(); }

// The value must be 0 to 3, because button() returns null for an unknown id. setChecked does not
// raise idClicked, so the click handler is called here to bring the amount panels into line.
void TF_OrdemVendaExportacaoTransferenciaEtq::SetCriterio(int criterio) {
  rgCriterioItems->button(criterio)->setChecked(true);
  rgCriterioClick();
}

void TF_OrdemVendaExportacaoTransferenciaEtq::FormShow() {
  TF_Single_Form5::FormShow();
  // The amounts change again only when their fields are left. Until then they stay at zero, which
  // B_TransferenciaClick refuses for the count and weight criteria.
  QuantidadeCaixas = PesoCaixas = 0;
  pnlQtdEtq->setVisible(false);
  pnlPesoEtq->setVisible(false);
  // Checking the button in code raises no click, which is why both amount panels are hidden by
  // hand above.
  rbSelecionadas->setChecked(true);
  edtOrdemVenda->setFocus();
}

// Enter moves the focus on as Tab would, and the key is blanked in the caller's variable so that
// it counts as used. When the focus lands inside the criterion group, one more step is taken.
void TF_OrdemVendaExportacaoTransferenciaEtq::FormKeyPress(QChar& Key) {
  if (Key != QChar('\r')) return;
  Key = QChar();
  focusNextChild();
  if (rgCriterio->isAncestorOf(QApplication::focusWidget())) focusNextChild();
}

// The ticked and reading criteria need no amount, so for them both panels are hidden and the focus
// stays where it is.
void TF_OrdemVendaExportacaoTransferenciaEtq::rgCriterioClick() {
  pnlQtdEtq->setVisible(Criterio() == kCriterioQuantidade);
  pnlPesoEtq->setVisible(Criterio() == kCriterioPeso);
  if (Criterio() == kCriterioQuantidade) edtQtdEtq->setFocus();
  if (Criterio() == kCriterioPeso) edtPesoEtq->setFocus();
}

void TF_OrdemVendaExportacaoTransferenciaEtq::edtOrdemVendaExit() {
  const QString numero = edtOrdemVenda->text().trimmed();
  if (numero.isEmpty()) {
    lblOVDestino->setText("< Nenhuma >");
    return;
  }
  // The origin is excluded from the lookup, so typing its own number finds nothing. A number that
  // is not found only blanks the description; the refusal waits for the transfer click, and the
  // user can leave the field meanwhile.
  const Variant descricao = U_DUVKA::BuscaValor("DUVKA_VEN.ORDEM_VENDA", "DESCRICAO", "ID_ORDEM_VENDA",
                                                "ID_ORDEM_VENDA <> " + dataset::FloatToStr(vIdOrdemVendaOrigem),
                                                Variant::Text(numero.toStdString()));
  lblOVDestino->setText(descricao.IsNull() ? QString() : QString::fromStdString(descricao.AsText()));
}

void TF_OrdemVendaExportacaoTransferenciaEtq::psqOrdemVendaClick() {
  edtOrdemVenda->setFocus();
  const Variant escolhido = forms::F_PesquisaGlobal5->Open(
      kPesquisaOrdemVenda + dataset::FloatToStr(vIdOrdemVendaOrigem), 1, 2, 3, forms::pgWordSearch, "Descrição");
  // Closing the search without a choice leaves the number and its description as they were.
  if (escolhido.IsNull()) return;
  edtOrdemVenda->setText(QString::fromStdString(escolhido.AsText()));
  // The focus is still in the field, so no exit has taken place for the new number and the
  // description is fetched by a direct call.
  edtOrdemVendaExit();
}

void TF_OrdemVendaExportacaoTransferenciaEtq::edtProdutoExit() {
  const QString codigo = edtProduto->text().trimmed();
  if (codigo.isEmpty()) {
    lblProduto->setText("< Nenhum > ");
    return;
  }
  // An unknown product code blanks the description without a message, since the product may be
  // optional; B_TransferenciaClick decides whether it is needed.
  const Variant descricao =
      U_DUVKA::BuscaValor("DUVKA_VEN.PRODUTO", "DESCRICAO", "CODIGO_PRODUTO", "", Variant::Text(codigo.toStdString()));
  lblProduto->setText(descricao.IsNull() ? QString() : QString::fromStdString(descricao.AsText()));
}

void TF_OrdemVendaExportacaoTransferenciaEtq::psqProdutoClick() {
  edtProduto->setFocus();
  const Variant escolhido = forms::F_PesquisaGlobal5->Open(kPesquisaProduto, 1, 2, 3, forms::pgWordSearch, "");
  if (escolhido.IsNull()) return;
  edtProduto->setText(QString::fromStdString(escolhido.AsText()));
  edtProdutoExit();
}

void TF_OrdemVendaExportacaoTransferenciaEtq::edtQtdEtqExit() {
  // A blank count becomes 0, which parses without a warning and is refused later only if the count
  // criterion is in use.
  if (edtQtdEtq->text().trimmed().isEmpty()) edtQtdEtq->setText("0");
  try {
    // A parse that throws never reaches the assignment, so QuantidadeCaixas keeps its last number
    // while the user is sent back to the field.
    QuantidadeCaixas = dataset::StrToFloat(edtQtdEtq->text().trimmed().toStdString());
  } catch (const std::exception&) {
    ui::MessageBox("Informe um valor numérico válido!", ".:: Advertência ::.", ui::MB_ICONWARNING);
    ui::SendFocusTo(edtQtdEtq);
  }
}

void TF_OrdemVendaExportacaoTransferenciaEtq::edtPesoEtqExit() {
  try {
    // The weight is parsed just as it was typed, without the 0 that the count field puts in place
    // of a blank.
    PesoCaixas = dataset::StrToFloat(edtPesoEtq->text().trimmed().toStdString());
  } catch (const std::exception&) {
    ui::MessageBox("Informe um valor numérico válido!", ".:: Advertência ::.", ui::MB_ICONWARNING);
    ui::SendFocusTo(edtPesoEtq);
  }
}

void TF_OrdemVendaExportacaoTransferenciaEtq::B_SairClick() {
  SetModalResult(ui::mrCancel);
  TF_Single_Form5::B_SairClick();
}

// The query returns rows only for orders that may go on, so an empty result is the refusal.
void TF_OrdemVendaExportacaoTransferenciaEtq::ValidaPrePagamento(const Variant& destino) {
  if (ConsultaAberta(kValidaFormaPgtoOvDestino, {{"ID_ORDEM_VENDA", destino}})->IsEmpty())
    Recusa(kPrePagamentoSemAdiantamento);
}

// Sets the advance due for the product in the destination against the advance linked to that
// order. With 750.00 due, 750.00 linked passes and 749.99 is refused.
void TF_OrdemVendaExportacaoTransferenciaEtq::ValidaAdiantamento(const Variant& destino, const Variant& codigoProduto) {
  const auto consultaCalculado =
      ConsultaAberta(kValidaValorAdiantamento, {{"ID_ORDEM_VENDA", destino}, {"CODIGO_PRODUTO", codigoProduto}});
  const auto consultaPago = ConsultaAberta(kValidaValorAdPago, {{"ID_ORDEM_VENDA", destino}});
  dataset::Query& calculado = *consultaCalculado;
  dataset::Query& pago = *consultaPago;
  // A product without an item in the destination has no advance to compare and passes this check.
  if (calculado.IsEmpty()) return;
  // No linked advance gives a null sum, taken as nothing paid. The formatted total is null in that
  // case as well, which is why the message below has its own R$0 text.
  const dataset::Field& vinculado = pago.FieldByName("TOTAL_VALOR_VINCULADO");
  const double valorPago = vinculado.IsNull() ? 0 : vinculado.AsFloat();
  if (calculado.FieldByName("TOTAL_ITEM_ADIANTAMENTO").AsFloat() <= valorPago) return;
  const dataset::Field& percentual = calculado.FieldByName("PERCENTUAL_ADIANTAMENTO");
  Recusa("Ordem Venda de Destino, esta utilizando o Pré-Pagamento como \"Produção\" e o valor referente ao "
         "Adiantamento pago não corresponde aos " +
         TextoDoNumero(percentual.IsNull() ? 0 : percentual.AsFloat()) +
         "% conforme condição de pagamento! Valor Adiantamento Calculado R$" +
         QString::fromStdString(calculado.FieldByName("TOTAL_ITEM_MASC").AsString()) +
         (vinculado.IsNull() ? QString(" Valor Adiantamento Pago R$0")
                             : " Valor Adiantamento Pago R$" + QString::fromStdString(pago.FieldByName("TOTAL_MASCARA").AsString())));
}

void TF_OrdemVendaExportacaoTransferenciaEtq::B_TransferenciaClick() {
  // Giving up the active control lets the field being edited run its exit handler. The click can
  // come from the keyboard shortcut with the focus still in an amount field, and the amounts are
  // taken over only on exit.
  SetActiveControl(nullptr);
  const QString numero = edtOrdemVenda->text().trimmed();
  // A blank number and an unknown one both end as null, so a single test refuses the two.
  const Variant destino = numero.isEmpty() ? Variant()
                                           : U_DUVKA::BuscaValor("DUVKA_VEN.ORDEM_VENDA", "ID_ORDEM_VENDA",
                                                                 "ID_ORDEM_VENDA", "", Variant::Text(numero.toStdString()));
  if (destino.IsNull()) Recusa("A Ordem de Venda destino não existe.\rInforme uma Ordem de Venda válida!");
  if (destino.AsFloat() == vIdOrdemVendaOrigem)
    Recusa("A Ordem de Venda destino não deve ser a mesma de origem.\rInforme uma Ordem de Venda válida!");
  const QString produto = edtProduto->text().trimmed();
  // Ticked boxes may be of several products, so that criterion alone goes on without one. A
  // product typed there is not looked up here, but Transfere still uses it to narrow the boxes.
  if (Criterio() != kCriterioSelecionadas &&
      (produto.isEmpty() || U_DUVKA::BuscaValor("DUVKA_VEN.PRODUTO", "SEQUENCIAL_PRODUTO", "CODIGO_PRODUTO", "",
                                                Variant::Text(produto.toStdString()))
                                .IsNull()))
    Recusa("Informe um produto válido!", edtProduto);
  // Only the amount of the chosen criterion is tested; a zero left in the other one does no harm.
  if (Criterio() == kCriterioQuantidade && QuantidadeCaixas <= 0)
    Recusa("Informe uma quantidade válida!\r\rQuantidade Informada = " + TextoDoNumero(QuantidadeCaixas), edtQtdEtq);
  if (Criterio() == kCriterioPeso && PesoCaixas <= 0)
    Recusa("Informe um peso válido!\r\rPeso Informado = " + TextoDoNumero(PesoCaixas), edtPesoEtq);
  // Payment is checked before any box moves. For the reading criterion this is the only time,
  // since the reading dialog does not repeat it.
  ValidaPrePagamento(destino);
  if (!produto.isEmpty()) {
    ValidaAdiantamento(destino, Variant::Text(produto.toStdString()));
  } else {
    // The ticked boxes' products, each checked.
    std::set<std::string> produtos;
    // The set drops repeated codes, so ticks on products A, A and B lead to two checks of the
    // advance and not three.
    for (editor_.Q_EtqOv.First(); !editor_.Q_EtqOv.Eof(); editor_.Q_EtqOv.Next())
      if (editor_.Q_EtqOv.FieldByName("SELECIONADO").AsFloat() == 1)
        produtos.insert(editor_.Q_EtqOv.FieldByName("CODIGO_PRODUTO").AsString());
    for (const std::string& codigo : produtos) ValidaAdiantamento(destino, Variant::Text(codigo));
  }
  // The reading dialog moves boxes itself, one label at a time, so the batch transfer below is not
  // run for it.
  if (Criterio() == kCriterioLerEtiqueta) return LerEtiquetas();
  Transfere(destino);
}

void TF_OrdemVendaExportacaoTransferenciaEtq::LerEtiquetas() {
  // The dialog has no owner, so this pointer is what destroys it, and its destructor closes the
  // reader's port.
  std::unique_ptr<TF_OrdemVendaLeituraEtiquetas> leitura(new TF_OrdemVendaLeituraEtiquetas(nullptr));
  // The orders are set after construction, because the constructor runs FormCreate, which zeroes
  // them, and before ShowModal, because FormShow looks up their descriptions.
  leitura->OrdemVendaOrigem = vIdOrdemVendaOrigem;
  leitura->OrdemVendaDestino = dataset::StrToFloat(edtOrdemVenda->text().trimmed().toStdString());
  leitura->lblProduto->setText(edtProduto->text() + "-" + lblProduto->text());
  leitura->ShowModal();
}

// Copies the filtered labels to memory, lets TransfereCaixas go through them with a callback that
// moves one box, and commits. Success and failure then share the same ending: the label query is
// reopened, the form closes, and a failure is thrown on only after that.
void TF_OrdemVendaExportacaoTransferenciaEtq::Transfere(const Variant& destino) {
  dataset::Query& etiquetas = editor_.Q_EtqOv;
  sql::Connection& conexao = data::DatabaseSession();
  const std::string codigoProduto = edtProduto->text().trimmed().toStdString();
  const Variant origem = Variant::Float(vIdOrdemVendaOrigem);
  // Whether the box went: false when its company does not produce for the
  // destination; an error counts as not producing. A box no longer waiting is
  // neither moved nor counted.
  const auto aceita = [&](const Variant& empresa, const Variant& lote) {
    bool produz = false;
    try {
      produz = !ConsultaAberta(kVerificaTransfEmpresa, {{"id_ordem_venda", destino}, {"codigo_empresa", empresa}})
                    ->IsEmpty();
    } catch (const dataset::EAbort&) {
      // An abort asks for the whole transfer to stop, so it is passed on and not taken for a
      // company that does not produce.
      throw;
    } catch (const std::exception&) {
    }
    if (!produz) return DestinoDaCaixa::Rejeitada;
    dataset::Query transferencia(&conexao);
    transferencia.SQL.SetText(kExecutaTransferencia);
    transferencia.ParamByName("ID_ORDEM_VENDA_DESTINO").SetValue(destino);
    transferencia.ParamByName("ID_LOTE_ENTRADA").SetValue(lote);
    // The origin is part of the condition: a box with no order counts as the origin's, while one
    // that has since gone to another order is not matched.
    transferencia.ParamByName("ID_ORDEM_VENDA_ORIGEM").SetValue(origem);
    transferencia.ExecSQL();
    // The UPDATE tests the box as it is now and not as the grid showed it. One shipped or
    // cancelled in the meantime gives 0 rows without an error.
    return transferencia.RowsAffected() > 0 ? DestinoDaCaixa::Movida : DestinoDaCaixa::JaSaiu;
  };
  const auto filtraProduto = [&](bool filtra) {
    // The code is captured by value, so the handler on the shared query does not depend on a local
    // of this method.
    etiquetas.OnFilterRecord = [codigoProduto](dataset::DataSet& linha) {
      return linha.FieldByName("CODIGO_PRODUTO").AsString() == codigoProduto;
    };
    etiquetas.SetFiltered(filtra);
  };
  // The labels are read again on the label shown, whatever happens. A
  // transaction started here stills the grid until then; joined, it leaves
  // the grid to its owner.
  const Variant posicao = etiquetas.IsEmpty() ? Variant() : etiquetas.FieldByName("ID_LOTE_ENTRADA").Value();
  // Declared outside the try because the ending needs it: controls are enabled again only if they
  // were disabled here.
  bool propria = false;
  QString texto;
  // Holds the failure until the labels are open again; throwing at once would leave the editor
  // with a filtered query.
  std::exception_ptr falha;
  try {
    dataset::Transaction transacao(conexao);
    propria = transacao.Started();
    if (propria) etiquetas.DisableControls();
    const bool porCriterio = Criterio() == kCriterioQuantidade || Criterio() == kCriterioPeso;
    // Count and weight work on one product. Ticked boxes are filtered only if a product was typed,
    // and otherwise are taken from all the labels.
    filtraProduto(porCriterio || !codigoProduto.empty());
    std::set<std::string> produtosDestino;
    if (!porCriterio)
      for (auto produtos = ConsultaAberta(kVerficaProdtoOVDestino, {{"ID_ORDEM_VENDA", destino}}); !produtos->Eof();
           produtos->Next())
        produtosDestino.insert(produtos->FieldByName("CODIGO_PRODUTO").AsString());
    // The boxes shown, in their order; the grid is not moved while they go.
    struct Etiqueta {
      Variant lote, empresa;
      std::string produto;
    };
    // Both lists are filled in the same pass, so the index handed to the callback means the same
    // box in each of them.
    std::vector<CaixaTransferida> caixas;
    std::vector<Etiqueta> lidas;
    for (etiquetas.First(); !etiquetas.Eof(); etiquetas.Next()) {
      caixas.push_back(
          {etiquetas.FieldByName("PESO_LIQUIDO").AsFloat(), etiquetas.FieldByName("SELECIONADO").AsFloat() == 1});
      lidas.push_back({etiquetas.FieldByName("ID_LOTE_ENTRADA").Value(),
                       etiquetas.FieldByName("CODIGO_EMPRESA").Value(),
                       etiquetas.FieldByName("CODIGO_PRODUTO").AsString()});
    }
    const ContagemTransferencia contagem =
        TransfereCaixas(caixas, Criterio(), QuantidadeCaixas, PesoCaixas, [&](std::size_t i) {
          // One ticked box of a product that the destination lacks stops the whole run. If it is
          // the seventh of ten, the exception skips the commit although six boxes have already
          // been updated.
          if (!porCriterio && !produtosDestino.count(lidas[i].produto))
            throw std::runtime_error(
                "Operação não Permitida! O Produto da Etiqueta selecionada não pertence à Ordem de Venda Destino!");
          return aceita(lidas[i].empresa, lidas[i].lote);
        });
    const auto& [transferidas, rejeitadas, peso, pesoRejeitado] = contagem;
    texto = "Processo finalizado!";
    // The weight criterion reports in kilos and the others in labels, so the test looks at the
    // same measure that the message is going to name.
    if (Criterio() == kCriterioPeso ? pesoRejeitado > 0 : rejeitadas > 0)
      texto += "\r\rPor não existir a \"Empresa de Produção\" da etiqueta flegada com permissão de produção\r"
               "na Ordem de Venda Destino, " +
               (Criterio() == kCriterioPeso ? TextoDoNumero(pesoRejeitado) + " Kg´s foram rejeitados."
                                    : QString::number(rejeitadas) + " etiquetas foram rejeitadas.") +
               "\r\r";
    const QString ordem = "para a Ordem de Venda " + edtOrdemVenda->text() + "-" + lblOVDestino->text() + ".";
    const QString doProduto = " do produto " + edtProduto->text() + "-" + lblProduto->text() + "\r";
    if (Criterio() == kCriterioQuantidade)
      texto += "\r\rForam transferidas " + QString::number(transferidas) + " etiquetas" + doProduto + ordem;
    else if (Criterio() == kCriterioPeso)
      texto += "\r\rForam transferidos " + TextoDoNumero(peso) + " Kg´s" + doProduto + ordem;
    else
      texto += "\r\rForam transferidas " + QString::number(transferidas) + " etiquetas \r" + ordem;
    transacao.Commit();
    // Set only after the commit, so a failed transfer does not give the opener mrOk.
    SetModalResult(ui::mrOk);
  } catch (const std::exception& e) {
    falha = std::make_exception_ptr(std::runtime_error(std::string(e.what()) + "\r\rOperação não concluída!"));
  }
  // The boxes are on disk before the user is told so.
  if (!falha) ui::MessageBox(texto, ".:: Informação ::.", ui::MB_ICONINFORMATION);
  etiquetas.Close();
  // The filter and its handler go before the query is opened again; otherwise the editor would be
  // left showing a single product.
  etiquetas.SetFiltered(false);
  etiquetas.OnFilterRecord = {};
  etiquetas.Open();
  if (!posicao.IsNull()) etiquetas.Locate("ID_LOTE_ENTRADA", {posicao});
  if (propria) etiquetas.EnableControls();
  Close();
  // Thrown last, when the labels are open, the controls enabled and the form closed, so the error
  // finds the editor usable.
  if (falha) std::rethrow_exception(falha);
}

}  // namespace duvka::exportorder
