/*
 * Opens an editor for a grid cell and carries what was typed into the table's row model. An editor
 * is stamped with its cell when created and with its opening text when filled. Enter, Tab, a
 * picked choice and a loss of focus then all lead through Finish to Commit, which does the
 * writing. What happened to an editor is kept in properties on the widget, which later events
 * consult to avoid a second write or a second message. Writing can run a message loop, so editor
 * and delegate are checked again after it, and table_ is null once Detach has run.
 */
#include "platform/ui/grid/CellDelegate.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStyle>

#include "platform/dataset/EventDispatch.h"
#include "platform/ui/dataaware/DataSource.h"
#include "platform/ui/dataaware/FieldInput.h"
#include "platform/ui/grid/GridFrame.h"
#include "platform/ui/grid/QuietWalk.h"
#include "platform/ui/grid/ViewModel.h"

namespace duvka::ui {
namespace {

// These properties travel with the editor: its cell, whether it is finished with, the text it
// opened with and the text last refused. A new editor starts without the last two marks of its
// predecessor, because they go with the widget.
constexpr const char* kRow = "duvkaCellRow";
constexpr const char* kColumn = "duvkaCellColumn";
constexpr const char* kCommitted = "duvkaCellCommitted";
constexpr const char* kOpenedWith = "duvkaCellOpenedWith";
constexpr const char* kRefused = "duvkaCellRefused";

// The texts of ListField of a column's list dataset, with its KeyField's.
void ReadList(const ColumnProperties& properties, QStringList& texts, QStringList& keys) {
  // With no open list dataset, or a field that is not found, both lists stay as the caller filled
  // them.
  dataset::DataSet* list = properties.ListSource ? properties.ListSource->DataSet() : nullptr;
  if (!list || !list->Active()) return;
  dataset::Field* shown = list->FindField(properties.ListField.toStdString());
  // Without a KeyField the shown field is its own key. The texts come from DisplayText but the
  // keys from AsString, so a key carries no display formatting.
  dataset::Field* key = properties.KeyField.isEmpty() ? shown : list->FindField(properties.KeyField.toStdString());
  if (!shown || !key) return;
  // The loop moves the list dataset's own cursor, so the walk is declared before First and lives
  // until the last Next.
  QuietWalk walk(*list);
  for (list->First(); !list->Eof(); list->Next()) {
    texts << QString::fromStdString(shown->DisplayText());
    keys << QString::fromStdString(key->AsString());
  }
}

// A pick-list that tells its column before it drops down, and reads its
// items afresh then.
class PickList : public QComboBox {
 public:
  PickList(QWidget* parent, ViewColumn* column) : QComboBox(parent), column_(column) { Fill(); }
  void Fill() {
    // Clearing the items also empties the edit line of an editable box, so what was typed is kept
    // aside and put back at the end.
    const QString typed = currentText();
    clear();
    QStringList texts = column_->Properties.Items;
    // Fixed items serve as their own keys. ReadList then appends to both lists in step, so
    // texts[i] and keys[i] stay a pair: two items and three records give five entries.
    QStringList keys = texts;
    ReadList(column_->Properties, texts, keys);
    for (int i = 0; i < texts.size(); ++i) addItem(texts[i], keys.value(i));
    if (isEditable()) setEditText(typed);
  }
  void showPopup() override {
    // The handler may change the column's items or its list, so it runs before Fill. When its
    // dispatch returns false, the popup does not open and the present items stay.
    if (column_->OnInitPopup && !dataset::DispatchEvent([this] { column_->OnInitPopup(*column_); })) return;
    Fill();
    QComboBox::showPopup();
  }

