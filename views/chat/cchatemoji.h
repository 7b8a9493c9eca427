#pragma once

#include <QMap>
#include <QString>

class QTextDocument;

namespace zv_app {
namespace views {

// The chat's 24 emoji: index (the picker's cell and the mark inside text documents), character (what chat text
// carries) and picture. Also the text helpers that must never cut an emoji in half.
class CChatEmoji
{
public:
    static constexpr int kCount = 24;

    // Registers the chat's pictures and style sheets (they live in a library); every chat window calls it.
    static void initResources();

    // Index -> emoji character, walked in ascending index order by every user.
    static const QMap<int, QString> &map();
    // ":/resources/images/emoji/<index>.png"
    static QString imagePath(int index);
    // The text as HTML: everything escaped first, so a participant's text can never become markup, then each
    // emoji character replaced by its picture of the given size.
    static QString textToHtml(const QString &text, double width, double height);
    // How many emoji characters of the table the text holds.
    static int countEmoji(const QString &text);
    // The text without the table's emoji characters.
    static QString withoutEmoji(const QString &text);
    // The chat text of a document: text fragments as they are, emoji pictures as their characters (once per
    // character of the fragment), blocks joined by "\n".
    static QString documentChatText(const QTextDocument *document);
    // The first maxChars characters, counting a surrogate pair as one character and never splitting one.
    static QString leftChars(const QString &text, int maxChars);
    static int charCount(const QString &text);
};

} // namespace views
} // namespace zv_app
