/*
 * Checks the texts a user reads: form captions that follow the active language, and grid texts
 * loaded from a file. A form registers its texts in a Translator, and changing the language on the
 * shared LanguageDispatcher changes the captions of the open form at once. SuiteTexts also holds
 * its texts for the whole process, so its fixture resets them after each test. The tab behaviour
 * of PageControl is covered here too, on the same form.
 */
#include <QLabel>
#include <fstream>

#include "platform/ui/application/Caption.h"
#include "platform/ui/application/SuiteTexts.h"
#include "platform/ui/application/Translator.h"
#include "platform/ui/windows/Form.h"
#include "platform/ui/windows/Menus.h"
#include "platform/ui/windows/PageControl.h"
#include "platform/ui/windows/SpeedButton.h"
#include "support/TempDir.h"
#include "ui/UiTest.h"

namespace duvka::ui::test {
namespace {

class TranslationTest : public UiTest {};

struct TranslatedForm : Form {
  TranslatedForm() {
    setObjectName("F_Teste");
    B_Novo = new SpeedButton(this, "B_Novo", "&Novo");
    auto* menu = new PopupMenu(this, "PopupMenu1");
    Novo1 = menu->AddItem("Novo1", "&Novo");
    auto* pages = new PageControl(this, "PageControl1");
    TabSheet1 = pages->AddSheet("TabSheet1", "Geral");
    // Created last, when the form, button, menu item and sheet named in its rows exist. A row
    // holds the name, then the Portuguese, Spanish and English texts; an empty text falls back to
    // Portuguese, so TabSheet1 stays "Geral" in Spanish.
    siLang = std::make_unique<Translator>(
        this,
        std::vector<TranslatedText>{{"F_Teste", "Teste", "Prueba", ""},
                                    {"B_Novo", "&Novo", "&Nuevo", "&New"},
                                    {"Novo1", "&Novo", "&Nuevo", "&New"},
                                    {"TabSheet1", "Geral", "", "General"}},
        std::vector<TranslatedText>{{"IDS_0", "Deseja excluir registro?", "Desea borrar el registro?", ""}});
  }
  SpeedButton* B_Novo;
  MenuItem* Novo1;
  TabSheet* TabSheet1;
  std::unique_ptr<Translator> siLang;
};

TEST_F(TranslationTest, CaptionsAndTextsFollowTheDispatcherFallingBackToPortuguese) {
  TranslatedForm form;
  EXPECT_EQ(form.B_Novo->text(), QString("&Novo"));

  LanguageDispatcher::Main().SetActiveLanguage(Spanish);
  EXPECT_EQ(form.windowTitle(), QString("Prueba"));
  EXPECT_EQ(form.B_Novo->text(), QString("&Nuevo"));
  EXPECT_EQ(form.Novo1->text(), QString("&Nuevo"));
  EXPECT_EQ(Caption(form.TabSheet1), QString("Geral"));
  EXPECT_EQ(form.siLang->GetText("IDS_0"), QString("Desea borrar el registro?"));

  LanguageDispatcher::Main().SetActiveLanguage(English);
  // The form's row has no English text, so its title goes from "Prueba" back to "Teste" rather
  // than staying Spanish.
  EXPECT_EQ(form.windowTitle(), QString("Teste"));
  EXPECT_EQ(Caption(form.TabSheet1), QString("General"));
  EXPECT_EQ(form.siLang->GetText("IDS_0"), QString("Deseja excluir registro?"));
  // An unknown key throws, unlike a known key whose translation is empty.
  EXPECT_THROW(form.siLang->GetText("IDS_9"), std::out_of_range);
}

TEST_F(TranslationTest, ADisabledOrHiddenSheetTakesItsTabAlong) {
  TranslatedForm form;
  auto* pages = form.findChild<PageControl*>("PageControl1");
  TabSheet* second = pages->AddSheet("TabSheet2", "Comissão");
  second->setEnabled(false);
  EXPECT_FALSE(pages->isTabEnabled(1));
  second->setEnabled(true);
  EXPECT_TRUE(pages->isTabEnabled(1));
  // The second sheet becomes the active one first, so the sheet hidden next is not the current
  // page.
  pages->SetActivePage(second);
  EXPECT_EQ(pages->ActivePage(), second);
  form.TabSheet1->SetTabVisible(false);
  EXPECT_FALSE(pages->isTabVisible(0));
}

TEST_F(TranslationTest, ALanguageNumberOutsideTheThreeSelectsPortuguese) {
  TranslatedForm form;
  for (int number : {0, 4, -1}) {
    // English comes first in each round so that "&Novo" must result from the number under test;
    // otherwise the Portuguese left by the round before would pass the check.
    LanguageDispatcher::Main().SetActiveLanguage(English);
    LanguageDispatcher::Main().SetActiveLanguage(number);
    EXPECT_EQ(form.B_Novo->text(), QString("&Novo")) << number;
  }
}

class SuiteTextsTest : public UiTest {
 protected:
  // Texts loaded by one test would otherwise still be in force in the next.
  ~SuiteTextsTest() override { SuiteTexts::Reset(); }
  std::filesystem::path Write(const std::string& bytes) {
    const auto path = dir / kSuiteTextsFile;
    // Binary mode keeps line ends and single code page bytes as given. The temporary stream is
    // closed at the end of this statement, so the file is complete before its path is returned. A
    // second call replaces the content.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  duvka::test::TempDir dir;
};

TEST_F(SuiteTextsTest, AMissingFileKeepsTheBuiltInTexts) {
  EXPECT_FALSE(SuiteTexts::Load(dir / kSuiteTextsFile));
  // The second argument is the built-in text, returned when nothing was loaded for the key.
  EXPECT_EQ(SuiteTexts::Text("scxGridNoDataInfoText", "<No data to display>"), QString("<No data to display>"));
}

TEST_F(SuiteTextsTest, TheSecondLanguageOfTheFileIsChosen) {
  ASSERT_TRUE(SuiteTexts::Load(Write("[1033]\nscxGridNoDataInfoText=<No data>\n"
                                     "[1046]\nscxGridNoDataInfoText=<Sem dados para exibir>\n"
                                     "[3082]\nscxGridNoDataInfoText=<Sin datos>\n")));
  // The default "x" differs from the file's texts, so the result must come from the file; the next
  // key is in no section and yields its default.
  EXPECT_EQ(SuiteTexts::Text("scxGridNoDataInfoText", "x"), QString("<Sem dados para exibir>"));
  EXPECT_EQ(SuiteTexts::Text("scxGridGroupByBoxCaption", "built in"), QString("built in"));
}

TEST_F(SuiteTextsTest, AFileWithOneLanguageInItsWindowsCodePageIsRead) {
  // The byte E7 is "ç" in the Windows code page and is not valid UTF-8 here. The literal is split
  // because the "a" after it would be read as a further hex digit.
  ASSERT_TRUE(SuiteTexts::Load(Write("[1046]\r\nscxGridGroupByBoxCaption=Arraste o cabe\xe7" "alho\r\n")));
  EXPECT_EQ(SuiteTexts::Text("scxGridGroupByBoxCaption", "x"), QString("Arraste o cabeçalho"));
}

TEST_F(SuiteTextsTest, AMalformedFileIsAnError) {
  // A name before the first section and a line without "=" both throw, whereas a missing file
  // makes Load return false.
  EXPECT_THROW(SuiteTexts::Load(Write("name=outside any language\n")), std::runtime_error);
  EXPECT_THROW(SuiteTexts::Load(Write("[1046]\njust words\n")), std::runtime_error);
}

}  // namespace
}  // namespace duvka::ui::test
