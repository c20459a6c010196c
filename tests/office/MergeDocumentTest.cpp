/*
 * Merges field values into text, RTF, docx and odt models and compares the result byte by byte
 * with the expected content. Cases holds the models and their merged form, the fixture writes each
 * one to a temporary directory, and MergeDocument then rewrites the file in place. Zip packages
 * are read back with the unzip tool rather than with the code under test, so that program must be
 * installed. Further tests cover values that contain marks or line breaks, and models that must be
 * refused without being changed.
 */
#include "platform/office/MergeDocument.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include "platform/office/ZipParts.h"
#include "support/TempDir.h"

namespace duvka::office {
namespace {

// The value of CLIENTE holds characters special to XML (<, >, &) and to RTF ({, }), so a missing
// escape shows up in the output. SEM_MARCA matches nothing: the text model has <<SEM MARCA>> with
// a space, which must stay as it is.
const QList<MergeField> kFields = {
    {"NUMERO_INVOICE", "EXP-0001/26"},
    {"CLIENTE", "Harbour <Foods> & Co {EU}"},
    {"SEM_MARCA", "nada"},
};

// One part of a model: its text before and after the merge.
struct Part {
  // Entry name inside the zip package; empty when the part is the whole file.
  QString name;
  QByteArray model;
  QByteArray merged;
  // True for an entry written without compression, which must still be uncompressed after the
  // merge. Only the mimetype entry of the odt model sets it.
  bool stored = false;
};

struct Case {
  const char* file;
  QList<Part> parts;  // a single part is the whole file; more make a zip package
};

const char* const kXml = R"(<?xml version="1.0" encoding="UTF-8"?>)";

// The models split marks the way word processors do. In the docx, "<<NUMERO_" and "INVOICE>>" sit
// in two runs: the whole value goes into the first, and the second keeps only what follows the
// mark. In RTF the value gets its own braces, because after \b the bare text "Harbour" would be
// read as part of the control word. Marks in word/settings.xml and in the XML comment of the odt
// stay untouched, and the attribute value "P>1" checks that a > inside quotes does not end the
// tag.
QList<Case> Cases() {
  return {
      {"modelo.txt",
       {{"",
         "Invoice <<NUMERO_INVOICE>>\nRef <<NUMERO_INVOICE>> / <<NUMERO_INVOICE>>\nCliente: <<CLIENTE>>\n<<SEM MARCA>>",
         "Invoice EXP-0001/26\nRef EXP-0001/26 / EXP-0001/26\nCliente: Harbour <Foods> & Co {EU}\n<<SEM MARCA>>"}}},
      {"modelo.RTF",
       {{"",
         R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0 Invoice <<NUMERO_INVOICE>>\par Ref {\b <<NUMERO}{_INVOICE>>} / <<NUMERO_INVOICE>>\par Cliente: \b<<CLIENTE>>\b0\par S\'e3o Paulo})",
         R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0 Invoice {EXP-0001/26}\par Ref {\b {EXP-0001/26}}{} / {EXP-0001/26}\par Cliente: \b{Harbour <Foods> & Co \{EU\}}\b0\par S\'e3o Paulo})"}}},
      {"modelo.docx",
       {{"[Content_Types].xml", QByteArray(kXml) + "<Types/>", QByteArray(kXml) + "<Types/>"},
        {"word/document.xml",
         QByteArray(kXml) + R"(<w:document xmlns:w="urn:w"><w:body>)"
                            R"(<w:p><w:r><w:t>Invoice &lt;&lt;NUMERO_INVOICE&gt;&gt;</w:t></w:r></w:p>)"
                            R"(<w:p><w:r><w:t>Ref &lt;&lt;NUMERO_</w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>INVOICE&gt;&gt; / &lt;&lt;NUMERO_INVOICE>></w:t></w:r></w:p>)"
                            R"(<w:p><w:r><w:t xml:space="preserve">Cliente: &lt;&lt;CLIENTE&gt;&gt;</w:t></w:r></w:p></w:body></w:document>)",
         QByteArray(kXml) + R"(<w:document xmlns:w="urn:w"><w:body>)"
                            R"(<w:p><w:r><w:t>Invoice EXP-0001/26</w:t></w:r></w:p>)"
                            R"(<w:p><w:r><w:t>Ref EXP-0001/26</w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t> / EXP-0001/26</w:t></w:r></w:p>)"
                            R"(<w:p><w:r><w:t xml:space="preserve">Cliente: Harbour &lt;Foods&gt; &amp; Co {EU}</w:t></w:r></w:p></w:body></w:document>)"},
        {"word/header1.xml", R"(<w:hdr xmlns:w="urn:w"><w:p><w:r><w:t>&lt;&lt;CLIENTE&gt;&gt;</w:t></w:r></w:p></w:hdr>)",
         R"(<w:hdr xmlns:w="urn:w"><w:p><w:r><w:t>Harbour &lt;Foods&gt; &amp; Co {EU}</w:t></w:r></w:p></w:hdr>)"},
        {"word/settings.xml", "<w:settings>&lt;&lt;CLIENTE&gt;&gt;</w:settings>",
         "<w:settings>&lt;&lt;CLIENTE&gt;&gt;</w:settings>"}}},
      {"modelo.odt",
       {{"mimetype", "application/vnd.oasis.opendocument.text", "application/vnd.oasis.opendocument.text", true},
        {"content.xml",
         QByteArray(kXml) + R"(<office:document-content xmlns:office="urn:o" xmlns:text="urn:t"><office:body><office:text>)"
                            R"(<text:p>Invoice &lt;&lt;NUMERO_INVOICE&gt;&gt;</text:p>)"
                            R"(<text:p>Ref <text:span text:style-name="T1">&lt;&lt;NUMERO_</text:span>INVOICE&gt;&gt; / &lt;&lt;NUMERO_INVOICE&gt;&gt;</text:p>)"
                            R"(<text:p text:style-name="P>1">Cliente: &lt;&lt;CLIENTE&gt;&gt;<!-- <<CLIENTE>> --></text:p></office:text></office:body></office:document-content>)",
         QByteArray(kXml) + R"(<office:document-content xmlns:office="urn:o" xmlns:text="urn:t"><office:body><office:text>)"
                            R"(<text:p>Invoice EXP-0001/26</text:p>)"
                            R"(<text:p>Ref <text:span text:style-name="T1">EXP-0001/26</text:span> / EXP-0001/26</text:p>)"
                            R"(<text:p text:style-name="P>1">Cliente: Harbour &lt;Foods&gt; &amp; Co {EU}<!-- <<CLIENTE>> --></text:p></office:text></office:body></office:document-content>)"},
        {"styles.xml", R"(<office:document-styles><text:p>&lt;&lt;NUMERO_INVOICE&gt;&gt;</text:p></office:document-styles>)",
         R"(<office:document-styles><text:p>EXP-0001/26</text:p></office:document-styles>)"}}},
  };
}

// Waits without a time limit. A non-zero exit code is recorded as a failure but does not stop the
// test, so the caller still gets the output printed so far.
QByteArray Unzip(const QStringList& arguments) {
  QProcess process;
  process.start("unzip", arguments);
  EXPECT_TRUE(process.waitForFinished(-1));
  EXPECT_EQ(process.exitCode(), 0) << arguments.join(' ').toStdString();
  return process.readAllStandardOutput();
}

class MergeDocumentTest : public ::testing::Test {
 protected:
  QString PathOf(const char* name) const { return QString::fromStdString((dir_ / name).string()); }

  // Chooses the form by the number of parts: one part is written as the raw file, more become zip
  // entries in the order of the list. The test relies on that order when it compares the entry
  // names after the merge.
  QString WriteModel(const Case& c) const {
    const QString path = PathOf(c.file);
    if (c.parts.size() == 1) {
      QFile file(path);
      EXPECT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(c.parts.front().model);
      return path;
    }
    QList<ZipPart> zip;
    for (const Part& part : c.parts) zip.append({part.name, part.model, part.stored, 0x5a8c6000});
    WriteZip(path, zip);
    return path;
  }

  // GoogleTest builds a new fixture for each test, so models of one test do not meet those of
  // another.
  duvka::test::TempDir dir_;
};

TEST_F(MergeDocumentTest, EveryMarkOfEachFormatTakesItsValueEscapedForTheFormat) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.file);
    const QString path = WriteModel(c);
    MergeDocument(path, kFields);
    if (c.parts.size() == 1) {
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      EXPECT_EQ(file.readAll().toStdString(), c.parts.front().merged.toStdString());
      continue;
    }
    // The -t option makes unzip check the stored checksums, so a damaged package fails here
    // through the exit code before its contents are compared.
    Unzip({"-tqq", path});
    QStringList names;
    for (const Part& part : c.parts) names << part.name;
    EXPECT_EQ(QString::fromUtf8(Unzip({"-Z1", path})).split('\n', Qt::SkipEmptyParts), names) << "same entries, same order";
    for (const Part& part : c.parts) {
      SCOPED_TRACE(part.name.toStdString());
      const QString pattern = QString(part.name).replace("[", "\\[");  // unzip takes a wildcard
      EXPECT_EQ(Unzip({"-p", path, pattern}).toStdString(), part.merged.toStdString());
      // The -Z listing shows "stor" as the method of an uncompressed entry and another word for a
      // deflated one. OpenDocument wants mimetype uncompressed, so the merge has to carry the
      // method over.
      EXPECT_EQ(Unzip({"-Z", path, pattern}).contains(" stor "), part.stored);
    }
  }
}

// The value of A is its own mark. Text that has been put in must not be searched again, or the
// replacement would find <<A>> without end. The merged field of these cases stays empty because
// the expected text is given in the checks.
TEST_F(MergeDocumentTest, AValueHoldingItsOwnMarkOrLineBreaksIsWrittenOnce) {
  const Case text{"laco.txt", {{"", "<<A>>|<<A>>", ""}}};
  const QString path = WriteModel(text);
  MergeDocument(path, {{"A", "<<A>>"}});
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), "<<A>>|<<A>>");

