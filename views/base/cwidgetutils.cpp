/*
 * Gathers stateless helpers for styling widgets, painting on video cells and labels, and talking
 * to the X11 window manager. Style sheets are read from a file, passed through the palette and set
 * on the widget. The caption painter combines the icon size, rectangle and level helpers for each
 * cell, and the activation and stay-on-top calls share one function that builds the client
 * message. Most entry points return quietly on a null widget or painter.
 */
#include "views/base/cwidgetutils.h"

#include "helpers/cgeneralutils.h"
#include "helpers/cpalette.h"
#include "views/base/cuienvironment.h"

#include <QApplication>
#include <QDebug>
#include <QFile>
#include <QFontMetrics>
#include <QHoverEvent>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QStyle>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRegion>
#include <QSvgRenderer>
#include <QTextStream>
#include <QWidget>
#include <QWindow>
#include <QX11Info>
#include <QtMath>

#include <cstdlib>
#include <cstring>
#include <exception>
#include <functional>

#include <xcb/xcb.h>

// The style sheets and images of the window bases live in base.qrc inside a static library, where nothing
// would otherwise pull their registration in; every program that styles a window links this file.
static void qvRegisterBaseResources()
{
    // The macro declares an external function, so it has to be expanded outside any namespace;
    // inside one it would refer to a symbol that does not exist.
    Q_INIT_RESOURCE(base);
}

namespace {
struct BaseResourcesRegistrar
{
    // Runs during static initialisation, so the resources are registered before main() builds its
    // first window.
    BaseResourcesRegistrar() { qvRegisterBaseResources(); }
} g_baseResourcesRegistrar;
} // namespace

using zv_app::helpers::CPalette;

