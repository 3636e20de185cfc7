#pragma once
// A character that the engine's code page cannot hold, in each kind of setting: the refusal names
// the setting as the job file does (the command line's naming), the character and the code page,
// and says what the user can do, in the words of the system it runs on. One table for
// tst_jobfilesave and, under wine, tst_win32codepage.
#include "job/jobsettings.h"
#include "support/codepagecases.h"
#include "text/localesetting.h"

#include <QTest>

// What a user can do about a character, as the refusal's last sentence says it here: on Linux,
// through the variable that decides the locale (LC_ALL under ctest), and how to install the locale
// where this system lacks it.
inline QString wayForward(const char* change, const char* locale, const char* language)
{
#ifdef Q_OS_WIN
    (void)locale;
    return QStringLiteral("%1, or use a Windows whose language for non-Unicode programs holds it, such as %2.")
        .arg(QLatin1String(change), QLatin1String(language));
#else
    (void)language;
    const QByteArray name = QByteArray(locale) + ".UTF-8";
    const QString suggestion = QStringLiteral("%1, or start Varnel in a locale whose code page holds it, such as %2=%3")
                                   .arg(QLatin1String(change), QLatin1String(ctypeLocaleSetting().variable),
                                        QLatin1String(name));
    if (isLocaleInstalled(name))
        return suggestion + QLatin1Char('.');
    return suggestion
           + QStringLiteral(", once that locale is installed: on Debian, as root, \"apt-get install locales\", then "
                            "\"dpkg-reconfigure locales\" and choose %1.")
                 .arg(QLatin1String(name));
#endif
}

// Columns: codePage, setting (a job-file key), value, error (the whole message).
inline void addEncodingRefusalCases()
{
    QTest::addColumn<CodePage>("codePage");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("error");
    const QString refused = QStringLiteral(", which the engine's code page, %1, cannot hold: the engine would read "
                                           "another character there. The job was not saved; the job file was left as "
                                           "it was. ");
    const QString cp1252 = refused.arg(QStringLiteral("Windows-1252"));
    QTest::newRow("Cyrillic folder, Windows-1252")
        << CodePage::windows(1252) << "InputFolder" << QStringLiteral("/srv/src/\u041c\u0438\u0440")
        << QStringLiteral("The setting \"InputFolder\" (\"/srv/src/\u041c\u0438\u0440\") holds the character "
                          "\"\u041c\" (U+041C)") + cp1252 + wayForward("Rename the folder", "ru_RU", "Russian");
    QTest::newRow("Polish output folder: no best fit")
        << CodePage::windows(1252) << "OutputFolder" << QStringLiteral("C:\\\u0141\u00f3d\u017a")
        << QStringLiteral("The setting \"OutputFolder\" holds the character \"\u0141\" (U+0141)") + cp1252
               + wayForward("Rename the folder", "pl_PL", "Polish");
    QTest::newRow("connection named by its database")
        << CodePage::windows(1252) << "DSN" << QStringLiteral("Password=\u043f\u0430\u0440\u043e\u043b\u044c")
        << QStringLiteral("The setting \"DSN\" (\"Orders\") holds the character \"\u043f\" (U+043F)") + cp1252
               + wayForward("Change the setting", "ru_RU", "Russian");
    QTest::newRow("umlaut, Japanese engine")
        << CodePage::windows(932) << "ComponentPath" << QStringLiteral("C:\\Bin\\M\u00fcller")
        << QStringLiteral("The setting \"ComponentPath\" (\"C:\\Bin\\M\u00fcller\") holds the character "
                          "\"\u00fc\" (U+00FC)") + refused.arg(QStringLiteral("Windows-932"))
               + wayForward("Rename the folder", "en_US", "English");
    QTest::newRow("beyond the BMP, Windows-1251: no code page holds it")
        << CodePage::windows(1251) << "ProjectRootFolderName" << QStringLiteral("Root\U0001F600")
        << QStringLiteral("The setting \"ProjectRootFolderName\" holds the character \"\U0001F600\" (U+1F600)")
               + refused.arg(QStringLiteral("Windows-1251"))
               + QStringLiteral("No Windows code page holds it: change the setting.");
    QTest::newRow("text that Load would read as UTF-8")
        << CodePage::windows(1252) << "ProjectRootFolderName" << QStringLiteral("Caf\u00c3\u00a9")
        << QStringLiteral("The setting \"ProjectRootFolderName\" holds text whose bytes in the engine's code page, "
                          "Windows-1252, also read as UTF-8, so Load would read the job file as UTF-8 and show another "
                          "text there. The job was not saved; the job file was left as it was.");
}

// The job of a row: the project "Shop", with `value` in `setting` (a database's connection string
// for "DSN").
inline void setRefusalCase(JobSettings& job, const QString& setting, const QString& value)
{
    job.setText(Field::ProjectName, QStringLiteral("Shop"));
    if (setting == QLatin1String("InputFolder") || setting == QLatin1String("ComponentPath"))
        job.setList(setting == QLatin1String("InputFolder") ? Field::InputFolder : Field::ComponentPath, {value});
    else if (setting == QLatin1String("DSN"))
        job.databases().AddDatabase(QStringLiteral("Orders"), QStringLiteral("SQL Server"), value);
    else
        job.setText(setting == QLatin1String("OutputFolder") ? Field::OutputFolder : Field::ProjectRootFolderName, value);
}