  const Case rtf{"quebra.rtf", {{"", R"({\rtf1 <<A>>})", ""}}};
  MergeDocument(WriteModel(rtf), {{"A", "Rua 1\nSão Paulo\t€"}});
  QFile merged(PathOf("quebra.rtf"));
  ASSERT_TRUE(merged.open(QIODevice::ReadOnly));
  EXPECT_EQ(merged.readAll(), R"({\rtf1 {Rua 1\line S\u227?o Paulo\tab \u8364?}})");
}

// Goes through a file because WriteZip writes to a path. The same path can be used again, since
// the bytes are returned before the next call replaces the file.
QByteArray ZipBytes(const QString& path, const QList<ZipPart>& parts) {
  WriteZip(path, parts);
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  return file.readAll();
}

TEST_F(MergeDocumentTest, AModelThatCannotBeMergedIsAnErrorNamingItAndStaysAsItWas) {
  const QString scratch = PathOf("rascunho.zip");
  const QByteArray document = QByteArray(kXml) + "<w:document>&lt;&lt;CLIENTE&gt;&gt;</w:document>";
  struct Model {
    const char* name;
    QByteArray bytes;
  };
  // Two models are plain text under a Word extension. The third has a mergeable document.xml but
  // also an entry whose name has 5 + 1100 + 4 = 1109 characters. The last holds a content.xml of
  // 64 MiB plus one byte, 67108865 in all. Each one must be refused as a whole.
  const Model models[] = {
      {"quebrado.docx", "<<NUMERO_INVOICE>> not a package"},
      {"modelo.doc", "<<NUMERO_INVOICE>> not a package"},
      {"nome-longo.docx",
       ZipBytes(scratch, {{"word/document.xml", document}, {"word/" + QString("n").repeated(1100) + ".xml", "x"}})},
      {"entrada-enorme.odt", ZipBytes(scratch, {{"content.xml", QByteArray((64 << 20) + 1, ' ')}})},
  };
  for (const Model& model : models) {
    SCOPED_TRACE(model.name);
    const QString path = PathOf(model.name);
    {
      // The inner block closes the file, so its bytes are on disk before MergeDocument opens the
      // same path.
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(model.bytes);
    }
    try {
      MergeDocument(path, kFields);
      ADD_FAILURE() << "merged";
    } catch (const MergeError& error) {
      // The message has to contain the full path, so that a user can tell which model failed.
      EXPECT_NE(std::string(error.what()).find(path.toStdString()), std::string::npos) << error.what();
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A merge that fails halfway must not leave a partly written file behind.
    EXPECT_EQ(file.readAll(), model.bytes);
  }
}

}  // namespace
}  // namespace duvka::office
