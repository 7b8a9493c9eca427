#pragma once

#include <QByteArray>
#include <QString>

namespace qv_test {

// The world a test gives the stand-in engines: its JSON is written as scenario.json in the test's own folder
// (every "@DIR@" in it replaced by that folder's path) and ZVSIM_SCENARIO names the file, so every engine made
// afterwards in this process reads it. Returns the file's path, or an empty string when it cannot be written.
QString installScenario(const QString &folder, const QByteArray &json);

} // namespace qv_test
