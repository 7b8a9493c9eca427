/*
 * Switches the user-interface language by swapping the QTranslator installed in the application.
 * At startup loadConfigLanguage turns the stored key name, or failing that the system locale, into
 * a language and passes it to changeLanguage. That method checks the value, loads the file,
 * installs it and then signals the change. The current language stays UNDEFINED until a first file
 * has loaded. The QCoreApplication must exist before a change, since the default folder and the
 * installation both depend on it.
 */
#include "models/settings/clinguist.h"

#include "helpers/cuserconfigutils.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLocale>
#include <QMetaEnum>
#include <QTranslator>

namespace zv_app {
namespace models {

namespace {
QString g_translationsDirOverride;
}

CLinguist *CLinguist::instance()
{
    static CLinguist s_instance;
    return &s_instance;
}

CLinguist::CLinguist()
    : m_pTranslator(new QTranslator)
{
    // The two names differ on purpose: ZH_CN loads "lang_zh-CN.qm" but has the short name "cn". A
    // new language needs an entry in both maps.
    m_languageFileNames.insert(EN_US, QStringLiteral("en-US"));
    m_languageFileNames.insert(ZH_CN, QStringLiteral("zh-CN"));
    m_shortLanguageNames.insert(EN_US, QStringLiteral("en"));
    m_shortLanguageNames.insert(ZH_CN, QStringLiteral("cn"));
}

CLinguist::~CLinguist()
{
    qInfo() << "zv_app::models::CLinguist::~CLinguist";
    // The singleton is destroyed at program exit, when the application object may already be gone.
    // While the language is UNDEFINED no translator has been installed.
    if (QCoreApplication::instance() && m_currentLanguage != UNDEFINED)
        QCoreApplication::removeTranslator(m_pTranslator.get());
    m_pTranslator.reset();
    qInfo() << "done";
}

void CLinguist::setTranslationsDirForTest(const QString &dir)
{
    g_translationsDirOverride = dir;
}

void CLinguist::changeLanguage(Language language, bool bStore)
{
    if (language == UNDEFINED) {
        qWarning() << "zv_app::models::CLinguist::changeLanguage"
                   << "UNDEFINED";
        return;
    }
    // A number outside the enum, such as 7 cast to Language, has no key and stops here.
    const char *key = QMetaEnum::fromType<Language>().valueToKey(language);
    if (!key) {
        qInfo() << "Invalid language:" << int(language);
        return;
    }
    qInfo() << "lang:" << key;
    if (language == m_currentLanguage) {
        qInfo() << "Language not changed";
        return;
    }
    if (!m_languageFileNames.contains(language)) {
        qInfo() << "Can not find the corresponding language file name flag";
        return;
    }
    const QString dir = g_translationsDirOverride.isEmpty()
                            ? QCoreApplication::applicationDirPath() + QStringLiteral("/translations/")
                            : g_translationsDirOverride + QLatin1Char('/');
    const QString path = dir + QStringLiteral("lang_%1.qm").arg(m_languageFileNames.value(language));
    qInfo() << "Language file path:" << path;

    // Load into a fresh translator first: a file that fails to load leaves the current one in place.
    std::unique_ptr<QTranslator> translator(new QTranslator);
    if (!translator->load(path)) {
        qInfo() << "Failed to load language file";
        return;
    }
    // The old translator is taken out before the assignment deletes it. On the first change it is
    // the empty one from the constructor, and removing that does nothing.
    QCoreApplication::removeTranslator(m_pTranslator.get());
    m_pTranslator = std::move(translator);
    QCoreApplication::installTranslator(m_pTranslator.get());
    m_currentLanguage = language;
    if (bStore) {
        if (helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance())
            config->setLanguage(QString::fromLatin1(key));
    }
    // Sent last, so that slots already see the new language and get the new texts.
    emit sigLanguageChanged();
    qInfo() << "done";
}

CLinguist::Language CLinguist::languageForLocale(const QLocale &locale)
{
    qInfo("CLinguist::getLanguageByLocale, language:%d, script:%d", int(locale.language()), int(locale.script()));
    return locale.language() == QLocale::Chinese ? ZH_CN : EN_US;
}

void CLinguist::loadConfigLanguage()
{
    helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance();
    const QString stored = config ? config->getLanguage() : QString();
    qInfo() << "CLinguist::loadConfigLanguage, language:" << stored;
    bool ok = false;
    const int value =
        stored.isEmpty() ? -1 : QMetaEnum::fromType<Language>().keyToValue(stored.toLatin1().constData(), &ok);
    Language language = UNDEFINED;
    // keyToValue also accepts "A|B" flag forms; only an exact key name counts.
    if (ok && QMetaEnum::fromType<Language>().valueToKey(value) == stored) {
        language = Language(value);
    } else {
        qWarning() << "Invalid language string, get language by locale";
        language = languageForLocale(QLocale());
    }
    // Not stored: a language guessed from the locale must not become the user's saved choice.
    changeLanguage(language, false);
}

QString CLinguist::getShortLanguageName() const
{
    // Falls back to "en" while no language has been loaded.
    return m_shortLanguageNames.value(m_currentLanguage, QStringLiteral("en"));
}

} // namespace models
} // namespace zv_app
