// The technical sheet's reports, built in code: ppRelatorio (A4, 6.35 mm
// margins), one group per product starting a page and its page numbers,
// whose detail holds the sheet's sections placed below one another; and
// ppReportFiscal, the fiscal data of one product with its pending changes.
#include "exportorder/items/U_RFichaTecnica.h"

namespace duvka::exportorder {

using report::banded::Band;
using report::banded::BandKind;
using report::banded::DataText;
using report::banded::FrameEdges;
using report::banded::Label;
using report::banded::Region;
using report::banded::Rule;
using report::banded::SubReport;
using report::banded::SystemData;
using report::banded::SystemVariable;

namespace {

constexpr double kMargem = 6.35;
// A4 width less both side margins: 210 - 12.7 = 197.3 mm. Horizontal positions on the bands count
// from the left margin, so x plus width should stay within this.
constexpr double kLarguraFicha = 210 - 2 * kMargem;
constexpr double kLinhaFicha = 4.5;
constexpr double kEspaco = 2;
constexpr double kFonte = 7.5;
constexpr double kFaixa = 4;  // the designed height of a section that stretches

// These names tie a text or list to its data: BuildRelatorio registers each cursor under the same
// name that the printables are given, so a change must reach both sides.
constexpr const char* kPrincipal = "DBPrincipal";
constexpr const char* kDadosProduto = "BDERelatorioProduto";
constexpr const char* kIdioma = "BDERelatorioIdioma";
constexpr const char* kQualidade = "BDERelatorioPadraoQualidade";
constexpr const char* kMicrobiologico = "BDERelatorioPadraoMicrobiologico";
constexpr const char* kNutricional = "BDERelatorioInformacaoNutricional";
constexpr const char* kDadosRevisao = "BDERevisao";
constexpr const char* kDadosFiscal = "BDERelatorioFiscal";
constexpr const char* kDadosFiscalLog = "BDERelatorioFiscalLog";

// Places texts on a band, a region or a sub-report's band, in millimetres.
template <class Onde>
class Pincel {
 public:
  // Keeps only a reference to its target and is normally a temporary made by Em. The references
  // its methods return are to the items added to the target, not to the Pincel, so they stay
  // usable after it is gone.
  explicit Pincel(Onde& onde) : onde_(onde) {}

  Label& Rotulo(const QString& name, const QString& caption, double x, double y, double w, bool bold = true,
                double size = kFonte) {
    Label& label = onde_.template Add<Label>(name, caption);
    // The box is one line high; callers with larger or wrapped text raise the height afterwards
    // through the returned reference.
    label.box = QRectF(x, y, w, kLinhaFicha);
    label.font.pointSize = size;
    label.font.bold = bold;
    return label;
  }
  DataText& Campo(const QString& name, const char* pipeline, const char* field, double x, double y, double w) {
    DataText& text = onde_.template Add<DataText>(name, pipeline, field);
    text.box = QRectF(x, y, w, kLinhaFicha);
    text.font.pointSize = kFonte;
    return text;
  }
  // The sub-report comes back without bands, which the caller adds, and with a designed height
  // only.
  SubReport& Lista(const QString& name, const char* pipeline, double x, double y, double w, double h) {
    SubReport& sub = onde_.template Add<SubReport>(name);
    sub.box = QRectF(x, y, w, h);
    sub.pipeline = pipeline;
    return sub;
  }

