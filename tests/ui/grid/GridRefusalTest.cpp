// Refusals, messages, windows and reopened datasets inside the handlers of a
// grid, met by each way a user leaves a cell or a row. Every message here is
// a real message box, pressed as a person would once it shows: its own event
// loop runs while the grid's handler is still on the stack.
#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "platform/dataset/Errors.h"
#include "platform/ui/application/Dialogs.h"
#include "platform/ui/application/FocusChange.h"
#include "platform/ui/grid/ViewTable.h"
#include "platform/ui/windows/Form.h"
#include "support/AnsweringUser.h"
#include "ui/Typing.h"
#include "ui/UiTest.h"
#include "ui/grid/GridFixture.h"

namespace duvka::ui::test {
namespace {

using dataset::DataSetState;

// Closes a library window shown modally, as its OK would, naming it.
QString CloseWindow(QWidget* modal) {
  auto* window = dynamic_cast<Form*>(modal);
  if (!window || !window->InModalLoop()) return {};
  window->SetModalResult(mrOk);
  return "window " + window->objectName();
}

// A real message box, answered by the user of each case.
void Warn(const QString& text) { MessageDlg(text, mtWarning, {mbOK}); }

void OpenWindow(const QString& name) {
  Form window;
  window.setObjectName(name);
  window.resize(200, 100);
  window.ShowModal();
}

void Reopen(dataset::Query& query) {
  query.Close();
  query.Open();
}

// The invoices tab with invoice 1 and its container 10 expanded: the products
// table shows Picanha (100, 1200) and Contrafilé (101, 800.5).
struct Scene {
  Scene() {
    form.show();
    form.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    form.DTVInvoice->Record(0).Expand(false);
    form.DTVContainer->FindRecordByKey(dataset::Variant::Integer(10)).Expand(false);
    Settle();
  }
  void Settle() {
    QApplication::processEvents();
    form.cxGrid1->Refresh();
    QApplication::processEvents();
  }
  ViewTable* Products() { return Only(form.DTVContainerProduto); }
  ViewTable* Containers() { return Only(form.DTVContainer); }
  static ViewTable* Only(GridView* view) {
    EXPECT_EQ(view->Tables().size(), 1u) << view->objectName().toStdString();
    return view->Tables().empty() ? nullptr : view->Tables().front();
  }
  // A message box that closed may leave no window active: the user's next
  // key or click goes to the form again.
  void Activate() {
    if (!QApplication::activeWindow()) {
      form.activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }
  }
  void Click(ViewTable* table, int row, int column) {
    Activate();
    const QModelIndex cell = table->model()->index(row, column);
    table->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(cell).center());
  }
  void DoubleClick(ViewTable* table, int row, int column) {
    const QPoint centre = table->visualRect(table->model()->index(row, column)).center();
    table->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, centre);
  }
  void Press(Qt::Key key) {
    Activate();
    PressKey(key);
  }
  // Opens the cell's editor and types `text` over its value.
  void Type(ViewTable* table, int row, int column, const QString& text) {
    // A click on the current cell would open its editor a moment later.
    if (table->currentIndex() != table->model()->index(row, column)) Click(table, row, column);
    table->setFocus(Qt::MouseFocusReason);
    Press(Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(Focused());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    TypeText(editor, text);
  }
  QString Stored(const char* column, int id) {
    return QString::fromStdString(data.conn
                                      .QueryValue(std::string("SELECT ") + column +
                                                  " FROM DUVKA_VEN.CONTAINER_PRODUTO WHERE ID_CONTAINER_PRODUTO = " +
                                                  std::to_string(id))
                                      .AsText());
  }
  QString Shown(ViewTable* table, int row, int column) {
    return table->model()->index(row, column).data().toString();
  }
  std::int64_t CurrentProduct() { return data.Q_ContainerProduto.FieldByName("ID_CONTAINER_PRODUTO").AsInteger(); }

  InvoiceData data;
  InvoiceGridForm form{data};
};

class GridRefusalTest : public UiTest {};

TEST_F(GridRefusalTest, HandlersThatRefuseShowAWindowOrReopenTheDatasetLeaveTheGridWhole) {
  const auto refuseOnPost = [](Scene& s) {
    s.data.Q_ContainerProduto.BeforePost = [](dataset::DataSet&) {
      Warn("A quantidade não pode ser menor que a produzida(24000)");
      dataset::Abort();
    };
  };
  const auto lowerQuantity = [](Scene& s) { s.Type(s.Products(), 0, 3, "10"); };
  // Contrafilé (101) refuses the focus with a message, after reading the
  // products again.
  const auto refuseNextRow = [](const QString& text) {
    return [text](Scene& s) {
      s.form.DTVContainerProduto->OnCanFocusRecord = [&s, text](GridView&, const GridRecord& record, bool& allow) {
        if (record.Value("ID_CONTAINER_PRODUTO").AsInteger() != 101) return;
        Reopen(s.data.Q_ContainerProduto);
        Warn(text);
        allow = false;
      };
    };
  };
  struct Case {
    const char* name;
    std::function<void(Scene&)> arm;
    std::function<void(Scene&)> act;
    QStringList answered;
    std::function<void(Scene&)> check;
  };
  // A refused post keeps the record being edited, nothing is stored, and
  // the grid shows it again on its row.
  const auto keptInEdit = [](Scene& s) {
    EXPECT_EQ(s.data.Q_ContainerProduto.State(), DataSetState::Edit);
    EXPECT_EQ(s.CurrentProduct(), 100);
    EXPECT_EQ(s.data.Q_ContainerProduto.FieldByName("QUANTIDADE").AsFloat(), 10.0);
    EXPECT_EQ(s.Stored("QUANTIDADE", 100), "1200");
    EXPECT_EQ(s.Products()->currentIndex().row(), 0);
  };
  const QStringList refusedPost{"A quantidade não pode ser menor que a produzida(24000)"};
  // A lone sign is all a number cell takes that cannot be read.
  const QString kNotANumber = "Valor Inválido!\n\rInforme somente números.";
  const Case cases[] = {
      {"a refused post, Down", refuseOnPost,
       [&](Scene& s) {
         lowerQuantity(s);
         s.Press(Qt::Key_Down);
       },
       refusedPost, keptInEdit},
      {"a refused post, a click on the next row", refuseOnPost,
       [&](Scene& s) {
         lowerQuantity(s);
         s.Click(s.Products(), 1, 2);
       },
       refusedPost, keptInEdit},
      {"a refused post, Tab on the last cell", refuseOnPost,
       [&](Scene& s) {
         lowerQuantity(s);
         s.Press(Qt::Key_Tab);
       },
       refusedPost, keptInEdit},
      {"a refused post, Return on the last cell", refuseOnPost,
       [&](Scene& s) {
         lowerQuantity(s);
         s.Press(Qt::Key_Return);
       },
       refusedPost, keptInEdit},
      {"a post refused after cancelling the record, Down",
       [](Scene& s) {
         s.data.Q_ContainerProduto.BeforePost = [&s](dataset::DataSet&) {
           Warn("A quantidade não pode ser menor que a produzida(24000)");
           s.data.Q_ContainerProduto.Cancel();
           dataset::Abort();
         };
       },
       [&](Scene& s) {
         lowerQuantity(s);
         s.Press(Qt::Key_Down);
       },
       refusedPost,
       [](Scene& s) {
         EXPECT_EQ(s.data.Q_ContainerProduto.State(), DataSetState::Browse);
         EXPECT_EQ(s.CurrentProduct(), 100);
         EXPECT_EQ(s.Stored("QUANTIDADE", 100), "1200");
         EXPECT_EQ(s.Shown(s.Products(), 0, 3), "1.200,000");
         EXPECT_EQ(s.Products()->currentIndex().row(), 0);
       }},
      {"Esc with the dataset reopened after the cancel",
       [](Scene& s) {
         s.data.Q_ContainerProduto.AfterCancel = [&s](dataset::DataSet&) {
           Reopen(s.data.Q_ContainerProduto);
           Warn("Alteração cancelada");
         };
       },
       [](Scene& s) {
         s.Type(s.Products(), 0, 2, "Maminha");
         s.Press(Qt::Key_Return);
         s.Press(Qt::Key_Escape);
       },
       {"Alteração cancelada"},
       [](Scene& s) {
         EXPECT_EQ(s.data.Q_ContainerProduto.State(), DataSetState::Browse);
         EXPECT_EQ(s.Stored("DESCRICAO", 100), "Picanha");
         EXPECT_EQ(s.Shown(s.Products(), 0, 2), "Picanha");
       }},
      {"the dataset reopened after the post, with a message, Down",
       [](Scene& s) {
         s.data.Q_ContainerProduto.AfterPost = [&s](dataset::DataSet&) {
           s.data.Q_ContainerProduto.ApplyUpdates();
           s.data.Q_ContainerProduto.CommitUpdates();
           Reopen(s.data.Q_ContainerProduto);
           Warn("Produto gravado");
         };
       },
       [](Scene& s) {
         s.Type(s.Products(), 0, 2, "Maminha");
         s.Press(Qt::Key_Return);
         s.Press(Qt::Key_Down);
       },
       {"Produto gravado"},
       [](Scene& s) {
         EXPECT_EQ(s.data.Q_ContainerProduto.State(), DataSetState::Browse);
         EXPECT_EQ(s.Stored("DESCRICAO", 100), "Maminha");
         EXPECT_EQ(s.Shown(s.Products(), 0, 2), "Maminha");
       }},
      {"a message refusing the next row after a reopen, Down",
       refuseNextRow("É necessário selecionar pelo menos uma empresa para liberar a produção!"),
       [](Scene& s) {
         s.Click(s.Products(), 0, 2);
         s.Press(Qt::Key_Down);
       },
       {"É necessário selecionar pelo menos uma empresa para liberar a produção!"},
       [](Scene& s) {
         EXPECT_EQ(s.CurrentProduct(), 100);
         EXPECT_EQ(s.Shown(s.Products(), 1, 2), "Contrafilé");
       }},
      {"a message refusing the next row after a reopen, a click",
       refuseNextRow("Transportadora inativa"),
       [](Scene& s) {
         s.Click(s.Products(), 0, 2);
         s.Click(s.Products(), 1, 2);
       },
       {"Transportadora inativa"}, [](Scene& s) { EXPECT_EQ(s.CurrentProduct(), 100); }},
      {"a window opened while the row changes, Down",
       [](Scene& s) {
         s.form.DTVContainerProduto->OnCanFocusRecord = [](GridView&, const GridRecord& record, bool&) {
           if (record.Value("ID_CONTAINER_PRODUTO").AsInteger() == 101) OpenWindow("F_Detalhes");
         };
       },
       [](Scene& s) {
         s.Click(s.Products(), 0, 2);
         s.Press(Qt::Key_Down);
       },
       {"window F_Detalhes"}, [](Scene& s) { EXPECT_EQ(s.CurrentProduct(), 101); }},
      {"a value the cell refuses with a message, Return",
       [](Scene& s) {
         s.form.DTVContainerProduto->ColumnByField("QUANTIDADE")->OnValidate = [](ViewColumn&, QString&) {
           Warn("Valor acima do saldo do contrato");
           dataset::Abort();
         };
       },
       [&](Scene& s) {
         lowerQuantity(s);
         s.Press(Qt::Key_Return);
       },
       {"Valor acima do saldo do contrato"},
       [](Scene& s) {
         EXPECT_TRUE(s.Products()->Editing()) << "the refused value stays in its cell";
         EXPECT_EQ(s.Stored("QUANTIDADE", 100), "1200");
       }},
      {"a value the field cannot take, Return", [](Scene&) {},
       [](Scene& s) {
         s.Type(s.Products(), 0, 1, "-");
         s.Press(Qt::Key_Return);
       },
       {kNotANumber},
       [](Scene& s) {
         EXPECT_TRUE(s.Products()->Editing());
         EXPECT_EQ(s.Stored("CODIGO_PRODUTO", 100), "501");
       }},
      {"a value the field cannot take, a click on the next row", [](Scene&) {},
       [](Scene& s) {
         s.Type(s.Products(), 0, 1, "-");
         s.Click(s.Products(), 1, 2);
       },
       {kNotANumber},
       [](Scene& s) { EXPECT_EQ(s.Stored("CODIGO_PRODUTO", 100), "501"); }},
      {"a double-click whose handler reopens the dataset and shows a message",
       [](Scene& s) {
         s.form.DTVContainerProduto->OnDblClick = [&s] {
           Reopen(s.data.Q_ContainerProduto);
           Warn("Documento anexado");
         };
       },
       [](Scene& s) { s.DoubleClick(s.Products(), 1, 2); },
       {"Documento anexado"},
       [](Scene& s) {
         EXPECT_FALSE(s.Products()->Editing()) << "no editor on rows that were read again";
         EXPECT_EQ(s.Shown(s.Products(), 1, 2), "Contrafilé");
       }},
      {"a double-click whose handler opens a window",
       [](Scene& s) { s.form.DTVContainerProduto->OnDblClick = [] { OpenWindow("F_DetalhesProduto"); }; },
       [](Scene& s) { s.DoubleClick(s.Products(), 1, 2); },
       {"window F_DetalhesProduto"}, [](Scene& s) { EXPECT_EQ(s.CurrentProduct(), 101); }},
      {"an untick refused by the post, Space",
       [](Scene& s) {
         s.data.Q_Container.BeforePost = [](dataset::DataSet&) {
           Warn("Empresa com produção distribuída");
           dataset::Abort();
         };
       },
       [](Scene& s) {
         s.Click(s.Containers(), 0, 2);
         s.Press(Qt::Key_Right);
         s.Press(Qt::Key_Space);
       },
       {"Empresa com produção distribuída"},
       [](Scene& s) {
         EXPECT_EQ(s.data.conn.QueryValue("SELECT LIBERADO FROM DUVKA_VEN.CONTAINER WHERE ID_CONTAINER = 10").AsText(),
                   "1");
         EXPECT_EQ(s.data.Q_Container.FieldByName("ID_CONTAINER").AsInteger(), 10);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto scene = std::make_unique<Scene>();
    duvka::test::AnsweringUser answerer({}, CloseWindow);
    c.arm(*scene);
    // The user's actions reach the grid from the application's event loop,
    // as in the host: what the handlers leave for later runs inside the
    // loops of the messages they show.
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
      c.act(*scene);
      loop.quit();
    });
    loop.exec();
    scene->Settle();
    EXPECT_EQ(answerer.Texts(), c.answered);
    c.check(*scene);
    // Whatever was left pending is given up; the grid follows.
    scene->Press(Qt::Key_Escape);
    scene->Press(Qt::Key_Escape);
    scene->Settle();
    EXPECT_NE(scene->data.Q_ContainerProduto.State(), DataSetState::Insert);
  }
}

// A cell commit refused by a handler that reads the products again before its
// message: the grid is rebuilt inside the message's loop and the cell editor
// the value was typed in is destroyed while the focus leaves it. A handler
// of focus changes (as the "Produção" tab binds one) is never given that
// editor, and the grid's own slots touch no table the message retired; each
// way of going on is met: a click on another row, Tab, the focus to another
// control, a row chosen by code.
TEST_F(GridRefusalTest, AfterARefusedCellCommitNoHandlerOrSlotTouchesWhatTheMessageDestroyed) {
  const QString kObrigatorio = "Campo obrigatório não informado. Por favor verifique.";
  struct Column {
    int place;
    const char* field;
    const char* stored;
    const char* text;
  };
  const Column columns[] = {{3, "QUANTIDADE", "1200", "12/05/2026"}, {1, "CODIGO_PRODUTO", "501", "777"}};
  struct Next {
    const char* name;
    void (*act)(Scene&);
  };
  const Next nexts[] = {
      {"a click on another row", [](Scene& s) { s.Click(s.Products(), 1, 2); }},
      {"Tab", [](Scene& s) { s.Press(Qt::Key_Tab); }},
      {"the focus to another control",
       [](Scene& s) {
         s.Activate();
         s.form.ui.b_adiciona->setFocus(Qt::MouseFocusReason);
       }},
      {"another row chosen by code",
       [](Scene& s) {
         if (ViewTable* table = s.Products()) table->setCurrentIndex(table->model()->index(1, 2));
       }},
  };
  for (const Column& column : columns) {
    for (const Next& next : nexts) {
      SCOPED_TRACE(std::string(column.field) + ", " + next.name);
      auto scene = std::make_unique<Scene>();
      Scene& s = *scene;
      // The refused row's cell editor goes while the message is up, as a row
      // dropped by a refusal takes its editor with it.
      duvka::test::AnsweringUser answerer(
          [&s] {
            for (QLineEdit* editor : s.form.cxGrid1->findChildren<QLineEdit*>()) editor->deleteLater();
          },
          CloseWindow);
      const auto refuse = [&s, kObrigatorio] {
        Reopen(s.data.Q_ContainerProduto);
        Warn(kObrigatorio);
        dataset::Abort();
      };
      s.form.DTVContainerProduto->ColumnByField(column.field)->OnValidate = [refuse](ViewColumn&, QString&) { refuse(); };
      s.data.Q_ContainerProduto.BeforePost = [refuse](dataset::DataSet&) { refuse(); };
      int given = 0;
      int destroyedGiven = 0;
      QObject handlers;
      OnFocusChange(&handlers, [&](QWidget* old, QWidget* now) {
        ++given;
        if (old && !QApplication::allWidgets().contains(old)) ++destroyedGiven;
        // What the "Produção" tab asks of the widget that lost the focus.
        if (old) s.form.cxGrid1->isAncestorOf(old);
        if (now) s.form.cxGrid1->isAncestorOf(now);
      });
      QEventLoop loop;
      QTimer::singleShot(0, &loop, [&] {
        s.Type(s.Products(), 0, column.place, column.text);
        next.act(s);
        loop.quit();
      });
      loop.exec();
      s.Settle();
      EXPECT_GT(given, 0);
      EXPECT_EQ(destroyedGiven, 0);
      EXPECT_TRUE(answerer.Texts().contains(kObrigatorio)) << answerer.Texts().join('|').toStdString();
      EXPECT_EQ(s.Stored(column.field, 100), column.stored);
      s.data.Q_ContainerProduto.BeforePost = {};
      s.Press(Qt::Key_Escape);
      s.Press(Qt::Key_Escape);
      s.Settle();
    }
  }
}

// A number cell takes only what can be part of a number (digits, a leading
// sign, the decimal separator where the field has decimals), no more digits
// before and after it than its NUMBER(p,s) column holds, and a text cell no
// more than its column holds; nothing typed shows a message.
TEST_F(GridRefusalTest, ACellTakesOnlyWhatItsFieldCanHold) {
  struct Case {
    int column;
    QString typed;
    QString holds;
    QString stored;  // once the cell is left with Return and the row with a click
  };
  const Case cases[] = {
      {1, "5x0-3", "503", "503"},
      {1, "-12", "-12", "-12"},
      {1, "1,5", "15", "15"},
      {1, "123456789012", "1234567890", "1234567890"},
      {3, "123456789012345", "12345678901", "12345678901"},
      {3, "1,23456", "1,234", "1.234"},
      {3, "2,5kg", "2,5", "2.5"},
      {3, "1,2,3", "1,23", "1.23"},
      {3, "31/02/2026", "31022026", "31022026"},
      {2, QString(50, 'x'), QString(40, 'x'), QString(40, 'x')},
  };
  const char* const fields[] = {"", "CODIGO_PRODUTO", "DESCRICAO", "QUANTIDADE"};
  for (const Case& c : cases) {
    SCOPED_TRACE((c.typed + " in column " + QString::number(c.column)).toStdString());
    auto scene = std::make_unique<Scene>();
    duvka::test::AnsweringUser answerer({}, CloseWindow);
    scene->Type(scene->Products(), 0, c.column, c.typed);
    auto* editor = qobject_cast<QLineEdit*>(Focused());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), c.holds);
    scene->Press(Qt::Key_Return);
    scene->Click(scene->Products(), 1, 2);
    scene->Settle();
    EXPECT_EQ(answerer.Texts(), QStringList());
    EXPECT_EQ(scene->Stored(fields[c.column], 100), c.stored);
  }
}