 private:
  ViewColumn* column_;
};

// The one reading of an editor's value, used for the opening text, the write and the refused text
// alike, so that the three can be compared. A Lookup gives the key of its choice, or an empty text
// with nothing chosen, while a PickList gives the text shown.
QString TextOf(QWidget* editor, const ViewColumn& column) {
  if (auto* combo = qobject_cast<QComboBox*>(editor)) {
    if (column.Properties.Kind == EditorKind::Lookup)
      return combo->currentIndex() < 0 ? QString() : combo->currentData().toString();
    return combo->currentText();
  }
  if (auto* memo = qobject_cast<QPlainTextEdit*>(editor)) return memo->toPlainText();
  if (auto* spin = qobject_cast<QSpinBox*>(editor)) return spin->cleanText();
  auto* line = qobject_cast<QLineEdit*>(editor);
  if (!line) return {};
  QString text = line->text();
  // A date edit left blank still returns the separators of its mask. Without a digit it counts as
  // empty, so clearing a date writes an empty value instead of "//".
  if (column.Properties.Kind == EditorKind::Date && !text.contains(QRegularExpression("[0-9]"))) text.clear();
  return text;
}

}  // namespace

CellDelegate::CellDelegate(QWidget* parent, Table* table) : QStyledItemDelegate(parent), table_(table) {}

QWidget* CellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
  const ViewColumn* found = table_->ColumnAt(index.column());
  // A null editor tells Qt not to open one, as for check boxes and links below.
  if (!found) return nullptr;
  auto* column = const_cast<ViewColumn*>(found);
  QWidget* editor = nullptr;
  switch (column->Properties.Kind) {
    case EditorKind::CheckBox:
    case EditorKind::HyperLink: return nullptr;
    case EditorKind::PickList:
    case EditorKind::Lookup: {
      auto* combo = new PickList(parent, column);
      combo->setEditable(column->Properties.Kind == EditorKind::PickList && column->Properties.AllowTyping);
      // The activated signal comes from a choice by the user and not from setCurrentIndex, so
      // filling the editor in setEditorData does not write it back.
      connect(combo, &QComboBox::activated, combo, [this, combo] {
        GridFrame::Hold hold(table_->View()->OwnerGrid());
        Finish(combo);
      });
      editor = combo;
      break;
    }
    case EditorKind::Memo: editor = new QPlainTextEdit(parent); break;
    case EditorKind::Spin: {
      auto* spin = new QSpinBox(parent);
      spin->setRange(column->Properties.MinValue, column->Properties.MaxValue);
      editor = spin;
      break;
    }
    default: {
      auto* line = new QLineEdit(parent);
      line->setFrame(false);
      // The date mask already limits typing. The other line edits, the Button kind included, are
      // limited by the field behind the column when the view has a dataset.
      if (column->Properties.Kind == EditorKind::Date)
        line->setInputMask("00/00/0000;_");
      else if (const dataset::DataSet* dataSet = table_->View()->DataSet())
        LimitTyping(*line, dataSet->FindField(column->FieldName().toStdString()));
      if (column->Properties.Kind == EditorKind::Button) {
        QAction* search = line->addAction(parent->style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                          QLineEdit::TrailingPosition);
        search->setObjectName("SearchButton");
        search->setEnabled(column->Properties.ButtonEnabled);
        // The line edit is the connection's context, so the connection ends with the editor.
        connect(search, &QAction::triggered, line, [this, column] {
          GridFrame::Hold hold(table_->View()->OwnerGrid());
          if (column->OnButtonClick) dataset::DispatchEvent([column] { column->OnButtonClick(*column); });
        });
      }
      editor = line;
    }
  }
  // Commit, Finish and eventFilter receive just the widget, and find its cell again through these
  // two properties.
  editor->setProperty(kRow, index.row());
  editor->setProperty(kColumn, index.column());
  editor_ = editor;
  return editor;
}

void CellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  const QString text = index.data(Qt::EditRole).toString();
  if (auto* combo = qobject_cast<QComboBox*>(editor)) {
    // The cell's value is looked up as a key first and as a shown text second. With neither found
    // the index is -1, and an editable box still shows the value through setEditText.
    const int found = combo->findData(text);
    combo->setCurrentIndex(found >= 0 ? found : combo->findText(text));
    if (combo->isEditable()) combo->setEditText(text);
  } else if (auto* memo = qobject_cast<QPlainTextEdit*>(editor)) {
    memo->setPlainText(text);
  } else if (auto* spin = qobject_cast<QSpinBox*>(editor)) {
    spin->setValue(text.toInt());
  } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
    line->setText(text);
    line->selectAll();
  }
  // Taken from the filled editor and not from the model, because an editor may alter what it is
  // given. A spin box limited to 100 opens a stored 150 as 100, and leaving it so must not count
  // as a change.
  if (const ViewColumn* column = table_->ColumnAt(index.column())) editor->setProperty(kOpenedWith, TextOf(editor, *column));
}

