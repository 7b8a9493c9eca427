/*
 * Shows a frameless window with the people who have checked in, filled from the JSON text that the
 * call controller holds. The controller's signal and each show event both lead to
 * updateCheckInListData, which fetches the text, hands it to the static parser and rebuilds the
 * rows and the count in the title. The list view needs its model before it can take rows, so the
 * constructor sets that up before it connects the signal. For scaling, the unscaled base size is
 * recorded on show and on move, and the current factor is applied when the screen changes.
 */
#include "views/cards/ccheckininfowidget.h"

#include "models/call/ccallcontroller.h"
#include "views/cards/ccheckinitemlistview.h"

#include <QDateTime>
#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QVBoxLayout>

using zv_app::models::CCallController;

namespace zv_app {
namespace views {

namespace {
constexpr int kCheckInInfoBaseWidth = 280;
constexpr int kCheckInInfoBaseHeight = 560;
} // namespace

CCheckInInfoWidget::CCheckInInfoWidget(QWidget *parent)
    : CBaseScaleDlg(parent, false)
{
    // Must run first: it creates m_pListView, which the lines below use.
    setupUi();
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // Until this call the list view has no model and ignores added rows and scale changes.
    m_pListView->setModelDelegate();
    connect(CCallController::instance(), &CCallController::sigFaceCheckInDeivceList, this,
            &CCheckInInfoWidget::slot_dataRefresh);
}

CCheckInInfoWidget::~CCheckInInfoWidget() = default;

void CCheckInInfoWidget::setupUi()
{
    setObjectName(QStringLiteral("CCheckInInfoWidget"));
    resize(kCheckInInfoBaseWidth, kCheckInInfoBaseHeight);
    auto *column = new QVBoxLayout(this);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(0);
    column->setContentsMargins(1, 1, 1, 1);
    auto *title = new QWidget(this);
    title->setObjectName(QStringLiteral("titleWidget"));
    title->setAttribute(Qt::WA_StyledBackground);
    title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    title->setFixedHeight(40);
    auto *titleLayout = new QHBoxLayout(title);
    titleLayout->setObjectName(QStringLiteral("horizontalLayout_6"));
    titleLayout->setSpacing(0);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    m_pTitle = new QLabel(title);
    m_pTitle->setObjectName(QStringLiteral("m_pTitle"));
    m_pTitle->setAlignment(Qt::AlignCenter);
    m_pTitle->setText(tr("Check In record"));
    titleLayout->addWidget(m_pTitle);
    column->addWidget(title);
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    frameLayout->setSpacing(0);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    m_pListView = new CCheckInItemListview(frame);
    m_pListView->setObjectName(QStringLiteral("listView"));
    m_pListView->setFocusPolicy(Qt::NoFocus);
    m_pListView->setSelectionMode(QAbstractItemView::NoSelection);
    m_pListView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frameLayout->addWidget(m_pListView);
    column->addWidget(frame);
}

// Works on the text alone and touches no widget. Valid JSON without a usable result_list array
// gives no records but still sets ok to true, so an empty result does not by itself mean a
// failure. The ok pointer may be null.
QVector<CCheckInInfoWidget::Record> CCheckInInfoWidget::parseCheckInList(const QByteArray &text, bool *ok)
{
    QVector<Record> records;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (ok)
        *ok = error.error == QJsonParseError::NoError;
    if (error.error != QJsonParseError::NoError) {
        qInfo() << "Failed to parse info json";
        return records;
    }
    // A document whose top level is an array yields an empty object here, and so ends as an empty
    // list.
    const QJsonObject top = doc.object();
    qInfo() << "code:" << top.value(QStringLiteral("code")).toString().trimmed()
            << ", total:" << top.value(QStringLiteral("total")).toInt(0)
            << ", start:" << top.value(QStringLiteral("start")).toInt(0)
            << ", pageSize:" << top.value(QStringLiteral("pageSize")).toInt(0);
    const QJsonArray list = top.value(QStringLiteral("result_list")).toArray();
    for (const QJsonValue &value : list) {
        if (!value.isObject())
            continue;
        const QJsonObject item = value.toObject();
        // Reads a field as a JSON string; a missing field or a value of another type becomes an
        // empty string.
        auto field = [&item](const char *key) { return item.value(QLatin1String(key)).toString().trimmed(); };
        // signAt counts milliseconds since the epoch. JSON numbers arrive as doubles, which hold
        // whole numbers exactly up to 2^53, far beyond present-day timestamps. A missing value
        // becomes 0. As an example, 3600000 shows as "01:00" where local time is UTC.
        const qint64 signAt = static_cast<qint64>(item.value(QStringLiteral("signAt")).toDouble(0));
        const QString time = QDateTime::fromMSecsSinceEpoch(signAt).toLocalTime().toString(QStringLiteral("hh:mm"));
        // A person the recognition did not match has no usable user id; only a real id counts as checked in.
        bool idOk = false;
        // "42" and "0" pass; an empty string or "abc" leaves idOk false, and "-1" parses but fails
        // the sign test below.
        const qlonglong userId = field("userId").toLongLong(&idOk, 10);
        if (!idOk || userId < 0) {
            qInfo() << "skip a record without a user id, taskId:" << field("taskId");
            continue;
        }
        records.append(Record{field("userName"), time});
    }
    return records;
}

void CCheckInInfoWidget::updateCheckInListData()
{
    const QByteArray text = CCallController::instance()->getCheckListData();
    qInfo() << "check-in list bytes:" << text.size();
    // Clearing resets the view at once, so a text that fails to parse leaves an empty list and a
    // count of 0 instead of the previous rows.
    m_pListView->clearItems();
    bool ok = false;
    const QVector<Record> records = parseCheckInList(text, &ok);
    for (const Record &r : records)
        m_pListView->addItem(r.name, r.time);
    // addItem appends without notice, so the view learns of the new rows from this reset. After a
    // parse failure there are no rows to announce.
    if (ok)
        m_pListView->refreshItems();
    // Counts the records that were kept, not the total field of the JSON.
    m_pTitle->setText(tr("Check-in Record(%1)").arg(records.size()));
}

void CCheckInInfoWidget::slot_dataRefresh()
{
    qInfo() << "zv_app::views::CCheckInInfoWidget::slot_dataRefresh";
    updateCheckInListData();
}

void CCheckInInfoWidget::onScreenChanged()
{
    qInfo() << "zv_app::views::CCheckInInfoWidget::onScreenChanged, scale:" << m_dScaleFactor;
    setStyleSheet(QString());
    loadStyleSheet(QStringLiteral(":/resources/qss/call-checkin-info-widget.qss"));
    // The row painter keeps its own scale factor, so it is told separately from the recorder.
    m_pListView->setScale(m_dScaleFactor);
    m_scaleRecorder.applyScale(m_dScaleFactor, this);
}

void CCheckInInfoWidget::showEvent(QShowEvent *event)
{
    qInfo() << "zv_app::views::CCheckInInfoWidget::showEvent";
    m_scaleRecorder.recordBaseSize(kCheckInInfoBaseWidth, kCheckInInfoBaseHeight, this);
    // Reads the list again at each show, so the rows do not depend on a signal having arrived
    // beforehand.
    updateCheckInListData();
    CBaseScaleDlg::showEvent(event);
}

void CCheckInInfoWidget::moveEvent(QMoveEvent *event)
{
    // Passes the unscaled constants, not the window's present size.
    m_scaleRecorder.recordBaseSize(kCheckInInfoBaseWidth, kCheckInInfoBaseHeight, this);
    CBaseScaleDlg::moveEvent(event);
}

void CCheckInInfoWidget::hideEvent(QHideEvent *event)
{
    qInfo() << "zv_app::views::CCheckInInfoWidget::hideEvent";
    CBaseScaleDlg::hideEvent(event);
}

} // namespace views
} // namespace zv_app
