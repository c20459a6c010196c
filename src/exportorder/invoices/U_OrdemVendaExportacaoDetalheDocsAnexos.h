#pragma once
// "Documentos Anexos": one file attached to an export order, with its
// remark, on the current row of the editor's qryDocsAnexos. A new row takes
// its file with "Anexar Documento" (any type): the file's name goes into the
// row, and the row and the file's content are written at once, in one
// transaction, before the user saves; an existing attachment keeps its file
// and may have its remark changed.
#include "forms/base/C_DetailGrid5.h"
#include "forms/print/OpenDialog.h"
#include "platform/sql/Value.h"
#include "ui_U_OrdemVendaExportacaoDetalheDocsAnexos.h"

namespace duvka::exportorder {

class TF_OrdemVendaExportacaoDetalhe;

class TF_OrdemVendaExportacaoDetalheDocsAnexos : public forms::TF_DetailGrid5,
                                                 public Ui::OrdemVendaExportacaoDetalheDocsAnexos {
 public:
  explicit TF_OrdemVendaExportacaoDetalheDocsAnexos(TF_OrdemVendaExportacaoDetalhe& editor);

  void FormShow();
  void btnAnexarDocumentoClick();
  // Saves the row with `anexo` as its content and keeps it in editing. When
  // the content cannot be written nothing is stored: the error is shown and
  // the row stays in the screen without a file.
  void GravaAnexo(const sql::Bytes& anexo);

  forms::OpenDialog opdDocAnexo{this};

 private:
  TF_OrdemVendaExportacaoDetalhe& editor_;
};

}  // namespace duvka::exportorder