namespace zv_app {
namespace views {

namespace {

// Style sheets name their colours ("@blue-600"); a name the palette lacks is a mistake in the sheet.
QString paletteApplied(const QString &sheet, const QString &path)
{
    // Unknown names are only logged; the sheet is still returned and used.
    QStringList unknown;
    const QString out = CPalette::apply(sheet, &unknown);
    if (!unknown.isEmpty())
        qWarning() << "Unknown palette colours in" << path << ":" << unknown;
    return out;
}

} // namespace

// Scales the sheet line by line, drops blank lines and resolves palette names once over the joined
// text. If the file cannot be opened, the widget keeps its present style.
void CWidgetUtils::setStyleWithScale(QWidget *widget, const QString &qssPath, double scale)
{
    if (!widget) {
        return;
    }
    QFile file(qssPath);
    if (!file.open(QIODevice::ReadOnly)) {
        return;
    }
    QTextStream stream(&file);
    QString result;
    while (!stream.atEnd()) {
        const QString line = stream.readLine();
        if (line.trimmed().isEmpty()) {
            continue;
        }
        result += helpers::CGeneralUtils::scaleStyleLine(line, scale);
        result += QStringLiteral("\n");
    }
    file.close();
    widget->setStyleSheet(paletteApplied(result, qssPath));
}

// Mirrors whether the combo's text is empty in the dynamic property "emptyText", so that a style
// sheet can select on it. The state is set once at the call and again on each edit of the text.
void CWidgetUtils::markEmptyText(QComboBox *combo)
{
    if (!combo)
        return;
    const auto update = [combo](const QString &text) {
        const bool empty = text.isEmpty();
        // The isValid() test lets the first call through even when the text is not empty; later
        // calls restyle only when the state flips, not on each keystroke.
        if (combo->property("emptyText").isValid() && combo->property("emptyText").toBool() == empty)
            return;
        combo->setProperty("emptyText", empty);
        // Qt does not re-evaluate property selectors when a property changes; unpolishing and
        // polishing again forces it.
        combo->style()->unpolish(combo);
        combo->style()->polish(combo);
        // The line edit is a widget of its own, so polishing the combo does not restyle it.
        if (QLineEdit *edit = combo->lineEdit()) {
            edit->style()->unpolish(edit);
            edit->style()->polish(edit);
        }
        combo->update();
    };
    update(combo->currentText());
    // With the combo as context object, the connection ends when the combo is destroyed, and the
    // captured pointer is not used after that.
    QObject::connect(combo, &QComboBox::editTextChanged, combo, update, Qt::DirectConnection);
}

void CWidgetUtils::setStyle(QWidget *widget, const QString &qssPath)
{
    if (!widget) {
        return;
    }
    qDebug() << widget->objectName();
    QFile file(qssPath);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "Failed to open qss file:" << qssPath;
        return;
    }
    const QByteArray bytes = file.readAll();
    // Text from the first zero byte onwards is cut off, so the style parser does not see it.
    // Without a zero byte the whole file is used.
    const int zero = bytes.indexOf('\0');
    widget->setStyleSheet(paletteApplied(QString::fromLatin1(zero >= 0 ? bytes.left(zero) : bytes), qssPath));
    file.close();
    qDebug() << "Succeeded to load qss file";
}

void CWidgetUtils::drawCellBorder(QPainter *painter, const QRectF &rect, const QColor &color, int penWidth, bool left,
                                  bool top, bool right, bool bottom, bool inset)
{
    if (!painter) {
        return;
    }
    painter->setPen(QPen(color, penWidth));
    // A pen is centred on its line, so half its width falls outside the rectangle. Inset moves the
    // lines in by that half: with a 4 pixel pen on a cell from 0 to 100 they run at 2 and 98, and
    // the strokes cover 0 to 4 and 96 to 100. Dividing by 2.0 keeps the half pixel of odd widths.
    const qreal q = inset ? penWidth / 2.0 : 0.0;
    const qreal x = rect.x();
    const qreal y = rect.y();
    const qreal w = rect.width();
    const qreal h = rect.height();
    if (left) {
        painter->drawLine(QPointF(x + q, y + q), QPointF(x + q, y + h - q));
    }
    if (top) {
        painter->drawLine(QPointF(x + q, y + q), QPointF(x + w - q, y + q));
    }
    if (right) {
        painter->drawLine(QPointF(x + w - q, y + q), QPointF(x + w - q, y + h - q));
    }
    if (bottom) {
        painter->drawLine(QPointF(x + w - q, y + h - q), QPointF(x + q, y + h - q));
    }
}

// Takes the font height less 4, raised to 12 if smaller, otherwise capped at 30 times the scale.
// At scale 1 a height of 20 gives 16, a height of 14 gives 12 and a height of 40 gives 30.
int CWidgetUtils::captionIconSize(int fontHeight, double scale)
{
    int s = fontHeight - 4;
    if (s < 12) {
        s = 12;
    } else if (s > scale * 30) {
        s = static_cast<int>(scale * 30);
    }
    return s;
}

// Positions 0, 1 and 2 are top left, centre and right; 3, 4 and 5 are the same along the bottom.
// For a 200 by 100 cell at the origin, an 80 by 20 caption and margin 4, position 5 gives (116,
// 76) and position 1 gives (60, 4). Centred captions ignore the margin horizontally.
QRect CWidgetUtils::captionRect(const QRectF &cell, int cw, int ch, int position, int margin)
{
    const double x = cell.x();
    const double y = cell.y();
    const double w = cell.width();
    const double h = cell.height();
    double left = 0;
    double top = 0;
    switch (position) {
    case 0:
        left = x + margin;
        top = y + margin;
        break;
    case 1:
        left = x + (w - cw) / 2;
        top = y + margin;
        break;
    case 2:
        left = x + w - cw - margin;
        top = y + margin;
        break;
    case 3:
        left = x + margin;
        top = y + h - ch - margin;
        break;
    case 4:
        left = x + (w - cw) / 2;
        top = y + h - ch - margin;
        break;
    case 5:
        left = x + w - cw - margin;
        top = y + h - ch - margin;
        break;
    default:
        // An unknown position yields an empty rectangle at the origin, not a default corner.
        return QRect();
    }
    return QRect(static_cast<int>(left), static_cast<int>(top), cw, ch);
}

// Maps a level from -20 to 20 onto a height measured from the icon's top; a louder level gives a
// smaller cut. For a 32 pixel icon the limits are 3 and 18, so -20 gives 18, 0 gives 10.5 and 20
// gives 3. Levels outside the range are not clamped here, and the caller bounds the result.
double CWidgetUtils::levelMeterCut(int iconHeight, int audioLevel)
{
    const double lo = 0.09375 * iconHeight;
    const double hi = 0.5625 * iconHeight;
    return lo + (1.0 - (audioLevel + 20) / 40.0) * (hi - lo);
}

// Paints one caption per cell: a rounded background, an icon, an optional level overlay and the
// name. Cells are visited in ascending key order, so a later caption covers an earlier one where
// they overlap. The painter's brush, pen and font are left changed on return, so callers that need
// them must save them.
void CWidgetUtils::drawSiteNameCaptions(QPainter *painter, const QMap<int, views::CRenderCellInfo> &cells,
                                        const QPoint &cursorPos, const QColor &textColor, const QColor &bgColor,
                                        const QFont &font, bool hoverOnly, int position, int margin, int leftPadding,
                                        int rightPadding, int iconGap, double scale, bool levelOnOtherCell,
                                        int audioLevel, int levelCellIndex)
{
    if (!painter) {
        return;
    }
    for (auto it = cells.constBegin(); it != cells.constEnd(); ++it) {
        const int index = it.key();
        const views::CRenderCellInfo &cell = it.value();
        painter->setBrush(QBrush(bgColor));
        // Set afresh for each cell, because the previous one ended with the text pen, which would
        // outline this background.
        painter->setPen(QPen(QColor(0, 0, 0, 0)));
        painter->setFont(font);

        // Only the low 32 bits count: a device id whose low half is zero gets no caption, even if
        // its high half is set.
        if (static_cast<quint32>(cell.deviceId() & 0xffffffffULL) == 0) {
            continue;
        }
        // In hover mode a cell is captioned only under the cursor, except cell 600, whose caption
        // stays while its microphone is muted.
        if (hoverOnly && !(index == 600 && cell.micMuted()) && !cell.rect().contains(cursorPos)) {
            continue;
        }
        // A muted cell without a name still gets a caption, so that its mute icon shows.
        if (cell.name().isEmpty() && !cell.micMuted()) {
            continue;
        }

        QString text;
        QString icon;
        bool showLevel = false;
        // Tested before the mute state, so cell 601 carries the sharing icon even when muted.
        if (index == 601) {
            text = QApplication::translate("zv_app::views::CWidgetUtils", "%1's Screen Sharing").arg(cell.name());
            icon = QStringLiteral(":/resources/images/conf-control/icon_content_sender.svg");
        } else if (cell.micMuted()) {
            text = cell.name();
            icon = QStringLiteral(":/resources/images/conf-control/icon_mute.svg");
        } else {
            text = cell.name();
            icon = QStringLiteral(":/resources/images/conf-control/unmute_empty.svg");
            // Exactly one index can show the level: 600 normally, or levelCellIndex when the level
            // belongs to another cell.
            showLevel = (!levelOnOtherCell && index == 600) || (levelOnOtherCell && index == levelCellIndex);
        }

        const QFontMetrics fm(font);
        const int t = fm.horizontalAdvance(text);
        const int fh = fm.height();
        const int s = captionIconSize(fh, scale);
        const int available = static_cast<int>(cell.rect().width()) - 2 * margin;
        const int fixed = leftPadding + rightPadding + iconGap + s;
        int cw = 0;
        // With a 200 pixel cell, margin 4, paddings and gap of 4 and a 16 pixel icon, available is
        // 192 and fixed is 28, leaving 164 for text. A 50 pixel name gives a caption 78 wide; a
        // 200 pixel name is elided to 164 and the caption takes the full 192.
        if (t > available - fixed) {
            text = fm.elidedText(text, Qt::ElideRight, available - fixed);
            cw = available;
        } else {
            cw = fixed + t;
        }
        const int ch = fh + 2 * margin;
        const QRect caption = captionRect(cell.rect(), cw, ch, position, margin);

        painter->drawRoundedRect(caption, 2 * scale, 2 * scale, Qt::AbsoluteSize);

        // The lower bound of 0 keeps an icon taller than the caption from starting above it.
        const QRect iconRect(caption.left() + leftPadding, caption.top() + qMax(0, (ch - s) / 2), s, s);
        QSvgRenderer renderer(icon);
        if (renderer.isValid()) {
            renderer.render(painter, iconRect);
        }

        // The full icon is drawn off screen, and only its part below the cut is copied over the
        // empty one, so the fill rises with the level. At -20 nothing is drawn.
        if (showLevel && audioLevel > -20) {
            QImage meter(iconRect.size(), QImage::Format_ARGB32);
            meter.fill(Qt::transparent);
            QSvgRenderer full(QStringLiteral(":/resources/images/conf-control/unmute_full.svg"));
            if (full.isValid()) {
                // The inner painter must end before the image is read, which the closing of this
                // block ensures.
                QPainter mp(&meter);
                full.render(&mp);
            }
            const double cut = levelMeterCut(iconRect.height(), audioLevel);
            // Bounding to the icon keeps the copied strip inside the image when the level is out
            // of range. A 16 pixel icon at level 0 has a cut of 5.25, so rows 5 to 15 are copied.
            const int cutY = qBound(0, static_cast<int>(cut), iconRect.height());
            const QRect source(0, cutY, iconRect.width(), iconRect.height() - cutY);
            const QRect target(iconRect.left(), iconRect.top() + cutY, iconRect.width(), iconRect.height() - cutY);
            if (!source.isEmpty()) {
                painter->drawImage(target, meter, source);
            }
        }

        QRect textRect = caption;
        // Moves only the left edge, so the text starts after the icon while the right edge stays
        // that of the caption.
        textRect.setLeft(caption.left() + s + leftPadding + iconGap);
        painter->setPen(QPen(textColor));
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);
    }
}

