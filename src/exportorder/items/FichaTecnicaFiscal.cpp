// The fiscal layout of the technical sheet (ppReportFiscal): the product's
// fiscal classification, tick marks, billing, EFD and fuel data, and the
// list of its fiscal changes waiting for approval.
#include "exportorder/items/U_RFichaTecnica.h"

namespace duvka::exportorder {

using report::banded::Band;
using report::banded::BandKind;
using report::banded::DataText;
using report::banded::Label;

namespace {

// The usable width, 210 less the two side margins: 197.3. It has to follow page.margins in
// BuildFiscal.
constexpr double kLargura = 210 - 2 * 6.35;
constexpr double kLinha = 5;
// These names tie each field on the page to its data source, so SetPipeline and the DataText items
// must use the same ones.
constexpr const char* kFiscal = "BDERelatorioFiscal";
constexpr const char* kFiscalLog = "BDERelatorioFiscalLog";

// One line of the detail: a caption and its field, a tick mark ticked when
// the field holds `marcado`, or a heading.
struct Linha {
  enum Tipo { Campo, Marca, Titulo, Rotulo } tipo;
  const char* caption;
  const char* field;
  // Stands before formato in the initialiser, so a Campo row with a format passes an empty text
  // here.
  const char* marcado = "1";
  const char* formato = "";
  double x = 0;  // tick marks side by side on one line
  bool mesmaLinha = false;
};

// The order sets both the position on the page and the number of each tick mark. BuildFiscal and
// ppDetailBand16BeforePrint walk the table separately and count the Marca rows alike, so the
// first, Destaca IPI, is 1 in both and Carne is 6. The three TIPO_FRETE rows work as one choice: a
// value of S ticks only Sebo.
const Linha kLinhas[] = {
    {Linha::Campo, "Produto:", "PRODUTO"},
    {Linha::Campo, "Classificação Fiscal:", "CLASSIFICACAO_FISCAL"},
    {Linha::Campo, "Grupo ICMS:", "GRUPO_ICMS"},
    {Linha::Marca, "Destaca IPI Base de Cálculo Imposto", "DESTACA_IPI_BASE_CALCULO_ICMS"},
    {Linha::Marca, "Substituição Tributária PIS/CONFINS", "SUBSTITUICAO_PIS_COFINS", "1", "", 95, true},
    {Linha::Marca, "Permite Desconto Diferença ICMS", "DESCONTA_DIFERENCA_ICMS"},
    {Linha::Marca, "Substituição Tributária Retenção", "SUBSTITUICAO_RETENCAO", "1", "", 95, true},
    {Linha::Marca, "Papel Imune", "PAPEL_IMUNE"},
    {Linha::Campo, "Número RECOPI:", "NUMERO_RECOPI"},
    {Linha::Titulo, "FATURAMENTO", ""},
    {Linha::Campo, "Descrição Faturamento:", "DESCRICAO_FATURAMENTO"},
    {Linha::Campo, "Descrição Ministério:", "DESCRICAO_MINISTERIO"},
    {Linha::Rotulo, "Tipo de Frete:", ""},
    {Linha::Marca, "Carne", "TIPO_FRETE", "C", "", 52, true},
    {Linha::Marca, "Sebo", "TIPO_FRETE", "S", "", 82, true},
    {Linha::Marca, "Farinha", "TIPO_FRETE", "F", "", 112, true},
    {Linha::Campo, "NBM:", "NBM"},
    {Linha::Campo, "Código INAC:", "CODIGO_INAC"},
    {Linha::Campo, "HAM:", "HAM"},
    {Linha::Campo, "Crédito Presumido:", "CREDITO_PRESUMIDO", "", "#,0.00;-#,0.00"},
    {Linha::Marca, "Comestível", "COMESTIVEL"},
    {Linha::Marca, "Utiliza Pagamento de Imposto à Vista", "UTILIZA_PAGAMENTO_ICMS", "1", "", 40, true},
    {Linha::Marca, "Principal", "PRINCIPAL", "1", "", 120, true},
    {Linha::Titulo, "EFD", ""},
    {Linha::Campo, "Tipo:", "TIPO_EFD"},
    {Linha::Campo, "Gênero", "GENERO_EFD"},
    {Linha::Campo, "Classificação:", "CLASSIFICACAO_EFD"},
    {Linha::Campo, "Código EX:", "CODIGO_EX_IPI"},
    {Linha::Campo, "Código do Serviço:", "CODIGO_LST"},
    {Linha::Campo, "Alíquota ICMS:", "ALIQUOTA_ICMS_INTERNO", "", "0.00 %"},
    {Linha::Titulo, "COMBUSTÍVEL", ""},
    {Linha::Campo, "Código ANP:", "CODIGO_PRODUTO_ANP"},
    {Linha::Campo, "Descrição ANP:", "DESCRICAO_PRODUTO_ANP"},
    {Linha::Campo, "Percentual de Gás Natural p/ GLP:", "ANP_PERCENTUAL_MIXGN"},
};

Label& Rotulo(Band& band, const QString& name, const QString& caption, QRectF box, bool bold) {
  Label& label = band.Add<Label>(name, caption);
  label.box = box;
  label.font.pointSize = 8;
  label.font.bold = bold;
  return label;
}

}  // namespace

// Builds the fixed layout: title, footer, the lines of kLinhas in the detail band and below them
// the list of changes. The queries are not opened here; the beforePrint handlers supply what
// depends on the current product.
void TF_RFichaTecnica::BuildFiscal() {
  ppReportFiscal.name = "ppReportFiscal";
  ppReportFiscal.title = "Produtos - Fiscal";
  ppReportFiscal.page.margins = {6.35, 6.35, 6.35, 6.35};
  ppReportFiscal.pipeline = kFiscal;
  ppReportFiscal.beforePrint = [this](report::banded::Report&) { ppReportFiscalBeforePrint(); };
  for (const auto& [name, query] : {std::pair{kFiscal, &Q_ProdutoFiscal}, std::pair{kFiscalLog, &Q_ProdutoFiscalLog}}) {
    // cursors_ owns the cursors while the report is given bare pointers to them. Each sits on the
    // heap, so growth of the vector does not move it, but cursors_ must not be emptied while the
    // report is in use.
    cursors_.push_back(std::make_unique<report::banded::DataSetCursor>(*query));
    ppReportFiscal.SetPipeline(name, cursors_.back().get());
  }
  Band& titulo = ppReportFiscal.AddBand(BandKind::Title, "ppTitleBandFiscal", 24);
  ppImageLogoFiscal = &titulo.Add<report::banded::Image>("ppImageLogoFiscal");
  ppImageLogoFiscal->box = QRectF(0, 0, 40, 20);
  ppImageLogoFiscal->fit = report::banded::ImageFit::KeepAspect;
  Label& nome = Rotulo(titulo, "lblTituloFiscal", "Produtos - Fiscal", QRectF(45, 6, kLargura - 90, 8), true);
  nome.font.pointSize = 14;
  nome.alignment = Qt::AlignHCenter | Qt::AlignTop;
  titulo.Add<report::banded::Rule>("lnTituloFiscal").box = QRectF(0, 22, kLargura, 0);
  BuildRodape(ppReportFiscal, lblUsuarioFiscal);

  Band& detalhe = ppReportFiscal.AddBand(BandKind::Detail, "ppDetailBand16", 0);
  detalhe.beforePrint = [this](Band&) { ppDetailBand16BeforePrint(); };
  // Starts one line above the band, as the first row steps down before it is placed: -5 becomes 0,
  // and the next row stands at 5.
  double y = -kLinha;
  int marca = 0;
  for (const Linha& linha : kLinhas) {
    if (!linha.mesmaLinha) y += kLinha;
    switch (linha.tipo) {
      case Linha::Titulo:
        // The extra space above a heading moves everything after it: FATURAMENTO would stand at 35
        // but lands at 37, and the next row at 42.
        y += 2;
        Rotulo(detalhe, QString("lbl") + linha.caption, linha.caption, QRectF(0, y, 60, kLinha), true);
        detalhe.Add<report::banded::Rule>(QString("ln") + linha.caption).box = QRectF(0, y + 4.5, kLargura, 0);
        break;
      case Linha::Rotulo:
        Rotulo(detalhe, QString("lbl") + linha.caption, linha.caption, QRectF(0, y, 52, kLinha), true);
        break;
      case Linha::Campo: {
        Rotulo(detalhe, QString("lbl") + linha.field, linha.caption, QRectF(0, y, 52, kLinha), true);
        DataText& valor = detalhe.Add<DataText>(QString("txt") + linha.field, kFiscal, linha.field);
        valor.box = QRectF(52, y, kLargura - 52, kLinha);
        valor.font.pointSize = 8;
        valor.displayFormat = linha.formato;
        break;
      }
      case Linha::Marca: {
        ++marca;
        auto& caixa = detalhe.Add<report::banded::Frame>(QString("shpMarca%1").arg(marca));
        caixa.box = QRectF(linha.x, y + 0.5, 3.5, 3.5);
        // The X is created for every mark and only its visibility changes per product; its name
        // carries the number by which ppDetailBand16BeforePrint finds it.
        Label& x = Rotulo(detalhe, QString("lblMarca%1").arg(marca), "X", QRectF(linha.x, y + 0.3, 3.5, 3.5), true);
        x.alignment = Qt::AlignCenter;
        x.tag = marca;
        Rotulo(detalhe, QString("lblCaptionMarca%1").arg(marca), linha.caption, QRectF(linha.x + 5, y, 80, kLinha),
               false);
        break;
      }
    }
  }
  y += kLinha + 3;
  Rotulo(detalhe, "lblAlteracoes", "ALTERAÇÕES", QRectF(0, y, 60, kLinha), true);
  auto& alteracoes = detalhe.Add<report::banded::SubReport>("ppSubReportAlteracoes");
  alteracoes.box = QRectF(0, y + kLinha + 0.5, kLargura, 0);
  alteracoes.pipeline = kFiscalLog;
  alteracoes.frame = report::banded::FrameEdges::All();
  Band& colunas = alteracoes.AddBand(BandKind::Title, "ppTitleBandAlteracoes", kLinha);
  // One table drives the headings and the rows, which keeps them aligned. The last column is 197.3
  // - 159 = 38.3 wide and ends 1 short of the right edge.
  const struct {
    const char* caption;
    const char* field;
    double x;
    double w;
  } kColunas[] = {{"Descrição", "DESCRITIVO", 1, 120}, {"Usuário", "USUARIO_ALTERACAO", 122, 35},
                  {"Data", "DATA_ALTERACAO", 158, kLargura - 159}};
  Band& linha = alteracoes.AddBand(BandKind::Detail, "ppDetailBand17", kLinha);
  linha.beforePrint = [this](Band&) { ppDetailBand17BeforePrint(); };
  for (const auto& coluna : kColunas) {
    Rotulo(colunas, QString("lblColuna") + coluna.field, coluna.caption, QRectF(coluna.x, 0.5, coluna.w, 4.5), true);
    DataText& valor = linha.Add<DataText>(QString("txtColuna") + coluna.field, kFiscalLog, coluna.field);
    valor.box = QRectF(coluna.x, 0.5, coluna.w, 4.2);
    valor.font.pointSize = 8;
  }
  // The name is put together in the loop above from a prefix and the field name, so this lookup
  // has to follow it.
  txtAlteracao_ = ppReportFiscal.Find<DataText>("txtColunaDESCRITIVO");
  txtAlteracao_->wordWrap = true;
  ppReportFiscal.Find<DataText>("txtColunaDATA_ALTERACAO")->displayFormat = "dd/mm/yyyy hh:nn";
  colunas.Add<report::banded::Rule>("lnAlteracoes").box = QRectF(0, kLinha, kLargura, 0);
}

// Opens the product's pending changes and ticks the marks of its values.
void TF_RFichaTecnica::ppDetailBand16BeforePrint() {
  const dataset::Variant produto = Q_ProdutoFiscal.FieldByName("SEQUENCIAL_PRODUTO").Value();
  // The parameter changes with each product, so the query is closed and reopened here, before the
  // subreport below the marks prints its rows.
  Q_ProdutoFiscalLog.Close();
  Q_ProdutoFiscalLog.ParamByName("SEQUENCIAL_PRODUTO").SetValue(produto);
  Q_ProdutoFiscalLog.Open();
  int marca = 0;
  for (const Linha& linha : kLinhas) {
    if (linha.tipo != Linha::Marca) continue;
    ++marca;
    const dataset::Field& campo = Q_ProdutoFiscal.FieldByName(linha.field);
    // Set both ways for each product, since the label keeps the state of the one before. A null
    // field leaves the box empty; otherwise the text must match exactly, so 1 ticks a plain mark
    // and 0 does not.
    ppReportFiscal.Find<Label>(QString("lblMarca%1").arg(marca))->visible =
        !campo.IsNull() && QString::fromStdString(campo.AsString()) == linha.marcado;
  }
}

}  // namespace duvka::exportorder
