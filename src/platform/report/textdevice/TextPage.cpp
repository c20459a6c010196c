/*
 * Stores a page as a sparse map from line number to a row of cells. Place decodes text into cells;
 * Line and Text read them back as plain text, while Runs groups them by font set and colour for
 * drawing. A font set of 0 marks a cell as unwritten, so text placed with 0 shows in Line but not
 * in Runs.
 */
#include "platform/report/textdevice/TextPage.h"

#include <QList>
#include <QString>

#include <algorithm>

namespace duvka::report {

void TextPage::Place(int linha, int coluna, std::string_view texto, TFonteSet fonte, std::uint32_t cor) {
  const QList<uint> characters = QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size())).toUcs4();
  // Leaves before lines_ is touched, so an empty text creates no line and LastLine stays as it
  // was.
  if (characters.isEmpty()) return;
  std::vector<TextCell>& cells = lines_[linha];
  const auto first = static_cast<std::size_t>(coluna - 1);
  // Grows the row but never cuts it: "ABC" at column 5 needs 7 cells, and columns 1 to 4 stay
  // unwritten if new.
  cells.resize(std::max(cells.size(), first + static_cast<std::size_t>(characters.size())));
  for (qsizetype i = 0; i < characters.size(); ++i) {
    const char32_t character = characters[i] < 0x20 || characters[i] == 0x7F ? U' ' : characters[i];
    cells[first + static_cast<std::size_t>(i)] = TextCell{character, fonte, cor};
  }
}

std::string TextPage::Line(int linha) const {
  const auto found = lines_.find(linha);
  if (found == lines_.end()) return {};
  std::u32string text;
  for (const TextCell& cell : found->second) text.push_back(cell.character);
  // For an all-blank line the search gives npos, and npos + 1 wraps to 0, so everything is erased.
  text.erase(text.find_last_not_of(U' ') + 1);
  return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size())).toStdString();
}

std::string TextPage::Text(int linhasPorPagina) const {
  std::string text;
  const int last = std::max(linhasPorPagina, LastLine());
  for (int linha = 1; linha <= last; ++linha) text += Line(linha) + '\n';
  return text;
}

TextCell TextPage::Cell(int linha, int coluna) const {
  const auto found = lines_.find(linha);
  if (found == lines_.end() || coluna < 1 || static_cast<std::size_t>(coluna) > found->second.size()) return {};
  return found->second[static_cast<std::size_t>(coluna - 1)];
}

std::vector<TextRun> TextPage::Runs() const {
  std::vector<TextRun> runs;
  for (const auto& [linha, cells] : lines_) {
    bool open = false;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const TextCell& cell = cells[i];
      // A gap ends the run, so text after it starts a new run at its own column even in the same
      // font and colour.
      if (!cell.Written()) {
        open = false;
        continue;
      }
      if (open && runs.back().fonte == cell.fonte && runs.back().cor == cell.cor) {
        runs.back().texto.push_back(cell.character);
        continue;
      }
      runs.push_back(TextRun{linha, static_cast<int>(i + 1), std::u32string(1, cell.character), cell.fonte, cell.cor});
      open = true;
    }
  }
  return runs;
}

}  // namespace duvka::report
