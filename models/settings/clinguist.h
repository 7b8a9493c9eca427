#pragma once

#include <QMap>
#include <QObject>
#include <QString>

#include <memory>

class QTranslator;

namespace zv_app {
namespace models {

// The user-interface language: loads "lang_<locale>.qm" from the program's "translations" folder.
class CLinguist : public QObject
{
    Q_OBJECT
public:
    enum Language { UNDEFINED = 0, EN_US = 1, ZH_CN = 2 };
    Q_ENUM(Language)
    enum DisableTime { TIMEUNDEFINED = 0, UNDISABLE = 1, THREESECONDS = 2, FIVESECONDS = 3, TENSECONDS = 4 };
    Q_ENUM(DisableTime)

    static CLinguist *instance();

    void changeLanguage(Language language, bool bStore);
    void loadConfigLanguage();
    QString getShortLanguageName() const;
    Language currentLanguage() const { return m_currentLanguage; }
    // The language for a locale: Chinese gives ZH_CN, anything else EN_US.
    static Language languageForLocale(const QLocale &locale);
    // The folder the .qm files are read from (the program's folder + "/translations/" by default).
    static void setTranslationsDirForTest(const QString &dir);

signals:
    void sigLanguageChanged();

private:
    CLinguist();
    ~CLinguist() override;

    Language m_currentLanguage = UNDEFINED;
    std::unique_ptr<QTranslator> m_pTranslator;
    QMap<Language, QString> m_languageFileNames;
    QMap<Language, QString> m_shortLanguageNames;
};

} // namespace models
} // namespace zv_app
