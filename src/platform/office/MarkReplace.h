#pragma once
// The replace-all of the merge, over the text a format shows: each format
// gives the characters of its text with where each stands in the source, and
// the escaping of a value for the source.
#include <QList>
#include <QString>
#include <functional>

#include "platform/office/MergeDocument.h"

namespace duvka::office {

// One character of the visible text and the source span [start, end) it comes from.
struct TextChar {
  QChar ch;
  qsizetype start;
  qsizetype end;
};

using TextView = std::function<QList<TextChar>(const QString& source)>;
using Escape = std::function<QString(const QString& value)>;

// Replaces each mark's characters by the escaped value, keeping the markup
// that stood between them; the search goes on after the inserted value.
void ReplaceMarks(QString& source, const TextView& view, const Escape& escape, const QList<MergeField>& fields);

// Plain text: every character is itself.
QList<TextChar> PlainTextView(const QString& source);

// The text of an XML part (character data, entities decoded) and
// the escaping of values for ODF text and for WordprocessingML runs.
QList<TextChar> XmlTextView(const QString& xml);
QString EscapeOdf(const QString& value);
QString EscapeWordprocessing(const QString& value);

// The text of an RTF document and the escaping of values for it (ASCII only).
QList<TextChar> RtfTextView(const QString& rtf);
QString EscapeRtf(const QString& value);

}  // namespace duvka::office
