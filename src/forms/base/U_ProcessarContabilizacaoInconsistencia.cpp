#include "forms/base/U_ProcessarContabilizacaoInconsistencia.h"

#include <QString>

#include "data/U_DUVKA.h"
#include "data/U_DataModule_Library.h"
#include "platform/dataset/DateTimeText.h"

namespace duvka::forms {

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* owner)
    : TF_Single_Form5(owner),
      Q_Inconsistencia(&data::DatabaseSession(data::kDataBaseAlias), "Q_Inconsistencia"),
      DS_Inconsistencia(&Q_Inconsistencia) {
  setObjectName("F_ProcessarContabilizacaoInconsistencia");
  setWindowTitle("Inconsistências Contábeis");
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  resize(760, 420);
  ToolButton1 = toolBar_.AddDivider("ToolButton1");
  B_Imprime = new ui::SpeedButton(ToolBar1, "B_Imprime", "&Imprime", "Imprimir o relatório");
  B_Imprime->setEnabled(false);
  AddToToolBar(B_Imprime);
  Q_Inconsistencia.SQL.Add("SELECT I.*, SUBSTR(I.DESCRICAO_ERRO, 1, 250) ERRO");
  Q_Inconsistencia.SQL.Add("FROM DUVKA_FIS.INCONSISTENCIA_CONTABILIZACAO I");
  Q_Inconsistencia.SQL.Add("ORDER BY I.DATA, I.ESPECIE");
  cxGrid1 = new ui::DBGrid(this, "cxGrid1");
  cxGrid1->SetReadOnly(true);
  cxGrid1->SetDataSource(&DS_Inconsistencia);
  std::vector<ui::GridColumn> columns(4);
  const char* const fields[][2] = {{"DATA", "Data"}, {"ESPECIE", "Espécie"}, {"DESCRICAO", "Documento"}, {"ERRO", "Descrição"}};
  for (int index = 0; index < 4; ++index) {
    columns[index].FieldName = fields[index][0];
    columns[index].Title = fields[index][1];
  }
  columns[0].Footer = ui::FooterKind::Count;
  columns[0].FooterFormat = "Total:,0";
  cxGrid1->SetColumns(columns);
  Body->addWidget(cxGrid1);
  Q_Inconsistencia.Open();
  OnShow = [this] { FormShow(); };
  FormCreate();
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate() {
  sEmpresaContabil =
      QString::fromStdString(data::U_DUVKA::NomeEmpresa(data::U_DUVKA::EmpresaAtual().AsFloat())).toUpper().toStdString();
  sPeriodoContabil = dataset::FormatDateTime("dd/mm/yyyy", data::U_DUVKA::DataServidor()) + " a " +
                     dataset::FormatDateTime("dd/mm/yyyy", data::U_DUVKA::DataServidor());
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow() { TF_Single_Form5::FormShow(); }

}  // namespace duvka::forms