// What a number cell still cannot read is refused once, with a sentence;
// Esc then drops the typing, the cell shows the stored value and nothing
// more is said.
TEST_F(GridRefusalTest, EscDropsARefusedCellsTyping) {
  Scene scene;
  duvka::test::AnsweringUser answerer({}, CloseWindow);
  scene.Type(scene.Products(), 0, 3, "-");
  QEventLoop loop;
  QTimer::singleShot(0, &loop, [&] {
    scene.Press(Qt::Key_Return);
    loop.quit();
  });
  loop.exec();
  scene.Settle();
  EXPECT_EQ(answerer.Texts(), QStringList{"Valor Inválido!\n\rInforme somente números."});
  EXPECT_TRUE(scene.Products()->Editing());
  scene.Press(Qt::Key_Escape);
  scene.Settle();
  EXPECT_FALSE(scene.Products()->Editing());
  EXPECT_EQ(scene.data.Q_ContainerProduto.FieldByName("QUANTIDADE").AsFloat(), 1200.0);
  EXPECT_EQ(scene.Shown(scene.Products(), 0, 3), "1.200,000");
  scene.Click(scene.Products(), 1, 2);
  scene.Settle();
  EXPECT_EQ(answerer.Texts().size(), 1);
  EXPECT_EQ(scene.Stored("QUANTIDADE", 100), "1200");
}

}  // namespace
}  // namespace duvka::ui::test
