/*
 * Runs a modal search over a statement the caller has already put in Query. Showing the form binds
 * the word as a LIKE pattern and opens the query; the search button binds and opens it again, and
 * a title click rewrites the order clause in the statement text. Open copies the current row's
 * fields into Results before it closes the query, so GetResults still answers afterwards.
 */
#include "forms/base/C_PesquisaGlobal.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <utility>

#include "forms/base/SearchStatement.h"
#include "forms/base/WordSearch.h"
#include "platform/dataset/Errors.h"
#include "platform/ui/application/Dialogs.h"

namespace duvka::forms {
namespace {

QRadioButton* Mode(QWidget* parent, const char* name, const char* caption, const char* hint) {
  auto* radio = new QRadioButton(caption, parent);
  radio->setObjectName(name);
  radio->setToolTip(hint);
  return radio;
}

// The statement in its three parts: before "where", the condition, and the
// order clause (each empty when missing); found case-insensitively.
struct StatementParts {
  std::string before;
  std::string condition;
  bool hasCondition = false;
};

// Cuts at the first "where" and the first "order by". For "select a from t where b = 1 order by
// a", before is "select a from t " and condition is "b = 1"; the old order clause is not kept, as
// the caller writes a new one.
StatementParts Split(std::string text) {
  if (!text.empty() && text.back() == '\n') text.pop_back();
  const std::string lower = QString::fromStdString(text).toLower().toStdString();
  const std::size_t where = lower.find("where");
  const std::size_t orderBy = lower.find("order by");
  StatementParts parts;
  parts.before = text.substr(0, std::min(where, orderBy));
  if (where == std::string::npos) return parts;
  // Skips the five letters of "where" and one separator; the limit keeps substr in range when the
  // text ends right after the word.
  const std::size_t start = std::min(where + 6, text.size());
  const std::size_t end = orderBy != std::string::npos && orderBy > start ? orderBy : text.size();
  parts.condition = QString::fromStdString(text.substr(start, end - start)).trimmed().toStdString();
  parts.hasCondition = orderBy == std::string::npos || orderBy > where;
  return parts;
}

}  // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* owner, sql::Connection* dataBase)
    : SearchDialogForm(owner, dataBase, {"ToolBar1", "ToolButton1", 76, "&Pesquisar"}) {
  setObjectName("F_PesquisaGlobal");
  resize(426, 336);
  ToolBar1 = toolBar_.Bar;
  ToolButton1 = divider_;
  BuildSearchBar();
  SearchButton = B_Pesquisa;
  DBGrid1->OnTitleClick = [this](int column) { DBGrid1TitleClick(column); };
  PopupMenu2 = new ui::PopupMenu(this, "PopupMenu2");
  // Enter in the search bar comes here and so presses the search button.
  Pesquisar2 = PopupMenu2->AddItem("Pesquisar2", "&Localizar", Qt::Key_Return, [this] { Pesquisar2Click(); });
  PopupMenu2->AttachTo(Panel1);
  OnShow = [this] { FormShow(); };
}

// The word with its button, and under them the three modes.
void TF_PesquisaGlobal::BuildSearchBar() {
  auto* rows = new QVBoxLayout(Panel1);
  auto* top = new QHBoxLayout;
  // FormShow clears this text before the parameter is bound, so a shown dialog starts with an
  // empty word.
  Word_Search = new QLineEdit("%", Panel1);
  Word_Search->setObjectName("Word_Search");
  B_Pesquisa = new ui::SpeedButton(Panel1, "B_Pesquisa", "&Pesquisar");
  B_Pesquisa->OnClick([this] { B_PesquisaClick(); });
  top->addWidget(Word_Search);
  top->addWidget(B_Pesquisa);
  rows->addLayout(top);
  auto* modes = new QHBoxLayout;
  Label1 = new QLabel("Modo de Pesquisa:", Panel1);
  Label1->setObjectName("Label1");
  RadioButton1 = Mode(Panel1, "RadioButton1", "Conteúdo", "Considera o conteúdo do campo para executar a pesquisa");
  // The radio buttons share Panel1 as parent, so Qt keeps one checked at a time. FormShow does not
  // reset them: the mode last chosen holds for the next Open.
  RadioButton1->setChecked(true);
  RadioButton2 = Mode(Panel1, "RadioButton2", "Iniciado por", "Considera o início do campo para executar a pesquisa");
  RadioButton3 = Mode(Panel1, "RadioButton3", "Finalizado por", "Considera o final do campo para executar a pesquisa");
  for (QWidget* item : std::initializer_list<QWidget*>{Label1, RadioButton1, RadioButton2, RadioButton3})
    modes->addWidget(item);
  modes->addStretch();
  rows->addLayout(modes);
}

dataset::Variant TF_PesquisaGlobal::Open() {
  Query.SetConnection(&Session());
  dataset::Variant result;
  // A search the server refused leaves the query closed: nothing is chosen.
  if (ShowModal() == ui::mrOk && Query.Active()) {
    // Replaced only when a row is chosen; after a cancel, GetResults still gives the earlier row.
    Results.clear();
    for (int index = 0; index < Query.FieldCount(); ++index) Results.push_back(Query.Fields(index).Value());
    // ResultField counts from 1, so 1 reads Fields(0).
    result = Query.Fields(ResultField - 1).Value();
  }
  Query.Close();
  return result;
}

// An index of 0, one past the last field, or any index before the first choice gives a default
// Variant.
dataset::Variant TF_PesquisaGlobal::GetResults(int index) const {
  return index >= 1 && index <= static_cast<int>(Results.size()) ? Results[index - 1] : dataset::Variant();
}

void TF_PesquisaGlobal::FormShow() {
  Pesquisar1->setEnabled(WordSearch);
  Word_Search->clear();
  Panel1->setVisible(WordSearch);
  // Without WordSearch the statement need not have the parameter, so nothing is bound and the
  // query just opens.
  if (WordSearch) {
    Word_Search->setFocus();
    BindWordSearch();
  }
  Reopen();
}

// The text " ana " goes to LikePattern as "ANA". RadioButton1 is not tested, because Containing is
// what remains when neither of the others is checked.
void TF_PesquisaGlobal::BindWordSearch() {
  const std::string text = Word_Search->text().toUpper().trimmed().toStdString();
  const LikeMode mode = RadioButton2->isChecked()   ? LikeMode::StartingWith
                        : RadioButton3->isChecked() ? LikeMode::EndingWith
                                                    : LikeMode::Containing;
  Query.ParamByName(kWordSearchParameter).SetAsString(LikePattern(mode, text));
}

// Closes first so that the statement runs again with the value just bound; callers must bind
// before calling it.
void TF_PesquisaGlobal::Reopen() {
  Query.Close();
  Query.Open();
}

void TF_PesquisaGlobal::B_PesquisaClick() {
  BindWordSearch();
  Reopen();
}

void TF_PesquisaGlobal::DBGrid1TitleClick(int column) { OrdenaPorColuna(DBGrid1, column); }

// The whole statement becomes one line ordered by the column, the condition
// kept; a second click on the same title turns the order round. A statement
// that no longer runs is put back and reopened.
void TF_PesquisaGlobal::OrdenaPorColuna(ui::DBGrid* grid, int column) {
  // The order goes into the SQL text, so a grid on another kind of dataset, or on none, is left as
  // it is.
  auto* query = dynamic_cast<dataset::Query*>(grid->Model()->DataSet());
  if (!query) return;
  // Names and values are saved before the statement changes; putBack sets them again by name and
  // skips a name the statement does not have.
  std::vector<std::pair<std::string, dataset::Variant>> kept;
  for (int index = 0; index < query->Params().Count(); ++index)
    kept.emplace_back(query->Params()[index].Name(), query->Params()[index].Value());
  const auto putBack = [&] {
    for (const auto& [name, value] : kept)
      if (dataset::Param* param = query->Params().FindParam(name)) param->SetValue(value);
  };
  const std::string previous = query->SQL.Text();
  const std::string quoted = QuotedColumn(grid->Column(column).FieldName.toStdString());
  // Only the clause this method writes, marker comment included, counts as ascending. The first
  // click on a title gives ASC, the second finds that clause and gives DESC, the third no longer
  // finds it and gives ASC again.
  const bool ascending = QString::fromStdString(previous).contains(
      QString::fromStdString(" order by " + quoted + " ASC /* ORDER ASC */"), Qt::CaseInsensitive);
  const StatementParts parts = Split(previous);
  query->SQL.SetText(parts.before + (parts.hasCondition ? " where " + parts.condition : "") + " order by " + quoted +
                     (ascending ? " DESC /* ORDER DESC */" : " ASC /* ORDER ASC */"));
  putBack();
  try {
    query->Close();
    query->Open();
  } catch (const std::exception&) {
    ui::MessageDlg("Erro no filtro!", ui::mtError, {ui::mbOK});
    query->SQL.SetText(previous);
    putBack();
    query->Close();
    query->Open();
    // Comes after the old rows are back, and ends the event there; the user has already seen the
    // message.
    dataset::Abort();
  }
}

void TF_PesquisaGlobal::Pesquisar2Click() {
  B_Pesquisa->Click();
  if (isVisible()) DBGrid1->setFocus();
}

}  // namespace duvka::forms
