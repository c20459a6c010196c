/*
 * Parses an edit mask into a row of positions, each an input place or a literal, and lays a value
 * over them. FormatMaskText builds the shown text, padding or cutting the value to the mask's
 * length, while FitsMask only tests whether a value suits the same positions. Formatting does not
 * check the characters it places, so a caller that wants to show misfits unchanged asks FitsMask
 * first. Both parse the mask anew on each call.
 */
#include "platform/dataset/MaskText.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace duvka::dataset {

namespace {

enum class CaseChange { None, Upper, Lower };

struct MaskPosition {
  bool input = false;
  char literal = 0;  // the input kind's mask character on input positions
  CaseChange caseChange = CaseChange::None;
};

struct ParsedMask {
  std::vector<MaskPosition> positions;
  bool missingInFront = false;
  bool saveLiterals = true;
  char blank = ' ';
};

bool IsInputChar(char c) {
  switch (c) {
    case '0': case '9': case '#': case 'L': case 'l': case 'A': case 'a': case 'C': case 'c':
      return true;
    default:
      return false;
  }
}

ParsedMask ParseMask(std::string_view editMask, const FormatSettings& settings) {
  ParsedMask mask;
  // The fields after the mask are found from the end: the mask itself may
  // hold an escaped ';'.
  std::string_view body = editMask;
  std::vector<std::string_view> fields;
  // At most two fields are cut off, last one first: "00;0;_" leaves "00" with the fields "0" and
  // "_". An escaped ';' ends the search.
  for (int k = 0; k < 2; ++k) {
    const auto cut = body.rfind(';');
    if (cut == std::string_view::npos || (cut > 0 && body[cut - 1] == '\\')) break;
    fields.insert(fields.begin(), body.substr(cut + 1));
    body = body.substr(0, cut);
  }
  // Only exactly "0" drops the literals from the value; a missing or empty field keeps them.
  if (!fields.empty()) mask.saveLiterals = fields[0] != "0";
  if (fields.size() > 1 && !fields[1].empty()) mask.blank = fields[1][0];

  CaseChange caseChange = CaseChange::None;
  for (std::size_t i = 0; i < body.size(); ++i) {
    const char c = body[i];
    if (c == '!') {
      // Holds for the whole mask, wherever the '!' stands.
      mask.missingInFront = true;
    } else if (c == '<' && i + 1 < body.size() && body[i + 1] == '>') {
      caseChange = CaseChange::None;
      ++i;
    } else if (c == '>') {
      caseChange = CaseChange::Upper;
    } else if (c == '<') {
      caseChange = CaseChange::Lower;
    } else if (c == '\\' && i + 1 < body.size()) {
      mask.positions.push_back({false, body[++i], CaseChange::None});
    } else if (IsInputChar(c)) {
      mask.positions.push_back({true, c, caseChange});
    } else if (c == ':') {
      mask.positions.push_back({false, settings.TimeSeparator, CaseChange::None});
    } else if (c == '/') {
      mask.positions.push_back({false, settings.DateSeparator, CaseChange::None});
    } else {
      mask.positions.push_back({false, c, CaseChange::None});
    }
  }
  return mask;
}

char Cased(char c, CaseChange change) {
  const auto u = static_cast<unsigned char>(c);
  if (change == CaseChange::Upper) return static_cast<char>(std::toupper(u));
  if (change == CaseChange::Lower) return static_cast<char>(std::tolower(u));
  return c;
}

bool Takes(char kind, char c) {
  const auto u = static_cast<unsigned char>(c);
  const bool digit = std::isdigit(u) != 0;
  // Bytes from 0x80 up count as letters, so accented letters pass; each of their bytes takes a
  // position of its own.
  const bool letter = std::isalpha(u) != 0 || u >= 0x80;
  switch (kind) {
    case '0': return digit;
    case '9': return digit || c == ' ';
    case '#': return digit || c == ' ' || c == '+' || c == '-';
    case 'L': return letter;
    case 'l': return letter || c == ' ';
    case 'A': return letter || digit;
    case 'a': return letter || digit || c == ' ';
    default: return true;
  }
}

}  // namespace

bool FitsMask(std::string_view editMask, std::string_view value, const FormatSettings& settings) {
  const ParsedMask mask = ParseMask(editMask, settings);
  std::vector<MaskPosition> places;
  for (const MaskPosition& position : mask.positions)
    if (mask.saveLiterals || position.input) places.push_back(position);
  if (value.size() > places.size()) return false;
  // With '!' a short value lines up with the last places: three characters on five places start at
  // index 2. The size test above keeps this subtraction from wrapping.
  const std::size_t start = mask.missingInFront ? places.size() - value.size() : 0;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const MaskPosition& place = places[start + i];
    if (place.input ? !Takes(place.literal, value[i]) : value[i] != place.literal) return false;
  }
  return true;
}

std::string FormatMaskText(std::string_view editMask, std::string_view value,
                           const FormatSettings& settings) {
  const ParsedMask mask = ParseMask(editMask, settings);
  const std::size_t slots = mask.saveLiterals
                                ? mask.positions.size()
                                : static_cast<std::size_t>(std::count_if(
                                      mask.positions.begin(), mask.positions.end(),
                                      [](const MaskPosition& p) { return p.input; }));
  // Characters beyond the mask's room are cut off: "123456" under "00-00;0" gives "12-34".
  std::string chars(value.substr(0, std::min(value.size(), slots)));
  const std::string padding(slots - chars.size(), mask.blank);
  // "1234" under "!000-00;0;_" becomes "_1234" and shows as "_12-34".
  chars = mask.missingInFront ? padding + chars : chars + padding;

  std::string out;
  std::size_t next = 0;
  for (const MaskPosition& position : mask.positions) {
    if (position.input) {
      out += Cased(chars[next++], position.caseChange);
    } else {
      out += position.literal;
      // The value has a character of its own here; it is passed over and the mask's literal is
      // shown, so "12/34" under "00-00" gives "12-34".
      if (mask.saveLiterals) ++next;
    }
  }
  return out;
}

}  // namespace duvka::dataset
