// quorvane-tscheck: fails when the translation files no longer match the code, or when a language that
// must be complete lacks a translation. A source that is a key rather than a sentence (one word with an underscore,
// such as "PROD_NAME") has its wording only in the files, so every file must give it one.
//   quorvane-tscheck --lupdate PATH --root SRC --dir D [--dir D ...] --ts FILE [--ts FILE ...]
//                    [--complete FILE ...]
// Exit code 0 when all is well; otherwise every problem is printed, one per line, and the code is 1.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>
#include <QXmlStreamReader>

namespace {

// One entry of a .ts file. The three flags stay separate because main() asks different things of
// them: a language that must be complete needs a finished text, a key needs no more than some
// text, and an obsolete entry is skipped.
struct Message
{
    QString context;
    QString source;
    QString comment;
    bool finished = false;
    bool hasText = false;
    bool obsolete = false;
    // "PROD_NAME" is a key; "Open file_name" is not, because whitespace marks it as a sentence.
    bool isKey() const
    {
        return source.contains(QLatin1Char('_')) && !source.contains(QRegularExpression(QStringLiteral("\\s")));
    }
    // Identity of a message when files are compared. The separator keeps the parts apart: without
    // it, context "ab" with source "c" would equal context "a" with source "bc".
    QString key() const { return context + QLatin1Char('\x1f') + source + QLatin1Char('\x1f') + comment; }
    QString describe() const
    {
        return QStringLiteral("[%1] \"%2\"%3")
            .arg(context, source, comment.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(comment));
    }
};

// Streams through the XML and appends one Message at each closing message tag. On failure it sets
// *error and returns false, and *out may already hold the entries read before the error.
bool readTs(const QString &path, QList<Message> *out, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot open %1").arg(path);
        return false;
    }
    QXmlStreamReader xml(&file);
    QString context;
    Message msg;
    bool inMessage = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto name = xml.name();
            // The context name stands before its messages, so it is remembered here and copied
            // into each message that follows. Inside a message, a name element is not taken for a
            // context.
            if (name == QLatin1String("name") && !inMessage) {
                context = xml.readElementText();
            } else if (name == QLatin1String("message")) {
                msg = Message();
                msg.context = context;
                inMessage = true;
            } else if (inMessage && name == QLatin1String("source")) {
                msg.source = xml.readElementText();
            } else if (inMessage && name == QLatin1String("comment")) {
                msg.comment = xml.readElementText();
            } else if (inMessage && name == QLatin1String("translation")) {
                const QString type = xml.attributes().value(QLatin1String("type")).toString();
                msg.obsolete = type == QLatin1String("obsolete") || type == QLatin1String("vanished");
                // Plural translations keep their text in child elements. The default mode of
                // readElementText() would report those as an error and so fail the whole file.
                const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                msg.hasText = !text.trimmed().isEmpty();
                // A finished translation has no type attribute. With type="unfinished" and some
                // text, hasText is true but finished is false: enough for a key, not for a
                // complete language.
                msg.finished = type.isEmpty() && msg.hasText;
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            out->append(msg);
            inMessage = false;
        }
    }
    if (xml.hasError()) {
        *error = QStringLiteral("%1: %2").arg(path, xml.errorString());
        return false;
    }
    return true;
}

} // namespace

// Extracts the messages from the source into a temporary file, then compares each translation file
// with them in both directions. Exit code 2 means that the check itself could not run, as opposed
// to 1 for problems found.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QString lupdate, root;
    QStringList dirs, tsFiles, complete;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        const QString &opt = args.at(i);
        const QString &val = args.at(i + 1);
        if (opt == QLatin1String("--lupdate"))
            lupdate = val;
        else if (opt == QLatin1String("--root"))
            root = val;
        else if (opt == QLatin1String("--dir"))
            dirs << val;
        else if (opt == QLatin1String("--ts"))
            tsFiles << val;
        else if (opt == QLatin1String("--complete"))
            complete << val;
    }
    QTextStream err(stderr);
    if (lupdate.isEmpty() || root.isEmpty() || dirs.isEmpty() || tsFiles.isEmpty()) {
        err << "usage: quorvane-tscheck --lupdate PATH --root SRC --dir D... --ts FILE... [--complete FILE...]\n";
        return 2;
    }

    QTemporaryDir tmp;
    // The file does not exist yet, so lupdate has no earlier entries to merge and the result holds
    // just what the code uses now. The directory is removed when main() returns.
    const QString fresh = tmp.filePath(QStringLiteral("fresh.ts"));
    QStringList lupdateArgs{QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                            QStringLiteral("-I"), root};
    for (const QString &d : dirs) {
        if (QDir(QDir(root).filePath(d)).exists())
            lupdateArgs << QDir(root).filePath(d);
    }
    lupdateArgs << QStringLiteral("-ts") << fresh;
    QProcess proc;
    proc.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    proc.start(lupdate, lupdateArgs);
    // Covers a program that does not start, one that runs longer than two minutes, a crash and a
    // non-zero exit code.
    if (!proc.waitForFinished(120000) || proc.exitStatus() != QProcess::NormalExit || proc.exitCode() != 0) {
        err << "lupdate failed: " << lupdate << "\n";
        return 2;
    }
    QList<Message> code;
    QString error;
    if (!readTs(fresh, &code, &error)) {
        err << error << "\n";
        return 2;
    }
    QSet<QString> codeKeys;
    QMap<QString, Message> codeByKey;
    for (const Message &m : code) {
        codeKeys.insert(m.key());
        codeByKey.insert(m.key(), m);
    }

    int problems = 0;
    for (const QString &ts : tsFiles) {
        QList<Message> messages;
        if (!readTs(ts, &messages, &error)) {
            err << error << "\n";
            // An unreadable file counts as one problem and the loop goes on, so the other files
            // are still reported in the same run.
            ++problems;
            continue;
        }
        QSet<QString> tsKeys;
        // The paths are compared as text, so a file must be spelled the same way after --complete
        // as after --ts.
        const bool mustBeComplete = complete.contains(ts);
        for (const Message &m : messages) {
            // Obsolete entries are not added to tsKeys either. If the code uses such a message
            // again, it is reported below as missing from the file.
            if (m.obsolete)
                continue;
            tsKeys.insert(m.key());
            if (!codeKeys.contains(m.key())) {
                err << QFileInfo(ts).fileName() << ": no longer in the code: " << m.describe() << "\n";
                ++problems;
            } else if ((mustBeComplete && !m.finished) || (m.isKey() && !m.hasText)) {
                err << QFileInfo(ts).fileName() << ": no translation: " << m.describe() << "\n";
                ++problems;
            }
        }
        // The opposite direction: messages in the code that the file lacks. A QSet has no fixed
        // order, so these lines may come in a different order from run to run.
        for (const QString &k : codeKeys) {
            if (!tsKeys.contains(k)) {
                err << QFileInfo(ts).fileName() << ": missing from the file: " << codeByKey.value(k).describe() << "\n";
                ++problems;
            }
        }
    }
    if (problems) {
        err << problems << " translation problem(s); run the update_translations target and translate\n";
        return 1;
    }
    return 0;
}
