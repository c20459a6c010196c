#pragma once
// "Ficha Técnica": the technical sheet of a product in up to five layouts,
// one run per ticked layout, previewed or printed. The commercial, export,
// factory and R&D layouts are variants of one report (ppRelatorio) whose
// sections are shown, hidden and placed below one another per layout; the
// fiscal layout is a report of its own (ppReportFiscal). One run prints the
// chosen product and every product this session lists under key 1 of the
// keyed IN-list table, each once, ordered by product code, each from page 1.
//
// Callers (the order item editor, the order print) create it without owner,
// set `edtProduto` and run `edtProdutoExit`, tick the layout boxes and run
// `B_VisualizaClick` with `B_Visualiza` (preview) or `B_Imprime` (print)
// as sender, then release it.
#include <QCheckBox>
#include <memory>
#include <vector>

#include "forms/print/C_Print_Form5.h"
#include "platform/dataset/Query.h"
#include "platform/report/banded/DataSetCursor.h"
#include "platform/report/banded/GraphicPrintables.h"
#include "platform/report/banded/Region.h"
#include "platform/report/banded/Report.h"
#include "platform/report/banded/SubReport.h"
#include "platform/report/banded/TextPrintables.h"
#include "ui_U_RFichaTecnica.h"

namespace duvka::exportorder {

enum class TLayoutType { ltComercial, ltExportacao, ltFabrica, ltPD, ltFiscal };

class TF_RFichaTecnica : public forms::TF_Print_Form5, public Ui::RFichaTecnica {
 public:
  explicit TF_RFichaTecnica(QWidget* owner = nullptr);
  ~TF_RFichaTecnica() override;

  void FormCreate();
  void habilitaPesquisaProduto(bool ativar);
  void btnProdutoClick();
  void edtProdutoKeyDown(int& Key);
  void edtProdutoExit();
  void B_VisualizaClick(QObject* Sender);
  void ppGroupHeaderBand1BeforePrint();
  void PreparaLayout(const QString& codigo);
  void ppRelatorioBeforePrint();
  void ppReportFiscalBeforePrint();
  void ppDetailBand7BeforePrint();
  void ppDetailBand8BeforePrint();
  void ppDetailBand9BeforePrint();
  void ppDetailBand10BeforePrint();
  void ppDetailBand11BeforePrint();
  void ppDetailBand12BeforePrint();
  void ppDetailBand15BeforePrint();
  void ppDetailBand16BeforePrint();
  void ppDetailBand17BeforePrint();
  // The height in inches of `pTexto` printed `pTamanhoLinha` characters a
  // line, `pAlturaLinha` inches a line: each of its lines counts the printed
  // lines it fills (an empty line none).
  static double retornaTamanhoMemo(const QString& pTexto, int pTamanhoLinha, double pAlturaLinha);
  // The picture type a photo file's name stands for ("MetaFile" for any
  // extension the sheet does not name).
  static QString TipoImagem(const QString& nomeArquivo);

  // SEQUENCIAL_PRODUTO of the chosen product; 0 when none.
  dataset::Variant vSequencialProduto = dataset::Variant::Integer(0);
  // The code of the layout being produced ("C", "E", "F", "P", "I").
  QString tipoRelatorio;

  // Each query before the reports that read it.
  dataset::Query Q_ProdutoPrincipal;
  dataset::Query Q_Produto;
  dataset::Query Q_DescricaoIdiomas;
  dataset::Query Q_PadraoQualidade;
  dataset::Query Q_PadraoMicrobiologico;
  dataset::Query Q_InformacaoNutricional;
  dataset::Query Q_ImagensProduto;
  dataset::Query Q_ImagensEmbalagemPrimaria;
  dataset::Query Q_ImagensEmbalagemSecundaria;
  dataset::Query Q_EmbalagemPrimaria;
  dataset::Query Q_EmbalagemSecundaria;
  dataset::Query Q_Revisao;
  dataset::Query Q_ProdutoFiscal;
  dataset::Query Q_ProdutoFiscalLog;

  report::banded::Report ppRelatorio;
  report::banded::Report ppReportFiscal;

  // The printables the layouts and band rules change.
  report::banded::Image* ppImageLogo = nullptr;
  report::banded::Image* ppImageLogoFiscal = nullptr;
  report::banded::Label* lblUsuario = nullptr;
  report::banded::Label* lblUsuarioFiscal = nullptr;
  report::banded::Region* ppRegionProduto = nullptr;
  report::banded::Region* RegionPadraoProduto = nullptr;
  report::banded::SubReport* ppSubReportIdiomas = nullptr;
  report::banded::SubReport* ppSubReportTabelaNutricional = nullptr;
  report::banded::SubReport* ppSubReportCaracteristicasProduto = nullptr;
  report::banded::SubReport* ppSubReportEmbalagemPrimaria = nullptr;
  report::banded::SubReport* ppSubReportEmbalagemSecundaria = nullptr;
  report::banded::SubReport* ppSubReportRevisao = nullptr;

 private:
  // One descriptive text of a section: its text and frame, the materials
  // list that follows it (none for the characteristics) and the photos.
  struct Descritivo {
    const char* campo = "";
    report::banded::DataText* texto = nullptr;
    report::banded::Frame* moldura = nullptr;
    report::banded::SubReport* materiais = nullptr;
    report::banded::SubReport* fotos = nullptr;
  };
  // The photos of a section: the picture and its pipeline.
  struct Fotos {
    report::banded::Image* imagem = nullptr;
    dataset::Query* query = nullptr;
  };

  void BuildForm();
  void SetStatements();
  void BuildRelatorio();
  void BuildCabecalho(report::banded::Band& cabecalho);
  void BuildProduto(report::banded::Band& ficha);
  void BuildPadroes(report::banded::Band& ficha);
  void BuildNutricao(report::banded::Band& ficha);
  // A section with a heading, a framed descriptive text, optionally a
  // materials list, and photos; returns its sub-report.
  struct Secao;
  report::banded::SubReport* BuildSecao(report::banded::Band& ficha, const Secao& secao, double topo,
                                        Descritivo& descritivo, Fotos& imagens);
  void BuildRevisao(report::banded::Band& ficha, double topo);
  void BuildRodape(report::banded::Report& report, report::banded::Label*& usuario);
  void BuildFiscal();
  // The band rule of a descriptive text (Algorithms of the band rules).
  void DimensionaDescritivo(const Descritivo& descritivo);
  void TipoFoto(const Fotos& fotos);
  void LogoEUsuario(report::banded::Image* logo, report::banded::Label* usuario, bool& logoCarregado);
  // Shows `report` in the preview or prints it, by the sender.
  void Executa(QObject* Sender, report::banded::Report& report);

  std::vector<std::unique_ptr<report::banded::DataSetCursor>> cursors_;
  Descritivo caracteristicas_, primaria_, secundaria_;
  Fotos fotosProduto_, fotosPrimaria_, fotosSecundaria_;
  report::banded::DataText* txtRevisao_ = nullptr;
  std::vector<report::banded::Rule*> linhasRevisao_;
  report::banded::Rule* linhaBaseRevisao_ = nullptr;
  report::banded::DataText* txtAlteracao_ = nullptr;
  bool logoCarregado_ = false;
  bool logoFiscalCarregado_ = false;
};

}  // namespace duvka::exportorder
