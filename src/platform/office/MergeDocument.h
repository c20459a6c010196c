#pragma once
// Fills a document model in place: every mark "<<NAME>>" of a field becomes
// the field's value, as the word processor's replace-all would do it.
//
//   office::MergeDocument(folder + "FATURA.docx", {{"NUMERO_INVOICE", "EXP-0001/26"}, {"CLIENTE", "A & B"}});
//
// Formats, by the file's extension (any case): .odt and .docx (the text of
// their XML parts inside the zip, a mark found also when the word processor
// split it among runs), .rtf and .txt. Values are written in the format's
// own escaping (markup characters, braces, accents, line breaks, tabs).
#include <QList>
#include <QString>
#include <stdexcept>

namespace duvka::office {

struct MergeField {
  QString name;   // the mark is "<<" + name + ">>", compared as written
  QString value;
};

// A model that cannot be read, written or is of no known format; the text
// names the file.
class MergeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Field by field in the order given, every occurrence of the field's mark is
// replaced; a field without a mark leaves the document as it was. The file
// is rewritten only when the whole merge succeeded, and in one step.
void MergeDocument(const QString& path, const QList<MergeField>& fields);

}  // namespace duvka::office
