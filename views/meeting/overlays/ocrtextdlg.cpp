/*
 * Collects captions from three signals into two lists, originals and translations, and paints them
 * as stacked blocks. Each slot turns its input into an OCRTextItem, merges it by speaker and then
 * emits signalShowOCRMessage; adding an entry does not start the timer, showPrompt does. While the
 * timer runs, slot_timeout ages and removes entries and asks for a repaint, and it ends the
 * display once both lists are empty. Each list has its own mutex, and painting works on copies
 * taken under it. The running timer is also what counts as active, even when the window is hidden.
 */
#include "views/meeting/overlays/ocrtextdlg.h"

#include "views/base/cmeetingwindowregistry.h"

#include "helpers/coperatingsystem.h"
#include "models/engine/celoginmanager.h"
#include "models/engine/ckxsdkmanager.h"
#include "models/engine/czvsdkmanager.h"

#include <QFontMetrics>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>
#include <QtDebug>

#include <utility>

namespace zv_app {
namespace views {

namespace {

// Set by instance() and cleared by the destructor, so existingInstance() does not return a deleted
// overlay.
OCRTextDlg *g_pOcrTextDlg = nullptr;

constexpr double kOriginalSeconds = 4.0;
constexpr double kTranslationSeconds = 8.0;
// Must match the timer's interval of 50 ms set in the constructor, because entries age by ticks
// and not by a clock: 4 s is about 80 ticks.
constexpr double kTickSeconds = 0.05;
constexpr int kMaxSpeakers = 2;

bool isCjkIdeograph(QChar c)
{
    // The main block of CJK ideographs. These may be split from their neighbours at any point,
    // while other letters are kept together as words by wrapText.
    return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF;
}

} // namespace

OCRTextDlg::OCRTextDlg(QWidget *parent)
    : CBaseScaleDlg(parent, false)
{
    setObjectName(QStringLiteral("OCRTextDlg"));
    resize(840, 390);
    setWindowTitle(QString());
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // updatePosition places the overlay relative to its parent, so the base class is not to centre
    // it.
    m_bCenterOnFirstShow = false;
    m_pTimer = new QTimer(this);
    m_pTimer->setInterval(50);
    connect(m_pTimer, &QTimer::timeout, this, &OCRTextDlg::slot_timeout);
}

OCRTextDlg::~OCRTextDlg()
{
    if (m_pTimer->isActive())
        m_pTimer->stop();
    hide();
    // The constructor is public, so an overlay made outside instance() must not clear the pointer
    // to the shared one.
    if (g_pOcrTextDlg == this)
        g_pOcrTextDlg = nullptr;
}

OCRTextDlg *OCRTextDlg::instance()
{
    // This creates a widget, so the first call has to come from the GUI thread.
    if (!g_pOcrTextDlg)
        g_pOcrTextDlg = new OCRTextDlg(nullptr);
    return g_pOcrTextDlg;
}

OCRTextDlg *OCRTextDlg::existingInstance()
{
    return g_pOcrTextDlg;
}

void OCRTextDlg::initialize()
{
    qInfo() << "OCRTextDlg::initialize";
    if (m_bInitialized)
        return;
    // A second round of connects would deliver each caption twice. The flag is set whether or not
    // the engine manager exists, so that manager has to be there before the first call.
    m_bInitialized = true;
    connect(models::CELoginManager::instance(), &models::CELoginManager::signaleventOcrMessageReceiveData, this,
            &OCRTextDlg::sloteventOcrMessageReceiveData);
    if (auto *manager = models::CZVSdkManager::instance()) {
        connect(manager, &models::CZVSdkManager::eventAudioOcrText, this, &OCRTextDlg::sloteventAudioOcrText);
        connect(manager, &models::CZVSdkManager::eventAudioOcrTrans, this, &OCRTextDlg::sloteventAudioOcrTrans);
    }
}

void OCRTextDlg::showPrompt()
{
    qInfo() << "OCRTextDlg::showPrompt";
    if (!m_pTimer->isActive()) {
        m_pTimer->start();
        show();
    }
    QWidget *parent = parentWidget();
    // Under a hidden parent the overlay stays hidden, but the timer runs on and the captions keep
    // ageing.
    if (parent && !parent->isVisible())
        hide();
    else
        show();
}

void OCRTextDlg::closePrompt()
{
    qInfo() << "OCRTextDlg::closePrompt";
    if (m_pTimer->isActive()) {
        m_pTimer->stop();
        hide();
    }
    {
        // The two locks are taken one after the other and never nested, so their order can't cause
        // a deadlock.
        QMutexLocker lock(&m_mutexOcr);
        m_vecOcrMessages.clear();
    }
    {
        QMutexLocker lock(&m_mutexOcrTr);
        m_vecOcrMessagesTr.clear();
    }
    hide();
}

bool OCRTextDlg::isActive() const
{
    return m_pTimer->isActive();
}

void OCRTextDlg::hideIfActive()
{
    // Only the window is hidden: the timer goes on, so showIfActive() brings back the captions
    // that have not run out meanwhile.
    if (m_pTimer->isActive())
        hide();
}

void OCRTextDlg::showIfActive()
{
    if (m_pTimer->isActive())
        show();
}

void OCRTextDlg::updatePosition()
{
    QWidget *parent = parentWidget();
    // instance() creates the overlay without a parent, and until it gets one there is nothing to
    // place it against.
    if (!parent)
        return;
    const int w = (2 * parent->width()) / 3;
    const int h = (5 * parent->height()) / 7;
    setFixedSize(w, h);
    const QPoint origin = parent->mapToGlobal(QPoint(0, 0));
    const int x = origin.x() + (parent->width() - w) / 2;
    const double s = getScaleFactor() > 0 ? getScaleFactor() : 1.0;
    // Asking must not create the meeting window: the overlay also lives over the whiteboard window.
    CBaseScaleDlg *meeting = CMeetingWindowRegistry::existing();
    // Over a visible meeting window the overlay sits near the bottom, above m_nBottomOffset;
    // otherwise it is centred. With a parent of 1200 x 700 at the origin, scale 1 and offset 0, it
    // measures 800 x 500 and y is 700 - 500 - 8 = 192, or 100 when centred.
    int y = 0;
    if (meeting && meeting->isVisible())
        y = int(origin.y() + parent->height() - m_nBottomOffset - h - 8 * s);
    else
        y = origin.y() + (parent->height() - h) / 2;
    move(x, y);
}

QVector<OCRTextItem> OCRTextDlg::originals() const
{
    QMutexLocker lock(&m_mutexOcr);
    return m_vecOcrMessages;
}

QVector<OCRTextItem> OCRTextDlg::translations() const
{
    QMutexLocker lock(&m_mutexOcrTr);
    return m_vecOcrMessagesTr;
}

QString OCRTextDlg::localKey()
{
    return QStringLiteral("local:");
}

OCRTextItem OCRTextDlg::makeOcrTextItem(const QString &key, const QString &name, const QString &text, bool isFinal,
                                        bool translated)
{
    OCRTextItem item;
    item.key = key;
    item.name = name;
    // Just one of the two texts is filled in, and mergeOcrTextItem tells a partial update from a
    // final one by an empty finalText.
    if (isFinal)
        item.finalText = text;
    else
        item.partialText = text;
    item.remainingSeconds = translated ? kTranslationSeconds : kOriginalSeconds;
    return item;
}

void OCRTextDlg::mergeOcrTextItem(QVector<OCRTextItem> &list, const OCRTextItem &item)
{
    for (OCRTextItem &entry : list) {
        // An entry without a key matches nothing, so it is appended as a new speaker.
        if (entry.key.isEmpty() || entry.key != item.key)
            continue;
        entry.name = item.name;
        if (item.finalText.isEmpty()) {
            // The last final sentence stays, so the sentence being recognised is shown below it
            // until its own final text replaces both.
            entry.partialText = item.partialText;
        } else {
            entry.finalText = item.finalText;
            entry.partialText.clear();
        }
        entry.remainingSeconds = item.remainingSeconds;
        return;
    }
    list.append(item);
    // An update leaves an entry in its place, so the one dropped is the speaker who entered the
    // list first: after A, B and another caption of A, a new speaker C pushes out A.
    if (list.size() > kMaxSpeakers)
        list.removeFirst();
}

void OCRTextDlg::addOcrMessageData(const OCRTextItem &item)
{
    qInfo() << "OCRTextDlg::addOcrMessageData final:" << item.finalText.size()
            << ", partial:" << item.partialText.size();
    QMutexLocker lock(&m_mutexOcr);
    mergeOcrTextItem(m_vecOcrMessages, item);
}

void OCRTextDlg::addOcrMessageData_tr(const OCRTextItem &item)
{
    qInfo() << "OCRTextDlg::addOcrMessageData_tr final:" << item.finalText.size()
            << ", partial:" << item.partialText.size();
    QMutexLocker lock(&m_mutexOcrTr);
    mergeOcrTextItem(m_vecOcrMessagesTr, item);
}

bool OCRTextDlg::joined() const
{
    return models::CELoginManager::instance()->m_bJoinedConversation;
}

QByteArray OCRTextDlg::captionJson(const QString &text, bool translated, bool isFinal)
{
    QJsonObject o;
    o.insert(QStringLiteral("text"), text);
    o.insert(QStringLiteral("type"), translated ? QStringLiteral("translated") : QStringLiteral("original"));
    o.insert(QStringLiteral("text_language"), translated ? QStringLiteral("en") : QStringLiteral("cn"));
    o.insert(QStringLiteral("is_final"), isFinal ? 1 : 0);
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

void OCRTextDlg::sendCaption(const QString &text, bool translated, bool isFinal)
{
    auto *kx = models::CKXSdkManager::instance();
    if (!kx)
        return;
    const QByteArray json = captionJson(text, translated, isFinal);
    kx->sendOCRMessage(models::CELoginManager::instance()->m_chatGroupId, isFinal, json.constData());
}

void OCRTextDlg::sloteventAudioOcrText(QByteArray byteData, bool bLS, bool is_remote)
{
    Q_UNUSED(is_remote);
    const QString text = QString::fromUtf8(byteData);
    const bool inConversation = joined();
    // Outside a conversation the name is empty, and the caption is neither shown nor sent.
    const QString name =
        inConversation ? QString::fromStdString(models::CELoginManager::instance()->m_kxDisplayName) : QString();
    if (!name.isEmpty() && !text.isEmpty()) {
        // bLS serves as the final flag. The entry goes in before the signal, so that whoever shows
        // the overlay finds something to draw.
        addOcrMessageData(makeOcrTextItem(localKey(), name, text, bLS, false));
        emit signalShowOCRMessage();
    }
    // Only finished sentences go to the others: the interim texts change several times a second and would flood
    // the meeting's conversation.
    if (inConversation && bLS && !text.isEmpty())
        sendCaption(text, false, true);
}

void OCRTextDlg::sloteventAudioOcrTrans(QByteArray byteData, bool is_remote)
{
    Q_UNUSED(is_remote);
    QString text = QString::fromUtf8(byteData);
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(byteData, &error);
    // Input that is not a JSON object is shown as it came. An object without a "dst" string gives
    // an empty text, which is neither shown nor sent.
    if (error.error == QJsonParseError::NoError && doc.isObject())
        text = doc.object().value(QStringLiteral("dst")).toString();
    else
        qWarning() << "OCRTextDlg::sloteventAudioOcrTrans Failed to json parse document, error:" << error.errorString();
    const bool inConversation = joined();
    const QString name =
        inConversation ? QString::fromStdString(models::CELoginManager::instance()->m_kxDisplayName) : QString();
    if (!name.isEmpty() && !text.isEmpty()) {
        addOcrMessageData_tr(makeOcrTextItem(localKey(), name, text, true, true));
        emit signalShowOCRMessage();
    }
    if (inConversation && !text.isEmpty())
        sendCaption(text, true, true);
}

void OCRTextDlg::sloteventOcrMessageReceiveData(kx::engine::KXMessageBody &message)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(message.content), &error);
    if (error.error != QJsonParseError::NoError) {
        qWarning() << "OCRTextDlg::sloteventOcrMessageReceiveData Failed to json parse document, error:"
                   << error.errorString();
        return;
    }
    // Valid JSON that is not an object gives an empty object here, and the check for an empty text
    // below drops it.
    const QJsonObject o = doc.object();
    const QString text = o.value(QStringLiteral("text")).toString();
    const QString type = o.value(QStringLiteral("type")).toString();
    // The flag has to be a number, as captionJson writes it: toInt() gives 0 for a JSON true.
    const bool isFinal = o.value(QStringLiteral("is_final")).toInt() > 0;
    const QString name = QString::fromStdString(message.name);
    // The sender's id keeps apart two participants who go by the same name.
    const QString key =
        QStringLiteral("peer:") + QString::fromStdString(message.from.empty() ? message.name : message.from);
    if (name.isEmpty() || text.isEmpty())
        return;
    const OCRTextItem item = makeOcrTextItem(key, name, text, isFinal, type == QLatin1String("translated"));
    if (type == QLatin1String("original"))
        addOcrMessageData(item);
    else
        addOcrMessageData_tr(item);
    emit signalShowOCRMessage();
}

void OCRTextDlg::slot_timeout()
{
    bool empty = true;
    for (auto pair :
         {std::make_pair(&m_vecOcrMessages, &m_mutexOcr), std::make_pair(&m_vecOcrMessagesTr, &m_mutexOcrTr)}) {
        QMutexLocker lock(pair.second);
        QVector<OCRTextItem> &list = *pair.first;
        // Going backwards, a removal does not shift the entries still to be visited.
        for (int i = list.size() - 1; i >= 0; --i) {
            // An entry that reaches zero on this tick is removed on the next one; until then
            // drawList skips it.
            if (list[i].remainingSeconds <= 0)
                list.removeAt(i);
            else
                list[i].remainingSeconds -= kTickSeconds;
        }
        empty = empty && list.isEmpty();
    }
    update();
    if (empty) {
        // Emitted with both mutexes released, so a receiver may call closePrompt(), which locks
        // them again. The stop and hide that follow do no harm if that has already been done.
        emit signalHideOCRMessage();
        m_pTimer->stop();
        hide();
    }
}

QStringList OCRTextDlg::wrapText(const QString &text, const QFontMetrics &metrics, int avail)
{
    QStringList lines;
    QString line;
    int width = 0;
    for (const QChar c : text) {
        // The separator that drawList puts between the final and the partial text. It ends the
        // line and is not drawn itself.
        if (c == QLatin1Char('&')) {
            if (!line.isEmpty()) {
                lines << line;
                line.clear();
                width = 0;
            }
            continue;
        }
        const int advance = metrics.horizontalAdvance(c);
        if (c.isLetter() && !isCjkIdeograph(c) && width + advance > avail) {
            // A word that overflows moves to the next line whole; a word longer than a line breaks at the letter.
            const int space = line.lastIndexOf(QLatin1Char(' '));
            if (space >= 0) {
                lines << line.left(space + 1);
                // The unfinished word moves down with the new letter. With 10 pixels a letter and
                // avail 50, "ab cdef" overflows at "e": "ab " is stored, the line becomes "cde"
                // with width 30, and the result is "ab " and "cdef".
                line = line.mid(space + 1) + c;
                width = metrics.horizontalAdvance(line);
                continue;
            }
        }
        // Reached by ideographs, digits, signs and words without a space before them. The check
        // for an empty line lets a character wider than avail stand alone instead of storing an
        // empty line.
        if (width + advance > avail && !line.isEmpty()) {
            lines << line;
            line = QString(c);
            width = advance;
        } else {
            line += c;
            width += advance;
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

int OCRTextDlg::measureBlock(int lines, bool oldest, bool newest) const
{
    const double s = getScaleFactor() > 0 ? getScaleFactor() : 1.0;
    const int top = oldest ? int(12 * s) : 2;
    const int bottom = newest ? int(12 * s) : 2;
    // Has to stay in step with the drawing in drawList. At scale 1 a lone block with one line
    // takes 12 + 54 - 24 + 24 + 12 = 78 pixels; drawing uses 12 + 28 + 2 + 22 = 64 and leaves 14
    // below the text.
    return top + int(54 * s) - 2 * int(12 * s) + lines * int(24 * s) + bottom;
}

int OCRTextDlg::drawList(QPainter &painter, const QVector<OCRTextItem> &items, bool translated, int bottom)
{
    const double s = getScaleFactor() > 0 ? getScaleFactor() : 1.0;
    const int pad = int(12 * s);
    const int avail = width() - 2 * pad;
    // The caller must have set the font on the painter before, since both wrapping and drawing
    // depend on it.
    const QFontMetrics metrics(painter.font());
    struct Block
    {
        const OCRTextItem *item;
        QStringList lines;
        int height;
    };
    QVector<int> visible;
    for (int i = 0; i < items.size(); ++i)
        if (items[i].remainingSeconds > 0)
            visible << i;
    QVector<Block> blocks; // newest first
    int total = 0;
    for (int v = visible.size() - 1; v >= 0; --v) {
        const OCRTextItem &item = items[visible[v]];
        QString text = item.finalText;
        // A translation shows its final text alone; an original shows the final text, the partial
        // one, or both on separate lines.
        if (!translated) {
            if (item.finalText.isEmpty())
                text = item.partialText;
            else if (!item.partialText.isEmpty())
                text = item.finalText + QLatin1Char('&') + item.partialText;
        }
        const QStringList lines = wrapText(text, metrics, avail);
        // The wide outer padding goes only to the first and last visible blocks, so a block's
        // height depends on how many entries are visible, not on how many are in the list.
        const int h = measureBlock(lines.size(), v == 0, v == visible.size() - 1);
        blocks.append(Block{&item, lines, h});
        total += h;
    }
    if (total == 0)
        return bottom;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 204));
    painter.drawRoundedRect(QRectF(0, bottom - total, width(), total), 4 * s, 4 * s);
    m_paintedRegion += QRect(0, bottom - total, width(), total);
    const int nameHeight = int(28 * s);
    const int lineHeight = int(22 * s);
    const int gap = int(2 * s);
    // Blocks are drawn from the bottom up, newest first, so the latest speaker is lowest.
    int blockBottom = bottom;
    for (int b = 0; b < blocks.size(); ++b) {
        const Block &block = blocks[b];
        const int blockTop = blockBottom - block.height;
        const int topPad = b == blocks.size() - 1 ? int(12 * s) : 2;
        int y = blockTop + topPad;
        painter.setPen(QColor(255, 149, 0));
        painter.drawText(QRect(pad, y, avail, nameHeight), Qt::AlignLeft | Qt::AlignVCenter, block.item->name);
        y += nameHeight;
        painter.setPen(Qt::white);
        for (const QString &line : block.lines) {
            y += gap;
            painter.drawText(QRect(pad, y, avail, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, line);
            y += lineHeight;
        }
        blockBottom = blockTop;
    }
    // The top edge of what was drawn, from which paintEvent places the next list.
    return bottom - total;
}

void OCRTextDlg::paintEvent(QPaintEvent *)
{
    const double s = getScaleFactor() > 0 ? getScaleFactor() : 1.0;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(int(18 * s));
    painter.setFont(font);
    int bottom = height();
    // Cleared before each paint, because both drawList calls add their rectangles to it for the
    // mask.
    m_paintedRegion = QRegion();
    bottom = drawList(painter, translations(), true, bottom);
    bottom -= int(8 * s);
    drawList(painter, originals(), false, bottom);
    applyPaintedMask();
}

void OCRTextDlg::applyPaintedMask()
{
    if (helpers::COperatingSystem::instance()->getOSType() == helpers::COperatingSystem::Windows)
        return;
    // An empty region would remove the mask and uncover the whole window, so a single pixel stands
    // for nothing painted.
    const QRegion region = m_paintedRegion.isEmpty() ? QRegion(0, 0, 1, 1) : m_paintedRegion;
    // Setting a mask causes another paint, which comes back here; this check ends the cycle.
    if (region == mask())
        return;
    // Not while painting: the new mask asks for a paint of its own.
    QTimer::singleShot(0, this, [this, region]() { setMask(region); });
}

void OCRTextDlg::showEvent(QShowEvent *event)
{
    CBaseScaleDlg::showEvent(event);
    updatePosition();
}

} // namespace views
} // namespace zv_app
