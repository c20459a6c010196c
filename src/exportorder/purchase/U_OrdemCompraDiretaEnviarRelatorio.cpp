// The purchase order document of the sending form: A4 with 6.35 mm margins,
// one page group per order (the company and supplier, delivery and payment
// with its instalments, the items with the requests behind each, totals,
// conditions of supply or the approvers' signatures), in Portuguese or Spanish.
#include <map>

#include "data/U_DUVKA7.h"
#include "exportorder/purchase/U_OrdemCompraDiretaEnviar.h"
#include "platform/ui/application/LanguageDispatcher.h"

namespace duvka::exportorder {
namespace {

using report::banded::Band;
using report::banded::BandKind;
using report::banded::CalcFunction;
using report::banded::CalcText;
using report::banded::DataText;
using report::banded::Frame;
using report::banded::Label;
using report::banded::Rule;
using report::banded::SubReport;
using report::banded::SystemData;
using report::banded::SystemVariable;
namespace U_DUVKA7 = data::U_DUVKA7;

// A4's 210 mm less the two 6.35 mm side margins leaves 197.3 mm. Boxes that must reach the right
// edge subtract from this value, so a margin change in BuildReport has to be repeated here.
constexpr double kLargura = 210 - 2 * 6.35;
// Height in millimetres of one text row. The vertical positions written as plain numbers below
// mostly step by this same 4.5, so changing it alone makes rows overlap or drift apart.
constexpr double kLinha = 4.5;
constexpr const char* kFormatoValor = "#,0.00;-#,0.00";
// The pipeline names tie each printable to its dataset: BuildReport registers a cursor under the
// name and the printables quote it. Both sides must use these constants.
constexpr const char* kPedido = "DBPipeline1";
constexpr const char* kSolicitacoes = "DBPipeline2";
constexpr const char* kParcelas = "pagamentoCompra";
constexpr const char* kCondicoesEspeciais = "Condicao_FE";
constexpr const char* kCondicoesGerais = "Condicao_F";
constexpr const char* kObservacao = "DBPipelineObs";
constexpr const char* kGrupoOrdem = "GrupoOrdem";
// Compared with the codigo_pais_empresa setting before printing; a company with this code gets the
// items without the requests behind them.
constexpr int kPaisSemSolicitacoes = 5860;

// The Spanish document's texts, by the Portuguese ones.
const std::map<QString, QString>& TextosEspanhol() {
  // Built once, on first use. A key must equal the caption given in BuildReport character for
  // character, colon and accents included; a caption with no entry here, such as "Gerente", stays
  // Portuguese in the Spanish document.
  static const std::map<QString, QString> textos{
      {"Solicitação:", "Solicitud:"},
      {"Quantidade:", "Cantidad:"},
      {"Empenho:", "Compromiso:"},
      {"Observação:", "Observación:"},
      {"Emissão:", "Emisión:"},
      {"Ordem de Compra Nº", "Orden de Compra N º"},
      {"Fornecedor:", "Proveedor:"},
      {"Endereço:", "Dirección:"},
      {"CNPJ:", "RUC:"},
      {"Cidade:", "Ciudad:"},
      {"Vendedor(a):", "Contacto:"},
      {"Fone:", "Teléfono:"},
      {"Frete:", "Flete:"},
      {"Prazo de Entrega:", "Plazo de Entrega:"},
      {"Condições de Pagamento:", "Forma de Pago:"},
      {"Município:", "Ciudad:"},
      {"Fone/Fax:", "Teléfono:"},
      {"CNPJ / I.E.", "RUC:"},
      {"Faturar para:", "Facturar a:"},
      {"Moeda:", "Moneda:"},
      {"E-Mail:", "Correo:"},
      {"Descontos:", "Descuentos:"},
      {"Acréscimos:", "Acumulaciones:"},
      {"TOTAL:", "Total:"},
      {"LER COM ATENÇÃO AS CONDIÇÕES GERAIS DE FORNECIMENTO",
       "LEA CON ATENCION TODOS LOS TÉRMINOS Y CONDICIONES DE LA OFERTA"},
      {"Data", "Fecha"},
      {"Aprovação", "Aprobación"},
      {"Aprovado eletronicamente por:", "Aprobado electrónicamente por:"},
  };
  return textos;
}

// The printables the Spanish document leaves out: the state registrations
// and the supplier's postcode with their captions.
const char* const kOcultosEspanhol[] = {"lblIE", "txtForInscricaoEstadual", "lblCep", "txtForCep", "lblBarraIE",
                                        "txtEmpIE"};

// Asked anew on each call rather than kept, so a language switched while the form is open takes
// effect at the next print.
bool Espanhol() { return ui::LanguageDispatcher::Main().ActiveLanguage() == ui::Spanish; }

// Expects the Portuguese text. A text already in Spanish is not a key and comes back unchanged,
// which is why callers keep the Portuguese original.
QString Traduz(const QString& portugues) {
  if (!Espanhol()) return portugues;
  const auto found = TextosEspanhol().find(portugues);
  return found == TextosEspanhol().end() ? portugues : found->second;
}

// Places printables on a band (or a sub-report's band) at millimetres.
class Desenho {
 public:
  // Keeps only a reference, so the band must outlive the helper. The helper itself may be a
  // temporary, because what it places is added to the band.
  explicit Desenho(Band& band) : band_(band) {}

