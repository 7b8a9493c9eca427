/*
 * Writes a test's scenario file with its folder's path filled in, and sets the environment
 * variable only after the whole text was written, so a failure leaves the earlier value in place.
 */
#include "support/scenariofixture.h"

#include <QDir>
#include <QFile>

namespace qv_test {

QString installScenario(const QString &folder, const QByteArray &json)
{
    const QString path = QDir(folder).filePath(QStringLiteral("scenario.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    const QByteArray text = QByteArray(json).replace("@DIR@", QDir(folder).absolutePath().toUtf8());
    if (file.write(text) != text.size())
        return QString();
    file.close();
    qputenv("ZVSIM_SCENARIO", path.toLocal8Bit());
    return path;
}

} // namespace qv_test
