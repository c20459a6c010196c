/*
 * Checks two-level grouping in a grid over an in-memory dataset: the group texts, the sums at each
 * level and the tick box that posts itself. LabelGrid fills four labels and sets up the view,
 * whose groups and sums can be read before anything is shown. Tests that look at rows call Show()
 * first, and after expanding or collapsing they call Refresh() so that the table holds the new
 * rows when Rows() turns them into text.
 */
#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include "platform/dataset/FloatText.h"
#include "platform/dataset/MemDataSet.h"
#include "platform/ui/dataaware/DataSource.h"
#include "platform/ui/grid/Grid.h"
#include "platform/ui/grid/ViewModel.h"
#include "platform/ui/grid/ViewTable.h"
#include "ui/UiTest.h"

namespace duvka::ui::test {
namespace {

using dataset::FieldType;
using dataset::Variant;

// The labels produced for an order, grouped by production line and then by
// production date, as the production tab shows them.
struct LabelGrid : QWidget {
  LabelGrid() {
    // AppendRecord below fills the fields by position, so its values must keep this order.
    Q_EtqOv.FieldDefs = {{"LINHA_PRODUCAO", FieldType::String, 40}, {"DATA_PRODUCAO", FieldType::String, 10},
                         {"SELECIONADO", FieldType::Integer},       {"NUMERO_CAIXA", FieldType::Integer},
                         {"PECAS", FieldType::Integer},             {"PESO_LIQUIDO", FieldType::Float}};
    Q_EtqOv.CreateDataSet();
    const auto label = [&](const char* line, const char* date, int box, int pieces, double weight) {
      Q_EtqOv.AppendRecord({Variant::Text(line), Variant::Text(date), Variant::Integer(0), Variant::Integer(box),
                            Variant::Integer(pieces), Variant::Float(weight)});
    };
    // Pieces add up to 10 + 12 + 8 + 1500 = 1530 and weights to 24.5 + 25.25 + 19 + 1200.125 =
    // 1268.875, the totals the tests expect.
    label("1 - DESOSSA", "02/05/2024", 5001, 10, 24.5);
    label("1 - DESOSSA", "02/05/2024", 5002, 12, 25.25);
    label("1 - DESOSSA", "03/05/2024", 5003, 8, 19);
    label("2 - MIUDOS", "02/05/2024", 6001, 1500, 1200.125);
    Q_EtqOv.First();

    auto* layout = new QVBoxLayout(this);
    cxGrdEtiquetas = new Grid(this);
    layout->addWidget(cxGrdEtiquetas);
    DbtvEtiquetas = cxGrdEtiquetas->AddView("DbtvEtiquetas", &DS_EtqOv);
    DbtvEtiquetas->OptionsView.Footer = true;
    DbtvEtiquetas->OptionsView.GroupFooters = true;
    ViewColumn* tick = DbtvEtiquetas->AddColumn("DbtvEtiquetasSELECIONADO", "SELECIONADO", "...");
    tick->Properties.Kind = EditorKind::CheckBox;
    tick->Properties.ImmediatePost = true;
    tick->SetWidth(30);
    DbtvEtiquetas->AddColumn("DbtvEtiquetasNUMERO_CAIXA", "NUMERO_CAIXA", "N° Etiqueta")->SetEditing(false);
    DbtvEtiquetas->AddColumn("DbtvEtiquetasPECAS", "PECAS", "Peças")->SetEditing(false);
    DbtvEtiquetas->AddColumn("DbtvEtiquetasPESO_LIQUIDO", "PESO_LIQUIDO", "Peso Líq.")->SetEditing(false);
    DbtvEtiquetas->Column(3)->Properties.DisplayFormat = ",0.000";
    // Group index 0 is the outer level and 1 the inner. The date is a string field, so it is
    // grouped as text.
    DbtvEtiquetas->AddColumn("DbtvEtiquetasLINHA_PRODUCAO", "LINHA_PRODUCAO", "Linha Produção")->SetGroupIndex(0);
    DbtvEtiquetas->AddColumn("DbtvEtiquetasDATA_PRODUCAO", "DATA_PRODUCAO", "Data Produção")->SetGroupIndex(1);
    // Position keeps its default, which puts the count into the group row's own text, while the
    // two sums added after it ask for the group footer. The order of adding gives the indexes read
    // later: count 0, pieces 1, weight 2.
    SummaryItem count;
    count.FieldName = "NUMERO_CAIXA";
    count.Kind = SummaryKind::Count;
    count.Format = ",0";
    count.OnGetText = [](const Variant& value, QString& text) {
      text = "Etiquetas -> " + QString::fromStdString(dataset::FormatFloat(",0", value.AsFloat()));
    };
    DbtvEtiquetas->AddGroupSummary(count);
    DbtvEtiquetas->AddGroupSummary({"PECAS", SummaryKind::Sum, ",0", SummaryPosition::GroupFooter, {}});
    DbtvEtiquetas->AddGroupSummary({"PESO_LIQUIDO", SummaryKind::Sum, ",0.000", SummaryPosition::GroupFooter, {}});
    DbtvEtiquetas->AddFooterSummary("PECAS", SummaryKind::Sum, ",0");
    DbtvEtiquetas->AddFooterSummary("PESO_LIQUIDO", SummaryKind::Sum, ",0.000");
    resize(520, 420);
  }

