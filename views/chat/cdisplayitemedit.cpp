/*
 * Edits and shows chat text in which emoji are pictures, and turns them back into characters when
 * the text is read or copied. Each picture carries its emoji's index, by which convertEmojiSize
 * finds it again to resize it. Copied text goes out both as plain text and in a format of the
 * chat's own; pasting inserts the characters first and swaps emoji for pictures afterwards. The
 * scale drives the font, the menu and the picture sizes, and picked or pasted emoji use 1 until it
 * is set.
 */
#include "views/chat/cdisplayitemedit.h"

#include "models/settings/clinguist.h"
#include "views/chat/cchatemoji.h"
#include "helpers/cpalette.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextImageFormat>

#include <tuple>

using zv_app::helpers::CPalette;

namespace zv_app {
namespace views {

CDisplayItemEdit::CDisplayItemEdit(QWidget *parent)
    : QTextEdit(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setAcceptRichText(false);
    QPalette p = palette();
    // setColor is given one colour group at a time, so the placeholder colour is set for each
    // state to stay the same without focus or when disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, QPalette::PlaceholderText, CPalette::color(CPalette::Grey300));
    setPalette(p);
    document()->setDocumentMargin(0);

    m_pMenu = new QMenu(this);
    m_pCopy = m_pMenu->addAction(tr("Copy"));
    m_pCut = m_pMenu->addAction(tr("Cut"));
    m_pPaste = m_pMenu->addAction(tr("Paste"));
    connect(m_pCopy, &QAction::triggered, this, &QTextEdit::copy);
    connect(m_pCut, &QAction::triggered, this, &QTextEdit::cut);
    connect(m_pPaste, &QAction::triggered, this, &QTextEdit::paste);
    connect(this, &QWidget::customContextMenuRequested, this, &CDisplayItemEdit::slot_menu);
    connect(models::CLinguist::instance(), &models::CLinguist::sigLanguageChanged, this,
            &CDisplayItemEdit::slotOnLanguageChanged);
}

void CDisplayItemEdit::slotOnLanguageChanged()
{
    m_pCopy->setText(tr("Copy"));
    m_pCut->setText(tr("Cut"));
    m_pPaste->setText(tr("Paste"));
}

void CDisplayItemEdit::slot_menu(const QPoint &)
{
    // With nothing selected the whole text is selected first, so Copy always has something to act
    // on unless the view is empty.
    if (!textCursor().hasSelection())
        selectAll();
    m_pMenu->move(QCursor::pos());
    m_pMenu->show();
}

// removeAction only takes the actions out of the menu and does not delete them, so
// slotOnLanguageChanged can still set their texts.
void CDisplayItemEdit::removeEditActions()
{
    m_pMenu->removeAction(m_pCut);
    m_pMenu->removeAction(m_pPaste);
}

QString CDisplayItemEdit::getEmojiPath(int index)
{
    return CChatEmoji::imagePath(index);
}

// A width or height of 0 leaves that side unset, so the picture keeps its natural size. The index
// stored as user property is what convertEmojiSize reads back.
void CDisplayItemEdit::insertEmojiImage(QTextCursor &cursor, int index, double width, double height)
{
    QTextImageFormat format;
    format.setName(getEmojiPath(index));
    format.setProperty(QTextFormat::UserProperty, index);
    if (width > 0)
        format.setWidth(width);
    if (height > 0)
        format.setHeight(height);
    cursor.insertImage(format);
}

void CDisplayItemEdit::addEmoji(int index)
{
    if (!CChatEmoji::map().contains(index))
        return;
    const double s = m_dScale > 0 ? m_dScale : 1.0;
    QTextCursor cursor = textCursor();
    insertEmojiImage(cursor, index, 14 * s, 14 * s);
    // textCursor() returns a copy, so the moved cursor has to be set back for typing to go on
    // behind the picture.
    setTextCursor(cursor);
    setFocus();
}

void CDisplayItemEdit::clearContent()
{
    clear();
    // clear() can keep the current format when the cursor already stands at the start, so it is
    // reset here.
    setCurrentCharFormat(QTextCharFormat());
}

void CDisplayItemEdit::setChatText(const QString &text)
{
    setPlainText(text);
    moveCursor(QTextCursor::Start);
    parseEmojiText();
}

// Expects the cursor at the start, because find() searches forward from it. Each hit is replaced
// by a picture and the cursor goes back to the start, so the next search covers the whole text
// again; a miss leaves the cursor where it is. The pictures get their natural size until
// updateScale converts them.
void CDisplayItemEdit::parseEmojiText()
{
    for (auto it = CChatEmoji::map().cbegin(); it != CChatEmoji::map().cend(); ++it) {
        while (find(it.value())) {
            QTextCursor cursor = textCursor();
            cursor.removeSelectedText();
            insertEmojiImage(cursor, it.key(), 0, 0);
            setTextCursor(cursor);
            moveCursor(QTextCursor::Start);
        }
    }
}

void CDisplayItemEdit::convertEmojiSize(double width, double height)
{
    // (position, length, index) of every emoji picture; replaced from the end so positions stay valid.
    QVector<std::tuple<int, int, int>> found;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || !fragment.charFormat().isImageFormat())
                continue;
            const QTextImageFormat image = fragment.charFormat().toImageFormat();
            const QVariant index = image.property(QTextFormat::UserProperty);
            // The name has to match as well, so an image that is not the picture of its index is
            // left alone.
            if (index.isValid() && image.name() == getEmojiPath(index.toInt()))
                found.append(std::make_tuple(fragment.position(), fragment.length(), index.toInt()));
        }
    }
    QTextCursor cursor(document());
    for (int i = found.size() - 1; i >= 0; --i) {
        int position, length, index;
        std::tie(position, length, index) = found.at(i);
        cursor.setPosition(position);
        cursor.setPosition(position + length, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        // Equal pictures side by side share one fragment. Three of the same emoji from position 4
        // are found as one entry of length 3 and have to be inserted three times.
        for (int n = 0; n < length; ++n)
            insertEmojiImage(cursor, index, width, height);
    }
}

