#pragma once
// Report templates as text (JSON), as they are kept in the database: page
// setup, bands with their printables (positions in millimetres, fonts, data
// fields), groups and the pipelines the bands read. Events are code and are
// attached after loading; cursors are given to the loaded report by name.
#include <QByteArray>
#include <memory>

#include "platform/report/banded/Report.h"

namespace duvka::report::banded {

QByteArray SaveTemplate(const Report& report);

// A ReportError naming what is wrong when `text` is no report template.
std::unique_ptr<Report> LoadTemplate(const QByteArray& text);

}  // namespace duvka::report::banded