  dataset::MemDataSet Q_EtqOv{"Q_EtqOv"};
  DataSource DS_EtqOv{&Q_EtqOv};
  Grid* cxGrdEtiquetas;
  GridView* DbtvEtiquetas;
};

class GridGroupingTest : public UiTest {
 protected:
  // Kept out of SetUp because one test needs the form hidden. A failed ASSERT here ends this
  // helper, not the calling test.
  void Show() {
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QApplication::processEvents();
    form.cxGrdEtiquetas->Refresh();
  }
  // The first column's text of each row (group rows: their text).
  QStringList Rows() {
    ViewTable* table = form.cxGrdEtiquetas->RootTable();
    QStringList texts;
    for (int row = 0; row < table->model()->rowCount(); ++row) {
      // `texts` follows the view's columns: 1 is the box number, and 2 and 3 are the pieces and
      // weight, summed in a footer row.
      const ModelRow* shown = table->Rows()->At(row);
      switch (shown->kind) {
        case RowKind::Group: texts << shown->text.trimmed(); break;
        case RowKind::GroupFooter: texts << "footer " + shown->texts.mid(2, 2).join(" "); break;
        default: texts << shown->texts.value(1);
      }
    }
    return texts;
  }

  LabelGrid form;
};

TEST_F(GridGroupingTest, TheSumsAndGroupsAreReadyBeforeTheGridIsShown) {
  ASSERT_FALSE(form.isVisible());
  EXPECT_DOUBLE_EQ(form.DbtvEtiquetas->FooterSummaryValue(0).AsFloat(), 1530);
  EXPECT_EQ(form.DbtvEtiquetas->FooterSummaryText(1), "1.268,875");
  const std::vector<GridGroup> groups = form.DbtvEtiquetas->Groups();
  QStringList texts;
  for (const GridGroup& group : groups)
    texts << QString::number(group.Level) + " " + group.Text + " " +
                 QString::fromStdString(group.Summaries[1].AsText());
  // Each outer group comes before its inner ones. The last number is the raw value of summary 1,
  // hence 1500 without a thousands separator; the 30 is 22 + 8.
  EXPECT_EQ(texts, QStringList({"0 Linha Produção : 1 - DESOSSA (Etiquetas -> 3) 30",
                                "1 Data Produção : 02/05/2024 (Etiquetas -> 2) 22",
                                "1 Data Produção : 03/05/2024 (Etiquetas -> 1) 8",
                                "0 Linha Produção : 2 - MIUDOS (Etiquetas -> 1) 1500",
                                "1 Data Produção : 02/05/2024 (Etiquetas -> 1) 1500"}));

  // The new label has no date or weight, and its 20 pieces take the total from 1530 to 1550 with
  // the form still hidden.
  form.Q_EtqOv.Append();
  form.Q_EtqOv.FieldByName("LINHA_PRODUCAO").SetAsString("2 - MIUDOS");
  form.Q_EtqOv.FieldByName("PECAS").SetAsInteger(20);
  form.Q_EtqOv.Post();
  EXPECT_DOUBLE_EQ(form.DbtvEtiquetas->FooterSummaryValue(0).AsFloat(), 1550) << "read again at once";
}

TEST_F(GridGroupingTest, GroupRowsShowTheirReplacedTextAndExpandedGroupsTheirFooters) {
  Show();
  EXPECT_EQ(Rows(), QStringList({"Linha Produção : 1 - DESOSSA (Etiquetas -> 3)",
                                 "Linha Produção : 2 - MIUDOS (Etiquetas -> 1)"}))
      << "groups start collapsed";
  form.DbtvEtiquetas->FullExpand();
  form.cxGrdEtiquetas->Refresh();
  // A date's footer closes it before the next date, and the line's footer follows its last date:
  // 22 + 8 = 30 and 49,750 + 19,000 = 68,750. MIUDOS has a single date, so the same sums appear
  // twice.
  EXPECT_EQ(Rows(), QStringList({"Linha Produção : 1 - DESOSSA (Etiquetas -> 3)",
                                 "Data Produção : 02/05/2024 (Etiquetas -> 2)", "5001", "5002", "footer 22 49,750",
                                 "Data Produção : 03/05/2024 (Etiquetas -> 1)", "5003", "footer 8 19,000",
                                 "footer 30 68,750", "Linha Produção : 2 - MIUDOS (Etiquetas -> 1)",
                                 "Data Produção : 02/05/2024 (Etiquetas -> 1)", "6001", "footer 1.500 1.200,125",
                                 "footer 1.500 1.200,125"}));
  ViewTable* table = form.cxGrdEtiquetas->RootTable();
  // The table numbers its columns one higher than the view: the pieces, view column 2, are 3 here,
  // and LINHA_PRODUCAO, view column 4, is 5.
  EXPECT_EQ(table->FooterText(3), "1.530");
  EXPECT_TRUE(table->isColumnHidden(5)) << "grouping columns are hidden";

  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(0, 1)).center());
  form.cxGrdEtiquetas->Refresh();
  // Two rows are enough to compare: the second line stays expanded, so its own rows still follow.
  EXPECT_EQ(Rows().mid(0, 2), QStringList({"Linha Produção : 1 - DESOSSA (Etiquetas -> 3)",
                                           "Linha Produção : 2 - MIUDOS (Etiquetas -> 1)"}))
      << "a click on a group row collapses it";
}