// The box extends upwards from y, which is its bottom edge, and the name label hangs below it. Any
// recognised value above 0 selects the lime colour, all others the yellow one.
void CWidgetUtils::drawFaceCheckInBox(QPainter *painter, int x, int y, int width, int height, const QString &name,
                                      int recognised, double scale)
{
    if (!painter) {
        return;
    }
    painter->save();
    // A zero or negative scale would give no usable font size, so it counts as 1.
    if (scale <= 0) {
        scale = 1.0;
    }
    const QColor color(recognised > 0 ? CPalette::hex(CPalette::Lime600) : CPalette::hex(CPalette::Yellow500));
    painter->setPen(QPen(color, static_cast<int>(4 * scale)));
    painter->setBrush(Qt::transparent);
    painter->drawRect(QRect(x, y - height, width, height));

    QFont font = painter->font();
    font.setPixelSize(static_cast<int>(14 * scale));
    painter->setFont(font);
    const QFontMetrics fm(font);
    const int lw = static_cast<int>(8 * scale + fm.horizontalAdvance(name));
    // Centred under the box: with x 100, width 80, scale 1 and a name 52 wide, lw is 60 and the
    // label starts at 110, 6 pixels below the box. A name wider than the box sticks out equally on
    // both sides.
    const QRect label(x + (width - lw) / 2, y + static_cast<int>(6 * scale), lw, static_cast<int>(30 * scale));
    painter->setPen(Qt::NoPen);
    painter->setBrush(color);
    painter->drawRoundedRect(label, 2 * scale, 2 * scale);
    painter->setPen(QPen(Qt::black));
    painter->drawText(label, Qt::AlignCenter, name);
    painter->restore();
}