  // Returns the label so that the caller can adjust what the parameters leave out, such as the
  // alignment, or keep a pointer to it for the print handlers.
  Label& Rotulo(const char* name, const QString& caption, double x, double y, double w, bool bold = true,
                double size = 7.5) {
    Label& label = band_.Add<Label>(name, caption);
    label.box = QRectF(x, y, w, kLinha);
    label.font.pointSize = size;
    label.font.bold = bold;
    return label;
  }
  DataText& Campo(const char* name, const char* pipeline, const char* field, double x, double y, double w,
                  const char* format = "", Qt::Alignment alignment = Qt::AlignLeft) {
    DataText& text = band_.Add<DataText>(name, pipeline, field);
    text.box = QRectF(x, y, w, kLinha);
    text.font.pointSize = 7.5;
    text.displayFormat = format;
    // The top alignment is added here, so callers pass the horizontal part only. Code that later
    // assigns the alignment directly has to add Qt::AlignTop itself, as the label calls below do.
    text.alignment = alignment | Qt::AlignTop;
    return text;
  }
  // A text that wraps and stretches its band downwards.
  DataText& Memo(const char* name, const char* pipeline, const char* field, double x, double y, double w) {
    // Starts as a field one row high; the two flags let a long text wrap within its width and grow
    // from there.
    DataText& text = Campo(name, pipeline, field, x, y, w);
    text.wordWrap = true;
    text.stretch = true;
    return text;
  }
  Rule& Linha(const char* name, double x, double y, double w) {
    Rule& rule = band_.Add<Rule>(name);
    rule.box = QRectF(x, y, w, 0);
    return rule;
  }
  SubReport& Sub(const char* name, const char* pipeline, double x, double y, double w) {
    SubReport& sub = band_.Add<SubReport>(name);
    // The height starts at zero, so the design reserves no room for the rows; only the position
    // and the width are fixed here.
    sub.box = QRectF(x, y, w, 0);
    sub.pipeline = pipeline;
    return sub;
  }

