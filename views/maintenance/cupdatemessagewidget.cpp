/*
 * Shows the update prompt, a small frameless window whose content follows a state: offer,
 * downloading, downloaded or failed. buildForm() and initWidgets() create the widgets once, and
 * enterState() then decides which of them are visible. The window takes no update decisions:
 * clicks leave as signals, and the controller drives it through showMessage(), downloadProgress(),
 * downfinish() and closeWindow(). It either blocks in its own dialog loop or stands beside the
 * other windows. Having no system frame, it handles dragging itself.
 */
#include "views/maintenance/cupdatemessagewidget.h"

#include "views/maintenance/maintenanceresources.h"
#include "views/base/cwidgetutils.h"

#include <QDebug>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyleOption>
#include <QVBoxLayout>
#include <QWindow>

#include <climits>

namespace zv_app {
namespace views {

CUpdateMessageWidget::CUpdateMessageWidget(QWidget *parent)
    : CBaseScaleDlg(parent, false)
{
    // Comes first because initWidgets() loads the style sheet from a resource path.
    initMaintenanceResources();
    buildForm();
    setWindowFlags(windowFlags() | Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setWindowModality(Qt::NonModal);
    // Needs m_tips from buildForm() as the parent of its labels.
    initWidgets();
}

CUpdateMessageWidget::~CUpdateMessageWidget()
{
    qDebug() << "~CUpdateMessageWidget";
}

void CUpdateMessageWidget::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CUpdateMessageWidget"));
    resize(372, 162);
    setMinimumSize(372, 162);
    setMaximumSize(16777215, 16777215);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setWindowTitle(QString());

    auto *vertical = new QVBoxLayout(this);
    vertical->setObjectName(QStringLiteral("verticalLayout"));
    vertical->setSpacing(0);
    // The 1-pixel margin leaves room for a border. At the minimum height of 162, the 28 of the
    // title bar, the 44 of the toolbar and 2 of margin leave 88 pixels for the icon and the texts.
    vertical->setContentsMargins(1, 1, 1, 1);

    m_titlebar = new QFrame(this);
    m_titlebar->setObjectName(QStringLiteral("Titlebar"));
    m_titlebar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_titlebar->setMinimumHeight(28);
    m_titlebar->setMaximumHeight(28);
    auto *titleLayout = new QHBoxLayout(m_titlebar);
    titleLayout->setObjectName(QStringLiteral("horizontalLayout"));
    titleLayout->setSpacing(0);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleLayout->addItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    m_titleName = new QLabel(m_titlebar);
    m_titleName->setObjectName(QStringLiteral("titleName"));
    m_titleName->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_titleName->setFixedWidth(120);
    titleLayout->addWidget(m_titleName);
    titleLayout->addItem(new QSpacerItem(590, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    vertical->addWidget(m_titlebar);

    auto *middle = new QWidget(this);
    middle->setObjectName(QStringLiteral("widget"));
    auto *middleLayout = new QHBoxLayout(middle);
    middleLayout->setObjectName(QStringLiteral("horizontalLayout_3"));
    middleLayout->setSpacing(5);
    middleLayout->setContentsMargins(10, 0, 10, 0);
    m_icon = new QLabel(middle);
    m_icon->setObjectName(QStringLiteral("icon"));
    m_icon->setFixedSize(36, 36);
    middleLayout->addWidget(m_icon);
    m_tips = new QWidget(middle);
    m_tips->setObjectName(QStringLiteral("widgettips"));
    auto *tipsLayout = new QVBoxLayout(m_tips);
    tipsLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    tipsLayout->setSpacing(6);
    const QMargins m = tipsLayout->contentsMargins();
    tipsLayout->setContentsMargins(0, m.top(), 0, m.bottom());
    middleLayout->addWidget(m_tips);
    vertical->addWidget(middle);

    m_toolbar = new QFrame(this);
    m_toolbar->setObjectName(QStringLiteral("toolbar"));
    m_toolbar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_toolbar->setMinimumHeight(44);
    m_toolbar->setMaximumHeight(44);
    auto *bar = new QHBoxLayout(m_toolbar);
    bar->setObjectName(QStringLiteral("horizontalLayout_2"));
    bar->setSpacing(0);
    bar->setContentsMargins(0, 0, 0, 0);
    // The object name is functional: connectSlotsByName() below finds on_<name>_clicked() by it.
    // Renaming a button without its slot leaves the click unconnected, with no compile error.
    auto button = [this](const char *name) {
        auto *b = new QPushButton(m_toolbar);
        b->setObjectName(QLatin1String(name));
        b->setFixedSize(80, 28);
        b->setCursor(Qt::PointingHandCursor);
        return b;
    };
    // The expanding spacer pushes the buttons to the right. Hidden buttons take no room but the
    // fixed spacers stay, so the gap at the right edge varies: 20 pixels next to Download, 10 + 20
    // = 30 next to a lone Cancel.
    bar->addItem(new QSpacerItem(567, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pBtnNo = button("m_pBtnNo");
    bar->addWidget(m_pBtnNo);
    bar->addItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    m_pBtnYes = button("m_pBtnYes");
    bar->addWidget(m_pBtnYes);
    bar->addItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    m_pBtnCancel = button("m_pBtnCancel");
    bar->addWidget(m_pBtnCancel);
    bar->addItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    m_pBtnDown = button("m_pBtnDown");
    bar->addWidget(m_pBtnDown);
    bar->addItem(new QSpacerItem(20, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    vertical->addWidget(m_toolbar);

    retranslateUi();
    // Has to follow the creation of the buttons, since it searches the children that exist at this
    // moment.
    QMetaObject::connectSlotsByName(this);
}

void CUpdateMessageWidget::retranslateUi()
{
    m_titleName->setText(tr("Software Update"));
    // This button and m_pBtnCancel show the same caption but emit different signals: this one
    // declines a finished download, the other leaves the offer or stops the transfer.
    m_pBtnNo->setText(tr("Cancel"));
    m_pBtnYes->setText(tr("OK"));
    m_pBtnCancel->setText(tr("Cancel"));
    m_pBtnDown->setText(tr("Download"));
}

void CUpdateMessageWidget::initWidgets()
{
    m_versionText = new QLabel(m_tips);
    m_versionText->setObjectName(QStringLiteral("m_versionText"));
    m_versionText->setWordWrap(true);
    m_downStatus = new QLabel(m_tips);
    m_downStatus->setObjectName(QStringLiteral("m_downStatus"));
    m_progressBar = new QProgressBar(m_tips);
    m_progressBar->setObjectName(QStringLiteral("m_progressBar"));
    m_progressBar->setFixedHeight(6);
    m_progressBar->setFormat(QString());
    m_progressBar->setTextVisible(false);
    m_downValue = new QLabel(m_tips);
    m_downValue->setObjectName(QStringLiteral("m_downValue"));
    auto *layout = m_tips->layout();
    layout->addWidget(m_versionText);
    layout->addWidget(m_downStatus);
    layout->addWidget(m_progressBar);
    layout->addWidget(m_downValue);
    CWidgetUtils::setStyle(this, QStringLiteral(":/resources/qss/update-message-widget.qss"));
    // Comes last because enterState() touches the labels, the bar and the buttons, which must all
    // exist by then.
    enterState(State::First);
}

// The one place that switches the visible widgets. Hidden ones keep their old text and range, so a
// state sets anew what it shows, except that First leaves the text to showMessage().
void CUpdateMessageWidget::enterState(State state)
{
    m_state = state;
    switch (state) {
    case State::First:
    case State::Failed:
        m_versionText->setVisible(true);
        // Failed differs from First only in its text. Download stays visible, so the user can try
        // again.
        if (state == State::Failed)
            m_versionText->setText(tr("download failed"));
        m_downStatus->setVisible(false);
        m_progressBar->setVisible(false);
        m_downValue->setVisible(false);
        m_pBtnNo->setVisible(false);
        m_pBtnYes->setVisible(false);
        m_pBtnCancel->setVisible(true);
        m_pBtnDown->setVisible(true);
        break;
    case State::Downloading:
        m_versionText->setVisible(false);
        m_downStatus->setVisible(true);
        m_downStatus->setText(tr("Downloading the latest software"));
        m_progressBar->setVisible(true);
        // Clears what an earlier transfer left behind, such as a range in bytes or the busy range
        // 0 to 0.
        m_progressBar->setRange(0, 100);
        m_progressBar->setValue(0);
        m_downValue->setVisible(true);
        m_downValue->setText(QStringLiteral("0.0/0.0"));
        m_pBtnNo->setVisible(false);
        m_pBtnYes->setVisible(false);
        m_pBtnCancel->setVisible(true);
        m_pBtnDown->setVisible(false);
        break;
    // Builds on Downloading: the status line and the bar are already visible and only change their
    // content, so this state is meant to follow that one.
    case State::Downloaded:
        m_downStatus->setText(tr("Click OK to install the latest software"));
        // The range may still be in bytes, and QProgressBar ignores a value outside its range, so
        // the range is set before the 100.
        m_progressBar->setRange(0, 100);
        m_progressBar->setValue(100);
        m_downValue->setText(QString());
        m_pBtnNo->setVisible(true);
        m_pBtnYes->setVisible(true);
        m_pBtnCancel->setVisible(false);
        m_pBtnDown->setVisible(false);
        break;
    }
}

void CUpdateMessageWidget::showMessage(const QString &text, bool modal)
{
    m_versionText->setText(text);
    enterState(State::First);
    // Modality is set before exec() shows the window. It stays ApplicationModal afterwards, and
    // closeWindow() uses it to tell the two ways of showing apart.
    if (modal && windowModality() == Qt::NonModal) {
        setWindowModality(Qt::ApplicationModal);
        exec();
        return;
    }
    setWindowModality(Qt::NonModal);
    show();
}

void CUpdateMessageWidget::closeWindow()
{
    qDebug() << "closeWindow";
    // A blocking prompt must leave through reject(), which ends its exec() loop. Either way the
    // window is only closed here; deleting it is left to its owner.
    if (windowModality() != Qt::NonModal)
        reject();
    else
        close();
}

QString CUpdateMessageWidget::rateText(qlonglong bytesReceived, int timeMs)
{
    // The first report of a transfer may come at once: no time passed means no rate yet, not a division by 0.
    double rate = timeMs > 0 ? static_cast<double>(bytesReceived) * 1000.0 / timeMs : 0.0;
    QString unit;
    if (rate < 1024) {
        unit = QStringLiteral("bytes/s");
    } else if (rate < 1024 * 1024) {
        rate /= 1024;
        unit = QStringLiteral("kB/s");
    } else {
        rate /= 1024 * 1024;
        unit = QStringLiteral("MB/s");
    }
    return QStringLiteral("%1 %2").arg(rate, 3, 'f', 1).arg(unit);
}

void CUpdateMessageWidget::downloadProgress(qlonglong bytesReceived, qlonglong bytesTotal, int time)
{
    // QProgressBar counts in int, so the byte count is used directly only while the total fits.
    // The range is set on each report because the total may become known only during the transfer.
    if (bytesTotal > 0 && bytesTotal <= INT_MAX) {
        m_progressBar->setRange(0, static_cast<int>(bytesTotal));
        m_progressBar->setValue(static_cast<int>(qBound<qlonglong>(0, bytesReceived, bytesTotal)));
    } else if (bytesTotal > INT_MAX) {
        // Past what the bar counts: in thousandths.
        m_progressBar->setRange(0, 1000);
        // For 1500000000 of 3000000000 bytes this gives 500 of 1000. The bound keeps a count
        // beyond the total from being ignored as out of range.
        m_progressBar->setValue(static_cast<int>(qBound<qlonglong>(0, bytesReceived * 1000 / bytesTotal, 1000)));
    } else {
        m_progressBar->setRange(0, 0); // size unknown: a busy bar
    }
    const QString text = rateText(bytesReceived, time);
    qDebug() << text;
    m_downValue->setText(text);
}

void CUpdateMessageWidget::downfinish(bool succeed)
{
    qDebug() << "succeed:" << succeed;
    enterState(succeed ? State::Downloaded : State::Failed);
}

void CUpdateMessageWidget::on_m_pBtnNo_clicked()
{
    qDebug() << "no";
    emit signal_No();
}

void CUpdateMessageWidget::on_m_pBtnYes_clicked()
{
    qDebug() << "yes";
    // A second click while the first is still being handled emits nothing. The receiver may release this
    // window meanwhile.
    QPointer<QPushButton> yes = m_pBtnYes;
    // Blocks only this button's signals, so the window keeps painting and handling other events
    // while the receiver verifies the package.
    yes->blockSignals(true);
    emit signal_Yes();
    if (yes)
        yes->blockSignals(false);
}

void CUpdateMessageWidget::on_m_pBtnCancel_clicked()
{
    qDebug() << "cancel";
    // The window does not close itself: the receiver decides whether to abort a transfer, start
    // the offer over or close the prompt.
    emit signal_Cancel();
}

void CUpdateMessageWidget::on_m_pBtnDown_clicked()
{
    qDebug() << "download";
    emit signal_DownLoad();
    // Runs after the receiver has returned, so a slot connected to signal_DownLoad must not delete
    // this window on the spot.
    enterState(State::Downloading);
}

bool CUpdateMessageWidget::event(QEvent *event)
{
    // An announcement that does not block stays usable under a window that does (the settings window opened over
    // it, or the one whose About page asked): it joins the newest blocking window as its transient, which Qt's
    // modality lets through. Without blocking windows it stands alone again.
    QWindow *own = windowHandle();
    // windowHandle() is null until the native window exists. A blocking prompt is left out because
    // it is itself the modal window.
    if (own && windowModality() == Qt::NonModal) {
        if (event->type() == QEvent::WindowBlocked && QGuiApplication::modalWindow() &&
            QGuiApplication::modalWindow() != own) {
            qDebug() << "announcement kept usable over" << QGuiApplication::modalWindow();
            own->setTransientParent(QGuiApplication::modalWindow());
        } else if ((event->type() == QEvent::WindowUnblocked || event->type() == QEvent::Show) &&
                   !QGuiApplication::modalWindow() && own->transientParent()) {
            own->setTransientParent(nullptr);
        }
    }
    // The event is passed on in each case; the code above only adjusts the transient parent.
    return CBaseScaleDlg::event(event);
}

void CUpdateMessageWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && !isMaximized()) {
        // Without a system frame only the title bar acts as a drag handle. The rectangle is taken
        // in global coordinates to match globalPos(), which does not shift as the window moves
        // under the pointer.
        const QRect title(m_titlebar->mapToGlobal(QPoint(0, 0)), m_titlebar->size());
        if (title.contains(event->globalPos())) {
            m_dragging = true;
            m_lastPos = event->globalPos();
        }
    }
    QDialog::mousePressEvent(event);
}

void CUpdateMessageWidget::mouseReleaseEvent(QMouseEvent *event)
{
    // A release of any button ends the drag, not just the left one.
    m_dragging = false;
    QDialog::mouseReleaseEvent(event);
}

void CUpdateMessageWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging) {
        // Moves by the distance since the last event: with the window at (100, 100) and the
        // pointer going from (150, 110) to (155, 108), it lands at (105, 98). m_lastPos must then
        // follow, or the same distance would be added again.
        move(pos() + event->globalPos() - m_lastPos);
        m_lastPos = event->globalPos();
    }
    QDialog::mouseMoveEvent(event);
}

void CUpdateMessageWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // Lets the style draw the background and border that the style sheet gives this window; the
    // override paints nothing else.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void CUpdateMessageWidget::moveEvent(QMoveEvent *event)
{
    m_layoutRecorder.recordBaseSize(width(), height(), this);
    QDialog::moveEvent(event);
}

void CUpdateMessageWidget::showEvent(QShowEvent *event)
{
    CBaseScaleDlg::showEvent(event);
    // Follows the base class's handling and runs on each show event, so a prompt that was hidden
    // and shown again does not keep the place it was dragged to.
    centerWindowOnScreen();
}

void CUpdateMessageWidget::onScreenChanged()
{
    m_layoutRecorder.recordBaseSize(width(), height(), this);
    // A factor of 0 or less falls back to 1.0, since it would otherwise give font sizes that Qt
    // rejects.
    const double scale = getScaleFactor() > 0 ? getScaleFactor() : 1.0;
    m_layoutRecorder.applyScale(scale, this);
    QFont small = m_titleName->font();
    // Font sizes are set here from the unscaled 12 and 14, not from the current size, so repeated
    // screen changes do not add up. The cast truncates: at 1.25 the sizes are 15 and 17 (from
    // 17.5).
    small.setPixelSize(static_cast<int>(scale * 12));
    for (QWidget *w :
         {static_cast<QWidget *>(m_titleName), static_cast<QWidget *>(m_pBtnDown), static_cast<QWidget *>(m_pBtnYes),
          static_cast<QWidget *>(m_pBtnCancel), static_cast<QWidget *>(m_pBtnNo)})
        w->setFont(small);
    QFont large = m_versionText->font();
    large.setPixelSize(static_cast<int>(scale * 14));
    for (QLabel *l : {m_versionText, m_downStatus, m_downValue})
        l->setFont(large);
}

} // namespace views
} // namespace zv_app
