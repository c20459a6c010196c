#pragma once
// The parameters of one long-template certificate or transit guide: how it
// stamps the entry lots, where its dates come from, the device settings it
// writes, and for each of its two loops (edible and non-edible products) the
// page geometry and the place of every field. The flow that uses them is
// PrintLongTemplate (LongTemplate.h).
//
// Columns are given without the loop's column offset, which is added to
// every one of them when printing.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace duvka::layouts {

struct Position {
  int line = 0;
  int column = 0;
};

// The occasions on which a closing block is printed: before a new page that
// an item opens, before a new page of the final loop, and at the end.
enum class Occasion { BetweenItems, FinalLoop, End };

// Where the closing block puts each field, in print order. The consignee and
// destination typed on the form may stand apart from the other values of
// those fields.
struct ClosingPositions {
  Position notas, serie, pesoTotal, quantidadeTotal, temperatura;
  Position pontoEmbarque, remetente, marca, consignatarioDigitado, consignatario;
  Position origem, embarcador, placas, destinoDigitado, destino;
  Position horaLacre, numeroLacre, vias;
  Position cidade, dia, mes, ano;  // the place and date that end every block
};

// A place that differs on one occasion, or only while IMPRIME_DADOS_CERTIFICADO
// is 1; a zero line or column keeps the usual one.
struct PositionOverride {
  Position ClosingPositions::*field = nullptr;
  Occasion occasion = Occasion::End;
  bool onlyWhenImprimeDados = false;
  Position to{};
};

// The date that the place and date print.
enum class PrintedDate {
  Emission,                 // the emission date of the document
  EmissionWhenImprimeDados  // the emission date when IMPRIME_DADOS_CERTIFICADO is 1, else today's
};

struct LoopGeometry {
  int baseLine = 0;      // B: the first item line of every page
  int capacity = 0;      // C: item-area lines per page
  int columnOffset = 0;  // added to every column
  int descricao = 0, peso = 0, quantidade = 0, natureza = 0;  // item-line columns
  int observationColumn = 8;                                  // slices and fill lines
  ClosingPositions closing{};
  std::vector<PositionOverride> overrides{};
  PrintedDate betweenItemsDate = PrintedDate::Emission;
  PrintedDate finalLoopDate = PrintedDate::Emission;
  PrintedDate endDate = PrintedDate::Emission;
  // Fixed shippers by the CODIGO_EMPRESA of the first item row.
  std::vector<std::pair<int, std::string>> shipperByCompany{};
};

enum class LotStamping { PerItem, OncePerDocument };

// Where the program tag stands in the statements.
struct ProgramTag {
  std::string tag{};  // e.g. "/*PRG# 6111*/"; empty: none
  bool inEdibleQuery = false;
  bool inStampSelect = false;
  bool inStampUpdate = false;
};

enum class EmissionFallback { FirstItemRow, Today };

// Device settings a layout writes on the main device, and when.
struct DeviceSettings {
  enum class When { BeforeEdibleQuery, OnceProductsFound } when = When::OnceProductsFound;
  int linhas = 0;
  int colunas = 0;
  int opcao = 0;  // the first enumerated setting
  int modo = 0;   // the second enumerated setting
};

struct LongLayout {
  ProgramTag programTag{};
  LotStamping stamping = LotStamping::PerItem;
  EmissionFallback emissionFallback = EmissionFallback::FirstItemRow;
  std::optional<DeviceSettings> device{};
  const char* platesColumn = "PLACAS";
  int sliceWidth = 120;            // observation slices and fill lines
  bool trimMemo = true;            // the memo is trimmed before it is joined to the row's observation
  bool twoDigitYear = false;
  int consigneeWidth = 0;          // the consignee is cut to this many characters; 0: whole
  std::string missingSealTime{};     // printed when the seal time is 0
  std::optional<std::string> fixedSender{};
  bool originFromEditSIF = true;   // "SIF - " and EditSIF before the row's SIF
  LoopGeometry edible{};
  LoopGeometry nonEdible{};
};

}  // namespace duvka::layouts
