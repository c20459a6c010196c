// What changes between the layouts of the technical sheet and as its bands
// print: the sections shown and the data opened per layout, the descriptive
// texts sized to their lines, the photos' picture types, the logo and user.
#include <QFileInfo>
#include <QStringList>
#include <array>

#include "data/U_DUVKA.h"
#include "exportorder/items/U_RFichaTecnica.h"

namespace duvka::exportorder {
namespace {

// Lengths below are in inches and are multiplied by kPolegada where used, because boxes are in
// millimetres: one text line is 0.1667 * 25.4 = 4.23 mm.
constexpr double kPolegada = 25.4;
constexpr double kAlturaLinha = 0.1667;
constexpr int kCaracteresLinha = 150;
constexpr double kFolgaMoldura = 0.0937;
constexpr double kEspacoProximo = 0.15;
constexpr double kFolgaLinhasRevisao = 0.06;
constexpr double kFolgaBaseRevisao = 0.05;

// The sections of the four variants, in the order "C", "E", "F", "P".
struct Variante {
  const char* codigo;
  bool regiaoProduto;
  bool idiomas;
  bool nutricao;
  bool caracteristicasAbaixoDaNutricao;  // else below the standards region
  bool materiais;
  bool revisoes;
};

// Codes match exactly, case included. Where idiomas is true the product region is off, so the two
// can share the top of the sheet.
constexpr std::array<Variante, 4> kVariantes{{
    {"C", true, false, true, true, false, false},
    {"E", false, true, false, false, false, false},
    {"F", true, false, true, true, true, false},
    {"P", true, false, true, true, true, true},
}};

// Photo files by extension, compared in upper case.
constexpr std::array<std::pair<const char*, const char*>, 6> kTiposImagem{{
    {".BMP", "Bitmap"},
    {".GIF", "GIF"},
    {".ICO", "Icon"},
    {".JPEG", "JPEG"},
    {".JPG", "JPEG"},
    {".PNG", "PNG"},
}};

// Closing first makes Open run the query again with the new parameter value.
void Reabre(dataset::Query& query, const char* parametro, const dataset::Variant& valor) {
  query.Close();
  query.ParamByName(parametro).SetValue(valor);
  query.Open();
}

// The height in millimetres of a descriptive text.
double AlturaTexto(const QString& texto) {
  return TF_RFichaTecnica::retornaTamanhoMemo(texto, kCaracteresLinha, kAlturaLinha) * kPolegada;
}

}  // namespace

// A line length that counts nothing gives one line.
double TF_RFichaTecnica::retornaTamanhoMemo(const QString& pTexto, int pTamanhoLinha, double pAlturaLinha) {
  if (pTamanhoLinha <= 0) return pAlturaLinha;
  long linhas = 0;
  // Each paragraph is rounded up to whole lines: 320 characters at 150 a line give (320 + 149) /
  // 150 = 3. Turning "\r\n" into "\n" first keeps the carriage return from counting, which would
  // push a full 150-character line to two.
  for (const QString& linha : QString(pTexto).replace("\r\n", "\n").split('\n'))
    linhas += (linha.size() + pTamanhoLinha - 1) / pTamanhoLinha;
  return static_cast<double>(linhas) * pAlturaLinha;
}

QString TF_RFichaTecnica::TipoImagem(const QString& nomeArquivo) {
  // Only the part after the last dot counts, so "a.b.jpg" gives ".JPG" and "JPEG". A name without
  // an extension gives ".", matches no entry and falls through to "MetaFile".
  const QString extensao = "." + QFileInfo(nomeArquivo).suffix().toUpper();
  for (const auto& [sufixo, tipo] : kTiposImagem)
    if (extensao == sufixo) return tipo;
  return "MetaFile";
}

// Tied to the group header so that the detail queries are reopened for each product before its
// sections print.
void TF_RFichaTecnica::ppGroupHeaderBand1BeforePrint() { PreparaLayout(tipoRelatorio); }

void TF_RFichaTecnica::PreparaLayout(const QString& codigo) {
  // Everything is closed first, so a section whose query this layout does not reopen cannot show
  // the previous product's rows.
  for (dataset::Query* detalhe :
       {&Q_DescricaoIdiomas, &Q_PadraoQualidade, &Q_PadraoMicrobiologico, &Q_InformacaoNutricional, &Q_ImagensProduto,
        &Q_ImagensEmbalagemPrimaria, &Q_ImagensEmbalagemSecundaria, &Q_EmbalagemPrimaria, &Q_EmbalagemSecundaria,
        &Q_Revisao})
    detalhe->Close();
  Q_Produto.Close();
  Q_Produto.ParamByName("CODIGO_EMPRESA").SetValue(data::U_DUVKA::EmpresaAtual());
  // The key comes from the main query's current record, so Q_Produto follows the product whose
  // group is starting.
  Q_Produto.ParamByName("SEQUENCIAL_PRODUTO").SetValue(Q_ProdutoPrincipal.FieldByName("SEQUENCIAL_PRODUTO").Value());
  Q_Produto.Open();
  const auto variante = std::find_if(kVariantes.begin(), kVariantes.end(),
                                     [&codigo](const Variante& v) { return codigo == v.codigo; });
  // With a code outside the table the detail queries stay closed and the sections keep the
  // visibility they already had.
  if (variante == kVariantes.end()) return;

  ppRegionProduto->visible = variante->regiaoProduto;
  ppSubReportIdiomas->visible = variante->idiomas;
  if (variante->idiomas) ppSubReportIdiomas->box.moveTop(0);
  ppSubReportTabelaNutricional->visible = variante->nutricao;
  // A layout without the nutrition table hangs the characteristics on the standards region
  // instead, the section printed just above.
  ppSubReportCaracteristicasProduto->shiftBelow =
      variante->caracteristicasAbaixoDaNutricao ? "ppSubReportTabelaNutricional" : "RegionPadraoProduto";
  for (Descritivo* secao : {&primaria_, &secundaria_}) {
    secao->materiais->visible = variante->materiais;
    // Drops the anchor a previous product may have left; it is set again below only if this
    // product has materials.
    secao->fotos->shiftBelow.clear();
  }
  ppSubReportRevisao->visible = variante->revisoes;

  const dataset::Variant produto = Q_Produto.FieldByName("SEQUENCIAL_PRODUTO").Value();
  Reabre(Q_PadraoMicrobiologico, "SEQUENCIAL_PRODUTO", produto);
  if (variante->idiomas) Reabre(Q_DescricaoIdiomas, "SEQUENCIAL_PRODUTO", produto);
  Reabre(Q_PadraoQualidade, "SEQUENCIAL_PRODUTO", produto);
  if (variante->nutricao) Reabre(Q_InformacaoNutricional, "SEQUENCIAL_PRODUTO", produto);
  for (dataset::Query* fotos : {&Q_ImagensProduto, &Q_ImagensEmbalagemPrimaria, &Q_ImagensEmbalagemSecundaria})
    Reabre(*fotos, "SEQUENCIAL_PRODUTO", produto);
  if (variante->materiais) {
    // Materials are looked up by the technical sheet's id, unlike the other details, which use the
    // product's sequence number.
    const dataset::Variant ficha = Q_Produto.FieldByName("ID_FICHA_TECNICA").Value();
    const std::pair<dataset::Query*, Descritivo*> listas[] = {{&Q_EmbalagemPrimaria, &primaria_},
                                                              {&Q_EmbalagemSecundaria, &secundaria_}};
    for (const auto& [materiais, secao] : listas) {
      Reabre(*materiais, "ID_FICHA_TECNICA", ficha);
      // Photos are anchored to the materials list only when it has rows.
      if (!materiais->IsEmpty()) secao->fotos->shiftBelow = secao->materiais->name;
    }
  }
  if (variante->revisoes) Reabre(Q_Revisao, "SEQUENCIAL_PRODUTO", produto);
}

// The flag is raised before loading, so a missing or failing logo is tried once and leaves an
// empty picture instead of stopping the report. Each report passes its own image and flag. The
// user caption is rewritten on every call.
void TF_RFichaTecnica::LogoEUsuario(report::banded::Image* logo, report::banded::Label* usuario, bool& logoCarregado) {
  if (!logoCarregado && logo->visible) {
    logoCarregado = true;
    try {
      const std::optional<QImage> logotipo = data::U_DUVKA::LogotipoEmpresa();
      logo->picture = logotipo ? *logotipo : QImage();
    } catch (const std::exception&) {
      logo->picture = QImage();
    }
  }
  usuario->caption = "Usuário: " + QString::fromStdString(data::U_DUVKA::UsuarioBanco());
}

void TF_RFichaTecnica::ppRelatorioBeforePrint() { LogoEUsuario(ppImageLogo, lblUsuario, logoCarregado_); }

void TF_RFichaTecnica::ppReportFiscalBeforePrint() {
  LogoEUsuario(ppImageLogoFiscal, lblUsuarioFiscal, logoFiscalCarregado_);
}

// Runs before each photo band, since the files of one product may differ in type.
void TF_RFichaTecnica::TipoFoto(const Fotos& fotos) {
  fotos.imagem->pictureType = TipoImagem(QString::fromStdString(fotos.query->FieldByName("NOME_ARQUIVO").AsString()));
}

void TF_RFichaTecnica::ppDetailBand7BeforePrint() { TipoFoto(fotosProduto_); }
void TF_RFichaTecnica::ppDetailBand8BeforePrint() { TipoFoto(fotosPrimaria_); }
void TF_RFichaTecnica::ppDetailBand9BeforePrint() { TipoFoto(fotosSecundaria_); }

// The next item (the materials list when it shows, else the photos) goes
// to the frame's top when the text is empty, else under the frame; what is
// placed after it moves with it.
void TF_RFichaTecnica::DimensionaDescritivo(const Descritivo& descritivo) {
  const QString texto = QString::fromStdString(Q_Produto.FieldByName(descritivo.campo).AsString());
  // The characteristics have no materials list, hence the null check before its visibility is
  // read.
  report::banded::Printable* proximo =
      descritivo.materiais && descritivo.materiais->visible ? descritivo.materiais : descritivo.fotos;
  // As built, the frame starts at 7 mm. A three-line text is 12.70 mm high, the frame 15.08, and
  // the next item goes to 7 + 15.08 + 3.81 = 25.89.
  double topo = descritivo.moldura->box.top();
  const bool vazio = texto.isEmpty();
  descritivo.texto->visible = !vazio;
  descritivo.moldura->visible = !vazio;
  if (!vazio) {
    const double altura = AlturaTexto(texto);
    descritivo.texto->box.setHeight(altura);
    descritivo.moldura->box.setHeight(altura + kFolgaMoldura * kPolegada);
    topo += descritivo.moldura->box.height() + kEspacoProximo * kPolegada;
  }
  // Measured before the move. The next item gets an absolute position, and photos below a
  // materials list shift by the same difference, so their gap to it is kept and nothing
  // accumulates from one product to the next.
  const double deslocamento = topo - proximo->box.top();
  proximo->box.moveTop(topo);
  if (proximo != descritivo.fotos) descritivo.fotos->box.translate(0, deslocamento);
}

void TF_RFichaTecnica::ppDetailBand10BeforePrint() { DimensionaDescritivo(caracteristicas_); }
void TF_RFichaTecnica::ppDetailBand11BeforePrint() { DimensionaDescritivo(primaria_); }
void TF_RFichaTecnica::ppDetailBand12BeforePrint() { DimensionaDescritivo(secundaria_); }

void TF_RFichaTecnica::ppDetailBand15BeforePrint() {
  const double altura = AlturaTexto(QString::fromStdString(Q_Revisao.FieldByName("DESCRITIVO").AsString()));
  txtRevisao_->box.setHeight(altura);
  for (report::banded::Rule* linha : linhasRevisao_) linha->box.setHeight(altura + kFolgaLinhasRevisao * kPolegada);
  // Subtracting the rule's own height puts its bottom edge at the target. One line of text
  // starting at 0.5 mm gives 0.5 + 4.23 + 1.27 = 6.00 mm.
  linhaBaseRevisao_->box.moveTop(txtRevisao_->box.top() + altura + kFolgaBaseRevisao * kPolegada -
                                 linhaBaseRevisao_->box.height());
}

void TF_RFichaTecnica::ppDetailBand17BeforePrint() {
  txtAlteracao_->box.setHeight(
      AlturaTexto(QString::fromStdString(Q_ProdutoFiscalLog.FieldByName("DESCRITIVO").AsString())));
}

}  // namespace duvka::exportorder