// Qt commits an editor by itself when the current cell changes under it; a
// value its cell refused is not offered again (nor its message shown twice).
void CellDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex&) const {
  if (editor->property(kCommitted).toBool() || HoldsRefused(editor)) return;
  Commit(editor);
}

// An empty text can be refused too, so isValid tells "never refused" from "refused while empty".
// Once the text differs from the refused one, the value may be offered again.
bool CellDelegate::HoldsRefused(QWidget* editor) const {
  const ViewColumn* column = table_->ColumnAt(editor->property(kColumn).toInt());
  const QVariant refused = editor->property(kRefused);
  return column && refused.isValid() && refused.toString() == TextOf(editor, *column);
}

void CellDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
  QStyledItemDelegate::updateEditorGeometry(editor, option, index);
  // Runs after the base call, which fits the editor to the cell. A memo becomes at least 240
  // pixels wide and five rows high: a cell of 120 by 20 gives 240 by 100.
  if (qobject_cast<QPlainTextEdit*>(editor)) editor->resize(std::max(editor->width(), 240), option.rect.height() * 5);
}

// The value is read before it is written: writing may show a message,
// whose loop may close the editor.
QWidget* CellDelegate::OpenEditor() const {
  QWidget* editor = editor_.data();
  return editor && editor->isVisible() && !editor->property(kCommitted).toBool() ? editor : nullptr;
}

bool CellDelegate::Commit(QWidget* editor) const {
  // The message loop of a write under way can bring a key or focus event back here. The inner call
  // writes nothing and reports false.
  if (committing_) return false;
  const int row = editor->property(kRow).toInt();
  const int column = editor->property(kColumn).toInt();
  const ViewColumn* viewColumn = table_->ColumnAt(column);
  // With its column or row gone there is nowhere to write. This counts as success, so that Finish
  // closes the editor.
  if (!viewColumn || !table_->Rows()->At(row)) return true;
  // An editor left as it was opened changes nothing (its row may have been
  // written meanwhile).
  const QString text = TextOf(editor, *viewColumn);
  if (text == editor->property(kOpenedWith).toString()) return true;
  const QModelIndex index = table_->Rows()->index(row, column);
  // The flag is restored on every way out, an exception included. Left set, it would make each
  // later Commit return false.
  const QScopedValueRollback<bool> writing(committing_, true);
  const QPointer<QWidget> alive(editor);
  const bool written = table_->Rows()->setData(index, text, Qt::EditRole);
  // An invalid QVariant removes the property, so a successful write also forgets an earlier
  // refusal. HoldsRefused compares against the text kept here.
  if (alive) editor->setProperty(kRefused, written ? QVariant() : QVariant(text));
  return written;
}

// A new row refused before it began (its BeforeInsert, or the rights) takes
// what was typed for it away with it: the editor closes, so that nothing is
// left to write again at the next key, click or focus move, and the refusal
// is said once for the action.
bool CellDelegate::Finish(QWidget* editor) const {
  const QPointer<QWidget> alive(editor);
  // The row's kind is read before the write, since writing to the new-item row may change what the
  // model shows there.
  const ModelRow* shown = table_->Rows()->At(editor->property(kRow).toInt());
  const bool newItemRow = shown && shown->kind == RowKind::NewItem;
  if (!Commit(editor)) {
    // A refusal that leaves the dataset in Browse means the new row never began, so the editor
    // closes. If a row was begun, only the value was refused and the editor stays open for
    // mending.
    if (alive && newItemRow && table_ && NothingBegun()) {
      editor->setProperty(kCommitted, true);
      emit const_cast<CellDelegate*>(this)->closeEditor(editor, NoHint);
    }
    return false;
  }
  // The value was written even if the editor has since been deleted, so the answer is still true.
  if (!alive) return true;
  // Marked before closing: closing takes the focus from the editor, and LeaveEditor and
  // setModelData must then find it finished.
  editor->setProperty(kCommitted, true);
  emit const_cast<CellDelegate*>(this)->closeEditor(editor, NoHint);
  return true;
}