// The angle is that of the area's diagonal, negative because Qt turns clockwise for positive
// values, so text climbs from lower left to upper right. An 800 by 800 area gives -45.
double CWidgetUtils::waterMarkAngle(int width, int height)
{
    // atan2 keeps the division in floating point and gives 90 degrees for an area without width.
    return -qRadiansToDegrees(qAtan2(static_cast<double>(height), static_cast<double>(width)));
}

void CWidgetUtils::drawWaterMark(QPainter *painter, const QString &text, int width, int height, double scale)
{
    if (!painter) {
        return;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    QFont font = painter->font();
    // Font pixel sizes must be above zero, hence the floor of 1 for tiny scales.
    font.setPixelSize(qMax(1, static_cast<int>(160 * scale)));
    painter->setFont(font);
    painter->setPen(QPen(QBrush(Qt::black), 2 * scale));
    painter->setBrush(QBrush(Qt::white));
    const int os = CUiEnvironment::osType();
    painter->setOpacity((os == helpers::COperatingSystem::UOS || os == helpers::COperatingSystem::NFS_China) ? 0.2
                                                                                                             : 0.15);
    // Moving the origin to the centre before rotating makes the text turn about the middle of the
    // area rather than its corner.
    painter->translate(width / 2, height / 2);
    painter->rotate(waterMarkAngle(width, height));
    const QFontMetrics fm(font);
    QPainterPath path;
    // addText() takes the baseline start. With an ascent of 120 and a descent of 40 the baseline
    // lies 40 below the centre, so the text spans 80 above to 80 below it.
    path.addText(-fm.horizontalAdvance(text) / 2, (fm.ascent() - fm.descent()) / 2, font, text);
    painter->drawPath(path);
    painter->restore();
}

// Returns true only once the label has its new picture; on each failure the label is left as it
// was. The image is stretched to width by height without keeping its proportions.
bool CWidgetUtils::drawRectroundImageOnLabel(QLabel *label, const QString &imagePath, int width, int height,
                                             int radiusX, int radiusY, bool darken)
{
    const QFileInfo info(imagePath);
    if (!info.isFile() || info.size() == 0) {
        qWarning() << "Invalid faile, isFile" << info.isFile() << ", file size:" << info.size();
        return false;
    }
    if (!label || width <= 0 || height <= 0) {
        qWarning() << "Invalid target, label:" << label << ", width:" << width << ", height:" << height;
        return false;
    }
    bool painted = false;
    try {
        QPixmap source(imagePath);
        if (source.isNull()) {
            qWarning() << "Failed to load image:" << imagePath;
        } else {
            QPixmap target(width, height);
            target.fill(Qt::transparent);
            QPainter painter(&target);
            painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform, true);
            QPainterPath clip;
            // On these desktops the shape is an ellipse filling the target, and both radii are
            // ignored.
            if (CUiEnvironment::isLinuxDesktopKind()) {
                clip.addEllipse(QRectF(0, 0, width, height));
            } else {
                clip.addRoundedRect(QRectF(0, 0, width, height), radiusX, radiusY, Qt::AbsoluteSize);
            }
            painter.setClipPath(clip);
            painter.drawPixmap(0, 0, width, height, source);
            if (darken) {
                // The same translucent shade on every desktop: the picture must stay visible beneath it.
                painter.setPen(Qt::NoPen);
                painter.setBrush(QColor(0, 0, 0, 80));
                painter.drawPath(clip);
            }
            // Painting has to be finished before the pixmap is given to the label.
            painter.end();
            label->setFixedSize(width, height);
            label->setPixmap(target);
            painted = true;
        }
    } catch (const std::exception &e) {
        qWarning() << "std::exception:" << e.what();
    } catch (...) {
        qWarning() << "exception for draw image";
    }
    qDebug() << "done";
    return painted;
}

