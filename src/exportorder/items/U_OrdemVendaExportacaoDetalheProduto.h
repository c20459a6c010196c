#pragma once
// The item form of the export order editor ("Detalhes do Produto"): one item
// of the editor's Q_Produto, every control bound to its DS_Produto. The
// editor creates it once and opens it with NovoRegistro or AlteraRegistro;
// saving is the base form's, the item's checks the editor's.
//
// A new item that gets its product takes the product's export template
// (packaging, labels, layouts, label image, label file, technical sheet,
// dates); the template's label file content is written into the item by the
// editor once the item is posted (gravaArquivoEtiqueta, qryTemplateExp). A
// label file loaded here is written into the item at once. The label image
// and file are opened from the editor's document folder under their own
// names with the desktop's application.
#include <QLabel>
#include <QWidget>
#include <string>

#include "forms/base/C_DetailGrid5.h"
#include "forms/print/OpenDialog.h"
#include "platform/dataset/Query.h"
#include "ui_U_OrdemVendaExportacaoDetalheProduto.h"

namespace duvka::exportorder {

// A product code that names no product, refused by the item form and by the
// editor's item grid alike.
inline constexpr const char* kProdutoInvalido = "Produto inválido ou não cadastrado.";

class TF_OrdemVendaExportacaoDetalhe;

class TF_OrdemVendaExportacaoDetalheProduto : public forms::TF_DetailGrid5,
                                              public Ui::OrdemVendaExportacaoDetalheProduto {
 public:
  explicit TF_OrdemVendaExportacaoDetalheProduto(TF_OrdemVendaExportacaoDetalhe& editor);

  void FormShow();
  // The product.
  void SpeedButton1Click();
  void DBEdit1KeyDown(int& Key);
  void DBEdit1Exit();
  void CarregaTemplateExportacao(double Codigo);
  // The totals, when a quantity or a price is left.
  void DBEdit3Exit();
  void DBEdit4Exit();
  void DBEdit5Exit();
  void DBEdit2Exit();
  void DBCheckBox1Click();
  // The label layouts, the label image and the technical sheet.
  void btnEtqTesteiraClick();
  void dbedtEtqTesteiraKeyDown(int& Key);
  void dbedtEtqTesteiraExit();
  void btnEtqInternaClick();
  void dbedtEtqInternaKeyDown(int& Key);
  void dbedtEtqInternaExit();
  void btnImagEtiquetaClick();
  void dbedtImagEtiquetaKeyDown(int& Key);
  void dbedtImagEtiquetaExit();
  void btnFichaTecnicaClick();
  void DBEdit17KeyDown(int& Key);
  void DBEdit17Exit();
  // The label image, and the label file's load, view and remove.
  void SpeedButton5Click();
  void SpeedButton2Click();
  void SpeedButton3Click();
  void SpeedButton4Click();
  // "Visualizar Ficha Técnica" and its link look.
  void lblNomeDocumentoClick();
  void lblNomeDocumentoMouseEnter();
  void lblNomeDocumentoMouseLeave();
  void lblNomeDocumentoMouseDown();
  void lblNomeDocumentoMouseUp();

  // The product code whose template was loaded last; 0 when shown.
  double codigoProdutoAntes = 0;
  bool vAtivaCadProdutoSuprimento = false;
  // The item took its label file from the template: the editor copies the
  // content from qryTemplateExp when the item is posted.
  bool gravaArquivoEtiqueta = false;

  dataset::Query Q_Nome;
  dataset::Query Q_ArquivoEtiqueta;
  dataset::Query Q_ArquivoImagem;
  dataset::Query qryTemplateExp;
  forms::OpenDialog OpenDialog1{this};
  forms::OpenDialog OpenDialog2{this};
  forms::OpenDialog OpenDialog3{this};

 private:
  void ConnectHandlers();
  dataset::Field& Campo(const char* name) const;
  // The search of a lookup: the code focused, the choice written into
  // `field` and the exit handler run.
  void Pesquisa(QWidget* edit, const char* sql, int resultField, const char* field,
                void (TF_OrdemVendaExportacaoDetalheProduto::*exit)());
  // View and remove of the label file follow the item's file name.
  void HabilitaBotoesArquivo();
  // Runs `consulta` for the item's `chave`; its file (name and content
  // columns) is written into the editor's document folder and opened with
  // the desktop's application.
  void AbreArquivo(dataset::Query& consulta, const char* chave, const char* campoNome, const char* campoConteudo);
  void PintaLink(const QColor& cor);

  TF_OrdemVendaExportacaoDetalhe& editor_;
};

}  // namespace duvka::exportorder
