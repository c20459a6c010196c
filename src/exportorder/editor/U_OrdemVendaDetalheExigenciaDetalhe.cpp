/*
 * Lays out the remark's two controls in Body and binds each to its column through the data source
 * passed in, so the dialog opens no dataset itself.
 */
#include "exportorder/editor/U_OrdemVendaDetalheExigenciaDetalhe.h"

#include <QFormLayout>

namespace duvka::exportorder {

TF_OrdemVendaDetalheExigenciaDetalhe::TF_OrdemVendaDetalheExigenciaDetalhe(QWidget* owner,
                                                                           ui::DataSource& DS_MainTable)
    : TF_DetailGrid5(owner) {
  setObjectName("F_OrdemVendaDetalheExigenciaDetalhe");
  setWindowTitle("Detalhes Exigência Ordem de Venda");
  resize(560, 300);
  auto* campos = new QFormLayout;
  campos->setContentsMargins(8, 8, 8, 8);
  DBText1 = new ui::DBText(this, "DBText1");
  DBText1->Bind(&DS_MainTable, "ID_ORDEM_VENDA_EXIGENCIA");
  DBMemo1 = new ui::DBMemo(this, "DBMemo1");
  DBMemo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  DBMemo1->Bind(&DS_MainTable, "OBSERVACAO");
  campos->addRow("Código", DBText1);
  campos->addRow("Observação", DBMemo1);
  Body->addLayout(campos);
  // The code is a DBText, so the memo is the field to type in and comes first.
  FirstTabField = DBMemo1;
}

}  // namespace duvka::exportorder
