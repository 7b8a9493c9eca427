#pragma once

#include "engines/zvsdk/zvsimcontrol.h"
#include "helpers/cappconfigutils.h"
#include "helpers/cuserconfigutils.h"
#include "models/engine/czvsdkmanager.h"
#include "models/login/cloginmanager.h"
#include "views/base/alertdlg.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

// Accepts every modal message box as a user would (Ok, or Cancel for the questions to decline), and remembers what
// each said.
class AlertAnswerer
{
public:
    AlertAnswerer()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this]() {
            auto *dlg = qobject_cast<zv_app::views::AlertDlg *>(QApplication::activeModalWidget());
            if (!dlg || !dlg->isVisible())
                return;
            QStringList texts;
            for (QLabel *label : dlg->findChildren<QLabel *>())
                if (!label->text().isEmpty())
                    texts << label->text();
            const QString said = texts.join(QLatin1Char('|'));
            m_texts << said;
            auto *box = dlg->findChild<QDialogButtonBox *>();
            bool decline = false;
            for (const QString &text : m_declined)
                decline = decline || said.contains(text);
            QPushButton *button =
                box ? box->button(decline ? QDialogButtonBox::Cancel : QDialogButtonBox::Ok) : nullptr;
            if (button)
                button->click();
            else if (decline)
                dlg->reject();
            else
                dlg->accept();
        });
        m_timer.start();
    }
    // Every box so far, its label texts joined by "|".
    QStringList texts() const { return m_texts; }
    bool saw(const QString &text) const
    {
        for (const QString &t : m_texts)
            if (t.contains(text))
                return true;
        return false;
    }
    void clear() { m_texts.clear(); }
    // Questions that say this are answered with their other button (Cancel), as a user who declines would: a
    // question's Ok may open a further modal window that nobody here would close.
    void declineWhenSaying(const QString &text) { m_declined << text; }

private:
    QTimer m_timer;
    QStringList m_texts;
    QStringList m_declined;
};

namespace login_test {

inline zv::engine::IZVEngine *&engine()
{
    static zv::engine::IZVEngine *s_engine = nullptr;
    return s_engine;
}

inline zv::engine::IZVEngine *createAndKeep()
{
    engine() = createZVEngine();
    return engine();
}

inline zvsim::IZVControl *control()
{
    return zvsdkTestControl(engine());
}

// Writes the scenario and an application configuration into `dir` and starts the stand-in engine.
inline bool startEngine(const QString &dir, const char *scenario, const QByteArray &appConfig)
{
    QFile f(dir + QStringLiteral("/scenario.json"));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(scenario);
    f.close();
    qputenv("ZVSIM_SCENARIO", f.fileName().toLocal8Bit());
    QDir().mkpath(dir + QStringLiteral("/app"));
    QFile app(dir + QStringLiteral("/app/app-config.ini"));
    if (!app.open(QIODevice::WriteOnly))
        return false;
    app.write("[Config]\nPasswordStorageKey=Pages-Store9\n" + appConfig);
    app.close();
    zv_app::helpers::CAppConfigUtils::releaseInstance();
    zv_app::helpers::CAppConfigUtils::initInstance(dir + QStringLiteral("/app"));
    zv_app::helpers::CUserConfigUtils::initInstance(QCoreApplication::applicationFilePath().toLocal8Bit().constData());
    zv_app::models::CZVSdkManager::setEngineFactory(&createAndKeep, &deleteZVEngine);
    return true;
}

inline QString lastArg(const char *call, int index)
{
    const std::vector<zvsim::CallRecord> calls = control()->calls(call);
    if (calls.empty() || index >= int(calls.back().args.size()))
        return QString();
    return QString::fromStdString(calls.back().args[size_t(index)]);
}

} // namespace login_test
