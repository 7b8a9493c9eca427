#include "views/base/cmodualdlgsmanager.h"
#include "views/base/alertdlg.h"
#include "views/cards/ccheckindlg.h"
#include "views/login/cchangepassworddlg.h"
#include "support/logcapture.h"

#include <QtTest>
#include <QDialog>
#include <QTimer>

namespace {
// A check-in prompt, which the sweep rejects, that can be told to refuse to go; kept on the stack by the tests.
class CCheckInDlg : public zv_app::views::CCheckInDlg
{
    Q_OBJECT
public:
    CCheckInDlg()
        : zv_app::views::CCheckInDlg(nullptr, QStringLiteral("Check in"), QString())
    {
        setAttribute(Qt::WA_DeleteOnClose, false);
    }
    int rejectCalls = 0;
    bool refuse = true;
    void reject() override
    {
        ++rejectCalls;
        if (!refuse)
            zv_app::views::CCheckInDlg::reject();
    }
};
} // namespace

using zv_app::views::CModualDlgsManager;

class TstModualDlgsManager : public QObject
{
    Q_OBJECT
private slots:
    void sweepClosesRejectableDialogs()
    {
        CCheckInDlg lower, upper;
        lower.refuse = upper.refuse = false;
        lower.setModal(true);
        upper.setModal(true);
        lower.show();
        upper.show();
        QTRY_COMPARE(QApplication::activeModalWidget(), static_cast<QWidget *>(&upper));

        CModualDlgsManager::closeAllModualDlgs(true);
        QCOMPARE(upper.rejectCalls, 1);
        QCOMPARE(lower.rejectCalls, 1);
        QVERIFY(!QApplication::activeModalWidget());
    }

    void refusingDialogEndsTheSweep()
    {
        CCheckInDlg stubborn;
        stubborn.setModal(true);
        stubborn.show();
        QTRY_COMPARE(QApplication::activeModalWidget(), static_cast<QWidget *>(&stubborn));

        qv_test::LogCapture log;
        CModualDlgsManager::closeAllModualDlgs(true);
        // Asked once, still there, and the sweep returned instead of asking again for ever.
        QCOMPARE(stubborn.rejectCalls, 1);
        QCOMPARE(log.count(QStringLiteral("modal:")), 2);
        QVERIFY(stubborn.isVisible());
        stubborn.refuse = false;
        stubborn.reject();
    }

    void otherModalWidgetStopsTheSweepUntouched()
    {
        QDialog foreign;
        foreign.setModal(true);
        foreign.show();
        QTRY_COMPARE(QApplication::activeModalWidget(), static_cast<QWidget *>(&foreign));
        CModualDlgsManager::closeAllModualDlgs(false);
        QVERIFY(foreign.isVisible());
        foreign.reject();
    }
    // The password-change dialog runs its own loop (the profile and home windows wait in exec); the full walk
    // ends it as after Cancel, the alerts-only walk leaves it open.
    void passwordChangeDialogGoesOnlyWithTheFullWalk()
    {
        zv_app::views::CChangePassWordDlg dialog;
        dialog.setModal(true);
        bool wasActiveModal = false;
        bool leftOpenByAlertsWalk = false;
        QTimer::singleShot(0, &dialog, [&]() {
            wasActiveModal = QApplication::activeModalWidget() == &dialog;
            CModualDlgsManager::closeAllModualDlgs(true);
            leftOpenByAlertsWalk = dialog.isVisible();
            CModualDlgsManager::closeAllModualDlgs(false);
            if (dialog.isVisible())
                dialog.done(42); // the walk left it: end the loop so that the test reports it
        });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QVERIFY(wasActiveModal);
        QVERIFY(leftOpenByAlertsWalk);
        QVERIFY(!dialog.isVisible());
    }

    // A modeless message box ends the walk where it stands (it is never asked to go), with either flag; a modal one is
    // rejected.
    void modelessAlertEndsTheWalk()
    {
        zv_app::views::AlertDlg modeless(nullptr, QStringLiteral("Prompt"), QStringLiteral("text"), true,
                                         QDialogButtonBox::Ok, QDialogButtonBox::Ok);
        zv_app::views::AlertDlg modal(nullptr, QStringLiteral("Prompt"), QStringLiteral("text"));
        QVERIFY(modeless.isModeless());
        QVERIFY(!modal.isModeless());
        for (bool onlyAlerts : {true, false}) {
            QCOMPARE(CModualDlgsManager::actionFor(&modeless, onlyAlerts), 0);
            QCOMPARE(CModualDlgsManager::actionFor(&modal, onlyAlerts), 1);
        }
    }
};

QTEST_MAIN(TstModualDlgsManager)
#include "tst_modualdlgsmanager.moc"
