#include "exportorder/EditorSupport.h"

#include <QApplication>
#include <QFocusEvent>
#include <QSignalBlocker>
#include <QTimer>

#include "data/U_DUVKA.h"
#include "data/U_DataModule_Library.h"
#include "platform/dataset/EventDispatch.h"
#include "platform/dataset/Transaction.h"
#include "platform/ui/Dialogs.h"

namespace duvka::exportorder {

bool Editing(const dataset::DataSet& table) {
  return table.State() == dataset::DataSetState::Edit || table.State() == dataset::DataSetState::Insert;
}

bool Vazio(const dataset::Field& field) { return field.IsNull() || field.AsString().empty(); }

double ValorOuZero(const dataset::Field& field) { return Vazio(field) ? 0 : field.AsFloat(); }

void Reabre(dataset::Query& query, std::initializer_list<std::pair<const char*, dataset::Variant>> params) {
  query.Close();
  for (const auto& [name, value] : params) query.ParamByName(name).SetValue(value);
  query.Open();
}

void ExcluiComPergunta(dataset::DataSet& table) {
  if (table.IsEmpty()) return;
  if (ui::MessageDlg("Deseja excluir registro?", ui::mtConfirmation, {ui::mbYes, ui::mbNo}) == ui::mrYes) table.Delete();
}

void GravaJa(dataset::Query& query) {
  dataset::Transaction transacao(*query.Connection());
  query.ApplyUpdates();
  transacao.Commit();
  query.CommitUpdates();
}

std::unique_ptr<dataset::Query> Consulta(const char* sql,
                                         std::initializer_list<std::pair<const char*, dataset::Variant>> params) {
  auto query = std::make_unique<dataset::Query>(&data::DatabaseSession());
  query->SQL.SetText(sql);
  Reabre(*query, params);
  if (query->IsEmpty()) return nullptr;
  return query;
}

dataset::Variant Parametro(dataset::DataSet& row, const char* column) {
  if (!row.Active() || row.IsEmpty()) return {};
  dataset::Field* field = row.FindField(column);
  return field ? field->Value() : dataset::Variant();
}

std::string Mascara(dataset::DataSet& row, const char* column) {
  return QString::fromStdString(Parametro(row, column).AsText()).trimmed().toStdString();
}

bool ParteAtiva(const char* tabela, const char* chave, const dataset::Variant& codigo) {
  const dataset::Variant entidade = data::U_DUVKA::BuscaValor(tabela, "id_entidade", chave, "", codigo);
  return !entidade.IsNull() && data::U_DUVKA::EntidadeAtiva(entidade.AsFloat()) != 0;
}

void MenuDosBotoes(ui::PopupMenu* menu, std::initializer_list<ItemBotao> itens) {
  for (const ItemBotao& item : itens)
    menu->AddItem(item.nome, item.titulo, item.atalho, [botao = item.botao] {
      if (botao->isEnabled()) botao->Click();
    });
}

void AjustaColunas(ui::GridView* view) {
  for (int i = 0; i < view->ColumnCount(); ++i) view->Column(i)->ApplyBestFit();
}

void SomaNoGrupoENoRodape(ui::GridView* view, const char* field, const char* format) {
  ui::SummaryItem soma;
  soma.FieldName = field;
  soma.Format = format;
  soma.Position = ui::SummaryPosition::GroupFooter;
  view->AddGroupSummary(soma);
  view->AddFooterSummary(field, ui::SummaryKind::Sum, format);
}

void FocaDepoisDaSaida(QWidget* control) {
  QTimer::singleShot(0, control, [control] {
    QTimer::singleShot(0, control, [control] { data::U_DUVKA::FocaControle(control); });
  });
}

void PintaFundo(QWidget* control, QPalette::ColorRole colour) {
  QPalette palette = control->palette();
  palette.setColor(QPalette::Base, QApplication::palette().color(colour));
  control->setPalette(palette);
}

void Trava(QWidget* control, bool locked, QPalette::ColorRole lockedColour) {
  ui::DataAware::Of(control)->SetReadOnly(locked);
  PintaFundo(control, locked ? lockedColour : QPalette::Base);
}

void MostraAba(ui::PageControl* pages, ui::TabSheet* page) {
  const QSignalBlocker semTroca(pages);
  pages->SetActivePage(page);
}

void Maiusculas(QLineEdit* edit) {
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
    if (text != text.toUpper()) {
      const int cursor = edit->cursorPosition();
      edit->setText(text.toUpper());
      edit->setCursorPosition(cursor);
    }
  });
}

namespace {

// Runs `handler` when `control` takes (FocusIn) or loses (FocusOut) the
// focus by the user's doing, not by a window or a pop-up list.
class Foco : public QObject {
 public:
  Foco(QWidget* control, QEvent::Type type, std::function<void()> handler)
      : QObject(control), type_(type), handler_(std::move(handler)) {
    control->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == type_ && static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
      dataset::DispatchEvent(handler_);
    return false;
  }

 private:
  QEvent::Type type_;
  std::function<void()> handler_;
};

}  // namespace

void AoSair(QWidget* control, std::function<void()> exit) { new Foco(control, QEvent::FocusOut, std::move(exit)); }

void AoEntrar(QWidget* control, std::function<void()> enter) {
  new Foco(control, QEvent::FocusIn, std::move(enter));
}

}  // namespace duvka::exportorder