bool CWidgetUtils::drawRoundImageOnLabel(QLabel *label, const QString &imagePath, int width, int height)
{
    // Radii of half each side turn the rounded rectangle into an ellipse, a circle when the sides
    // are equal.
    return drawRectroundImageOnLabel(label, imagePath, width, height, width / 2, height / 2, false);
}

void CWidgetUtils::toActiveWindowWin32(QWidget *widget)
{
    qDebug() << widget;
    if (!widget) {
        return;
    }
    QWidget *window = widget->window();
    window->raise();
    window->activateWindow();
    // Window managers honour an activation request from a pager-like source (2) across their focus rules.
    sendNetWmMessage(window, "_NET_ACTIVE_WINDOW", 2, -1, 0);
}

void CWidgetUtils::setWindowTopMost(QWidget *widget, bool topMost)
{
    if (!widget) {
        return;
    }
    // _NET_WM_STATE: 1 adds, 0 removes the state.
    sendNetWmMessage(widget->window(), "_NET_WM_STATE", topMost ? 1 : 0, -2, 0);
}

void CWidgetUtils::refreshWindowFrame(QWidget *widget)
{
    // The window manager draws no frame around these windows; nothing needs recomputing.
    Q_UNUSED(widget);
}

void CWidgetUtils::sendHoverLeaveEvent(QWidget *widget, const QPointF &pos)
{
    if (!widget) {
        return;
    }
    // Styles read this attribute to draw the hover look, so it must be cleared before the event
    // triggers a repaint.
    widget->setAttribute(Qt::WA_UnderMouse, false);
    QHoverEvent event(QEvent::HoverLeave, pos, QPointF(0, 0), Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Through xcb rather than Xlib, whose headers define macros (None, KeyPress, FocusIn...) that would reach every
// file compiled after this one in a batch.
void CWidgetUtils::sendNetWmMessage(QWidget *widget, const char *messageType, long d0, long d1, long d2)
{
    if (!widget || !QX11Info::isPlatformX11() || !widget->windowHandle()) {
        return;
    }
    xcb_connection_t *connection = QX11Info::connection();
    if (!connection) {
        return;
    }
    const auto internAtom = [connection](const char *name) {
        // Waits for the server's reply, which the caller must free. A failed request gives
        // XCB_ATOM_NONE.
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
        free(reply);
        return atom;
    };
    xcb_client_message_event_t event;
    memset(&event, 0, sizeof(event));
    event.response_type = XCB_CLIENT_MESSAGE;
    event.window = static_cast<xcb_window_t>(widget->winId());
    event.type = internAtom(messageType);
    event.format = 32;
    event.data.data32[0] = static_cast<uint32_t>(d0);
    if (d1 == -1) {
        // _NET_ACTIVE_WINDOW: source, user time, currently active window.
        event.data.data32[1] = static_cast<uint32_t>(QX11Info::appUserTime());
        event.data.data32[2] = static_cast<uint32_t>(d2);
    } else if (d1 == -2) {
        // _NET_WM_STATE: action, first property, second property, source.
        event.data.data32[1] = internAtom("_NET_WM_STATE_ABOVE");
        event.data.data32[2] = 0;
        event.data.data32[3] = 2;
    }
    // Window managers listen for these requests on the root window with the substructure masks;
    // sent to the window itself, the message would go to its own client.
    xcb_send_event(connection, 0, static_cast<xcb_window_t>(QX11Info::appRootWindow(QX11Info::appScreen())),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&event));
    // xcb buffers requests, so without a flush the message could wait until something else is
    // sent.
    xcb_flush(connection);
}

// Rewrites the window's hints from an iconic to a normal initial state, so a start in minimised
// form does not carry over. It needs a native window and otherwise does nothing.
void CWidgetUtils::clearMinimisedStart(QWidget *window)
{
    if (!window || !QX11Info::isPlatformX11() || !window->windowHandle())
        return;
    xcb_connection_t *connection = QX11Info::connection();
    if (!connection)
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    // WM_HINTS: flags, input, initial state, then the icon and group fields (ICCCM 4.1.2.4).
    constexpr uint32_t kStateHint = 1u << 1;
    constexpr uint32_t kNormalState = 1;
    constexpr uint32_t kIconicState = 3;
    constexpr int kFields = 9;
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, kFields), nullptr);
    // A missing property comes back with format 0 and is left alone.
    if (reply && reply->format == 32) {
        // The length is in bytes. A property with fewer than nine fields is accepted, and the rest
        // of the array stays zero.
        const int fields = qMin(kFields, xcb_get_property_value_length(reply) / 4);
        uint32_t hints[kFields] = {};
        memcpy(hints, xcb_get_property_value(reply), static_cast<size_t>(fields) * 4);
        // The state field means something only when its flag bit is set, and it is the third
        // field, so at least three must be present.
        if (fields >= 3 && (hints[0] & kStateHint) && hints[2] == kIconicState) {
            hints[2] = kNormalState;
            // Writes back as many fields as were read, so the other hints keep their values.
            xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32,
                                static_cast<uint32_t>(fields), hints);
            xcb_flush(connection);
        }
    }
    free(reply);
}

