/*
 * Converts chat text between plain characters, HTML with pictures and the contents of a text
 * document, and counts or cuts it by whole characters. The conversions share one table from index
 * to emoji character, which is built on first use and not changed afterwards. An index found in
 * the table also names the picture, so the order of the code points must match the numbered
 * picture files.
 */
#include "views/chat/cchatemoji.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>

// Stays outside the namespaces because Q_INIT_RESOURCE declares an external function, which inside
// a namespace would get the wrong name and not link.
static void initChatResources()
{
    Q_INIT_RESOURCE(chat);
}

namespace zv_app {
namespace views {

void CChatEmoji::initResources()
{
    static const bool done = [] {
        initChatResources();
        return true;
    }();
    Q_UNUSED(done)
}

const QMap<int, QString> &CChatEmoji::map()
{
    initResources();
    static const QMap<int, QString> table = [] {
        static const uint codePoints[kCount] = {0x1F60A, 0x1F60E, 0x1F62D, 0x1F605, 0x1F621, 0x1F624, 0x1F602, 0x1F618,
                                                0x1F637, 0x1F44E, 0x1F44C, 0x1F44F, 0x270A,  0x1F4AA, 0x1F44D, 0x1F64F,
                                                0x270B,  0x1F381, 0x1F4A4, 0x1F4A2, 0x1F35A, 0x1F339, 0x1F382, 0x1F389};
        QMap<int, QString> m;
        for (int i = 0; i < kCount; ++i)
            m.insert(i, QString::fromUcs4(&codePoints[i], 1));
        return m;
    }();
    return table;
}

QString CChatEmoji::imagePath(int index)
{
    return QStringLiteral(":/resources/images/emoji/") + QString::number(index) + QStringLiteral(".png");
}

QString CChatEmoji::textToHtml(const QString &text, double width, double height)
{
    QString html = text.toHtmlEscaped();
    const QString tag = QStringLiteral("<img src='%1' width='%2' height='%3'/>");
    for (auto it = map().cbegin(); it != map().cend(); ++it) {
        if (html.contains(it.value()))
            html.replace(it.value(), tag.arg(imagePath(it.key())).arg(width, 0, 'g').arg(height, 0, 'g'));
    }
    return html;
}

int CChatEmoji::countEmoji(const QString &text)
{
    int n = 0;
    for (const QString &e : map())
        n += text.count(e);
    return n;
}

QString CChatEmoji::withoutEmoji(const QString &text)
{
    QString rest = text;
    for (const QString &e : map())
        rest.remove(e);
    return rest;
}

QString CChatEmoji::documentChatText(const QTextDocument *document)
{
    QStringList blocks;
    if (!document)
        return QString();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        QString line;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat format = fragment.charFormat();
            if (format.isImageFormat()) {
                const QVariant index = format.property(QTextFormat::UserProperty);
                // An invalid QVariant converts to 0, which is a real emoji index, so a picture
                // without the property is looked up as -1 and adds nothing to the line.
                const auto found = map().constFind(index.isValid() ? index.toInt() : -1);
                // Qt joins neighbouring pictures of equal format into one fragment: three equal
                // emoji in a row arrive as one fragment of length 3.
                if (index.isValid() && found != map().cend())
                    for (int i = 0; i < fragment.length(); ++i)
                        line += found.value();
            } else {
                line += fragment.text();
            }
        }
        blocks << line;
    }
    return blocks.join(QLatin1Char('\n'));
}

QString CChatEmoji::leftChars(const QString &text, int maxChars)
{
    int units = 0;
    for (int chars = 0; chars < maxChars && units < text.size(); ++chars) {
        // For a, U+1F60A, b and maxChars 2, units goes from 1 to 3, so left(3) keeps the whole
        // pair.
        if (text.at(units).isHighSurrogate() && units + 1 < text.size() && text.at(units + 1).isLowSurrogate())
            units += 2;
        else
            units += 1;
    }
    return text.left(units);
}

int CChatEmoji::charCount(const QString &text)
{
    return text.toUcs4().size();
}

} // namespace views
} // namespace zv_app