TEST_F(GridGroupingTest, ATickPostsAtOnceAndRunsTheEditValueChangedHandler) {
  QStringList heard;
  // Reads the dataset, so the "=1" expected below shows that the field already holds the new value
  // when the handler runs.
  form.DbtvEtiquetas->Column(0)->OnEditValueChanged = [&](ViewColumn& column) {
    heard << column.objectName() + "=" +
                 QString::fromStdString(form.Q_EtqOv.FieldByName(column.FieldName().toStdString()).AsString());
  };
  Show();
  form.DbtvEtiquetas->FullExpand();
  form.cxGrdEtiquetas->Refresh();
  ViewTable* table = form.cxGrdEtiquetas->RootTable();
  // Group rows shift the records, so the row is looked up by bookmark: record 1, box 5002, sits at
  // row 3, after two group rows and box 5001.
  const int row = table->RowOf(form.DbtvEtiquetas->Record(1).Bookmark());
  table->setFocus();
  table->setCurrentIndex(table->model()->index(row, 1));
  QTest::keyClick(table, Qt::Key_Space);
  EXPECT_EQ(heard, QStringList{"DbtvEtiquetasSELECIONADO=1"});
  // Space alone is enough to change and post the value, because the column has ImmediatePost set.
  EXPECT_EQ(form.Q_EtqOv.State(), dataset::DataSetState::Browse);
  EXPECT_EQ(form.DbtvEtiquetas->Record(1).Value("SELECIONADO").AsInteger(), 1);
}

}  // namespace
}  // namespace duvka::ui::test