// Limits the window to the union of the given areas' rectangles; null and hidden areas are
// skipped. Each area must be a descendant of the window, as mapTo() requires.
void CWidgetUtils::maskToAreas(QWidget *window, const QVector<QWidget *> &areas)
{
    if (!window)
        return;
    // The areas' places are those of the layouts once they have taken the latest visibility changes.
    if (window->layout())
        window->layout()->activate();
    QRegion region;
    for (QWidget *area : areas) {
        // isHidden() looks at the area's own state, so areas count even before the window is
        // shown, when isVisible() would still be false.
        if (!area || area->isHidden())
            continue;
        // Layouts nested between the area and the window may also hold pending changes, so each is
        // activated before the position is read.
        for (QWidget *w = area->parentWidget(); w && w != window; w = w->parentWidget()) {
            if (w->layout())
                w->layout()->activate();
        }
        region += QRect(area->mapTo(window, QPoint(0, 0)), area->size());
    }
    // Qt treats an empty mask as no mask, which would expose the whole window; a single pixel
    // keeps it practically invisible.
    if (region.isEmpty())
        region = QRegion(0, 0, 1, 1);
    // Skips the call when the shape is unchanged, sparing the window system a needless update.
    if (window->mask() != region)
        window->setMask(region);
}

} // namespace views
} // namespace zv_app
