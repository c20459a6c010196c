/*
 * Shared steps of the editing screens, in two groups. The dataset steps reopen queries, look
 * values up and save cached changes, confirming them only after the database work has succeeded.
 * The control steps set colours and locks and react to focus changes. Handlers given by a screen
 * run through dataset::DispatchEvent when the focus moves, and they stay attached to the control
 * they watch, so a screen attaches them once.
 */
#include "exportorder/EditorSupport.h"

#include <QApplication>
#include <QFocusEvent>
#include <QSignalBlocker>
#include <utility>

#include "data/U_DUVKA.h"
#include "data/U_DataModule_Library.h"
#include "forms/base/RecordProtocol.h"
#include "platform/dataset/EventDispatch.h"
#include "platform/dataset/SaveWith.h"
#include "platform/dataset/Transaction.h"
#include "platform/ui/application/Dialogs.h"
#include "platform/ui/application/FocusChange.h"

namespace duvka::exportorder {

bool Editing(const dataset::DataSet& table) {
  return table.State() == dataset::DataSetState::Edit || table.State() == dataset::DataSetState::Insert;
}

bool Vazio(const dataset::Field& field) { return field.IsNull() || field.AsString().empty(); }

bool Vazio(const dataset::Variant& value) { return value.IsNull() || value.AsText().empty(); }

double ValorOuZero(const dataset::Field& field) { return Vazio(field) ? 0 : field.AsFloat(); }

// The query is closed before its parameters change, so that Open runs it again with the new
// values. Parameters not listed are not touched here.
void Reabre(dataset::Query& query, std::initializer_list<std::pair<const char*, dataset::Variant>> params) {
  query.Close();
  for (const auto& [name, value] : params) query.ParamByName(name).SetValue(value);
  query.Open();
}

// The result of ConfereDireito is not used: a missing right stops the deletion only by an
// exception, which comes before the user is asked.
void ExcluiComPergunta(QWidget& editor, dataset::DataSet& table) {
  if (table.IsEmpty()) return;
  forms::ConfereDireito(editor, forms::RecordChange::Delete);
  if (ui::MessageDlg("Deseja excluir registro?", ui::mtConfirmation, {ui::mbYes, ui::mbNo}) == ui::mrYes) table.Delete();
}

// CommitUpdates comes last: when ApplyUpdates or Commit raises, it is skipped and the cached
// changes are not confirmed as saved.
void GravaJa(dataset::Query& query) {
  dataset::Transaction transacao(*query.Connection());
  query.ApplyUpdates();
  transacao.Commit();
  query.CommitUpdates();
}

// `aoLado` runs after ApplyUpdates, so its writes may refer to rows the record has just inserted.
// An exception from either skips CommitUpdates.
void GravaJa(dataset::Query& query, const std::function<void()>& aoLado) {
  dataset::SaveWith(query, nullptr, [&] {
    query.ApplyUpdates();
    aoLado();
  });
  query.CommitUpdates();
}

// The caller owns the open query, which stands on its first row, and must test for nullptr, the
// answer when no row is found.
std::unique_ptr<dataset::Query> Consulta(const char* sql,
                                         std::initializer_list<std::pair<const char*, dataset::Variant>> params) {
  auto query = std::make_unique<dataset::Query>(&data::DatabaseSession());
  query->SQL.SetText(sql);
  Reabre(*query, params);
  if (query->IsEmpty()) return nullptr;
  return query;
}

// A column the row does not have also gives Null, as FindField returns no field instead of
// raising.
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
  // The button pointer is copied into the action because `itens` is gone by the time the user
  // clicks. The buttons themselves must live as long as the menu can be used.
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

namespace {

// The policy is tested by its tab bit: Qt::StrongFocus contains it and passes, Qt::ClickFocus does
// not.
bool Focavel(const QWidget* control) {
  return control->isVisible() && control->isEnabled() && (control->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

// The first control that takes the focus by tab from `from`, forward or
// back, outside `area` when one is given; none when there is no such control.
QWidget* ProximoFocavel(QWidget* from, bool forward, const QWidget* area = nullptr) {
  // Qt's focus chain is a ring, so the walk ends when it is back at `from`, which is itself never
  // a candidate.
  for (QWidget* each = forward ? from->nextInFocusChain() : from->previousInFocusChain(); each != from;
       each = forward ? each->nextInFocusChain() : each->previousInFocusChain())
    if ((!area || (each != area && !area->isAncestorOf(each))) && Focavel(each)) return each;
  return nullptr;
}

}  // namespace

void RecusaEntrada(QWidget* area, std::function<bool()> refused, std::function<void()> refusal) {
  ui::OnFocusChange(area, [area, refused, refusal](QWidget* old, QWidget* now) {
    // Only a crossing from outside into `area` goes on; moves inside it, and the focus leaving it,
    // stop here.
    if (!now || !area->isAncestorOf(now) || (old && (old == area || area->isAncestorOf(old)))) return;
    if (!refused()) return;
    const bool sameWindow = old && old->window() == area->window();
    QWidget* target = nullptr;
    // The direction is worked out from position, not from the focus reason: arriving at the next
    // tab stop after `old` counts as forward, at the one before it as back, even by a click. Any
    // other arrival returns to `old`.
    if (sameWindow && ProximoFocavel(old, true) == now)
      target = ProximoFocavel(now, true, area);
    else if (sameWindow && ProximoFocavel(old, false) == now)
      target = ProximoFocavel(now, false, area);
    else if (sameWindow && Focavel(old))
      target = old;
    // Covers a user who came from another window or from no control, and a search that found
    // nothing: the next tab stop after `area` is taken, if there is one.
    if (!target) target = ProximoFocavel(now, true, area);
    // The focus only passed through `now`: its exit handler does not run.
    ui::DataAware* entered = ui::DataAware::Of(now);
    std::function<void()> exit = entered ? std::exchange(entered->OnExit, nullptr) : nullptr;
    // `target` lies outside `area`, so the focus change made here is not refused in turn. The exit
    // handler is put back before the message is shown.
    if (target) target->setFocus(Qt::OtherFocusReason);
    if (entered) entered->OnExit = exit;
    dataset::DispatchEvent(refusal);
  });
}

void PintaFundo(QWidget* control, QPalette::ColorRole colour) {
  QPalette palette = control->palette();
  palette.setColor(QPalette::Base, QApplication::palette().color(colour));
  control->setPalette(palette);
}

void Colore(QWidget* control, bool habilita) {
  control->setEnabled(habilita);
  PintaFundo(control, habilita ? QPalette::Base : QPalette::Button);
}

// `control` must be data-aware, since the result of DataAware::Of is used without a test.
void Trava(QWidget* control, bool locked, QPalette::ColorRole lockedColour) {
  ui::DataAware::Of(control)->SetReadOnly(locked);
  PintaFundo(control, locked ? lockedColour : QPalette::Base);
}

void MostraAba(ui::PageControl* pages, ui::TabSheet* page) {
  const QSignalBlocker semTroca(pages);
  pages->SetActivePage(page);
}

// textEdited comes only from the user's typing, so the setText below does not call this again, and
// texts set by the program keep their case. setText moves the cursor to the end, hence the
// restore: a letter typed in the middle of a word leaves the cursor right after it.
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
  // The control is the parent, so Qt deletes this object with it and callers need not keep the
  // pointer; eventFilter also relies on the parent being that widget. A second Foco on the same
  // control adds a handler and does not replace the first.
  Foco(QWidget* control, QEvent::Type type, std::function<void()> handler)
      : QObject(control), type_(type), handler_(std::move(handler)) {
    control->installEventFilter(this);
  }
  // Every path returns false, so the control still receives the event; being a filter, the handler
  // runs before the control's own handling.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != type_) return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
    if (type_ == QEvent::FocusIn) {
      dataset::DispatchEvent(handler_);
      return false;
    }
    // An exit follows the focus rule of the data-aware controls' exits.
    auto* control = static_cast<QWidget*>(parent());
    if (!ui::ExitMayRun(control)) return false;
    // Marks the exit as running for as long as the handler does, then receives the outcome,
    // negated from what DispatchEvent returns.
    ui::ExitUnderWay exit(control);
    exit.Ended(!dataset::DispatchEvent(handler_));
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
