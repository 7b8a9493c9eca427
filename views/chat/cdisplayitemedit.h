#pragma once

#include <QTextEdit>

class QAction;
class QMenu;

namespace zv_app {
namespace views {

// The chat's text view with emoji pictures: the chat window's input and the text of every message bubble.
// Emoji are image fragments named by their picture whose user property holds the emoji's index; between chat
// views text travels through the clipboard as chat text under "application/customdata".
class CDisplayItemEdit : public QTextEdit
{
    Q_OBJECT
public:
    explicit CDisplayItemEdit(QWidget *parent = nullptr);

    static QString mimeType() { return QStringLiteral("application/customdata"); }

    void addEmoji(int index);
    void clearContent();
    void updateScale(double scale);
    // Shows a participant's text: always as plain text, then its emoji characters as pictures.
    void setChatText(const QString &text);
    void parseEmojiText();
    void convertEmojiSize(double width, double height);
    static QString getEmojiPath(int index);
    void removeEditActions();
    QString chatText() const;
    QMenu *menu() const { return m_pMenu; }
    double scale() const { return m_dScale; }

public slots:
    void slot_menu(const QPoint &pos);
    void slotOnLanguageChanged();

protected:
    QMimeData *createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void insertEmojiImage(QTextCursor &cursor, int index, double width, double height);

    QMenu *m_pMenu = nullptr;
    QAction *m_pCopy = nullptr;
    QAction *m_pCut = nullptr;
    QAction *m_pPaste = nullptr;
    double m_dScale = 0;
};

} // namespace views
} // namespace zv_app
