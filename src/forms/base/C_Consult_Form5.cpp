/*
 * Extends the toolbar and window settings inherited from TF_Single_Form5 with the query buttons
 * and a print dialog. Only B_Localiza is given a click handler in the constructor; details, print
 * and chart are left for the descendant to connect.
 */
#include "forms/base/C_Consult_Form5.h"

#include "forms/base/TitleOrder.h"

namespace duvka::forms {

TF_Consult_Form5::TF_Consult_Form5(QWidget* owner) : TF_Single_Form5(owner) {
  setObjectName("F_Consult_Form5");
  setWindowTitle("F_Consult_Form5");
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  B_Sair->setToolTip("Fechar a janela");
  ToolButton1 = toolBar_.AddDivider("ToolButton1");
  B_Localiza = new ui::SpeedButton(ToolBar1, "B_Localiza", "&Localizar", "Localiza um registro");
  B_Localiza->OnClick([this] { B_LocalizaClick(); });
  b_detalhe = new ui::SpeedButton(ToolBar1, "b_detalhe", "&Detalhes", "Exibir detalhes do item selecionado");
  b_imprime = new ui::SpeedButton(ToolBar1, "b_imprime", "&Imprime", "Imprimir os dados da consulta");
  b_grafico = new ui::SpeedButton(ToolBar1, "b_grafico", "&Gráfico", "Exibir o gráfico da consulta");
  // Hidden, yet still added to the toolbar below, so a descendant can reveal it without rebuilding
  // the bar.
  b_grafico->setVisible(false);
  for (QWidget* button : {B_Localiza, b_detalhe, b_imprime, b_grafico}) AddToToolBar(button);
  // The dialog works on Printer itself, so settings accepted in it apply to whatever is then
  // printed through that member.
  PrintDialog1 = new QPrintDialog(&Printer, this);
  PrintDialog1->setObjectName("PrintDialog1");
}

void TF_Consult_Form5::B_LocalizaClick() { SetActiveControl(nullptr); }

void TF_Consult_Form5::CliqueTitulo(ui::DBGrid* grid, int column) { OrderGridByTitle(*grid, column, TitleWhere::WhenNoOrderByMarker); }

}  // namespace duvka::forms
