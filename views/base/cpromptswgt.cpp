/*
 * Keeps a list of timed text lines and paints them as white rounded boxes stacked upwards from the
 * widget's bottom edge. ShowPromptWindow appends a line and starts the timer; each tick lowers the
 * remaining seconds, drops spent lines and asks for a repaint, and painting lays the boxes out
 * afresh from a copy of the list. Once the list is empty the timer stops and the widget leaves its
 * parent and hides. The mutex guards the list alone, and the widget calls are made after it is
 * released.
 */
#include "views/base/cpromptswgt.h"

#include "ui_cpromptswgt.h"

#include <QDebug>
#include <QFontMetrics>
#include <QMutexLocker>
#include <QPainter>
#include <QTimer>

namespace zv_app {
namespace views {

CPromptsWgt::CPromptsWgt(QWidget *parent)
    : CPromptBaseWidget(parent),
      ui(new Ui::CPromptsWgt)
{
    if (objectName().isEmpty()) {
        setObjectName(QStringLiteral("PromptsWgt"));
    }
    ui->setupUi(this);
    // The timer has no QObject parent, so the destructor must delete it.
    m_pTimer = new QTimer();
    m_pTimer->setInterval(kTickMs);
    connect(m_pTimer, &QTimer::timeout, this, &CPromptsWgt::slot_timeout);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
}

CPromptsWgt::~CPromptsWgt()
{
    if (m_pTimer->isActive()) {
        m_pTimer->stop();
        setParent(nullptr);
        hide();
    }
    delete m_pTimer;
    delete ui;
}

void CPromptsWgt::hideIfRunning()
{
    if (m_pTimer->isActive()) {
        hide();
    }
}

void CPromptsWgt::showIfRunning()
{
    if (m_pTimer->isActive()) {
        show();
    }
}

void CPromptsWgt::closePrompt()
{
    qDebug() << "CPromptsWgt::closePrompt";
    if (m_pTimer->isActive()) {
        m_pTimer->stop();
        setParent(nullptr);
        hide();
    }
    {
        QMutexLocker lock(&m_mutex);
        m_lines.clear();
    }
    hide();
}

void CPromptsWgt::updatePosition()
{
    QWidget *parent = parentWidget();
    if (!parent) {
        return;
    }
    // Takes two thirds of the parent and centres it: a parent of 900 by 600 gives 600 by 400,
    // placed 150 right of and 100 below the parent's global origin.
    const QRect r = parent->geometry();
    const QPoint g = parent->mapToGlobal(QPoint(0, 0));
    const int w = (2 * r.width()) / 3;
    const int h = (2 * r.height()) / 3;
    setFixedSize(w, h);
    move(g.x() + (r.width() - w) / 2, g.y() + (r.height() - h) / 2);
}

void CPromptsWgt::setRelativeWidget(QWidget *widget)
{
    Q_UNUSED(widget);
}

void CPromptsWgt::ShowPromptWindow(const QString &text, const int &durationMs)
{
    // The duration asked for has no effect here: every line starts with kLineSeconds.
    Q_UNUSED(durationMs);
    qDebug() << "CPromptsWgt::ShowPromptWindow";
    {
        QMutexLocker lock(&m_mutex);
        m_lines.append(PromptLine{text, kLineSeconds});
    }
    update();
    // A running timer is not restarted, so a new line leaves the ticks of the older ones
    // undisturbed.
    if (!m_pTimer->isActive()) {
        m_pTimer->start();
        show();
    }
    if (parentWidget() && parentWidget()->isHidden()) {
        hide();
    } else {
        show();
    }
}

QVector<CPromptsWgt::PromptLine> CPromptsWgt::lines() const
{
    QMutexLocker lock(&m_mutex);
    return m_lines;
}

void CPromptsWgt::slot_timeout()
{
    bool empty = false;
    {
        QMutexLocker lock(&m_mutex);
        for (int i = 0; i < m_lines.size();) {
            // The test comes before the subtraction, so a line that has just reached zero stays in
            // the list for one more tick; layoutBoxes skips it meanwhile. After a removal the next
            // line slides into place i, which is why i then stays put.
            if (m_lines[i].remaining <= 0) {
                m_lines.remove(i);
            } else {
                m_lines[i].remaining -= kTickSeconds;
                ++i;
            }
        }
        empty = m_lines.isEmpty();
    }
    update();
    if (!empty) {
        return;
    }
    if (m_pTimer->isActive()) {
        m_pTimer->stop();
        setParent(nullptr);
        hide();
    }
    hide();
}

void CPromptsWgt::showEvent(QShowEvent *event)
{
    CPromptBaseWidget::showEvent(event);
    updatePosition();
}

QFont CPromptsWgt::promptFont() const
{
    QFont f = font();
    // setPixelSize accepts only sizes above 0, so a tiny scale still gives 1.
    f.setPixelSize(qMax(1, static_cast<int>(18 * effectiveScale())));
    return f;
}

// Breaks rows by pixel width. A letter that would overflow takes the word begun after the last
// space along to the next row, and the space stays behind. With characters 10 wide and a width of
// 40, "ab cd" becomes "ab " and "cd". Other characters are added first and then close the row,
// which may thus exceed the width by one character.
QStringList CPromptsWgt::wrapText(const QString &text, const QFontMetrics &fm, int width)
{
    QStringList rows;
    QString row;
    for (const QChar ch : text) {
        const int advance = fm.horizontalAdvance(row + ch);
        if (ch.isLetter() && advance > width) {
            const int space = row.lastIndexOf(QLatin1Char(' '));
            if (space >= 0) {
                rows << row.left(space + 1);
                row = row.mid(space + 1) + ch;
            } else {
                // A word without a space before it is cut where it overflows. The check avoids an
                // empty row when a single letter is already too wide.
                if (!row.isEmpty()) {
                    rows << row;
                }
                row = QString(ch);
            }
            continue;
        }
        row += ch;
        if (fm.horizontalAdvance(row) > width) {
            rows << row;
            row.clear();
        }
    }
    if (!row.isEmpty()) {
        rows << row;
    }
    return rows;
}

QVector<CPromptsWgt::PromptBox> CPromptsWgt::layoutBoxes() const
{
    const double s = effectiveScale();
    const QFont f = promptFont();
    const QFontMetrics fm(f);
    const QVector<PromptLine> copy = lines();
    const int H1 = static_cast<int>(42 * s);
    const int P = static_cast<int>(34 * s);
    const int B = static_cast<int>(20 * s);
    const int M = static_cast<int>(12 * s);
    int bottom = height();
    QVector<PromptBox> boxes;
    // Runs from newest to oldest, as bottom moves up by each box and the gap B.
    for (int i = copy.size() - 1; i >= 0; --i) {
        const PromptLine &line = copy.at(i);
        if (line.remaining <= 0) {
            continue;
        }
        PromptBox box;
        box.rows = wrapText(line.text, fm, width() - 2 * M);
        int bw = 0;
        int bh = 0;
        if (box.rows.size() < 2) {
            bw = fm.horizontalAdvance(line.text) + 2 * M;
            bh = H1;
        } else {
            bw = width();
            // Each row after the first adds P. At scale 1 three rows need 2 * 34 + 42 = 110, which
            // matches paintEvent: 6 + 3 * 30 + 2 * 4 + 6.
            bh = (box.rows.size() - 1) * P + H1;
        }
        bottom -= bh;
        box.rect = QRect((width() - bw) / 2, bottom, bw, bh);
        // Full strength above two seconds, then linear: one second left gives 0.5, so alphas of
        // 127 and 100.
        const double fade = line.remaining <= 2 ? line.remaining * 0.5 : 1.0;
        box.backgroundAlpha = static_cast<int>(255 * fade);
        box.textAlpha = static_cast<int>(200 * fade);
        boxes.append(box);
        bottom -= B;
    }
    return boxes;
}

void CPromptsWgt::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    const double s = effectiveScale();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setFont(promptFont());
    const int L = static_cast<int>(30 * s);
    const int g = static_cast<int>(4 * s);
    const int V = static_cast<int>(6 * s);
    const int M = static_cast<int>(12 * s);
    const double radius = static_cast<int>(4 * s);
    const QVector<PromptBox> boxes = layoutBoxes();
    for (const PromptBox &box : boxes) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, box.backgroundAlpha));
        painter.drawRoundedRect(box.rect, radius, radius);
        painter.setPen(QColor(0, 0, 0, box.textAlpha));
        const QRect area = box.rect.adjusted(M, V, -M, -V);
        int top = area.top();
        for (const QString &row : box.rows) {
            const QRect rowRect(area.left(), top, area.width(), L);
            painter.drawText(rowRect, Qt::AlignCenter, row);
            // QRect::bottom() is top + height - 1, hence the extra 1.
            top = rowRect.bottom() + 1 + g;
        }
        if (box.rows.isEmpty()) {
            painter.drawText(area, Qt::AlignCenter, QString());
        }
    }
}

} // namespace views
} // namespace zv_app