void CDisplayItemEdit::updateScale(double scale)
{
    // Skips the work when nothing changed, since converting the pictures edits the document. The
    // scale starts at 0, so the first positive value gets through.
    if (qFuzzyCompare(scale, m_dScale))
        return;
    m_dScale = scale > 0 ? scale : 1.0;
    const double s = m_dScale;
    m_pMenu->setStyleSheet(
        CPalette::apply(QStringLiteral("QMenu{font-size:%1px;background:@white;border:1px solid @grey-150;}"
                                       "QMenu::item{width:%2px;height:%3px;padding-left:%4px;color:@grey-850;}"
                                       "QMenu::item:selected{background:@grey-150;}"))
            .arg(int(14 * s))
            .arg(int(80 * s))
            .arg(int(30 * s))
            .arg(int(20 * s)));
    QFont f = font();
    // Cut to whole pixels: at a scale of 1.25 the font gets 17 pixels, while the pictures get
    // 17.5.
    f.setPixelSize(int(14 * s));
    setFont(f);
    convertEmojiSize(14 * s, 14 * s);
}

QString CDisplayItemEdit::chatText() const
{
    return CChatEmoji::documentChatText(document());
}

// The selection is copied into a temporary document because documentChatText reads whole
// documents. Plain text serves other programs, the custom format the chat views.
QMimeData *CDisplayItemEdit::createMimeDataFromSelection() const
{
    QTextDocument temporary;
    QTextCursor cursor(&temporary);
    cursor.insertFragment(textCursor().selection());
    const QString text = CChatEmoji::documentChatText(&temporary);
    auto *data = new QMimeData;
    data->setText(text);
    data->setData(mimeType(), text.toUtf8());
    return data;
}

bool CDisplayItemEdit::canInsertFromMimeData(const QMimeData *source) const
{
    return source && (source->hasFormat(mimeType()) || source->hasText());
}

void CDisplayItemEdit::insertFromMimeData(const QMimeData *source)
{
    if (!source || isReadOnly())
        return;
    // Only text is ever taken in: rich text or pictures from other programs never reach the chat.
    const QByteArray custom = source->data(mimeType());
    QString text = !custom.isEmpty() ? QString::fromUtf8(custom) : source->text();
    if (text.isEmpty())
        return;
    QTextCursor cursor = textCursor();
    const int start = cursor.position();
    // The empty format keeps pasted text from taking over the format at the cursor.
    cursor.insertText(text, QTextCharFormat());
    int end = cursor.position();
    // Pasted emoji become pictures of the input's own size, like emoji picked from the picker.
    const double s = m_dScale > 0 ? m_dScale : 1.0;
    QTextCursor scan(document());
    for (auto it = CChatEmoji::map().cbegin(); it != CChatEmoji::map().cend(); ++it) {
        scan.setPosition(start);
        while (true) {
            scan = document()->find(it.value(), scan);
            if (scan.isNull() || scan.selectionEnd() > end)
                break;
            scan.removeSelectedText();
            insertEmojiImage(scan, it.key(), 14 * s, 14 * s);
            // A picture takes one position where the characters took several, so the end moves
            // back by the difference. If a pasted "a", a two-unit emoji and "b" end at 14, the end
            // becomes 13 after the swap.
            end -= it.value().size() - 1;
        }
    }
    cursor.setPosition(end);
    setTextCursor(cursor);
}

void CDisplayItemEdit::focusOutEvent(QFocusEvent *event)
{
    Q_UNUSED(event)
    if (!rect().contains(mapFromGlobal(QCursor::pos()))) {
        QTextCursor cursor = textCursor();
        cursor.clearSelection();
        setTextCursor(cursor);
    }
}

} // namespace views
} // namespace zv_app