 private:
  Onde& onde_;
};

// Deduces the target's type, so the same calls work on a band or a region.
template <class Onde>
Pincel<Onde> Em(Onde& onde) {
  return Pincel<Onde>(onde);
}

// A caption above its value, as the header's boxes show them.
struct Cabecalho {
  const char* caption;
  // An empty field marks the box that shows the page count instead of a data value.
  const char* field;
};

// The product's details: a caption and its field, two columns of six.
struct Detalhe {
  const char* caption;
  const char* field;
};

// Order decides position: the first half fills the left column from top to bottom, the second half
// the right one. Keep the number of entries even, or the last one lands on top of another.
constexpr Detalhe kDetalhes[] = {
    {"Código Produto:", "CODIGO_PRODUTO"},
    {"Registro SIF/DIPOA", "REGISTRO_ROTULO"},
    {"Classificação de Peso da Peça:", "CLASSIFICACAO_PESO_PECA"},
    {"Qtde. Peças por Caixa:", "QTDE_PECAS_CAIXA"},
    {"GTIN-13:", "GTIM_13"},
    {"Informações Adicionais:", "INFORMACOES_ADICIONAIS"},
    {"Validade:", "DIAS_VALIDADE"},
    {"Temp. de Conservação:", "TEMPERATURA_CONSERVACAO"},
    {"Tipo de Embalagem Primária:", "TIPO_EMBALAGEM_PRIMARIA"},
    {"Peso Médio por Caixa:", "PESO_MEDIO_CAIXA"},
    {"GTIN-14:", "GTIM_14"},
    {"Contra Marca do Cliente:", "CONTRA_MARCA_CLIENTE"},
};

}  // namespace

// A section of the sheet with a descriptive text: its names, heading, text
// field, materials list (none for the characteristics) and photos.
struct TF_RFichaTecnica::Secao {
  const char* nome;
  // The section this one is anchored below when built; for the characteristics PreparaLayout
  // replaces it according to the layout.
  const char* predecessor;
  const char* titulo;
  const char* campo;
  const char* banda;
  const char* materiais;  // the pipeline of its materials list; empty: none
  const char* fotos;
  const char* bandaFotos;
  const char* tituloFotos;
  // Member pointers let BuildSecao connect each section to its own handlers and photo query
  // without a branch per section.
  void (TF_RFichaTecnica::*regra)();
  void (TF_RFichaTecnica::*regraFotos)();
  dataset::Query TF_RFichaTecnica::*consultaFotos;
};

// Must run before anything prints, because the handlers and PreparaLayout use the member pointers
// assigned here and in the Build methods it calls. It is meant to run once: cursors_ and
// linhasRevisao_ are only appended to.
void TF_RFichaTecnica::BuildRelatorio() {
  ppRelatorio.name = "ppRelatorio";
  ppRelatorio.title = "Ficha Técnica";
  ppRelatorio.page.margins = {kMargem, kMargem, kMargem, kMargem};
  ppRelatorio.pipeline = kPrincipal;
  // The handler captures this, so the form has to outlive any printing of the report.
  ppRelatorio.beforePrint = [this](report::banded::Report&) { ppRelatorioBeforePrint(); };
  const std::pair<const char*, dataset::Query*> pipelines[] = {
      {kPrincipal, &Q_ProdutoPrincipal},
      {kDadosProduto, &Q_Produto},
      {kIdioma, &Q_DescricaoIdiomas},
      {kQualidade, &Q_PadraoQualidade},
      {kMicrobiologico, &Q_PadraoMicrobiologico},
      {kNutricional, &Q_InformacaoNutricional},
      {"BDERelatorioImagensProduto", &Q_ImagensProduto},
      {"BDERelatorioImagensEmbalagemPrimaria", &Q_ImagensEmbalagemPrimaria},
      {"BDERelatorioImagensEmbalagemSecundaria", &Q_ImagensEmbalagemSecundaria},
      {"BDEEmbalagemPrimaria", &Q_EmbalagemPrimaria},
      {"BDEEmbalagemSecundaria", &Q_EmbalagemSecundaria},
      {kDadosRevisao, &Q_Revisao},
  };
  for (const auto& [name, query] : pipelines) {
    // The report receives a raw pointer while cursors_ owns the cursor. Holding each one through
    // unique_ptr keeps its address fixed when the vector grows.
    cursors_.push_back(std::make_unique<report::banded::DataSetCursor>(*query));
    ppRelatorio.SetPipeline(name, cursors_.back().get());
  }

  BuildRodape(ppRelatorio, lblUsuario);
  // The group breaks on the product code, so the main query should deliver the records of one
  // product together.
  report::banded::Group& produto = ppRelatorio.AddGroup("ppGroup1", "CODIGO_PRODUTO", 36, 12);
  produto.newPage = true;
  produto.resetPageNumber = true;
  produto.header->name = "ppGroupHeaderBand1";
  produto.footer->name = "ppGroupFooterBand1";
  // Layout and detail data are prepared here, ahead of the detail band that holds the sections.
  produto.header->beforePrint = [this](Band&) { ppGroupHeaderBand1BeforePrint(); };
  BuildCabecalho(*produto.header);

  Band& ficha = ppRelatorio.AddBand(BandKind::Detail, "ppDetailBand1", 0);
  // A product's sections may need more than one page, so the band is allowed to split.
  ficha.breakable = true;
  BuildProduto(ficha);
  BuildPadroes(ficha);
  BuildNutricao(ficha);
  // Sections are designed as thin strips one under the other: a section
  // placed below another keeps that small gap.
  double topo = 64;
  // Array order is the order down the page, and each entry names the one before it as its
  // predecessor. The entry at an index belongs to the destination at the same index in destinos.
  const Secao secoes[] = {
      {"ppSubReportCaracteristicasProduto", "ppSubReportTabelaNutricional", "CARACTERÍSTICAS PRODUTO",
       "CARACTERISTICA_PRODUTO", "ppDetailBand10", "", "BDERelatorioImagensProduto", "ppDetailBand7", "FOTOS",
       &TF_RFichaTecnica::ppDetailBand10BeforePrint, &TF_RFichaTecnica::ppDetailBand7BeforePrint, &TF_RFichaTecnica::Q_ImagensProduto},
      {"ppSubReportEmbalagemPrimaria", "ppSubReportCaracteristicasProduto", "EMBALAGEM PRIMÁRIA",
       "DESCRITIVO_EMBALAGEM_PRIMARIA", "ppDetailBand11", "BDEEmbalagemPrimaria",
       "BDERelatorioImagensEmbalagemPrimaria", "ppDetailBand8", "FOTOS", &TF_RFichaTecnica::ppDetailBand11BeforePrint,
       &TF_RFichaTecnica::ppDetailBand8BeforePrint, &TF_RFichaTecnica::Q_ImagensEmbalagemPrimaria},
      {"ppSubReportEmbalagemSecundaria", "ppSubReportEmbalagemPrimaria", "EMBALAGEM SECUNDÁRIA",
       "DESCRITIVO_EMB_SECUNDARIA", "ppDetailBand12", "BDEEmbalagemSecundaria",
       "BDERelatorioImagensEmbalagemSecundaria", "ppDetailBand9", "FOTO", &TF_RFichaTecnica::ppDetailBand12BeforePrint,
       &TF_RFichaTecnica::ppDetailBand9BeforePrint, &TF_RFichaTecnica::Q_ImagensEmbalagemSecundaria},
  };
  // Where a built section leaves its results: the sub-report member, the descriptive parts that
  // DimensionaDescritivo resizes, and the photo image and query that TipoFoto reads. The double
  // pointer is needed because the member is still unset at this point.
  struct Destino {
    SubReport** sub;
    Descritivo* descritivo;
    Fotos* fotos;
  };
  const Destino destinos[] = {{&ppSubReportCaracteristicasProduto, &caracteristicas_, &fotosProduto_},
                              {&ppSubReportEmbalagemPrimaria, &primaria_, &fotosPrimaria_},
                              {&ppSubReportEmbalagemSecundaria, &secundaria_, &fotosSecundaria_}};
  // The bound comes from secoes alone, so a new section also needs its row in destinos.
  for (std::size_t i = 0; i < std::size(secoes); ++i) {
    *destinos[i].sub = BuildSecao(ficha, secoes[i], topo, *destinos[i].descritivo, *destinos[i].fotos);
    // The strips start at 64, 70 and 76 mm, which leaves 82 for the revisions.
    topo += kFaixa + kEspaco;
  }
  BuildRevisao(ficha, topo);

  // The footer reads the people's names from the main query rather than from Q_Produto.
  Band& fim = *produto.footer;
  Em(fim).Rotulo("lblElaboracao", "Elaboração:", 0, 3, 20);
  Em(fim).Campo("txtElaboracao", kPrincipal, "NOME_USUARIO_PD", 20, 3, 75);
  Em(fim).Rotulo("lblAprovadoPor", "Aprovado por:", 100, 3, 22);
  Em(fim).Campo("txtAprovadoPor", kPrincipal, "NOME_USUARIO_APROVA", 122, 3, 75);
  fim.Add<Rule>("lnElaboracao").box = QRectF(0, 1, kLarguraFicha, 0);
}

// Two vertical rules at 43 and 153 mm split the frame into logo, title and a column of four small
// boxes. The logo is only placed here; LogoEUsuario loads it when the report starts printing.
void TF_RFichaTecnica::BuildCabecalho(Band& cabecalho) {
  cabecalho.Add<report::banded::Frame>("shpCabecalho").box = QRectF(0, 0, kLarguraFicha, 34);
  ppImageLogo = &cabecalho.Add<report::banded::Image>("ppImageLogo");
  ppImageLogo->box = QRectF(2, 2, 40, 30);
  ppImageLogo->fit = report::banded::ImageFit::KeepAspect;
  Label& titulo = Em(cabecalho).Rotulo("lblTitulo", "FICHA TÉCNICA DE CORTES \"IN NATURA\"", 44, 13, 108, true, 12);
  titulo.alignment = Qt::AlignHCenter | Qt::AlignTop;
  // The 12 point title does not fit the usual 4.5 mm line box.
  titulo.box.setHeight(7);
  for (const double x : {43.0, 153.0}) {
    auto& divisa = cabecalho.Add<Rule>(QString("lnCabecalho%1").arg(x), Qt::Vertical);
    divisa.box = QRectF(x, 0, 0, 34);
  }
  const Cabecalho campos[] = {{"DATA DE EMISSÃO", "DATA_EMISSAO"},
                              {"DATA DA REVISÃO", "DATA_REVISAO"},
                              {"NÚMERO DA REVISÃO", "NUMERO_REVISAO"},
                              {"PÁGINAS", ""}};
  // Each box takes 8.5 mm: captions sit at 0.5, 9, 17.5 and 26, and the last value ends at 26 +
  // 3.5 + 4.5 = 34, the bottom of the frame.
  double y = 0.5;
  for (const Cabecalho& campo : campos) {
    Em(cabecalho).Rotulo(QString("lbl") + campo.caption, campo.caption, 155, y, 42, true, 6);
    if (*campo.field) {
      DataText& valor = Em(cabecalho).Campo(QString("txt") + campo.field, kPrincipal, campo.field, 155, y + 3.5, 42);
      valor.displayFormat = "dd/mm/yyyy";
    } else {
      auto& paginas = cabecalho.Add<SystemData>("sysPaginas", SystemVariable::PageOfPages);
      paginas.format = "%1 de %2";
      paginas.box = QRectF(155, y + 3.5, 42, kLinhaFicha);
      paginas.font.pointSize = kFonte;
    }
    y += 8.5;
  }
}

void TF_RFichaTecnica::BuildProduto(Band& ficha) {
  // This region and the language list are both designed at the top of the sheet, as PreparaLayout
  // shows one or the other. The details region is then chained below the list, and the list below
  // this region.
  ppRegionProduto = &ficha.Add<Region>("ppRegionProduto");
  ppRegionProduto->box = QRectF(0, 0, kLarguraFicha, 12);
  ppRegionProduto->frame = FrameEdges::All();
  Em(*ppRegionProduto).Rotulo("lblDescricaoTipo", "Descrição de Tipo:", 2, 1.5, 32);
  Em(*ppRegionProduto).Campo("txtDescricaoTipo", kDadosProduto, "DESCRICAO_MINISTERIO", 34, 1.5, kLarguraFicha - 36);
  Em(*ppRegionProduto).Rotulo("lblDescricaoIndustrial", "Descrição Industrial", 2, 6.5, 32);
  Em(*ppRegionProduto).Campo("txtDescricaoIndustrial", kDadosProduto, "DESCRICAO", 34, 6.5, kLarguraFicha - 36);

  ppSubReportIdiomas = &Em(ficha).Lista("ppSubReportIdiomas", kIdioma, 0, 0, kLarguraFicha, 12);
  ppSubReportIdiomas->shiftBelow = "ppRegionProduto";
  ppSubReportIdiomas->frame = FrameEdges::All();
  Band& idioma = ppSubReportIdiomas->AddBand(BandKind::Detail, "ppDetailBandIdioma", 5);
  Em(idioma).Campo("txtNomeColuna", kIdioma, "NOME_COLUNA", 2, 0.5, 40).font.bold = true;
  Em(idioma).Campo("txtDescricaoIdioma", kIdioma, "DESCRICAO_MINISTERIO", 44, 0.5, kLarguraFicha - 46);

  auto& detalhes = ficha.Add<Region>("ppRegionDetalhesProduto");
  // Six lines of 4.5 mm starting at 1 mm end exactly at 28, so another row needs a taller region.
  detalhes.box = QRectF(0, 14, kLarguraFicha, 28);
  detalhes.shiftBelow = "ppSubReportIdiomas";
  detalhes.frame = FrameEdges::All();
  const int porColuna = static_cast<int>(std::size(kDetalhes)) / 2;
  for (int i = 0; i < static_cast<int>(std::size(kDetalhes)); ++i) {
    // The ninth entry, index 8, goes to the right column at x = 98.65 + 1 = 99.65 and to row 8 % 6
    // = 2, at y = 10. Its value starts 42 mm further right, after the caption.
    const double x = i < porColuna ? 2 : kLarguraFicha / 2 + 1;
    const double y = 1 + (i % porColuna) * kLinhaFicha;
    Em(detalhes).Rotulo(QString("lbl") + kDetalhes[i].field, kDetalhes[i].caption, x, y, 42);
    Em(detalhes).Campo(QString("txt") + kDetalhes[i].field, kDadosProduto, kDetalhes[i].field, x + 42, y,
                       kLarguraFicha / 2 - 45);
  }
}

void TF_RFichaTecnica::BuildPadroes(Band& ficha) {
  RegionPadraoProduto = &ficha.Add<Region>("RegionPadraoProduto");
  RegionPadraoProduto->box = QRectF(0, 44, kLarguraFicha, 12);
  RegionPadraoProduto->shiftBelow = "ppRegionDetalhesProduto";
  RegionPadraoProduto->frame = FrameEdges::All();
  // The name also serves as the stem for the title, band and text names, which keeps the two
  // halves distinct.
  const struct {
    const char* titulo;
    const char* pipeline;
    const char* nome;
  } padroes[] = {{"CARACTERÍSTICAS DA QUALIDADE", kQualidade, "ppSubReportQualidade"},
                 {"PADRÃO MICROBIOLÓGICO", kMicrobiologico, "ppSubReportMicrobiologico"}};
  double x = 0;
  for (const auto& padrao : padroes) {
    // Each list takes half the sheet, and x moves on by that half after the first one.
    const double largura = kLarguraFicha / 2;
    Label& titulo = Em(*RegionPadraoProduto).Rotulo(QString("lbl") + padrao.nome, padrao.titulo, x, 1, largura);
    titulo.alignment = Qt::AlignHCenter | Qt::AlignTop;
    SubReport& lista = Em(*RegionPadraoProduto).Lista(padrao.nome, padrao.pipeline, x, 6, largura, 4);
    Band& linha = lista.AddBand(BandKind::Detail, QString(padrao.nome) + "Detalhe", kLinhaFicha);
    // Positions here are relative to the list, not the sheet. Of its 98.65 mm the description
    // takes 59.19, and the reference runs from 62.19 to 96.65, leaving 2 mm before the edge.
    Em(linha).Campo(QString("txtDescricao") + padrao.nome, padrao.pipeline, "DESCRICAO", 2, 0, largura * 0.6);
    Em(linha).Campo(QString("txtReferencia") + padrao.nome, padrao.pipeline, "REFERENCIA", largura * 0.6 + 3, 0,
                    largura * 0.4 - 5);
    x += largura;
  }
  // Drawn at the region's designed height of 12 mm on the line between the two lists.
  RegionPadraoProduto->Add<Rule>("lnPadroes", Qt::Vertical).box = QRectF(kLarguraFicha / 2, 0, 0, 12);
}

// One record carries two nutrients side by side, in fields ending in _1 and _2, so each printed
// row fills both halves of the table. The headings go in the title band, the values in the detail
// band and the notes in the summary band, after the last row.
void TF_RFichaTecnica::BuildNutricao(Band& ficha) {
  ppSubReportTabelaNutricional = &Em(ficha).Lista("ppSubReportTabelaNutricional", kNutricional, 0, 58, kLarguraFicha, kFaixa);
  ppSubReportTabelaNutricional->shiftBelow = "RegionPadraoProduto";
  ppSubReportTabelaNutricional->frame = FrameEdges::All();
  Band& titulo = ppSubReportTabelaNutricional->AddBand(BandKind::Title, "ppTitleBandNutricional", 11);
  Label& cabecalho = Em(titulo).Rotulo("lblInformacaoNutricional",
                                       "INFORMAÇÃO NUTRICIONAL - PORÇÃO DE 100G (1/2 PRATO FUNDO)", 0, 1, kLarguraFicha);
  cabecalho.alignment = Qt::AlignHCenter | Qt::AlignTop;
  Band& linha = ppSubReportTabelaNutricional->AddBand(BandKind::Detail, "ppDetailBandNutricional", kLinhaFicha);
  const double grupo = kLarguraFicha / 2;
  for (int lado = 1; lado <= 2; ++lado) {
    // Offset of the half: 0 for the first side and 98.65 mm for the second. Headings and values
    // use the same offsets and widths from it and are right-aligned, so a column moved in one band
    // has to be moved in the other.
    const double x = (lado - 1) * grupo;
    Label& quantidade = Em(titulo).Rotulo(QString("lblQuantidadePorcao%1").arg(lado), "Quantidade por porção",
                                          x + 52, 6, 30);
    quantidade.alignment = Qt::AlignRight | Qt::AlignTop;
    Em(titulo).Rotulo(QString("lblVD%1").arg(lado), "%VD**", x + 84, 6, 13).alignment = Qt::AlignRight | Qt::AlignTop;
    const QString sufixo = QString::number(lado);
    Em(linha).Campo("txtDescricao" + sufixo, kNutricional, ("DESCRICAO_" + sufixo).toLatin1().constData(), x + 2, 0,
                    50);
    DataText& valor = Em(linha).Campo("txtQuantidade" + sufixo, kNutricional,
                                      ("QUANTIDADE_" + sufixo).toLatin1().constData(), x + 52, 0, 30);
    valor.alignment = Qt::AlignRight | Qt::AlignTop;
    valor.displayFormat = "#,0.0";
    DataText& diario = Em(linha).Campo("txtPercentualDiario" + sufixo, kNutricional,
                                       ("PERCENTUAL_DIARIO_" + sufixo).toLatin1().constData(), x + 84, 0, 13);
    diario.alignment = Qt::AlignRight | Qt::AlignTop;
  }
  titulo.Add<Rule>("lnNutricional").box = QRectF(0, 10.5, kLarguraFicha, 0);
  linha.Add<Rule>("lnGrupos", Qt::Vertical).box = QRectF(grupo, 0, 0, kLinhaFicha);
  Band& notas = ppSubReportTabelaNutricional->AddBand(BandKind::Summary, "ppSummaryBandNutricional", 11);
  notas.Add<Rule>("lnNotas").box = QRectF(0, 0.5, kLarguraFicha, 0);
  Label& dieta = Em(notas).Rotulo("lblValoresDiarios",
                                  "** Valores Diários com base em uma dieta de 2.000 kcal ou 8.400 kJ. Seus valores "
                                  "diários podem ser maiores ou menores dependendo de suas necessidades energéticas.",
                                  2, 1, kLarguraFicha - 4, false, 6.5);
  // The note does not fit on one line, so it wraps in a 6 mm box; the next label starts at 7,
  // directly under it.
  dieta.wordWrap = true;
  dieta.box.setHeight(6);
  Em(notas).Rotulo("lblNaoEstabelecidos", "** Não estabelecidos", 2, 7, 60, false, 6.5);
}

// Builds one section from its description and fills descritivo and imagens with pointers to the
// items that change at print time. The heights given here are starting values: the section's
// handler sets the real ones from each product's text.
SubReport* TF_RFichaTecnica::BuildSecao(Band& ficha, const Secao& secao, double topo, Descritivo& descritivo,
                                        Fotos& imagens) {
  SubReport& sub = Em(ficha).Lista(secao.nome, "", 0, topo, kLarguraFicha, kFaixa);
  sub.shiftBelow = secao.predecessor;
  Band& banda = sub.AddBand(BandKind::Detail, secao.banda, 0);
  // The handler is copied into the lambda because secao lives in an array local to BuildRelatorio,
  // which no longer exists when the report prints.
  banda.beforePrint = [this, regra = secao.regra](Band&) { (this->*regra)(); };
  Label& titulo = Em(banda).Rotulo(QString("lblTitulo") + secao.nome, secao.titulo, 0, 1, kLarguraFicha, true, 8.5);
  titulo.alignment = Qt::AlignHCenter | Qt::AlignTop;
  banda.Add<Rule>(QString("lnTitulo") + secao.nome).box = QRectF(0, 5.5, kLarguraFicha, 0);
  descritivo.campo = secao.campo;
  descritivo.moldura = &banda.Add<report::banded::Frame>(QString("shp") + secao.nome);
  // The text box sits 1 mm inside the frame at the top and sides. Only the heights change later,
  // so the frame's top of 7 mm is the base from which DimensionaDescritivo places what follows.
  descritivo.moldura->box = QRectF(0, 7, kLarguraFicha, 6.5);
  descritivo.texto = &Em(banda).Campo(QString("txt") + secao.campo, kDadosProduto, secao.campo, 1, 8, kLarguraFicha - 2);
  descritivo.texto->wordWrap = true;
  descritivo.texto->font.pointSize = 7;
  double proximo = 17;
  // Without a materials pipeline descritivo.materiais is left untouched and the photos start at 17
  // mm. With one, the list takes that place and the photos start at 17 + 8 + 2 = 27.
  if (*secao.materiais) {
    descritivo.materiais = &Em(banda).Lista(QString("ppSubReportMateriais") + secao.nome, secao.materiais, 0, proximo,
                                            kLarguraFicha, 8);
    descritivo.materiais->frame = FrameEdges::All();
    // The column headings are in the title band, so they come before the list's rows rather than
    // with each of them.
    Band& colunas = descritivo.materiais->AddBand(BandKind::Title, QString("ppTitleBandMateriais") + secao.nome, 5);
    Em(colunas).Rotulo(QString("lblCodigo") + secao.nome, "CÓDIGO", 2, 0.5, 30);
    Em(colunas).Rotulo(QString("lblDescricaoMaterial") + secao.nome, "DESCRIÇÃO", 34, 0.5, 120);
    colunas.Add<Rule>(QString("lnMateriais") + secao.nome).box = QRectF(0, 5, kLarguraFicha, 0);
    Band& material = descritivo.materiais->AddBand(BandKind::Detail, QString("ppDetailBandMateriais") + secao.nome,
                                                   kLinhaFicha);
    Em(material).Campo(QString("txtCodigoMaterial") + secao.nome, secao.materiais, "CODIGO_MATERIAL", 2, 0, 30);
    Em(material).Campo(QString("txtNomeMaterial") + secao.nome, secao.materiais, "NOME", 34, 0, kLarguraFicha - 36);
    proximo += 8 + kEspaco;
  }
  descritivo.fotos = &Em(banda).Lista(QString("ppSubReportFotos") + secao.nome, secao.fotos, 0, proximo, kLarguraFicha, 10);
  Band& cabecalhoFotos = descritivo.fotos->AddBand(BandKind::Title, QString("ppTitleBandFotos") + secao.nome, 6);
  Em(cabecalhoFotos).Rotulo(QString("lblFotos") + secao.nome, secao.tituloFotos, 0, 1, 40);
  Band& foto = descritivo.fotos->AddBand(BandKind::Detail, secao.bandaFotos, 38);
  // Sets the picture type from the current photo's file name before the image prints, and is
  // copied by value like the section's own handler.
  foto.beforePrint = [this, regra = secao.regraFotos](Band&) { (this->*regra)(); };
  imagens.imagem = &foto.Add<report::banded::Image>(QString("ppImage") + secao.nome);
  imagens.imagem->box = QRectF(2, 1, 54, 36);
  imagens.imagem->fit = report::banded::ImageFit::KeepAspect;
  imagens.imagem->pipeline = secao.fotos;
  imagens.imagem->field = "ARQUIVO";
  // A starting value only; TipoFoto replaces it before each photo.
  imagens.imagem->pictureType = "PNG";
  // This must be the query registered under the pipeline in secao.fotos. TipoFoto takes the file
  // name from it while the image takes its data from the pipeline, and both have to be on the same
  // photo.
  imagens.query = &(this->*secao.consultaFotos);
  Em(foto).Campo(QString("txtDescricaoFoto") + secao.nome, secao.fotos, "DESCRICAO", 60, 1, kLarguraFicha - 62);
  return &sub;
}

// The vertical rules at 0, 25 and 197.3 mm bound two columns, and the texts at 1 and 26 mm sit 1
// mm inside them. The title band repeats the same text positions to stay aligned with the rows.
void TF_RFichaTecnica::BuildRevisao(Band& ficha, double topo) {
  ppSubReportRevisao = &Em(ficha).Lista("ppSubReportRevisao", kDadosRevisao, 0, topo, kLarguraFicha, kFaixa);
  ppSubReportRevisao->shiftBelow = "ppSubReportEmbalagemSecundaria";
  Band& titulo = ppSubReportRevisao->AddBand(BandKind::Title, "ppTitleBandRevisao", 5);
  Em(titulo).Rotulo("lblRevisao", "REVISÃO", 1, 0.5, 23).alignment = Qt::AlignHCenter | Qt::AlignTop;
  Em(titulo).Rotulo("lblDescricaoRevisao", "DESCRIÇÃO", 26, 0.5, kLarguraFicha - 27);
  titulo.Add<report::banded::Frame>("shpTituloRevisao").box = QRectF(0, 0, kLarguraFicha, 5);
  Band& linha = ppSubReportRevisao->AddBand(BandKind::Detail, "ppDetailBand15", 5);
  linha.beforePrint = [this](Band&) { ppDetailBand15BeforePrint(); };
  DataText& numero = Em(linha).Campo("txtNumeroRevisao", kDadosRevisao, "NUMERO_REVISAO", 1, 0.5, 23);
  numero.alignment = Qt::AlignHCenter | Qt::AlignTop;
  // Kept in a member because the band's handler gives it a new height for each revision.
  txtRevisao_ = &Em(linha).Campo("txtDescritivoRevisao", kDadosRevisao, "DESCRITIVO", 26, 0.5, kLarguraFicha - 27);
  txtRevisao_->wordWrap = true;
  for (const double x : {0.0, 25.0, kLarguraFicha}) {
    auto& vertical = linha.Add<Rule>(QString("lnRevisao%1").arg(x), Qt::Vertical);
    vertical.box = QRectF(x, 0, 0, 5);
    // Collected so that the handler can stretch all the column rules with the text.
    linhasRevisao_.push_back(&vertical);
  }
  // Designed at the bottom of the 5 mm band; the handler moves it below the text of each revision.
  linhaBaseRevisao_ = &linha.Add<Rule>("lnBaseRevisao");
  linhaBaseRevisao_->box = QRectF(0, 5, kLarguraFicha, 0);
}

// The report and the label pointer are parameters, so the footer is not bound to one report; the
// caller chooses which member receives the user label.
void TF_RFichaTecnica::BuildRodape(report::banded::Report& report, Label*& usuario) {
  Band& rodape = report.AddBand(BandKind::PageFooter, "ppFooterBand1", 8);
  rodape.Add<Rule>("lnRodape").box = QRectF(0, 1, kLarguraFicha, 0);
  Em(rodape).Rotulo("lblTolvarin", "TOLVARIN Software", 0, 2, 40);
  // The caption is only a start: LogoEUsuario writes the full text with the user's name before the
  // report prints.
  usuario = &Em(rodape).Rotulo("lblUsuario", "Usuário: ", 50, 2, 60, false);
  Em(rodape).Rotulo("lblEmissao", "Emissão:", 115, 2, 14);
  auto& emissao = rodape.Add<SystemData>("sysEmissao", SystemVariable::DateTime);
  emissao.format = "dd/mm/yyyy hh:nn";
  emissao.box = QRectF(129, 2, 35, kLinhaFicha);
  emissao.font.pointSize = kFonte;
  // In ppRelatorio the product group resets the numbering, so this counts pages within one
  // product.
  auto& pagina = rodape.Add<SystemData>("sysPagina", SystemVariable::PageNumber);
  pagina.caption = "Pag.: ";
  pagina.box = QRectF(167, 2, 30, kLinhaFicha);
  pagina.alignment = Qt::AlignRight | Qt::AlignTop;
  pagina.font.pointSize = kFonte;
  pagina.font.bold = true;
}

}  // namespace duvka::exportorder