// A missing or closed dataset counts as nothing begun, as does one in Browse.
bool CellDelegate::NothingBegun() const {
  const dataset::DataSet* dataSet = table_->View()->DataSet();
  return !dataSet || !dataSet->Active() || dataSet->State() == dataset::DataSetState::Browse;
}

void CellDelegate::Detach() {
  // Removing the filter stops the editor's events from arriving here, and the null table stops
  // calls already running, which test table_ after a write.
  if (editor_) editor_->removeEventFilter(this);
  table_ = nullptr;
}

bool CellDelegate::eventFilter(QObject* watched, QEvent* event) {
  auto* editor = qobject_cast<QWidget*>(watched);
  if (!editor || !table_) return QStyledItemDelegate::eventFilter(watched, event);
  const GridFrame::Hold hold(table_->View()->OwnerGrid());
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool memo = qobject_cast<QPlainTextEdit*>(editor) != nullptr;
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    // Shift+Enter in a memo is left to the memo as a line break. Plain Enter and Tab write the
    // value there too.
    if ((enter && !(memo && key->modifiers() & Qt::ShiftModifier)) || tab) {
      const bool forward = key->key() != Qt::Key_Backtab;
      // The table (and this delegate) may have gone with a message the commit showed.
      const QPointer<CellDelegate> self(this);
      // Finish must come first, and self is tested before table_, which is a member of a delegate
      // that may be gone. Backtab writes the value but does not move on.
      if (Finish(editor) && forward && self && table_) table_->EnterOrTab(tab);
      // The key is consumed even after a refusal, so the base delegate does not handle it and
      // commit on its own.
      return true;
    }
    // F3 does what the search button does. In a Button column the key is consumed even when the
    // button is disabled or has no handler.
    if (key->key() == Qt::Key_F3) {
      const ViewColumn* column = table_->ColumnAt(editor->property(kColumn).toInt());
      if (column && column->Properties.Kind == EditorKind::Button) {
        auto* target = const_cast<ViewColumn*>(column);
        if (target->Properties.ButtonEnabled && target->OnButtonClick)
          dataset::DispatchEvent([target] { target->OnButtonClick(*target); });
        return true;
      }
    }
  }
  // The base filter is bypassed for a loss of focus, because it would commit and close the editor
  // by its own rules.
  if (event->type() == QEvent::FocusOut) return LeaveEditor(editor, static_cast<QFocusEvent*>(event)->reason());
  return QStyledItemDelegate::eventFilter(watched, event);
}

// The user left the cell: its value is written, and when the focus left the
// grid the row being typed in is posted. A refused value takes the focus
// back to the editor.
bool CellDelegate::LeaveEditor(QWidget* editor, Qt::FocusReason reason) {
  // None of these is leaving the cell: a write in progress, another window or a popup taking the
  // focus, a focus move to a child of the editor, or an editor already finished. Returning false
  // lets the editor handle the event as usual.
  if (committing_ || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
      editor->isAncestorOf(QApplication::focusWidget()) || editor->property(kCommitted).toBool())
    return false;
  if (auto* combo = qobject_cast<QComboBox*>(editor); combo && combo->view()->isVisible()) return false;
  const QPointer<QWidget> alive(editor);
  const QPointer<CellDelegate> self(this);
  // The value its cell refused, left as it was, is dropped as the focus
  // leaves (another row clicked, an arrow): the refusal was said once.
  if (HoldsRefused(editor)) {
    // Marked as finished though nothing was written, so that closing does not offer the refused
    // value again.
    editor->setProperty(kCommitted, true);
    emit closeEditor(editor, NoHint);
    if (self && table_) table_->FocusLeftGrid(QApplication::focusWidget());
    return true;
  }
  // After a refusal the focus returns through a queued call, once the present focus change has
  // ended. The editor is the call's context, so the call is dropped if the editor is deleted
  // first. An editor that Finish closed along with its new row is not given the focus.
  if (!Finish(editor)) {
    if (alive && !editor->property(kCommitted).toBool())
      QMetaObject::invokeMethod(editor, [editor] { editor->setFocus(); }, Qt::QueuedConnection);
    return true;
  }
  // The table hears of the move only after the cell's value is in, so a row it posts includes that
  // value.
  if (self && table_) table_->FocusLeftGrid(QApplication::focusWidget());
  return true;
}

}  // namespace duvka::ui
