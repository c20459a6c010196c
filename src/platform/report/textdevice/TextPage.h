#pragma once
// One page of the text-mode report device: a grid of lines by columns (both
// counted from 1) whose every written cell keeps its character together with
// the font set and colour of the text that wrote it. Texts are UTF-8; one
// character takes one cell.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/report/textdevice/FontSet.h"

namespace duvka::report {

struct TextCell {
  char32_t character = U' ';
  TFonteSet fonte = 0;  // 0: nothing written here
  std::uint32_t cor = 0;

  bool Written() const { return fonte != 0; }
};

// A stretch of one line written with one font set and colour.
struct TextRun {
  int linha = 0;
  int coluna = 0;
  std::u32string texto;
  TFonteSet fonte = 0;
  std::uint32_t cor = 0;
};

class TextPage {
 public:
  // Writes `texto` from `coluna` on; a later text overwrites the cells it
  // covers. A control character takes its cell as a blank.
  void Place(int linha, int coluna, std::string_view texto, TFonteSet fonte, std::uint32_t cor);

  // The line as plain text, blanks where nothing was written, trailing blanks removed.
  std::string Line(int linha) const;
  // Lines 1 to the larger of `linhasPorPagina` and the last written line, each
  // followed by '\n'.
  std::string Text(int linhasPorPagina) const;
  // The cell at a line and column; an unwritten blank outside what was written.
  TextCell Cell(int linha, int coluna) const;
  // The written cells as runs of equal font set and colour, line by line.
  std::vector<TextRun> Runs() const;
  int LastLine() const { return lines_.empty() ? 0 : lines_.rbegin()->first; }

 private:
  std::map<int, std::vector<TextCell>> lines_;  // line -> cells from column 1
};

}  // namespace duvka::report