 private:
  Band& band_;
};

}  // namespace

void TF_OrdemCompraDiretaEnviar::BuildReport() {
  SetReportStatements();
  ppReport1.name = "ppReport1";
  ppReport1.title = "Ordem de Compra";
  ppReport1.page.margins = {6.35, 6.35, 6.35, 6.35};
  ppReport1.pipeline = kPedido;
  ppReport1.beforePrint = [this](report::banded::Report&) { ppReport1BeforePrint(); };
  const std::pair<const char*, dataset::Query*> pipelines[] = {
      {kPedido, &Q_Relatorio},          {kSolicitacoes, &Q_Solicitacao},  {kParcelas, &Q_Pagamento},
      {kCondicoesEspeciais, &Q_CondicaoFE}, {kCondicoesGerais, &Q_CondicaoF}, {kObservacao, &Q_Observacao}};
  for (const auto& [name, query] : pipelines) {
    // The report receives the bare pointer while cursors_ owns the object. Holding each cursor by
    // unique_ptr keeps its address unchanged when the vector grows on the next turn of the loop.
    cursors_.push_back(std::make_unique<report::banded::DataSetCursor>(*query));
    ppReport1.SetPipeline(name, cursors_.back().get());
  }
  // Hooked to the dataset and not to the report, so the field masks are set again on each
  // reopening by AbreRelatorio.
  Q_Relatorio.AfterOpen = [this](dataset::DataSet& dataSet) { Q_RelatorioAfterOpen(dataSet); };

  Band& rodape = ppReport1.AddBand(BandKind::PageFooter, "ppFooterBand1", 8);
  Desenho pe(rodape);
  pe.Linha("lnRodape", 0, 1, kLargura);
  pe.Rotulo("lblTolvarin", "TOLVARIN Software", 0, 2, 40);
  pe.Rotulo("lblUsuario", "Usuário:", 70, 2, 14);
  pe.Campo("txtUsuario", kPedido, "USUARIO", 84, 2, 40);
  pe.Rotulo("lblEmissaoRelatorio", "Emissão:", 140, 2, 14);
  auto& emissao = rodape.Add<SystemData>("sysEmissao", SystemVariable::DateTime);
  // mm is already the month in this format, so the minutes are written nn.
  emissao.format = "dd/mm/yyyy hh:nn";
  emissao.box = QRectF(154, 2, 43, kLinha);
  emissao.font.pointSize = 7.5;

  // The group breaks when ORDEM_COMPRA changes, so the dataset must deliver the rows of an order
  // together; scattered rows would start the same order again on another page. The header takes 98
  // mm and the footer 40.
  report::banded::Group& ordem = ppReport1.AddGroup(kGrupoOrdem, "ORDEM_COMPRA", 98, 40);
  ordem.newPage = true;
  ordem.header->name = "ppGroupHeaderBand1";
  ordem.footer->name = "ppGroupFooterBand1";
  // The instalments sub-report sits inside this header, so its query has to be opened for the new
  // order before the header prints.
  ordem.header->beforePrint = [this](Band&) { ppShape3Print(); };
  ordem.header->afterPrint = [this](Band&) { ppGroupHeaderBand1AfterPrint(); };
  ordem.footer->beforePrint = [this](Band&) { ppGroupFooterBand1BeforePrint(); };
  Band& cabecalho = *ordem.header;
  Desenho c(cabecalho);
  cabecalho.Add<Frame>("ppShape3").box = QRectF(0, 0, kLargura, 97);
  ppImageLogo = &cabecalho.Add<report::banded::Image>("ppImageLogo");
  ppImageLogo->box = QRectF(2, 1.5, 36, 20);
  ppImageLogo->fit = report::banded::ImageFit::KeepAspect;
  const struct {
    const char* label;
    const char* caption;
    const char* name;
    const char* field;
  } empresa[] = {{"lblFaturarPara", "Faturar para:", "txtEmpresa", "EMPRESA"},
                 {"lblEmpEndereco", "Endereço:", "txtEmpEndereco", "EMP_ENDERECO"},
                 {"lblEmpMunicipio", "Município:", "txtEmpMunicipio", "EMP_MUNICIPIO"},
                 {"lblEmpFoneFax", "Fone/Fax:", "txtEmpFoneFax", "EMP_FONE_FAX"}};
  double y = 1.5;
  for (const auto& linha : empresa) {
    c.Rotulo(linha.label, linha.caption, 41, y, 21);
    // Only the first row, the company name at y = 1.5, is bold; the next one already stands at 6.
    c.Campo(linha.name, kPedido, linha.field, 62, y, 84).font.bold = y < 2;
    y += kLinha;
  }
  // The loop leaves y at 1.5 + 4 * 4.5 = 19.5, so this fifth row ends at 24, exactly where the
  // line above the supplier is drawn. Another company row would cross that line.
  c.Rotulo("lblEmpCnpj", "CNPJ / I.E.", 41, y, 21);
  c.Campo("txtEmpCnpj", kPedido, "EMP_CNPJ", 62, y, 30);
  c.Rotulo("lblBarraIE", "/", 92, y, 3, false);
  c.Campo("txtEmpIE", kPedido, "EMP_IE", 95, y, 40);
  cabecalho.Add<Frame>("shpOrdem").box = QRectF(148, 1.5, kLargura - 150, 21);
  c.Rotulo("lblOrdemCompra", "Ordem de Compra Nº", 150, 2.5, 45, true, 9).alignment = Qt::AlignHCenter | Qt::AlignTop;
  DataText& numero = c.Campo("txtOrdemCompra", kPedido, "ORDEM_COMPRA", 150, 8, 45, "", Qt::AlignHCenter);
  numero.font.pointSize = 14;
  numero.font.bold = true;
  // The 14 point number does not fit the usual 4.5 mm row, so its box is made taller after Campo
  // has set the default.
  numero.box.setHeight(7);
  c.Rotulo("lblEmissao", "Emissão:", 152, 16.5, 14);
  c.Campo("txtDataEmissao", kPedido, "DATA_EMISSAO", 166, 16.5, 28);
  c.Linha("lnFornecedor", 0, 24, kLargura);

  const struct {
    const char* label;
    const char* caption;
    double x;
    double y;
    const char* name;
    const char* field;
    double w;
  } fornecedor[] = {
      {"lblFornecedor", "Fornecedor:", 2, 25.5, "txtFornecedor", "FORNECEDOR", 160},
      {"lblForEndereco", "Endereço:", 2, 30, "txtForEndereco", "FOR_ENDERECO", 160},
      {"lblForCnpj", "CNPJ:", 2, 34.5, "txtForCnpj", "FOR_CGC", 70},
      {"lblIE", "I.E.:", 110, 34.5, "txtForInscricaoEstadual", "FOR_INSCRICAO_ESTADUAL", 60},
      {"lblForCidade", "Cidade:", 2, 39, "txtForCidade", "FOR_CIDADE", 70},
      {"lblCep", "Cep:", 110, 39, "txtForCep", "FOR_CEP", 60},
      {"lblVendedor", "Vendedor(a):", 2, 43.5, "txtVendedor", "NOME_VENDEDOR", 70},
      {"lblForFone", "Fone:", 110, 43.5, "txtForFone", "FOR_FONE", 30},
      {"lblForFax", "Fax:", 155, 43.5, "txtForFax", "FOR_FAX", 27},
      {"lblForEmail", "E-Mail:", 2, 48, "txtForEmail", "E_MAIL_FORNECEDOR", 100},
  };
  for (const auto& linha : fornecedor) {
    // Captions of the left column (x = 2) get 20 mm and those further right 15. The fax caption at
    // 155 thus puts its value at 170, and 27 mm of width end at 197, just inside the page width.
    const double rotulo = linha.x < 10 ? 20 : 15;
    c.Rotulo(linha.label, linha.caption, linha.x, linha.y, rotulo);
    // Bold falls on the supplier's name only, the one row above y = 26.
    c.Campo(linha.name, kPedido, linha.field, linha.x + rotulo, linha.y, linha.w).font.bold = linha.y < 26;
  }
  c.Linha("lnEntrega", 0, 53, kLargura);

  const struct {
    const char* label;
    const char* caption;
    const char* name;
    const char* field;
  } entrega[] = {{"lblProcesso", "Processo de Compra:", "txtProcesso", "PROCESSO"},
                 {"lblLocalEntrega", "Local Entrega:", "txtLocalEntrega", "DESCRICAO_LOCAL"},
                 {"lblEnderecoEntrega", "Endereço Entrega:", "txtEnderecoEntrega", "ENDERECO_ENTREGA"},
                 {"lblBairroEntrega", "Bairro Entrega:", "txtBairroEntrega", "BAIRRO_ENTREGA"},
                 {"lblCidadeEntrega", "Município Entrega:", "txtCidadeEntrega", "CIDADE_ENTREGA"},
                 {"lblUfEntrega", "Estado Entrega:", "txtUfEntrega", "UF_ENTREGA"},
                 {"lblCepEntrega", "Cep Entrega:", "txtCepEntrega", "CEP_ENTREGA"},
                 {"lblTransportadora", "Transportadora:", "txtTransportadora", "RAZAO_SOCIAL_TRANSPORTADORAB"},
                 {"lblFrete", "Frete:", "txtTipoFrete", "TIPO_FRETE"}};
  // Nine rows from 54.5 place the last at 90.5, ending at 95 within the 97 mm frame. A tenth would
  // run past the frame and the header band, so both heights would have to grow with it.
  y = 54.5;
  for (const auto& linha : entrega) {
    c.Rotulo(linha.label, linha.caption, 2, y, 28);
    c.Campo(linha.name, kPedido, linha.field, 30, y, 84);
    y += kLinha;
  }
  c.Rotulo("lblPrazoEntrega", "Prazo de Entrega:", 116, 54.5, 35);
  c.Campo("txtPrevisao", kPedido, "PREVISAO", 151, 54.5, 44);
  c.Rotulo("lblMoeda", "Moeda:", 116, 59, 35);
  c.Campo("txtMoeda", kPedido, "DESCRICAO_MOEDA", 151, 59, 44);
  c.Rotulo("lblCondicaoPagamento", "Condições de Pagamento:", 116, 63.5, 35);
  c.Memo("txtCondicaoPagamento", kPedido, "CONDICAO_PAGAMENTO", 151, 63.5, 44);
  // Kept in a member, like the labels below that are reached again after the build. It fills the
  // right-hand column beside the delivery rows, from 116 to 195 mm.
  SubReportParcelas = &c.Sub("SubReportParcelas", kParcelas, 116, 69, 79);
  SubReportParcelas->frame = report::banded::FrameEdges::All();
  Desenho titulo(SubReportParcelas->AddBand(BandKind::Title, "ppTitleBandParcelas", kLinha));
  // This caption and the next are left out of the texts collected by GuardaTextosRelatorio, so
  // TraduzRelatorio never changes them.
  lblDataVencimento = &titulo.Rotulo("lblDataVencimento", "Data Vencimento", 1, 0, 40);
  lblValorParcela = &titulo.Rotulo("lblValorParcela", "Valor Parcela", 42, 0, 35);
  lblValorParcela->alignment = Qt::AlignRight | Qt::AlignTop;
  Desenho parcela(SubReportParcelas->AddBand(BandKind::Detail, "ppDetailBandParcelas", kLinha));
  txtDataVencimento = &parcela.Campo("txtDataVencimento", kParcelas, "DATA_VENCIMENTO", 1, 0, 40);
  parcela.Campo("txtValorParcela", kParcelas, "VALOR_PARCELA", 42, 0, 35, kFormatoValor, Qt::AlignRight);

  // The item headings: a group on the same order, inside the order's own.
  report::banded::Group& itens = ppReport1.AddGroup("GrupoItens", "ORDEM_COMPRA", 6, 0);
  Desenho colunas(*itens.header);
  // One entry describes both the heading and the value beneath it, so the two share position,
  // width and alignment.
  struct Coluna {
    const char* label;
    const char* caption;
    const char* name;
    const char* field;
    double x;
    double w;
    const char* format;
    Qt::Alignment alignment;
  };
  // An entry with an empty field yields a heading only. SEQ. and PRODUTO are such entries: the
  // detail band fills them with a counter and a wrapping text, whose positions must be kept equal
  // to the x and width given here.
  const Coluna kColunas[] = {
      {"lblSeq", "SEQ.", "", "", 0, 8, "", Qt::AlignLeft},
      {"lblQtde", "QTDE", "txtQuantidade", "QUANTIDADE", 8, 18, "", Qt::AlignRight},
      {"lblUnd", "UND", "txtUnidade", "UNIDADE_MEDIDA", 27, 9, "", Qt::AlignLeft},
      {"lblCodInterno", "COD. INTERNO", "txtCodigoMaterial", "CODIGO_MATERIAL", 36, 20, "", Qt::AlignLeft},
      {"lblMarca", "MARCA", "txtMarca", "MARCA", 56, 20, "", Qt::AlignLeft},
      {"lblProduto", "PRODUTO", "", "", 76, 54, "", Qt::AlignLeft},
      {"lblValorUnitario", "VALOR UNITÁRIO", "txtValorUnitario", "VALOR_UNITARIO", 130, 27, "#,0.0000;-#,0.0000",
       Qt::AlignRight},
      {"lblIpi", "IPI", "txtIpi", "PERCENTUAL_IPI", 157, 9, kFormatoValor, Qt::AlignRight},
      {"lblSt", "ST", "txtSt", "VALOR_ICMS_ST", 166, 12, kFormatoValor, Qt::AlignRight},
      {"lblTotalItem", "TOTAL", "txtValor", "VALOR", 178, kLargura - 178, kFormatoValor, Qt::AlignRight},
  };
  for (const Coluna& coluna : kColunas)
    colunas.Rotulo(coluna.label, coluna.caption, coluna.x, 0.5, coluna.w).alignment = coluna.alignment | Qt::AlignTop;
  colunas.Linha("lnColunas", 0, 5.5, kLargura);

  Band& item = ppReport1.AddBand(BandKind::Detail, "ppDetailBand1", 5);
  item.beforePrint = [this](Band&) { ppDetailBand1BeforePrint(); };
  Desenho d(item);
  auto& sequencia = item.Add<CalcText>("calcSequencia", CalcFunction::Count);
  // Resetting on the order's group restarts the numbering at 1 for each order when several are
  // printed in one run.
  sequencia.resetGroup = kGrupoOrdem;
  sequencia.box = QRectF(0, 0, 8, kLinha);
  sequencia.font.pointSize = 7.5;
  for (const Coluna& coluna : kColunas)
    if (*coluna.field) d.Campo(coluna.name, kPedido, coluna.field, coluna.x, 0, coluna.w, coluna.format, coluna.alignment);
  d.Memo("txtMaterial", kPedido, "MATERIAL", 76, 0, 54);
  // Placed at 5 mm, the height of the item band, so the requests come below the item's own row,
  // indented by 10 mm.
  SubReportSolicitacao = &d.Sub("SubReportSolicitacao", kSolicitacoes, 10, 5, kLargura - 10);
  Band& solicitacao = SubReportSolicitacao->AddBand(BandKind::Detail, "ppDetailBand2", 2 * kLinha);
  solicitacao.beforePrint = [this](Band&) { ppDetailBand2BeforePrint(); };
  Desenho s(solicitacao);
  s.Rotulo("lblSolicitacao", "Solicitação:", 0, 0, 17);
  s.Campo("txtSolicitacao", kSolicitacoes, "SOLICITACAO", 17, 0, 25);
  s.Rotulo("lblQuantidadeSolicitacao", "Quantidade:", 44, 0, 16);
  s.Campo("txtQuantidadeSolicitacao", kSolicitacoes, "QUANTIDADE", 60, 0, 20, kFormatoValor, Qt::AlignRight);
  s.Rotulo("lblObjCusto", "Obj. Custo:", 84, 0, 16);
  s.Campo("txtObjeto", kSolicitacoes, "OBJETO", 100, 0, 87);
  lblEmpenho = &s.Rotulo("lblEmpenho", "Empenho:", 0, kLinha, 22);
  s.Campo("txtEmpenho", kSolicitacoes, "EMPENHO", 22, kLinha, 80);
  s.Rotulo("lblSolicitante", "Solicitante:", 104, kLinha, 16);
  s.Campo("txtSolicitante", kSolicitacoes, "NOME_SOLICITANTE", 120, kLinha, 67);
  // Despite its name this is a second detail band of the requests sub-report. It is separate from
  // the first so that its handler can hide it for a request without an observation.
  Band& observacaoSolicitacao = SubReportSolicitacao->AddBand(BandKind::Detail, "ppGroupFooterBand2", kLinha);
  observacaoSolicitacao.beforePrint = [this](Band&) { ppGroupFooterBand2BeforePrint(); };
  Desenho o(observacaoSolicitacao);
  o.Rotulo("lblObservacaoSolicitacao", "Observação:", 0, 0, 17);
  o.Memo("txtObservacaoSolicitacao", kSolicitacoes, "OBSERVACAO", 17, 0, 170);

  Desenho r(*ordem.footer);
  r.Linha("lnTotais", 0, 0.5, kLargura);
  auto& quantidade = ordem.footer->Add<CalcText>("calcQuantidadeTotal", CalcFunction::Sum, "QUANTIDADE");
  // The sum restarts with each order; without the reset, a run of several orders would carry
  // quantities from one into the next.
  quantidade.resetGroup = kGrupoOrdem;
  quantidade.box = QRectF(8, 1.5, 18, kLinha);
  quantidade.alignment = Qt::AlignRight | Qt::AlignTop;
  quantidade.font.pointSize = 7.5;
  quantidade.font.bold = true;
  r.Campo("txtUnidadeTotal", kPedido, "UNIDADE_MEDIDA", 27, 1.5, 9).font.bold = true;
  const struct {
    const char* label;
    const char* caption;
    const char* name;
    const char* field;
  } totais[] = {{"lblSubTotal", "Sub Total:", "txtTotalItem", "TOTAL_ITEM"},
                {"lblFreteTotal", "Frete:", "txtFrete", "FRETE"},
                {"lblIpiTotal", "IPI:", "txtTotalIpi", "TOTAL_IPI"},
                {"lblStTotal", "ST:", "txtTotalSt", "TOTAL_ST"},
                {"lblDescontos", "Descontos:", "txtDesconto", "VALOR_DESCONTO"},
                {"lblAcrescimos", "Acréscimos:", "txtAcrescimo", "VALOR_ACRESCIMO"},
                {"lblTotal", "TOTAL:", "txtTotalOrdem", "VALOR_TOTAL_ORDEM"}};
  // Seven rows from 1.5 end at 33, which leaves the sub-reports below free to start at 34. An
  // eighth total would need them moved down.
  y = 1.5;
  for (const auto& linha : totais) {
    r.Rotulo(linha.label, linha.caption, 140, y, 30).alignment = Qt::AlignRight | Qt::AlignTop;
    r.Campo(linha.name, kPedido, linha.field, 170, y, kLargura - 170, kFormatoValor, Qt::AlignRight);
    y += kLinha;
  }
  // The label was created inside the loop, so it is looked up by name. The member lets the
  // footer's handler recaption it for each order's currency.
  lblTotal = ppReport1.Find<Label>("lblTotal");
  ppReport1.Find<DataText>("txtTotalOrdem")->font.bold = true;

  // Conditions of supply, special or general, each followed by the manager's
  // approval and the observation; without conditions, the approvers.
  const auto observacao = [](Band& band, const char* name, double top) {
    // Used three times on the same pipeline. Each call passes a different name, from which the
    // band, label and text names are derived, so that the lookups by name stay unambiguous.
    SubReport& sub = Desenho(band).Sub(name, kObservacao, 0, top, kLargura);
    Desenho linha(sub.AddBand(BandKind::Detail, QString(name) + "Detalhe", kLinha));
    linha.Rotulo((std::string("lbl") + name).c_str(), "Observação:", 2, 0, 18);
    linha.Memo((std::string("txt") + name).c_str(), kObservacao, "OBSERVACAO", 20, 0, kLargura - 22);
  };
  const auto condicoes = [&](const char* name, const char* pipeline, const char* resumo) {
    // Both kinds of conditions and the signatures are placed at the same spot, 34 mm down the
    // footer; ppGroupFooterBand1BeforePrint decides which are visible for each order.
    SubReport& sub = r.Sub(name, pipeline, 0, 34, kLargura);
    Desenho titulo(sub.AddBand(BandKind::Title, QString(name) + "Titulo", 7));
    titulo.Rotulo((std::string("lblTitulo") + name).c_str(), "LER COM ATENÇÃO AS CONDIÇÕES GERAIS DE FORNECIMENTO", 0, 1,
                  kLargura, true, 9)
        .alignment = Qt::AlignHCenter | Qt::AlignTop;
    Desenho linha(sub.AddBand(BandKind::Detail, QString(name) + "Detalhe", kLinha));
    linha.Memo((std::string("txtCondicao") + name).c_str(), pipeline, "CONDICAO", 2, 0, kLargura - 4);
    Band& fim = sub.AddBand(BandKind::Summary, resumo, 24);
    Desenho assinatura(fim);
    // Blanks around two slashes, for a date to be written in by hand above the rule.
    assinatura.Rotulo((std::string("lblDataLinha") + name).c_str(), "       /       /           ", 10, 6, 45, false, 9);
    const struct {
      const char* caption;
      double x;
    } campos[] = {{"Data", 10}, {"Gerente", 75}, {"Aprovação", 140}};
    for (const auto& campo : campos) {
      // The caption becomes part of the printable's name, so the names stay Portuguese even when
      // the printed caption is translated.
      assinatura.Linha((std::string("ln") + campo.caption + name).c_str(), campo.x, 11, 50);
      assinatura.Rotulo((std::string("lbl") + campo.caption + name).c_str(), campo.caption, campo.x, 11.5, 50)
          .alignment = Qt::AlignHCenter | Qt::AlignTop;
    }
    // Only registered here: the handler uses lnCondicaoFE, which is assigned further down and is
    // set by the time anything prints.
    fim.beforePrint = [this](Band&) { ppSummaryBand3BeforePrint(); };
    observacao(fim, (std::string("SubReportObs") + name).c_str(), 18);
    return &sub;
  };
  SubReportCondicaoFE = condicoes("SubReportCondicaoFE", kCondicoesEspeciais, "ppSummaryBand3");
  // The title band is found by the name that condicoes composes, the sub-report's name followed by
  // "Titulo"; renaming either one breaks this lookup.
  lnCondicaoFE = &SubReportCondicaoFE->FindBand("SubReportCondicaoFETitulo")->Add<Rule>("lnCondicaoFE", Qt::Vertical);
  lnCondicaoFE->box = QRectF(0, 0, 0, 7);
  SubReportCondicaoF = condicoes("SubReportCondicaoF", kCondicoesGerais, "ppSummaryBand4");
  SubReportAssinaturas = &r.Sub("SubReportAssinaturas", "", 0, 34, kLargura);
  Band& assinaturas = SubReportAssinaturas->AddBand(BandKind::Detail, "ppDetailBandAssinaturas", 2 * kLinha + 1);
  Desenho a(assinaturas);
  a.Rotulo("lblAprovadoPor", "Aprovado eletronicamente por:", 2, 1, 45);
  // Reads the order's own row, as does the buyer below, so the signatures need no query of their
  // own.
  a.Memo("txtUsuarioAprovacao", kPedido, "USUARIO_APROVACAO", 47, 1, kLargura - 49);
  a.Rotulo("lblComprador", "Comprador(a):", 2, 1 + kLinha, 45);
  a.Campo("txtComprador", kPedido, "FANTASIA", 47, 1 + kLinha, 100);
  observacao(assinaturas, "SubReportObsAssinaturas", 2 * kLinha + 1);
  // Must come after the last label is added and before the first translation. Run later, it would
  // store Spanish captions as if they were Portuguese, and the document could not return to
  // Portuguese.
  GuardaTextosRelatorio();
  TraduzRelatorio();
}

void TF_OrdemCompraDiretaEnviar::GuardaTextosRelatorio() {
  // Walks the sub-reports within sub-reports as well, such as the observation inside the
  // conditions' summary. The lambda receives itself as an argument because it cannot refer to
  // itself by name.
  const auto junta = [this](const Band& band, const auto& self) -> void {
    for (const auto& printable : band.Printables()) {
      auto* label = dynamic_cast<Label*>(printable.get());
      // These four labels get no fixed translation. The total's caption depends on the order's
      // currency and the commitment's on a setting, and collecting them would let TraduzRelatorio
      // overwrite those choices.
      if (label && label != lblTotal && label != lblDataVencimento && label != lblValorParcela && label != lblEmpenho)
        textosRelatorio_.emplace_back(label, label->caption);
      if (auto* sub = dynamic_cast<SubReport*>(printable.get()))
        for (const auto& inner : sub->Bands()) self(*inner, self);
    }
  };
  for (const auto& band : ppReport1.Bands()) junta(*band, junta);
}

void TF_OrdemCompraDiretaEnviar::TraduzRelatorio() {
  // Translates from the stored Portuguese and never from the current caption, since the way back
  // is ambiguous: "Cidade:" and "Município:" both become "Ciudad:". Repeated calls therefore give
  // the same result.
  for (const auto& [label, portugues] : textosRelatorio_) label->caption = Traduz(portugues);
  // Sets the visibility both ways, so a Portuguese document printed after a Spanish one shows
  // these fields again. Each name in the list must exist in the report, as the result of Find is
  // used unchecked.
  for (const char* name : kOcultosEspanhol) ppReport1.Find(name)->visible = !Espanhol();
}

void TF_OrdemCompraDiretaEnviar::AbreRelatorio(int chave, double numero, double ano) {
  // Closed first so that Open runs the query again with the new parameters. Opening also fires
  // Q_RelatorioAfterOpen, which sets the masks before anything prints.
  Q_Relatorio.Close();
  Q_Relatorio.ParamByName("CHAVE").SetAsInteger(chave);
  Q_Relatorio.ParamByName("NUMERO").SetAsFloat(numero);
  Q_Relatorio.ParamByName("ANO").SetAsFloat(ano);
  Q_Relatorio.Open();
}

QVariant TF_OrdemCompraDiretaEnviar::Valor(const char* field) const {
  // Goes through the report's cursor and not straight to Q_Relatorio, so handlers see the row the
  // report is printing.
  return ppReport1.PipelineCursor(kPedido).Value(field);
}

void TF_OrdemCompraDiretaEnviar::ppReport1BeforePrint() {
  if (ppImageLogo->visible && ppImageLogo->tag == 0) {
    // The tag is set before the attempt, so the logo is fetched at most once per form: a missing
    // or failing logo is not tried again on later prints.
    ppImageLogo->tag = 1;
    try {
      if (const auto logo = U_DUVKA7::LogotipoEmpresa()) ppImageLogo->picture = *logo;
    } catch (const std::exception&) {
      // A company without a readable logo prints without it.
    }
  }
  const dataset::Variant pais = U_DUVKA7::ConfigSistema("codigo_pais_empresa");
  // A missing setting counts as showing the requests; the null test comes first so that AsFloat is
  // not called on an absent value.
  SubReportSolicitacao->visible = pais.IsNull() || pais.AsFloat() != kPaisSemSolicitacoes;
  // BuildReport translated once already, but the language may have changed since then.
  TraduzRelatorio();
}

void TF_OrdemCompraDiretaEnviar::Q_RelatorioAfterOpen(dataset::DataSet& DataSet) {
  // The supplier and the company share the mask from the settings, while both state registrations
  // take a fixed one of four groups of three digits.
  const std::string mascara = U_DUVKA7::ConfigSistema("mascara_cnpj").AsText();
  DataSet.FieldByName("FOR_CGC").EditMask = mascara;
  DataSet.FieldByName("EMP_CNPJ").EditMask = mascara;
  DataSet.FieldByName("FOR_INSCRICAO_ESTADUAL").EditMask = "000.000.000.000;0;";
  DataSet.FieldByName("EMP_IE").EditMask = "000.000.000.000;0;";
}

void TF_OrdemCompraDiretaEnviar::ppShape3Print() {
  // Reopened for each order, as the instalments belong to one order only; without this the header
  // would list those of the order before. Despite its name, the handler runs for the whole header
  // band.
  Q_Pagamento.Close();
  Q_Pagamento.ParamByName("ANO").SetAsFloat(Valor("ANO_ORDEM_COMPRA").toDouble());
  Q_Pagamento.ParamByName("NUMERO").SetAsFloat(Valor("NUMERO_ORDEM_COMPRA").toDouble());
  Q_Pagamento.ParamByName("FORMATO_CONDICAO_PAGAMENTO").SetAsInteger(Valor("FORMATO_CONDICAO_PAGAMENTO").toInt());
  Q_Pagamento.Open();
}

void TF_OrdemCompraDiretaEnviar::ppGroupHeaderBand1AfterPrint() {
  // The year goes before the number. Both are doubles, so swapping them would compile and address
  // a different order.
  if (marcaAoImprimir_) AtualizarOrdemCompra(Valor("ANO_ORDEM_COMPRA").toDouble(), Valor("NUMERO_ORDEM_COMPRA").toDouble());
}

void TF_OrdemCompraDiretaEnviar::ppDetailBand1BeforePrint() {
  // Runs for each item. The requests are selected by order and material code alone, so two lines
  // of an order with the same material list the same requests.
  Q_Solicitacao.Close();
  Q_Solicitacao.ParamByName("ANO").SetAsFloat(Valor("ANO_ORDEM_COMPRA").toDouble());
  Q_Solicitacao.ParamByName("NUMERO").SetAsFloat(Valor("NUMERO_ORDEM_COMPRA").toDouble());
  Q_Solicitacao.ParamByName("CODIGO_MATERIAL").SetAsString(Valor("CODIGO_MATERIAL").toString().toStdString());
  Q_Solicitacao.Open();
}

void TF_OrdemCompraDiretaEnviar::ppDetailBand2BeforePrint() {
  const dataset::Variant unificado = U_DUVKA7::ConfigSistema("plano_contas_unificado");
  // Only the value 1 selects the accounting caption, which is the same in both languages. Any
  // other value or a missing setting gives "Empenho:", or "Compromiso:" in Spanish.
  lblEmpenho->caption = !unificado.IsNull() && unificado.AsFloat() == 1 ? "Conta Contábil:" : Traduz("Empenho:");
}

void TF_OrdemCompraDiretaEnviar::ppGroupFooterBand2BeforePrint() {
  // Set for every request, since the band would otherwise keep the state of the previous one. The
  // text is not trimmed, so an observation of blanks alone still prints.
  SubReportSolicitacao->FindBand("ppGroupFooterBand2")->visible =
      !QString::fromStdString(Q_Solicitacao.FieldByName("OBSERVACAO").AsString()).isEmpty();
}

void TF_OrdemCompraDiretaEnviar::ppGroupFooterBand1BeforePrint() {
  // Both are closed before the test below, so with no order rows they stay closed and the choice
  // at the end falls to the signatures instead of the previous order's conditions.
  Q_CondicaoFE.Close();
  Q_CondicaoF.Close();
  const double ano = Valor("ANO_ORDEM_COMPRA").toDouble();
  const double numero = Valor("NUMERO_ORDEM_COMPRA").toDouble();
  if (!Q_Relatorio.IsEmpty()) {
    Q_CondicaoFE.ParamByName("ANO").SetAsFloat(ano);
    Q_CondicaoFE.ParamByName("NUMERO").SetAsFloat(numero);
    Q_CondicaoFE.ParamByName("CODIGO_EMPRESA").SetAsFloat(Valor("CODIGO_EMPRESA").toDouble());
    Q_CondicaoFE.Open();
    // The general conditions depend on the company only, while the special ones also need the
    // order's year and number.
    Q_CondicaoF.ParamByName("CODIGO_EMPRESA").SetAsFloat(Valor("CODIGO_EMPRESA").toDouble());
    Q_CondicaoF.Open();
  }
  // Opened whatever conditions apply, because each of the three closing sub-reports carries the
  // observation.
  Q_Observacao.Close();
  Q_Observacao.ParamByName("ANO").SetAsFloat(ano);
  Q_Observacao.ParamByName("NUMERO").SetAsFloat(numero);
  Q_Observacao.Open();
  // Each order's total is captioned in its own currency; an order nobody
  // approved prints no approval line.
  const QString moeda = Valor("DESCRICAO_MOEDA").toString();
  // The currency names are matched exactly, capitals included; any other description, or none,
  // gives the plain "Total:". This replaces the caption from BuildReport in both languages.
  lblTotal->caption = moeda == "DOLAR" ? "Total USD:" : moeda == "GUARANI" ? "Total GS:" : "Total:";
  // A name made up of blanks counts as not approved.
  const bool aprovada = !Valor("USUARIO_APROVACAO").toString().trimmed().isEmpty();
  ppReport1.Find("lblAprovadoPor")->visible = aprovada;
  ppReport1.Find("txtUsuarioAprovacao")->visible = aprovada;
  // TOTAL_QUANTIDADE is only tested for null and never printed: the figure shown is the report's
  // own sum, next to the unit of the order's last row.
  const bool porUnidade = !Valor("TOTAL_QUANTIDADE").isNull();
  ppReport1.Find("calcQuantidadeTotal")->visible = porUnidade;
  ppReport1.Find("txtUnidadeTotal")->visible = porUnidade;
  // Special conditions take precedence. With three special rows the general ones and the
  // signatures are hidden; with no special rows and twelve general ones the general text prints;
  // the signatures appear only when neither query has rows. Active is tested first because the
  // queries may have been left closed above.
  const bool especiais = Q_CondicaoFE.Active() && !Q_CondicaoFE.IsEmpty();
  const bool gerais = Q_CondicaoF.Active() && !Q_CondicaoF.IsEmpty();
  SubReportCondicaoFE->visible = especiais;
  SubReportCondicaoF->visible = !especiais && Q_CondicaoF.Active();
  SubReportAssinaturas->visible = !especiais && !gerais;
}

// Attached to the summary band of both the special and the general conditions, so it runs for
// whichever prints. It keeps the rule's left edge and sets its top to about 4.23 mm.
void TF_OrdemCompraDiretaEnviar::ppSummaryBand3BeforePrint() {
  // 0.1667 in the report's inches.
  lnCondicaoFE->box = QRectF(lnCondicaoFE->box.left(), 0.1667 * 25.4, 0, SubReportCondicaoF->box.height());
}

}  // namespace duvka::exportorder
